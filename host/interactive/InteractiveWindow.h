// An 800 x 600 window showing the back buffer, with the mouse and keyboard forwarded to the
// module as the host's messages and key state.
#pragma once

#include <string>

namespace tolvaren::host {

class HostSession;

class InteractiveWindow {
public:
    explicit InteractiveWindow(HostSession& session);
    ~InteractiveWindow();
    InteractiveWindow(const InteractiveWindow&) = delete;
    InteractiveWindow& operator=(const InteractiveWindow&) = delete;

    // False (with the reason) when there is no display.
    bool open(std::string* error);
    // Runs frames until the window is closed.
    void run();

    // The virtual-key code of an SDL key code, 0 for keys the module does not poll.
    static int virtualKeyOf(int sdlKey);

private:
    void present();

    HostSession& session_;
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    void* texture_ = nullptr;
    bool sdlStarted_ = false;
};

}  // namespace tolvaren::host
