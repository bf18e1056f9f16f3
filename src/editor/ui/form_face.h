#pragma once

// The face the record-editor pages' places were set for: the pages, their
// panels and grids take it before their controls take their sizes.

#include <QFont>

namespace velmora::editor {

inline QFont FormFont() {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    return f;
}

}  // namespace velmora::editor
