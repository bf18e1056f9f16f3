#include "records/logic/photos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/error.h"

namespace velmora::records {
namespace {

// Names the field holds: at most 60 Latin-1 characters.
bool Fits(const QString& name) {
    if (name.size() > kPhotoFieldWidth) return false;
    for (QChar c : name)
        if (c.unicode() > 0xFF) return false;
    return true;
}

class PhotosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        photos = root.filePath(QStringLiteral("photos"));
        elsewhere = root.filePath(QStringLiteral("elsewhere"));
        QDir().mkpath(photos);
        QDir().mkpath(elsewhere);
        write(photos + QStringLiteral("/empty.jpg"), "placeholder");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList photoFiles() const {
        return QDir(photos).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root;
    QString photos, elsewhere;
};

TEST(PhotoNamesTest, BareNamesAndThePlaceholder) {
    const struct {
        const char* stored;
        const char* bare;
    } cases[] = {
        {"anna.jpg", "anna.jpg"},
        {"  anna.jpg  ", "anna.jpg"},
        {"../../etc/passwd", "passwd"},
        {"C:\\Photos\\anna.jpg", "anna.jpg"},
        {"/tmp/x/", ""},
        {"..", ""},
        {".", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarePhotoName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.bare))
            << c.stored;
    EXPECT_TRUE(IsNoPhotoName(QStringLiteral("EMPTY.JPG")));
    EXPECT_FALSE(IsNoPhotoName(QStringLiteral("empty.jpeg")));
}

TEST_F(PhotosTest, PictureShownForAPhotoValue) {
    write(photos + QStringLiteral("/Anna.JPG"), "anna");
    const QString none;
    const struct {
        const char* photo;
        QString shown;
    } cases[] = {
        {"", none},
        {"Anna.JPG", photos + QStringLiteral("/Anna.JPG")},
        {"anna.jpg", photos + QStringLiteral("/Anna.JPG")},  // a name in another case
        {"gone.jpg", photos + QStringLiteral("/empty.jpg")},
        {"../photos/Anna.JPG", photos + QStringLiteral("/Anna.JPG")},  // no way out of the folder
        {"../elsewhere", photos + QStringLiteral("/empty.jpg")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhotoToShow(photos, QString::fromUtf8(c.photo)), c.shown) << c.photo;
    EXPECT_EQ(PhotoToShow(QString(), QStringLiteral("Anna.JPG")), none);  // no folder known
    QFile::remove(photos + QStringLiteral("/empty.jpg"));
    EXPECT_EQ(PhotoToShow(photos, QStringLiteral("gone.jpg")), none);
}

TEST_F(PhotosTest, PlansForWhatWasChosen) {
    using Action = PhotoPlan::Action;
    write(photos + QStringLiteral("/anna.jpg"), "anna in the folder");
    write(elsewhere + QStringLiteral("/anna.jpg"), "another anna");
    write(elsewhere + QStringLiteral("/Empty.JPG"), "not the placeholder");
    write(elsewhere + QStringLiteral("/bob.jpg"), "bob");
    const struct {
        const char* name;
        QString chosen;
        bool adding;
        Action action;
        const char* stored;
    } cases[] = {
        {"NothingChosenWhileAdding", {}, true, Action::Store, "empty.jpg"},
        {"NothingChosenWhileModifying", {}, false, Action::Keep, ""},
        {"PictureOfTheFolder", photos + QStringLiteral("/anna.jpg"), false, Action::Store,
         "anna.jpg"},
        // The folder reached by a doubled separator, a dot and another case of the
        // file name is still the folder: nothing is copied, nothing deleted.
        {"FolderSpelledOtherwise", root.path() + QStringLiteral("//photos/./anna.jpg"), true,
         Action::Store, "anna.jpg"},
        {"PictureRemoved", photos + QStringLiteral("/empty.jpg"), false, Action::Store,
         "empty.jpg"},
        {"OtherPictureOfTheSameName", elsewhere + QStringLiteral("/anna.jpg"), false, Action::Copy,
         "anna (2).jpg"},
        {"NewName", elsewhere + QStringLiteral("/bob.jpg"), true, Action::Copy, "bob.jpg"},
        {"OutsidePlaceholderName", elsewhere + QStringLiteral("/Empty.JPG"), true, Action::Copy,
         "Empty (2).JPG"},
    };
    for (const auto& c : cases) {
        const PhotoPlan plan = PlanPhoto(c.chosen, c.adding, photos, Fits);
        EXPECT_EQ(plan.action, c.action) << c.name;
        EXPECT_EQ(plan.name, QString::fromUtf8(c.stored)) << c.name;
    }
}

TEST_F(PhotosTest, PlaceholderRemovedStillStoresEmptyJpg) {
    QFile::remove(photos + QStringLiteral("/empty.jpg"));
    const PhotoPlan plan = PlanPhoto(photos + QStringLiteral("/empty.jpg"), false, photos, Fits);
    EXPECT_EQ(plan.action, PhotoPlan::Action::Store);
    EXPECT_EQ(plan.name, QStringLiteral("empty.jpg"));
}

TEST_F(PhotosTest, FreeNamesFitTheFieldAndAvoidEveryEntry) {
    write(photos + QStringLiteral("/Anna.jpg"), "x");
    write(photos + QStringLiteral("/anna (2).JPG"), "x");
    const QString longStem(70, QLatin1Char('a'));
    write(photos + QLatin1Char('/') + longStem.left(56) + QStringLiteral(".jpg"), "x");
    const struct {
        QString wanted;
        QString free;
    } cases[] = {
        {QStringLiteral("anna.jpg"), QStringLiteral("anna (3).jpg")},
        {QStringLiteral("EMPTY.jpg"), QStringLiteral("EMPTY (2).jpg")},
        {longStem + QStringLiteral(".jpg"), longStem.left(52) + QStringLiteral(" (2).jpg")},
        {QStringLiteral("Zoé 東京.jpg"), QStringLiteral("Zoé __.jpg")},
        {QStringLiteral(".jpg"), QStringLiteral(".jpg")},
        {QStringLiteral("   .png"), QStringLiteral("photo.png")},
        {QStringLiteral("trailing .jpg"), QStringLiteral("trailing.jpg")},
    };
    for (const auto& c : cases) {
        const QString name = FreePhotoName(photos, c.wanted, Fits);
        EXPECT_EQ(name, c.free) << c.wanted.toStdString();
        EXPECT_LE(name.size(), kPhotoFieldWidth);
    }
}

TEST_F(PhotosTest, CopyGoesInWholeUnderItsNameAndLeavesNothingElse) {
    QByteArray big(3 * 8192 + 17, '\0');
    for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    write(elsewhere + QStringLiteral("/big.jpg"), big);
    const PhotoPlan plan = PlanPhoto(elsewhere + QStringLiteral("/big.jpg"), true, photos, Fits);
    EXPECT_EQ(CarryOut(plan, photos), QStringLiteral("big.jpg"));
    EXPECT_EQ(read(photos + QStringLiteral("/big.jpg")), big);
    EXPECT_EQ(photoFiles(), (QStringList{QStringLiteral("big.jpg"), QStringLiteral("empty.jpg")}));
}

TEST_F(PhotosTest, FailedCopiesNameTheFileAndLeaveTheFolderAsItWas) {
    write(photos + QStringLiteral("/anna.jpg"), "old anna");
    try {
        CopyPhotoInto(elsewhere + QStringLiteral("/gone.jpg"), photos, QStringLiteral("gone.jpg"));
        ADD_FAILURE() << "a missing source was copied";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("Cannot open file ") + elsewhere + QStringLiteral("/gone.jpg"));
    }
    // A name taken meanwhile is never written over.
    write(elsewhere + QStringLiteral("/anna.jpg"), "new anna");
    EXPECT_THROW(
        CopyPhotoInto(elsewhere + QStringLiteral("/anna.jpg"), photos, QStringLiteral("anna.jpg")),
        Error);
    EXPECT_EQ(read(photos + QStringLiteral("/anna.jpg")), QByteArray("old anna"));
    EXPECT_THROW(
        CopyPhotoInto(elsewhere + QStringLiteral("/anna.jpg"), QString(), QStringLiteral("x.jpg")),
        Error);
    EXPECT_THROW(CopyPhotoInto(elsewhere + QStringLiteral("/anna.jpg"),
                               photos + QStringLiteral("/missing"), QStringLiteral("x.jpg")),
                 Error);
    if (::geteuid() != 0) {  // root writes into any folder
        QFile::setPermissions(photos, QFile::ReadOwner | QFile::ExeOwner);
        try {
            CopyPhotoInto(elsewhere + QStringLiteral("/anna.jpg"), photos,
                          QStringLiteral("new.jpg"));
            ADD_FAILURE() << "copied into a read-only folder";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot create file ") + photos + QStringLiteral("/new.jpg"));
        }
        QFile::setPermissions(photos, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(photoFiles(), (QStringList{QStringLiteral("anna.jpg"), QStringLiteral("empty.jpg")}));
}

}  // namespace
}  // namespace velmora::records
