#pragma once

// Two small tables in a temporary folder, opened through the store, and a
// catcher for the warning boxes the controls show.

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <ostream>

#include "platform/dbf/dbf_table.h"
#include "store/dataset.h"
#include "store/schemas.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace velmora::dataaware::testing {

inline dbf::FieldSpec C(const char* n, int w) {
    return {QString::fromLatin1(n), dbf::FieldType::Character, w, 0};
}

// notes: NOM C10, JOUR D, FLAG L, NOTE N5.2, MEMO M, CODE C5, PERIODE C30
inline store::TableSchema NotesSchema() {
    return {store::TableId::Achats,
            QStringLiteral("notes.dbf"),
            QStringLiteral("DbfNotes"),
            QStringLiteral("DataSourceNotes"),
            {C("NOM", 10),
             {QStringLiteral("JOUR"), dbf::FieldType::Date, 8, 0},
             {QStringLiteral("FLAG"), dbf::FieldType::Logical, 1, 0},
             {QStringLiteral("NOTE"), dbf::FieldType::Numeric, 5, 2},
             {QStringLiteral("MEMO"), dbf::FieldType::Memo, 10, 0},
             C("CODE", 5),
             C("PERIODE", 30)}};
}

// codes: CODE C5, LIBELLE C20
inline store::TableSchema CodesSchema() {
    return {store::TableId::Projects,
            QStringLiteral("codes.dbf"),
            QStringLiteral("DbfCodes"),
            QStringLiteral("DataSourceCodes"),
            {C("CODE", 5), C("LIBELLE", 20)}};
}

struct Tables {
    QTemporaryDir dir;
    std::unique_ptr<store::Dataset> notes;
    std::unique_ptr<store::Dataset> codes;

    Tables() {
        Write(NotesSchema(), {
                                 {QStringLiteral("Alice"), QDate(2008, 7, 14), true, 12.5,
                                  QStringLiteral("Voir www.exemple.fr, ou http://a.fr/x."),
                                  QStringLiteral("MAT"), QStringLiteral("Chaque lundi")},
                                 {QStringLiteral("Bob"), QDate(2009, 1, 2), false, 8.0, QString(),
                                  QStringLiteral("FR"), QStringLiteral("Dernier jour du mois")},
                                 {QStringLiteral("Chloé"), QVariant(), QVariant(), QVariant(),
                                  QString(), QString(), QString()},
                             });
        Write(CodesSchema(), {
                                 {QStringLiteral("FR"), QStringLiteral("Français")},
                                 {QStringLiteral("MAT"), QStringLiteral("Mathématiques")},
                                 {QStringLiteral("HG"), QStringLiteral("Histoire")},
                             });
        notes = Open(NotesSchema());
        codes = Open(CodesSchema());
    }

    QString path(const QString& file) const { return dir.path() + u'/' + file; }

    void Write(const store::TableSchema& schema, const QList<QVariantList>& rows) {
        const QString p = path(schema.fileName);
        dbf::Table::create(p, schema.fields);
        auto t = dbf::Table::open(p);
        for (const auto& r : rows) t->append(r);
    }

    std::unique_ptr<store::Dataset> Open(const store::TableSchema& schema) {
        auto ds = std::make_unique<store::Dataset>(schema);
        ds->setDirectory(dir.path());
        ds->open();
        ds->setReadOnly(true);  // as the program keeps every table outside sessions
        return ds;
    }

    // What the file holds now, read again from the disk.
    QVariant OnDisk(const store::TableSchema& schema, int record, const QString& field) const {
        auto t = dbf::Table::open(path(schema.fileName));
        return t->value(record, t->fieldIndex(field));
    }
};

inline void BeginEdit(store::Dataset& ds) {
    ds.setReadOnly(false);
    ds.edit();
}

inline void EndSession(store::Dataset& ds, bool post) {
    if (post)
        ds.post();
    else
        ds.cancel();
    ds.setReadOnly(true);
}

// Closes every warning box that opens while it lives and keeps their texts.
// Runs the calls the controls queued for once the current change is over
// (putting back a refused text, showing the refusal, syncing a view to the
// cursor), without waiting on the clock for them.
inline void RunQueuedCalls() { QCoreApplication::sendPostedEvents(); }

class MessageBoxCatcher {
public:
    MessageBoxCatcher() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts_ << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

}  // namespace velmora::dataaware::testing
