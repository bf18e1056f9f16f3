#pragma once

// Links detected in a note's text, as a rich-edit control underlines them:
// http://, https://, www., mailto: and bare e-mail addresses.

#include <QList>
#include <QString>

namespace velmora::dataaware {

struct TextLink {
    qsizetype start = 0;
    qsizetype length = 0;
    QString url;  // what the desktop is handed: www. gets http://, an address mailto:
};

QList<TextLink> FindLinks(QStringView text);

// The link covering a character position, or nullptr.
const TextLink* LinkAt(const QList<TextLink>& links, qsizetype position);

}  // namespace velmora::dataaware
