#pragma once

// The French texts of the calendar exchange (export, import, backups).

#include <QDate>
#include <QString>

namespace velmora::exchange::texts {

inline constexpr const char* ProductId = "-//Velmora//Agenda//FR";

inline QString NoTimeZoneData() {
    return QStringLiteral(
        "Le fuseau horaire Europe/Paris est introuvable sur ce système : "
        "l'agenda ne peut pas être exporté.");
}
// The iCalendar module (velmora-ical.so) that export and import need.
inline QString IcalModuleMissing(const QString& path) {
    return QStringLiteral(
               "Le module iCalendar « %1 » est introuvable : l'agenda ne peut être ni "
               "exporté ni importé. Réinstallez Velmora.")
        .arg(path);
}
inline QString IcalModuleNotLoaded(const QString& path, const QString& cause) {
    return QStringLiteral(
               "Le module iCalendar « %1 » ne peut pas être chargé (%2) : l'agenda ne "
               "peut être ni exporté ni importé. Réinstallez Velmora.")
        .arg(path, cause);
}
inline QString NotTheIcalModule(const QString& path) {
    return QStringLiteral(
               "« %1 » n'est pas le module iCalendar de Velmora : l'agenda ne peut être "
               "ni exporté ni importé. Réinstallez Velmora.")
        .arg(path);
}
inline QString IcalModuleOtherVersion(const QString& path) {
    return QStringLiteral(
               "Le module iCalendar « %1 » est d'une autre version de Velmora : l'agenda "
               "ne peut être ni exporté ni importé. Réinstallez Velmora.")
        .arg(path);
}
inline QString SchoolHolidaysSummary() { return QStringLiteral("Vacances scolaires"); }

// The print menu's entry and its file dialog.
inline QString ExportMenuCaption() { return QStringLiteral("Exporter l'agenda (iCalendar)…"); }
inline constexpr const char* ExportMenuName = "ExporterAgendaIcal";
inline QString ExportDialogCaption() { return QStringLiteral("Exporter l'agenda"); }
inline QString ExportDefaultName() { return QStringLiteral("agenda.ics"); }
inline QString IcalFileFilter() { return QStringLiteral("Fichiers iCalendar (*.ics)"); }
inline QString ExportDone(const QString& path) {
    return QStringLiteral("L'agenda a été exporté dans « %1 ».").arg(path);
}

// Import of school holidays.
inline QString NotIcal() {
    return QStringLiteral(
        "ce n'est pas un fichier iCalendar (il doit commencer par "
        "BEGIN:VCALENDAR).");
}
inline QString IcalTooLarge() {
    return QStringLiteral(
        "le fichier est trop gros pour un calendrier de vacances (8 Mo au plus).");
}
inline QString TooManyEvents(int limit) {
    return QStringLiteral("le fichier compte plus de %1 événements.").arg(limit);
}
inline QString CannotReadFile(const QString& path, const QString& cause) {
    return QStringLiteral("Le fichier « %1 » ne peut pas être lu : %2").arg(path, cause);
}
inline QString ImportMenuCaption() { return QStringLiteral("Importer des vacances (iCalendar)…"); }
inline QString ImportDialogCaption() { return QStringLiteral("Importer des vacances"); }
inline QString ImportQuestion(int count) {
    return count == 1
               ? QStringLiteral("Ajouter cette période aux vacances scolaires ?")
               : QStringLiteral("Ajouter ces %1 périodes aux vacances scolaires ?").arg(count);
}
inline QString ImportButton() { return QStringLiteral("Importer"); }
inline QString CancelButton() { return QStringLiteral("Annuler"); }
inline QString NothingNew() {
    return QStringLiteral(
        "Toutes les périodes de ce fichier sont déjà dans les vacances "
        "scolaires.");
}
inline QString NoPeriods() {
    return QStringLiteral("Ce fichier ne contient aucune période de vacances.");
}
inline QString Imported(int count) {
    return count == 1 ? QStringLiteral("1 période ajoutée aux vacances scolaires.")
                      : QStringLiteral("%1 périodes ajoutées aux vacances scolaires.").arg(count);
}
inline QString PeriodLine(const QDate& first, const QDate& last, const QString& name) {
    return QStringLiteral("du %1 au %2 : %3")
        .arg(first.toString(QStringLiteral("dd/MM/yyyy")),
             last.toString(QStringLiteral("dd/MM/yyyy")), name);
}
inline QString Skipped(int count) {
    return QStringLiteral("%1 période(s) déjà présente(s), laissée(s) de côté.").arg(count);
}
inline QString HolidaysBusy() {
    return QStringLiteral(
        "La table des vacances est en cours d'écriture par un autre programme "
        "(Velmora est-il ouvert ?) : rien n'a été ajouté.");
}

inline QString ToolUsage() {
    return QStringLiteral("Commande invalide. Voir velmora-tables --help.");
}
inline QString NoDataFolder(const QString& folder) {
    return QStringLiteral("Le dossier de données « %1 » est introuvable.").arg(folder);
}
inline QString ToolHelp() {
    return QStringLiteral(
        "\n"
        "Échanges avec les autres agendas (DOSSIER : le dossier des tables) :\n"
        "  ical DOSSIER               écrit tout l'agenda au format iCalendar sur la\n"
        "                             sortie standard (velmora-tables ical DOSSIER >\n"
        "                             agenda.ics) : tâches, cours de l'année scolaire,\n"
        "                             fêtes et anniversaires, événements périodiques,\n"
        "                             vacances scolaires.\n"
        "  ical-import-holidays DOSSIER FICHIER.ics\n"
        "                             ajoute aux vacances scolaires les périodes d'un\n"
        "                             fichier iCalendar (celui de sa zone, publié par\n"
        "                             l'Éducation nationale) ; celles déjà présentes\n"
        "                             (mêmes premier et dernier jours) sont laissées de\n"
        "                             côté. Refusé tant qu'un autre programme écrit la\n"
        "                             table.\n"
        "\n"
        "Sauvegardes (une par jour au démarrage de Velmora, dans backups/ à côté\n"
        "du dossier data/, les 14 dernières gardées) :\n"
        "  restore AAAA-MM-JJ [DOSSIER_DU_PROGRAMME]\n"
        "                             remet en place la sauvegarde de ce jour (tables,\n"
        "                             mémos, réglages) après confirmation ; les\n"
        "                             données actuelles sont d'abord gardées dans\n"
        "                             backups/AAAA-MM-JJ-avant-restauration-HHMMSS/.\n"
        "                             Sans dossier : celui de velmora-tables.\n");
}

}  // namespace velmora::exchange::texts
