#include "accessories/ui/postit_window.h"

#include <QFileDialog>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

#include "accessories/logic/accessories_texts.h"
#include "accessories/ui/plain_text_printer.h"
#include "common/error.h"

namespace velmora::accessories {

namespace {

constexpr int kFrame = 3;
constexpr QSize kClientSize(442, 236);
const QColor kYellow(255, 255, 204);

QString Filters() { return texts::RtfFilter() + QStringLiteral(";;") + texts::AllFilesFilter(); }

QString Join(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

TFPostit::Prompts DefaultPrompts(QWidget* window) {
    TFPostit::Prompts p;
    p.askYesNo = [window](const QString& question) {
        QMessageBox box(QMessageBox::Question, texts::ConfirmationCaption(), question,
                        QMessageBox::NoButton, window);
        QPushButton* yes = box.addButton(texts::Yes(), QMessageBox::YesRole);
        box.addButton(texts::No(), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        return box.clickedButton() == yes;
    };
    p.message = [window](const QString& message, const QString& detail) {
        QMessageBox box(QMessageBox::Warning, texts::PostitMenu(), message, QMessageBox::Ok,
                        window);
        box.setInformativeText(detail);
        box.exec();
    };
    p.openFile = [window](const QString& folder, const QString& proposed) {
        return QFileDialog::getOpenFileName(window, texts::Ouvrir(), Join(folder, proposed),
                                            Filters());
    };
    p.saveFile = [window](const QString& folder, const QString& proposed) {
        QFileDialog dialog(window, texts::EnregistrerSous(), folder, Filters());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("rtf"));
        dialog.selectFile(proposed);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().constFirst();
    };
    return p;
}

// A menu caption shows '&' as a mnemonic unless it is doubled.
QString MenuText(const QString& caption) {
    QString text = caption;
    return text.replace(u'&', QStringLiteral("&&"));
}

}  // namespace

TFPostit::TFPostit(QString programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      note_(std::move(programFolder)),
      printer_(std::make_unique<SystemPrinter>()) {
    setObjectName(QStringLiteral("FPostit"));
    setWindowTitle(texts::PostitMenu());
    setAttribute(Qt::WA_DeleteOnClose, false);
    prompts_ = DefaultPrompts(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFrame, kFrame, kFrame, kFrame);
    layout->setSpacing(0);

    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MainMenu1"));
    menuBar_->setNativeMenuBar(false);
    postIt1_ = menuBar_->addMenu(texts::PostitMenu());
    postIt1_->setObjectName(QStringLiteral("PostIt1"));
    postIt1_->setToolTipsVisible(true);
    auto item = [this](const char* name, const QString& caption, void (TFPostit::*handler)(),
                       const QKeySequence& shortcut = {}) {
        QAction* action = postIt1_->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    item("Ouvrir1", texts::Ouvrir(), &TFPostit::Ouvrir1Click);
    postIt1_->addSeparator();
    // The platform's edit actions, on the editor (the window's only one).
    QAction* cut = postIt1_->addAction(texts::Couper());
    cut->setObjectName(QStringLiteral("Couper1"));
    cut->setShortcut(QKeySequence::Cut);
    QAction* copy = postIt1_->addAction(texts::Copier());
    copy->setObjectName(QStringLiteral("Copier1"));
    copy->setShortcut(QKeySequence::Copy);
    QAction* paste = postIt1_->addAction(texts::Coller());
    paste->setObjectName(QStringLiteral("Past1"));
    paste->setShortcut(QKeySequence::Paste);
    postIt1_->addSeparator();
    QAction* save = item("Enregistrer1", texts::Enregistrer(), &TFPostit::Enregistrer1Click);
    save->setToolTip(texts::EnregistrerHint());
    save->setStatusTip(texts::EnregistrerHint());
    item("Enregistrersous1", texts::EnregistrerSous(), &TFPostit::Enregistrersous1Click);
    item("Imprimer1", texts::Imprimer(), &TFPostit::Imprimer1Click);
    postIt1_->addSeparator();
    item("Fermer1", texts::Quitter(), &TFPostit::Fermer1Click);
    layout->addWidget(menuBar_);

    panel1_ = new QFrame(this);
    panel1_->setObjectName(QStringLiteral("Panel1"));
    panel1_->setFrameShape(QFrame::Box);
    panel1_->setLineWidth(1);
    panel1_->setFixedSize(kClientSize);
    panel1_->setAutoFillBackground(true);
    auto* panelLayout = new QVBoxLayout(panel1_);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    richEdit1_ = new QTextEdit(panel1_);
    richEdit1_->setObjectName(QStringLiteral("RichEdit1"));
    richEdit1_->setFrameShape(QFrame::NoFrame);
    richEdit1_->setAcceptRichText(true);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    richEdit1_->document()->setDefaultFont(font);
    richEdit1_->setFont(font);
    richEdit1_->setTextColor(Qt::black);
    panelLayout->addWidget(richEdit1_);
    layout->addWidget(panel1_);

    connect(cut, &QAction::triggered, richEdit1_, &QTextEdit::cut);
    connect(copy, &QAction::triggered, richEdit1_, &QTextEdit::copy);
    connect(paste, &QAction::triggered, richEdit1_, &QTextEdit::paste);
    connect(richEdit1_, &QTextEdit::textChanged, this, &TFPostit::RichEdit1Change);

    setFixedSize(kClientSize.width() + 2 * kFrame,
                 kClientSize.height() + 2 * kFrame + menuBar_->sizeHint().height());
}

TFPostit::~TFPostit() = default;

void TFPostit::setPrinter(std::unique_ptr<PlainTextPrinter> printer) {
    printer_ = std::move(printer);
}

void TFPostit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormActivate();
}

void TFPostit::FormActivate() {
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(panel1_),
                       static_cast<QWidget*>(richEdit1_)}) {
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, kYellow);
        palette.setColor(QPalette::Base, kYellow);
        palette.setColor(QPalette::Text, Qt::black);
        w->setPalette(palette);
    }
    richEdit1_->setFocus();
    try {
        note_.open(*richEdit1_->document());
    } catch (const Error& error) {
        showCaption();
        prompts_.message(texts::ReadError(), error.message());
        return;
    }
    showCaption();
}

void TFPostit::RichEdit1Change() { note_.setModified(true); }

void TFPostit::Ouvrir1Click() {
    if (!offerToSave()) return;
    const QString path = prompts_.openFile(note_.folder(), note_.proposedFileName());
    if (path.isEmpty()) return;
    try {
        note_.load(path, *richEdit1_->document());
    } catch (const Error& error) {
        prompts_.message(texts::ReadError(), error.message());
        return;
    }
    showCaption();
}

void TFPostit::Enregistrer1Click() {
    if (note_.modified()) writeNote();
}

void TFPostit::Enregistrersous1Click() {
    const QString path = prompts_.saveFile(note_.folder(), note_.proposedFileName());
    if (path.isEmpty()) return;
    try {
        note_.saveAs(path, *richEdit1_->document());
    } catch (const Error& error) {
        prompts_.message(texts::WriteError(), error.message());
        return;
    }
    showCaption();
}

void TFPostit::Imprimer1Click() {
    try {
        // The first print loads the print module: a fault says why here.
        const int copies = printer_->askCopies(this);
        const QStringList lines = PrintLines(richEdit1_->document()->toPlainText());
        for (int copy = 0; copy < copies; ++copy) printer_->printJob(lines);
    } catch (const Error& error) {
        prompts_.message(texts::PrintError(), error.message());
    }
}

void TFPostit::Fermer1Click() { reject(); }

void TFPostit::reject() {
    // "Quitter", the system's close and Escape all come here.
    if (offerToSave()) QDialog::reject();
}

bool TFPostit::offerToSave() {
    if (!note_.modified()) return true;
    if (!prompts_.askYesNo(texts::SaveQuestion())) return true;
    return writeNote();
}

bool TFPostit::writeNote() {
    try {
        note_.save(*richEdit1_->document());
        return true;
    } catch (const Error& error) {
        prompts_.message(texts::WriteError(), error.message());
        return false;
    }
}

void TFPostit::showCaption() { postIt1_->setTitle(MenuText(note_.menuCaption())); }

void TFPostit::mousePressEvent(QMouseEvent* event) {
    // The frame around the panel moves the window, as a title bar would.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QDialog::mousePressEvent(event);
}

void TFPostit::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kYellow);
    painter.setPen(kYellow.darker(150));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace velmora::accessories
