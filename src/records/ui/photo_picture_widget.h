#pragma once

// The contact's picture: a file shown scaled into the frame, centred, its
// proportions kept, decoded at the size it is shown at. Clickable only when
// the page says so.

#include <QLabel>

namespace velmora::records {

class PhotoPicture : public QLabel {
    Q_OBJECT
public:
    explicit PhotoPicture(QWidget* parent = nullptr);

    // Shows the file; an empty path or a file that cannot be read shows none.
    void showFile(const QString& path);
    void clearPicture();
    QString shownFile() const { return file_; }
    bool hasPicture() const { return !pixmap().isNull(); }

    void setClickable(bool on);
    bool isClickable() const { return clickable_; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString file_;
    bool clickable_ = false;
};

}  // namespace velmora::records
