#pragma once

// A QListView of rows of one height whose layout costs the same whatever
// the number of rows. QListView lays out a list by visiting every row (the
// row's index, its hidden check, its place), at each model reset and before
// the first paint: at tens of thousands of rows that is milliseconds on the
// main thread. Here a row's place is its number times the row height, and
// every call that depends on the layout (places, hit tests, painting,
// keyboard moves, selection by rectangle, scrolling) is that arithmetic,
// doing what QListView does in the same configuration (tested side by side
// with a QListView, pixel for pixel and call for call).
//
// For the list box configuration only, which the constructor sets or keeps:
// list mode, top to bottom, no wrapping, static movement, uniform item sizes,
// no spacing, no grid, default item alignment, per-item vertical scrolling,
// left to right, single pass layout, no hidden rows, no drag and drop.

#include <QListView>
#include <QPersistentModelIndex>

namespace velmora::dataaware {

class UniformListView : public QListView {
public:
    explicit UniformListView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setRootIndex(const QModelIndex& index) override;
    void reset() override;
    void doItemsLayout() override;

    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The rows laid out [first, last] meeting a rectangle of the contents,
    // as QListView finds them; empty when last < first.
    std::pair<int, int> rowsMeeting(const QRect& area) const;
    // The last row meeting a rectangle of the contents, or -1.
    int lastRowMeeting(const QRect& area) const;
    // A row's rectangle in the contents; null when the row is not laid out.
    QRect rowRect(int row) const;
    QRect rectOf(const QModelIndex& index) const;
    int closestRow(const QRect& target, std::pair<int, int> rows) const;
    QModelIndex rowIndex(int row) const;
    bool unavailable(int row) const;
    int contentsWidth() const;
    int contentsHeight() const { return rows_ * item_.height(); }
    int pageSteps() const;

    int rows_ = 0;  // the rows laid out: none until the next layout
    QSize item_;    // the delegate's size of a row, taken at the layout
    QPersistentModelIndex hover_;
    // A scroll since the last press: the press's delayed scroll to its row,
    // which QListView cancels when the view scrolls, is skipped.
    bool scrolledSincePress_ = false;
    bool inTimer_ = false;
};

}  // namespace velmora::dataaware
