#pragma once

// The texts of the address book and the events pages, exactly as the user
// sees them.

#include <QString>

namespace velmora::records::texts {

// Address book.
inline QString FirstNameLabel() { return QStringLiteral("Prénom : "); }
inline QString LastNameLabel() { return QStringLiteral("Nom : "); }
inline QString AddressLabel() { return QStringLiteral("Adresse : "); }
inline QString PostcodeLabel() { return QStringLiteral("CP : "); }
inline QString TownLabel() { return QStringLiteral("Ville : "); }
inline QString PhoneLabel() { return QStringLiteral("Tél : "); }
inline QString MobileLabel() { return QStringLiteral("Portable : "); }
inline QString FaxLabel() { return QStringLiteral("Fax : "); }
inline QString WebLabel() { return QStringLiteral("Web : "); }
inline QString MailLabel() { return QStringLiteral("E-mail : "); }
inline QString NotesLabel() { return QStringLiteral("Notes : "); }
inline QString ChooserStart() { return QStringLiteral("Choisir"); }
inline QString ClickForPhoto() {
    return QStringLiteral(
        "         Cliquez ici\npour introduire une image\n ou une photo d'identité");
}
inline QString HintDeleteContact() {
    return QStringLiteral("Supprimer une adresse dans le carnet. Le carnet ne peut être vide.");
}
inline QString DeleteImage() { return QStringLiteral("Supprimer"); }
inline QString HintDeleteImage() { return QStringLiteral("Supprimer l'image"); }
inline QString DeleteContactAsk() { return QStringLiteral("   Supprimer ? "); }
inline QString Cut() { return QStringLiteral("&Couper"); }
inline QString Copy() { return QStringLiteral("Copi&er"); }
inline QString Paste() { return QStringLiteral("C&oller"); }
inline QString HintCut() { return QStringLiteral("Couper"); }
inline QString HintCopy() { return QStringLiteral("Copier"); }
inline QString HintPaste() { return QStringLiteral("Coller"); }
inline QString HintBold() { return QStringLiteral("Gras"); }
inline QString HintItalic() { return QStringLiteral("Italique"); }
inline QString HintUnderline() { return QStringLiteral("Souligné"); }
inline QString HintLeft() { return QStringLiteral("Aligné à gauche"); }
inline QString HintCenter() { return QStringLiteral("Centré"); }
inline QString HintRight() { return QStringLiteral("Aligné à droite"); }
inline QString HintList() { return QStringLiteral("Puces"); }
inline QString HintWeb() { return QStringLiteral("Ouvrir le site web"); }
inline QString HintMail() { return QStringLiteral("Envoyer un e-mail"); }
// The picture dialog's filter, as pairs of a description and its patterns.
inline QString PictureFilter() {
    return QStringLiteral(
        "Tout (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf|"
        "Fichier image JPEG (*.jpg)|*.jpg|Fichier image JPEG (*.jpeg)|*.jpeg|"
        "Bitmaps (*.bmp)|*.bmp|Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|"
        "MetaFichiers (*.wmf)|*.wmf");
}
inline QString CannotOpenFile(const QString& file) {
    return QStringLiteral("Cannot open file %1").arg(file);
}
inline QString CannotCreateFile(const QString& file) {
    return QStringLiteral("Cannot create file %1").arg(file);
}
inline QString NoPlaceholder() { return QStringLiteral("empty.jpg"); }

// Feasts and birthdays.
inline QString FeastsDayColumn() { return QStringLiteral("jour"); }
inline QString FeastsMonthColumn() { return QStringLiteral("mois"); }
inline QString FeastsYearColumn() { return QStringLiteral("année"); }
inline QString FeastsTextColumn() { return QStringLiteral("Fêtes et anniversaires"); }
inline QString FeastTextLabel() { return QStringLiteral("Libellé : "); }
inline QString FeastDateLabel() { return QStringLiteral("Date : "); }
inline QString KeepYear() { return QStringLiteral("Faire figurer l'année ?"); }
inline QString KeepYearHint() { return QStringLiteral("Cocher si oui "); }
inline QString DeleteFeastAsk() { return QStringLiteral("  Supprimer ?"); }

// Periodic events.
inline QString PeriodColumn() { return QStringLiteral("Période"); }
inline QString NthColumn() { return QStringLiteral("N"); }
inline QString EventColumn() { return QStringLiteral(" Evénement"); }
inline QString EventLabel() { return QStringLiteral("Evénement : "); }
inline QString PeriodLabel() { return QStringLiteral("Périodicité : "); }
inline QString NthHint() { return QStringLiteral("ième (entre 1 et 31)"); }
inline QString DeletePeriodicAsk() { return QStringLiteral("  Supprimer cet événement ?    "); }

// Purchases and loans.
inline QString PurchasesColumn() { return QStringLiteral("A acheter"); }
inline QString LoansColumn() { return QStringLiteral("Prêts et emprunts"); }
inline QString DeleteLineAsk() { return QStringLiteral("Supprimer ?"); }

}  // namespace velmora::records::texts
