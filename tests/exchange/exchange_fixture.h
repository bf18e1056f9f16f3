#pragma once

// A program folder whose tables hold a small agenda: tasks of every kind,
// two lessons, feasts, periodic events and two school holiday periods.

#include <QDate>
#include <QVariantList>

#include "calendar/day_annotations.h"
#include "platform/dbf/dbf_table.h"
#include "store/schemas.h"
#include "support/data_folder.h"

namespace velmora::exchange::testing {

class AgendaFolder {
public:
    QString dataPath() const { return program_.dataPath(); }
    QString path() const { return program_.path(); }

    void append(store::TableId id, const QList<QVariantList>& rows) {
        auto table = dbf::Table::open(dataPath() + store::SchemaOf(id).fileName);
        for (const QVariantList& row : rows) table->append(row);
    }

    void fill() {
        using store::TableId;
        const auto S = [](const char* text) { return QString::fromUtf8(text); };
        append(TableId::Task,
               {{QDate(2026, 12, 28), S("09h00"), S("10h30"), S(""), S("0"), S("Exposé")},
                {QDate(2026, 12, 29), S(""), S(""), S(""), S("1"), S("Réviser")},
                {QDate(2026, 12, 30), S("14h00"), S("15h00"), S(""), S("3"), S("Dentiste")},
                {QDate(2026, 12, 31), S(""), S(""), S(""), S("4"), S("Rendre le DM")},
                {QDate(2026, 12, 29), S(""), S(""), S(""), S("1"), S("Réviser")}});
        append(TableId::Horaires, {{S("Maths"), S("08h00"), S("09h00"), S("1")},
                                   {S("Anglais"), S("10h00"), S("11h00"), S("3")}});
        append(TableId::Holidays, {{QDate(2026, 12, 19), QDate(2027, 1, 3), S("Vacances de Noël")},
                                   {QDate(2027, 7, 3), QDate(2027, 8, 31), S("Vacances d'été")}});
        append(TableId::Fetes, {{S("29"), S("février"), S(""), S("Léa"), false},
                                {S("5"), S("mars"), S("1990"), S("Papa"), true},
                                {S("25"), S("décembre"), S(""), S("Noël"), false}});
        using calendar::PeriodicRule;
        append(TableId::Periodic,
               {{calendar::PeriodicRuleText(PeriodicRule::NthDayOfMonth), S("Loyer"), 31},
                {calendar::PeriodicRuleText(PeriodicRule::EveryWednesday), S("Judo"), QVariant()},
                {calendar::PeriodicRuleText(PeriodicRule::FirstWorkingDay), S("Argent de poche"),
                 QVariant()}});
    }

    void setTaskPriority(int record, const QString& code) {
        auto table = dbf::Table::open(dataPath() + store::SchemaOf(store::TableId::Task).fileName);
        QVariantList values;
        for (int f = 0; f < 6; ++f) values << table->value(record, f);
        values[4] = code;
        table->update(record, values);
    }

private:
    velmora::testing::ProgramFolder program_;
};

}  // namespace velmora::exchange::testing
