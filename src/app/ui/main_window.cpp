#include "app/ui/main_window.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <optional>

#include "app/logic/shell_texts.h"
#include "app/logic/startup.h"
#include "app/ui/about_dialog.h"
#include "app/ui/clock_face_widget.h"
#include "app/ui/flat_menu_style.h"
#include "app/ui/picture_button_widget.h"
#include "calendar/day_annotations.h"
#include "common/clock.h"
#include "common/error.h"
#include "platform/desktop/open_link.h"
#include "platform/images/image_list.h"
#include "reminders/logic/minute_check.h"
#include "reminders/ui/alert_window.h"
#include "store/french.h"
#include "store/program_folder.h"
#include "tasks/ui/planning_page.h"
#include "tasks/ui/project_dialog.h"
#include "views/logic/calendar_data.h"
#include "views/ui/month_page.h"
#include "views/ui/saints_page.h"
#include "views/ui/today_page.h"
#include "views/ui/week_page.h"

static void InitVelmoraResources() { Q_INIT_RESOURCE(velmora); }

namespace velmora {

namespace {

constexpr QSize kWindowSize(800, 600);
constexpr QRect kNotebookRect(16, 110, 768, 472);
constexpr QRect kImageTodayRect(412, 6, 340, 141);
constexpr int kAlarmIntervalMs = 60000;
const QColor kTitleGreen(29, 94, 38);

QImage RenderSvg(const QString& resource, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer svg(resource);
    QPainter p(&image);
    svg.render(&p, QRectF(QPointF(0, 0), pixels));
    return image;
}

QFont Face(const QString& family, int pixels, bool bold) {
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

TForm1::TForm1(QString programFolder, Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      programFolder_(std::move(programFolder)),
      clock_(clock),
      settings_(programFolder_),
      context_{db_, holidays_, clock_, settings_, state_, planning_, *this},
      tray_(this) {
    InitVelmoraResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(startup::ApplicationTitle());
    setWindowIcon(QIcon(QStringLiteral(":/velmora.svg")));
    setFixedSize(kWindowSize);
    fatalMessage_ = [this](const QString& message) {
        QMessageBox::critical(this, startup::ApplicationTitle(), message);
    };
    quit_ = [] { QCoreApplication::quit(); };

    buildFrame();
    buildNavigation();
    buildPages();
    buildTodayLabels();
    buildMenus();

    timeralarm_.setObjectName(QStringLiteral("Timeralarm"));
    timeralarm_.setInterval(kAlarmIntervalMs);
    timeralarm_.setParent(this);
    minuteCheck_ = std::make_unique<reminders::MinuteCheck>(
        planning_, clock_, *this, [this] { return alertWindow()->isShowing(); });
    connect(&timeralarm_, &QTimer::timeout, this, &TForm1::TimeralarmTimer);

    tray_.setObjectName(QStringLiteral("PiconeBarreTache1"));
    tray_.setMenuPop(trayMenu_);
    tray_.setIcone(windowIcon());
    tray_.setGrandeIconeVisible(true);
    tray_.setPetiteIconeVisible(true);
    tray_.setReduireSiFin(false);

    autoRunner_ = std::make_unique<desktop::TAutoRunner>(QStringLiteral("velmora"),
                                                         QCoreApplication::applicationFilePath());

    FormCreate();
    createPages();
    // FormCreate's step on the Today time line, now that the page exists.
    if (hooks_.timelineScroll) hooks_.timelineScroll(state_.timelinePosition);
}

TForm1::~TForm1() {
    // Pages and dialogs hold the context: they go before the objects in it.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

// --- construction -----------------------------------------------------------

void TForm1::buildFrame() {
    // The skin: its white pixels are outside the window.
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QImage skin = RenderSvg(QStringLiteral(":/skin/skin.svg"), kWindowSize * dpr);
    skin.setDevicePixelRatio(dpr);
    skin_ = QPixmap::fromImage(skin);
    const QImage shape = RenderSvg(QStringLiteral(":/skin/skin.svg"), kWindowSize)
                             .convertToFormat(QImage::Format_RGB32);
    setMask(QBitmap::fromImage(shape.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskInColor)));

    clockFace_ = new ClockFaceWidget(clock_, this);
    clockFace_->setObjectName(QStringLiteral("Clock1"));
    clockFace_->move(12, 12);

    titre_ = new QLabel(this);
    titre_->setObjectName(QStringLiteral("Titre"));
    titre_->setGeometry(118, 10, 500, 30);
    titre_->setFont(Face(QStringLiteral("Comic Sans MS"), 20, true));
    titre_->setStyleSheet(QStringLiteral("color: #1d5e26"));

    btnAbout_ = new QPushButton(this);
    btnAbout_->setObjectName(QStringLiteral("BtnAbout"));
    btnAbout_->setGeometry(634, 12, 64, 26);
    btnAbout_->setFont(Face(QStringLiteral("Arial"), 14, true));
    btnAbout_->setFlat(true);
    btnAbout_->setCursor(Qt::PointingHandCursor);
    btnAbout_->setFocusPolicy(Qt::NoFocus);
    btnAbout_->setStyleSheet(QStringLiteral(
        "QPushButton { color: #1d5e26; border: 1px solid #1d5e26; border-radius: 6px;"
        " background: #f6fbee; }"
        "QPushButton:hover { background: #ffffff; }"
        "QPushButton:disabled { color: #9aa89a; border-color: #9aa89a; }"));
    connect(btnAbout_, &QPushButton::clicked, this, &TForm1::BtnAboutClick);

    auto windowButton = [this](const QString& name, const QString& text, const QString& hint,
                               int x) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setGeometry(x, 12, 26, 26);
        b->setFont(Face(QStringLiteral("Arial"), 15, true));
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(
            QStringLiteral("QToolButton { color: #1d5e26; border: none; }"
                           "QToolButton:hover { color: #b00000; background: rgba(255,255,255,120);"
                           " border-radius: 5px; }"
                           "QToolButton:disabled { color: #9aa89a; }"));
        return b;
    };
    reduceButton_ = windowButton(QStringLiteral("ProLabelReduce"), shell_texts::Reduce(),
                                 shell_texts::ReduceHint(), 724);
    closeButton_ = windowButton(QStringLiteral("ProLabelClose"), shell_texts::Close(),
                                shell_texts::CloseHint(), 754);
    connect(reduceButton_, &QToolButton::clicked, this, &TForm1::ProLabelReduceClick);
    connect(closeButton_, &QToolButton::clicked, this, &TForm1::ProLabelCloseClick);
}

void TForm1::buildNavigation() {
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
                                          QString::fromLatin1(nav.picture), nav.hint, this);
        b->setGeometry(x, 53, 44, 42);
        x += 56;
    }
    btnSaintCalend_ = new PictureButtonWidget(
        QStringLiteral("BtnSaintCalend"), QStringLiteral(":/buttons/saints.svg"), QString(), this);
    btnSaintCalend_->setGeometry(736, 53, 44, 42);
    btnSaintCalend_->hide();  // shown by the activation

    auto on = [this](const char* name, auto&& action) {
        auto* b =
            findChild<PictureButtonWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        connect(b, &QAbstractButton::clicked, this, action);
    };
    on("Image4", [this] { showPage(PageIndex::Today); });
    on("Image5", [this] { showPage(PageIndex::Week); });
    on("Image6", [this] { showPage(PageIndex::Month); });
    on("Image14", [this] { showPage(PageIndex::Task); });
    on("ImageAdresseBook", [this] { showPage(PageIndex::Book); });
    on("BtnSaintCalend", [this] { showPage(PageIndex::Saints); });
    on("Btnschool",
       [this] { popUp(schoolMenu_, findChild<QWidget*>(QStringLiteral("Btnschool"))); });
    on("BtnEvents",
       [this] { popUp(eventsMenu_, findChild<QWidget*>(QStringLiteral("BtnEvents"))); });
    on("Btnprinter",
       [this] { popUp(printMenu_, findChild<QWidget*>(QStringLiteral("Btnprinter"))); });
    on("Image3", [this] {
        if (hooks_.postit) hooks_.postit();
    });
    on("Image2", [this] {
        if (hooks_.options) hooks_.options();
    });
}

void TForm1::buildPages() {
    static const char* names[] = {"PToday",   "PWeek", "PMonth", "PMatScol", "PPlanScol",
                                  "PResults", "PBook", "PTask",  "PEvents",  "PSaints"};
    notebook_ = new QStackedWidget(this);
    notebook_->setObjectName(QStringLiteral("OvcNotebook1"));
    notebook_->setGeometry(kNotebookRect);
    auto titled = [](QWidget* page, const QString& title) {
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(title, page);
        label->setObjectName(page->objectName() + QStringLiteral("Title"));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(Face(QStringLiteral("Comic Sans MS"), 26, true));
        label->setStyleSheet(QStringLiteral("color: #2f8f3a"));
        layout->addWidget(label);
    };
    for (int i = 0; i < 10; ++i) {
        auto* page = new QWidget(notebook_);
        page->setObjectName(QString::fromLatin1(names[i]));
        pages_[size_t(i)] = page;
        notebook_->addWidget(page);
        // The Today page carries its picture and labels from the start.
        if (i != int(PageIndex::Today) && i != int(PageIndex::Events))
            titled(page, shell_texts::PageTitle(i));
    }

    // The events page: four picture buttons on the left, the sub-notebook.
    QWidget* events = pages_[size_t(PageIndex::Events)];
    eventsNotebook_ = new QStackedWidget(events);
    eventsNotebook_->setObjectName(QStringLiteral("OvcNotebook2"));
    eventsNotebook_->setGeometry(84, 0, kNotebookRect.width() - 84, kNotebookRect.height());
    static const char* subNames[] = {"PAnniversaires", "PPeriodiques", "PAchats", "PEmprunts"};
    for (int i = 0; i < 4; ++i) {
        auto* sub = new QWidget(eventsNotebook_);
        sub->setObjectName(QString::fromLatin1(subNames[i]));
        titled(sub, shell_texts::EventsPageTitle(i));
        eventsPages_[size_t(i)] = sub;
        eventsNotebook_->addWidget(sub);
    }
    struct SubButton {
        const char* name;
        int image;
        QString hint;
        int subPage;
    };
    const SubButton buttons[] = {
        {"BtnFetes", kImgCake, shell_texts::HintFetes(), 0},
        {"BtnEvtPeriod", kImgPeriodic, shell_texts::HintEvtPeriod(), 1},
        {"BtnAchats", kImgPurchases, shell_texts::HintAchats(), 2},
        {"BtnPrets", kImgLoans, shell_texts::HintPrets(), 3},
    };
    // The buttons sit on a column of stars.
    auto* stars = new QLabel(events);
    stars->setObjectName(QStringLiteral("StarPanel"));
    stars->setGeometry(0, 0, 84, kNotebookRect.height());
    {
        const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
        QImage image = RenderSvg(QStringLiteral(":/skin/star_panel.svg"), stars->size() * dpr);
        image.setDevicePixelRatio(dpr);
        stars->setPixmap(QPixmap::fromImage(image));
    }
    int y = 40;
    for (const SubButton& sb : buttons) {
        auto* b = new PictureButtonWidget(QString::fromLatin1(sb.name), sb.image, sb.hint, events);
        b->setGeometry(14, y, 56, 56);
        y += 86;
        const int sub = sb.subPage;
        // The same choice as the menu, without turning the main notebook.
        connect(b, &QAbstractButton::clicked, this, [this, sub] {
            eventsNotebook_->setCurrentIndex(sub);
            openPageTables(PageIndex::Events, sub);
            if (auto& entered = hooks_.pageEntered[size_t(PageIndex::Events)]) entered(sub);
        });
    }
}

void TForm1::buildTodayLabels() {
    QWidget* today = pages_[size_t(PageIndex::Today)];
    labelToday_ = new QLabel(today);
    labelToday_->setObjectName(QStringLiteral("Labeltoday"));
    labelToday_->setGeometry(40, 8, 300, 24);
    labelToday_->setAlignment(Qt::AlignCenter);
    labelToday_->setFont(Face(QStringLiteral("Arial"), 14, true));
    labelToday_->setStyleSheet(QStringLiteral("color: #1d5e26"));

    imageToday_ = new QLabel(today);
    imageToday_->setObjectName(QStringLiteral("ImageToday"));
    imageToday_->setGeometry(kImageTodayRect);
    imageToday_->setScaledContents(true);

    auto over = [this](const QString& name, int pixels) {
        auto* label = new QLabel(imageToday_);
        label->setObjectName(name);
        label->setFont(Face(QStringLiteral("Arial"), pixels, true));
        label->setStyleSheet(QStringLiteral("color: red; background: transparent"));
        return label;
    };
    labelTodayMois_ = over(QStringLiteral("LabelTodayMois"), 18);
    labelTodayDay_ = over(QStringLiteral("LabelTodayDay"), 46);
    todaySaint_ = over(QStringLiteral("TodaySaint"), 16);
}

void TForm1::buildMenus() {
    auto add = [](QMenu* menu, const char* name, const QString& text, int image, auto&& action,
                  QObject* context) {
        QAction* a = menu->addAction(ImageListIcon(image), text);
        a->setObjectName(QString::fromLatin1(name));
        QObject::connect(a, &QAction::triggered, context, action);
        return a;
    };
    schoolMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuSchool"), this);
    add(
        schoolMenu_, "Matiresscolaires1", shell_texts::MenuSubjects(), kImgSubjects,
        [this] { showPage(PageIndex::MatScol); }, this);
    add(
        schoolMenu_, "Planningscolaire1", shell_texts::MenuTimetable(), kImgTimetable,
        [this] { showPage(PageIndex::PlanScol); }, this);
    add(
        schoolMenu_, "Rsultatsscolaires1", shell_texts::MenuResults(), kImgResults,
        [this] { showPage(PageIndex::Results); }, this);

    eventsMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuEvents"), this);
    add(
        eventsMenu_, "FtesAnniversaires1", shell_texts::MenuFeasts(), kImgCake,
        [this] { showPage(PageIndex::Events, 0); }, this);
    add(
        eventsMenu_, "Evnementspriodiques1", shell_texts::MenuPeriodic(), kImgPeriodic,
        [this] { showPage(PageIndex::Events, 1); }, this);
    add(
        eventsMenu_, "Achats1", shell_texts::MenuPurchases(), kImgPurchases,
        [this] { showPage(PageIndex::Events, 2); }, this);
    add(
        eventsMenu_, "Prtsetemprunts1", shell_texts::MenuLoans(), kImgLoans,
        [this] { showPage(PageIndex::Events, 3); }, this);

    // Filled by the print menu's own code.
    printMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuPrint"), this);

    trayMenu_ = MakeFlatMenu(QStringLiteral("PopupMenuTray"), this);
    add(
        trayMenu_, "Ouvrir1", shell_texts::TrayOpen(), kImgOpen, [this] { Ouvrir1Click(); }, this);
    add(
        trayMenu_, "Fermer1", shell_texts::TrayClose(), kImgClose, [this] { Fermer1Click(); },
        this);
    trayMenu_->addSeparator();
    add(
        trayMenu_, "Apropos1", shell_texts::TrayAbout(), kImgAbout, [this] { BtnAboutClick(); },
        this);
}

void TForm1::createPages() {
    // Each page's engineer adds the construction of the page here, e.g.
    //   auto* week = new views::WeekPage(context_, page(PageIndex::Week));
    //   setPageContent(PageIndex::Week, week);
    //   hooks_.week = [week] { week->RefreshWeek(); };
    // The calendar views and the saints calendar.
    auto* today = new views::TodayPage(context_, page(PageIndex::Today));
    auto* week = new views::WeekPage(context_);
    setPageContent(PageIndex::Week, week);
    auto* month = new views::MonthPage(context_);
    setPageContent(PageIndex::Month, month);
    auto* saints = new views::SaintsPage(context_);
    setPageContent(PageIndex::Saints, saints);
    // One calendar refresh reads the tables once for its four steps; the
    // snapshot lives from the first step to the last.
    auto tables = std::make_shared<std::optional<views::CalendarData>>();
    hooks_.todayLists = [this, today, tables] {
        tables->emplace(views::ReadCalendarData(db_));
        today->RefreshTodaySaint();
        today->RefreshTodayLists(**tables);
    };
    hooks_.week = [week, tables] { *tables ? week->RefreshWeek(**tables) : week->RefreshWeek(); };
    hooks_.month = [month, tables] {
        *tables ? month->RefreshMonth(**tables) : month->RefreshMonth();
    };
    hooks_.timeLine = [today, tables] {
        *tables ? today->RefreshTimeline(**tables) : today->RefreshTimeline();
        tables->reset();
    };
    hooks_.timelineScroll = [today](int position) { today->setTimelinePosition(position); };
    hooks_.pageEntered[size_t(PageIndex::Month)] = [month](int) { month->RefreshMonth(); };
    hooks_.pageEntered[size_t(PageIndex::Saints)] = [saints](int) { saints->ensureBound(); };
    connect(month, &views::MonthPage::weekRequested, this, [this, week] {
        showPage(PageIndex::Week);
        week->RefreshWeek();
    });
    // The planning page and the project codes dialog.
    auto* projects = new tasks::TFProject(db_, *this, this);
    auto* planning = new tasks::PlanningPage(context_, *projects);
    setPageContent(PageIndex::Task, planning);
    hooks_.reloadPlanning = [planning] { planning->reload(); };
    hooks_.showTask = [this, planning](int recordNumber) {
        notebook_->setCurrentIndex(int(PageIndex::Task));
        planning->showTask(recordNumber);
    };
    hooks_.pageEntered[size_t(PageIndex::Task)] = [planning](int) { planning->Image14Click(); };
}

// --- pages ------------------------------------------------------------------

QWidget* TForm1::page(PageIndex index) const { return pages_[size_t(index)]; }

QWidget* TForm1::eventsPage(int subPage) const {
    return subPage >= 0 && subPage < 4 ? eventsPages_[size_t(subPage)] : nullptr;
}

namespace {
void ReplaceContent(QWidget* page, QWidget* content) {
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    if (!layout) {
        layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    if (auto* title = page->findChild<QLabel*>(page->objectName() + QStringLiteral("Title"),
                                               Qt::FindDirectChildrenOnly)) {
        layout->removeWidget(title);
        delete title;
    }
    content->setParent(page);
    layout->addWidget(content);
    content->show();
}
}  // namespace

void TForm1::setPageContent(PageIndex index, QWidget* content) {
    ReplaceContent(page(index), content);
}

void TForm1::setEventsPageContent(int subPage, QWidget* content) {
    if (QWidget* sub = eventsPage(subPage)) ReplaceContent(sub, content);
}

void TForm1::openPageTables(PageIndex index, int subPage) {
    static constexpr store::TableId kEventsTables[] = {
        store::TableId::Fetes, store::TableId::Periodic, store::TableId::Achats,
        store::TableId::Prets};
    if (index == PageIndex::Task)
        db_.EnsureTablesOpen(1);
    else if (index == PageIndex::Book)
        db_.ensureOpen(store::TableId::Book);
    else if (index == PageIndex::Events && subPage >= 0 && subPage < 4)
        db_.ensureOpen(kEventsTables[subPage]);
}

void TForm1::showPage(PageIndex index, int subPage) {
    notebook_->setCurrentIndex(int(index));
    if (index == PageIndex::Events && subPage >= 0 && subPage < 4)
        eventsNotebook_->setCurrentIndex(subPage);
    openPageTables(index, subPage);
    if (auto& entered = hooks_.pageEntered[size_t(index)]) entered(subPage);
}

void TForm1::popUp(QMenu* menu, QWidget* picture) {
    if (menu->isEmpty()) return;  // the print menu before its items exist
    // Top-left corner at the picture's bottom-left corner.
    menu->popup(picture->mapToGlobal(QPoint(0, picture->height())));
}

const QStringList& TForm1::LockedControls() {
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

void TForm1::setNavigationLock(bool on) {
    for (const QString& name : LockedControls()) {
        if (auto* w = findChild<QWidget*>(name)) w->setEnabled(!on);
    }
}

// --- start-up ---------------------------------------------------------------

void TForm1::FormCreate() {
    state_.programFolder = programFolder_;
    const QDateTime now = clock_.now();
    state_.today = now;
    state_.referenceDate = now;
    state_.shownDay = now;
    state_.timelinePosition = 28;
    state_.lateListMode = LateListMode::Date;
    // The placement lives in the settings file of this program folder (Settings).
    // Tables get their folder now too, so no path ever falls back on the
    // working directory, whatever runs before the first activation.
    db_.setDataPath(store::DataPath(programFolder_));
}

void TForm1::FormActivate() {
    if (activating_ || ended_) return;
    activating_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{activating_};

    try {
        labelToday_->setText(store::LongDate(state_.shownDay.date()));
        btnAbout_->setText(QString::number(state_.today.date().year()).rightJustified(4, u'0'));
        state_.photosFolder = store::PhotosPath(programFolder_);

        if (const auto missing = startup::FindMissingFile(programFolder_)) {
            ended_ = true;
            dataCheckFailed_ = true;
            timeralarm_.stop();
            hide();
            fatalMessage_(startup::MissingFileMessage(*missing));
            quit_();
            return;
        }

        const startup::Activation activation = startup::ReadActivation(settings_);
        if (activation.hideToTray) {
            tray_.setPetiteIconeVisible(true);
            tray_.setReduireSiFin(true);
        }

        if (activation.picture.useDefault) {
            installDefaultPicture();
        } else {
            QPixmap picture;
            if (picture.load(activation.picture.file))
                installPicture(picture, false);
            else
                installDefaultPicture();  // unreadable counts as missing
        }

        titre_->setText(activation.title);
        btnSaintCalend_->show();

        const QString dataPath = store::DataPath(programFolder_);
        db_.saint().setDirectory(dataPath);
        db_.ensureOpen(store::TableId::Saint);
        const QDate today = state_.today.date();
        todaySaint_->setText(calendar::TodaySaintText(db_.saint(), holidays_, today));
        labelTodayMois_->setText(store::LongMonthName(today.month()).toUpper());
        labelTodayDay_->setText(QString::number(today.day()));
        centreTodayLabels();

        db_.setDataPath(dataPath);
        calendarRefresh();
        if (hooks_.timelineScroll) hooks_.timelineScroll(state_.timelinePosition);

        if (activation.remindersEnabled) {
            if (!timeralarm_.isActive()) timeralarm_.start();
        } else {
            timeralarm_.stop();
        }
        lastActivationError_.clear();
    } catch (const Error& error) {
        // Each activation runs again when the error box closes: the same
        // failure is shown once, not in an endless round of boxes.
        if (error.message() == lastActivationError_) return;
        lastActivationError_ = error.message();
        throw;
    }
}

void TForm1::centreTodayLabels() {
    const int width = imageToday_->width();
    const std::pair<QLabel*, int> rows[] = {
        {labelTodayMois_, 6}, {labelTodayDay_, 28}, {todaySaint_, 112}};
    for (const auto& [label, y] : rows) {
        label->adjustSize();
        label->move((width - label->width()) / 2, y);
    }
}

QPixmap TForm1::DefaultTodayPicture(QSize size, qreal devicePixelRatio) {
    InitVelmoraResources();
    QImage image = RenderSvg(QStringLiteral(":/today_default.svg"), size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    return QPixmap::fromImage(image);
}

void TForm1::installDefaultPicture() {
    // Straight from the resources: nothing is written beside the program.
    installPicture(DefaultTodayPicture(kImageTodayRect.size(), devicePixelRatioF()), true);
}

void TForm1::installPicture(const QPixmap& picture, bool isDefault) {
    imageToday_->setPixmap(picture);
    if (hooks_.pictureInstalled) hooks_.pictureInstalled(picture, isDefault);
}

// --- calendar and planning --------------------------------------------------

void TForm1::calendarRefresh() {
    for (auto* step : {&hooks_.todayLists, &hooks_.week, &hooks_.month, &hooks_.timeLine}) {
        if (*step) (*step)();
    }
}

void TForm1::reloadPlanning() {
    if (hooks_.reloadPlanning) hooks_.reloadPlanning();
}

void TForm1::showTask(int recordNumber) {
    if (hooks_.showTask)
        hooks_.showTask(recordNumber);
    else
        showPage(PageIndex::Task);
}

void TForm1::showTimetableDay(int weekday) {
    if (hooks_.showTimetableDay)
        hooks_.showTimetableDay(weekday);
    else
        showPage(PageIndex::PlanScol);
}

// --- alert window, sound, links ---------------------------------------------

reminders::TAvertissement* TForm1::alertWindow() {
    if (!alert_) alert_ = new reminders::TAvertissement(this);
    return alert_;
}

bool TForm1::askQuestion(const QString& text) { return alertWindow()->AskQuestion(text); }

void TForm1::showNotice(const QString& text) { alertWindow()->ShowNotice(text); }

void TForm1::playAlarmSound() { sound_.PlayAlarmSound(); }

void TForm1::TimeralarmTimer() { minuteCheck_->tick(); }

bool TForm1::openLink(const QString& url) { return desktop::OpenLink(url); }

// --- frame ------------------------------------------------------------------

void TForm1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, skin_);
}

void TForm1::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // The window system moves the window, as by a title bar.
    if (windowHandle() && windowHandle()->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TForm1::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) move(event->globalPosition().toPoint() - dragOffset_);
    QWidget::mouseMoveEvent(event);
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // After the activation itself is done, so boxes it opens are not nested in it.
        QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
    }
}

void TForm1::restorePlacement() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), kWindowSize);
    const auto placement = settings_.readPlacement(screen ? screen->size() : kWindowSize);
    if (placement && placement->normal.isValid() && available.intersects(placement->normal)) {
        move(placement->normal.topLeft());
    } else {
        move(available.center() - QPoint(kWindowSize.width() / 2, kWindowSize.height() / 2));
    }
    placed_ = true;
}

void TForm1::writePlacement() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    Settings::Placement p;
    p.showCmd = isMinimized() ? 2 : 1;
    p.pixelsPerInch = screen ? qRound(screen->logicalDotsPerInch()) : 96;
    p.normal = QRect(pos(), kWindowSize);
    settings_.writePlacement(p, screen ? screen->size() : kWindowSize);
}

void TForm1::bringToFront() {
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
    // A reminder or a question left open must not end up hidden behind us,
    // with the window refusing every click.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != this) {
        modal->raise();
        modal->activateWindow();
    }
}

// --- closing ----------------------------------------------------------------

void TForm1::ProLabelCloseClick() { close(); }

void TForm1::ProLabelReduceClick() { showMinimized(); }

void TForm1::BtnAboutClick() {
    TAboutBox box(this);
    box.exec();
}

void TForm1::Ouvrir1Click() { tray_.ShowWindow(); }

void TForm1::Fermer1Click() {
    tray_.setReduireSiFin(false);
    tray_.setPetiteIconeVisible(false);
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (tray_.ReduireSiFin() && !ended_) {
        event->ignore();
        tray_.HideToTray();
        return;
    }
    event->accept();
    endProgram();
}

void TForm1::endProgram() {
    if (!ended_) {
        ended_ = true;
        timeralarm_.stop();
        if (placed_ || isVisible()) writePlacement();
    }
    db_.closeAll();
    tray_.setPetiteIconeVisible(false);
    quit_();
}

}  // namespace velmora
