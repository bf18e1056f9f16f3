#pragma once

// Links handed to the desktop. Only web and e-mail links leave the program:
// anything else (file:, javascript:, a program path) is refused.

#include <QString>
#include <QUrl>
#include <optional>

namespace velmora::desktop {

// The URL a link text stands for: http:, https: or mailto: as written, a web
// address without scheme gets "http://". nullopt for everything else.
std::optional<QUrl> LinkUrl(const QString& text);

// Hands the link to the desktop; false when it is refused or the desktop
// cannot open it.
bool OpenLink(const QString& text);

}  // namespace velmora::desktop
