#pragma once

// The French texts of the daily backups.

#include <QDate>
#include <QString>

namespace velmora::backups::texts {

inline QString DayName(QDate day) { return day.toString(QStringLiteral("dd/MM/yyyy")); }
inline QString CannotRead(const QString& path, const QString& cause) {
    return QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2.").arg(path, cause);
}
inline QString CopyDiffers(const QString& path) {
    return QStringLiteral("La copie « %1 » ne correspond pas à l'original.").arg(path);
}
inline QString CopyCheckFailed(const QString& path, const QString& problem) {
    return QStringLiteral("La copie « %1 » est illisible : %2").arg(path, problem);
}
inline QString CannotMakeFolder(const QString& path) {
    return QStringLiteral("Le dossier « %1 » ne peut pas être créé.").arg(path);
}
inline QString AlreadyThere(const QString& path) {
    return QStringLiteral("Le dossier « %1 » existe déjà.").arg(path);
}
inline QString NoBackup(QDate day) {
    return QStringLiteral("Il n'y a pas de sauvegarde du %1.").arg(DayName(day));
}
inline QString BackupBroken(QDate day, const QString& problem) {
    return QStringLiteral("La sauvegarde du %1 est abîmée, elle n'est pas remise en place : %2")
        .arg(DayName(day), problem);
}
inline QString RestoreFailed(const QString& kept, const QString& cause) {
    return QStringLiteral(
               "La restauration s'est interrompue : %1\nLes données d'avant la "
               "restauration sont gardées dans « %2 ».")
        .arg(cause, kept);
}
inline QString BackupFailed(const QString& cause) {
    return QStringLiteral("La sauvegarde du jour n'a pas pu être faite : %1").arg(cause);
}
inline QString BeforeRestoreSuffix() { return QStringLiteral("-avant-restauration-"); }

// Restoring, in the options dialog and the tool.
inline QString RestoreButton() { return QStringLiteral("Restaurer une sauvegarde…"); }
inline QString RestoreCaption() { return QStringLiteral("Restaurer une sauvegarde"); }
inline QString ChooseDay() { return QStringLiteral("Sauvegarde à remettre en place :"); }
inline QString NoBackups() { return QStringLiteral("Il n'y a encore aucune sauvegarde."); }
inline QString RestoreQuestion(QDate day) {
    return QStringLiteral(
               "Remplacer les tables, les mémos et les réglages actuels par la "
               "sauvegarde du %1 ? Les données actuelles seront gardées dans une "
               "sauvegarde à part.")
        .arg(DayName(day));
}
inline QString Restored(QDate day, const QString& kept) {
    return QStringLiteral(
               "La sauvegarde du %1 est remise en place. Les données d'avant sont "
               "gardées dans « %2 ».")
        .arg(DayName(day), kept);
}
inline QString RestoreCancelled() { return QStringLiteral("Rien n'a été changé."); }
inline QString TablesBusy(const QString& table) {
    return QStringLiteral(
               "La table « %1 » est en cours d'écriture par un autre programme "
               "(Velmora est-il ouvert ?) : rien n'a été changé.")
        .arg(table);
}
inline QString FinishEditing() {
    return QStringLiteral("Terminez d'abord la saisie en cours (Valider ou Abandonner).");
}

}  // namespace velmora::backups::texts
