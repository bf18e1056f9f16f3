// A calendar refresh runs while a record is open: a reminder's notice or a
// dialog closing activates the main window, which refreshes the calendar.
// On every table the refresh reads, the open record must come out of it
// neither posted nor dropped, and still open for the user to finish.
#include <QLabel>

#include "editor/logic/record_editor.h"
#include "platform/dbf/dbf_table.h"
#include "shell_fixture.h"

namespace velmora::testing {
namespace {

using editor::EditorButton;
using editor::EditorState;

class RefreshOpenRecordTest : public ShellTest {
protected:
    int onDisk(store::TableId id) const {
        auto table = dbf::Table::open(folder.dataPath() + store::SchemaOf(id).fileName);
        int live = 0;
        for (int i = 0; i < table->recordCount(); ++i) live += table->isDeleted(i) ? 0 : 1;
        return live;
    }
};

struct OpenRecordCase {
    store::TableId table;
    const char* field;  // a text field the editor types into
};

TEST_F(RefreshOpenRecordTest, ARefreshNeitherPostsNorDropsAnOpenRecordOfTheTablesItReads) {
    const OpenRecordCase cases[] = {
        {store::TableId::Fetes, "LIBELLE"},    {store::TableId::Periodic, "LIBELLE"},
        {store::TableId::Horaires, "MATIERE"}, {store::TableId::Holidays, "INFOS"},
        {store::TableId::Task, "LIBELLE"},
    };
    form->FormActivate();  // opens every table the refresh reads
    ASSERT_TRUE(fatalMessages.isEmpty());
    store::Database& db = form->database();
    const QString typed = QStringLiteral("Saisie en cours");
    for (const OpenRecordCase& c : cases) {
        store::Dataset& table = db.table(c.table);
        const QString field = QString::fromLatin1(c.field);
        for (const EditorButton begin : {EditorButton::Add, EditorButton::Modify}) {
            SCOPED_TRACE(table.schema().fileName.toStdString() +
                         (begin == EditorButton::Add ? " add" : " modify"));
            ASSERT_TRUE(table.isOpen());
            editor::RecordEditor editor(table, *form, {});
            if (begin == EditorButton::Modify && table.isEmpty()) {
                editor.press(EditorButton::Add);
                table.setValue(field, QStringLiteral("Existant"));
                editor.press(EditorButton::Add);
            }
            const int before = onDisk(c.table);
            table.first();
            editor.press(begin);
            ASSERT_NE(editor.state(), EditorState::Browsing);
            table.setValue(field, typed);

            form->calendarRefresh();
            form->FormActivate();  // the window activated again: data check, refresh

            EXPECT_TRUE(table.isEditing());
            EXPECT_FALSE(table.isReadOnly());
            EXPECT_EQ(table.text(field), typed);
            EXPECT_EQ(onDisk(c.table), before);
            EXPECT_TRUE(fatalMessages.isEmpty());

            // Still the user's to finish: Valider stores it.
            editor.press(begin);
            EXPECT_EQ(editor.state(), EditorState::Browsing);
            EXPECT_EQ(onDisk(c.table), before + (begin == EditorButton::Add ? 1 : 0));
            bool stored = false;
            table.forEach(
                [&](const store::RecordView& r) { stored = stored || r.text(field) == typed; });
            EXPECT_TRUE(stored);
            EXPECT_TRUE(table.isReadOnly());
        }
    }
}

}  // namespace
}  // namespace velmora::testing
