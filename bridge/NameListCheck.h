// The chat popup's name list check on the main menu bar, as the name list window un-checks it
// when its own close button shuts it, without reaching the HUD that owns the bar.
#pragma once

#include <cstdint>

namespace tolvaren {

class NameListCheck {
public:
    // Checked when a equals 1.
    virtual void setNameListToggle(std::int32_t a) = 0;

protected:
    NameListCheck() = default;
    ~NameListCheck() = default;
    NameListCheck(const NameListCheck&) = default;
    NameListCheck& operator=(const NameListCheck&) = default;
};

}  // namespace tolvaren
