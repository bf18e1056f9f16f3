#pragma once

// The layout of a page checked as a user sees it: every visible label,
// button and edit inside its parent, its text not cut, clear of its visible
// siblings. And where the screenshot tests put their pictures.

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::testing {

// build/screenshots/<name>, the folder made when missing.
QString ShotPath(const QString& name);

// Problems of the visible controls under `root`, as sentences.
QStringList LayoutProblems(QWidget* root);

}  // namespace velmora::testing
