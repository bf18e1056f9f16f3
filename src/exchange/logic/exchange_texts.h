#pragma once

// The French texts of the calendar exchange (export, import, backups).

#include <QString>

namespace velmora::exchange::texts {

inline constexpr const char* ProductId = "-//Velmora//Agenda//FR";

inline QString NoTimeZoneData() {
    return QStringLiteral(
        "Le fuseau horaire Europe/Paris est introuvable sur ce système : "
        "l'agenda ne peut pas être exporté.");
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
        "                             vacances scolaires.\n");
}

}  // namespace velmora::exchange::texts
