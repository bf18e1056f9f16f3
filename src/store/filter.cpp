#include "store/filter.h"

namespace velmora::store {

namespace {
bool IsIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsIdentPart(QChar c) { return IsIdentStart(c) || (c >= u'0' && c <= u'9') || c == u'_'; }
}  // namespace

std::optional<FieldFilter> ParseFilter(QStringView expression) {
    const QStringView e = expression;
    qsizetype i = 0;
    const qsizetype n = e.size();
    auto skipSpace = [&] {
        while (i < n && e[i].isSpace()) ++i;
    };
    skipSpace();
    if (i == n) return FieldFilter{};

    if (!IsIdentStart(e[i])) return std::nullopt;
    const qsizetype nameStart = i;
    while (i < n && IsIdentPart(e[i])) ++i;
    FieldFilter f;
    f.field = e.mid(nameStart, i - nameStart).toString();

    skipSpace();
    if (i == n || e[i] != u'=') return std::nullopt;
    ++i;
    skipSpace();
    if (i == n || e[i] != u'\'') return std::nullopt;
    ++i;
    bool closed = false;
    while (i < n) {
        if (e[i] == u'\'') {
            if (i + 1 < n && e[i + 1] == u'\'') {
                f.value += u'\'';
                i += 2;
                continue;
            }
            ++i;
            closed = true;
            break;
        }
        f.value += e[i++];
    }
    if (!closed) return std::nullopt;
    skipSpace();
    if (i != n) return std::nullopt;
    return f;
}

}  // namespace velmora::store
