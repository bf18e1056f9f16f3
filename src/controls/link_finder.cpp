#include "controls/link_finder.h"

#include <QRegularExpression>

namespace velmora::dataaware {

namespace {

// Sentence punctuation after a link is not part of it; a closing bracket is
// kept only when the link opened one.
qsizetype TrimmedLength(QStringView s) {
    qsizetype n = s.size();
    while (n > 0) {
        const QChar c = s.at(n - 1);
        if (QStringView(u".,;:!?'\"»").contains(c)) {
            --n;
        } else if (c == u')') {
            const auto head = s.left(n);
            if (head.count(u'(') >= head.count(u')')) break;
            --n;
        } else {
            break;
        }
    }
    return n;
}

}  // namespace

QList<TextLink> FindLinks(QStringView text) {
    static const QRegularExpression re(
        QStringLiteral(R"((?<![\w.@/:-])(https?://|www\.)[^\s<>"]+)"
                       R"(|(?<![\w.@/:-])(mailto:)[^\s<>"]+)"
                       R"(|(?<![\w.%+-])[\w.%+-]+@[\w-]+(?:\.[\w-]+)*\.\w{2,}(?![\w@]))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QList<TextLink> links;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QStringView found = m.capturedView(0);
        TextLink link;
        link.start = m.capturedStart(0);
        if (m.capturedLength(1) > 0 || m.capturedLength(2) > 0) {
            found = found.left(TrimmedLength(found));
            const qsizetype prefix = m.capturedLength(1) + m.capturedLength(2);
            if (found.size() <= prefix) continue;  // "www." or "mailto:" alone
            link.length = found.size();
            link.url = found.toString();
            if (found.startsWith(u"www.", Qt::CaseInsensitive))
                link.url.prepend(QStringLiteral("http://"));
        } else {
            link.length = found.size();
            link.url = QStringLiteral("mailto:") + found;
        }
        links.append(link);
    }
    return links;
}

const TextLink* LinkAt(const QList<TextLink>& links, qsizetype position) {
    for (const TextLink& l : links)
        if (position >= l.start && position < l.start + l.length) return &l;
    return nullptr;
}

}  // namespace velmora::dataaware
