#pragma once

// The post-it window TFPostit: a small borderless yellow window with a menu
// bar and a rich-text editor holding one note. Created by the main window's
// "Postit" button, shown modally and destroyed when it closes.
//
// Every way out ("Quitter", the system's close, Escape) asks to save a
// modified note; a note that cannot be written keeps the window open with
// the message, so the text is not lost. "Ouvrir" asks the same before it
// replaces a modified note.

#include <QDialog>
#include <functional>
#include <memory>

#include "accessories/logic/postit_note.h"

class QAction;
class QFrame;
class QMenu;
class QMenuBar;
class QTextEdit;

namespace velmora::accessories {

class PlainTextPrinter;

class TFPostit : public QDialog {
    Q_OBJECT
public:
    // `programFolder` ends with a separator.
    explicit TFPostit(QString programFolder, QWidget* parent = nullptr);
    ~TFPostit() override;

    // The boxes and dialogs the window asks through; tests replace them.
    struct Prompts {
        std::function<bool(const QString& question)> askYesNo;
        std::function<void(const QString& message, const QString& detail)> message;
        // The chosen file, empty when cancelled.
        std::function<QString(const QString& folder, const QString& proposed)> openFile;
        std::function<QString(const QString& folder, const QString& proposed)> saveFile;
    };
    void setPrompts(Prompts prompts) { prompts_ = std::move(prompts); }
    void setPrinter(std::unique_ptr<PlainTextPrinter> printer);

    const PostitNote& note() const { return note_; }
    QTextEdit* editor() const { return richEdit1_; }
    QMenu* menu() const { return postIt1_; }

    // Handlers.
    void FormActivate();
    void RichEdit1Change();
    void Ouvrir1Click();
    void Enregistrer1Click();
    void Enregistrersous1Click();
    void Imprimer1Click();
    void Fermer1Click();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // False when the user wanted the note saved and it could not be.
    bool offerToSave();
    bool writeNote();
    void showCaption();

    PostitNote note_;
    Prompts prompts_;
    std::unique_ptr<PlainTextPrinter> printer_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* postIt1_ = nullptr;
    QFrame* panel1_ = nullptr;
    QTextEdit* richEdit1_ = nullptr;
};

}  // namespace velmora::accessories
