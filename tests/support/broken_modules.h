#pragma once

// Files that are no usable module, for the tests of the modules the program
// loads on first use (velmora-ical.so, velmora-print.so, velmora-svg.so).

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QString>
#include <QTemporaryDir>

namespace velmora::testing {

struct BrokenModules {
    explicit BrokenModules(const QString& moduleName)
        : missing(dir.filePath(moduleName)),
          folder(dir.filePath(QStringLiteral("folder.so"))),
          garbage(dir.filePath(QStringLiteral("garbage.so"))),
          noEntry(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                  QStringLiteral("/libQt6Core.so.6")) {
        QFile f(garbage);
        ready = dir.isValid() && QDir().mkdir(folder) && f.open(QIODevice::WriteOnly) &&
                f.write(
                    "\x7f"
                    "ELF not really") > 0 &&
                QFile::exists(noEntry);
    }
    QTemporaryDir dir;
    QString missing;  // no such file
    QString folder;   // a folder where the module would be
    QString garbage;  // a file that starts as a library and is not one
    QString noEntry;  // a library without the module's entry: Qt Core
    bool ready = false;
};

}  // namespace velmora::testing
