#include "platform/desktop/open_link.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>

using velmora::desktop::LinkUrl;
using velmora::desktop::OpenLink;

namespace {

TEST(LinkUrl, AcceptsWebAndMailLinks) {
    struct Case {
        QString text;
        QString url;
    };
    const Case cases[] = {
        {QStringLiteral("http://www.example.fr/page"),
         QStringLiteral("http://www.example.fr/page")},
        {QStringLiteral("HTTPS://example.fr"), QStringLiteral("https://example.fr")},
        {QStringLiteral("www.example.fr"), QStringLiteral("http://www.example.fr")},
        {QStringLiteral("  www.example.fr/a?b=1  "), QStringLiteral("http://www.example.fr/a?b=1")},
        {QStringLiteral("example.fr:8080/x"), QStringLiteral("http://example.fr:8080/x")},
        {QStringLiteral("mailto:eleve@example.fr"), QStringLiteral("mailto:eleve@example.fr")},
    };
    for (const Case& c : cases) {
        const auto url = LinkUrl(c.text);
        ASSERT_TRUE(url) << c.text.toStdString();
        EXPECT_EQ(url->toString(), c.url) << c.text.toStdString();
    }
}

TEST(LinkUrl, RefusesEverythingElse) {
    const QString refused[] = {
        QString(),
        QStringLiteral("   "),
        QStringLiteral("file:///etc/passwd"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("ftp://example.fr"),
        QStringLiteral("/usr/bin/xterm"),
        QStringLiteral("./run.sh"),
        QStringLiteral("C:\\Windows\\system32\\cmd.exe"),
        QStringLiteral("smb://server/share"),
        QStringLiteral("mailto:"),
        QStringLiteral("http://"),
    };
    for (const QString& text : refused) {
        EXPECT_FALSE(LinkUrl(text)) << text.toStdString();
        EXPECT_FALSE(OpenLink(text)) << text.toStdString();
    }
}

// Catches what would go to the desktop.
class Catcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(OpenLink, HandsOnlyAcceptedLinksToTheDesktop) {
    Catcher catcher;
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    EXPECT_TRUE(OpenLink(QStringLiteral("www.example.fr")));
    EXPECT_TRUE(OpenLink(QStringLiteral("mailto:a@b.fr")));
    EXPECT_FALSE(OpenLink(QStringLiteral("file:///etc/passwd")));
    for (const char* scheme : {"http", "https", "mailto", "file"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0], QUrl(QStringLiteral("http://www.example.fr")));
    EXPECT_EQ(catcher.urls[1], QUrl(QStringLiteral("mailto:a@b.fr")));
}

}  // namespace

#include "open_link_test.moc"
