#include "platform/desktop/open_link.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace velmora::desktop {

std::optional<QUrl> LinkUrl(const QString& text) {
    const QString link = text.trimmed();
    if (link.isEmpty()) return std::nullopt;
    // A scheme is letters, digits, '+', '-' or '.' before the first ':'.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const auto m = scheme.match(link);
    QString withScheme = link;
    if (m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        // "www.site.fr:8080/x" has no scheme: a host with a port.
        const QString rest = link.mid(m.capturedLength());
        const bool hostWithPort =
            name.contains(QLatin1Char('.')) && !rest.isEmpty() && rest.front().isDigit();
        if (!hostWithPort && name != u"http" && name != u"https" && name != u"mailto")
            return std::nullopt;
        if (hostWithPort) withScheme = QStringLiteral("http://") + link;
    } else {
        if (link.startsWith(QLatin1Char('/')) || link.startsWith(QLatin1Char('\\')) ||
            link.startsWith(QLatin1Char('.')))
            return std::nullopt;
        withScheme = QStringLiteral("http://") + link;
    }
    const QUrl url(withScheme, QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QString s = url.scheme().toLower();
    if (s == u"mailto") {
        if (url.path().isEmpty()) return std::nullopt;
    } else if (s == u"http" || s == u"https") {
        if (url.host().isEmpty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    return url;
}

bool OpenLink(const QString& text) {
    const auto url = LinkUrl(text);
    if (!url) return false;
    return QDesktopServices::openUrl(*url);
}

}  // namespace velmora::desktop
