#pragma once

// Messages of the data-aware controls, in one place.

#include <QString>

namespace velmora::dataaware::texts {

inline QString RefusalTitle() { return QStringLiteral("Valeur refusée"); }
// %1 the text typed
inline QString BadDate() {
    return QStringLiteral(
        "« %1 » n'est pas une date : tapez le jour, le mois et l'année "
        "(par exemple 14/07/2008).");
}
inline QString BadDateYearOptional() {
    return QStringLiteral(
        "« %1 » n'est pas une date : tapez le jour et le mois, "
        "l'année si besoin (par exemple 14/07 ou 14/07/2008).");
}
inline QString Calculator() { return QStringLiteral("Calculatrice"); }
inline QString BadNumber() { return QStringLiteral("« %1 » n'est pas un nombre."); }
// %1 the text typed, %2 minimum, %3 maximum
inline QString OutOfRange() { return QStringLiteral("%1 n'est pas compris entre %2 et %3."); }
inline QString BadLogical() {
    return QStringLiteral("« %1 » n'est pas une valeur Oui/Non (tapez O ou N).");
}
// %1 the field as the user knows it, capitalised; %2 its width
inline QString FieldFull() { return QStringLiteral("%1 tient en %2 caractères au plus."); }
inline QString CalendarButtonTip() { return QStringLiteral("Calendrier"); }
inline QString Yes() { return QStringLiteral("Oui"); }
inline QString No() { return QStringLiteral("Non"); }

}  // namespace velmora::dataaware::texts
