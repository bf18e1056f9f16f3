#pragma once

// One change of one record, with the table writable only for its length.
//
// Construction makes the table writable and begins the change: a blank record
// appended, the current record put in edit, or (Delete) nothing yet but the
// table writable, so a cascade can run before the record goes. commit() makes
// the change reach the disk (post, or deletion of the current record) and
// makes the table read-only again. Leaving the scope without commit() drops
// the change: an appended record leaves nothing, an edited one keeps what is
// on disk, nothing is deleted; the table is read-only again either way, also
// when an exception leaves the scope.
//
// A table holds one session at a time: beginning a second one on a table
// whose record is already open would end that record behind its editor's
// back, so the constructor refuses it. A commit() whose record was ended
// behind the session's back (read-only switch, close) throws instead of
// reporting a change that never reached the disk. A commit() that the store
// refuses (a value the field cannot hold) throws and leaves the record open,
// so nothing typed is lost.
//
// Batch is the span of a cascade over many records (Dataset's
// setValueOfRecords, deleteRecords, reorder): nothing is begun, the table is
// writable in Browse mode with its bound controls quiet, and each batch call
// reaches the disk as it returns, so leaving the scope drops nothing. commit()
// or leaving the scope makes the table read-only again and brings the bound
// controls up to date once.
//
// Sessions are for the tables that are read-only outside edits; the saints
// table, edited in place, has none.

#include "store/dataset.h"

namespace velmora::store {

class EditSession {
public:
    enum class Kind { Append, Edit, Delete, Batch };

    // Throws Error when the table is closed or already holds an open record,
    // ValueRefused when the store refuses to begin (nothing has changed then).
    // Edit on an empty table appends, as Dataset::edit() does.
    EditSession(Dataset& table, Kind kind);
    ~EditSession();
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    Dataset& table() const { return table_; }
    Kind kind() const { return kind_; }
    // Begun and neither committed nor cancelled.
    bool isOpen() const { return open_; }

    // Posts the record, or deletes the current one (Delete); then read-only
    // (and, for a Batch, the bound controls updated).
    void commit();
    // Drops the change now, as leaving the scope does.
    void cancel();

private:
    void end() noexcept;

    Dataset& table_;
    Kind kind_;
    bool open_ = false;
};

}  // namespace velmora::store
