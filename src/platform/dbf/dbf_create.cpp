// Writing a new, empty table: the only whole-file write of the engine.
#include "platform/dbf/codepage.h"
#include "platform/dbf/dbf_layout.h"
#include "platform/dbf/dbf_texts.h"
#include "platform/files/atomic_file.h"

namespace velmora::dbf {

void Table::create(const QString& path, const QList<FieldSpec>& fields, Codepage codepage,
                   bool overwrite) {
    const QString display = Display(path);
    if (codepage == Codepage::Utf8)
        throw Error(
            texts::BadSchema(display, QStringLiteral("code page UTF-8 impossible en dBase III")));
    if (fields.isEmpty() || fields.size() > 255)
        throw Error(texts::BadSchema(display, texts::kNoFields));
    QList<FieldSpec> shaped;
    int recordLength = 1;
    bool hasMemo = false;
    for (FieldSpec f : fields) {
        if (f.type == FieldType::Float) f.type = FieldType::Numeric;
        if (f.width == 0 && f.type == FieldType::Date) f.width = 8;
        if (f.width == 0 && f.type == FieldType::Logical) f.width = 1;
        if (f.width == 0 && f.type == FieldType::Memo) f.width = 10;
        f.name = f.name.toUpper();
        const bool nameOk = !f.name.isEmpty() && f.name.size() <= 10 && f.name[0].isLetter() &&
                            std::all_of(f.name.begin(), f.name.end(), [](QChar c) {
                                return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'_');
                            });
        if (!nameOk || !ValidFieldShape(f))
            throw Error(texts::BadSchema(
                display, texts::kBadField.arg(f.name, QString(QLatin1Char(char(f.type))))
                             .arg(f.width)
                             .arg(f.decimals)));
        hasMemo = hasMemo || f.type == FieldType::Memo;
        recordLength += f.width;
        shaped.append(f);
    }
    if (recordLength > 65535)
        throw Error(texts::BadSchema(display, texts::kRecordLength.arg(recordLength).arg(65535)));
    const QString memoPath = hasMemo ? MemoPathFor(path) : QString();
    if (!overwrite && QFileInfo::exists(path)) throw Error(texts::AlreadyExists(display));
    if (!overwrite && hasMemo && !FindMemoFile(path).isEmpty())
        throw Error(texts::AlreadyExists(Display(memoPath)));

    const int headerLength = kHeaderSize + kDescriptorSize * int(shaped.size()) + 1;
    QByteArray bytes(headerLength, '\0');
    bytes[0] = char(hasMemo ? 0x83 : 0x03);
    PutDate(bytes.data(), QDate::currentDate());
    PutU16(bytes.data() + 8, quint32(headerLength));
    PutU16(bytes.data() + 10, quint32(recordLength));
    bytes[29] = char(DriverOf(codepage));
    for (int i = 0; i < shaped.size(); ++i) {
        char* d = bytes.data() + kHeaderSize + kDescriptorSize * i;
        const QByteArray name = shaped[i].name.toLatin1();
        std::memcpy(d, name.constData(), name.size());
        d[11] = char(shaped[i].type);
        d[16] = char(shaped[i].width);
        d[17] = char(shaped[i].decimals);
    }
    bytes[headerLength - 1] = kTerminator;
    bytes.append(kEndOfFile);

    // The table first: a new empty table beside an old memo file is readable,
    // an old table beside a new empty memo file would not be.
    auto save = [overwrite](const QString& target, const QByteArray& content) {
        files::WriteFileAtomically(target, content,
                                   overwrite ? files::Existing::Replace : files::Existing::Refuse);
    };
    save(path, bytes);
    if (hasMemo) {
        const QString existing = FindMemoFile(path);
        QByteArray memoHeader(kDbase3Block, '\0');
        PutU32(memoHeader.data(), 1);
        memoHeader[16] = 0x03;
        save(existing.isEmpty() ? memoPath : existing, memoHeader);
    }
}

}  // namespace velmora::dbf
