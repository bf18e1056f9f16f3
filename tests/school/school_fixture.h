#pragma once

// A fresh delivered folder with the school tables filled by the test.

#include <QStringList>

#include "platform/dbf/dbf_table.h"
#include "store/store_fixture.h"

namespace velmora::school {

class SchoolFixture : public store::StoreFixture {
public:
    SchoolFixture() {
        for (auto id : {store::TableId::Matieres, store::TableId::Horaires,
                        store::TableId::Resultats, store::TableId::Holidays})
            db.ensureOpen(id);
    }

    void addSubject(const QString& name, const QString& prof = QString()) {
        add(db.matieres(), {{u"NOM", name}, {u"PROF", prof}});
    }
    void addClass(const QString& subject, const QString& start, const QString& end, int day) {
        add(db.horaires(), {{u"MATIERE", subject},
                            {u"DEBUT", start},
                            {u"FIN", end},
                            {u"JOUR", QString::number(day)}});
    }
    void addMark(const QString& subject, const QVariant& mark) {
        add(db.resultats(), {{u"MATIERE", subject}, {u"NOTE", mark}});
    }

    // "MATIERE DEBUT-FIN JOUR" of every live row on disk, in physical order.
    QStringList diskClasses() const {
        QStringList out;
        auto t = dbf::Table::open(folder.dataPath() + QStringLiteral("horaires.dbf"));
        for (int r = 0; r < t->recordCount(); ++r)
            if (!t->isDeleted(r))
                out << t->value(r, 0).toString() + QLatin1Char(' ') + t->value(r, 1).toString() +
                           QLatin1Char('-') + t->value(r, 2).toString() + QLatin1Char(' ') +
                           t->value(r, 3).toString();
        return out;
    }
    // "MATIERE NOTE" of every live mark on disk.
    QStringList diskMarks() const {
        QStringList out;
        auto t = dbf::Table::open(folder.dataPath() + QStringLiteral("resultats.DBF"));
        for (int r = 0; r < t->recordCount(); ++r)
            if (!t->isDeleted(r))
                out << t->value(r, 0).toString() + QLatin1Char(' ') +
                           QString::number(t->value(r, 1).toDouble());
        return out;
    }

private:
    static void add(store::Dataset& t, std::initializer_list<std::pair<QStringView, QVariant>> v) {
        t.setReadOnly(false);
        t.append();
        for (const auto& [field, value] : v) t.setValue(field, value);
        t.post();
        t.setReadOnly(true);
    }
};

}  // namespace velmora::school
