#include "platform/richtext/rtf_lexer.h"

#include <limits>

namespace velmora::richtext::detail {

namespace {

constexpr qsizetype kMaxWordLetters = 32;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfLexer::next() {
    RtfToken token;
    while (pos_ < data_.size()) {
        const char c = data_[pos_];
        if (c == '{') {
            ++pos_;
            token.kind = RtfToken::Kind::GroupOpen;
            return token;
        }
        if (c == '}') {
            ++pos_;
            token.kind = RtfToken::Kind::GroupClose;
            return token;
        }
        if (c == '\\') return readControl();
        if (c == '\r' || c == '\n') {  // line ends in RTF carry no meaning
            ++pos_;
            continue;
        }
        const qsizetype start = pos_;
        while (pos_ < data_.size()) {
            const char t = data_[pos_];
            if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n') break;
            ++pos_;
        }
        token.kind = RtfToken::Kind::Text;
        token.word = data_.sliced(start, pos_ - start);
        return token;
    }
    token.kind = RtfToken::Kind::End;
    return token;
}

RtfToken RtfLexer::readControl() {
    RtfToken token;
    ++pos_;  // the backslash
    if (pos_ >= data_.size()) {
        token.kind = RtfToken::Kind::End;
        return token;
    }
    const char c = data_[pos_];
    if (!IsLetter(c)) {
        ++pos_;
        if (c == '\'') {
            // \'hh: two hex digits; a broken escape yields nothing.
            int value = 0;
            int digits = 0;
            while (digits < 2 && pos_ < data_.size() && HexValue(data_[pos_]) >= 0) {
                value = value * 16 + HexValue(data_[pos_]);
                ++pos_;
                ++digits;
            }
            if (digits == 2) {
                token.kind = RtfToken::Kind::HexByte;
                token.byte = static_cast<unsigned char>(value);
                return token;
            }
            token.kind = RtfToken::Kind::Symbol;
            token.symbol = 0;
            return token;
        }
        token.kind = RtfToken::Kind::Symbol;
        token.symbol = (c == '\r') ? '\n' : c;
        return token;
    }
    const qsizetype start = pos_;
    while (pos_ < data_.size() && IsLetter(data_[pos_])) ++pos_;
    token.kind = RtfToken::Kind::Word;
    // An overlong word is kept cut to the longest legal length: it then
    // matches nothing and is skipped as unknown.
    token.word = data_.sliced(start, qMin(pos_ - start, kMaxWordLetters + 1));
    if (pos_ < data_.size() && (data_[pos_] == '-' || IsDigit(data_[pos_]))) {
        bool negative = false;
        if (data_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        qint64 value = 0;
        bool any = false;
        while (pos_ < data_.size() && IsDigit(data_[pos_])) {
            any = true;
            if (value <= std::numeric_limits<int>::max()) value = value * 10 + (data_[pos_] - '0');
            ++pos_;
        }
        if (any) {
            if (negative) value = -value;
            value = qBound(qint64{std::numeric_limits<int>::min()}, value,
                           qint64{std::numeric_limits<int>::max()});
            token.hasParam = true;
            token.param = static_cast<int>(value);
        }
    }
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    return token;
}

void RtfLexer::skipBytes(qint64 n) {
    if (n <= 0) return;
    pos_ = (n >= data_.size() - pos_) ? data_.size() : pos_ + static_cast<qsizetype>(n);
}

}  // namespace velmora::richtext::detail
