#pragma once

// The calendar engine's own texts, exactly as the user sees them.

#include <QString>

namespace velmora::calendar::texts {

inline QString SummerTimeNotice() {
    return QStringLiteral("000000Cette nuit, passage à l'heure d'été.");
}
inline QString WinterTimeNotice() {
    return QStringLiteral("000000Cette nuit, passage à l'heure d'hiver.");
}
// Between the names of two holidays of one day.
inline QString HolidayNameJoiner() { return QStringLiteral(" / "); }
// Between a task's start and end hours.
inline QString TimeRangeJoiner() { return QStringLiteral(" à "); }

// The periodic rules, in the order of the editor's list.
inline constexpr const char16_t* kPeriodicRules[12] = {
    u"Chaque lundi",
    u"Chaque mardi",
    u"Chaque mercredi",
    u"Chaque jeudi",
    u"Chaque vendredi",
    u"Chaque samedi",
    u"Chaque dimanche",
    u"Premier jour du mois",
    u"Dernier jour du mois",
    u"Premier jour ouvré du mois",
    u"Dernier jour ouvré du mois",
    u"Chaque Nième jour du mois",
};

inline constexpr const char16_t* kCountries[11] = {
    u"Deutschland",    u"Belgique", u"Canada",     u"España",   u"U.S.A.",     u"France",
    u"United Kingdom", u"Italia",   u"Luxembourg", u"Pays Bas", u"France Est",
};

struct HolidayRowText {
    const char* code;
    const char* mask;
    const char16_t* name;
};
// The holiday table in row order; row k is element k - 1.
inline constexpr HolidayRowText kHolidayRows[47] = {
    {"D0101", "11111111111", u"Jour de l'an"},
    {"1DI01", "00010000000", u"Epiphanie"},
    {"3LU01", "00001000000", u"Martin Luther King"},
    {"3LU02", "00001000000", u"President's Day"},
    {"D0222", "00010000000", u"San José (Joseph)"},
    {"P-03 ", "00110000000", u"Jeudi Saint"},
    {"P-02 ", "10110010011", u"Vendredi Saint"},
    {"P    ", "11110111111", u"Pâques"},
    {"P+01 ", "11100111111", u"Lundi de Pâques"},
    {"D0425", "00000001000", u"Anniversaire Libération"},
    {"D0430", "00000000010", u"Anniversaire de la Reine"},
    {"D0501", "11010101111", u"Fête du Travail"},
    {"D0505", "00000010000", u"May Day Holiday"},
    {"D0508", "00000100001", u"Anniversaire 1945"},
    {"P+39 ", "11000100111", u"Ascension"},
    {"P+49 ", "11010100111", u"Pentecôte"},
    {"P+50 ", "11000100111", u"Lundi de Pentecôte"},
    {"9LU05", "00001000000", u"Memorial Day"},
    {"D0526", "00000010000", u"Late spring Holiday"},
    {"D0529", "00010000000", u"Corpus"},
    {"D0529", "00000000000", u"Fronleichnam"},
    {"D0623", "00000000100", u"Fête nationale"},
    {"D0623", "00000000100", u"Anniv Grand Duc"},
    {"D0624", "00100000000", u"St Jean Baptiste"},
    {"D0701", "00100000000", u"Confédération Canada"},
    {"D0704", "00001000000", u"Independance Day"},
    {"D0714", "00000100001", u"Fête Nationale"},
    {"D0721", "01000000000", u"Fête Nationale"},
    {"D0721", "00010000000", u"Santiago"},
    {"D0801", "00000000000", u"Fête nationale"},
    {"D0815", "01010101101", u"Assomption"},
    {"D0825", "00000010000", u"Late Summer Holliday"},
    {"1LU09", "00101000000", u"Labor Day"},
    {"D0911", "00000000000", u"Jeûne Genevois"},
    {"D0922", "00000000000", u"Jeûne Fédéral"},
    {"D1003", "10000000000", u"Tag der Deutchen Enheit"},
    {"D1012", "00010000000", u"Fête nationale"},
    {"2LU10", "00001000000", u"Columbus Day"},
    {"D1101", "01110101101", u"Toussaint"},
    {"D1111", "01000100001", u"Armistice 1918"},
    {"D1111", "00001000000", u"Veteran's Day"},
    {"D1119", "10000000000", u"Buß- und Bettag"},
    {"9JE11", "00001000000", u"Thanksgiving Day"},
    {"D1208", "00010000000", u"Immaculée Conception"},
    {"D1225", "11111111111", u"Noël"},
    {"D1226", "10000011111", u"Lendemain de Noël"},
    {"D1231", "00000000000", u"Saint Sylvestre"},
};

}  // namespace velmora::calendar::texts
