#include "support/layout_problems.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace velmora::testing {

QString ShotPath(const QString& name) {
    const QString dir = QStringLiteral(VELMORA_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

QStringList LayoutProblems(QWidget* root) {
    QStringList problems;
    const auto widgets = root->findChildren<QWidget*>();
    auto name = [](const QWidget* w) {
        return w->objectName().isEmpty()
                   ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':') +
                         (qobject_cast<const QLabel*>(w) ? qobject_cast<const QLabel*>(w)->text()
                                                         : QString())
                   : w->objectName();
    };
    auto checked = [](const QWidget* w) {
        return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
               (qobject_cast<const QLineEdit*>(w) &&
                !w->parentWidget()->inherits("QAbstractSpinBox"));
    };
    for (QWidget* w : widgets) {
        if (!w->isVisibleTo(root) || !checked(w) || w->inherits("QTabBar")) continue;
        if (w->parentWidget()->inherits("QAbstractSpinBox") ||
            w->parentWidget()->inherits("QTabBar") || w->parentWidget()->inherits("QHeaderView"))
            continue;
        const QRect parentRect = w->parentWidget()->rect();
        if (!parentRect.contains(w->geometry()))
            problems << name(w) + QStringLiteral(" dépasse de son parent");
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty() && !l->wordWrap()) {
            int widest = 0;
            const QStringList lines = l->text().split(QLatin1Char('\n'));
            for (const QString& line : lines)
                widest = std::max(widest, l->fontMetrics().horizontalAdvance(line));
            if (widest > l->contentsRect().width() ||
                int(lines.size()) * l->fontMetrics().height() > l->contentsRect().height())
                problems << name(w) + QStringLiteral(" coupé");
        }
        for (QObject* o : w->parentWidget()->children()) {
            auto* s = qobject_cast<QWidget*>(o);
            if (!s || s == w || !s->isVisibleTo(root) || !checked(s)) continue;
            if (s < w) continue;  // each pair once
            if (s->geometry().intersects(w->geometry()))
                problems << name(w) + QStringLiteral(" chevauche ") + name(s);
        }
    }
    return problems;
}

}  // namespace velmora::testing
