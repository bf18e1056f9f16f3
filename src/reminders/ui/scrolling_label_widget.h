#pragma once

// TScrollingLabel: one line of text running right to left in an endless loop,
// as plain text or as a dot-matrix LED display. The images are built by
// led_render and the position by LedScroll; this control owns the timer and
// puts the strip on screen.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include "reminders/logic/led_scroll.h"

namespace velmora::reminders {

class TScrollingLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor BackGroundColor READ BackGroundColor WRITE setBackGroundColor)
    Q_PROPERTY(QColor TextColor READ TextColor WRITE setTextColor)
    Q_PROPERTY(QColor LedOffColor READ LedOffColor WRITE setLedOffColor)
    Q_PROPERTY(QString TextFontName READ TextFontName WRITE setTextFontName)
    Q_PROPERTY(int TextSize READ TextSize WRITE setTextSize)
    Q_PROPERTY(TFontStyles TextStyle READ TextStyle WRITE setTextStyle)
    Q_PROPERTY(int Offset READ Offset WRITE setOffset)
    Q_PROPERTY(bool Scroll READ Scroll WRITE setScroll)
    Q_PROPERTY(int Scroll_Interval READ Scroll_Interval WRITE setScroll_Interval)
    Q_PROPERTY(int Scroll_Step READ Scroll_Step WRITE setScroll_Step)
    Q_PROPERTY(TScreenMode Screen_Mode READ Screen_Mode WRITE setScreen_Mode)
    Q_PROPERTY(int Dot_Size READ Dot_Size WRITE setDot_Size)
    Q_PROPERTY(int Blank_Size READ Blank_Size WRITE setBlank_Size)
    Q_PROPERTY(bool GoAndBack READ GoAndBack WRITE setGoAndBack)
    Q_PROPERTY(QString Version READ Version WRITE setVersion)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE setShowHint)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

public:
    enum TScreenMode { SmNormal, SmDot };
    Q_ENUM(TScreenMode)
    enum TFontStyle { FsBold = 0x1, FsItalic = 0x2, FsUnderline = 0x4, FsStrikeOut = 0x8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TScrollingLabel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    QColor BackGroundColor() const { return background_; }
    QColor TextColor() const { return textColor_; }
    QColor LedOffColor() const { return ledOffColor_; }
    QString TextFontName() const { return fontName_; }
    int TextSize() const { return textSize_; }
    TFontStyles TextStyle() const { return textStyle_; }
    int Offset() const { return Built().offset(); }
    bool Scroll() const { return scrolling_; }
    int Scroll_Interval() const { return interval_; }
    int Scroll_Step() const { return Built().step(); }
    TScreenMode Screen_Mode() const { return screenMode_; }
    int Dot_Size() const { return dotSize_; }
    int Blank_Size() const { return blankSize_; }
    bool GoAndBack() const { return scroll_.goAndBack(); }
    QString Version() const { return version_; }
    bool ShowHint() const { return showHint_; }
    int Tag() const { return tag_; }

    void setCaption(const QString& value);
    void setBackGroundColor(const QColor& value);
    void setTextColor(const QColor& value);
    void setLedOffColor(const QColor& value);
    void setTextFontName(const QString& value);
    void setTextSize(int value);
    void setTextStyle(TFontStyles value);
    void setOffset(int value);
    void setScroll(bool value);
    // 16-bit unsigned: 1..9 become 10, 0 stops the ticks.
    void setScroll_Interval(int value);
    void setScroll_Step(int value);
    void setScreen_Mode(TScreenMode value);
    void setDot_Size(int value);
    void setBlank_Size(int value);
    void setGoAndBack(bool value) { scroll_.setGoAndBack(value); }
    void setVersion(const QString& value) { version_ = value; }
    void setShowHint(bool value) { showHint_ = value; }
    void setTag(int value) { tag_ = value; }

    // The source strip's width in pixels (16-bit).
    int TextWidth() const { return Built().textWidth(); }
    // The source strip, and the view as it would be painted now.
    const QImage& SourceImage() const {
        Built();
        return source_;
    }
    QImage ComposedView() const;
    // Where the strip lands on the control (centred vertically).
    QRect TargetRect() const;
    bool TimerActive() const { return timer_.isActive(); }
    // The scroll timer itself, so that a test can fire a tick instead of
    // waiting for one.
    QTimer& ScrollTimer() { return timer_; }

signals:
    // The text has completed a cycle.
    void OnZeroPos();

public slots:
    // One tick of the scroll timer.
    void ScrollTimerTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Rebuild();
    // A hidden widget gets its resize event only when shown: rebuild for the
    // current width whenever the strip is read.
    void EnsureBuilt();
    const LedScroll& Built() const {
        const_cast<TScrollingLabel*>(this)->EnsureBuilt();
        return scroll_;
    }
    void LookChanged();
    void UpdateTimer();

    QString caption_;
    QColor background_;
    QColor textColor_;
    QColor ledOffColor_;
    QString fontName_;
    int textSize_ = 10;
    TFontStyles textStyle_;
    bool scrolling_ = false;
    int interval_ = 250;
    TScreenMode screenMode_ = SmNormal;
    int dotSize_ = 2;
    int blankSize_ = 1;
    QString version_;
    bool showHint_ = true;
    int tag_ = 0;

    LedScroll scroll_;
    QImage source_;
    int builtWidth_ = -1;
    mutable QImage view_;
    QTimer timer_;
};

}  // namespace velmora::reminders

Q_DECLARE_OPERATORS_FOR_FLAGS(velmora::reminders::TScrollingLabel::TFontStyles)
