#pragma once

// A fresh delivered folder with tables the test fills, and helpers to read
// what a prepared report holds.

#include <QDate>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/prepared_report.h"
#include "printing/logic/print_reports.h"
#include "store/store_fixture.h"

namespace velmora::printing {

class PrintingFixture : public store::StoreFixture {
public:
    ReportFolders folders() const {
        return {folder.path(), folder.path() + QStringLiteral("photos")};
    }
    void add(store::TableId id, std::initializer_list<std::pair<QStringView, QVariant>> values) {
        store::Dataset& t = db.table(id);
        db.ensureOpen(id);
        t.setReadOnly(false);
        t.append();
        for (const auto& [field, value] : values) t.setValue(field, value);
        t.post();
        t.setReadOnly(true);
    }
    // A student's year: subjects with notes, a full timetable, marks,
    // contacts (the first with a photo), purchases, loans, feasts, periodic
    // events and a day of tasks on `day`.
    void fillSample(const QDate& day) {
        const QStringList subjects = {
            u"Mathématiques"_qs,   u"Français"_qs, u"Anglais"_qs, u"Histoire-géographie"_qs,
            u"Physique-chimie"_qs, u"SVT"_qs,      u"EPS"_qs,     u"Arts plastiques"_qs};
        for (int i = 0; i < subjects.size(); ++i)
            add(store::TableId::Matieres,
                {{u"NOM", subjects[i]},
                 {u"PROF", u"Mme Professeur %1"_qs.arg(i + 1)},
                 {u"NOTA",
                  i == 0
                      ? u"{\\rtf1\\ansi Contr\\'f4le \\b chapitre 4\\b0  mardi.\\par Calculatrice.}"_qs
                      : QString()}});
        for (int i = 0; i < 20; ++i)
            add(store::TableId::Resultats,
                {{u"MATIERE", subjects[i % 6]}, {u"NOTE", 8.0 + (i * 7) % 12 + (i % 2) * 0.5}});
        const char* starts[] = {"08h00", "09h00", "10h15", "11h15", "13h30", "14h30", "15h45"};
        const char* ends[] = {"09h00", "10h00", "11h15", "12h15", "14h30", "15h30", "16h45"};
        for (int d = 1; d <= 6; ++d)
            for (int k = 0; k < (d == 3 || d == 6 ? 4 : 7); ++k)
                addClass(subjects[(d + k) % subjects.size()], QString::fromLatin1(starts[k]),
                         QString::fromLatin1(ends[k]), d);
        QImage photo(120, 150, QImage::Format_RGB32);
        photo.fill(QColor(90, 140, 200));
        photo.save(folder.file(u"photos/alice.jpg"_qs));
        add(store::TableId::Book, {{u"PRENOM", u"Alice"_qs},
                                   {u"NOM", u"Durand"_qs},
                                   {u"ADRESSE", u"12 rue des Lilas"_qs},
                                   {u"CP", u"75011"_qs},
                                   {u"VILLE", u"Paris"_qs},
                                   {u"TEL", u"01 43 55 66 77"_qs},
                                   {u"PORTABLE", u"06 12 34 56 78"_qs},
                                   {u"PHOTO", u"alice.jpg"_qs},
                                   {u"MAIL", u"alice@example.org"_qs},
                                   {u"NOTES", u"{\\rtf1\\ansi Amie de \\b coll\\'e8ge\\b0 .}"_qs}});
        add(store::TableId::Book, {{u"PRENOM", u"Bruno"_qs},
                                   {u"NOM", u"Lefèvre"_qs},
                                   {u"VILLE", u"Lyon"_qs},
                                   {u"PHOTO", u"empty.jpg"_qs}});
        add(store::TableId::Achats, {{u"LIBELLE", u"Cahier grand format 96 pages"_qs}});
        add(store::TableId::Achats, {{u"LIBELLE", u"Compas et rapporteur"_qs}});
        add(store::TableId::Prets, {{u"LIBELLE", u"Livre « Le Petit Prince » prêté à Bruno"_qs}});
        add(store::TableId::Fetes,
            {{u"JOUR", u"3"_qs}, {u"MOIS", u"avril"_qs}, {u"LIBELLE", u"Anniversaire d'Alice"_qs}});
        add(store::TableId::Periodic,
            {{u"PERIODE", u"Chaque mercredi"_qs}, {u"LIBELLE", u"Entraînement de handball"_qs}});
        db.EnsureTablesOpen(1);
        const std::pair<const char*, const char*> tasks[] = {{"09h15", "09h45"},
                                                             {"17h00", "18h00"}};
        const char* prio[] = {"3", "0"};
        for (int i = 0; i < 2; ++i)
            add(store::TableId::Task,
                {{u"DATE", day},
                 {u"DEBUT", QString::fromLatin1(tasks[i].first)},
                 {u"FIN", QString::fromLatin1(tasks[i].second)},
                 {u"PRIORITE", QString::fromLatin1(prio[i])},
                 {u"LIBELLE", i == 0 ? u"Dentiste"_qs : u"Devoir de maths"_qs}});
    }
    void addClass(const QString& subject, const QString& start, const QString& end, int day) {
        add(store::TableId::Horaires, {{u"MATIERE", subject},
                                       {u"DEBUT", start},
                                       {u"FIN", end},
                                       {u"JOUR", QString::number(day)}});
    }
};

// Every text of every page, in order.
inline QStringList AllTexts(const report::PreparedReport& r) {
    QStringList out;
    for (const report::PreparedPage& page : r.pages)
        for (const report::Item& item : page.items)
            if (const auto* t = std::get_if<report::TextItem>(&item)) out.append(t->text);
    return out;
}

inline std::vector<const report::ImageItem*> Pictures(const report::PreparedReport& r) {
    std::vector<const report::ImageItem*> out;
    for (const report::PreparedPage& page : r.pages)
        for (const report::Item& item : page.items)
            if (const auto* i = std::get_if<report::ImageItem>(&item)) out.push_back(i);
    return out;
}

// The PDF's text as pdftotext reads it.
inline QString PdfText(const report::PreparedReport& r) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.pdf"));
    report::ExportPdf(r, path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace velmora::printing
