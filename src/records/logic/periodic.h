#pragma once

// The periodic events' rules, as the editor lists them, and the check of N
// for the rule "Chaque Nième jour du mois".

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora::records {

// The twelve rule texts in list order (the calendar engine knows the same).
QStringList PeriodicRules();
inline constexpr int kNthDayRule = 11;  // "Chaque Nième jour du mois"

// N as typed: a whole number from 1 to 31 (blanks around it allowed);
// nullopt for an empty text, letters, 0 or less, 32 or more.
std::optional<int> ReadNthDay(QStringView text);

}  // namespace velmora::records
