#include "platform/richtext/rtf_codepage.h"

#include <QStringDecoder>
#include <array>
#include <map>

namespace velmora::richtext::detail {

namespace {

// 0x80..0x9F of cp1252; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const char* CodecName(int codePage) {
    switch (codePage) {
        case 437:
            return "IBM437";
        case 850:
            return "IBM850";
        case 852:
            return "IBM852";
        case 866:
            return "IBM866";
        case 874:
            return "windows-874";
        case 932:
            return "Shift_JIS";
        case 936:
            return "GBK";
        case 949:
            return "EUC-KR";
        case 950:
            return "Big5";
        case 1250:
            return "windows-1250";
        case 1251:
            return "windows-1251";
        case 1253:
            return "windows-1253";
        case 1254:
            return "windows-1254";
        case 1255:
            return "windows-1255";
        case 1256:
            return "windows-1256";
        case 1257:
            return "windows-1257";
        case 1258:
            return "windows-1258";
        case 10000:
            return "macintosh";
        case 65001:
            return "UTF-8";
        default:
            return nullptr;
    }
}

QString DecodeCp1252(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) out.append(QChar(Cp1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

}  // namespace

char16_t Cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int UnicodeToCp1252(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return ch;
    for (int i = 0; i < static_cast<int>(kHigh.size()); ++i) {
        if (kHigh[i] == ch) return 0x80 + i;
    }
    return -1;
}

int CodePageOfCharset(int charset, int ansi) {
    switch (charset) {
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        case 255:
            return 437;
        default:
            return ansi;
    }
}

qsizetype WholeCharactersLength(QByteArrayView bytes, int codePage) {
    auto isLead = [codePage](unsigned char b) {
        switch (codePage) {
            case 932:  // Shift-JIS
                return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
            case 936:
            case 949:
            case 950:
            case 1361:
                return b >= 0x81 && b <= 0xFE;
            default:
                return false;
        }
    };
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        if (!isLead(static_cast<unsigned char>(bytes[i]))) {
            ++i;
        } else if (i + 1 < n) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

QString DecodeBytes(const QByteArray& bytes, int codePage) {
    if (codePage == kCp1252) return DecodeCp1252(bytes);
    const char* name = CodecName(codePage);
    if (name == nullptr) return DecodeCp1252(bytes);
    QStringDecoder decoder(name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid()) return DecodeCp1252(bytes);
    return decoder.decode(bytes);
}

}  // namespace velmora::richtext::detail
