#pragma once

// The report engine's messages.

#include <QString>

namespace velmora::report::texts {

inline QString TemplateError(const QString& file, int line, const QString& why) {
    return QStringLiteral("Modèle d'impression %1, ligne %2 : %3").arg(file).arg(line).arg(why);
}
inline QString TemplateUnreadable(const QString& file) {
    return QStringLiteral("Impossible de lire le modèle d'impression %1").arg(file);
}
inline QString TemplateTooBig(const QString& file) {
    return QStringLiteral("Le modèle d'impression %1 est trop volumineux").arg(file);
}
inline QString TooManyPages(int pages) {
    return QStringLiteral("Le rapport dépasse %1 pages : impression abandonnée").arg(pages);
}
inline QString PagesUnreadable(const QString& file, const QString& why) {
    return QStringLiteral("Le rapport d'impression %1 est illisible : %2").arg(file, why);
}

}  // namespace velmora::report::texts
