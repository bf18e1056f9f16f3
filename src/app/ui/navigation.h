#pragma once

// The main window's picture buttons along the top and its pop-up menus
// (school, events, print, tray). Page buttons and menu entries turn pages
// through the Shell; the others are signals the main window answers.

#include <QObject>
#include <QStringList>

#include "common/shell.h"

class QMenu;
class QWidget;

namespace velmora {

class Navigation : public QObject {
    Q_OBJECT
public:
    Navigation(QWidget& window, Shell& shell);

    QMenu* printMenu() const { return printMenu_; }
    QMenu* trayMenu() const { return trayMenu_; }
    QWidget* saintsButton() const { return btnSaintCalend_; }

    // The navigation lock: while a record is open these controls of the
    // window, named here, are disabled.
    static const QStringList& LockedControls();
    void setLocked(bool on);

    // Handlers of the picture buttons.
    void Image4Click() { shell_.showPage(PageIndex::Today); }
    void Image5Click() { shell_.showPage(PageIndex::Week); }
    void Image6Click() { shell_.showPage(PageIndex::Month); }
    void Image14Click() { shell_.showPage(PageIndex::Task); }
    void ImageAdresseBookClick() { shell_.showPage(PageIndex::Book); }
    void BtnSaintCalendClick() { emit saintsClicked(); }
    void BtnschoolClick() { popUp(schoolMenu_, "Btnschool"); }
    void BtnEventsClick() { popUp(eventsMenu_, "BtnEvents"); }
    void BtnprinterClick() { popUp(printMenu_, "Btnprinter"); }
    void Image2Click() { emit optionsClicked(); }
    void Image3Click() { emit postitClicked(); }

signals:
    void optionsClicked();  // Image2
    void postitClicked();   // Image3
    void openClicked();     // tray "Ouvrir"
    void closeClicked();    // tray "Fermer"
    void aboutClicked();    // tray "A propos"
    void saintsClicked();   // BtnSaintCalend

private:
    void buildButtons();
    void buildMenus();
    void popUp(QMenu* menu, const char* picture);

    QWidget& window_;
    Shell& shell_;
    QWidget* btnSaintCalend_ = nullptr;
    QMenu* schoolMenu_ = nullptr;
    QMenu* eventsMenu_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QMenu* trayMenu_ = nullptr;
};

}  // namespace velmora
