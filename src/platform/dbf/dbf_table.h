#pragma once

// A dBase table held in memory and written through to disk.
//
// Reads dBase III and IV (memo files in both block layouts); writes dBase III
// with a dBase III memo file. Every write returns only once the bytes are
// synced to the disk, in an order that leaves the table readable whatever
// instant the process dies at, for this engine and for other readers:
//  - an append writes its memo blocks and the memo file's next-free pointer
//    (synced), then the records with the old end-of-file byte left in the
//    first one's deletion flag and a new end-of-file byte after them
//    (synced), then the header's count (synced), then that deletion flag
//    (synced). Until the last step, readers that stop at the end-of-file
//    byte and readers that trust the count both see the table without the
//    new records. An append the disk refuses is rolled back at once; one
//    cut short by a kill is ignored when read and rolled back before the
//    next write.
//  - an edit writes its changed memos as new blocks (synced), then the
//    record in place (synced); a deletion writes the flag (synced). Then the
//    header's date, when it changes (synced).
//  - a new table replaces the old files through files::WriteFileAtomically.
//
// Other programs: from its first write (or lockForWriting()) the engine
// holds an advisory lock (flock) on the table until it is destroyed, and
// refuses to write while another holds it (TableBusy). Before each write it
// compares the files with what it last read or wrote (which file the path
// names, size, header, memo pointer): records another program added are
// read first and kept; a record another program changed is not written
// over (Error); files that no longer read leave the table as it was read
// last and refuse this write and every next one (Error). Nothing is ever
// written over bytes it has not read.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "common/error.h"
#include "platform/files/file_ops.h"

namespace velmora::dbf {

enum class FieldType : char {
    Character = 'C',  // QString, blank padding removed on read
    Date = 'D',       // QDate; a blank date is a null QDate
    Logical = 'L',    // bool; '?' or blank reads as an invalid QVariant
    Memo = 'M',       // QString (an empty memo is an empty string)
    Numeric = 'N',    // int/qlonglong without decimals, double with; blank reads invalid
    Float = 'F',      // as Numeric (read only; written as N)
};

struct FieldSpec {
    QString name;  // upper case, at most 10 characters
    FieldType type = FieldType::Character;
    int width = 0;
    int decimals = 0;
};

// Another program holds the table's write lock (a second copy of the
// program, the tables tool during an import).
class TableBusy : public Error {
public:
    using Error::Error;
};

// Code pages the engine knows, by the dBase language-driver byte. No driver
// byte names UTF-8: open() never yields it and create() refuses it.
enum class Codepage { Cp1252, Cp850, Cp437, Utf8 };

class Utf8Writer;  // codepage.h

// Not thread-safe: even the const readers share a cache of decoded texts.
class Table {
public:
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Reads the whole table and its memo file. Throws Error with a French
    // message naming the file on any malformed or missing input. `ops` is
    // the file layer every read and write goes through (tests fail it).
    static std::unique_ptr<Table> open(const QString& path,
                                       files::FileOps& ops = files::SystemFileOps());

    // Writes a new, empty dBase III table (and its .dbt when a field is a
    // memo). Refuses to replace an existing file unless overwrite is true.
    static void create(const QString& path, const QList<FieldSpec>& fields,
                       Codepage codepage = Codepage::Cp1252, bool overwrite = false);

    QString path() const;
    QString memoPath() const;  // empty when the table has no memo field
    const QList<FieldSpec>& fields() const;
    int fieldIndex(QStringView name) const;  // case-insensitive; -1 when absent
    Codepage codepage() const;

    int recordCount() const;  // physical records, deleted ones included
    // Records past the count, or a record still flagged with the end-of-file
    // byte: an append that never returned, not counted, rolled back before
    // the next write.
    bool hasUnfinishedAppend() const;
    // Opens the files for writing now and takes the writers' lock (kept
    // until the table is destroyed). Throws TableBusy when another program
    // holds it, Error when the files cannot be written.
    void lockForWriting();
    bool isDeleted(int record) const {
        checkRecord(record);
        return scan_.records[qsizetype(record) * scan_.recordLength] == '*';
    }
    QVariant value(int record, int field) const;
    QVariantList values(int record) const;
    // Typed readers: value() without the QVariant a scan of many records
    // would build and drop for each. Each throws as value() does on a record
    // out of range or an unreadable value; a field of another type reads as
    // value() converted by QVariant.
    QString text(int record, int field) const;  // C and M
    QDate date(int record, int field) const;    // D; blank: a null date
    // N and F; blank: none. An integer of more than 15 digits may lose its
    // last ones in the double (value() keeps them).
    std::optional<double> number(int record, int field) const;
    std::optional<bool> logical(int record, int field) const;  // L; blank or '?': none
    // The value as UTF-8 text: C and M the text, D yyyy-MM-dd, L "T" or "F",
    // N and F a whole number's digits (with decimals: as QString::number(v,
    // 'f', decimals)); nothing for a blank or a field out of range. The path
    // for a reader of every value (the text exports): the same decoders as
    // value(), so the same values and the same errors, and no allocation
    // per value (numbers with decimals and UTF-8 tables excepted).
    // writeText() writes at `to`, which must have textRoom() bytes, and
    // returns the end of the text: a reader of whole records makes room
    // once per record in a buffer it reuses. appendText() appends to `utf8`.
    qsizetype textRoom(int record, int field) const;
    char* writeText(int record, int field, char* to) const;
    // Every field's writeText() of a record in one call, in field order with
    // `separator` between two, the fields' kinds looked up once: the path of
    // a reader of whole records. `to` must have recordTextRoom() bytes (the
    // fields' rooms and a separator each). Throws what the first field that
    // cannot be read throws, having written the fields before it.
    qsizetype recordTextRoom(int record) const;
    char* writeRecordText(int record, char* to, char separator) const;
    void appendText(int record, int field, QByteArray& utf8) const {
        const qsizetype at = utf8.size();
        utf8.resize(at + textRoom(record, field));
        utf8.truncate(writeText(record, field, utf8.data() + at) - utf8.constData());
    }

    // The bytes a field holds in a record (a memo field: its block number),
    // and the bytes a value would be stored as (nothing when refused or for
    // a memo). Comparing the two lets a scan match records without decoding.
    QByteArrayView rawValue(int record, int field) const {
        checkRecord(record);
        if (field < 0 || field >= qsizetype(scan_.fields.size())) return {};
        const FieldSlice& f = scan_.fields[size_t(field)];
        return {scan_.records + qsizetype(record) * scan_.recordLength + f.offset, f.width};
    }
    std::optional<QByteArray> storedForm(int field, const QVariant& value) const;

    // Every fault a full read would meet (unreadable dates, numbers and
    // logicals; memo blocks the memo file's next-free pointer does not cover,
    // which a writer would overwrite), as French sentences; empty when sound.
    // Faults of the file layout already make open() throw.
    QStringList verify(int limit = 100) const;

    // Why a value cannot be stored in a field (too long, outside the code
    // page, not a date/number/bool), as a French sentence; empty when it can.
    QString refusal(int field, const QVariant& value) const;
    // What the user calls a field ("le texte de la tâche"), for the
    // refusals; not stored in the file. Blank: refusals name the field.
    void setCaption(int field, const QString& caption);
    QString caption(int field) const;

    // Writes through to disk. Values are in field order; an invalid QVariant
    // stores a blank. Throw ValueRefused (nothing written) when refusal() is
    // not empty for some value, Error when the file cannot be written.
    int append(const QVariantList& values);  // returns the new record's index
    // Appends several records under one header count: all of them reach the
    // table or, if the process dies first, none. Every record is checked
    // before anything is written. Returns the index of the first.
    int appendAll(const QList<QVariantList>& records);
    void update(int record, const QVariantList& values);
    void setDeleted(int record, bool deleted);
    // The same for many records at once, with one sync for all (a cascade
    // over thousands of records would otherwise wait for the disk on each).
    // Every record is checked before anything is written; each one is then
    // written whole in its own write, so a process killed in the middle
    // leaves every record either as it was or as it was meant to be.
    void updateMany(const QList<int>& records, const QList<QVariantList>& values);
    void setDeletedMany(const QList<int>& records);
    // Replaces every record of a table without memo by these, through the
    // program's one whole-file writer (a temporary file renamed over this
    // one): whatever instant the process dies at, the file holds all the old
    // records or all the new ones. Deleted records are not carried over.
    // Every record is checked before anything is written.
    void rewrite(const QList<QVariantList>& records);

    // How many times a write found the table changed by another program and
    // read it again (records may have been added, or changed in place).
    int reloadCount() const;

private:
    explicit Table(files::FileOps& ops);
    // What isDeleted() and rawValue() read, inline: a scan calls them for
    // every field of every record. Set again by every call that may move or
    // reshape the records (open and each write, whichever way it ends).
    struct FieldSlice {
        int offset;  // in a record
        int width;
        FieldType type;
    };
    struct ScanView {
        const char* records = nullptr;
        const char* end = nullptr;  // of the bytes read with the records
        int count = 0;
        int recordLength = 0;
        std::vector<FieldSlice> fields;
        qsizetype fixedTextRoom = 0;  // recordTextRoom() but for the memos
    };
    class ScanRefresh;
    void refreshScanView();
    qsizetype fixedTextRoom(int field) const;  // textRoom() of a field not a memo
    char* writeField(int record, int field, const FieldSlice& slice, const char* bytes,
                     const Utf8Writer& utf8, char* to) const;
    char* writeOtherField(int record, int field, const char* bytes, char* to) const;
    void checkRecord(int record) const {
        if (record < 0 || record >= scan_.count) [[unlikely]]
            noSuchRecord(record);
    }
    [[noreturn]] void noSuchRecord(int record) const;
    ScanView scan_;
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace velmora::dbf
