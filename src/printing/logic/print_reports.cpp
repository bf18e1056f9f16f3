#include "printing/logic/print_reports.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

#include "platform/images/image_list.h"
#include "platform/report/report_engine.h"
#include "printing/logic/print_texts.h"
#include "printing/logic/table_data_source.h"
#include "printing/logic/timetable_grid.h"
#include "school/logic/results.h"
#include "store/database.h"
#include "store/hour_text.h"
#include "store/program_folder.h"

namespace velmora::printing {

const std::vector<PrintItemRow>& PrintItems() {
    static const std::vector<PrintItemRow> rows = {
        {PrintItem::Subjects, QStringLiteral("Matieresscolaires1"),
         QStringLiteral("Matières scolaires"), QStringLiteral("RepMatScol.frf"),
         QStringLiteral("Le répertoire des matières scolaires est vide !"), kImgSubjects},
        {PrintItem::Results, QStringLiteral("Resultatsscolairesprint"),
         QStringLiteral("Résultats scolaires"), QStringLiteral("RepResScol.frf"),
         QStringLiteral("La liste des résultats scolaires est vide !"), kImgResults},
        {PrintItem::Timetable, QStringLiteral("Horairesscolairesprint"),
         QStringLiteral("Horaires scolaires"), QStringLiteral("RepSchool.frf"),
         QStringLiteral("Le répertoire des horaires scolaires est vide !"), kImgTimetable},
        {PrintItem::Book, QStringLiteral("Carnetdadressesprint"),
         QStringLiteral("Carnet d'adresses"), QStringLiteral("RepBook.frf"),
         QStringLiteral("Le carnet d'adresses est vide !"), -1},
        {PrintItem::Purchases, QStringLiteral("AchatsPrint"), QStringLiteral("Achats"),
         QStringLiteral("RepAchats.frf"), QStringLiteral("La liste des achats à faire est vide !"),
         kImgPurchases},
        {PrintItem::Loans, QStringLiteral("PretsPrint"), QStringLiteral("Prêts et emprunts"),
         QStringLiteral("RepPrets.frf"),
         QStringLiteral("La liste des prêts et emprunts est vide !"), kImgLoans},
        {PrintItem::Feasts, QStringLiteral("fetesprint"), QStringLiteral("Fêtes et anniversaires"),
         QStringLiteral("RepFetes.frf"),
         QStringLiteral("La liste des fêtes, anniversaires... est vide !"), kImgCake},
        {PrintItem::Periodic, QStringLiteral("PeriodPrint"),
         QStringLiteral("Evénements périodiques"), QStringLiteral("RepPeriodic.frf"),
         QStringLiteral("La liste des événements périodiques est vide !"), kImgPeriodic},
        {PrintItem::Planning,
         QStringLiteral("PlanningPrint"),
         QStringLiteral("Planning"),
         {},
         texts::PlanningEmpty(),
         -1},
        {PrintItem::Today,
         QStringLiteral("AujourdhuiPrint"),
         QStringLiteral("Aujourd'hui"),
         QStringLiteral("RepToday.frf"),
         {},
         -1},
    };
    return rows;
}

const PrintItemRow& RowOf(PrintItem item) {
    for (const PrintItemRow& row : PrintItems())
        if (row.item == item) return row;
    return PrintItems().front();
}

QString TemplatePath(const ReportFolders& folders, const QString& templateFile) {
    const QString data = store::DataPath(folders.program);
    if (std::optional<QString> found = store::FindNoCase(data, templateFile)) return *found;
    return QDir(data).filePath(templateFile);
}

namespace {

store::TableId TableOf(PrintItem item) {
    switch (item) {
        case PrintItem::Subjects:
            return store::TableId::Matieres;
        case PrintItem::Results:
            return store::TableId::Resultats;
        case PrintItem::Timetable:
            return store::TableId::Horaires;
        case PrintItem::Book:
            return store::TableId::Book;
        case PrintItem::Purchases:
            return store::TableId::Achats;
        case PrintItem::Loans:
            return store::TableId::Prets;
        case PrintItem::Feasts:
            return store::TableId::Fetes;
        default:
            return store::TableId::Periodic;
    }
}

// A file name read from a table, reduced to its bare name.
QString BareName(QString name) {
    name.replace(u'\\', u'/');
    return QFileInfo(name.trimmed()).fileName();
}

// The contact's photo for the "[Picture]" object; pictures are read once
// per report (most contacts share "empty.jpg").
class PhotoBinding {
public:
    PhotoBinding(const QString& photos, const TableDataSource& data)
        : photos_(photos), data_(data) {}
    void enterRect(report::ReportObject& o) {
        if (o.kind != report::ObjectKind::Picture || o.lines.isEmpty() ||
            o.lines.first() != u"[Picture]")
            return;
        const QString name = BareName(data_.field(QStringLiteral("PHOTO")).value_or(QString()));
        if (name.isEmpty() || name == u"." || name == u"..") return;
        auto it = cache_.find(name);
        if (it == cache_.end()) {
            const QString path = QDir(photos_).filePath(name);
            QImage image;
            if (QFileInfo(path).isFile()) image.load(path);
            it = cache_.insert(name, image);
        }
        if (!it->isNull()) o.picture = *it;
    }

private:
    QString photos_;
    const TableDataSource& data_;
    QHash<QString, QImage> cache_;
};

QImage IconImage(int index) {
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintImageListIcon(p, QRectF(0, 0, 64, 64), index);
    p.end();
    return image;
}

}  // namespace

std::optional<report::PreparedReport> PrepareTableReport(store::Database& db,
                                                         const ReportFolders& folders,
                                                         PrintItem item) {
    const store::TableId id = TableOf(item);
    if (item == PrintItem::Timetable) {
        if (!db.horaires().isOpen()) db.EnsureTablesOpen(4);
    } else {
        db.ensureOpen(id);
    }
    std::optional<school::ResultsGrid> results;
    if (item == PrintItem::Results) {
        db.ensureOpen(store::TableId::Matieres);
        // Rebuilt now, so the marks printed are those of the tables.
        results = school::BuildResults(db.matieres(), db.resultats());
    }
    if (db.table(id).liveCount() == 0) return std::nullopt;

    const report::ReportTemplate t =
        report::LoadTemplate(TemplatePath(folders, RowOf(item).templateFile));
    report::ReportCallbacks cb;

    if (item == PrintItem::Timetable) {
        const TimetableGrid grid = BuildTimetableGrid(db.horaires());
        size_t row = 0;
        report::UserDataSource data;
        data.onFirst = [&] { row = 0; };
        data.onNext = [&] { ++row; };
        data.onCheckEof = [&] { return row >= grid.rows.size(); };
        cb.getValue = [&](const QString& name) -> std::optional<QString> {
            if (row >= grid.rows.size()) return std::nullopt;
            if (name.size() == 5 && name.startsWith(u"jour") && name.at(4) >= u'1' &&
                name.at(4) <= u'6')
                return grid.rows[row][size_t(name.at(4).unicode() - u'1')];
            if (name == u"heure" && row < grid.times.size())
                return store::HourText(grid.times[row] / 60, grid.times[row] % 60);
            return std::nullopt;
        };
        return report::Prepare(t, &data, cb);
    }

    TableDataSource data(db.table(item == PrintItem::Results ? store::TableId::Matieres : id));
    PhotoBinding photos(folders.photos, data);
    if (item == PrintItem::Book)
        cb.enterRect = [&](report::ReportObject& o) { photos.enterRect(o); };
    if (results) {
        // The subject band's row is the data set's position: asking for a
        // value twice never moves it on.
        cb.getValue = [&](const QString& name) -> std::optional<QString> {
            if (name == u"moygen") return results->generalAverage;
            const int i = data.position();
            if (i < 0 || i >= results->rows.size()) return std::nullopt;
            if (name == u"notes") return results->rows.at(i).marks;
            if (name == u"moyenne") return results->rows.at(i).average;
            return std::nullopt;
        };
    }
    return report::Prepare(t, &data, cb);
}

report::PreparedReport PrepareDayReport(const ReportFolders& folders,
                                        const views::DaySlots& daySlots, int firstHour,
                                        int lastHour, const QString& todayCaption) {
    const report::ReportTemplate t =
        report::LoadTemplate(TemplatePath(folders, RowOf(PrintItem::Today).templateFile));
    firstHour = std::clamp(firstHour, 0, 23);
    lastHour = std::clamp(lastHour, firstHour, 23);
    int band = 0;
    auto quarter = [&](int n) -> const QString& {
        return daySlots[size_t((firstHour + band) * 4 + n - 1)];
    };
    report::UserDataSource data;
    data.onFirst = [&] { band = 0; };
    data.onNext = [&] { ++band; };
    data.onCheckEof = [&] { return band > lastHour - firstHour; };
    report::ReportCallbacks cb;
    cb.getValue = [&](const QString& name) -> std::optional<QString> {
        if (name == u"today") return todayCaption;
        if (name == u"H") return QString::number(firstHour + band);
        if (name.size() == 4 && name.startsWith(u"val") && name.at(3) >= u'1' && name.at(3) <= u'4')
            return views::SlotText(quarter(name.at(3).unicode() - u'0'));
        return std::nullopt;
    };
    QHash<int, QImage> icons;
    cb.enterRect = [&](report::ReportObject& o) {
        if (o.kind != report::ObjectKind::Picture || o.lines.isEmpty()) return;
        const QString& first = o.lines.first();
        if (first.size() != 8 || !first.startsWith(u"[image") || !first.endsWith(u']')) return;
        const int n = first.at(6).unicode() - u'0';
        if (n < 1 || n > 4) return;
        const QString& slot = quarter(n);
        // As on the Today page: the icon on an item's first quarter only; a
        // class (code 9) and a free quarter show none.
        if (slot.size() < 3 || !views::SlotStartsEntry(slot)) return;
        const int code = slot.at(2).unicode() - u'0';
        if (code < 0 || code > 5) return;
        auto it = icons.find(code);
        if (it == icons.end()) it = icons.insert(code, IconImage(kImgPriorityFirst + code));
        o.picture = *it;
    };
    return report::Prepare(t, &data, cb);
}

}  // namespace velmora::printing
