#pragma once

// Every French text of the dBase engine. %1, %2... are filled with arg().

#include <QString>

namespace velmora::dbf::texts {

// Damaged files: "Le fichier X est endommagé : <reason>".
inline QString Damaged(const QString& file, const QString& reason) {
    return QStringLiteral("Le fichier %1 est endommagé : %2.").arg(file, reason);
}
inline const QString kTruncatedHeader = QStringLiteral("en-tête tronqué");
inline const QString kUnknownVersion = QStringLiteral("version dBase inconnue (octet %1)");
inline const QString kNoTerminator = QStringLiteral("la liste des champs n'est pas terminée");
inline const QString kHeaderLength = QStringLiteral("longueur d'en-tête incohérente (%1 octets)");
inline const QString kRecordLength =
    QStringLiteral("longueur d'enregistrement %1 au lieu de %2 (somme des champs)");
inline const QString kTooManyRecords =
    QStringLiteral("l'en-tête annonce %1 enregistrements, le fichier n'en contient que %2");
inline const QString kBadField = QStringLiteral("champ %1 invalide (type %2, largeur %3, décimales %4)");
inline const QString kNoFields = QStringLiteral("aucun champ");
inline const QString kMemoMissing = QStringLiteral("le fichier mémo %1 est introuvable");
inline const QString kMemoHeader = QStringLiteral("en-tête de fichier mémo invalide");
inline const QString kMemoPointer =
    QStringLiteral("l'enregistrement %1 désigne le bloc mémo %2 du champ %3, hors du fichier");
inline const QString kMemoBlock = QStringLiteral("bloc mémo %1 invalide");
inline const QString kBadDate = QStringLiteral("date « %1 » invalide dans l'enregistrement %2, champ %3");
inline const QString kBadNumber = QStringLiteral("nombre « %1 » invalide dans l'enregistrement %2, champ %3");
inline const QString kBadLogical =
    QStringLiteral("valeur logique « %1 » invalide dans l'enregistrement %2, champ %3");
inline const QString kBadMemoNumber =
    QStringLiteral("numéro de bloc mémo « %1 » invalide dans l'enregistrement %2, champ %3");
inline const QString kMemoBeyondNextFree = QStringLiteral(
    "l'enregistrement %1 désigne le bloc mémo %2 du champ %3, au-delà du prochain bloc libre %4");

// Files that cannot be read or written.
inline QString CannotOpen(const QString& file, const QString& why) {
    return QStringLiteral("Impossible d'ouvrir le fichier %1 : %2.").arg(file, why);
}
inline QString CannotWrite(const QString& file, const QString& why) {
    return QStringLiteral("Impossible d'écrire dans le fichier %1 : %2.").arg(file, why);
}
inline QString AlreadyExists(const QString& file) {
    return QStringLiteral("Le fichier %1 existe déjà.").arg(file);
}
inline QString BadSchema(const QString& file, const QString& why) {
    return QStringLiteral("Impossible de créer la table %1 : %2.").arg(file, why);
}
inline QString NoSuchRecord(const QString& file, int record) {
    return QStringLiteral("La table %1 n'a pas d'enregistrement %2.").arg(file).arg(record);
}
inline QString ValueCount(const QString& file, int given, int expected) {
    return QStringLiteral("La table %1 attend %2 valeurs, %3 données.").arg(file).arg(expected).arg(given);
}

// Values a field refuses.
inline QString TooLong(const QString& field, int width) {
    return QStringLiteral("Le texte du champ %1 dépasse %2 caractères.").arg(field).arg(width);
}
inline QString Unencodable(const QString& field, const QString& character) {
    return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans le champ %2.")
        .arg(character, field);
}
inline QString NumberTooWide(const QString& field, const QString& number, int width) {
    return QStringLiteral("Le nombre %1 ne tient pas dans le champ %2 (%3 caractères au plus).")
        .arg(number, field)
        .arg(width);
}
inline QString TooManyDecimals(const QString& field, const QString& number, int decimals) {
    return QStringLiteral("Le nombre %1 a trop de décimales pour le champ %2 (%3 au plus).")
        .arg(number, field)
        .arg(decimals);
}
inline QString NotANumber(const QString& field) {
    return QStringLiteral("Le champ %1 attend un nombre.").arg(field);
}
inline QString NotADate(const QString& field) {
    return QStringLiteral("Le champ %1 attend une date.").arg(field);
}
inline QString DateOutOfRange(const QString& field) {
    return QStringLiteral("La date du champ %1 doit avoir une année de 1 à 9999.").arg(field);
}
inline QString NotABoolean(const QString& field) {
    return QStringLiteral("Le champ %1 attend une valeur vraie ou fausse.").arg(field);
}
inline QString NotAText(const QString& field) {
    return QStringLiteral("Le champ %1 attend un texte.").arg(field);
}

}  // namespace velmora::dbf::texts
