#include "platform/dbf/dbf_table.h"

#include <fcntl.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/dbf/codepage.h"
#include "platform/dbf/dbf_file_io.h"
#include "platform/dbf/dbf_layout.h"
#include "platform/dbf/dbf_texts.h"
#include "platform/dbf/dbf_values.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_errors.h"

namespace velmora::dbf {

namespace {

struct MemoRef {
    qint64 offset = 0;  // into the memo bytes
    qint64 length = 0;  // 0: empty memo
};

// Which file a descriptor or a path names: another writer may have put a new
// file in the table's place.
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const Identity&) const = default;
};
Identity IdentityOf(const struct stat& info) { return {info.st_dev, info.st_ino}; }

// The whole file, read through the file layer. Throws Error naming it.
QByteArray ReadWhole(files::FileOps& ops, const QString& path, const QString& display,
                     Identity* identity) {
    const files::Fd fd(ops, ops.open(QFile::encodeName(path), O_RDONLY, 0));
    if (!fd.valid()) throw Error(texts::CannotOpen(display, files::Reason(errno)));
    struct stat info {};
    if (ops.fstat(fd.get(), &info) != 0)
        throw Error(texts::CannotOpen(display, files::Reason(errno)));
    if (S_ISDIR(info.st_mode)) throw Error(texts::IsAFolder(display));
    if (identity) *identity = IdentityOf(info);
    // Every byte is read over, or cut off below: no need to clear them first.
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ops.pread(fd.get(), bytes.data() + done, size_t(bytes.size() - done), off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Error(texts::CannotOpen(display, files::Reason(errno)));
        if (n == 0) break;  // shrunk since the stat
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

}  // namespace

struct Table::Impl {
    explicit Impl(files::FileOps& fileOps) : ops(&fileOps), file(fileOps), memoFile(fileOps) {}

    files::FileOps* ops;
    QString path, display, memoPath, memoDisplay;
    QList<FieldSpec> fields;
    QList<QString> captions;  // by field, for the refusals; may be shorter
    QString captionOf(int field) const {
        return field >= 0 && field < captions.size() ? captions[field] : QString();
    }
    QList<int> offsets;    // of each field in a record (after the flag byte)
    QList<int> memoSlots;  // index among the memo fields, -1 for others
    int memoFieldCount = 0;
    Codepage codepage = Codepage::Cp1252;
    QByteArray header;  // the first 32 bytes, as on disk
    int headerLength = 0;
    int recordLength = 0;
    int count = 0;
    // The table file as last read, in the one buffer it was read into: the
    // records start at `base`. What follows the last counted record (the
    // end-of-file byte, an unfinished append) is never read; an append cuts
    // it off before adding its records.
    QByteArray image;
    qsizetype base = 0;

    bool dbase4Memo = false;
    int blockSize = kDbase3Block;
    QByteArray memo;
    quint32 nextFree = 1;
    std::vector<MemoRef> memoRefs;      // count * memoFieldCount
    Utf8Writer utf8{Codepage::Cp1252};  // of `codepage`, set with the scan view

    // Open for writing from the first write (or lockForWriting) on; the
    // table's descriptor holds the writers' lock until the table is closed.
    WriteHandle file, memoFile;
    // The files as this engine last read or wrote them: another program's
    // change shows as a difference before our next write.
    Identity identity, memoIdentity;
    qint64 diskSize = 0;
    // Records past the end of the table that an append left unfinished
    // (killed, or refused by the disk): never shown, rolled back before the
    // next write.
    bool unfinished = false;
    int reloads = 0;  // times another program's change was read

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
    const char* record(int r) const {
        return image.constData() + base + qsizetype(r) * recordLength;
    }
    char* recordForWrite(int r) { return image.data() + base + qsizetype(r) * recordLength; }
    QByteArrayView raw(int r, int f) const { return {record(r) + offsets[f], fields[f].width}; }
    // Out of line, so the accessors that check stay small enough to cost
    // little more than the call in a scan over every record.
    [[noreturn]] __attribute__((noinline, cold)) void noSuchRecord(int r) const {
        throw Error(texts::NoSuchRecord(display, r + 1));
    }
    void checkRecord(int r) const {
        if (r < 0 || r >= count) [[unlikely]]
            noSuchRecord(r);
    }

    void load(QByteArray bytes);
    void loadMemo(QByteArray bytes);
    void beginWrite(int record) { beginWrite(record >= 0 ? QList<int>{record} : QList<int>{}); }
    void beginWrite(const QList<int>& rewritten);
    bool changedOnDisk();
    void reload(const QList<int>& rewritten);
    void rollBackUnfinished();
    void rollBackAppend(qint64 position, const QByteArray& oldHeader) noexcept;
    MemoRef locateMemo(int r, int f) const;
    QVariant value(int r, int f) const;
    QString text(int r, int f) const;  // a character field's
    QString memoText(int r, int f) const;
    [[noreturn]] __attribute__((noinline, cold)) void badValue(int r, int f,
                                                               DecodeFault fault) const;
    bool isType(int f, FieldType type) const {
        return f >= 0 && f < fields.size() && fields[f].type == type;
    }
    std::vector<Encoded> encode(const QVariantList& values) const;
    QByteArray placeRecord(const std::vector<Encoded>& encoded, int existing, char flag, bool sync);
    void touchHeader();
    void writeRecords(const QList<int>& at, const QList<QByteArray>& bytes);
    int appendRecords(const std::vector<std::vector<Encoded>>& encoded);
    void locateMemos(int from);
};

void Table::Impl::load(QByteArray bytes) {
    fields.clear();
    offsets.clear();
    memoSlots.clear();
    memoFieldCount = 0;
    const qint64 size = bytes.size();
    diskSize = size;
    header = bytes.left(kHeaderSize);
    if (header.size() < kHeaderSize) damaged(texts::kTruncatedHeader);
    const auto version = quint8(header[0]);
    if ((version & 0x07) != 3 && (version & 0x07) != 4)
        damaged(texts::kUnknownVersion.arg(version, 2, 16, QLatin1Char('0')));
    headerLength = int(U16(header.constData() + 8));
    recordLength = int(U16(header.constData() + 10));
    if (headerLength < kHeaderSize + 1 || headerLength > size)
        damaged(texts::kHeaderLength.arg(headerLength));
    const QByteArrayView descriptors =
        QByteArrayView(bytes).sliced(kHeaderSize, headerLength - kHeaderSize);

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
    if (declared > present || declared > std::numeric_limits<int>::max() / 2)
        damaged(texts::kTooManyRecords.arg(declared).arg(present));
    count = int(declared);
    codepage = CodepageOfDriver(quint8(header[29]));
    dbase4Memo = (version & 0x08) != 0;

    // An append writes its records with the old end-of-file byte still in
    // the first one's deletion flag, and that flag last: a record whose flag
    // is that byte, and anything past the count but the end-of-file byte,
    // belong to an append that never returned.
    unfinished = false;
    const char* data = bytes.constData();
    for (int r = 0; r < count; ++r) {
        if (data[headerLength + qint64(r) * recordLength] == kEndOfFile) {
            count = r;
            unfinished = true;
            break;
        }
    }
    const qint64 end = headerLength + qint64(count) * recordLength;
    if (size > end + 1 || (size == end + 1 && data[end] != kEndOfFile)) unfinished = true;
    image = std::move(bytes);
    base = headerLength;
}

void Table::Impl::loadMemo(QByteArray bytes) {
    memo = std::move(bytes);
    // Only the next-free pointer (and a dBase IV block size) must be there;
    // short files with no block in use are common.
    if (memo.size() < (dbase4Memo ? 22 : 4)) memoDamaged(texts::kMemoHeader);
    nextFree = U32(memo.constData());
    if (dbase4Memo) {
        const quint32 declared = U16(memo.constData() + 20);
        blockSize = declared >= 32 ? int(declared) : kDbase3Block;
    }
    memoRefs.clear();
    locateMemos(0);
}

void Table::Impl::locateMemos(int from) {
    memoRefs.resize(size_t(count) * size_t(memoFieldCount));
    for (int r = from; r < count; ++r)
        for (int f = 0; f < fields.size(); ++f)
            if (memoSlots[f] >= 0)
                memoRefs[size_t(r) * memoFieldCount + memoSlots[f]] = locateMemo(r, f);
}

// Opens the files for writing (the table under the writers' lock) and makes
// sure the disk holds what this engine last saw: another program's records
// are read first, an unfinished append is rolled back. `rewritten` are the
// records about to be written over: if another program changed one of them,
// nothing is written.
void Table::Impl::beginWrite(const QList<int>& rewritten) {
    if (!file.isOpen()) {
        file.open(path, display);
        if (!file.tryLock()) {
            file.close();
            throw TableBusy(texts::TableBusy(display));
        }
    }
    if (memoFieldCount > 0 && !memoFile.isOpen()) memoFile.open(memoPath, memoDisplay);
    if (changedOnDisk()) reload(rewritten);
    if (unfinished) rollBackUnfinished();
}

bool Table::Impl::changedOnDisk() {
    // A new file renamed into the table's place: write there, under its lock.
    struct stat atPath {};
    const struct stat held = file.status();
    if (::stat(QFile::encodeName(path).constData(), &atPath) == 0 &&
        IdentityOf(atPath) != IdentityOf(held)) {
        file.close();
        file.open(path, display);
        if (!file.tryLock()) {
            file.close();
            throw TableBusy(texts::TableBusy(display));
        }
        return true;
    }
    if (IdentityOf(held) != identity || qint64(held.st_size) != diskSize ||
        file.readAt(0, kHeaderSize) != header)
        return true;
    if (memoFieldCount == 0) return false;
    const struct stat memoHeld = memoFile.status();
    return IdentityOf(memoHeld) != memoIdentity || qint64(memoHeld.st_size) != memo.size() ||
           memoFile.readAt(0, 4) != memo.left(4);
}

void Table::Impl::reload(const QList<int>& rewritten) {
    // Read into a table of its own first: files that no longer read, or read
    // with other fields, leave this one as it was read last, and the next
    // write finds the disk changed again and refuses again.
    std::vector<QByteArray> kept;
    for (int r : rewritten) kept.emplace_back(record(r), recordLength);
    Impl fresh(*ops);
    fresh.path = path;
    fresh.display = display;
    fresh.memoPath = memoPath;
    fresh.memoDisplay = memoDisplay;
    ++reloads;
    fresh.load(file.readAll());
    auto sameShape = [&] {
        if (fresh.fields.size() != fields.size() || fresh.headerLength != headerLength)
            return false;
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fresh.fields[i].name != fields[i].name || fresh.fields[i].type != fields[i].type ||
                fresh.fields[i].width != fields[i].width)
                return false;
        return true;
    };
    if (!sameShape()) throw Error(texts::RestructuredElsewhere(display));
    if (memoFieldCount > 0) fresh.loadMemo(memoFile.readAll());
    const Identity held = IdentityOf(file.status());
    const Identity memoHeld = memoFieldCount > 0 ? IdentityOf(memoFile.status()) : memoIdentity;

    // Taken whole; nothing below throws.
    fields = std::move(fresh.fields);
    offsets = std::move(fresh.offsets);
    memoSlots = std::move(fresh.memoSlots);
    memoFieldCount = fresh.memoFieldCount;
    codepage = fresh.codepage;
    header = std::move(fresh.header);
    headerLength = fresh.headerLength;
    recordLength = fresh.recordLength;
    count = fresh.count;
    image = std::move(fresh.image);
    base = fresh.base;
    diskSize = fresh.diskSize;
    unfinished = fresh.unfinished;
    dbase4Memo = fresh.dbase4Memo;
    if (memoFieldCount > 0) {
        blockSize = fresh.blockSize;
        memo = std::move(fresh.memo);
        nextFree = fresh.nextFree;
        memoRefs = std::move(fresh.memoRefs);
    }
    identity = held;
    memoIdentity = memoHeld;
    for (auto& cache : shortTexts) cache.clear();

    for (qsizetype i = 0; i < rewritten.size(); ++i) {
        const int r = rewritten[i];
        if (r >= count ||
            QByteArrayView(record(r), recordLength) != QByteArrayView(kept[size_t(i)]))
            throw Error(texts::ChangedElsewhere(display, r + 1));
    }
}

void Table::Impl::rollBackUnfinished() {
    if (U32(header.constData() + 4) != quint32(count)) {
        QByteArray updated = header;
        PutU32(updated.data() + 4, quint32(count));
        file.writeAt(0, QByteArrayView(updated.constData(), 8));
        file.sync();
        header = updated;
    }
    const qint64 end = headerLength + qint64(count) * recordLength;
    file.writeAt(end, QByteArrayView(&kEndOfFile, 1));
    file.truncate(end + 1);
    file.sync();
    diskSize = end + 1;
    unfinished = false;
}

// After a refused append: the old count and end of file again, as far as the
// disk lets us. What it refuses is rolled back at the next write or open.
void Table::Impl::rollBackAppend(qint64 position, const QByteArray& oldHeader) noexcept {
    try {
        file.writeAt(0, QByteArrayView(oldHeader.constData(), 8));
        file.writeAt(position, QByteArrayView(&kEndOfFile, 1));
        file.truncate(position + 1);
        file.sync();
        diskSize = position + 1;
    } catch (const Error&) {
        diskSize = -1;  // unknown: the next write reads the table again
    }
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

QString Table::Impl::text(int r, int f) const {
    const FieldSpec& field = fields[f];
    if (field.width <= kShortText) {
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
    QByteArrayView bytes = raw(r, f);
    qsizetype end = bytes.size();
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0')) --end;
    return Decode(bytes.first(end), codepage);
}

QString Table::Impl::memoText(int r, int f) const {
    const MemoRef& ref = memoRefs[size_t(r) * memoFieldCount + memoSlots[f]];
    return Decode(QByteArrayView(memo.constData() + ref.offset, ref.length), codepage);
}

void Table::Impl::badValue(int r, int f, DecodeFault fault) const {
    const QString& what = fault == DecodeFault::Date     ? texts::kBadDate
                          : fault == DecodeFault::Number ? texts::kBadNumber
                                                         : texts::kBadLogical;
    damaged(what.arg(QString::fromLatin1(raw(r, f))).arg(r + 1).arg(fields[f].name));
}

QVariant Table::Impl::value(int r, int f) const {
    checkRecord(r);
    if (f < 0 || f >= fields.size()) return {};
    const FieldSpec& field = fields[f];
    if (field.type == FieldType::Memo) return memoText(r, f);
    if (field.type == FieldType::Character) return text(r, f);
    DecodeFault fault;
    QVariant v = DecodeValue(field, raw(r, f), codepage, &fault);
    if (fault != DecodeFault::None) badValue(r, f, fault);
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
        auto e = EncodeValue(fields[f], values[f], codepage, dbase4Memo, &refusal, captionOf(f));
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
        const auto newNext = quint32(firstBlock + memoBytes.size() / blockSize);
        char next[4];
        PutU32(next, newNext);
        try {
            memoFile.writeAt(firstBlock * blockSize, memoBytes);
            memoFile.writeAt(0, QByteArrayView(next, 4));
            if (sync) memoFile.sync();
        } catch (const Error&) {
            // The old next-free pointer still stands: give back the space.
            try {
                memoFile.writeAt(0, QByteArrayView(memo.constData(), 4));
                memoFile.truncate(memo.size());
            } catch (const Error&) {
            }
            throw;
        }
        if (memo.size() < firstBlock * blockSize) memo.resize(firstBlock * blockSize, '\0');
        memo.truncate(firstBlock * blockSize);
        memo += memoBytes;
        PutU32(memo.data(), newNext);
        nextFree = newNext;
    }
    return bytes;
}

// Writes records (or their first bytes) in place and syncs. When the disk
// refuses any step, the old bytes are put back as far as it lets us: the
// records stay as the engine's memory holds them.
void Table::Impl::writeRecords(const QList<int>& at, const QList<QByteArray>& bytes) {
    try {
        for (qsizetype i = 0; i < at.size(); ++i)
            file.writeAt(headerLength + qint64(at[i]) * recordLength, bytes[i]);
        file.sync();
    } catch (const Error&) {
        try {
            for (qsizetype i = 0; i < at.size(); ++i)
                file.writeAt(headerLength + qint64(at[i]) * recordLength,
                             QByteArrayView(record(at[i]), bytes[i].size()));
            file.sync();
        } catch (const Error&) {
        }
        throw;
    }
}

// The last-update date, after a record's write.
void Table::Impl::touchHeader() {
    QByteArray updated = header;
    PutDate(updated.data(), QDate::currentDate());
    if (updated == header) return;
    file.writeAt(0, QByteArrayView(updated.constData(), 8));
    file.sync();
    header = updated;
}

// Records reach the disk in three synced steps, so that no reader sees them
// before the last: (1) their bytes and a new end-of-file byte after them,
// with the old end-of-file byte left in the first one's deletion flag, which
// readers that stop at that byte take as the end; (2) the header's count,
// which readers that count take as the end; (3) the first deletion flag.
// Memo blocks went to the memo file before, in placeRecord.
int Table::Impl::appendRecords(const std::vector<std::vector<Encoded>>& encoded) {
    beginWrite(-1);
    const int n = int(encoded.size());
    QByteArray bytes;
    bytes.reserve(qsizetype(n) * recordLength + 1);
    for (const auto& e : encoded) bytes += placeRecord(e, -1, ' ', n == 1);
    if (n > 1 && memoFile.isOpen()) memoFile.sync();

    const int first = count;
    const qint64 position = headerLength + qint64(first) * recordLength;
    QByteArray body = bytes;
    body[0] = kEndOfFile;
    body.append(kEndOfFile);
    QByteArray updated = header;
    PutDate(updated.data(), QDate::currentDate());
    PutU32(updated.data() + 4, quint32(first + n));
    try {
        file.writeAt(position, body);
        file.sync();
        file.writeAt(0, QByteArrayView(updated.constData(), 8));
        file.sync();
        file.writeAt(position, QByteArrayView(bytes.constData(), 1));
        file.sync();
    } catch (const Error&) {
        rollBackAppend(position, header);
        throw;
    }
    header = updated;
    image.truncate(base + qsizetype(first) * recordLength);  // what lay past the records
    image.append(bytes);
    count = first + n;
    diskSize = position + qint64(n) * recordLength + 1;
    if (memoFieldCount > 0) locateMemos(first);
    return first;
}

Table::Table(files::FileOps& ops) : d(std::make_unique<Impl>(ops)) {}
Table::~Table() = default;

// Every call that may change the records holds one, so the scan view is set
// again however the call ends (a write refused after reading another
// program's records included).
class Table::ScanRefresh {
public:
    explicit ScanRefresh(Table& table) : table_(table) {}
    ~ScanRefresh() { table_.refreshScanView(); }
    ScanRefresh(const ScanRefresh&) = delete;
    ScanRefresh& operator=(const ScanRefresh&) = delete;

private:
    Table& table_;
};

void Table::noSuchRecord(int record) const { d->noSuchRecord(record); }

std::unique_ptr<Table> Table::open(const QString& path, files::FileOps& ops) {
    std::unique_ptr<Table> table(new Table(ops));
    Impl& d = *table->d;
    d.path = path;
    d.display = Display(path);
    d.load(ReadWhole(ops, path, d.display, &d.identity));
    d.shortTexts.resize(size_t(d.fields.size()));
    if (d.memoFieldCount > 0) {
        d.memoPath = FindMemoFile(path);
        if (d.memoPath.isEmpty()) d.damaged(texts::kMemoMissing.arg(Display(MemoPathFor(path))));
        d.memoDisplay = Display(d.memoPath);
        d.loadMemo(ReadWhole(ops, d.memoPath, d.memoDisplay, &d.memoIdentity));
    }
    table->refreshScanView();
    return table;
}

void Table::lockForWriting() {
    const ScanRefresh refresh(*this);
    d->beginWrite(-1);
}

bool Table::hasUnfinishedAppend() const { return d->unfinished; }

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

QVariant Table::value(int record, int field) const { return d->value(record, field); }

QString Table::text(int record, int field) const {
    d->checkRecord(record);
    if (d->isType(field, FieldType::Character)) return d->text(record, field);
    if (d->isType(field, FieldType::Memo)) return d->memoText(record, field);
    return d->value(record, field).toString();
}

QDate Table::date(int record, int field) const {
    d->checkRecord(record);
    if (!d->isType(field, FieldType::Date)) return d->value(record, field).toDate();
    DecodeFault fault;
    const QDate date = DecodeDate(d->raw(record, field), &fault);
    if (fault != DecodeFault::None) d->badValue(record, field, fault);
    return date;
}

std::optional<double> Table::number(int record, int field) const {
    d->checkRecord(record);
    if (!d->isType(field, FieldType::Numeric) && !d->isType(field, FieldType::Float)) {
        const QVariant v = d->value(record, field);
        bool ok = false;
        const double n = v.toDouble(&ok);
        return ok ? std::optional<double>(n) : std::nullopt;
    }
    DecodeFault fault;
    const std::optional<StoredNumber> n =
        DecodeNumber(d->fields[field], d->raw(record, field), &fault);
    if (fault != DecodeFault::None) d->badValue(record, field, fault);
    return n ? std::optional<double>(n->real) : std::nullopt;
}

std::optional<bool> Table::logical(int record, int field) const {
    d->checkRecord(record);
    if (!d->isType(field, FieldType::Logical)) {
        const QVariant v = d->value(record, field);
        return v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt;
    }
    DecodeFault fault;
    const std::optional<bool> b = DecodeLogical(d->raw(record, field), &fault);
    if (fault != DecodeFault::None) d->badValue(record, field, fault);
    return b;
}

namespace {

// The text of a field without its padding (trailing blanks and NULs),
// sixteen bytes at a time from its end. It may read up to 15 bytes before
// the field: every record lies after the file's header (33 bytes at least)
// in the same buffer.
QByteArrayView Unpadded(const char* begin, int width) {
    const char* end = begin + width;
#if defined(__x86_64__)
    const __m128i significant = _mm_set1_epi8(char(0xDF));  // ' ' and '\0' differ in 0x20 only
    for (;;) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(end - 16));
        const qsizetype outside = begin - (end - 16);  // bytes of the chunk before the field
        unsigned kept = ~unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(
                            _mm_and_si128(chunk, significant), _mm_setzero_si128()))) &
                        0xFFFFu;
        if (outside > 0) kept &= 0xFFFFu << outside;
        if (kept) return {begin, end - 16 + (32 - std::countl_zero(kept)) - begin};
        if (outside >= 0) return {begin, 0};
        end -= 16;
    }
#else
    constexpr quint64 kNotPadding = 0xDFDFDFDFDFDFDFDFull;
    for (quint64 word; end - begin >= 8; end -= 8) {
        std::memcpy(&word, end - 8, 8);
        if (word & kNotPadding) break;
    }
    while (end > begin && !(end[-1] & 0xDF)) --end;
    return {begin, end - begin};
#endif
}

#if defined(__x86_64__)
// A text field of 16 bytes at most, with 16 bytes readable from its start:
// its padding found in one load (reading before the field, as Unpadded
// does), and a text all in ASCII (codes, hours) copied in one store, which
// the field's room allows.
inline char* WriteShortText(const char* at, int width, const Utf8Writer& utf8, char* to) {
    const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + width - 16));
    const unsigned padding = unsigned(_mm_movemask_epi8(
        _mm_cmpeq_epi8(_mm_and_si128(tail, _mm_set1_epi8(char(0xDF))), _mm_setzero_si128())));
    const unsigned kept = ~padding & (0xFFFFu << (16 - width)) & 0xFFFFu;
    if (!kept) return to;
    const int length = 32 - std::countl_zero(kept) - (16 - width);
    const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    if (!(unsigned(_mm_movemask_epi8(head)) & ((1u << length) - 1))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), head);
        return to + length;
    }
    return utf8.write(QByteArrayView(at, length), to);
}
#endif

// Eight digits of a date every year has (year from 1, month 1 to 12, day 1
// to 28), the stored form of nearly every date: DecodeDateParts would take
// it as it stands, so its text is its digits with two dashes.
inline bool IsPlainDate(const char* bytes) {
    quint64 word;
    std::memcpy(&word, bytes, 8);
    const quint64 digits = word ^ 0x3030303030303030ull;  // '0'..'9' and only they give 0..9
    if ((digits | (digits + 0x7676767676767676ull)) & 0x8080808080808080ull) return false;
    const auto at = [&](int i) { return int(digits >> (8 * i) & 0xFF); };
    const int year = at(0) * 1000 + at(1) * 100 + at(2) * 10 + at(3);
    const int month = at(4) * 10 + at(5);
    const int day = at(6) * 10 + at(7);
    return year > 0 && month >= 1 && month <= 12 && day >= 1 && day <= 28;
}

}  // namespace

void Table::refreshScanView() {
    scan_.records = d->image.constData() + d->base;
    scan_.end = d->image.constData() + d->image.size();
    scan_.count = d->count;
    scan_.recordLength = d->recordLength;
    scan_.fields.resize(size_t(d->fields.size()));
    scan_.fixedTextRoom = 0;
    for (qsizetype f = 0; f < d->fields.size(); ++f) {
        scan_.fields[size_t(f)] = {d->offsets[f], d->fields[f].width, d->fields[f].type};
        if (d->fields[f].type != FieldType::Memo)
            scan_.fixedTextRoom += fixedTextRoom(int(f)) + 1;  // and a separator
    }
    d->utf8 = Utf8Writer(d->codepage);
}

qsizetype Table::fixedTextRoom(int field) const {
    // A number with decimals takes at most its width and the decimals, a
    // date ten bytes; a short text is copied in one 16-byte store.
    return std::max<qsizetype>(Utf8Room(d->fields[field].width) + d->fields[field].decimals + 2,
                               16);
}

qsizetype Table::textRoom(int record, int field) const {
    checkRecord(record);
    if (field < 0 || field >= qsizetype(scan_.fields.size())) return 0;
    if (scan_.fields[size_t(field)].type == FieldType::Memo)
        return Utf8Room(
            d->memoRefs[size_t(record) * d->memoFieldCount + d->memoSlots[field]].length);
    return fixedTextRoom(field);
}

qsizetype Table::recordTextRoom(int record) const {
    checkRecord(record);
    qsizetype room = scan_.fixedTextRoom;
    for (int f = 0; f < d->memoFieldCount; ++f)
        room += Utf8Room(d->memoRefs[size_t(record) * d->memoFieldCount + f].length) + 1;
    return room;
}

// writeText() of a field known to exist, in a record known to exist, whose
// bytes start at `bytes`. Texts and the dates of every year, nearly every
// field of a program table, inline; the others out of line.
inline char* Table::writeField(int record, int field, const FieldSlice& slice, const char* bytes,
                               const Utf8Writer& utf8, char* to) const {
    const char* const at = bytes + slice.offset;
    if (slice.type == FieldType::Character) {
#if defined(__x86_64__)
        if (slice.width <= 16 && at + 16 <= scan_.end)
            return WriteShortText(at, slice.width, utf8, to);
#endif
        return utf8.write(Unpadded(at, slice.width), to);
    }
    if (slice.type == FieldType::Date && slice.width == 8 && IsPlainDate(at)) {
        std::memcpy(to, at, 4);
        to[4] = '-';
        std::memcpy(to + 5, at + 4, 2);
        to[7] = '-';
        std::memcpy(to + 8, at + 6, 2);
        return to + 10;
    }
    return writeOtherField(record, field, at, to);
}

char* Table::writeOtherField(int record, int field, const char* bytes, char* to) const {
    const FieldSlice& slice = scan_.fields[size_t(field)];
    const QByteArrayView raw(bytes, slice.width);
    DecodeFault fault = DecodeFault::None;
    switch (slice.type) {
        case FieldType::Character:
            return d->utf8.write(Unpadded(bytes, slice.width), to);
        case FieldType::Memo: {
            const MemoRef& ref =
                d->memoRefs[size_t(record) * d->memoFieldCount + d->memoSlots[field]];
            return d->utf8.write(QByteArrayView(d->memo.constData() + ref.offset, ref.length), to);
        }
        case FieldType::Date: {
            const std::optional<DateParts> date = DecodeDateParts(raw, &fault);
            if (fault != DecodeFault::None) d->badValue(record, field, fault);
            if (!date) return to;
            // A year from 1 to 9999, four digits as ISO 8601 writes it.
            const char iso[10] = {char('0' + date->year / 1000),
                                  char('0' + date->year / 100 % 10),
                                  char('0' + date->year / 10 % 10),
                                  char('0' + date->year % 10),
                                  '-',
                                  char('0' + date->month / 10),
                                  char('0' + date->month % 10),
                                  '-',
                                  char('0' + date->day / 10),
                                  char('0' + date->day % 10)};
            std::memcpy(to, iso, 10);
            return to + 10;
        }
        case FieldType::Logical: {
            const std::optional<bool> b = DecodeLogical(raw, &fault);
            if (fault != DecodeFault::None) d->badValue(record, field, fault);
            if (b) *to++ = *b ? 'T' : 'F';
            return to;
        }
        case FieldType::Numeric:
        case FieldType::Float: {
            const std::optional<StoredNumber> n = DecodeNumber(d->fields[field], raw, &fault);
            if (fault != DecodeFault::None) d->badValue(record, field, fault);
            if (!n) return to;
            if (!n->integer) {
                const QByteArray text = QByteArray::number(n->real, 'f', d->fields[field].decimals);
                std::memcpy(to, text.constData(), size_t(text.size()));
                return to + text.size();
            }
            return std::to_chars(to, to + 24, n->whole).ptr;
        }
    }
    return to;
}

char* Table::writeText(int record, int field, char* to) const {
    checkRecord(record);
    if (field < 0 || field >= qsizetype(scan_.fields.size())) return to;
    return writeField(record, field, scan_.fields[size_t(field)],
                      scan_.records + qsizetype(record) * scan_.recordLength, d->utf8, to);
}

char* Table::writeRecordText(int record, char* to, char separator) const {
    checkRecord(record);
    // Held in locals: every byte written through `to` might otherwise alias
    // them.
    const char* const bytes = scan_.records + qsizetype(record) * scan_.recordLength;
    const FieldSlice* const slices = scan_.fields.data();
    const int fields = int(scan_.fields.size());
    const Utf8Writer utf8 = d->utf8;
    for (int f = 0; f < fields; ++f) {
        if (f > 0) *to++ = separator;
        to = writeField(record, f, slices[f], bytes, utf8, to);
    }
    return to;
}

QVariantList Table::values(int record) const {
    QVariantList list;
    list.reserve(d->fields.size());
    for (int f = 0; f < d->fields.size(); ++f) list.append(d->value(record, f));
    return list;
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
    // Each value goes through the decoders value() uses, written into one
    // buffer: the same faults found, without a QVariant a value (the daily
    // backup checks every table this way before the window opens). Memos
    // are not decoded (every byte reads), their blocks are checked.
    QByteArray scratch;
    for (int r = 0; r < d->count && problems.size() < limit; ++r) {
        if (d->memoFieldCount == 0) {
            // A sound record (nearly every one) in one call; one with a fault
            // again field by field, to find each.
            try {
                const qsizetype room = recordTextRoom(r);
                if (scratch.size() < room) scratch.resize(room);
                writeRecordText(r, scratch.data(), ' ');
                continue;
            } catch (const Error&) {
            }
        }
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
                const qsizetype room = textRoom(r, f);
                if (scratch.size() < room) scratch.resize(room);
                writeText(r, f, scratch.data());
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
    if (!EncodeValue(d->fields[field], value, d->codepage, d->dbase4Memo, &why,
                     d->captionOf(field)))
        return why;
    return {};
}

void Table::setCaption(int field, const QString& caption) {
    if (field < 0 || field >= d->fields.size()) return;
    if (d->captions.size() < d->fields.size()) d->captions.resize(d->fields.size());
    d->captions[field] = caption;
}

QString Table::caption(int field) const { return d->captionOf(field); }

int Table::append(const QVariantList& values) {
    const ScanRefresh refresh(*this);
    std::vector<std::vector<Encoded>> encoded;
    encoded.push_back(d->encode(values));
    return d->appendRecords(encoded);
}

int Table::appendAll(const QList<QVariantList>& records) {
    const ScanRefresh refresh(*this);
    std::vector<std::vector<Encoded>> encoded;
    encoded.reserve(size_t(records.size()));
    for (const QVariantList& values : records) encoded.push_back(d->encode(values));
    if (encoded.empty()) return d->count;
    return d->appendRecords(encoded);
}

void Table::update(int record, const QVariantList& values) {
    const ScanRefresh refresh(*this);
    d->checkRecord(record);
    const std::vector<Encoded> encoded = d->encode(values);
    d->beginWrite(record);
    const QByteArray bytes = d->placeRecord(encoded, record, d->record(record)[0], true);
    d->writeRecords({record}, {bytes});
    std::memcpy(d->recordForWrite(record), bytes.constData(), bytes.size());
    for (int f = 0; f < d->fields.size(); ++f)
        if (d->memoSlots[f] >= 0)
            d->memoRefs[size_t(record) * d->memoFieldCount + d->memoSlots[f]] =
                d->locateMemo(record, f);
    d->touchHeader();
}

void Table::setDeleted(int record, bool deleted) {
    const ScanRefresh refresh(*this);
    d->checkRecord(record);
    const char flag = deleted ? '*' : ' ';
    if (d->record(record)[0] == flag) return;
    d->beginWrite(record);
    d->writeRecords({record}, {QByteArray(1, flag)});
    *d->recordForWrite(record) = flag;
    d->touchHeader();
}

void Table::updateMany(const QList<int>& records, const QList<QVariantList>& values) {
    const ScanRefresh refresh(*this);
    if (records.size() != values.size())
        throw Error(texts::ValueCount(d->display, int(values.size()), int(records.size())));
    std::vector<std::vector<Encoded>> encoded;
    encoded.reserve(size_t(records.size()));
    for (int i = 0; i < records.size(); ++i) {
        d->checkRecord(records[i]);
        encoded.push_back(d->encode(values[i]));
    }
    if (encoded.empty()) return;
    d->beginWrite(records);
    // Memo blocks of every record first, then the records that point at them.
    QList<QByteArray> bytes;
    bytes.reserve(records.size());
    for (int i = 0; i < records.size(); ++i)
        bytes.append(
            d->placeRecord(encoded[size_t(i)], records[i], d->record(records[i])[0], false));
    if (d->memoFile.isOpen()) d->memoFile.sync();
    d->writeRecords(records, bytes);
    for (int i = 0; i < records.size(); ++i) {
        const int r = records[i];
        std::memcpy(d->recordForWrite(r), bytes[i].constData(), bytes[i].size());
        for (int f = 0; f < d->fields.size(); ++f)
            if (d->memoSlots[f] >= 0)
                d->memoRefs[size_t(r) * d->memoFieldCount + d->memoSlots[f]] = d->locateMemo(r, f);
    }
    d->touchHeader();
}

void Table::setDeletedMany(const QList<int>& records) {
    const ScanRefresh refresh(*this);
    for (int r : records) d->checkRecord(r);
    QList<int> changed;
    for (int r : records)
        if (d->record(r)[0] != '*' && !changed.contains(r)) changed.append(r);
    if (changed.isEmpty()) return;
    d->beginWrite(changed);
    d->writeRecords(changed, QList<QByteArray>(changed.size(), QByteArray(1, '*')));
    for (int r : changed) *d->recordForWrite(r) = '*';
    d->touchHeader();
}

void Table::rewrite(const QList<QVariantList>& records) {
    const ScanRefresh refresh(*this);
    if (d->memoFieldCount > 0) throw Error(texts::CannotWrite(d->display, texts::kRewriteMemo));
    std::vector<std::vector<Encoded>> encoded;
    encoded.reserve(size_t(records.size()));
    for (const QVariantList& values : records) encoded.push_back(d->encode(values));
    // The new records were built from what this engine holds: records another
    // program added or changed meanwhile would be lost.
    const int reloads = d->reloads;
    d->beginWrite(-1);
    if (d->reloads != reloads) throw Error(texts::ModifiedElsewhere(d->display));
    // The field descriptors as the file has them, behind an updated count.
    QByteArray bytes = d->file.readAt(0, d->headerLength);
    if (bytes.size() != d->headerLength) d->damaged(texts::kTruncatedHeader);
    PutDate(bytes.data(), QDate::currentDate());
    PutU32(bytes.data() + 4, quint32(records.size()));
    QByteArray body;
    body.reserve(qsizetype(records.size()) * d->recordLength);
    for (const auto& e : encoded) body += d->placeRecord(e, -1, ' ', false);
    const QByteArray whole = bytes + body + kEndOfFile;
    files::WriteFileAtomically(d->path, whole);
    d->header = bytes.left(kHeaderSize);
    d->image = whole;
    d->base = d->headerLength;
    d->count = int(records.size());
    d->diskSize = whole.size();
    // The handle and its lock go to the new file; the next write checks it
    // again if this fails.
    d->file.close();
    try {
        d->file.open(d->path, d->display);
        if (d->file.tryLock())
            d->identity = IdentityOf(d->file.status());
        else
            d->file.close();
    } catch (const Error&) {
        d->file.close();
    }
}

int Table::reloadCount() const { return d->reloads; }

}  // namespace velmora::dbf
