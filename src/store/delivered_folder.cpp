#include "store/delivered_folder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <set>

#include "platform/dbf/dbf_table.h"
#include "platform/files/atomic_file.h"
#include "store/report_templates.h"
#include "store/schemas.h"

namespace velmora::store {

namespace {

Error Bad(const QString& source, int line, const QString& why) {
    return Error(QStringLiteral("%1, ligne %2 : %3").arg(source).arg(line).arg(why));
}

int ParseSmallInt(const QString& text, bool* ok) {
    *ok = !text.isEmpty() && text.size() <= 2;
    for (QChar c : text)
        if (c < u'0' || c > u'9') *ok = false;
    return *ok ? text.toInt() : 0;
}

void WriteNewFile(const QString& path, const QByteArray& bytes) {
    files::WriteFileAtomically(path, bytes, files::Existing::Refuse);
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw Error(QStringLiteral("Impossible de créer le dossier %1").arg(path));
}

}  // namespace

QList<SaintDay> ParseSaints(const QByteArray& content, const QString& sourceName) {
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.isEmpty() || lines.first().trimmed() != QStringLiteral("MOIS\tJOUR\tLIBELLE"))
        throw Bad(sourceName, 1, QStringLiteral("l'en-tête doit être MOIS, JOUR, LIBELLE"));

    QList<SaintDay> days;
    std::set<std::pair<int, int>> seen;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() != 3)
            throw Bad(sourceName, i + 1, QStringLiteral("trois colonnes attendues"));
        bool okMonth = false, okDay = false;
        const int month = ParseSmallInt(cols.at(0).trimmed(), &okMonth);
        const int day = ParseSmallInt(cols.at(1).trimmed(), &okDay);
        // 2000 is a leap year: 29 February is a day of the calendar.
        if (!okMonth || !okDay || !QDate::isValid(2000, month, day))
            throw Bad(sourceName, i + 1, QStringLiteral("date invalide"));
        const QString name = cols.at(2).trimmed();
        if (name.isEmpty()) throw Bad(sourceName, i + 1, QStringLiteral("nom de saint vide"));
        if (!seen.insert({month, day}).second)
            throw Bad(sourceName, i + 1,
                      QStringLiteral("le %1/%2 figure deux fois").arg(day).arg(month));
        days.append({month, day, name});
    }
    if (days.size() != 366) {
        for (QDate d(2000, 1, 1); d.year() == 2000; d = d.addDays(1))
            if (!seen.count({d.month(), d.day()}))
                throw Error(QStringLiteral("%1 : il manque le %2/%3 (366 jours attendus, %4 lus)")
                                .arg(sourceName)
                                .arg(d.day())
                                .arg(d.month())
                                .arg(days.size()));
    }
    std::stable_sort(days.begin(), days.end(), [](const SaintDay& a, const SaintDay& b) {
        return std::pair(a.month, a.day) < std::pair(b.month, b.day);
    });
    return days;
}

QList<SaintDay> ReadSaints(const QString& tsvPath) {
    QFile f(tsvPath);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Impossible de lire le fichier %1").arg(tsvPath));
    // A saints list is a few kilobytes; anything much larger is not one.
    if (f.size() > 1 << 20) throw Error(QStringLiteral("Fichier trop grand : %1").arg(tsvPath));
    return ParseSaints(f.readAll(), QFileInfo(tsvPath).fileName());
}

const QStringList& ReportTemplateNames() {
    static const QStringList names = {
        QStringLiteral("RepAchats"),  QStringLiteral("RepBook"),     QStringLiteral("RepFetes"),
        QStringLiteral("RepmatScol"), QStringLiteral("RepPeriodic"), QStringLiteral("RepPrets"),
        QStringLiteral("RepResScol"), QStringLiteral("RepSchool"),   QStringLiteral("RepToday"),
    };
    return names;
}

QByteArray ReportTemplate(const QString& baseName) { return DeliveredTemplateText(baseName); }

QImage PlaceholderPhoto() {
    QImage image(96, 96, QImage::Format_RGB32);
    image.fill(QColor(224, 224, 224));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 168, 168));
    p.drawEllipse(QRectF(32, 14, 32, 34));  // head
    QPainterPath shoulders;
    shoulders.moveTo(12, 96);
    shoulders.cubicTo(12, 62, 30, 54, 48, 54);
    shoulders.cubicTo(66, 54, 84, 62, 84, 96);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.end();
    return image;
}

void WriteDeliveredFolder(const QString& saintsTsv, const QString& outDir) {
    const QList<SaintDay> saints = ReadSaints(saintsTsv);  // before anything is written
    const QString data = QDir(outDir).filePath(QStringLiteral("data"));
    const QString photos = QDir(outDir).filePath(QStringLiteral("photos"));
    MakeFolder(data);
    MakeFolder(photos);

    for (const TableSchema& schema : Schemas())
        dbf::Table::create(QDir(data).filePath(schema.fileName), schema.fields,
                           dbf::Codepage::Cp1252, false);

    auto saint = dbf::Table::open(QDir(data).filePath(SchemaOf(TableId::Saint).fileName));
    for (const SaintDay& s : saints) {
        const QVariantList values = {s.month, s.day, s.name};
        for (int i = 0; i < values.size(); ++i) {
            const QString why = saint->refusal(i, values.at(i));
            if (!why.isEmpty())
                throw Error(QStringLiteral("%1 (%2/%3) : %4")
                                .arg(saintsTsv)
                                .arg(s.day)
                                .arg(s.month)
                                .arg(why));
        }
        saint->append(values);
    }

    WriteNewFile(QDir(data).filePath(QStringLiteral("velmora.ini")), "[options]\n");
    for (const QString& name : ReportTemplateNames())
        WriteNewFile(QDir(data).filePath(name + QStringLiteral(".frf")), ReportTemplate(name));

    const QString photo = QDir(photos).filePath(QStringLiteral("empty.jpg"));
    if (QFileInfo::exists(photo))
        throw Error(QStringLiteral("Le fichier existe déjà : %1").arg(photo));
    if (!PlaceholderPhoto().save(photo, "JPG", 90))
        throw Error(QStringLiteral("Impossible d'écrire l'image %1").arg(photo));
}

}  // namespace velmora::store
