#pragma once

// TFProject: adds, changes and deletes project codes. One window, created at
// start and reused; its mode is its Tag (0 add, 1 modify, 2 delete), set by
// the caller before it is shown. A changed code is carried over to every
// task that had it; a code that a task uses cannot be deleted.

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora {
class Shell;
namespace store {
class Database;
}
namespace dataaware {
class DbEdit;
}
namespace editor {
class RecordEditor;
}
}  // namespace velmora

namespace velmora::tasks {

class TFProject : public QDialog {
    Q_OBJECT
public:
    static constexpr int ModeAdd = 0;
    static constexpr int ModeModify = 1;
    static constexpr int ModeDelete = 2;

    TFProject(store::Database& db, Shell& shell, QWidget* parent = nullptr);
    ~TFProject() override;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    void FormActivate();
    void ComboBox1Change(const QString& text);
    void BtnAddProjetClick();
    void BtnModifProjetClick();
    void BtnDelProjetClick();
    void BtnQuitProjetClick();

    // Escape and the window's close cancel as "Abandonner" does.
    void reject() override;

    editor::RecordEditor& recordEditor() const { return *editor_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fillCodeList();
    void applyCaptions();

    store::Database& db_;
    Shell& shell_;
    int tag_ = ModeAdd;
    std::unique_ptr<editor::RecordEditor> editor_;
    QString oldCode_;
    QString newCode_;
    QString codeToDelete_;
    dataaware::DbEdit* dbEdit2_ = nullptr;
    dataaware::DbEdit* dbEdit1_ = nullptr;
    QComboBox* comboBox1_ = nullptr;
    QLabel* label2_ = nullptr;
    QPushButton* btnQuitProjet_ = nullptr;
    QPushButton* btnAddProjet_ = nullptr;
    QPushButton* btnModifProjet_ = nullptr;
    QPushButton* btnDelProjet_ = nullptr;
};

}  // namespace velmora::tasks
