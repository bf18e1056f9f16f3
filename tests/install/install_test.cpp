#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <set>

#include "app/logic/startup.h"
#include "store/program_folder.h"

// Installing into a program folder a user already has must keep every file of
// theirs and must not add a second copy of a file under another case.

namespace {

// The output of cmake when it fails, empty when it succeeds.
std::string Install(const QString& prefix) {
    QProcess cmake;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DESTDIR"));
    cmake.setProcessEnvironment(env);
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    const QString program = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (program.isEmpty()) return "cmake not found";
    cmake.start(program, {QStringLiteral("--install"), QStringLiteral(VELMORA_BINARY_DIR),
                          QStringLiteral("--prefix"), prefix});
    if (!cmake.waitForFinished(60000)) return "cmake --install did not finish";
    const std::string output = cmake.readAll().toStdString();
    if (cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0) return output;
    return {};
}

QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

// Relative paths of every file and folder under root, in lower case, with
// the count of entries that fold to the same name (must be 1 each).
std::multiset<QString> FoldedEntries(const QString& root) {
    std::multiset<QString> names;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) names.insert(QDir(root).relativeFilePath(it.next()).toLower());
    return names;
}

QString Found(const QString& folder, const QString& name) {
    return velmora::store::FindNoCase(folder, name).value_or(folder + QStringLiteral("/<none>"));
}

TEST(Install, ReinstallKeepsTheUsersFilesAndAddsNoCaseTwin) {
    QTemporaryDir dir;
    const QString prefix = dir.path() + QStringLiteral("/Mon dossier [v]");
    ASSERT_EQ(Install(prefix), "");
    const QString root = prefix + QLatin1Char('/');
    ASSERT_EQ(velmora::startup::FindMissingFile(root), std::nullopt);
    ASSERT_TRUE(QFileInfo(root + QStringLiteral("velmora")).isExecutable());
    // The sound, iCalendar, print and picture modules beside it, where the programs look for them.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("velmora-sound.so")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("velmora-ical.so")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("velmora-print.so")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("velmora-svg.so")).isFile());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("velmora-tables")).isExecutable());
    const std::multiset<QString> first = FoldedEntries(prefix);

    // The user's changes.
    const QString data = root + QStringLiteral("data");
    const QString task = Found(data, QStringLiteral("task.dbf"));
    QByteArray table = Read(task);
    table.append("user record");
    Write(task, table);
    const QString ini = Found(data, QStringLiteral("velmora.ini"));
    Write(ini, "[options]\nname=Moi\n[place]\nNormPos=1,2,3,4\n");
    ASSERT_TRUE(QDir(root).rename(QStringLiteral("photos"), QStringLiteral("Photos")));
    Write(root + QStringLiteral("Photos/x.jpg"), "my picture");
    const QString book = Found(data, QStringLiteral("RepBook.frf"));
    ASSERT_TRUE(QFile::rename(book, data + QStringLiteral("/REPBOOK.FRF")));
    Write(data + QStringLiteral("/REPBOOK.FRF"), "my template");
    // A delivered file the user lost comes back.
    const QString today = Found(data, QStringLiteral("RepToday.frf"));
    const QByteArray todayBytes = Read(today);
    ASSERT_TRUE(QFile::remove(today));

    ASSERT_EQ(Install(prefix), "");

    EXPECT_EQ(Read(task), table);
    EXPECT_EQ(Read(ini), QByteArray("[options]\nname=Moi\n[place]\nNormPos=1,2,3,4\n"));
    EXPECT_EQ(Read(root + QStringLiteral("Photos/x.jpg")), QByteArray("my picture"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("photos")));
    EXPECT_EQ(Read(data + QStringLiteral("/REPBOOK.FRF")), QByteArray("my template"));
    EXPECT_FALSE(QFileInfo::exists(book));
    EXPECT_EQ(Read(today), todayBytes);

    // The same entries as after the first install, plus the user's picture,
    // each exactly once whatever its case.
    std::multiset<QString> expected = first;
    expected.insert(QStringLiteral("photos/x.jpg"));
    EXPECT_EQ(FoldedEntries(prefix), expected);
    EXPECT_EQ(velmora::startup::FindMissingFile(root), std::nullopt);
}

// The libraries the dynamic linker loads with `file`, one name a line.
QString Loaded(const QString& file) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {file});
    if (!ldd.waitForFinished(30000) || ldd.exitCode() != 0) return QStringLiteral("<ldd failed>");
    return QString::fromLocal8Bit(ldd.readAllStandardOutput());
}

TEST(Install, OnlyTheSoundModuleLoadsQtMultimedia) {
    // Qt Multimedia brings sound servers and codecs: loaded at every start,
    // they would cost more than the sound heard only at a reminder.
    const QString program = Loaded(QStringLiteral(VELMORA_BINARY_DIR "/velmora"));
    EXPECT_TRUE(program.contains(QStringLiteral("libQt6Widgets"))) << program.toStdString();
    EXPECT_FALSE(program.contains(QStringLiteral("libQt6Multimedia"))) << program.toStdString();
    const QString module = Loaded(QStringLiteral(VELMORA_SOUND_MODULE));
    EXPECT_TRUE(module.contains(QStringLiteral("libQt6Multimedia"))) << module.toStdString();
}

TEST(Install, OnlyThePrintModuleLoadsQtPrintSupport) {
    // Qt Print Support is for a print now and then, not for every start.
    const QString program = Loaded(QStringLiteral(VELMORA_BINARY_DIR "/velmora"));
    EXPECT_TRUE(program.contains(QStringLiteral("libQt6Widgets"))) << program.toStdString();
    EXPECT_FALSE(program.contains(QStringLiteral("libQt6PrintSupport"))) << program.toStdString();
    const QString module = Loaded(QStringLiteral(VELMORA_PRINT_MODULE));
    EXPECT_TRUE(module.contains(QStringLiteral("libQt6PrintSupport"))) << module.toStdString();
}

TEST(Install, OnlyThePictureModuleLoadsQtSvg) {
    const QString program = Loaded(QStringLiteral(VELMORA_BINARY_DIR "/velmora"));
    EXPECT_TRUE(program.contains(QStringLiteral("libQt6Gui"))) << program.toStdString();
    EXPECT_FALSE(program.contains(QStringLiteral("libQt6Svg"))) << program.toStdString();
    const QString module = Loaded(QStringLiteral(VELMORA_SVG_MODULE));
    EXPECT_TRUE(module.contains(QStringLiteral("libQt6Svg"))) << module.toStdString();
}

TEST(Install, OnlyTheIcalModuleLoadsLibical) {
    // libical is for an export or an import now and then, not for every start.
    for (const char* name : {"/velmora", "/velmora-tables"}) {
        const QString program = Loaded(QStringLiteral(VELMORA_BINARY_DIR) + QLatin1String(name));
        EXPECT_TRUE(program.contains(QStringLiteral("libQt6Core"))) << program.toStdString();
        EXPECT_FALSE(program.contains(QStringLiteral("libical"))) << program.toStdString();
    }
    const QString module = Loaded(QStringLiteral(VELMORA_ICAL_MODULE));
    EXPECT_TRUE(module.contains(QStringLiteral("libical.so"))) << module.toStdString();
}

}  // namespace
