#pragma once

// What the school pages share in their looks: the page title and the bold
// red error label (the form face is the record-editor pages' own).

#include <QLabel>

#include "editor/ui/form_face.h"

namespace velmora::school {

using editor::FormFont;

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
