#include "support/data_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace velmora::testing {

namespace {
void CopyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QDir(from).relativeFilePath(src).prepend(QLatin1Char('/'));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
        } else if (!QFile::copy(src, dst) ||
                   !QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner)) {
            throw std::runtime_error("cannot copy " + src.toStdString());
        }
    }
}
}  // namespace

ProgramFolder::ProgramFolder() {
    if (!dir_.isValid()) throw std::runtime_error("no temporary directory");
    const QString delivered = QStringLiteral(VELMORA_DELIVERED_DIR);
    CopyTree(delivered + QStringLiteral("/data"), dataPath());
    CopyTree(delivered + QStringLiteral("/photos"), path() + QStringLiteral("photos"));
}

QString ProgramFolder::path() const { return dir_.path() + QLatin1Char('/'); }
QString ProgramFolder::dataPath() const { return path() + QStringLiteral("data/"); }
QString ProgramFolder::file(const QString& relative) const { return path() + relative; }

QString FixturePath(const QString& relative) {
    return QStringLiteral(VELMORA_TEST_SOURCE_DIR "/fixtures/") + relative;
}

}  // namespace velmora::testing
