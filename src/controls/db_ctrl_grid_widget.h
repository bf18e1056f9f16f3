#pragma once

// A control grid: one small panel repeated per record, drawn from a layout
// of items (fixed texts and fields), the current record's panel highlighted.
// A click on a panel moves the cursor there.

#include <QColor>
#include <QFont>
#include <QListView>

#include "controls/dataset_table_model.h"

namespace velmora::dataaware {

class ViewCursorSync;

struct PanelItem {
    QRect rect;     // inside the panel
    QString text;   // shown when field is empty
    QString field;  // the record's value of this field
    bool bold = false;
    QColor color = Qt::black;
    QColor background;  // none when invalid
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

class DbCtrlGrid : public QListView {
    Q_OBJECT
public:
    explicit DbCtrlGrid(QWidget* parent = nullptr);
    // Throws Error on an unknown field.
    void bind(store::Dataset* dataset, const QList<PanelItem>& items, const QSize& panelSize);
    DatasetTableModel& tableModel() { return model_; }
    const QList<PanelItem>& items() const { return items_; }
    QSize panelSize() const { return panelSize_; }

    // The grid is as high as this many panels; more scroll.
    void setVisiblePanels(int count);
    void setPanelColor(const QColor& color);
    QColor panelColor() const { return panelColor_; }
    void setSelectedColor(const QColor& color);
    QColor selectedColor() const { return selectedColor_; }

    QSize sizeHint() const override;

private:
    friend class PanelDelegate;
    DatasetTableModel model_;
    ViewCursorSync* sync_ = nullptr;
    QList<PanelItem> items_;
    QSize panelSize_{200, 24};
    int visiblePanels_ = 7;
    QColor panelColor_ = Qt::white;
    QColor selectedColor_ = Qt::yellow;
};

}  // namespace velmora::dataaware
