#pragma once

// Messages of the store, in one place. %1 is the table's file name unless told.

#include <QString>

namespace velmora::store::texts {

inline QString ReadOnly() { return QStringLiteral("La table « %1 » est en lecture seule."); }
inline QString NotEditing() {
    return QStringLiteral("La table « %1 » n'est pas en cours d'ajout ou de modification.");
}
inline QString NoRecord() {
    return QStringLiteral("La table « %1 » n'a pas d'enregistrement courant.");
}
inline QString Closed() { return QStringLiteral("La table « %1 » n'est pas ouverte."); }
inline QString FileMissing() { return QStringLiteral("Fichier introuvable : %1"); }
// %1 field, %2 table
inline QString UnknownField() {
    return QStringLiteral("Le champ %1 n'existe pas dans la table « %2 ».");
}
// %1 table, %2 field
inline QString WrongStructure() {
    return QStringLiteral(
        "La table %1 n'a pas la structure attendue : le champ %2 manque ou n'a pas le bon type.");
}
// %1 expression, %2 table
inline QString BadFilter() {
    return QStringLiteral(
        "Filtre non reconnu sur la table « %2 » : %1 (seule la forme CHAMP='valeur' est admise).");
}
// %1 table, %2 record number
inline QString NoSuchRecNo() {
    return QStringLiteral("La table « %1 » n'a pas d'enregistrement numéro %2.");
}
// %1 table, %2 the system's reason
inline QString CannotReplace() {
    return QStringLiteral("La table « %1 » n'a pas pu être réécrite : %2");
}
inline QString SessionOpen() {
    return QStringLiteral(
        "La table « %1 » a déjà un enregistrement en cours d'ajout ou de modification.");
}
inline QString SessionEnded() {
    return QStringLiteral(
        "L'enregistrement en cours de la table « %1 » a été abandonné avant d'être validé.");
}
inline QString UnknownGroup() { return QStringLiteral("Groupe de tables inconnu : %1"); }

}  // namespace velmora::store::texts
