#pragma once

// Splits RTF into tokens. Knows nothing of meaning; never reads past the end
// and consumes at least one byte per token, so any input ends.

#include <QByteArrayView>

namespace velmora::richtext::detail {

struct RtfToken {
    enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, Text, HexByte };
    Kind kind = Kind::End;
    QByteArrayView word;  // Word: the letters; Text: a run of plain bytes
    bool hasParam = false;
    int param = 0;           // clamped to the int range
    char symbol = 0;         // Symbol: the character after the backslash
    unsigned char byte = 0;  // HexByte
};

class RtfLexer {
public:
    explicit RtfLexer(QByteArrayView data) : data_(data) {}

    RtfToken next();
    // After \binN: the next n bytes are data, not RTF.
    void skipBytes(qint64 n);

private:
    RtfToken readControl();

    QByteArrayView data_;
    qsizetype pos_ = 0;
};

}  // namespace velmora::richtext::detail
