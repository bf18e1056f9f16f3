#pragma once

// A small but full calendar around Tuesday 14 April 2026 (the week after
// Easter Monday): tasks of every priority, lessons, feasts, periodic events
// and a school holiday.

#include "views/calendar_fixture.h"

namespace velmora::views::testing {

inline QDate SampleToday() { return QDate(2026, 4, 14); }

inline void FillSampleCalendar(CalendarTables& t) {
    auto s = [](const char16_t* text) { return QString::fromUtf16(text); };
    const QDate today = SampleToday();
    t.lesson(s(u"Mathématiques"), "08h00", "09h00", 1);
    t.lesson(s(u"Français"), "09h00", "10h00", 2);
    t.lesson(s(u"Histoire-géographie"), "10h15", "11h15", 2);
    t.lesson(s(u"Anglais"), "14h00", "15h00", 2);
    t.lesson(s(u"Sport"), "08h00", "10h00", 6);
    t.lesson(s(u"Physique"), "13h00", "14h00", 4);
    t.feast(14, s(u"avril"), s(u"Anniversaire de Léa"));
    t.feast(17, s(u"avril"), s(u"Fête de Mamie"));
    t.feast(30, s(u"avril"), s(u"Anniversaire Paul"));
    t.periodic(s(u"Chaque mercredi"), s(u"Piscine"));
    t.periodic(s(u"Premier jour du mois"), s(u"Argent de poche"));
    t.periodic(s(u"Dernier jour ouvré du mois"), s(u"Rendre le carnet"));
    t.schoolHoliday(QDate(2026, 4, 18), QDate(2026, 5, 3), s(u"Vacances de printemps"));
    t.task(today, "10h30", "11h30", "0", s(u"Exposé de SVT"));
    t.task(today, "16h00", "17h00", "1", s(u"Devoir de maths"));
    t.task(today, "", "", "2", s(u"Ranger le bureau"));
    t.task(today, "14h30", "14h30", "3", s(u"Appeler le dentiste"));
    t.task(today, "", "", "4", s(u"Acheter un classeur"));
    t.task(today.addDays(-1), "", "", "1", s(u"Lire le chapitre 3"));
    t.task(today.addDays(-6), "", "", "0", s(u"Rendre le livre au CDI"));
    t.task(today.addDays(-12), "", "", "2", s(u"Trier les photos"));
    t.task(today.addDays(1), "09h00", "10h30", "2", s(u"Révision d'anglais"));
    t.task(today.addDays(3), "", "", "1", s(u"Cinéma avec Paul"));
    t.task(today.addDays(9), "10h00", "12h00", "0", s(u"Contrôle de physique"));
    t.purchase(s(u"Cahier 24x32"));
    t.purchase(s(u"Stylos bleus"));
}

}  // namespace velmora::views::testing
