#include "platform/dbf/dbf_table.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/dbf/codepage.h"
#include "platform/dbf/dbf_file_io.h"
#include "platform/dbf/dbf_layout.h"
#include "platform/dbf/dbf_texts.h"
#include "platform/dbf/dbf_values.h"

namespace velmora::dbf {

namespace {

struct MemoRef {
    qint64 offset = 0;  // into the memo bytes
    qint64 length = 0;  // 0: empty memo
};

}  // namespace

struct Table::Impl {
    QString path, display, memoPath, memoDisplay;
    QList<FieldSpec> fields;
    QList<int> offsets;    // of each field in a record (after the flag byte)
    QList<int> memoSlots;  // index among the memo fields, -1 for others
    int memoFieldCount = 0;
    Codepage codepage = Codepage::Cp1252;
    QByteArray header;  // the first 32 bytes, as on disk
    int headerLength = 0;
    int recordLength = 0;
    int count = 0;
    QByteArray records;

    bool dbase4Memo = false;
    int blockSize = kDbase3Block;
    QByteArray memo;
    quint32 nextFree = 1;
    std::vector<MemoRef> memoRefs;  // count * memoFieldCount

    QFile file, memoFile;

    // Short texts (codes, hour texts, priorities) repeat across records:
    // handing out one shared QString per distinct value spares a scan an
    // allocation per value. Keyed by the raw bytes; bounded per field.
    // Direct-mapped, so a lookup is one multiply and one compare.
    static constexpr int kShortText = 8;
    static constexpr int kShortTextSlotBits = 9;
    struct ShortTextSlot {
        quint64 key = 0;
        bool filled = false;  // every key is some 8-byte text: a key alone proves nothing
        QString text;
    };
    mutable std::vector<std::vector<ShortTextSlot>> shortTexts;  // per field, filled on first use

    [[noreturn]] void damaged(const QString& reason) const {
        throw Error(texts::Damaged(display, reason));
    }
    [[noreturn]] void memoDamaged(const QString& reason) const {
        throw Error(texts::Damaged(memoDisplay, reason));
    }
    const char* record(int r) const { return records.constData() + qsizetype(r) * recordLength; }
    QByteArrayView raw(int r, int f) const { return {record(r) + offsets[f], fields[f].width}; }
    void checkRecord(int r) const {
        if (r < 0 || r >= count) throw Error(texts::NoSuchRecord(display, r + 1));
    }

    void readHeader(QFile& in, qint64 size);
    void readMemo();
    MemoRef locateMemo(int r, int f) const;
    QVariant value(int r, int f) const;
    std::vector<Encoded> encode(const QVariantList& values) const;
    QByteArray placeRecord(const std::vector<Encoded>& encoded, int existing, char flag, bool sync);
    void writeRecord(qint64 position, const QByteArray& bytes);
    void touchHeader(bool countChanged);
};

void Table::Impl::readHeader(QFile& in, qint64 size) {
    header = in.read(kHeaderSize);
    if (header.size() < kHeaderSize) damaged(texts::kTruncatedHeader);
    const auto version = quint8(header[0]);
    if ((version & 0x07) != 3 && (version & 0x07) != 4)
        damaged(texts::kUnknownVersion.arg(version, 2, 16, QLatin1Char('0')));
    headerLength = int(U16(header.constData() + 8));
    recordLength = int(U16(header.constData() + 10));
    if (headerLength < kHeaderSize + 1 || headerLength > size)
        damaged(texts::kHeaderLength.arg(headerLength));
    const QByteArray descriptors = in.read(headerLength - kHeaderSize);
    if (descriptors.size() != headerLength - kHeaderSize) damaged(texts::kTruncatedHeader);

    int pos = 0;
    int width = 1;
    while (true) {
        if (pos >= descriptors.size()) damaged(texts::kNoTerminator);
        if (descriptors[pos] == kTerminator) break;
        if (pos + kDescriptorSize > descriptors.size()) damaged(texts::kNoTerminator);
        const char* d = descriptors.constData() + pos;
        FieldSpec f;
        f.name = QString::fromLatin1(d, qstrnlen(d, 11)).trimmed();
        f.type = FieldType(d[11]);
        f.width = quint8(d[16]);
        f.decimals = quint8(d[17]);
        const bool knownType = std::string_view("CDLMNF").find(d[11]) != std::string_view::npos;
        if (f.name.isEmpty() || !knownType || !ValidFieldShape(f))
            damaged(texts::kBadField.arg(f.name, QString::fromLatin1(d + 11, 1))
                        .arg(f.width)
                        .arg(f.decimals));
        offsets.append(width);
        memoSlots.append(f.type == FieldType::Memo ? memoFieldCount++ : -1);
        width += f.width;
        fields.append(f);
        pos += kDescriptorSize;
    }
    if (fields.isEmpty()) damaged(texts::kNoFields);
    if (recordLength != width) damaged(texts::kRecordLength.arg(recordLength).arg(width));

    const qint64 declared = U32(header.constData() + 4);
    const qint64 present = (size - headerLength) / recordLength;
    // Records beyond the count are an append that never returned: ignored.
    if (declared > present || declared > std::numeric_limits<int>::max() / 2)
        damaged(texts::kTooManyRecords.arg(declared).arg(present));
    count = int(declared);
    codepage = CodepageOfDriver(quint8(header[29]));
    dbase4Memo = (version & 0x08) != 0;

    records = in.read(qint64(count) * recordLength);
    if (records.size() != qint64(count) * recordLength)
        damaged(texts::kTooManyRecords.arg(count).arg(records.size() / recordLength));
}

void Table::Impl::readMemo() {
    memoPath = FindMemoFile(path);
    if (memoPath.isEmpty()) damaged(texts::kMemoMissing.arg(Display(MemoPathFor(path))));
    memoDisplay = Display(memoPath);
    QFile in(memoPath);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(texts::CannotOpen(memoDisplay, in.errorString()));
    memo = in.readAll();
    // Only the next-free pointer (and a dBase IV block size) must be there;
    // short files with no block in use are common.
    if (memo.size() < (dbase4Memo ? 22 : 4)) memoDamaged(texts::kMemoHeader);
    nextFree = U32(memo.constData());
    if (dbase4Memo) {
        const quint32 declared = U16(memo.constData() + 20);
        blockSize = declared >= 32 ? int(declared) : kDbase3Block;
    }
    memoRefs.assign(size_t(count) * size_t(memoFieldCount), MemoRef{});
    for (int r = 0; r < count; ++r)
        for (int f = 0; f < fields.size(); ++f)
            if (memoSlots[f] >= 0)
                memoRefs[size_t(r) * memoFieldCount + memoSlots[f]] = locateMemo(r, f);
}

MemoRef Table::Impl::locateMemo(int r, int f) const {
    const qint64 block = ParseMemoBlock(raw(r, f));
    if (block < 0)
        damaged(texts::kBadMemoNumber.arg(QString::fromLatin1(raw(r, f)))
                    .arg(r + 1)
                    .arg(fields[f].name));
    if (block == 0) return {};
    if (block >= memo.size() / blockSize + (memo.size() % blockSize ? 1 : 0))
        damaged(texts::kMemoPointer.arg(r + 1).arg(block).arg(fields[f].name));
    const qint64 offset = block * blockSize;
    const char* start = memo.constData() + offset;
    const qint64 available = memo.size() - offset;
    if (IsDbase4Memo(start, available)) {
        const qint64 length = U32(start + 4);
        if (length < 8 || length > available) memoDamaged(texts::kMemoBlock.arg(block));
        return {offset + 8, length - 8};
    }
    const void* end = std::memchr(start, kEndOfFile, size_t(available));
    if (!end) memoDamaged(texts::kMemoBlock.arg(block));
    return {offset, static_cast<const char*>(end) - start};
}

QVariant Table::Impl::value(int r, int f) const {
    checkRecord(r);
    if (f < 0 || f >= fields.size()) return {};
    const FieldSpec& field = fields[f];
    if (field.type == FieldType::Memo) {
        const MemoRef& ref = memoRefs[size_t(r) * memoFieldCount + memoSlots[f]];
        return Decode(QByteArrayView(memo.constData() + ref.offset, ref.length), codepage);
    }
    if (field.type == FieldType::Character && field.width <= kShortText) {
        quint64 key = 0;
        std::memcpy(&key, record(r) + offsets[f], size_t(field.width));
        auto& cache = shortTexts[size_t(f)];
        if (cache.empty()) cache.resize(size_t(1) << kShortTextSlotBits);
        ShortTextSlot& slot = cache[(key * 0x9E3779B97F4A7C15ull) >> (64 - kShortTextSlotBits)];
        if (!slot.filled || slot.key != key) {
            DecodeFault ignored;
            slot.text = DecodeValue(field, raw(r, f), codepage, &ignored).toString();
            slot.key = key;
            slot.filled = true;
        }
        return slot.text;
    }
    DecodeFault fault;
    QVariant v = DecodeValue(field, raw(r, f), codepage, &fault);
    if (fault != DecodeFault::None) {
        const QString text = QString::fromLatin1(raw(r, f));
        const QString& what = fault == DecodeFault::Date     ? texts::kBadDate
                              : fault == DecodeFault::Number ? texts::kBadNumber
                                                             : texts::kBadLogical;
        damaged(what.arg(text).arg(r + 1).arg(field.name));
    }
    return v;
}

// Every value of a record in its stored form; throws ValueRefused before
// anything is written.
std::vector<Encoded> Table::Impl::encode(const QVariantList& values) const {
    if (values.size() != fields.size())
        throw Error(texts::ValueCount(display, int(values.size()), int(fields.size())));
    std::vector<Encoded> encoded;
    encoded.reserve(fields.size());
    for (int f = 0; f < fields.size(); ++f) {
        QString refusal;
        auto e = EncodeValue(fields[f], values[f], codepage, dbase4Memo, &refusal);
        if (!e) throw ValueRefused(refusal);
        encoded.push_back(std::move(*e));
    }
    return encoded;
}

// Appends the changed memo texts to the memo file (synced when asked) and
// returns the record bytes that point at them.
QByteArray Table::Impl::placeRecord(const std::vector<Encoded>& encoded, int existing, char flag,
                                    bool sync) {
    QByteArray bytes(recordLength, ' ');
    bytes[0] = flag;
    QByteArray memoBytes;
    const qint64 firstBlock = std::max<qint64>(nextFree, (memo.size() + blockSize - 1) / blockSize);
    for (int f = 0; f < fields.size(); ++f) {
        QByteArray stored = encoded[f].bytes;
        if (fields[f].type == FieldType::Memo) {
            if (existing >= 0) {
                const MemoRef& ref = memoRefs[size_t(existing) * memoFieldCount + memoSlots[f]];
                if (QByteArrayView(memo.constData() + ref.offset, ref.length) ==
                    QByteArrayView(stored)) {
                    stored = raw(existing, f).toByteArray();  // unchanged: keep its block
                    std::memcpy(bytes.data() + offsets[f], stored.constData(), stored.size());
                    continue;
                }
            }
            if (encoded[f].blank) {
                stored = QByteArray(fields[f].width, ' ');
            } else {
                const qint64 block = firstBlock + memoBytes.size() / blockSize;
                QByteArray chunk;
                if (dbase4Memo) {
                    chunk = QByteArray("\xff\xff\x08\x00", 4) + QByteArray(4, '\0') + stored;
                    PutU32(chunk.data() + 4, quint32(stored.size() + 8));
                } else {
                    chunk = stored + QByteArray(2, kEndOfFile);
                }
                chunk.append(QByteArray((blockSize - chunk.size() % blockSize) % blockSize, '\0'));
                memoBytes += chunk;
                stored = QByteArray::number(block).rightJustified(fields[f].width, ' ');
            }
        }
        std::memcpy(bytes.data() + offsets[f], stored.constData(), stored.size());
    }

    if (!memoBytes.isEmpty()) {
        if (firstBlock + memoBytes.size() / blockSize > std::numeric_limits<quint32>::max())
            memoDamaged(texts::kMemoHeader);
        // The blocks reach the disk before the pointer to them, and before the
        // record that names them: a crash leaves at worst unused blocks.
        OpenForWriting(memoFile, memoDisplay);
        WriteAt(memoFile, firstBlock * blockSize, memoBytes, memoDisplay);
        const auto newNext = quint32(firstBlock + memoBytes.size() / blockSize);
        char next[4];
        PutU32(next, newNext);
        WriteAt(memoFile, 0, QByteArrayView(next, 4), memoDisplay);
        if (sync) SyncToDisk(memoFile, memoDisplay);
        if (memo.size() < firstBlock * blockSize) memo.resize(firstBlock * blockSize, '\0');
        memo.truncate(firstBlock * blockSize);
        memo += memoBytes;
        PutU32(memo.data(), newNext);
        nextFree = newNext;
    }
    return bytes;
}

void Table::Impl::writeRecord(qint64 position, const QByteArray& bytes) {
    OpenForWriting(file, display);
    WriteAt(file, position, bytes, display);
    SyncToDisk(file, display);
}

void Table::Impl::touchHeader(bool countChanged) {
    QByteArray updated = header;
    PutDate(updated.data(), QDate::currentDate());
    PutU32(updated.data() + 4, quint32(count + (countChanged ? 1 : 0)));
    if (updated == header) return;
    WriteAt(file, 0, QByteArrayView(updated.constData(), 8), display);
    SyncToDisk(file, display);
    header = updated;
}

Table::Table() : d(std::make_unique<Impl>()) {}
Table::~Table() = default;

std::unique_ptr<Table> Table::open(const QString& path) {
    std::unique_ptr<Table> table(new Table);
    Impl& d = *table->d;
    d.path = path;
    d.display = Display(path);
    d.file.setFileName(path);
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) throw Error(texts::CannotOpen(d.display, in.errorString()));
    d.readHeader(in, in.size());
    d.shortTexts.resize(size_t(d.fields.size()));
    if (d.memoFieldCount > 0) d.readMemo();
    d.memoFile.setFileName(d.memoPath);
    return table;
}

QString Table::path() const { return d->path; }
QString Table::memoPath() const { return d->memoPath; }
const QList<FieldSpec>& Table::fields() const { return d->fields; }
Codepage Table::codepage() const { return d->codepage; }
int Table::recordCount() const { return d->count; }

int Table::fieldIndex(QStringView name) const {
    for (int i = 0; i < d->fields.size(); ++i)
        if (QStringView(d->fields[i].name).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool Table::isDeleted(int record) const {
    d->checkRecord(record);
    return d->record(record)[0] == '*';
}

QVariant Table::value(int record, int field) const { return d->value(record, field); }

QVariantList Table::values(int record) const {
    QVariantList list;
    list.reserve(d->fields.size());
    for (int f = 0; f < d->fields.size(); ++f) list.append(d->value(record, f));
    return list;
}

QByteArrayView Table::rawValue(int record, int field) const {
    d->checkRecord(record);
    if (field < 0 || field >= d->fields.size()) return {};
    return d->raw(record, field);
}

std::optional<QByteArray> Table::storedForm(int field, const QVariant& value) const {
    if (field < 0 || field >= d->fields.size() || d->fields[field].type == FieldType::Memo)
        return std::nullopt;
    auto e = EncodeValue(d->fields[field], value, d->codepage, d->dbase4Memo, nullptr);
    if (!e) return std::nullopt;
    return e->bytes;
}

QStringList Table::verify(int limit) const {
    QStringList problems;
    for (int r = 0; r < d->count && problems.size() < limit; ++r) {
        for (int f = 0; f < d->fields.size() && problems.size() < limit; ++f) {
            if (d->memoSlots[f] >= 0) {
                const qint64 block = ParseMemoBlock(d->raw(r, f));
                if (block > 0 && block >= d->nextFree)
                    problems.append(
                        texts::Damaged(d->memoDisplay, texts::kMemoBeyondNextFree.arg(r + 1)
                                                           .arg(block)
                                                           .arg(d->fields[f].name)
                                                           .arg(d->nextFree)));
                continue;
            }
            try {
                d->value(r, f);
            } catch (const Error& e) {
                problems.append(e.message());
            }
        }
    }
    return problems;
}

QString Table::refusal(int field, const QVariant& value) const {
    if (field < 0 || field >= d->fields.size()) return {};
    QString why;
    if (!EncodeValue(d->fields[field], value, d->codepage, d->dbase4Memo, &why)) return why;
    return {};
}

int Table::append(const QVariantList& values) {
    const QByteArray bytes = d->placeRecord(d->encode(values), -1, ' ', true);
    const qint64 position = d->headerLength + qint64(d->count) * d->recordLength;
    // The record (with the end-of-file mark after it) before the count: a
    // crash in between leaves bytes past the count, which readers ignore.
    d->writeRecord(position, bytes + kEndOfFile);
    d->touchHeader(true);
    d->records.append(bytes);
    if (d->memoFieldCount > 0) {
        const int r = d->count;
        d->count = r + 1;
        d->memoRefs.resize(size_t(d->count) * d->memoFieldCount);
        for (int f = 0; f < d->fields.size(); ++f)
            if (d->memoSlots[f] >= 0)
                d->memoRefs[size_t(r) * d->memoFieldCount + d->memoSlots[f]] = d->locateMemo(r, f);
        return r;
    }
    return d->count++;
}

int Table::appendAll(const QList<QVariantList>& records) {
    std::vector<std::vector<Encoded>> encoded;
    encoded.reserve(size_t(records.size()));
    for (const QVariantList& values : records) encoded.push_back(d->encode(values));
    if (encoded.empty()) return d->count;
    QByteArray bytes;
    for (const auto& e : encoded) bytes += d->placeRecord(e, -1, ' ', false);
    if (d->memoFile.isOpen()) SyncToDisk(d->memoFile, d->memoDisplay);
    // One count for all: a crash before it leaves none of the records.
    const int first = d->count;
    d->writeRecord(d->headerLength + qint64(first) * d->recordLength, bytes + kEndOfFile);
    QByteArray updated = d->header;
    PutDate(updated.data(), QDate::currentDate());
    PutU32(updated.data() + 4, quint32(first + int(records.size())));
    WriteAt(d->file, 0, QByteArrayView(updated.constData(), 8), d->display);
    SyncToDisk(d->file, d->display);
    d->header = updated;
    d->records.append(bytes);
    d->count = first + int(records.size());
    if (d->memoFieldCount > 0) {
        d->memoRefs.resize(size_t(d->count) * d->memoFieldCount);
        for (int r = first; r < d->count; ++r)
            for (int f = 0; f < d->fields.size(); ++f)
                if (d->memoSlots[f] >= 0)
                    d->memoRefs[size_t(r) * d->memoFieldCount + d->memoSlots[f]] =
                        d->locateMemo(r, f);
    }
    return first;
}

void Table::update(int record, const QVariantList& values) {
    d->checkRecord(record);
    const QByteArray bytes = d->placeRecord(d->encode(values), record, d->record(record)[0], true);
    d->writeRecord(d->headerLength + qint64(record) * d->recordLength, bytes);
    std::memcpy(d->records.data() + qsizetype(record) * d->recordLength, bytes.constData(),
                bytes.size());
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->memoSlots[f] >= 0)
            d->memoRefs[size_t(record) * d->memoFieldCount + d->memoSlots[f]] =
                d->locateMemo(record, f);
    d->touchHeader(false);
}

void Table::setDeleted(int record, bool deleted) {
    d->checkRecord(record);
    const char flag = deleted ? '*' : ' ';
    if (d->record(record)[0] == flag) return;
    d->writeRecord(d->headerLength + qint64(record) * d->recordLength, QByteArray(1, flag));
    d->records[qsizetype(record) * d->recordLength] = flag;
    d->touchHeader(false);
}

void Table::updateMany(const QList<int>& records, const QList<QVariantList>& values) {
    if (records.size() != values.size())
        throw Error(texts::ValueCount(d->display, int(values.size()), int(records.size())));
    std::vector<std::vector<Encoded>> encoded;
    encoded.reserve(size_t(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        d->checkRecord(records[i]);
        encoded.push_back(d->encode(values[i]));
    }
    if (encoded.empty()) return;
    // Memo blocks of every record first, then the records that point at them.
    std::vector<QByteArray> bytes;
    bytes.reserve(encoded.size());
    for (int i = 0; i < records.size(); ++i)
        bytes.push_back(
            d->placeRecord(encoded[size_t(i)], records[i], d->record(records[i])[0], false));
    if (d->memoFile.isOpen()) SyncToDisk(d->memoFile, d->memoDisplay);
    OpenForWriting(d->file, d->display);
    for (int i = 0; i < records.size(); ++i) {
        const int r = records[i];
        const QByteArray& b = bytes[size_t(i)];
        WriteAt(d->file, d->headerLength + qint64(r) * d->recordLength, b, d->display);
        std::memcpy(d->records.data() + qsizetype(r) * d->recordLength, b.constData(), b.size());
        for (int f = 0; f < d->fields.size(); ++f)
            if (d->memoSlots[f] >= 0)
                d->memoRefs[size_t(r) * d->memoFieldCount + d->memoSlots[f]] = d->locateMemo(r, f);
    }
    SyncToDisk(d->file, d->display);
    d->touchHeader(false);
}

void Table::setDeletedMany(const QList<int>& records) {
    for (int r : records) d->checkRecord(r);
    if (records.isEmpty()) return;
    OpenForWriting(d->file, d->display);
    for (int r : records) {
        if (d->record(r)[0] == '*') continue;
        WriteAt(d->file, d->headerLength + qint64(r) * d->recordLength, QByteArrayView("*", 1),
                d->display);
        d->records[qsizetype(r) * d->recordLength] = '*';
    }
    SyncToDisk(d->file, d->display);
    d->touchHeader(false);
}

}  // namespace velmora::dbf
