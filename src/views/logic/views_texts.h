#pragma once

// The French texts of the Today, week, month and saints pages.

#include <QString>

namespace velmora::views::texts {

// Today page buttons and the captions of its group box.
inline QString BtnTodo() { return QStringLiteral("A faire aujourd'hui"); }
inline QString BtnLater() { return QStringLiteral("En retard depuis"); }
inline QString BtnToBuy() { return QStringLiteral("Achats"); }
inline QString CaptionTodo() { return QStringLiteral("A faire aujourd'hui "); }
inline QString CaptionLaterDate() { return QStringLiteral("En retard depuis ... "); }
inline QString CaptionLaterDays() { return QStringLiteral("En retard de ... "); }
inline QString CaptionToBuy() { return QStringLiteral("Achats "); }
// Late list in days mode: "  1 j. texte".
inline QString DaysLate() { return QStringLiteral(" j. "); }
inline QString ToBuyColumn() { return QStringLiteral("Libellé"); }

// Week page.
inline QString WeekHeadingStart() { return QStringLiteral("Semaine n°"); }
inline QString WeekHeadingDash() { return QStringLiteral(" - "); }
inline QString WeekHeadingFrom() { return QStringLiteral(" du "); }
inline QString WeekHeadingTo() { return QStringLiteral(" au "); }
inline QString HolidaySuffix() { return QStringLiteral(" - "); }
inline QString TodaySuffix() { return QStringLiteral("- Aujourd'hui"); }
inline QString WeekLeftGlyph() { return QStringLiteral("\u25C0"); }
inline QString WeekRightGlyph() { return QStringLiteral("\u25B6"); }

// Month page title row.
inline QString MonthBack() { return QStringLiteral("<<"); }
inline QString MonthForward() { return QStringLiteral(">>"); }

// Saints page.
inline QString SaintsHeading() { return QStringLiteral("Calendrier"); }
inline QString SaintsLine() {
    return QStringLiteral("Vous pouvez définir votre calendrier personnel");
}
inline QString SaintsMonth() { return QStringLiteral("Mois"); }
inline QString SaintsDay() { return QStringLiteral("Jour"); }
inline QString SaintsName() { return QStringLiteral("Saint"); }
inline QString SaintsDeleteQuestion() {
    return QStringLiteral(" Supprimer l'enregistrement ?     ");
}

}  // namespace velmora::views::texts
