#include "app/logic/font_substitutes.h"

#include <QFont>
#include <QStringList>

namespace velmora {

void InstallFontSubstitutes() {
    struct Row {
        const char16_t* family;
        QStringList faces;
    };
    // Liberation has the metrics of Arial and Times New Roman; Comic Neue
    // stands in for Comic Sans MS; the small UI faces take a close sans.
    const Row rows[] = {
        {u"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {u"Times New Roman", {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {u"Comic Sans MS", {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")}},
        {u"Tahoma", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {u"MS Sans Serif", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {u"Small Fonts", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    for (const Row& row : rows)
        QFont::insertSubstitutions(QString::fromUtf16(row.family), row.faces);
}

}  // namespace velmora
