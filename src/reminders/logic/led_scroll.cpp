#include "reminders/logic/led_scroll.h"

#include <algorithm>

#include "reminders/logic/led_render.h"

namespace velmora::reminders {

void LedScroll::setTextWidth(int width) { textWidth_ = std::clamp(width, 0, kMaxTextWidth); }

bool LedScroll::setOffset(int value) {
    if (value == offset_) return false;
    if (value > textWidth_)
        value = 0;
    else if (value < 0)
        value = textWidth_;
    offset_ = value;
    return true;
}

bool LedScroll::setStep(int value) {
    if (value == step_) return false;
    if (value == 0) value = 1;
    // With no text yet a limit of 0 would stop the ticker for good.
    if (textWidth_ > 0) value = std::clamp(value, -textWidth_, textWidth_);
    step_ = value;
    return true;
}

bool LedScroll::Tick() {
    offset_ += step_;
    bool cycle = false;
    if (step_ > 0 && offset_ >= textWidth_) {
        offset_ = 0;
        cycle = true;
    } else if (step_ < 0 && offset_ <= 0) {
        offset_ = textWidth_;
        cycle = true;
    }
    if (cycle && goAndBack_) {
        setStep(-step_);
        setOffset(step_ > 0 ? 1 : textWidth_ - 1);
    }
    return cycle;
}

}  // namespace velmora::reminders
