#pragma once

// A captioned group of radio buttons in columns, chosen by item index, as
// the task editor's duration and priority choices.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace velmora::tasks {

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns,
                QWidget* parent = nullptr);

    int itemIndex() const { return index_; }
    // Setting the index from code runs the click handler when the choice
    // changes, as a click does; `notify` false sets it silently.
    void setItemIndex(int index, bool notify = true);
    QRadioButton* item(int index) const;

signals:
    void clicked();  // the choice changed

private:
    QButtonGroup* group_ = nullptr;
    QList<QRadioButton*> buttons_;
    int index_ = -1;
};

}  // namespace velmora::tasks
