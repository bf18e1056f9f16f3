#pragma once

// A table as the pages see it: a cursor over its live records, read only
// outside an edit session, with the notifications data-aware controls need.

#include <QDate>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "store/schemas.h"

namespace velmora::store {

enum class DatasetState { Closed, Browse, Inserting, Editing };

// What the last change of a table's contents did, when it touched one
// record: a reader that keeps something built from the table (the planning,
// the calendar's snapshot) brings that one record up to date instead of
// rebuilding from every record.
struct RecordChange {
    enum class Kind { Many, Appended, Updated, Deleted };
    Kind kind = Kind::Many;  // Many: open, close, a batch, a reorder
    int recNo = 0;           // the record's number then (for Deleted: before it went)
};

// One live record seen by a scan, without moving the cursor.
class RecordView {
public:
    RecordView(const dbf::Table& table, int physical, int number)
        : table_(&table), physical_(physical), number_(number) {}
    int number() const { return number_; }      // 1-based among live records
    int physical() const { return physical_; }  // index in the file
    QVariant value(QStringView field) const;
    // C/M as stored (right-trimmed); D "dd/MM/yyyy"; N with its decimals
    // ("12.50"); L "T"/"F"; blank "".
    QString text(QStringView field) const;
    QDate date(QStringView field) const;       // null when blank
    bool boolean(QStringView field) const;     // false when blank
    QVariant number(QStringView field) const;  // invalid when blank
    // The bytes the field holds, undecoded: lets a scan of many records test
    // a field before paying for its decoding.
    QByteArrayView raw(QStringView field) const;
    // The same by field index (Dataset::fieldIndex), for scans that read
    // the same fields of many records. Texts, dates, logicals and numbers
    // are read without a QVariant (dbf::Table's typed readers).
    QVariant value(int field) const;
    QString text(int field) const;
    QDate date(int field) const;
    bool boolean(int field) const;
    std::optional<double> numeric(int field) const;  // none when blank
    QByteArrayView raw(int field) const;

private:
    const dbf::Table* table_;
    int physical_;
    int number_;
};

// What a reader builds from every record of a table (the calendar's task
// entries), made right after the reading by the thread that read the table
// ahead, and kept by its dataset until the first change (Dataset::takeScan).
class TableScan {
public:
    virtual ~TableScan();
};
// Makes it from the table and its live records (ascending physical
// indexes; the live record numbers are their places + 1).
using TableScanMaker =
    std::function<std::unique_ptr<TableScan>(const dbf::Table&, const std::vector<int>& live)>;

// A table read from its file and checked against its schema, not yet in a
// dataset: what open() does before it touches the dataset, plain data that
// a thread of its own may make ahead (store::TablePreload) and hand over.
struct PreparedTable {
    QString path;                       // the file read (Dataset::filePath())
    std::unique_ptr<dbf::Table> table;  // none when reading failed
    std::vector<int> live;              // physical indexes of live records, ascending
    std::exception_ptr error;           // what open() throws for this file
    std::unique_ptr<TableScan> scan;    // made with it, if asked for
};

class Dataset : public QObject {
    Q_OBJECT
public:
    explicit Dataset(const TableSchema& schema, QObject* parent = nullptr);
    ~Dataset() override;

    const TableSchema& schema() const { return schema_; }
    TableId id() const { return schema_.id; }

    // Folder of the table. The file is found there without regard to case.
    void setDirectory(const QString& folder);
    QString directory() const;
    QString filePath() const;  // the existing file's path, or folder + fileName
    // The same for a table of `schema` in `folder`, without a dataset.
    static QString FilePath(const TableSchema& schema, const QString& folder);

    bool isOpen() const;
    void open();  // reads the table; throws Error. The cursor goes to the first record.
    // What open() reads and checks, done without a dataset (no QObject is
    // touched, so any thread may): the file of `schema` in `folder` through
    // `ops`; a failure is kept in `error`, never thrown.
    static PreparedTable Prepare(const TableSchema& schema, const QString& folder,
                                 files::FileOps& ops = files::SystemFileOps());
    // open() with the reading done: throws the prepared error, as open()
    // would have. Nothing happens when already open.
    void open(PreparedTable prepared);
    // The scan prepared with the table, once, while the table has not
    // changed since it was opened; none otherwise.
    std::unique_ptr<TableScan> takeScan();
    void close();  // cancels a pending edit first
    bool isReadOnly() const;
    // Read-only during a session drops it; writable takes the table's write
    // lock (dbf::Table::lockForWriting), which may throw TableBusy.
    void setReadOnly(bool readOnly);
    DatasetState state() const;
    bool isEditing() const;  // Inserting or Editing

    // The cursor, over the live records that pass the filter. Moving it
    // while a session is open ends the session: posted when a value was set,
    // dropped otherwise. first() sets bof, last() sets eof; next() past the
    // last record sets eof and stays there (so first(); while (!eof()) next()).
    int recordCount() const;
    int recNo() const;  // 1-based record number of the current record; 0 when none
    bool isEmpty() const;
    bool eof() const;
    bool bof() const;
    void first();
    void last();
    void next();
    void prior();
    bool moveToRecNo(int recNo);  // record number (1-based, unfiltered count)
    int currentPhysical() const;  // -1 when none

    // Values of the current record, or of the edit buffer during a session.
    QVariant value(QStringView field) const;
    QString text(QStringView field) const;
    QDate date(QStringView field) const;
    bool boolean(QStringView field) const;
    // Only inside an edit session; throws ValueRefused otherwise or when the
    // field cannot hold the value (the buffer keeps its old value).
    void setValue(QStringView field, const QVariant& value);
    QString refusal(QStringView field, const QVariant& value) const;

    // Edit sessions. append/edit throw ValueRefused while read-only.
    void append();  // blank buffer; nothing reaches the disk before post()
    void edit();    // on an empty table, appends instead
    void post();    // writes through; back to Browse
    void cancel();  // drops the buffer; an appended record leaves nothing
    // Marks the current record deleted (not while read-only); the next record
    // becomes current, or the previous one at the end. During an append it
    // drops the new record.
    void deleteRecord();

    // Locate on several fields among the records that pass the filter: texts
    // compared right-trimmed, dates as dates, numbers as numbers, a blank
    // matches a blank. Moves the cursor and returns true when found; the
    // cursor stays when not.
    bool locate(const QStringList& fields, const QVariantList& values,
                bool caseInsensitive = false);

    // Simple filters FIELD='value' (quotes doubled inside); empty clears.
    // Parsed, never evaluated. Throws Error on any other form or an unknown
    // field, leaving the filter as it was. The value is compared like a
    // locate, case-sensitively. Kept across close and open; the cursor goes
    // to the first record that passes.
    void setFilter(const QString& expression);
    QString filter() const;

    // Every live record in physical order, filter ignored, cursor untouched,
    // values as on disk (a pending session is not seen). Throws when closed.
    void forEach(const std::function<void(const RecordView&)>& visit) const;
    int liveCount() const;  // live records, filter ignored
    // The live record of a record number (filter ignored); throws Error when
    // there is none or the table is closed.
    RecordView recordView(int recNo) const;
    // The record at a place in the file (RecordView::physical()), live or
    // deleted since (number() 0); throws Error when the table is closed or
    // has no such place.
    RecordView recordAt(int physical) const;

    // Counts the changes of the table's contents seen through this dataset:
    // open, close, post, delete, the batch changes and the reorder, never a
    // cursor move or a session that ends without writing. Whoever keeps
    // something built from the table compares it to know whether to rebuild.
    quint64 changeCount() const;
    // The change that made changeCount() what it is.
    RecordChange lastChange() const;
    // Counts what may put other records at the places of the file: open,
    // close, a reorder, a write that failed, and each reading of another
    // program's change. While it stays, a place a scan saw (physical())
    // holds the same record, whatever was posted or deleted meanwhile.
    quint64 layoutCount() const;
    // Index of a field for the RecordView accessors; throws Error when the
    // table has no such field or is closed.
    int fieldIndex(QStringView field) const;

    // Batch changes, for cascades over many records: record numbers as
    // recNo() gives them (filter ignored). Writable table in Browse mode
    // only; every value is checked before anything is written, and each
    // record is written whole (dbf::Table::updateMany). The cursor stays on
    // its record (or the next one when that one is deleted).
    void setValueOfRecords(const QList<int>& recNos, QStringView field, const QVariant& value);
    void deleteRecords(const QList<int>& recNos);
    // Rewrites the table with its live records in the order of these record
    // numbers (each live record once), as one replacement of the whole file
    // (dbf::Table::rewrite): whatever instant the process dies at, the file
    // holds the old order or the new one, never less. Deleted records are
    // left behind. Tables without memo only; writable table in Browse mode.
    // The filter stays and the cursor goes to the first record.
    void reorder(const QList<int>& recNos);

    // Bound-control updates: while disabled no signal is sent; enabling
    // again sends one recordChanged (after stateChanged and contentChanged
    // when those happened meanwhile). Calls nest.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const;

signals:
    void stateChanged();    // open/close, read-only switch, session start/end
    void recordChanged();   // the cursor moved or the current record's values changed
    void contentChanged();  // a post or delete reached the disk
    void fieldChanged(const QString& field);  // one value of the edit buffer changed

private:
    enum class Notice { State, Content, Record };
    void notify(Notice notice);
    void notifyField(const QString& field);
    void requireOpen() const;
    void requireWritable() const;
    void checkBrowseMode();
    void changed(RecordChange::Kind kind, int recNo = 0);
    template <typename Write>
    void WriteOrMark(Write write);

    struct Impl;
    TableSchema schema_;
    std::unique_ptr<Impl> d;
};

}  // namespace velmora::store
