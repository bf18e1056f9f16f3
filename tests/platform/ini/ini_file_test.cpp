#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "common/error.h"

using velmora::Error;
using velmora::ValueRefused;
using velmora::ini::ReadValue;
using velmora::ini::WriteValue;
using velmora::ini::WriteValues;

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

class IniFile : public ::testing::Test {
protected:
    QString path() const { return dir_.path() + QStringLiteral("/velmora.ini"); }
    void put(const QByteArray& bytes) const {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray bytes() const {
        QFile f(path());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    std::optional<QString> read(const char* section, const char* key) const {
        return ReadValue(path(), QString::fromUtf8(section), QString::fromUtf8(key));
    }
    void write(const char* section, const char* key, const QString& value) const {
        WriteValue(path(), QString::fromUtf8(section), QString::fromUtf8(key), value);
    }

    QTemporaryDir dir_;
};

TEST_F(IniFile, MissingFileReadsAbsentAndIsCreatedUtf8WithoutBom) {
    EXPECT_EQ(read("options", "name"), std::nullopt);
    write("options", "name", QStringLiteral("Zoé"));
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=Zo\xC3\xA9\n"));
    EXPECT_EQ(read("options", "name"), QStringLiteral("Zoé"));
    EXPECT_EQ(read("options", "class"), std::nullopt);
    EXPECT_EQ(read("place", "name"), std::nullopt);
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("velmora.ini")});
}

TEST_F(IniFile, NamesMatchWithoutCaseValuesStayAsWritten) {
    put("[Options]\nImage=/x/a.jpg\nalarm=NO\n");
    EXPECT_EQ(read("options", "image"), QStringLiteral("/x/a.jpg"));
    EXPECT_EQ(read("OPTIONS", "IMAGE"), QStringLiteral("/x/a.jpg"));
    EXPECT_EQ(read("options", "alarm"), QStringLiteral("NO"));
    // Rewriting under another case replaces the line, keeping the file's spelling.
    write("options", "IMAGE", QStringLiteral("/y/b.jpg"));
    EXPECT_EQ(bytes(), QByteArray("[Options]\nImage=/y/b.jpg\nalarm=NO\n"));
}

TEST_F(IniFile, RewriteKeepsEveryOtherLineAndTheOrder) {
    const QByteArray before =
        "; réglages\n"
        "[place]\n"
        "NormPos=1,2,3,4\n"
        "\n"
        "[options]\n"
        "  name = Paul  \n"
        "# a comment\n"
        "class=4e B\n"
        "junk without equals\n"
        "\n"
        "[other]\n"
        "name=keep\n";
    put(before);
    write("options", "name", QStringLiteral("Léa"));
    write("options", "school", QStringLiteral("Collège"));
    EXPECT_EQ(QString::fromUtf8(bytes()), QStringLiteral("; réglages\n"
                                                         "[place]\n"
                                                         "NormPos=1,2,3,4\n"
                                                         "\n"
                                                         "[options]\n"
                                                         "name=Léa\n"
                                                         "# a comment\n"
                                                         "class=4e B\n"
                                                         "school=Collège\n"
                                                         "junk without equals\n"
                                                         "\n"
                                                         "[other]\n"
                                                         "name=keep\n"));
    EXPECT_EQ(read("other", "name"), QStringLiteral("keep"));
}

TEST_F(IniFile, ValuesAreTrimmedAndAnEmptyValueIsPresent) {
    put("[options]\n  name   =   Paul Martin \t\nclass=\n");
    EXPECT_EQ(read("options", "name"), QStringLiteral("Paul Martin"));
    EXPECT_EQ(read("options", "class"), QString());
}

TEST_F(IniFile, CrlfIsReadAndKept) {
    put("[options]\r\nname=Paul\r\n\r\n[place]\r\nFlags=0\r\n");
    EXPECT_EQ(read("options", "name"), QStringLiteral("Paul"));
    write("options", "name", QStringLiteral("Léa"));
    write("options", "ico", QStringLiteral("yes"));
    write("new", "k", QStringLiteral("v"));
    EXPECT_EQ(bytes(), QByteArray("[options]\r\nname=L\xC3\xA9"
                                  "a\r\nico=yes\r\n\r\n[place]\r\n"
                                  "Flags=0\r\n[new]\r\nk=v\r\n"));
}

TEST_F(IniFile, LastLineWithoutEndingIsNotJoined) {
    put("[options]\nname=Paul");
    write("options", "class", QStringLiteral("3e"));
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=Paul\nclass=3e\n"));
    put("[place]\nFlags=0");
    write("options", "ico", QStringLiteral("no"));
    EXPECT_EQ(bytes(), QByteArray("[place]\nFlags=0\n[options]\nico=no\n"));
}

TEST_F(IniFile, Utf8WithBomIsReadAndTheBomKept) {
    put("\xEF\xBB\xBF[options]\nname=Zo\xC3\xA9\n");
    EXPECT_EQ(read("options", "name"), QStringLiteral("Zoé"));
    write("options", "class", QStringLiteral("5e"));
    EXPECT_EQ(bytes(), QByteArray("\xEF\xBB\xBF[options]\nname=Zo\xC3\xA9\nclass=5e\n"));
}

TEST_F(IniFile, Cp1252IsReadAndWrittenBackInCp1252) {
    // é, € and an undefined byte (0x81) in other lines must come back untouched.
    put("; \x81 \x80\n[options]\nname=Zo\xE9\nschool=\x9C"
        "uvre\n");
    EXPECT_EQ(read("options", "name"), QStringLiteral("Zoé"));
    EXPECT_EQ(read("options", "school"), QStringLiteral("œuvre"));
    write("options", "class", QStringLiteral("Cœur à 5€"));
    EXPECT_EQ(bytes(), QByteArray("; \x81 \x80\n[options]\nname=Zo\xE9\nschool=\x9C"
                                  "uvre\n"
                                  "class=C\x9C"
                                  "ur \xE0 5\x80\n"));
}

TEST_F(IniFile, Cp1252FileTakingACharacterOutsideItBecomesUtf8) {
    put("[options]\nname=Zo\xE9\n");
    write("options", "class", QStringLiteral("Łódź"));
    EXPECT_EQ(read("options", "name"), QStringLiteral("Zoé"));
    EXPECT_EQ(read("options", "class"), QStringLiteral("Łódź"));
    EXPECT_EQ(bytes(), QStringLiteral("[options]\nname=Zoé\nclass=Łódź\n").toUtf8());
}

struct MalformedCase {
    const char* name;
    QByteArray content;
    const char* key;
    std::optional<QString> expected;  // value of `key` in [options]
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class IniMalformed : public IniFile, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(IniMalformed, IsReadWithoutFailingAndKeptOnRewrite) {
    const MalformedCase& c = GetParam();
    put(c.content);
    EXPECT_EQ(read("options", c.key), c.expected);
    write("options", "written", QStringLiteral("v"));
    const QByteArray after = bytes();
    // Every original line is still there, and the value reads back.
    for (const QByteArray& line : c.content.split('\n'))
        EXPECT_TRUE(after.contains(line)) << line.constData();
    EXPECT_EQ(read("options", "written"), QStringLiteral("v"));
    EXPECT_EQ(read("options", c.key), c.expected);
}

const QByteArray kLong(300000, 'x');
constexpr char kControl[] = "[options]\n\x01\x02\n\x1bjunk\nname=a\x7f\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, IniMalformed,
    ::testing::Values(
        MalformedCase{"Empty", "", "name", std::nullopt},
        MalformedCase{"OnlyHeader", "[options]", "name", std::nullopt},
        MalformedCase{"UnterminatedSectionKeepsCurrent", "[options]\nname=a\n[broken\nclass=b\n",
                      "class", QStringLiteral("b")},
        MalformedCase{"UnterminatedSectionDoesNotOpen", "[options\nname=a\n", "name", std::nullopt},
        MalformedCase{"NoEqualsAndEmptyKey", "[options]\njunk\n=orphan\n ==\nname=ok\n", "name",
                      QStringLiteral("ok")},
        MalformedCase{"KeyBeforeAnySection", "name=global\n[options]\n", "name", std::nullopt},
        MalformedCase{"TruncatedUtf8FallsBackToCp1252", "[options]\nname=Zo\xC3", "name",
                      QStringLiteral("ZoÃ")},
        MalformedCase{"TruncatedHeader", "[options]\nname=a\n[opt", "name", QStringLiteral("a")},
        MalformedCase{"ControlBytes", kControl, "name", QStringLiteral("a\x7f")},
        MalformedCase{"LoneCarriageReturns", "[options]\rname=a\r\n", "name", std::nullopt},
        MalformedCase{"SectionWithTrailingText", "[ Options ] trailing\nname=a\n", "name",
                      QStringLiteral("a")},
        MalformedCase{"FirstOfDuplicateKeysWins", "[options]\nname=a\nname=b\n", "name",
                      QStringLiteral("a")},
        MalformedCase{"SecondSectionOfSameNameIsSearched",
                      "[options]\nclass=c\n[place]\nFlags=1\n[OPTIONS]\nname=n\n", "name",
                      QStringLiteral("n")},
        MalformedCase{"VeryLongLine", "[options]\nname=" + kLong + "\n", "name",
                      QString::fromLatin1(kLong)}),
    [](const ::testing::TestParamInfo<MalformedCase>& param) {
        return std::string(param.param.name);
    });

// Random files of INI-like bytes: writing one value never changes what any
// other section or key reads, and the written value reads back.
TEST_F(IniFile, WritingOneValueLeavesEveryOtherValueAsItWas) {
    static const char alphabet[] = "[]=\n\r; \tabAB\xC3\xA9\xE9\x80#";
    const QStringList names = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("ab")};
    QRandomGenerator random(20080101);
    for (int round = 0; round < 300; ++round) {
        QByteArray content;
        const int length = int(random.bounded(80));
        for (int i = 0; i < length; ++i)
            content.append(alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
        put(content);
        std::vector<std::optional<QString>> before;
        for (const QString& section : names)
            for (const QString& key : names) before.push_back(ReadValue(path(), section, key));

        const QString& section = names[int(random.bounded(3))];
        const QString& key = names[int(random.bounded(3))];
        WriteValue(path(), section, key, QStringLiteral("v"));
        ASSERT_EQ(ReadValue(path(), section, key), QStringLiteral("v"))
            << content.toHex().constData();
        size_t i = 0;
        for (const QString& s : names)
            for (const QString& k : names) {
                if (SameName(s, section) && SameName(k, key)) {
                    ++i;
                    continue;
                }
                EXPECT_EQ(ReadValue(path(), s, k), before[i++])
                    << content.toHex().constData() << " " << s.toStdString() << "/"
                    << k.toStdString();
            }
    }
}

TEST_F(IniFile, FileOverOneMebibyteIsRefusedAndLeftAlone) {
    const QByteArray big = "[options]\nname=a\n; " + QByteArray(1024 * 1024, 'x') + "\n";
    put(big);
    EXPECT_THROW(read("options", "name"), Error);
    EXPECT_THROW(write("options", "name", QStringLiteral("b")), Error);
    EXPECT_EQ(bytes(), big);
}

// A NUL byte is in no text file: such a file is not rewritten line by line,
// which would only damage it further.
TEST_F(IniFile, ABinaryFileIsRefusedAndLeftAlone) {
    const QByteArray binary =
        QByteArray("[options]\nname=a\n\0\x01\x02", 16) + QByteArray(40, '\0');
    put(binary);
    EXPECT_THROW(read("options", "name"), velmora::ini::Unusable);
    EXPECT_THROW(write("options", "name", QStringLiteral("b")), velmora::ini::Unusable);
    EXPECT_EQ(bytes(), binary);
    const auto problem = velmora::ini::Problem(path());
    ASSERT_TRUE(problem);
    EXPECT_EQ(
        *problem,
        QStringLiteral("Le fichier de paramètres « %1 » n'est pas un fichier texte.").arg(path()));
    put("[options]\nname=a\n");
    EXPECT_EQ(velmora::ini::Problem(path()), std::nullopt);
}

TEST_F(IniFile, WriteThatWouldPassTheLimitIsRefused) {
    put("[options]\nname=a\n");
    EXPECT_THROW(write("options", "name", QString(1024 * 1024, QLatin1Char('y'))), Error);
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=a\n"));
}

TEST_F(IniFile, LineBreaksInNamesOrValuesAreRefusedBeforeWriting) {
    put("[options]\nname=a\n");
    EXPECT_THROW(write("options", "name", QStringLiteral("x\n[place]\nFlags=9")), ValueRefused);
    EXPECT_THROW(write("options", "name", QStringLiteral("x\ry")), ValueRefused);
    EXPECT_THROW(write("options", "na=me", QStringLiteral("x")), ValueRefused);
    EXPECT_THROW(write("options", "", QStringLiteral("x")), ValueRefused);
    EXPECT_THROW(write("opt]ions", "name", QStringLiteral("x")), ValueRefused);
    EXPECT_THROW(WriteValues(path(), QStringLiteral("options"),
                             {{QStringLiteral("class"), QStringLiteral("ok")},
                              {QStringLiteral("name"), QStringLiteral("bad\n")}}),
                 ValueRefused);
    EXPECT_EQ(bytes(), QByteArray("[options]\nname=a\n"));
}

TEST_F(IniFile, SeveralValuesGoInOneRewrite) {
    put("[place]\nFlags=0\n");
    WriteValues(path(), QStringLiteral("place"),
                {{QStringLiteral("Flags"), QStringLiteral("2")},
                 {QStringLiteral("NormPos"), QStringLiteral("1,2,3,4")}});
    EXPECT_EQ(bytes(), QByteArray("[place]\nFlags=2\nNormPos=1,2,3,4\n"));
}

TEST_F(IniFile, NothingIsCachedBetweenCalls) {
    write("options", "name", QStringLiteral("a"));
    put("[options]\nname=changed outside\n");
    EXPECT_EQ(read("options", "name"), QStringLiteral("changed outside"));
    QFile::remove(path());
    EXPECT_EQ(read("options", "name"), std::nullopt);
}

TEST_F(IniFile, AFolderInPlaceOfTheFileIsAnError) {
    QDir(dir_.path()).mkdir(QStringLiteral("velmora.ini"));
    EXPECT_THROW(read("options", "name"), Error);
    EXPECT_THROW(write("options", "name", QStringLiteral("a")), Error);
}

TEST_F(IniFile, UnwritableFolderIsAnErrorThatNamesTheFile) {
    const QString sub = dir_.path() + QStringLiteral("/missing/velmora.ini");
    try {
        WriteValue(sub, QStringLiteral("options"), QStringLiteral("name"), QStringLiteral("a"));
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_TRUE(e.message().contains(sub)) << e.what();
    }
}

}  // namespace
