#pragma once

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QTextDocument;

namespace velmora::testing {

// One line per paragraph: its alignment and list, then each run of text
// with the attributes it shows (the document's default font filled in), so
// two documents that look the same describe the same.
QStringList DescribeDocument(const QTextDocument& document);

// The format of the first character of `text` in paragraph `paragraph`;
// fails the test when the paragraph does not hold the text.
QTextCharFormat FormatOf(const QTextDocument& document, int paragraph, const QString& text);

QStringList ParagraphTexts(const QTextDocument& document);

QByteArray ReadFixture(const QString& name);  // tests/fixtures/rtf/<name>

}  // namespace velmora::testing
