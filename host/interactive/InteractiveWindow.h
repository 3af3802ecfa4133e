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
    // While a script drives the session: takes the window's events and shows the frame.
    void showFrame();

    // The virtual-key code of an SDL key code, 0 for keys the module does not poll.
    static int virtualKeyOf(int sdlKey);

private:
    void present();
    // Handles the waiting events; false once the window was closed.
    bool pumpEvents();
    // SDL's text (UTF-8) into the focused field as GBK, through the input method while composing.
    void textInput(const char* utf8);
    void textEditing(const char* utf8, int start);

    HostSession& session_;
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    void* texture_ = nullptr;
    bool sdlStarted_ = false;
    bool composing_ = false;
};

}  // namespace tolvaren::host
