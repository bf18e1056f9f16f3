#pragma once

// The program folder as it is delivered: data/ with the twelve tables (empty
// but for the saints), the report templates and the settings file, and
// photos/ with the placeholder picture. Built from the schemas at build time.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/error.h"

namespace velmora::store {

struct SaintDay {
    int month = 0;
    int day = 0;
    QString name;
};

// Tab-separated "MOIS JOUR LIBELLE" with a header line. Throws Error unless
// every day of a leap year appears exactly once; the result is in calendar
// order whatever the order of the lines.
QList<SaintDay> ParseSaints(const QByteArray& content, const QString& sourceName);
QList<SaintDay> ReadSaints(const QString& tsvPath);

// The nine report templates the start-up check asks for.
const QStringList& ReportTemplateNames();
QByteArray ReportTemplate(const QString& baseName);  // the template text (report engine format)

QImage PlaceholderPhoto();  // 96 x 96, light grey with a silhouette

// Writes outDir/data/ and outDir/photos/. Throws Error on any failure and
// never replaces an existing file.
void WriteDeliveredFolder(const QString& saintsTsv, const QString& outDir);

}  // namespace velmora::store
