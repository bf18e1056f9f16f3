#pragma once

// Every French text of the rich-text subsystem.

#include <QString>

namespace velmora::richtext::texts {

inline QString NotRtf() { return QStringLiteral("Le texte n'est pas au format RTF."); }
inline QString TooLarge(qsizetype megabytes) {
    return QStringLiteral("Le texte enrichi est trop volumineux (plus de %1 Mo).").arg(megabytes);
}
inline QString TooDeep(int depth) {
    return QStringLiteral("Le texte enrichi est trop imbriqué (plus de %1 niveaux de groupes).")
        .arg(depth);
}
inline QString TooManyParagraphs(qsizetype count) {
    return QStringLiteral("Le texte enrichi compte trop de paragraphes (plus de %1).").arg(count);
}
inline QString TooLong(qsizetype chars) {
    return QStringLiteral("Le texte enrichi est trop long (plus de %1 caractères).").arg(chars);
}
inline QString TooManyRuns(qsizetype count) {
    return QStringLiteral("Le texte enrichi change trop souvent de format (plus de %1 fois).")
        .arg(count);
}
inline QString NotSaved(const QString& reason) {
    return QStringLiteral("La note n'est pas enregistrée. %1").arg(reason);
}
inline QString CannotReadFile(const QString& path) {
    return QStringLiteral("Impossible de lire le fichier %1.").arg(path);
}
inline QString CannotWriteFile(const QString& path) {
    return QStringLiteral("Impossible d'écrire le fichier %1.").arg(path);
}
inline QString InFile(const QString& path, const QString& message) {
    return QStringLiteral("Fichier %1 : %2").arg(path, message);
}

}  // namespace velmora::richtext::texts
