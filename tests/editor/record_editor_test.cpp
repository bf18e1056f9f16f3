// The record editor on a real table, against a main window that records what
// it is asked: the states, the four buttons, the table's read-only switch,
// the records on disk, the navigation lock and the calendar refresh.
#include "editor/logic/record_editor.h"

#include <gtest/gtest.h>

#include "platform/dbf/dbf_table.h"
#include "store/database.h"
#include "support/data_folder.h"
#include "support/recording_shell.h"

namespace velmora::editor {
namespace {

using testing::ProgramFolder;
using testing::RecordingShell;

const QString kNom = QStringLiteral("NOM");
const QString kDuplicate = QStringLiteral("Cette matière existe déjà !");

QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// The subjects table with the given names, read-only, on the first record.
class RecordEditorTest : public ::testing::Test {
protected:
    RecordEditorTest() {
        db.setDataPath(folder.dataPath());
        db.ensureOpen(store::TableId::Matieres);
    }
    store::Dataset& table() { return db.matieres(); }
    void fill(const QStringList& names) {
        store::Dataset& t = table();
        t.setReadOnly(false);
        t.first();
        while (!t.isEmpty()) t.deleteRecord();
        for (const QString& name : names) {
            t.append();
            t.setValue(kNom, name);
            t.post();
        }
        t.setReadOnly(true);
        t.first();
    }
    // NOM of every live record, as another reader of the file sees it.
    QStringList onDisk() const {
        auto file = dbf::Table::open(folder.dataPath() + QStringLiteral("matieres.dbf"));
        QStringList out;
        for (int i = 0; i < file->recordCount(); ++i)
            if (!file->isDeleted(i)) out << file->value(i, 0).toString();
        return out;
    }
    // The buttons and panel shown, as letters: Add, Modify, Delete, Quit, Panel.
    static QString Shown(const EditorLayout& l) {
        QString s;
        if (l.addShown) s += u'A';
        if (l.modifyShown) s += u'M';
        if (l.deleteShown) s += u'D';
        if (l.quitShown) s += u'Q';
        if (l.panelShown) s += u'P';
        return s;
    }

    ProgramFolder folder;
    store::Database db;
    RecordingShell shell;
};

enum class Verdict { Pass, Refuse, No };

struct Row {
    const char* name;
    std::initializer_list<const char*> before;  // NOM of the records at the start
    EditorState start;
    EditorButton press;
    Verdict verdict;  // of the page's check, or the answer to the delete question
    EditorState state;
    const char* addCaption;
    const char* modifyCaption;
    const char* shown;
    bool writable;
    std::initializer_list<const char*> onDisk;
    bool locked;
    int refreshes;
};

TEST_F(RecordEditorTest, EachStateAndButtonGivesItsStateButtonsTableLockAndRefresh) {
    using B = EditorButton;
    using S = EditorState;
    const Verdict P = Verdict::Pass;
    // name, records before, start state, button, verdict
    //   -> state, add caption, modify caption, shown (Add Modify Delete Quit Panel),
    //      table writable, records on disk, navigation locked, calendar refreshes
    // clang-format off
    const Row rows[] = {
        {"add begins", {}, S::Browsing, B::Add, P, S::Adding, "Valider", "Modifier", "AQP", true, {}, true, 0},
        {"add validated", {}, S::Adding, B::Add, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Algèbre"}, false, 1},
        {"add refused", {}, S::Adding, B::Add, Verdict::Refuse, S::Adding, "Valider", "Modifier", "AQP", true, {}, true, 0},
        {"add abandoned", {}, S::Adding, B::Quit, P, S::Browsing, "Ajouter", "Modifier", "A", false, {}, false, 0},
        {"add abandoned beside a record", {"Maths"}, S::Adding, B::Quit, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Maths"}, false, 0},
        {"modify begins", {"Maths"}, S::Browsing, B::Modify, P, S::Modifying, "Ajouter", "Valider", "MQP", true, {"Maths"}, true, 0},
        {"modify validated", {"Maths"}, S::Modifying, B::Modify, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Algèbre"}, false, 1},
        {"modify refused", {"Maths"}, S::Modifying, B::Modify, Verdict::Refuse, S::Modifying, "Ajouter", "Valider", "MQP", true, {"Maths"}, true, 0},
        {"modify abandoned", {"Maths"}, S::Modifying, B::Quit, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Maths"}, false, 0},
        {"delete on yes", {"Maths", "Latin"}, S::Browsing, B::Delete, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Latin"}, false, 1},
        {"delete of the last record", {"Maths"}, S::Browsing, B::Delete, P, S::Browsing, "Ajouter", "Modifier", "A", false, {}, false, 1},
        {"delete on no", {"Maths"}, S::Browsing, B::Delete, Verdict::No, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Maths"}, false, 0},
        // What a hidden or inactive button would do: nothing.
        {"modify without a record", {}, S::Browsing, B::Modify, P, S::Browsing, "Ajouter", "Modifier", "A", false, {}, false, 0},
        {"delete without a record", {}, S::Browsing, B::Delete, P, S::Browsing, "Ajouter", "Modifier", "A", false, {}, false, 0},
        {"quit while browsing", {"Maths"}, S::Browsing, B::Quit, P, S::Browsing, "Ajouter", "Modifier", "AMD", false, {"Maths"}, false, 0},
        {"delete while adding", {"Maths"}, S::Adding, B::Delete, P, S::Adding, "Valider", "Modifier", "AQP", true, {"Maths"}, true, 0},
        {"modify while adding", {"Maths"}, S::Adding, B::Modify, P, S::Adding, "Valider", "Modifier", "AQP", true, {"Maths"}, true, 0},
        {"add while modifying", {"Maths"}, S::Modifying, B::Add, P, S::Modifying, "Ajouter", "Valider", "MQP", true, {"Maths"}, true, 0},
        {"delete while modifying", {"Maths"}, S::Modifying, B::Delete, P, S::Modifying, "Ajouter", "Valider", "MQP", true, {"Maths"}, true, 0},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fill(Texts(row.before));
        Verdict verdict = Verdict::Pass;
        RecordEditorPage page;
        page.checks = {[&]() -> std::optional<Refusal> {
            if (verdict == Verdict::Refuse) return Refusal{kDuplicate};
            return std::nullopt;
        }};
        RecordEditor editor(table(), shell, page);
        if (row.start != EditorState::Browsing) {
            editor.press(row.start == EditorState::Adding ? B::Add : B::Modify);
            ASSERT_EQ(editor.state(), row.start);
            table().setValue(kNom, QStringLiteral("Algèbre"));
        }
        shell.refreshes = 0;
        verdict = row.verdict;
        shell.answers = {row.verdict != Verdict::No};

        editor.press(row.press);

        const EditorLayout l = editor.layout();
        EXPECT_EQ(editor.state(), row.state);
        EXPECT_EQ(l.addCaption, QString::fromUtf8(row.addCaption));
        EXPECT_EQ(l.modifyCaption, QString::fromUtf8(row.modifyCaption));
        EXPECT_EQ(l.deleteCaption, QStringLiteral("Supprimer"));
        EXPECT_EQ(l.quitCaption, QStringLiteral("Abandonner"));
        EXPECT_EQ(Shown(l), QString::fromLatin1(row.shown));
        EXPECT_EQ(!table().isReadOnly(), row.writable);
        EXPECT_EQ(table().isEditing(), row.state != EditorState::Browsing);
        EXPECT_EQ(onDisk(), Texts(row.onDisk));
        EXPECT_EQ(shell.locked, row.locked);
        EXPECT_EQ(l.navigationLocked, row.locked);
        EXPECT_EQ(shell.refreshes, row.refreshes);
        EXPECT_EQ(editor.refusal(),
                  row.verdict == Verdict::Refuse && row.state != EditorState::Browsing ? kDuplicate
                                                                                       : QString());
        shell.answers.clear();
        // Leaves the next row a browsing table and an unlocked window.
        editor.press(B::Quit);
    }
}

TEST_F(RecordEditorTest, ThePagesStepsAndTheWindowsCallsComeInTheirOrder) {
    fill(Texts({"Maths"}));
    QStringList& log = shell.events;
    RecordEditorPage page;
    auto kind = [](Change c) {
        return c == Change::Add      ? QStringLiteral("add")
               : c == Change::Modify ? QStringLiteral("modify")
                                     : QStringLiteral("delete");
    };
    page.prepare = [&](Change c) {
        log << QStringLiteral("prepare ") + kind(c) +
                   (table().isReadOnly() ? QStringLiteral(" read-only") : QString());
        return true;
    };
    page.started = [&](Change c) {
        log << QStringLiteral("started ") + kind(c) +
                   (table().isEditing() ? QStringLiteral(" open") : QString());
    };
    page.checks = {[&]() -> std::optional<Refusal> {
                       log << QStringLiteral("check 1");
                       return std::nullopt;
                   },
                   [&]() -> std::optional<Refusal> {
                       log << QStringLiteral("check 2");
                       return std::nullopt;
                   }};
    page.beforePost = [&](Change c) {
        log << QStringLiteral("before post ") + kind(c) +
                   (table().isEditing() ? QStringLiteral(" open") : QString());
    };
    page.posted = [&](Change c) {
        log << QStringLiteral("posted ") + kind(c) +
                   (table().isReadOnly() ? QStringLiteral(" read-only") : QString());
    };
    page.deleteQuestion = [&] { return QStringLiteral("Supprimer ?"); };
    page.cascade = [&] {
        log << QStringLiteral("cascade") +
                   (table().isReadOnly() ? QString() : QStringLiteral(" writable"));
        return true;
    };
    page.afterDelete = [&](bool deleted) {
        log << QStringLiteral("after delete ") + (deleted ? u'1' : u'0');
    };
    RecordEditor editor(table(), shell, page);

    editor.press(EditorButton::Add);
    table().setValue(kNom, QStringLiteral("Latin"));
    editor.press(EditorButton::Add);
    EXPECT_EQ(log, Texts({"prepare add read-only", "lock", "started add open", "check 1", "check 2",
                          "before post add open", "unlock", "posted add read-only", "refresh"}));
    log.clear();
    table().first();
    editor.press(EditorButton::Modify);
    editor.press(EditorButton::Modify);
    EXPECT_EQ(
        log, Texts({"prepare modify read-only", "lock", "started modify open", "check 1", "check 2",
                    "before post modify open", "unlock", "posted modify read-only", "refresh"}));
    log.clear();
    editor.press(EditorButton::Delete);
    EXPECT_EQ(log, Texts({"prepare delete read-only", "ask", "cascade writable", "after delete 1",
                          "refresh"}));
    EXPECT_EQ(shell.questions, Texts({"Supprimer ?"}));
    EXPECT_EQ(onDisk(), Texts({"Latin"}));
    EXPECT_TRUE(table().isReadOnly());
}

TEST_F(RecordEditorTest, TheFirstRefusingCheckEndsTheClickAndTheNextPressClearsItsMessage) {
    int secondChecks = 0;
    RecordEditorPage page;
    page.checks = {[&]() -> std::optional<Refusal> {
                       if (table().text(kNom).isEmpty()) return Refusal{kDuplicate};
                       return std::nullopt;
                   },
                   [&]() -> std::optional<Refusal> {
                       ++secondChecks;
                       return std::nullopt;
                   }};
    RecordEditor editor(table(), shell, page);
    int announced = 0;
    QObject::connect(&editor, &RecordEditor::layoutChanged, [&] { ++announced; });
    editor.press(EditorButton::Add);
    editor.press(EditorButton::Add);
    EXPECT_EQ(editor.refusal(), kDuplicate);
    EXPECT_EQ(secondChecks, 0);
    EXPECT_GT(announced, 0);
    table().setValue(kNom, QStringLiteral("Chimie"));
    editor.press(EditorButton::Add);
    EXPECT_EQ(editor.refusal(), QString());
    EXPECT_EQ(secondChecks, 1);
    EXPECT_EQ(onDisk(), Texts({"Chimie"}));
}

TEST_F(RecordEditorTest, APageThatRefusesToBeginOrToDeleteChangesNothing) {
    fill(Texts({"Maths"}));
    bool cascadeAgrees = false;
    QList<bool> afterDelete;
    RecordEditorPage page;
    page.prepare = [](Change c) { return c == Change::Delete; };
    page.cascade = [&] { return cascadeAgrees; };
    page.afterDelete = [&](bool deleted) { afterDelete << deleted; };
    RecordEditor editor(table(), shell, page);
    editor.press(EditorButton::Add);
    editor.press(EditorButton::Modify);
    EXPECT_EQ(editor.state(), EditorState::Browsing);
    EXPECT_TRUE(table().isReadOnly());
    EXPECT_FALSE(table().isEditing());
    EXPECT_TRUE(shell.events.isEmpty());  // no lock, no refresh

    editor.press(EditorButton::Delete);  // the record cannot be found again
    shell.answers = {false};
    editor.press(EditorButton::Delete);  // "Non"
    EXPECT_EQ(afterDelete, (QList<bool>{false, false}));
    EXPECT_EQ(shell.refreshes, 0);
    EXPECT_EQ(onDisk(), Texts({"Maths"}));
    EXPECT_TRUE(table().isReadOnly());
    cascadeAgrees = true;
    editor.press(EditorButton::Delete);
    EXPECT_EQ(afterDelete.last(), true);
    EXPECT_TRUE(onDisk().isEmpty());
}

TEST_F(RecordEditorTest, AModalDialogsEditorNeitherLocksNorRefreshes) {
    RecordEditorPage page;
    page.locksNavigation = false;
    page.refreshAfterPost = page.refreshAfterDelete = false;
    RecordEditor editor(table(), shell, page);
    editor.press(EditorButton::Add);
    EXPECT_FALSE(shell.locked);
    table().setValue(kNom, QStringLiteral("Dessin"));
    editor.press(EditorButton::Add);
    editor.press(EditorButton::Delete);
    EXPECT_TRUE(onDisk().isEmpty());
    EXPECT_TRUE(shell.events.filter(QStringLiteral("lock")).isEmpty());
    EXPECT_EQ(shell.refreshes, 0);
}

TEST_F(RecordEditorTest, APressDuringTheEditorsOwnQuestionIsIgnored) {
    RecordEditorPage page;
    RecordEditor* self = nullptr;
    page.checks = {[&]() -> std::optional<Refusal> {
        if (!shell.askQuestion(QStringLiteral(" La tâche antérieure à aujourd'hui. Approuvé ?")))
            return Refusal{};
        return std::nullopt;
    }};
    RecordEditor editor(table(), shell, page);
    self = &editor;
    // A second click arrives while the question's loop runs.
    shell.duringQuestion = [&] {
        self->press(EditorButton::Add);
        self->press(EditorButton::Quit);
    };
    editor.press(EditorButton::Add);
    table().setValue(kNom, QStringLiteral("Histoire"));
    editor.press(EditorButton::Add);
    EXPECT_EQ(shell.questions.size(), 1);
    EXPECT_EQ(editor.state(), EditorState::Browsing);
    EXPECT_EQ(onDisk(), Texts({"Histoire"}));
}

TEST_F(RecordEditorTest, APageMayKeepItsLastRecordFromDeletion) {
    fill(Texts({"Maths"}));
    RecordEditorPage page;
    page.canDelete = [this] { return table().recordCount() >= 2; };
    RecordEditor editor(table(), shell, page);
    EXPECT_EQ(Shown(editor.layout()), QStringLiteral("AM"));
    editor.press(EditorButton::Delete);
    EXPECT_TRUE(shell.questions.isEmpty());
    editor.press(EditorButton::Add);
    table().setValue(kNom, QStringLiteral("Latin"));
    editor.press(EditorButton::Add);
    EXPECT_EQ(Shown(editor.layout()), QStringLiteral("AMD"));
    editor.press(EditorButton::Delete);
    EXPECT_EQ(onDisk().size(), 1);
    EXPECT_EQ(Shown(editor.layout()), QStringLiteral("AM"));
}

// The marks page moves from mark to mark within one modification: the
// change to the one it leaves is kept, and Valider stores the last one.
TEST_F(RecordEditorTest, AModificationMayMoveFromRecordToRecord) {
    fill(Texts({"Maths", "Latin", "Grec"}));
    RecordEditor editor(table(), shell, {});
    editor.press(EditorButton::Modify);
    table().setValue(kNom, QStringLiteral("Algèbre"));
    ASSERT_TRUE(table().locate({kNom}, {QStringLiteral("Grec")}));  // saves the first
    table().edit();
    table().setValue(kNom, QStringLiteral("Grec ancien"));
    EXPECT_EQ(onDisk(), Texts({"Algèbre", "Latin", "Grec"}));
    editor.press(EditorButton::Modify);
    EXPECT_EQ(editor.state(), EditorState::Browsing);
    EXPECT_EQ(onDisk(), Texts({"Algèbre", "Latin", "Grec ancien"}));
    EXPECT_TRUE(table().isReadOnly());
}

TEST_F(RecordEditorTest, AnEditorDestroyedWhileEditingDropsTheRecordAndCallsNoWindow) {
    fill(Texts({"Maths"}));
    {
        RecordEditor editor(table(), shell, {});
        editor.press(EditorButton::Modify);
        table().setValue(kNom, QStringLiteral("Algèbre"));
        shell.events.clear();
    }
    EXPECT_TRUE(shell.events.isEmpty());
    EXPECT_TRUE(table().isReadOnly());
    EXPECT_FALSE(table().isEditing());
    EXPECT_EQ(onDisk(), Texts({"Maths"}));
}

}  // namespace
}  // namespace velmora::editor
