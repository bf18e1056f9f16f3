#include "store/dataset.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#include "store/field_value.h"
#include "store/filter.h"
#include "store/french.h"
#include "store/store_texts.h"

namespace velmora::store {

namespace {

// The refusals name the fields as the student knows them.
void ApplyCaptions(dbf::Table& table, const TableSchema& schema) {
    for (int i = 0; i < table.fields().size(); ++i)
        table.setCaption(i, FieldCaption(schema.id, table.fields().at(i).name));
}

int FieldOrThrow(const dbf::Table& table, QStringView field) {
    const int i = table.fieldIndex(field);
    if (i < 0)
        throw Error(
            texts::UnknownField().arg(field.toString(), QFileInfo(table.path()).fileName()));
    return i;
}

// A locate key with the stored form of its wanted value, which lets most
// records be passed over on their bytes alone, before any decoding.
struct LocateKey {
    int field = -1;
    std::optional<QByteArray> stored;  // trailing blanks removed; none: decode always
};

// Whether the bytes alone settle the comparison: true/false, or nullopt when
// only the decoded value can tell. A date of eight digits has one spelling;
// a text in a single-byte code page equals the wanted one exactly when its
// bytes do, trailing blanks and NULs aside (case-sensitive only).
std::optional<bool> QuickSame(dbf::FieldType type, QByteArrayView raw, const QByteArray& wanted) {
    if (type == dbf::FieldType::Date) {
        if (raw.size() != 8 ||
            !std::all_of(raw.begin(), raw.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        auto number = [&](int from, int count) {
            int n = 0;
            for (int i = from; i < from + count; ++i) n = n * 10 + (raw[i] - '0');
            return n;
        };
        // A damaged date must still fail as it does when read.
        const int year = number(0, 4);
        if (year < 1 || !QDate::isValid(year, number(4, 2), number(6, 2))) return std::nullopt;
        return raw == QByteArrayView(wanted);
    }
    qsizetype end = raw.size();
    while (end > 0 && (raw[end - 1] == ' ' || raw[end - 1] == '\0')) --end;
    return raw.first(end) == QByteArrayView(wanted);
}

bool Compatible(dbf::FieldType want, dbf::FieldType have) {
    auto numeric = [](dbf::FieldType t) {
        return t == dbf::FieldType::Numeric || t == dbf::FieldType::Float;
    };
    return want == have || (numeric(want) && numeric(have));
}

}  // namespace

// ---- RecordView ----

QVariant RecordView::value(QStringView field) const {
    return table_->value(physical_, FieldOrThrow(*table_, field));
}

QString RecordView::text(QStringView field) const { return text(FieldOrThrow(*table_, field)); }

QVariant RecordView::value(int field) const { return table_->value(physical_, field); }

// TextOf of the stored value, without its QVariant where the type allows.
QString RecordView::text(int field) const {
    const dbf::FieldSpec& spec = table_->fields().at(field);
    switch (spec.type) {
        case dbf::FieldType::Character:
        case dbf::FieldType::Memo: {
            // Blank is empty, else right-trimmed.
            QString s = table_->text(physical_, field);
            if (QStringView(s).trimmed().isEmpty()) return {};
            qsizetype end = s.size();
            while (end > 0 && s.at(end - 1) == u' ') --end;
            s.truncate(end);
            return s;
        }
        case dbf::FieldType::Date: {
            const QDate d = table_->date(physical_, field);
            return d.isNull() ? QString() : ShortDate(d);
        }
        case dbf::FieldType::Logical: {
            const std::optional<bool> b = table_->logical(physical_, field);
            if (!b) return {};
            return *b ? QStringLiteral("T") : QStringLiteral("F");
        }
        case dbf::FieldType::Numeric:
        case dbf::FieldType::Float:
            break;
    }
    return TextOf(spec, table_->value(physical_, field));
}

QDate RecordView::date(int field) const {
    if (table_->fields().at(field).type == dbf::FieldType::Date)
        return table_->date(physical_, field);
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
}

bool RecordView::boolean(int field) const {
    if (table_->fields().at(field).type == dbf::FieldType::Logical)
        return table_->logical(physical_, field).value_or(false);
    const QVariant v = value(field);
    return v.isValid() && v.toBool();
}

std::optional<double> RecordView::numeric(int field) const {
    const dbf::FieldType type = table_->fields().at(field).type;
    if (type == dbf::FieldType::Numeric || type == dbf::FieldType::Float)
        return table_->number(physical_, field);
    const QVariant v = number(table_->fields().at(field).name);
    bool ok = false;
    const double n = v.toDouble(&ok);
    return ok ? std::optional<double>(n) : std::nullopt;
}

QByteArrayView RecordView::raw(QStringView field) const {
    return raw(FieldOrThrow(*table_, field));
}

QByteArrayView RecordView::raw(int field) const { return table_->rawValue(physical_, field); }

QDate RecordView::date(QStringView field) const { return date(FieldOrThrow(*table_, field)); }

bool RecordView::boolean(QStringView field) const { return boolean(FieldOrThrow(*table_, field)); }

QVariant RecordView::number(QStringView field) const {
    const QVariant v = value(field);
    if (!v.isValid() || v.typeId() == QMetaType::QString) return {};
    return v;
}

// ---- Dataset ----

namespace {
// The record number of a live physical index.
int RecNoOf(const std::vector<int>& live, int physical) {
    return static_cast<int>(std::lower_bound(live.begin(), live.end(), physical) - live.begin()) +
           1;
}
}  // namespace

struct Dataset::Impl {
    QString directory;
    std::unique_ptr<dbf::Table> table;
    bool readOnly = false;
    DatasetState state = DatasetState::Closed;

    std::vector<int> live;     // physical indexes of live records, ascending
    std::vector<int> visible;  // those of live that pass the filter
    int pos = -1;              // index into visible; -1 when empty
    bool bof = true;
    bool eof = true;

    QString filterText;
    QString filterName;    // kept while closed; resolved on open
    int filterField = -1;  // index in the open table; -1 when no filter
    QString filterValue;

    QVariantList buffer;
    bool modified = false;
    int posBeforeAppend = -1;

    quint64 changes = 0;
    RecordChange lastChange;
    std::unique_ptr<TableScan> scan;  // valid while changes == scanAt
    quint64 scanAt = 0;
    quint64 layouts = 0;  // opens, closes, reorders and failed writes

    int disabled = 0;
    bool pendingRecord = false, pendingState = false, pendingContent = false;

    QString fileLabel() const;
    bool passes(int physical) const {
        return filterField < 0 ||
               SameValue(table->fields().at(filterField), table->value(physical, filterField),
                         filterValue, false);
    }
    void rebuild() {
        live.clear();
        for (int r = 0, n = table ? table->recordCount() : 0; r < n; ++r)
            if (!table->isDeleted(r)) live.push_back(r);
        filterVisible();
    }
    // visible from live.
    void filterVisible() {
        if (filterField < 0) {
            visible = live;
            return;
        }
        visible.clear();
        for (int r : live)
            if (passes(r)) visible.push_back(r);
    }
    int currentPhysical() const {
        return pos >= 0 && pos < static_cast<int>(visible.size()) ? visible[pos] : -1;
    }
    // After a batch change and rebuild(): the cursor on the record that stood
    // at `physical`, or the next visible one after it, or the last.
    void settleOn(int physical) {
        const auto it = std::lower_bound(visible.begin(), visible.end(), physical);
        pos = visible.empty() ? -1
                              : std::min(static_cast<int>(it - visible.begin()),
                                         static_cast<int>(visible.size()) - 1);
        bof = eof = visible.empty();
    }
};

QString Dataset::Impl::fileLabel() const {
    return table ? QFileInfo(table->path()).fileName() : QString();
}

Dataset::Dataset(const TableSchema& schema, QObject* parent)
    : QObject(parent), schema_(schema), d(std::make_unique<Impl>()) {
    setObjectName(schema_.datasetName);
}

Dataset::~Dataset() = default;

void Dataset::setDirectory(const QString& folder) { d->directory = folder; }
QString Dataset::directory() const { return d->directory; }

QString Dataset::filePath() const { return FilePath(schema_, d->directory); }

QString Dataset::FilePath(const TableSchema& schema, const QString& folder) {
    const QDir dir(folder);
    const QString exact = dir.filePath(schema.fileName);
    if (QFileInfo::exists(exact)) return exact;
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : names)
        if (n.compare(schema.fileName, Qt::CaseInsensitive) == 0) return dir.filePath(n);
    return exact;
}

bool Dataset::isOpen() const { return d->state != DatasetState::Closed; }

void Dataset::open() {
    if (isOpen()) return;
    open(Prepare(schema_, d->directory));
}

TableScan::~TableScan() = default;

std::unique_ptr<TableScan> Dataset::takeScan() {
    std::unique_ptr<TableScan> scan = std::move(d->scan);
    if (!isOpen() || d->changes != d->scanAt) scan.reset();
    return scan;
}

PreparedTable Dataset::Prepare(const TableSchema& schema, const QString& folder,
                               files::FileOps& ops) {
    PreparedTable prepared;
    try {
        prepared.path = FilePath(schema, folder);
        const QString& path = prepared.path;
        if (!QFileInfo::exists(path)) throw Error(texts::FileMissing().arg(path));
        auto table = dbf::Table::open(path, ops);
        for (const auto& f : schema.fields) {
            const int i = table->fieldIndex(f.name);
            if (i < 0 || !Compatible(f.type, table->fields().at(i).type))
                throw Error(texts::WrongStructure().arg(path, f.name));
        }
        prepared.live.reserve(size_t(table->recordCount()));
        for (int r = 0, n = table->recordCount(); r < n; ++r)
            if (!table->isDeleted(r)) prepared.live.push_back(r);
        prepared.table = std::move(table);
    } catch (...) {
        prepared.table.reset();
        prepared.live.clear();
        prepared.error = std::current_exception();
    }
    return prepared;
}

void Dataset::open(PreparedTable prepared) {
    if (isOpen()) return;
    if (prepared.error) std::rethrow_exception(prepared.error);
    if (!prepared.table) throw Error(texts::FileMissing().arg(prepared.path));
    d->table = std::move(prepared.table);
    ++d->layouts;
    ApplyCaptions(*d->table, schema_);
    d->filterField = d->filterName.isEmpty() ? -1 : d->table->fieldIndex(d->filterName);
    d->state = DatasetState::Browse;
    d->live = std::move(prepared.live);
    d->filterVisible();
    d->pos = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    changed(RecordChange::Kind::Many);
    // Any change from here on (a slot of the notices below included) makes
    // the scan stale.
    d->scan = std::move(prepared.scan);
    d->scanAt = d->changes;
    notify(Notice::State);
    notify(Notice::Record);
}

void Dataset::close() {
    if (!isOpen()) return;
    if (isEditing()) cancel();
    d->table.reset();
    ++d->layouts;
    d->filterField = -1;
    d->live.clear();
    d->visible.clear();
    d->pos = -1;
    d->bof = d->eof = true;
    d->state = DatasetState::Closed;
    changed(RecordChange::Kind::Many);
    notify(Notice::State);
    notify(Notice::Record);
}

bool Dataset::isReadOnly() const { return d->readOnly; }

void Dataset::setReadOnly(bool readOnly) {
    // Made writable (or told so again): the table's lock is taken now, and
    // what another program changed meanwhile is read, before the user types.
    if (!readOnly && d->table) d->table->lockForWriting();
    if (d->readOnly == readOnly) return;
    // A session cannot survive the switch; its pending values are dropped.
    if (readOnly && isEditing()) cancel();
    d->readOnly = readOnly;
    notify(Notice::State);
}

DatasetState Dataset::state() const { return d->state; }

bool Dataset::isEditing() const {
    return d->state == DatasetState::Inserting || d->state == DatasetState::Editing;
}

// ---- cursor ----

int Dataset::recordCount() const { return static_cast<int>(d->visible.size()); }

int Dataset::recNo() const {
    if (d->state == DatasetState::Inserting) return 0;
    const int phys = d->currentPhysical();
    if (phys < 0) return 0;
    const auto it = std::lower_bound(d->live.begin(), d->live.end(), phys);
    return static_cast<int>(it - d->live.begin()) + 1;
}

bool Dataset::isEmpty() const { return d->visible.empty(); }
bool Dataset::eof() const { return d->eof; }
bool Dataset::bof() const { return d->bof; }

void Dataset::first() {
    requireOpen();
    checkBrowseMode();
    d->pos = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    notify(Notice::Record);
}

void Dataset::last() {
    requireOpen();
    checkBrowseMode();
    d->pos = static_cast<int>(d->visible.size()) - 1;
    d->eof = true;
    d->bof = d->visible.empty();
    notify(Notice::Record);
}

void Dataset::next() {
    requireOpen();
    checkBrowseMode();
    if (d->pos + 1 < static_cast<int>(d->visible.size())) {
        ++d->pos;
        d->bof = d->eof = false;
        notify(Notice::Record);
    } else {
        d->eof = true;
    }
}

void Dataset::prior() {
    requireOpen();
    checkBrowseMode();
    if (d->pos > 0) {
        --d->pos;
        d->bof = d->eof = false;
        notify(Notice::Record);
    } else {
        d->bof = true;
    }
}

bool Dataset::moveToRecNo(int recNo) {
    requireOpen();
    checkBrowseMode();  // a post may change what is visible
    if (recNo < 1 || recNo > static_cast<int>(d->live.size())) return false;
    const int phys = d->live[recNo - 1];
    const auto it = std::lower_bound(d->visible.begin(), d->visible.end(), phys);
    if (it == d->visible.end() || *it != phys) return false;
    d->pos = static_cast<int>(it - d->visible.begin());
    d->bof = d->eof = false;
    notify(Notice::Record);
    return true;
}

int Dataset::currentPhysical() const {
    return d->state == DatasetState::Inserting ? -1 : d->currentPhysical();
}

// ---- values ----

QVariant Dataset::value(QStringView field) const {
    requireOpen();
    const int i = FieldOrThrow(*d->table, field);
    if (isEditing()) return d->buffer.value(i);
    const int phys = d->currentPhysical();
    return phys < 0 ? QVariant() : d->table->value(phys, i);
}

QString Dataset::text(QStringView field) const {
    requireOpen();
    const int i = FieldOrThrow(*d->table, field);
    return TextOf(d->table->fields().at(i), value(field));
}

QDate Dataset::date(QStringView field) const {
    const QVariant v = value(field);
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
}

bool Dataset::boolean(QStringView field) const {
    const QVariant v = value(field);
    return v.isValid() && v.toBool();
}

QString Dataset::refusal(QStringView field, const QVariant& value) const {
    if (!isOpen()) return texts::Closed().arg(schema_.fileName);
    const int i = d->table->fieldIndex(field);
    if (i < 0) return texts::UnknownField().arg(field.toString(), d->fileLabel());
    return d->table->refusal(i, Normalized(d->table->fields().at(i), value));
}

void Dataset::setValue(QStringView field, const QVariant& value) {
    requireOpen();
    if (!isEditing()) throw ValueRefused(texts::NotEditing().arg(d->fileLabel()));
    const int i = FieldOrThrow(*d->table, field);
    const QVariant v = Normalized(d->table->fields().at(i), value);
    const QString why = d->table->refusal(i, v);
    if (!why.isEmpty()) throw ValueRefused(why);
    d->buffer[i] = v;
    d->modified = true;
    notifyField(d->table->fields().at(i).name);
}

// ---- edit sessions ----

void Dataset::append() {
    requireWritable();
    checkBrowseMode();
    d->posBeforeAppend = d->pos;
    d->buffer = QVariantList(d->table->fields().size());
    d->modified = false;
    d->state = DatasetState::Inserting;
    notify(Notice::State);
    notify(Notice::Record);
}

void Dataset::edit() {
    requireWritable();
    if (isEditing()) return;  // already in a session, appended or not
    const int phys = d->currentPhysical();
    if (phys < 0) {
        // Editing an empty table adds to it, as the record editor expects.
        append();
        return;
    }
    d->buffer = d->table->values(phys);
    d->modified = false;
    d->state = DatasetState::Editing;
    notify(Notice::State);
}

void Dataset::post() {
    requireOpen();
    if (!isEditing()) throw ValueRefused(texts::NotEditing().arg(d->fileLabel()));
    const auto& fields = d->table->fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QString why = d->table->refusal(i, d->buffer.value(i));
        if (!why.isEmpty()) throw ValueRefused(why);
    }
    RecordChange change;
    const int reloads = d->table->reloadCount();
    if (d->state == DatasetState::Inserting) {
        int phys = -1;
        WriteOrMark([&] { phys = d->table->append(d->buffer); });
        if (d->table->reloadCount() != reloads) {
            // Another program added records first: they are shown too.
            d->rebuild();
            change = {RecordChange::Kind::Many, 0};
            const auto it = std::lower_bound(d->visible.begin(), d->visible.end(), phys);
            d->pos = it != d->visible.end() && *it == phys
                         ? static_cast<int>(it - d->visible.begin())
                         : std::min(d->posBeforeAppend, static_cast<int>(d->visible.size()) - 1);
        } else {
            d->live.push_back(phys);
            change = {RecordChange::Kind::Appended, static_cast<int>(d->live.size())};
            if (d->passes(phys)) {
                d->visible.push_back(phys);
                d->pos = static_cast<int>(d->visible.size()) - 1;
            } else {
                d->pos = std::min(d->posBeforeAppend, static_cast<int>(d->visible.size()) - 1);
            }
        }
    } else {
        const int phys = d->currentPhysical();
        WriteOrMark([&] { d->table->update(phys, d->buffer); });
        if (d->table->reloadCount() != reloads) {
            d->rebuild();
            change = {RecordChange::Kind::Many, 0};
            const auto it = std::lower_bound(d->visible.begin(), d->visible.end(), phys);
            d->pos = d->visible.empty() ? -1
                                        : std::min(static_cast<int>(it - d->visible.begin()),
                                                   static_cast<int>(d->visible.size()) - 1);
        } else {
            change = {RecordChange::Kind::Updated, RecNoOf(d->live, phys)};
            if (!d->passes(phys)) {
                d->visible.erase(d->visible.begin() + d->pos);
                d->pos = std::min(d->pos, static_cast<int>(d->visible.size()) - 1);
            }
        }
    }
    d->buffer.clear();
    d->modified = false;
    d->state = DatasetState::Browse;
    d->bof = d->eof = d->visible.empty();
    changed(change.kind, change.recNo);
    notify(Notice::State);
    notify(Notice::Content);
    notify(Notice::Record);
}

void Dataset::cancel() {
    if (!isEditing()) return;
    if (d->state == DatasetState::Inserting) d->pos = d->posBeforeAppend;
    d->buffer.clear();
    d->modified = false;
    d->state = DatasetState::Browse;
    notify(Notice::State);
    notify(Notice::Record);
}

void Dataset::deleteRecord() {
    requireWritable();
    if (d->state == DatasetState::Inserting) {  // the new record never existed
        cancel();
        return;
    }
    if (d->state == DatasetState::Editing) cancel();
    const int phys = d->currentPhysical();
    if (phys < 0) throw ValueRefused(texts::NoRecord().arg(d->fileLabel()));
    WriteOrMark([&] { d->table->setDeleted(phys, true); });
    changed(RecordChange::Kind::Deleted, RecNoOf(d->live, phys));
    d->live.erase(std::lower_bound(d->live.begin(), d->live.end(), phys));
    d->visible.erase(d->visible.begin() + d->pos);
    // The next record takes the place, or the previous one at the end.
    d->pos = std::min(d->pos, static_cast<int>(d->visible.size()) - 1);
    d->bof = d->eof = d->visible.empty();
    notify(Notice::Content);
    notify(Notice::Record);
}

// ---- locate, filter, scans ----

bool Dataset::locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive) {
    requireOpen();
    if (fields.size() != values.size())
        throw Error(texts::UnknownField().arg(fields.join(u';'), d->fileLabel()));
    std::vector<int> index;
    for (const QString& f : fields) index.push_back(FieldOrThrow(*d->table, f));
    checkBrowseMode();
    const dbf::Table& table = *d->table;
    const auto& specs = table.fields();
    std::vector<LocateKey> keys;
    for (size_t k = 0; k < index.size(); ++k) {
        LocateKey key{index[k], std::nullopt};
        const dbf::FieldSpec& spec = specs.at(index[k]);
        const bool text = spec.type == dbf::FieldType::Character && !caseInsensitive &&
                          table.codepage() != dbf::Codepage::Utf8;
        if (text || spec.type == dbf::FieldType::Date) {
            const QVariant& given = values.at(static_cast<int>(k));
            // Blanks (white space of any kind) match blanks: leave them to SameValue.
            const bool blank =
                given.typeId() == QMetaType::QString && given.toString().trimmed().isEmpty();
            const QVariant wanted = blank ? QVariant() : Normalized(spec, given);
            if (wanted.isValid()) key.stored = table.storedForm(index[k], wanted);
            if (key.stored && text) {
                qsizetype end = key.stored->size();
                while (end > 0 && key.stored->at(end - 1) == ' ') --end;
                key.stored->truncate(end);
            }
        }
        keys.push_back(std::move(key));
    }
    for (int p = 0; p < static_cast<int>(d->visible.size()); ++p) {
        const int phys = d->visible[p];
        bool all = true;
        for (size_t k = 0; k < keys.size() && all; ++k) {
            const LocateKey& key = keys[k];
            std::optional<bool> quick;
            if (key.stored)
                quick = QuickSame(specs.at(key.field).type, table.rawValue(phys, key.field),
                                  *key.stored);
            all = quick ? *quick
                        : SameValue(specs.at(key.field), table.value(phys, key.field),
                                    values.at(static_cast<int>(k)), caseInsensitive);
        }
        if (all) {
            d->pos = p;
            d->bof = d->eof = false;
            notify(Notice::Record);
            return true;
        }
    }
    return false;
}

void Dataset::setFilter(const QString& expression) {
    const auto parsed = ParseFilter(expression);
    if (!parsed) throw Error(texts::BadFilter().arg(expression, schema_.fileName));
    if (!parsed->field.isEmpty()) {
        // Checked against the schema, so a filter can be set before opening.
        bool known = false;
        for (const auto& f : schema_.fields)
            known = known || f.name.compare(parsed->field, Qt::CaseInsensitive) == 0;
        if (!known) throw Error(texts::UnknownField().arg(parsed->field, schema_.fileName));
    }
    if (isOpen()) checkBrowseMode();
    d->filterText = parsed->field.isEmpty() ? QString() : expression;
    d->filterName = parsed->field;
    d->filterValue = parsed->value;
    if (!isOpen()) return;
    d->filterField = d->filterName.isEmpty() ? -1 : FieldOrThrow(*d->table, d->filterName);
    d->rebuild();
    d->pos = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    notify(Notice::Record);
}

QString Dataset::filter() const { return d->filterText; }

void Dataset::forEach(const std::function<void(const RecordView&)>& visit) const {
    requireOpen();
    const dbf::Table& table = *d->table;
    const int n = static_cast<int>(d->live.size());
    for (int i = 0; i < n; ++i) visit(RecordView(table, d->live[i], i + 1));
}

int Dataset::liveCount() const { return static_cast<int>(d->live.size()); }

RecordView Dataset::recordView(int recNo) const {
    requireOpen();
    if (recNo < 1 || recNo > liveCount())
        throw Error(texts::NoSuchRecNo().arg(d->fileLabel()).arg(recNo));
    return RecordView(*d->table, d->live[size_t(recNo - 1)], recNo);
}

RecordView Dataset::recordAt(int physical) const {
    requireOpen();
    if (physical < 0 || physical >= d->table->recordCount())
        throw Error(texts::NoSuchRecNo().arg(d->fileLabel()).arg(physical + 1));
    const auto it = std::lower_bound(d->live.begin(), d->live.end(), physical);
    const int number =
        it != d->live.end() && *it == physical ? static_cast<int>(it - d->live.begin()) + 1 : 0;
    return RecordView(*d->table, physical, number);
}

quint64 Dataset::changeCount() const { return d->changes; }
RecordChange Dataset::lastChange() const { return d->lastChange; }

quint64 Dataset::layoutCount() const {
    // The table counts its own readings of other programs' changes; a new
    // table (open) or a new file (reorder) counts here.
    return (d->layouts << 32) + quint64(d->table ? d->table->reloadCount() : 0);
}

template <typename Write>
void Dataset::WriteOrMark(Write write) {
    // A write cut short may have read other programs' records or left the
    // table otherwise than before: whatever was built from it is rebuilt.
    try {
        write();
    } catch (...) {
        ++d->layouts;
        changed(RecordChange::Kind::Many);
        throw;
    }
}

void Dataset::changed(RecordChange::Kind kind, int recNo) {
    ++d->changes;
    d->lastChange = {kind, recNo};
}

int Dataset::fieldIndex(QStringView field) const {
    requireOpen();
    return FieldOrThrow(*d->table, field);
}

// ---- batch changes ----

namespace {

// Physical indexes of record numbers, ascending and without repeats.
std::vector<int> PhysicalsOf(const std::vector<int>& live, const QList<int>& recNos,
                             const QString& file) {
    std::vector<int> out;
    out.reserve(size_t(recNos.size()));
    for (int n : recNos) {
        if (n < 1 || n > static_cast<int>(live.size()))
            throw Error(texts::NoSuchRecNo().arg(file).arg(n));
        out.push_back(live[size_t(n - 1)]);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

void Dataset::setValueOfRecords(const QList<int>& recNos, QStringView field,
                                const QVariant& value) {
    requireWritable();
    checkBrowseMode();
    const int f = FieldOrThrow(*d->table, field);
    const QVariant v = Normalized(d->table->fields().at(f), value);
    const QString why = d->table->refusal(f, v);
    if (!why.isEmpty()) throw ValueRefused(why);
    const std::vector<int> physicals = PhysicalsOf(d->live, recNos, d->fileLabel());
    if (physicals.empty()) return;
    const int current = d->currentPhysical();
    QList<int> records;
    QList<QVariantList> values;
    for (int phys : physicals) {
        QVariantList row = d->table->values(phys);
        row[f] = v;
        records.append(phys);
        values.append(row);
    }
    WriteOrMark([&] { d->table->updateMany(records, values); });
    // A changed value may take records into or out of the filter.
    d->rebuild();
    d->settleOn(current);
    changed(RecordChange::Kind::Many);
    notify(Notice::Content);
    notify(Notice::Record);
}

void Dataset::deleteRecords(const QList<int>& recNos) {
    requireWritable();
    checkBrowseMode();
    const std::vector<int> physicals = PhysicalsOf(d->live, recNos, d->fileLabel());
    if (physicals.empty()) return;
    const int current = d->currentPhysical();
    WriteOrMark([&] { d->table->setDeletedMany(QList<int>(physicals.begin(), physicals.end())); });
    d->rebuild();
    d->settleOn(current);
    changed(RecordChange::Kind::Many);
    notify(Notice::Content);
    notify(Notice::Record);
}

void Dataset::reorder(const QList<int>& recNos) {
    requireWritable();
    checkBrowseMode();
    if (PhysicalsOf(d->live, recNos, d->fileLabel()).size() != d->live.size() ||
        recNos.size() != static_cast<qsizetype>(d->live.size()))
        throw Error(texts::CannotReplace().arg(
            d->fileLabel(), QStringLiteral("l'ordre demandé ne nomme pas chaque enregistrement")));
    QList<QVariantList> records;
    records.reserve(recNos.size());
    for (int n : recNos) records.append(d->table->values(d->live[size_t(n - 1)]));
    WriteOrMark([&] { d->table->rewrite(records); });
    ++d->layouts;
    d->rebuild();
    d->pos = d->visible.empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->visible.empty();
    changed(RecordChange::Kind::Many);
    notify(Notice::Content);
    notify(Notice::Record);
}

// ---- notifications ----

void Dataset::disableControls() { ++d->disabled; }

void Dataset::enableControls() {
    if (d->disabled == 0 || --d->disabled > 0) return;
    const bool state = d->pendingState, content = d->pendingContent;
    d->pendingRecord = d->pendingState = d->pendingContent = false;
    if (state) emit stateChanged();
    if (content) emit contentChanged();
    emit recordChanged();
}

bool Dataset::controlsDisabled() const { return d->disabled > 0; }

void Dataset::notify(Notice notice) {
    if (d->disabled > 0) {
        switch (notice) {
            case Notice::State:
                d->pendingState = true;
                break;
            case Notice::Content:
                d->pendingContent = true;
                break;
            case Notice::Record:
                d->pendingRecord = true;
                break;
        }
        return;
    }
    switch (notice) {
        case Notice::State:
            emit stateChanged();
            break;
        case Notice::Content:
            emit contentChanged();
            break;
        case Notice::Record:
            emit recordChanged();
            break;
    }
}

void Dataset::notifyField(const QString& field) {
    if (d->disabled > 0) {
        d->pendingRecord = true;
        return;
    }
    emit fieldChanged(field);
}

// ---- checks ----

void Dataset::requireOpen() const {
    if (!isOpen()) throw Error(texts::Closed().arg(schema_.fileName));
}

void Dataset::requireWritable() const {
    requireOpen();
    if (d->readOnly) throw ValueRefused(texts::ReadOnly().arg(d->fileLabel()));
}

// Leaving the current record ends its session: kept when changed, dropped
// when not (an untouched appended record is never written).
void Dataset::checkBrowseMode() {
    if (!isEditing()) return;
    if (d->modified)
        post();
    else
        cancel();
}

}  // namespace velmora::store
