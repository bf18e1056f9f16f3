#include "app/ui/navigation.h"

#include <QMenu>

#include "app/logic/shell_texts.h"
#include "app/ui/flat_menu_style.h"
#include "app/ui/picture_button_widget.h"
#include "platform/images/image_list.h"

namespace velmora {

Navigation::Navigation(QWidget& window, Shell& shell)
    : QObject(&window), window_(window), shell_(shell) {
    buildButtons();
    buildMenus();
}

void Navigation::buildButtons() {
    struct Nav {
        const char* name;
        const char* picture;
        QString hint;
    };
    const Nav row[] = {
        {"Image4", ":/buttons/today.svg", shell_texts::HintToday()},
        {"Image5", ":/buttons/week.svg", shell_texts::HintWeek()},
        {"Image6", ":/buttons/month.svg", shell_texts::HintMonth()},
        {"Image14", ":/buttons/planning.svg", shell_texts::HintPlanning()},
        {"Btnschool", ":/buttons/school.svg", shell_texts::HintSchool()},
        {"BtnEvents", ":/buttons/events.svg", shell_texts::HintEvents()},
        {"ImageAdresseBook", ":/buttons/book.svg", shell_texts::HintBook()},
        {"Btnprinter", ":/buttons/printer.svg", shell_texts::HintPrinter()},
        {"Image3", ":/buttons/postit.svg", shell_texts::HintPostit()},
        {"Image2", ":/buttons/options.svg", shell_texts::HintOptions()},
    };
    int x = 120;
    for (const Nav& nav : row) {
        auto* b = new PictureButtonWidget(QString::fromLatin1(nav.name),
                                          QString::fromLatin1(nav.picture), nav.hint, &window_);
        b->setGeometry(x, 53, 44, 42);
        x += 56;
    }
    btnSaintCalend_ =
        new PictureButtonWidget(QStringLiteral("BtnSaintCalend"),
                                QStringLiteral(":/buttons/saints.svg"), QString(), &window_);
    btnSaintCalend_->setGeometry(736, 53, 44, 42);
    btnSaintCalend_->hide();  // shown by the activation

    const std::pair<const char*, void (Navigation::*)()> handlers[] = {
        {"Image4", &Navigation::Image4Click},
        {"Image5", &Navigation::Image5Click},
        {"Image6", &Navigation::Image6Click},
        {"Image14", &Navigation::Image14Click},
        {"ImageAdresseBook", &Navigation::ImageAdresseBookClick},
        {"BtnSaintCalend", &Navigation::BtnSaintCalendClick},
        {"Btnschool", &Navigation::BtnschoolClick},
        {"BtnEvents", &Navigation::BtnEventsClick},
        {"Btnprinter", &Navigation::BtnprinterClick},
        {"Image3", &Navigation::Image3Click},
        {"Image2", &Navigation::Image2Click},
    };
    for (const auto& [name, handler] : handlers) {
        auto* b = window_.findChild<PictureButtonWidget*>(QString::fromLatin1(name),
                                                          Qt::FindDirectChildrenOnly);
        connect(b, &QAbstractButton::clicked, this, handler);
    }
}

void Navigation::buildMenus() {
    auto add = [this](QMenu* menu, const char* name, const QString& text, int image,
                      auto&& action) {
        QAction* a = menu->addAction(ImageListIcon(image), text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, action);
    };
    auto page = [this](PageIndex index, int subPage = -1) {
        return [this, index, subPage] { shell_.showPage(index, subPage); };
    };
    schoolMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuschool"), &window_);
    add(schoolMenu_, "Matiresscolaires1", shell_texts::MenuSubjects(), kImgSubjects,
        page(PageIndex::MatScol));
    add(schoolMenu_, "Planningscolaire1", shell_texts::MenuTimetable(), kImgTimetable,
        page(PageIndex::PlanScol));
    add(schoolMenu_, "Rsultatsscolaires1", shell_texts::MenuResults(), kImgResults,
        page(PageIndex::Results));

    eventsMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuEvents"), &window_);
    add(eventsMenu_, "FtesAnniversaires1", shell_texts::MenuFeasts(), kImgCake,
        page(PageIndex::Events, 0));
    add(eventsMenu_, "Evnementspriodiques1", shell_texts::MenuPeriodic(), kImgPeriodic,
        page(PageIndex::Events, 1));
    add(eventsMenu_, "Achats1", shell_texts::MenuPurchases(), kImgPurchases,
        page(PageIndex::Events, 2));
    add(eventsMenu_, "Prtsetemprunts1", shell_texts::MenuLoans(), kImgLoans,
        page(PageIndex::Events, 3));

    // Filled by the print menu's own code.
    printMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuprint"), &window_);

    trayMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuTray"), &window_);
    add(trayMenu_, "Ouvrir1", shell_texts::TrayOpen(), kImgOpen, [this] { emit openClicked(); });
    add(trayMenu_, "Fermer1", shell_texts::TrayClose(), kImgClose, [this] { emit closeClicked(); });
    trayMenu_->addSeparator();
    add(trayMenu_, "Apropos1", shell_texts::TrayAbout(), kImgAbout,
        [this] { emit aboutClicked(); });
}

const QStringList& Navigation::LockedControls() {
    // Not the saints button: it stays usable, and leads back from the saints
    // page to the open record (TForm1::BtnSaintCalendClick).
    static const QStringList names = {
        QStringLiteral("Image2"),           QStringLiteral("Image3"),
        QStringLiteral("Image4"),           QStringLiteral("Image5"),
        QStringLiteral("Image6"),           QStringLiteral("Image14"),
        QStringLiteral("Btnschool"),        QStringLiteral("BtnEvents"),
        QStringLiteral("ImageAdresseBook"), QStringLiteral("Btnprinter"),
        QStringLiteral("ProLabelClose"),    QStringLiteral("BtnAchats"),
        QStringLiteral("BtnEvtPeriod"),     QStringLiteral("BtnPrets"),
        QStringLiteral("BtnFetes"),         QStringLiteral("BtnAbout"),
    };
    return names;
}

void Navigation::setLocked(bool on) {
    for (const QString& name : LockedControls()) {
        if (auto* w = window_.findChild<QWidget*>(name)) w->setEnabled(!on);
    }
}

void Navigation::popUp(QMenu* menu, const char* picture) {
    if (menu->isEmpty()) return;  // the print menu before its items exist
    const QWidget* button = window_.findChild<QWidget*>(QString::fromLatin1(picture));
    // Top-left corner at the picture's bottom-left corner.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

}  // namespace velmora
