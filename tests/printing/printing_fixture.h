#pragma once

// A fresh delivered folder with tables the test fills, and helpers to read
// what a prepared report holds.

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
