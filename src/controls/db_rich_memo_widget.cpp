#include "controls/db_rich_memo_widget.h"

#include <QMouseEvent>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextCursor>
#include <utility>

#include "controls/link_finder.h"
#include "controls/refusal.h"
#include "platform/richtext/rtf.h"

namespace velmora::dataaware {

namespace {

// Display-only formats: they live in the layout, not in the document, so
// WriteMemo never sees them.
class LinkHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override {
        QTextCharFormat format;
        format.setForeground(QColor(0, 0, 255));
        format.setFontUnderline(true);
        for (const TextLink& l : FindLinks(text))
            setFormat(static_cast<int>(l.start), static_cast<int>(l.length), format);
    }
};

// An edit block that ends with its scope, exceptions included.
class OneEdit {
public:
    explicit OneEdit(QTextDocument& document) : cursor_(&document) { cursor_.beginEditBlock(); }
    ~OneEdit() { cursor_.endEditBlock(); }
    OneEdit(const OneEdit&) = delete;
    OneEdit& operator=(const OneEdit&) = delete;

private:
    QTextCursor cursor_;
};

}  // namespace

DbRichMemo::DbRichMemo(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setAcceptRichText(true);
    viewport()->setMouseTracking(true);
    new LinkHighlighter(document());
    connect(&link_, &FieldLink::reload, this, &DbRichMemo::load);
    connect(&link_, &FieldLink::writableChanged, this, &DbRichMemo::onWritable);
    connect(document(), &QTextDocument::contentsChanged, this, &DbRichMemo::onContentsChanged);
}

void DbRichMemo::bind(store::Dataset* dataset, const QString& field) {
    link_.bind(dataset, field);
    load();
}

void DbRichMemo::load() {
    loading_ = true;
    loadFailed_ = false;
    setPlaceholderText({});
    try {
        {
            // One change for the whole note: the layout then lays out what
            // is shown first and the rest in steps, not every paragraph as
            // it comes (a long note opens in half the time).
            const OneEdit edit(*document());
            richtext::ReadMemo(link_.text(), *document());
        }
        written_ = richtext::WriteMemo(*document());
    } catch (const Error& e) {
        // A note past the reader's limits is shown as the error and may not
        // be edited: writing the empty document back would lose it.
        document()->clear();
        loadFailed_ = true;
        setPlaceholderText(e.message());
        written_.clear();
    }
    document()->clearUndoRedoStacks();
    setReadOnly(!link_.canWrite() || loadFailed_);
    loading_ = false;
}

void DbRichMemo::onWritable(bool writable) { setReadOnly(!writable || loadFailed_); }

void DbRichMemo::onContentsChanged() {
    if (loading_ || !link_.isBound()) return;
    if (!link_.canWrite() || loadFailed_) {
        QMetaObject::invokeMethod(this, &DbRichMemo::load, Qt::QueuedConnection);
        return;
    }
    QString rtf;
    try {
        rtf = richtext::WriteMemo(*document());
    } catch (const Error& e) {
        // Too big to store in a form that opens again: the stored note
        // comes back, and the student is told why.
        QMetaObject::invokeMethod(
            this,
            [this, message = e.message()] {
                load();
                ShowRefusal(this, message);
            },
            Qt::QueuedConnection);
        return;
    }
    if (rtf == written_) return;  // the highlighter repainted, nothing changed
    if (const auto refused = link_.write(rtf)) {
        QMetaObject::invokeMethod(
            this,
            [this, message = *refused] {
                load();
                ShowRefusal(this, message);
            },
            Qt::QueuedConnection);
        return;
    }
    written_ = rtf;
}

QString DbRichMemo::linkAt(const QPoint& viewportPos) const {
    const QTextCursor cursor = cursorForPosition(viewportPos);
    const QTextBlock block = cursor.block();
    const QList<TextLink> links = FindLinks(block.text());
    const qsizetype at = cursor.position() - block.position();
    // The cursor falls between two characters: the one clicked is either.
    for (qsizetype p : {at, at - 1}) {
        if (p < 0) continue;
        if (const TextLink* l = LinkAt(links, p)) {
            // Only when the point is really over the text of the link.
            QTextCursor c(block);
            c.setPosition(block.position() + static_cast<int>(p));
            const QRect r = cursorRect(c);
            if (viewportPos.y() >= r.top() && viewportPos.y() <= r.bottom()) return l->url;
        }
    }
    return {};
}

void DbRichMemo::mousePressEvent(QMouseEvent* event) {
    pressPos_ = event->position().toPoint();
    pressLink_ = event->button() == Qt::LeftButton ? linkAt(pressPos_) : QString();
    const bool opening =
        !pressLink_.isEmpty() && (isReadOnly() || event->modifiers().testFlag(Qt::ControlModifier));
    if (!opening) pressLink_.clear();
    QTextEdit::mousePressEvent(event);
}

void DbRichMemo::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || pressLink_.isEmpty()) return;
    const QPoint pos = event->position().toPoint();
    const QString url = linkAt(pos);
    const QString pressed = std::exchange(pressLink_, QString());
    if (url != pressed || (pos - pressPos_).manhattanLength() > 4) return;  // a drag
    emit linkClicked(url);
    if (opener_) opener_(url);
}

void DbRichMemo::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    const bool overLink = !linkAt(event->position().toPoint()).isEmpty();
    const bool opens = overLink && (isReadOnly() || event->modifiers() & Qt::ControlModifier);
    viewport()->setCursor(opens ? Qt::PointingHandCursor
                                : (isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor));
}

}  // namespace velmora::dataaware
