#pragma once

#include <QString>
#include <QTemporaryDir>

namespace velmora::testing {

// A program folder in a temporary directory holding a fresh copy of the
// delivered data/ and photos/ folders. Removed when destroyed.
class ProgramFolder {
public:
    ProgramFolder();
    QString path() const;                         // with a trailing separator
    QString dataPath() const;                     // path() + "data/"
    QString file(const QString& relative) const;  // path() + relative

private:
    QTemporaryDir dir_;
};

// The folder of fixtures beside the tests (tests/fixtures/...).
QString FixturePath(const QString& relative);

}  // namespace velmora::testing
