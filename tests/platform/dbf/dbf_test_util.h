#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velmora::dbf::testing {

inline QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

}  // namespace velmora::dbf::testing

#include <QList>
#include <QtEndian>

namespace velmora::dbf::testing {

// A dBase file built byte by byte, independent of the engine's writer.
struct RawField {
    const char* name;
    char type;
    int width;
    int decimals = 0;
};

inline QByteArray BuildDbf(const QList<RawField>& fields, const QList<QByteArray>& records,
                           quint8 version = 0x03, quint8 driver = 0x03, bool endMark = true) {
    const int headerLength = 32 + 32 * int(fields.size()) + 1;
    int recordLength = 1;
    for (const RawField& f : fields) recordLength += f.width;
    QByteArray b(headerLength, '\0');
    b[0] = char(version);
    b[1] = 108;
    b[2] = 3;
    b[3] = 14;
    qToLittleEndian<quint32>(quint32(records.size()), b.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), b.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), b.data() + 10);
    b[29] = char(driver);
    for (int i = 0; i < fields.size(); ++i) {
        char* d = b.data() + 32 + 32 * i;
        qstrncpy(d, fields[i].name, 11);
        d[11] = fields[i].type;
        d[16] = char(fields[i].width);
        d[17] = char(fields[i].decimals);
    }
    b[headerLength - 1] = 0x0d;
    for (const QByteArray& r : records) b += r;
    if (endMark) b += '\x1a';
    return b;
}

// A dBase III memo file: 512-byte blocks, each text ended by 0x1A 0x1A.
inline QByteArray BuildDbt3(const QList<QByteArray>& texts) {
    QByteArray m(512, '\0');
    for (const QByteArray& t : texts) {
        QByteArray block = t + "\x1a\x1a";
        block.append(QByteArray((512 - block.size() % 512) % 512, '\0'));
        m += block;
    }
    qToLittleEndian<quint32>(quint32(m.size() / 512), m.data());
    return m;
}

// A dBase IV memo file: block size in the header, each memo FF FF 08 00 + length.
inline QByteArray BuildDbt4(const QList<QByteArray>& texts, int blockSize) {
    QByteArray m(blockSize, '\0');
    qToLittleEndian<quint16>(quint16(blockSize), m.data() + 20);
    for (const QByteArray& t : texts) {
        QByteArray block = QByteArray("\xff\xff\x08\x00", 4) + QByteArray(4, '\0') + t;
        qToLittleEndian<quint32>(quint32(t.size() + 8), block.data() + 4);
        block.append(QByteArray((blockSize - block.size() % blockSize) % blockSize, '\0'));
        m += block;
    }
    qToLittleEndian<quint32>(quint32(m.size() / blockSize), m.data());
    return m;
}

}  // namespace velmora::dbf::testing
