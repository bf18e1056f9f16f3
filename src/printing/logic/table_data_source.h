#pragma once

// A table as a report's data set: its live records in physical order,
// whatever filter a page has set, read once when the report starts so the
// page's cursor and filter are left as they are.

#include <QStringList>
#include <vector>

#include "platform/report/report_engine.h"
#include "store/dataset.h"

namespace velmora::printing {

class TableDataSource : public report::DataSource {
public:
    explicit TableDataSource(const store::Dataset& table);
    void first() override;
    void next() override;
    bool eof() const override;
    std::optional<QString> field(const QString& name) const override;
    // The current record's place among the records, from 0.
    int position() const { return row_; }
    int size() const { return int(rows_.size()); }

private:
    QStringList fields_;
    std::vector<QStringList> rows_;
    int row_ = 0;
};

}  // namespace velmora::printing
