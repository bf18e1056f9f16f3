#pragma once

// The texts of the post-it window and of the options dialog.

#include <QString>

namespace velmora::accessories::texts {

// Post-it.
inline QString PostitMenu() { return QStringLiteral("Post it"); }
inline QString DefaultNoteName() { return QStringLiteral("PostIt"); }
inline QString DefaultNoteFile() { return QStringLiteral("Postit.rtf"); }
inline QString Ouvrir() { return QStringLiteral("Ouvrir"); }
inline QString Couper() { return QStringLiteral("Couper"); }
inline QString Copier() { return QStringLiteral("Copier"); }
inline QString Coller() { return QStringLiteral("Coller"); }
inline QString Enregistrer() { return QStringLiteral("Enregistrer"); }
inline QString EnregistrerHint() { return QStringLiteral("Enregistrer et fermer"); }
inline QString EnregistrerSous() { return QStringLiteral("Enregistrer sous"); }
inline QString Imprimer() { return QStringLiteral("Imprimer"); }
inline QString Quitter() { return QStringLiteral("Quitter"); }
inline QString SaveQuestion() { return QStringLiteral("Voulez vous sauver votre PostIt ?"); }
inline QString WriteError() { return QStringLiteral("Erreur écriture memo !"); }
inline QString ReadError() { return QStringLiteral("Impossible d'ouvrir la note."); }
inline QString PrintError() { return QStringLiteral("Impossible d'imprimer la note."); }
inline QString ConfirmationCaption() { return QStringLiteral("Confirmation"); }
inline QString Yes() { return QStringLiteral("Oui"); }
inline QString No() { return QStringLiteral("Non"); }
inline QString RtfFilter() { return QStringLiteral("Texte enrichi (*.rtf)"); }
inline QString AllFilesFilter() { return QStringLiteral("Tous les fichiers (*)"); }
// The first line of every printed note, then an empty line.
inline QString PrintHeading() { return QStringLiteral("Velmora Planning"); }

// Options dialog.
inline QString OptionsCaption() { return QStringLiteral("Options utilisateur"); }
inline QString AutoStart() {
    return QStringLiteral("Lancement automatique au démarrage de l'ordinateur");
}
inline QString TrayIcon() { return QStringLiteral("Icone dans la barre des tâches"); }
inline QString TrayIconHint() {
    return QStringLiteral(
        "Placer un icone dans la barre des tâches\n"
        "             à côté de l'horloge");
}
inline QString Alarm() { return QStringLiteral("Activation de l'alarme"); }
inline QString AlarmHint() {
    return QStringLiteral("Autoriser la fonction alarme\n  ou la désactiver");
}
inline QString ListenAlarm() { return QStringLiteral("Ecouter l'alarme"); }
inline QString EditableLabel() { return QStringLiteral("Libellé modifiable"); }
inline QString ClassHint() { return QStringLiteral("Introduire le nom de la classe"); }
inline QString SchoolHint() { return QStringLiteral("Le nom de mon collège/lycée/campus"); }
inline QString MyName() { return QStringLiteral("Mon nom : "); }
inline QString ClassLabelDesign() { return QStringLiteral("Ma classe"); }
inline QString SchoolLabelDesign() { return QStringLiteral("Mon bahut"); }
inline QString PictureHint() {
    return QStringLiteral(
        "      Personnalisez votre velmora\n"
        "      avec une image personnelle\n"
        "(dimensions optimales : 207x141 pixels)");
}
inline QString RestoreBackup() { return QStringLiteral("Restaurer une sauvegarde…"); }
inline QString Restore() { return QStringLiteral("Restaurer l'image originelle"); }
inline QString Ok() { return QStringLiteral("OK"); }
inline QString PictureDialogCaption() { return QStringLiteral("Choisir une image"); }
inline QString PictureUnreadable(const QString& file) {
    return QStringLiteral("L'image %1 ne peut pas être lue.").arg(file);
}
inline QString AutoStartRefused() {
    return QStringLiteral("Le lancement automatique n'a pas pu être modifié.");
}
inline QString SettingsNotWritten() {
    return QStringLiteral("Les options n'ont pas pu être enregistrées.");
}

}  // namespace velmora::accessories::texts
