#pragma once

// What the school pages share in their looks: the form face their places
// were set for, the page title and the bold red error label.

#include <QFont>
#include <QLabel>

namespace velmora::school {

inline QFont FormFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

inline QLabel* PageTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    title->setGeometry(10, 0, 400, 24);
    title->setStyleSheet(QStringLiteral("color: #2f8f3a; font-weight: bold; font-size: 16px;"));
    return title;
}

inline QLabel* FormLabel(const QString& text, QWidget* parent, int x, int y) {
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

inline QLabel* ErrorLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->hide();
    return l;
}

}  // namespace velmora::school
