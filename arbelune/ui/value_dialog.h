// Setting a factor's constant value, or its low and high values, with sliders.
#pragma once

#include <memory>
#include <string>

#include "ui/dialog.h"
#include "ui/slider.h"

namespace arbelune {

enum class ValueMode { ConstantValue = 1, LowAndHigh = 2 };

struct ValueChoice {
    bool accepted = false;
    float low = -2.0f, high = -2.0f;  // -2 for both when cancelled
};

struct ValueRange {
    float low = 0, high = 1, step = 1;
    float start_low = 0, start_high = 1;  // where the sliders start
};

class ValueDialog : public Dialog {
public:
    // Reads and writes mouse.
    ValueDialog(int x, int y, int width, int height, ValueMode mode, const std::string& caption,
                const ValueRange& range);
    // OK gives the low and (in the high-and-low mode) the high value, in order; the constant
    // mode gives its value as both. Reads and writes mouse.
    ValueChoice run();

private:
    ValueMode mode_;
    std::string caption_;
    std::unique_ptr<Slider> first_, second_;
};

}  // namespace arbelune
