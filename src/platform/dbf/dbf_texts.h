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
inline const QString kBadField =
    QStringLiteral("champ %1 invalide (type %2, largeur %3, décimales %4)");
inline const QString kNoFields = QStringLiteral("aucun champ");
inline const QString kRewriteMemo =
    QStringLiteral("une table avec mémo ne se réécrit pas d'un bloc");
inline const QString kMemoMissing = QStringLiteral("le fichier mémo %1 est introuvable");
inline const QString kMemoHeader = QStringLiteral("en-tête de fichier mémo invalide");
inline const QString kMemoPointer =
    QStringLiteral("l'enregistrement %1 désigne le bloc mémo %2 du champ %3, hors du fichier");
inline const QString kMemoBlock = QStringLiteral("bloc mémo %1 invalide");
inline const QString kBadDate =
    QStringLiteral("date « %1 » invalide dans l'enregistrement %2, champ %3");
inline const QString kBadNumber =
    QStringLiteral("nombre « %1 » invalide dans l'enregistrement %2, champ %3");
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
inline QString TableBusy(const QString& file) {
    return QStringLiteral(
               "La table %1 est ouverte par un autre programme : fermez-le avant de la "
               "modifier.")
        .arg(file);
}
inline QString ChangedElsewhere(const QString& file, int record) {
    return QStringLiteral(
               "L'enregistrement %2 de la table %1 a été modifié par un autre programme : la "
               "modification n'a pas été écrite.")
        .arg(file)
        .arg(record);
}
inline QString ModifiedElsewhere(const QString& file) {
    return QStringLiteral("La table %1 a été modifiée par un autre programme : rien n'a été écrit.")
        .arg(file);
}
inline QString RestructuredElsewhere(const QString& file) {
    return QStringLiteral(
               "La table %1 a été restructurée par un autre programme : rien n'a été écrit.")
        .arg(file);
}
inline QString UnfinishedAppend(const QString& file) {
    return QStringLiteral("%1 : ajout inachevé ignoré").arg(file);
}
inline QString IsAFolder(const QString& file) {
    return QStringLiteral("Impossible d'ouvrir le fichier %1 : c'est un dossier, pas un fichier.")
        .arg(file);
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
    return QStringLiteral("La table %1 attend %2 valeurs, %3 données.")
        .arg(file)
        .arg(expected)
        .arg(given);
}

// Values a field refuses. A field is named as the user knows it when its
// table gives it a caption ("le texte de la tâche"), else by its name.
struct FieldNoun {
    QString name;
    QString caption;
};
inline QString Capitalised(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}
inline QString FieldWords(const FieldNoun& f) {
    return f.caption.isEmpty() ? QStringLiteral("le champ ") + f.name : f.caption;
}
inline QString TextWords(const FieldNoun& f) {
    return f.caption.isEmpty() ? QStringLiteral("le texte du champ ") + f.name : f.caption;
}
inline QString TooLong(const FieldNoun& field, int width) {
    return QStringLiteral("%1 dépasse %2 caractères.")
        .arg(Capitalised(TextWords(field)))
        .arg(width);
}
inline QString Unencodable(const FieldNoun& field, const QString& character) {
    return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans %2.")
        .arg(character, FieldWords(field));
}
inline QString NumberTooWide(const FieldNoun& field, const QString& number, int width) {
    return QStringLiteral("Le nombre %1 ne tient pas dans %2 (%3 caractères au plus).")
        .arg(number, FieldWords(field))
        .arg(width);
}
inline QString TooManyDecimals(const FieldNoun& field, const QString& number, int decimals) {
    return QStringLiteral("Le nombre %1 a trop de décimales pour %2 (%3 au plus).")
        .arg(number, FieldWords(field))
        .arg(decimals);
}
inline QString NotANumber(const FieldNoun& field) {
    return QStringLiteral("%1 attend un nombre.").arg(Capitalised(FieldWords(field)));
}
inline QString NotADate(const FieldNoun& field) {
    return QStringLiteral("%1 attend une date.").arg(Capitalised(FieldWords(field)));
}
inline QString DateOutOfRange(const FieldNoun& field) {
    const QString words =
        field.caption.isEmpty() ? QStringLiteral("la date du champ ") + field.name : field.caption;
    return QStringLiteral("%1 doit avoir une année de 1 à 9999.").arg(Capitalised(words));
}
inline QString NotABoolean(const FieldNoun& field) {
    return QStringLiteral("%1 attend une valeur vraie ou fausse.")
        .arg(Capitalised(FieldWords(field)));
}
inline QString NotAText(const FieldNoun& field) {
    return QStringLiteral("%1 attend un texte.").arg(Capitalised(FieldWords(field)));
}

// CSV input of the tables tool.
inline const QString CsvNotUtf8 = QStringLiteral("Le fichier CSV n'est pas en UTF-8.");
inline const QString CsvUnterminated =
    QStringLiteral("Ligne %1 : guillemet ouvrant sans guillemet fermant.");
inline const QString CsvAfterQuote = QStringLiteral("Ligne %1 : texte après un guillemet fermant.");
inline const QString CsvStrayQuote =
    QStringLiteral("Ligne %1 : guillemet au milieu d'un champ non entouré de guillemets.");
inline const QString CsvEmpty = QStringLiteral("Le fichier CSV n'a pas de ligne d'en-tête.");
inline const QString CsvUnknownColumn =
    QStringLiteral("Colonne inconnue : %1 (la table n'a pas ce champ).");
inline const QString CsvDuplicateColumn = QStringLiteral("Colonne %1 présente deux fois.");
inline const QString CsvFieldCount = QStringLiteral("Ligne %1 : %2 valeurs au lieu de %3.");
inline const QString CsvEmptyLine =
    QStringLiteral("Ligne %1 : ligne vide (un enregistrement vide s'écrit \"\").");
inline const QString CsvLinePrefix = QStringLiteral("Ligne %1 : %2");
inline const QString CsvBadDate =
    QStringLiteral("date « %1 » invalide pour le champ %2 (AAAA-MM-JJ, AAAAMMJJ ou JJ/MM/AAAA).");
inline const QString CsvBadNumber = QStringLiteral("nombre « %1 » invalide pour le champ %2.");
inline const QString CsvBadLogical =
    QStringLiteral("valeur logique « %1 » invalide pour le champ %2 (T ou F).");
inline const QString ImportDone = QStringLiteral("%1 enregistrement(s) ajouté(s) à %2.");
inline const QString CheckDone = QStringLiteral("%1 : table valide, %2 enregistrement(s).");
inline QString ToolTableBusy(const QString& fileName) {
    return QStringLiteral(
               "la table %1 est ouverte par Velmora : fermez le programme avant d'importer")
        .arg(fileName);
}
inline const QString UsageError = QStringLiteral("Commande invalide. Voir velmora-tables --help.");

inline const QString ToolHelp = QStringLiteral(
    "Usage : velmora-tables COMMANDE FICHIER.dbf [ARGUMENTS]\n"
    "\n"
    "Outil de maintenance des tables dBase de Velmora.\n"
    "\n"
    "Commandes :\n"
    "  dump FICHIER.dbf           affiche la table en JSON : les champs (nom, type,\n"
    "                             largeur, décimales) et chaque enregistrement\n"
    "                             (\"deleted\" et ses valeurs ; dates AAAA-MM-JJ,\n"
    "                             textes des mémos).\n"
    "  check FICHIER.dbf          vérifie la table et son fichier mémo : en-tête\n"
    "                             contre taille du fichier, pointeurs mémo, dates,\n"
    "                             nombres et valeurs logiques. Un ajout qu'un arrêt\n"
    "                             a laissé inachevé est signalé (« ajout inachevé\n"
    "                             ignoré ») sans faire échouer la vérification.\n"
    "  export FICHIER.dbf         écrit les enregistrements non supprimés en CSV\n"
    "                             (UTF-8, RFC 4180, en-tête des noms de champs,\n"
    "                             dates AAAA-MM-JJ) sur la sortie standard.\n"
    "  import FICHIER.dbf LIGNES.csv\n"
    "                             ajoute les lignes d'un CSV (UTF-8, en-tête des\n"
    "                             noms de champs ; dates AAAA-MM-JJ, AAAAMMJJ ou\n"
    "                             JJ/MM/AAAA ; logiques T ou F ; nombres avec un\n"
    "                             point décimal). Tout ou rien : chaque ligne est\n"
    "                             vérifiée avant le premier ajout ; une colonne\n"
    "                             inconnue, un texte trop long ou un caractère hors\n"
    "                             de la page de code de la table est refusé, avec le\n"
    "                             numéro de la ligne du CSV, comme une ligne vide\n"
    "                             (un enregistrement vide s'écrit \"\"). Refusé aussi\n"
    "                             tant que Velmora a la table ouverte.\n"
    "  --help                     affiche cette aide.\n"
    "\n"
    "Codes de sortie :\n"
    "  0  succès\n"
    "  1  table ou CSV invalide, ou valeur refusée (la raison est écrite sur la\n"
    "     sortie d'erreur, par exemple « Le fichier t.dbf est endommagé : ... » ou\n"
    "     « Ligne 3 : Le texte du champ LIBELLE dépasse 80 caractères. »)\n"
    "  2  commande ou arguments invalides\n");

}  // namespace velmora::dbf::texts
