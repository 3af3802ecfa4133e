// One window of the soft back end's USER emulation.
#pragma once

#include <string>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform::soft {

class Window {
public:
    enum class Kind { TopLevel };

    Window(WindowHandle handle, Kind kind, std::string title)
        : handle_(handle), kind_(kind), title_(std::move(title)) {}

    WindowHandle handle() const { return handle_; }
    Kind kind() const { return kind_; }
    const std::string& title() const { return title_; }

private:
    WindowHandle handle_;
    Kind kind_;
    std::string title_;
};

}  // namespace tolvaren::platform::soft
