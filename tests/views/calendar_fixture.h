#pragma once

// A fresh program folder whose tables get the few records a case needs,
// appended through the store as the editors append them.

#include <QDate>
#include <QVariant>
#include <utility>

#include "calendar/public_holidays.h"
#include "store/database.h"
#include "support/data_folder.h"

namespace velmora::views::testing {

class CalendarTables {
public:
    CalendarTables() { db.setDataPath(folder.dataPath()); }

    void append(store::TableId id, const QList<std::pair<const char16_t*, QVariant>>& values) {
        db.ensureOpen(id);
        store::Dataset& t = db.table(id);
        const bool readOnly = t.isReadOnly();
        t.setReadOnly(false);
        t.append();
        for (const auto& [field, value] : values) t.setValue(QStringView(field), value);
        t.post();
        t.setReadOnly(readOnly);
    }
    void task(QDate date, const char* debut, const char* fin, const char* priorite,
              const QString& libelle) {
        append(store::TableId::Task, {{u"DATE", date.isValid() ? QVariant(date) : QVariant()},
                                      {u"DEBUT", QString::fromLatin1(debut)},
                                      {u"FIN", QString::fromLatin1(fin)},
                                      {u"PRIORITE", QString::fromLatin1(priorite)},
                                      {u"LIBELLE", libelle}});
    }
    // A recurring feast (flag false) or one of a single year.
    void feast(int day, const QString& month, const QString& libelle, int year = 0) {
        append(store::TableId::Fetes, {{u"JOUR", QString::number(day)},
                                       {u"MOIS", month},
                                       {u"ANNEE", year ? QString::number(year) : QString()},
                                       {u"LIBELLE", libelle},
                                       {u"FLAG", year != 0}});
    }
    void periodic(const QString& rule, const QString& libelle, QVariant nieme = {}) {
        append(store::TableId::Periodic,
               {{u"PERIODE", rule}, {u"LIBELLE", libelle}, {u"NIEME", nieme}});
    }
    void lesson(const QString& matiere, const char* debut, const char* fin, int jour) {
        append(store::TableId::Horaires, {{u"MATIERE", matiere},
                                          {u"DEBUT", QString::fromLatin1(debut)},
                                          {u"FIN", QString::fromLatin1(fin)},
                                          {u"JOUR", QString::number(jour)}});
    }
    void schoolHoliday(QDate first, QDate last, const QString& infos = QString()) {
        append(store::TableId::Holidays, {{u"DEBUT", first}, {u"FIN", last}, {u"INFOS", infos}});
    }
    void purchase(const QString& libelle) {
        append(store::TableId::Achats, {{u"LIBELLE", libelle}});
    }

    velmora::testing::ProgramFolder folder;
    store::Database db;
    calendar::HolidayCalendar holidays;
};

}  // namespace velmora::views::testing
