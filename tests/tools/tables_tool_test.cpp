#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <cmath>

#include "platform/dbf/csv.h"
#include "platform/dbf/dbf_table.h"
#include "platform/dbf/dbf_tool.h"
#include "store/schemas.h"

using namespace velmora;
using namespace velmora::dbf;

namespace {

QByteArray Slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CsvCase {
    const char* name;
    QByteArray text;
    std::vector<std::vector<const char*>> rows;  // UTF-8
    QList<int> lines;
};

TEST(Csv, ParsesQuotingLineEndsAndLineNumbers) {
    const QList<CsvCase> cases = {
        {"plain LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"CRLF without final end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"quoted comma and quote", "x\n\"a,\"\"b\"\"\"\n", {{"x"}, {"a,\"b\""}}, {1, 2}},
        {"newline inside quotes",
         "x,y\n\"l1\nl2\",z\nfin,ok\n",
         {{"x", "y"}, {"l1\nl2", "z"}, {"fin", "ok"}},
         {1, 2, 4}},
        {"empty lines kept, without fields", "x\n\n\ny\n", {{"x"}, {}, {}, {"y"}}, {1, 2, 3, 4}},
        {"empty fields", ",\n\"\"\n", {{"", ""}, {""}}, {1, 2}},
        {"BOM and accents",
         "\xef\xbb\xbf"
         "é,ü\n",
         {{"é", "ü"}},
         {1}},
        {"blanks kept", " a , b \n", {{" a ", " b "}}, {1}},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CsvParse p = ParseCsv(c.text);
        ASSERT_TRUE(p.ok()) << p.error.toStdString();
        ASSERT_EQ(size_t(p.rows.size()), c.rows.size());
        for (qsizetype i = 0; i < p.rows.size(); ++i) {
            QStringList expected;
            for (const char* f : c.rows[size_t(i)]) expected.append(QString::fromUtf8(f));
            EXPECT_EQ(p.rows[i].fields, expected);
            EXPECT_EQ(p.rows[i].line, c.lines[i]);
        }
    }
}

TEST(Csv, MalformedInputNamesTheLine) {
    const QList<std::pair<QByteArray, QString>> cases = {
        {"a\n\"ouvert,b\nc\n",
         QStringLiteral("Ligne 2 : guillemet ouvrant sans guillemet fermant.")},
        {"a\n\"x\"y\n", QStringLiteral("Ligne 2 : texte après un guillemet fermant.")},
        {"a\nb\nc\"d\n",
         QStringLiteral("Ligne 3 : guillemet au milieu d'un champ non entouré de guillemets.")},
        {"a\n\xff\xfe\n", QStringLiteral("Le fichier CSV n'est pas en UTF-8.")},
        {"\"", QStringLiteral("Ligne 1 : guillemet ouvrant sans guillemet fermant.")},
    };
    for (const auto& [text, error] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ParseCsv(text).error, error);
    }
}

TEST(Csv, WrittenLinesParseBack) {
    const QStringList tricky{QStringLiteral("a,b"),      QStringLiteral("dit \"oui\""),
                             QStringLiteral("l1\r\nl2"), QString(),
                             QStringLiteral(" espace "), QStringLiteral("€")};
    const CsvParse p = ParseCsv(CsvLine(tricky) + CsvLine({QStringLiteral("x")}));
    ASSERT_TRUE(p.ok());
    ASSERT_EQ(p.rows.size(), 2);
    EXPECT_EQ(p.rows[0].fields, tricky);
    EXPECT_EQ(CsvLine({QStringLiteral("a"), QStringLiteral("b")}), QByteArray("a,b\r\n"));
    // A row of one blank field is not an empty line.
    EXPECT_EQ(CsvLine({QString()}), QByteArray("\"\"\r\n"));
}

class TablesTool : public ::testing::Test {
protected:
    void SetUp() override {
        Table::create(table, {{QStringLiteral("DATE"), FieldType::Date, 8, 0},
                              {QStringLiteral("LIBELLE"), FieldType::Character, 10, 0},
                              {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
                              {QStringLiteral("NOTE"), FieldType::Numeric, 5, 2},
                              {QStringLiteral("MOIS"), FieldType::Numeric, 4, 0},
                              {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}});
    }
    int run(const QStringList& args) {
        out.clear();
        err.clear();
        return RunTablesTool(args, &out, &err);
    }
    QString csv(const QByteArray& text) {
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    QTemporaryDir dir;
    QString table = dir.filePath(QStringLiteral("t.dbf"));
    QByteArray out, err;
};

TEST_F(TablesTool, ImportThenExportAndDump) {
    const QString rows =
        csv("libelle,DATE,flag,NOTE,MOIS,NOTES\n"
            "\"Noël, fête\",2008-12-25,T,12.5,12,\"ligne 1\nligne 2\"\n"
            "b,20080229,f,,,\n"
            "c,1/3/2008,,-3,3,\n");
    ASSERT_EQ(run({QStringLiteral("import"), table, rows}), 0) << err.constData();
    EXPECT_EQ(out, QByteArray("3 enregistrement(s) ajouté(s) à ") + table.toUtf8() + ".\n");
    {
        auto t = Table::open(table);
        t->setDeleted(1, true);
    }
    ASSERT_EQ(run({QStringLiteral("export"), table}), 0);
    EXPECT_EQ(out, QByteArray("DATE,LIBELLE,FLAG,NOTE,MOIS,NOTES\r\n"
                              "2008-12-25,\"Noël, fête\",T,12.50,12,\"ligne 1\nligne 2\"\r\n"
                              "2008-03-01,c,,-3.00,3,\r\n"));

    ASSERT_EQ(run({QStringLiteral("dump"), table}), 0);
    const QJsonObject root = QJsonDocument::fromJson(out).object();
    const QJsonArray fields = root[QStringLiteral("fields")].toArray();
    ASSERT_EQ(fields.size(), 6);
    EXPECT_EQ(fields[3].toObject(), (QJsonObject{{QStringLiteral("name"), QStringLiteral("NOTE")},
                                                 {QStringLiteral("type"), QStringLiteral("N")},
                                                 {QStringLiteral("width"), 5},
                                                 {QStringLiteral("decimals"), 2}}));
    const QJsonArray records = root[QStringLiteral("records")].toArray();
    ASSERT_EQ(records.size(), 3);
    const QJsonObject first = records[0].toObject()[QStringLiteral("values")].toObject();
    EXPECT_EQ(first[QStringLiteral("DATE")], QStringLiteral("2008-12-25"));
    EXPECT_EQ(first[QStringLiteral("NOTES")], QStringLiteral("ligne 1\nligne 2"));
    EXPECT_EQ(first[QStringLiteral("NOTE")].toDouble(), 12.5);
    EXPECT_EQ(first[QStringLiteral("FLAG")], true);
    EXPECT_TRUE(records[1].toObject()[QStringLiteral("deleted")].toBool());
    EXPECT_EQ(records[1].toObject()[QStringLiteral("values")].toObject()[QStringLiteral("DATE")],
              QStringLiteral("2008-02-29"));
    EXPECT_TRUE(records[2]
                    .toObject()[QStringLiteral("values")]
                    .toObject()[QStringLiteral("FLAG")]
                    .isNull());
}

// As in the program, trailing blanks of a text are the field's padding: a
// cell a spreadsheet left with blanks after it still fits its field.
TEST_F(TablesTool, TrailingBlanksOfATextAreItsPadding) {
    ASSERT_EQ(run({QStringLiteral("import"), table,
                   csv("LIBELLE,NOTES\n\"dix lettre     \",\"  mémo  \"\n  x  ,\n")}),
              0)
        << err.constData();
    auto t = Table::open(table);
    ASSERT_EQ(t->recordCount(), 2);
    EXPECT_EQ(t->value(0, 1), QStringLiteral("dix lettre"));
    EXPECT_EQ(t->value(0, 5), QStringLiteral("  mémo  "));  // a memo keeps its text
    EXPECT_EQ(t->value(1, 1), QStringLiteral("  x"));
    EXPECT_EQ(run({QStringLiteral("import"), table, csv("LIBELLE\nonze lettres  \n")}), 1);
}

TEST_F(TablesTool, ImportIsAllOrNothing) {
    const QByteArray before = Slurp(table);
    struct Case {
        const char* name;
        QByteArray csv;
        QString error;
    };
    const QList<Case> cases = {
        {"too long on line 3", "LIBELLE\nok\n\"deux\nlignes\"\n",
         QStringLiteral("Ligne 3 : Le texte du champ LIBELLE dépasse 10 caractères.")},
        {"unknown column", "LIBELLE,AGE\nx,1\n",
         QStringLiteral("Colonne inconnue : AGE (la table n'a pas ce champ).")},
        {"duplicate column", "MOIS,mois\n1,2\n",
         QStringLiteral("Colonne mois présente deux fois.")},
        {"bad date", "DATE\n2008-02-30\n",
         QStringLiteral("Ligne 2 : date « 2008-02-30 » invalide pour le champ DATE (AAAA-MM-JJ, "
                        "AAAAMMJJ ou JJ/MM/AAAA).")},
        {"bad number", "MOIS\n1e3\n",
         QStringLiteral("Ligne 2 : nombre « 1e3 » invalide pour le champ MOIS.")},
        {"number too wide", "MOIS\n12345\n",
         QStringLiteral(
             "Ligne 2 : Le nombre 12345 ne tient pas dans le champ MOIS (4 caractères au plus).")},
        {"bad logical", "FLAG\npeut-être\n",
         QStringLiteral(
             "Ligne 2 : valeur logique « peut-être » invalide pour le champ FLAG (T ou F).")},
        {"outside code page", "LIBELLE\nok\n\xe4\xb8\xad\n",
         QStringLiteral(
             "Ligne 3 : Le caractère « 中 » ne peut pas être enregistré dans le champ LIBELLE.")},
        {"missing cell", "LIBELLE,MOIS\nx\n", QStringLiteral("Ligne 2 : 1 valeurs au lieu de 2.")},
        {"unterminated quote", "LIBELLE\n\"x\n",
         QStringLiteral("Ligne 2 : guillemet ouvrant sans guillemet fermant.")},
        {"empty file", "", QStringLiteral("Le fichier CSV n'a pas de ligne d'en-tête.")},
        {"empty line between rows", "LIBELLE\nun\n\ndeux\n",
         QStringLiteral("Ligne 3 : ligne vide (un enregistrement vide s'écrit \"\").")},
        {"empty line in a one-column file", "MOIS\n\n",
         QStringLiteral("Ligne 2 : ligne vide (un enregistrement vide s'écrit \"\").")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run({QStringLiteral("import"), table, csv(c.csv)}), 1);
        EXPECT_EQ(QString::fromUtf8(err), c.error + u'\n');
        EXPECT_EQ(Slurp(table), before);
    }
}

// The system's cause in French, never its English text.
TEST_F(TablesTool, ACsvThatCannotBeReadIsToldInFrench) {
    const QByteArray before = Slurp(table);
    const QString folder = dir.filePath(QStringLiteral("dossier.csv"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dossier.csv")));
    const QString missing = dir.filePath(QStringLiteral("absent.csv"));
    EXPECT_EQ(run({QStringLiteral("import"), table, missing}), 1);
    EXPECT_EQ(
        QString::fromUtf8(err),
        QStringLiteral("Impossible de lire le fichier %1 : fichier introuvable.\n").arg(missing));
    EXPECT_EQ(run({QStringLiteral("import"), table, folder}), 1);
    EXPECT_EQ(
        QString::fromUtf8(err),
        QStringLiteral("Impossible de lire le fichier %1 : c'est un dossier, pas un fichier.\n")
            .arg(folder));
    EXPECT_EQ(Slurp(table), before);
}

TEST_F(TablesTool, CheckReportsFaultsAndUsageIsExitTwo) {
    Table::open(table)->append(
        {QDate(2008, 1, 2), QStringLiteral("x"), true, 1.0, 1, QStringLiteral("m")});
    EXPECT_EQ(run({QStringLiteral("check"), table}), 0) << err.constData();
    EXPECT_TRUE(err.isEmpty());

    QByteArray bytes = Slurp(table);
    const int dateAt = 32 + 6 * 32 + 1 + 1;
    ASSERT_EQ(bytes.mid(dateAt, 8), QByteArray("20080102"));
    bytes.replace(dateAt, 8, "20081399");
    {
        QFile f(table);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(run({QStringLiteral("check"), table}), 1);
    EXPECT_TRUE(err.contains("date « 20081399 » invalide dans l'enregistrement 1, champ DATE"))
        << err.constData();
    EXPECT_EQ(run({QStringLiteral("dump"), table}), 1);
    EXPECT_EQ(run({QStringLiteral("check"), dir.filePath(QStringLiteral("absent.dbf"))}), 1);
    EXPECT_TRUE(err.contains("absent.dbf"));

    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({QStringLiteral("dump")}), 2);
    EXPECT_EQ(run({QStringLiteral("frobnicate"), table}), 2);
    EXPECT_EQ(run({QStringLiteral("import"), table}), 2);
    EXPECT_EQ(run({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(out.contains("Codes de sortie"));
}

}  // namespace

namespace {

// Values a field of this shape can hold: blank, accented, quoted, on several
// lines, at its limits.
QVariantList Samples(const FieldSpec& f) {
    switch (f.type) {
        case FieldType::Character:
        case FieldType::Memo: {
            QVariantList texts;
            for (const QString& t :
                 {QString(), QStringLiteral("Élève à l'œuvre"), QStringLiteral("a,\"b\",c"),
                  QStringLiteral("l1\r\nl2\nl3"), QStringLiteral("\""), QStringLiteral(",")})
                texts.append(f.type == FieldType::Memo ? t : t.left(f.width));
            return texts;
        }
        case FieldType::Date:
            return {QDate(), QDate(2008, 2, 29), QDate(1999, 12, 31)};
        case FieldType::Logical:
            return {QVariant(), true, false};
        case FieldType::Numeric:
        case FieldType::Float: {
            const int whole = f.width - (f.decimals ? f.decimals + 1 : 0);
            const qlonglong top = qlonglong(std::pow(10, std::min(whole, 9))) - 1;
            if (f.decimals == 0) return {QVariant(), qlonglong(0), top, -top / 10};
            return {QVariant(), 0.0, double(top) + 0.25, -1.5};
        }
    }
    return {};
}

// Export then import gives back every record, over the schema of each of
// the program's tables.
TEST(CsvRoundTrip, EveryTableGetsBackWhatItExported) {
    for (const store::TableSchema& schema : store::Schemas()) {
        SCOPED_TRACE(schema.fileName.toStdString());
        QTemporaryDir dir;
        const QString from = dir.filePath(QStringLiteral("from.dbf"));
        const QString to = dir.filePath(QStringLiteral("to.dbf"));
        Table::create(from, schema.fields);
        Table::create(to, schema.fields);
        auto t = Table::open(from);
        QList<QVariantList> rows;
        rows.append(QVariantList(schema.fields.size()));  // every field blank
        rows.append(QVariantList(schema.fields.size()));  // twice
        for (int k = 0; k < 6; ++k) {
            QVariantList row;
            for (const FieldSpec& f : t->fields()) {
                const QVariantList s = Samples(f);
                row.append(s[(k + int(row.size())) % s.size()]);
            }
            rows.append(row);
        }
        for (const QVariantList& row : rows) t->append(row);
        const QByteArray csv = ExportCsv(*t);
        auto back = Table::open(to);
        QString error;
        ASSERT_EQ(ImportCsv(*back, csv, &error), rows.size()) << error.toStdString();
        for (int r = 0; r < t->recordCount(); ++r) EXPECT_EQ(back->values(r), t->values(r)) << r;
    }
}

// The export reads texts and dates from the stored bytes: the same CSV as
// decoding each value, in every code page the engine reads, and in pieces.
TEST(CsvExport, EachCodePageGivesTheDecodedTextsQuotedAsNeeded) {
    const QList<FieldSpec> fields{{QStringLiteral("DATE"), FieldType::Date, 8, 0},
                                  {QStringLiteral("TEXTE"), FieldType::Character, 30, 0},
                                  {QStringLiteral("FLAG"), FieldType::Logical, 1, 0},
                                  {QStringLiteral("NOTE"), FieldType::Numeric, 5, 2}};
    const QList<QVariantList> rows{
        {QDate(2026, 3, 9), QStringLiteral("Révision « maths »"), true, 12.5},
        {QDate(), QStringLiteral("un, deux"), false, QVariant()},
        {QDate(2008, 2, 29), QStringLiteral("dit \"oui\""), QVariant(), 7},
        {QDate(1999, 12, 31), QString(), true, 0}};
    const QByteArray expected = QStringLiteral(
                                    "DATE,TEXTE,FLAG,NOTE\r\n"
                                    "2026-03-09,Révision « maths »,T,12.50\r\n"
                                    ",\"un, deux\",F,\r\n"
                                    "2008-02-29,\"dit \"\"oui\"\"\",,7.00\r\n"
                                    "1999-12-31,,T,0.00\r\n")
                                    .toUtf8();
    for (Codepage codepage : {Codepage::Cp1252, Codepage::Cp850, Codepage::Cp437}) {
        SCOPED_TRACE(int(codepage));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.dbf"));
        Table::create(path, fields, codepage);
        auto t = Table::open(path);
        t->appendAll(rows);
        t->setDeleted(1, true);
        t->append(rows[1]);  // a deleted record is left out, its copy kept
        QByteArray want = expected;
        want.replace(",\"un, deux\",F,\r\n", "");
        want += ",\"un, deux\",F,\r\n";
        EXPECT_EQ(ExportCsv(*t), want);
    }
}

// Memos of any length, quoted when they hold a quote or a line break: the
// room the export makes for a record follows its memo.
TEST(CsvExport, MemosOfAnyLengthAreWrittenWholeAndQuoted) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    Table::create(path, {{QStringLiteral("CODE"), FieldType::Character, 3, 0},
                         {QStringLiteral("NOTES"), FieldType::Memo, 10, 0}});
    auto t = Table::open(path);
    const QString longNote = QString(3000, u'é') + QStringLiteral("\n\"fin\"");
    t->appendAll({{QStringLiteral("A"), QStringLiteral("court")},
                  {QStringLiteral("B"), longNote},
                  {QStringLiteral("C"), QVariant()}});
    QString quoted = longNote;
    quoted.replace(u'"', QStringLiteral("\"\""));
    EXPECT_EQ(ExportCsv(*t), (QStringLiteral("CODE,NOTES\r\nA,court\r\nB,\"") + quoted +
                              QStringLiteral("\"\r\nC,\r\n"))
                                 .toUtf8());
}

TEST(CsvExport, ALargeTableIsHandedOnInPieces) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.dbf"));
    const QList<FieldSpec> fields{{QStringLiteral("TEXTE"), FieldType::Character, 40, 0}};
    Table::create(path, fields);
    auto t = Table::open(path);
    QList<QVariantList> rows;
    for (int i = 0; i < 5000; ++i) rows.append({QStringLiteral("Tâche numéro %1").arg(i)});
    rows.append({QString()});  // a lone blank field is written ""
    t->appendAll(rows);
    QList<QByteArray> pieces;
    ExportCsv(*t, [&](QByteArrayView piece) { pieces.append(piece.toByteArray()); });
    EXPECT_GT(pieces.size(), 1);
    EXPECT_EQ(pieces.join(), ExportCsv(*t));
    EXPECT_TRUE(pieces.join().endsWith(QByteArray("Tâche numéro 4999\r\n\"\"\r\n")));
}

}  // namespace
