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
    // The last ShowWindow command given to the window; -1 while none was given.
    int showCommand() const { return showCommand_; }
    void setShowCommand(int command) { showCommand_ = command; }

private:
    WindowHandle handle_;
    Kind kind_;
    std::string title_;
    int showCommand_ = -1;
};

}  // namespace tolvaren::platform::soft
