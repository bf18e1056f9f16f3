#include "rtf_test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include "support/data_folder.h"

namespace velmora::testing {

namespace {

QString DescribeFormat(const QTextDocument& document, const QTextCharFormat& format) {
    const QFont font = format.font().resolve(document.defaultFont());
    QString d = font.family() + u' ' + QString::number(font.pointSizeF());
    if (font.weight() >= QFont::DemiBold) d += QStringLiteral(" bold");
    if (font.italic()) d += QStringLiteral(" italic");
    if (font.underline()) d += QStringLiteral(" underline");
    if (font.strikeOut()) d += QStringLiteral(" strike");
    if (format.foreground().style() != Qt::NoBrush) {
        d += QStringLiteral(" fg=") + format.foreground().color().name();
    }
    if (format.background().style() != Qt::NoBrush) {
        d += QStringLiteral(" bg=") + format.background().color().name();
    }
    return d;
}

QString DescribeAlignment(Qt::Alignment a) {
    a &= Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignJustify) return QStringLiteral("justify");
    if (a & Qt::AlignHCenter) return QStringLiteral("center");
    if (a & Qt::AlignRight) return QStringLiteral("right");
    return QStringLiteral("left");
}

QString DescribeText(QString text) {
    text.replace(u'\t', QStringLiteral("<tab>"));
    text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
    text.replace(QChar::Nbsp, QStringLiteral("<nbsp>"));
    return text;
}

}  // namespace

QStringList DescribeDocument(const QTextDocument& document) {
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QString line = u'[' + DescribeAlignment(block.blockFormat().alignment());
        if (const QTextList* list = block.textList()) {
            line += QStringLiteral(" list=%1/%2")
                        .arg(list->format().style())
                        .arg(list->format().indent());
        }
        line += u']';
        QString lastLook;
        QString runText;
        auto flush = [&] {
            if (!runText.isEmpty())
                line += QStringLiteral(" \"%1\"{%2}").arg(DescribeText(runText), lastLook);
            runText.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString look = DescribeFormat(document, fragment.charFormat());
            if (look != lastLook) flush();
            lastLook = look;
            runText += fragment.text();
        }
        flush();
        if (block.text().isEmpty())
            line += u" {" + DescribeFormat(document, block.charFormat()) + u'}';
        lines.append(line);
    }
    return lines;
}

QTextCharFormat FormatOf(const QTextDocument& document, int paragraph, const QString& text) {
    const QTextBlock block = document.findBlockByNumber(paragraph);
    const qsizetype at = block.text().indexOf(text);
    EXPECT_TRUE(block.isValid() && at >= 0)
        << "paragraph " << paragraph << " lacks " << text.toStdString();
    if (!block.isValid() || at < 0) return {};
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const int offset = f.position() - block.position();
        if (at >= offset && at < offset + f.length()) return f.charFormat();
    }
    return {};
}

QStringList ParagraphTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        texts.append(block.text());
    }
    return texts;
}

QByteArray ReadFixture(const QString& name) {
    QFile file(FixturePath(QStringLiteral("rtf/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

}  // namespace velmora::testing
