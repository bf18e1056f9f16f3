#include "controls/uniform_list_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "controls/palette_look.h"
#include "views/ui/item_list_model.h"

namespace velmora::dataaware {
namespace {

// Rows that show in their pixels the row, its rectangle and every state the
// view gives them (selected, focus, hover, enabled), at a fixed height.
class StateDelegate : public QStyledItemDelegate {
public:
    StateDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QStyle::State s = option.state;
        p->fillRect(option.rect, QColor(s & QStyle::State_Selected ? 200 : 255,
                                        s & QStyle::State_HasFocus ? 180 : 255,
                                        s & QStyle::State_MouseOver ? 160 : 255));
        p->setPen(s & QStyle::State_Enabled ? Qt::black : Qt::gray);
        p->drawRect(option.rect.adjusted(0, 0, -1, -1));
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter,
                    index.data().toString() + QStringLiteral(" %1").arg(option.rect.width()));
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {0, height_};
    }

private:
    int height_;
};

QStringList Rows(int count, int shift = 0) {
    QStringList rows;
    for (int i = 0; i < count; ++i) rows << QStringLiteral("Ligne %1").arg(i + shift);
    return rows;
}

struct Case {
    int rows;
    int height;  // of a row
    QSize size;  // of the list, frame included
};

// What a list shows and answers after a step.
struct Snapshot {
    std::vector<int> numbers;
    QImage image;
};

using Step = std::function<void(QListView&, views::ItemListModel&)>;

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// What a step saw before the event loop turned, for its snapshot.
std::vector<int> seenInStep;

Snapshot Take(QListView& list, const std::vector<int>& clicks) {
    Settle();
    Snapshot s;
    auto& n = s.numbers;
    for (QScrollBar* bar : {list.verticalScrollBar(), list.horizontalScrollBar()})
        n.insert(n.end(), {bar->minimum(), bar->maximum(), bar->value(), bar->pageStep(),
                           bar->singleStep(), int(bar->isVisible())});
    n.insert(n.end(), {list.viewport()->width(), list.viewport()->height(),
                       list.currentIndex().row(), -1000});
    for (const QModelIndex& i : list.selectionModel()->selectedIndexes()) n.push_back(i.row());
    n.push_back(-1000);
    n.insert(n.end(), seenInStep.begin(), seenInStep.end());
    seenInStep.clear();
    n.push_back(-1000);
    n.insert(n.end(), clicks.begin(), clicks.end());
    n.push_back(-1000);
    // Hit tests on a grid over the viewport and a little around it.
    const QSize v = list.viewport()->size();
    for (int y = -3; y <= v.height() + 3; y += 3)
        for (int x :
             {-2, -1, 0, 1, v.width() / 2, v.width() - 2, v.width() - 1, v.width(), v.width() + 1})
            n.push_back(list.indexAt(QPoint(x, y)).row());
    n.push_back(-1000);
    const int rows = list.model()->rowCount();
    const int top = list.verticalScrollBar()->value();
    for (int row : {0, 1, 2, top - 1, top, top + 1, top + 9, top + 10, top + 11, rows - 2, rows - 1,
                    rows, list.currentIndex().row()}) {
        const QRect r = list.visualRect(list.model()->index(row, 0));
        n.insert(n.end(), {r.x(), r.y(), r.width(), r.height()});
    }
    s.image = list.grab().toImage();
    return s;
}

// Runs the steps on a list made by make, in a window of its own, and takes
// a snapshot after each.
std::vector<Snapshot> Run(const std::function<QListView*(QWidget*)>& make, const Case& c,
                          const std::vector<Step>& steps) {
    QWidget window;
    window.resize(c.size + QSize(20, 20));
    QListView* list = make(&window);
    list->setItemDelegate(new StateDelegate(c.height, list));
    list->setUniformItemSizes(true);
    SetPlainFrame(*list, QColor(0xff, 0xff, 0xe6), QColor(0x7a, 0x7a, 0x7a));
    auto* model = new views::ItemListModel(list);
    model->setTexts(Rows(c.rows));
    list->setModel(model);
    list->setGeometry(QRect(QPoint(10, 10), c.size));
    std::vector<int> clicks;
    QObject::connect(list, &QListView::clicked,
                     [&](const QModelIndex& index) { clicks.push_back(index.row()); });
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus();
    std::vector<Snapshot> shots;
    shots.push_back(Take(*list, clicks));
    for (const Step& step : steps) {
        step(*list, *model);
        shots.push_back(Take(*list, clicks));
    }
    return shots;
}

std::string FirstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at %1,%2").arg(x).arg(y).toStdString();
    return "formats differ";
}

void Compare(const Case& c, const std::vector<Step>& steps) {
    using testing::Test;
    const auto stock = Run([](QWidget* w) { return new QListView(w); }, c, steps);
    const auto ours = Run([](QWidget* w) { return new UniformListView(w); }, c, steps);
    ASSERT_EQ(stock.size(), ours.size());
    for (size_t i = 0; i < stock.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << " rows of " << c.height << " in " << c.size.width() << "x"
                     << c.size.height() << ", after step " << i);
        EXPECT_EQ(stock[i].numbers, ours[i].numbers);
        EXPECT_TRUE(stock[i].image == ours[i].image)
            << FirstDifference(stock[i].image, ours[i].image);
        if (Test::HasFailure()) return;  // the first step that differs says enough
    }
}

Step Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    return [=](QListView& list, views::ItemListModel&) { QTest::keyClick(&list, key, modifiers); };
}
Step Keys(Qt::Key key, int times) {
    return [=](QListView& list, views::ItemListModel&) {
        for (int i = 0; i < times; ++i) QTest::keyClick(&list, key);
    };
}
Step Wheel(int notches) {
    return [=](QListView& list, views::ItemListModel&) {
        const QPoint at(list.viewport()->width() / 2, list.viewport()->height() / 2);
        QWheelEvent event(at, list.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list.viewport(), &event);
    };
}
// A click at a place given as a fraction of the viewport, plus pixels.
Step Click(double fx, double fy, int dx = 0, int dy = 0) {
    return [=](QListView& list, views::ItemListModel&) {
        const QSize v = list.viewport()->size();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          QPoint(int(v.width() * fx) + dx, int(v.height() * fy) + dy));
    };
}
Step Hover(int x, int y) {
    return [=](QListView& list, views::ItemListModel&) {
        QHoverEvent event(QEvent::HoverMove, QPointF(x, y),
                          list.viewport()->mapToGlobal(QPointF(x, y)), QPointF(-1, -1));
        QApplication::sendEvent(list.viewport(), &event);
        list.viewport()->update();
    };
}
Step ScrollTo(int value) {
    return
        [=](QListView& list, views::ItemListModel&) { list.verticalScrollBar()->setValue(value); };
}
// A refill, the current row kept when the list still reaches it.
Step Refill(int rows, int shift) {
    return [=](QListView& list, views::ItemListModel& model) {
        const int row = list.currentIndex().row();
        model.setTexts(Rows(rows, shift));
        if (row >= 0 && row < model.rowCount()) list.setCurrentIndex(model.index(row, 0));
    };
}
// A refill, then a resize before the layout the refill asked for: the
// scroll bars as they are then, before that layout.
Step RefillAndResize(int rows, QSize size) {
    return [=](QListView& list, views::ItemListModel& model) {
        model.setTexts(Rows(rows, 7));
        list.resize(size);
        for (QScrollBar* bar : {list.verticalScrollBar(), list.horizontalScrollBar()})
            seenInStep.insert(seenInStep.end(),
                              {bar->maximum(), bar->value(), bar->pageStep(), bar->singleStep()});
    };
}
Step Resize(QSize size) {
    return [=](QListView& list, views::ItemListModel&) { list.resize(size); };
}
Step Focus(bool in) {
    return [=](QListView& list, views::ItemListModel&) {
        if (in)
            list.setFocus();
        else
            list.clearFocus();
    };
}
Step Enable(bool on) {
    return [=](QListView& list, views::ItemListModel&) { list.setEnabled(on); };
}

const Case kCases[] = {
    {0, 16, {324, 170}},   {1, 16, {324, 170}},  {5, 18, {324, 170}},  {10, 16, {324, 170}},
    {11, 16, {324, 170}},  {12, 18, {324, 170}}, {44, 16, {324, 170}}, {1000, 16, {324, 170}},
    {300, 18, {324, 170}}, {30, 18, {200, 182}}, {30, 16, {200, 162}}, {40, 16, {160, 17}},
    {40, 18, {160, 38}},   {2, 18, {160, 19}},   {3, 16, {90, 50}},
};

TEST(UniformListView, KeysWheelAndScrollBarMoveAsInAQListView) {
    const std::vector<Step> steps = {
        Key(Qt::Key_Down),
        Key(Qt::Key_Down),
        Keys(Qt::Key_Down, 9),
        Key(Qt::Key_PageDown),
        Key(Qt::Key_PageDown),
        Key(Qt::Key_Up),
        Key(Qt::Key_PageUp),
        Key(Qt::Key_End),
        Key(Qt::Key_PageUp),
        Key(Qt::Key_PageUp),
        Keys(Qt::Key_Up, 3),
        Key(Qt::Key_Home),
        Key(Qt::Key_PageDown),
        Key(Qt::Key_Right),
        Key(Qt::Key_Left),
        Key(Qt::Key_End, Qt::ControlModifier),
        Key(Qt::Key_A),
        Wheel(1),
        Wheel(-2),
        Wheel(5),
        ScrollTo(3),
        ScrollTo(100000),
        Key(Qt::Key_Home),
        Key(Qt::Key_PageDown),
        Keys(Qt::Key_PageDown, 4),
        Keys(Qt::Key_PageUp, 2),
    };
    for (const Case& c : kCases) Compare(c, steps);
}

TEST(UniformListView, ClicksHoverAndFocusShowAsInAQListView) {
    const std::vector<Step> steps = {
        Click(0.5, 0.0, 0, 1), Click(0.5, 0.5), Click(0.1, 1.0, 0, -1), Click(1.0, 0.5, -1),
        Click(0.5, 0.5, 0, 3), Hover(5, 5),     Hover(5, 40),           Wheel(1),
        Hover(300, 300),       Focus(false),    Click(0.5, 0.2),        Focus(true),
        Enable(false),         Enable(true),    Click(0.5, 0.99),
    };
    for (const Case& c : kCases) Compare(c, steps);
}

TEST(UniformListView, RefillsAndResizesLayOutAsAQListView) {
    const std::vector<Step> steps = {
        Keys(Qt::Key_Down, 7),
        Refill(50, 1),
        Key(Qt::Key_End),
        Refill(20, 2),
        Refill(3, 3),
        Refill(0, 0),
        Key(Qt::Key_Down),
        Refill(500, 4),
        Key(Qt::Key_PageDown),
        Resize({324, 100}),
        Resize({200, 300}),
        Key(Qt::Key_End),
        Resize({324, 170}),
        Refill(500, 5),
        Resize({100, 17}),
        Key(Qt::Key_PageUp),
        Resize({324, 170}),
        Refill(8, 6),
        Resize({324, 171}),
        RefillAndResize(60, {300, 150}),
        RefillAndResize(2, {324, 170}),
    };
    for (const Case& c : kCases) Compare(c, steps);
}

// A press on a row half shown scrolls to it once the double-click time is
// over, unless the list scrolled since, as QListView does.
TEST(UniformListView, APressScrollsToItsRowLaterUnlessTheListScrolledSince) {
    const auto wait = [](QListView&, views::ItemListModel&) {
        QTest::qWait(QApplication::doubleClickInterval() + 200);
    };
    Compare({100, 18, {324, 170}},
            {Click(0.5, 1.0, 0, -2), wait, Wheel(1), Click(0.5, 1.0, 0, -2), Wheel(-1), wait});
}

}  // namespace
}  // namespace velmora::dataaware
