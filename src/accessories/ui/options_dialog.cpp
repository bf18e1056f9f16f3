#include "accessories/ui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include "accessories/logic/accessories_texts.h"
#include "accessories/logic/options_settings.h"
#include "common/error.h"
#include "platform/desktop/auto_runner.h"
#include "store/settings.h"

namespace velmora::accessories {

namespace {

constexpr QSize kClientSize(567, 252);
const QColor kGradientTop(192, 220, 192);
const QColor kGradientBottom(0, 128, 0);
// clInfoBk, the background of hints.
const QColor kInfoBk(255, 255, 225);

// The preview: a click chooses a picture.
class ClickablePicture : public QLabel {
public:
    ClickablePicture(std::function<void()> clicked, QWidget* parent)
        : QLabel(parent), clicked_(std::move(clicked)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            clicked_();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> clicked_;
};

// The loudspeaker of "Ecouter l'alarme".
QIcon SpeakerIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 96, 0));
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2);
    body.lineTo(9, 14);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.drawPath(body);
    p.setPen(QPen(QColor(0, 96, 0), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(7, 4, 6, 8), -60 * 16, 120 * 16);
    p.drawArc(QRectF(7, 1.5, 9, 13), -60 * 16, 120 * 16);
    return QIcon(pixmap);
}

QLineEdit* MakeEdit(const char* name, int maxLength, const QString& hint, QRect geometry,
                    QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    edit->setToolTip(hint);
    edit->setGeometry(geometry);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, kInfoBk);
    edit->setPalette(palette);
    return edit;
}

// An editable label: a borderless bold edit.
QLineEdit* MakeLabelEdit(const char* name, const QString& designText, QRect geometry,
                         QWidget* parent) {
    QLineEdit* edit = MakeEdit(name, 15, texts::EditableLabel(), geometry, parent);
    edit->setFrame(false);
    QFont bold = edit->font();
    bold.setBold(true);
    edit->setFont(bold);
    edit->setText(designText);
    return edit;
}

QCheckBox* MakeCheckBox(const char* name, const QString& text, const QString& hint, QPoint at,
                        QWidget* parent) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(hint);
    box->move(at);
    box->adjustSize();
    return box;
}

}  // namespace

TOptions::TOptions(OptionsParts parts, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      parts_(std::move(parts)) {
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(texts::OptionsCaption());
    setFixedSize(kClientSize);
    setModal(true);
    // The dialog's face, before the controls take their sizes from it.
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setPointSize(8);
    setFont(face);
    chooser_ = [this] { return ChoosePicture(this); };
    message_ = [this](const QString& message) {
        QMessageBox::warning(this, texts::OptionsCaption(), message);
    };

    checkBox1_ = MakeCheckBox("CheckBox1", texts::AutoStart(), QString(), {16, 14}, this);
    checkBox2_ =
        MakeCheckBox("CheckBox2", texts::TrayIcon(), texts::TrayIconHint(), {16, 40}, this);
    checkBox3_ = MakeCheckBox("CheckBox3", texts::Alarm(), texts::AlarmHint(), {16, 66}, this);
    btnsnd_ = new QToolButton(this);
    btnsnd_->setObjectName(QStringLiteral("btnsnd"));
    btnsnd_->setToolTip(texts::ListenAlarm());
    btnsnd_->setIcon(SpeakerIcon());
    btnsnd_->setGeometry(checkBox3_->geometry().right() + 12, 62, 25, 25);

    edit4_ = MakeLabelEdit("Edit4", texts::ClassLabelDesign(), {16, 112, 112, 22}, this);
    edit1_ = MakeEdit("Edit1", 50, texts::ClassHint(), {132, 112, 196, 22}, this);
    edit5_ = MakeLabelEdit("Edit5", texts::SchoolLabelDesign(), {16, 144, 112, 22}, this);
    edit2_ = MakeEdit("Edit2", 80, texts::SchoolHint(), {132, 144, 196, 22}, this);
    auto* nameLabel = new QLabel(texts::MyName(), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    nameLabel->setGeometry(16, 176, 112, 22);
    edit3_ = MakeEdit("Edit3", 50, QString(), {132, 176, 196, 22}, this);

    proImage1_ = new ClickablePicture([this] { ProImage1Click(); }, this);
    proImage1_->setObjectName(QStringLiteral("ProImage1"));
    proImage1_->setGeometry(344, 12, 207, 141);
    proImage1_->setScaledContents(true);
    proImage1_->setCursor(Qt::PointingHandCursor);
    proImage1_->setToolTip(texts::PictureHint());
    proImage1_->setFrameShape(QFrame::Box);

    btnRestore_ = new QPushButton(texts::Restore(), this);
    btnRestore_->setObjectName(QStringLiteral("BtnRestore"));
    btnRestore_->setFlat(true);
    btnRestore_->setGeometry(344, 158, 207, 24);
    btnRestore_->setStyleSheet(
        QStringLiteral("QPushButton { background: rgb(0, 128, 0); color: white; border: none; }"
                       "QPushButton:hover { background: rgb(0, 150, 0); }"));
    btnRestore_->hide();

    if (parts_.restoreBackup) {
        auto* restoreBackup = new QPushButton(texts::RestoreBackup(), this);
        restoreBackup->setObjectName(QStringLiteral("BtnRestoreBackup"));
        restoreBackup->setGeometry(16, 214, 200, 26);
        connect(restoreBackup, &QPushButton::clicked, this, [this] { parts_.restoreBackup(); });
    }

    btnvalid_ = new QPushButton(texts::Ok(), this);
    btnvalid_->setObjectName(QStringLiteral("btnvalid"));
    btnvalid_->setDefault(true);
    btnvalid_->setGeometry(471, 214, 80, 26);

    connect(checkBox1_, &QCheckBox::clicked, this, &TOptions::CheckBox1Click);
    connect(checkBox2_, &QCheckBox::clicked, this, &TOptions::CheckBox2Click);
    connect(btnsnd_, &QToolButton::clicked, this, &TOptions::btnsndClick);
    connect(btnRestore_, &QPushButton::clicked, this, &TOptions::BtnRestoreClick);
    connect(btnvalid_, &QPushButton::clicked, this, &TOptions::btnvalidClick);
}

TOptions::~TOptions() = default;

void TOptions::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormActivate();
}

void TOptions::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, kGradientTop);
    gradient.setColorAt(1, kGradientBottom);
    painter.fillRect(rect(), gradient);
}

void TOptions::FormActivate() {
    checkBox1_->setChecked(parts_.autoRunner.AutoRun());
    checkBox2_->setChecked(parts_.hideToTray());
    checkBox3_->setChecked(parts_.timeralarm.isActive());
    const OptionsTexts stored = ReadOptionsTexts(parts_.settings);
    edit1_->setText(stored.className);
    edit2_->setText(stored.school);
    edit3_->setText(stored.name);
    edit4_->setText(stored.libClass);
    edit5_->setText(stored.libSchool);
    // A choice left by a showing closed without "OK" is not this one's.
    pictureChoice_.clear();
    edit1_->setFocus();
}

void TOptions::CheckBox1Click() {
    const bool wanted = checkBox1_->isChecked();
    parts_.autoRunner.setAutoRun(wanted);
    // What is stored now, whatever the desktop refused.
    parts_.autoRunner.Load();
    checkBox1_->setChecked(parts_.autoRunner.AutoRun());
    if (parts_.autoRunner.AutoRun() != wanted) message_(texts::AutoStartRefused());
}

void TOptions::CheckBox2Click() { parts_.setTray(checkBox2_->isChecked()); }

void TOptions::btnsndClick() { parts_.playAlarmSound(); }

void TOptions::ProImage1Click() {
    const QString path = chooser_();
    if (path.isEmpty()) return;
    QPixmap picture;
    if (!picture.load(path)) {
        message_(texts::PictureUnreadable(QDir::toNativeSeparators(path)));
        return;
    }
    pictureChoice_ = QFileInfo(path).absoluteFilePath();
    proImage1_->setPixmap(picture);
    btnRestore_->show();
}

void TOptions::BtnRestoreClick() {
    pictureChoice_.clear();
    parts_.installDefaultPicture();
    btnRestore_->hide();
}

void TOptions::showPicture(const QPixmap& picture, bool isDefault) {
    proImage1_->setPixmap(picture);
    btnRestore_->setVisible(!isDefault);
}

void TOptions::btnvalidClick() {
    const OptionsChoice choice{.trayIcon = checkBox2_->isChecked(),
                               .alarm = checkBox3_->isChecked(),
                               .personalPicture = !btnRestore_->isHidden(),
                               .pictureChoice = pictureChoice_,
                               .texts = {.className = edit1_->text(),
                                         .school = edit2_->text(),
                                         .name = edit3_->text(),
                                         .libClass = edit4_->text(),
                                         .libSchool = edit5_->text()}};
    try {
        WriteOptions(parts_.settings, choice, [this](bool alarm) {
            if (!alarm)
                parts_.timeralarm.stop();
            else if (!parts_.timeralarm.isActive())
                parts_.timeralarm.start();
        });
    } catch (const Error& error) {
        // The dialog stays, with what was typed.
        message_(texts::SettingsNotWritten() + u'\n' + error.message());
        return;
    }
    accept();
}

const QList<TOptions::PictureFilter>& TOptions::PictureFilters() {
    static const QList<PictureFilter> filters = {
        {QStringLiteral("Tout (*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)"),
         QStringLiteral("*.gif *.jpg *.jpeg *.bmp *.ico *.emf *.wmf")},
        {QStringLiteral("CompuServe GIF Image (*.gif)"), QStringLiteral("*.gif")},
        {QStringLiteral("Fichier image JPEG (*.jpg)"), QStringLiteral("*.jpg")},
        {QStringLiteral("Fichier image JPEG (*.jpeg)"), QStringLiteral("*.jpeg")},
        {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("*.bmp")},
        {QStringLiteral("Icônes (*.ico)"), QStringLiteral("*.ico")},
        {QStringLiteral("MétaFichiers améliorés (*.emf)"), QStringLiteral("*.emf")},
        {QStringLiteral("MetaFichiers (*.wmf)"), QStringLiteral("*.wmf")},
    };
    return filters;
}

QString TOptions::ChoosePicture(QWidget* parent) {
    QFileDialog dialog(parent, texts::PictureDialogCaption(), QDir::currentPath());
    // Qt's own dialog, whose filter list can show the names as they are.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList qtFilters;
    for (const PictureFilter& f : PictureFilters())
        qtFilters << f.name.left(f.name.indexOf(u'(')) + u'(' + f.patterns + u')';
    dialog.setNameFilters(qtFilters);
    // Qt separates patterns by spaces; the names keep their semicolons. The
    // dialog picks the patterns by position, so only the shown text changes.
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < combo->count() && i < PictureFilters().size(); ++i)
            combo->setItemText(i, PictureFilters()[i].name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace velmora::accessories
