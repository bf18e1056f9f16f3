#pragma once

// A table made writable, with its bound controls quiet, for the length of a
// scope: read-only again and the controls updated once when it ends, even
// when the work in between throws.

#include "store/dataset.h"

namespace velmora::school {

class TableWrite {
public:
    explicit TableWrite(store::Dataset& table) : table_(table) {
        table_.disableControls();
        table_.setReadOnly(false);
    }
    ~TableWrite() {
        table_.setReadOnly(true);
        table_.enableControls();
    }
    TableWrite(const TableWrite&) = delete;
    TableWrite& operator=(const TableWrite&) = delete;

private:
    store::Dataset& table_;
};

}  // namespace velmora::school
