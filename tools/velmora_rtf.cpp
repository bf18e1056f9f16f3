// The rich-text engine from the command line, for the LibreOffice checks of
// scripts/rtf-check.sh:
//   velmora-rtf text FILE        the text our reader finds, one paragraph a line
//   velmora-rtf resave FILE OUT  FILE read by our reader, written by our writer
#include <QFile>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>

#include "common/error.h"
#include "platform/richtext/rtf.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool text = args.size() == 2 && args[0] == u"text";
    const bool resave = args.size() == 3 && args[0] == u"resave";
    if (!text && !resave) {
        std::fputs("usage: velmora-rtf text FILE | velmora-rtf resave FILE OUT\n", stderr);
        return 2;
    }
    try {
        QTextDocument doc;
        velmora::richtext::ReadRichTextFile(args[1], doc);
        if (resave) {
            velmora::richtext::WriteRtfFile(args[2], doc);
            return 0;
        }
        QByteArray out;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            out += b.text().replace(QChar::LineSeparator, u'\n').toUtf8() + '\n';
        }
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    } catch (const velmora::Error& e) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(e.message()));
        return 1;
    }
}
