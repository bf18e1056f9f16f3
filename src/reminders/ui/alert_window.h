#pragma once

// The program's one small message window: the editors' yes/no questions, the
// notices and the reminders. Created once and reused; between uses it is
// hidden. Its text scrolls in the LED label `labelalarme`.

#include <QDialog>
#include <QPoint>

class QPushButton;

namespace velmora::reminders {

class TScrollingLabel;

class TAvertissement : public QDialog {
    Q_OBJECT

public:
    // The modal results of the two buttons.
    static constexpr int ResultYes = 6;
    static constexpr int ResultNo = 7;

    explicit TAvertissement(QWidget* parent = nullptr);
    ~TAvertissement() override;

    // Question mode ("Oui"/"Non", focus on "Non"): true only for "Oui".
    // Closing the window any other way is no. Refused (false, nothing shown)
    // while the window is already open.
    bool AskQuestion(const QString& text);
    // Notice mode (one centred "OK"). Returns false, showing nothing, when the
    // window is already open.
    bool ShowNotice(const QString& text);
    // True from the moment the window is shown until it is closed.
    bool isShowing() const;

    // Mode by the label's tag (1 question, anything else notice), then
    // exec(): the raw modal result (6, 7, or 0 when closed otherwise), or -1
    // when refused because the window is already open.
    int ShowModal();

    TScrollingLabel* label() const { return labelalarme_; }

public slots:
    void BtnOKClick();
    void BtnNoClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormCreate();
    void FormActivate();
    // A press on the background moves the window, as a caption bar would.
    void FormMouseDown(QMouseEvent* event);
    void CentreOnDesktop();

    TScrollingLabel* labelalarme_ = nullptr;
    QPushButton* btnOK_ = nullptr;
    QPushButton* btnNo_ = nullptr;
    bool showing_ = false;
    // Fallback drag where the platform has no system move.
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace velmora::reminders
