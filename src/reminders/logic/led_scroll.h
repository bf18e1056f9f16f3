#pragma once

// The ticker's position: offset, step and the cycle rule of one timer tick.
// Kept apart from the control so the clamping and the cycles are plain logic.

namespace velmora::reminders {

class LedScroll {
public:
    int offset() const { return offset_; }
    int step() const { return step_; }
    int textWidth() const { return textWidth_; }
    bool goAndBack() const { return goAndBack_; }

    // The source strip's width, limited to the 16-bit range. The offset and
    // the step are not touched (a new caption keeps its offset).
    void setTextWidth(int width);
    void setGoAndBack(bool on) { goAndBack_ = on; }

    // Above the text width becomes 0, negative becomes the text width.
    // False when the value equals the current one (nothing to do).
    bool setOffset(int value);
    // 0 becomes 1; limited to -text width .. text width.
    bool setStep(int value);

    // Adds the step; true when the text has completed a cycle (then, with
    // go-and-back, the direction is reversed).
    bool Tick();

private:
    int offset_ = 0;
    int step_ = 2;
    int textWidth_ = 0;
    bool goAndBack_ = false;
};

}  // namespace velmora::reminders
