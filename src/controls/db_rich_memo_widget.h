#pragma once

// A rich-text memo: the field holds RTF (or plain text written by hand).
// Links in the text are underlined for display only, never stored, and a
// click hands them to the desktop through the opener the page gives (the
// shell's openLink). While the record is in edit, Ctrl+click opens a link and
// a plain click places the cursor.

#include <QTextEdit>
#include <functional>

#include "controls/field_link.h"

namespace velmora::dataaware {

class DbRichMemo : public QTextEdit {
    Q_OBJECT
public:
    explicit DbRichMemo(QWidget* parent = nullptr);
    void bind(store::Dataset* dataset, const QString& field);
    FieldLink& link() { return link_; }

    using LinkOpener = std::function<bool(const QString& url)>;
    void setLinkOpener(LinkOpener opener) { opener_ = std::move(opener); }

    // The link under a point of the viewport; empty when none.
    QString linkAt(const QPoint& viewportPos) const;

signals:
    void linkClicked(const QString& url);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void load();
    void onContentsChanged();
    void onWritable(bool writable);

    FieldLink link_;
    LinkOpener opener_;
    QString written_;  // the RTF the document stands for now
    bool loading_ = false;
    bool loadFailed_ = false;
    QPoint pressPos_;
    QString pressLink_;
};

}  // namespace velmora::dataaware
