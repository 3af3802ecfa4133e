// The browser without a browser: every automation call, COM call and frame window lookup is
// recorded, and the browser's frame window is a soft top-level window that tests can find,
// close or open as if the player had.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Browser.h"

namespace tolvaren::platform::soft {

class SoftBrowser final : public WebBrowser {
public:
    // number names the object in the record; frame is its frame window.
    SoftBrowser(int number, WindowHandle frame) : number_(number), frame_(frame) {}

    HResult setLeft(std::int32_t value) override;
    HResult setTop(std::int32_t value) override;
    HResult setWidth(std::int32_t value) override;
    HResult setHeight(std::int32_t value) override;
    HResult setResizable(bool on) override;
    HResult setToolBar(bool on) override;
    HResult setStatusBar(bool on) override;
    HResult setAddressBar(bool on) override;
    HResult setMenuBar(bool on) override;
    HResult navigate(const char* address) override;
    HResult setVisible(bool on) override;
    HResult windowHandle(WindowHandle* out) override;
    void release() override;

private:
    ~SoftBrowser() = default;
    HResult note(const std::string& call);

    int number_;
    WindowHandle frame_;
};

// Test hooks. The record, oldest first: "FindWindow <class>|<caption>", "CoInitialize",
// "CoUninitialize", "CoCreateInstance #<n>" or "CoCreateInstance failed", "#<n> <property>
// <value>", "#<n> Navigate <address>", "#<n> HWND", "#<n> Release",
// "RestoreToForeground frame<k>" (frames numbered from 1 in the order they were opened).
const std::vector<std::string>& browserCalls();
void clearBrowserCalls();
// As before the first browser: the record empty, objects and frames numbered from 1 again,
// every frame window closed and the hooks below at their defaults. Objects still held keep
// their count and COM its depth.
void resetBrowserRecord();
// The next count browser creations fail.
void failBrowserCreations(int count);
// The thread's COM already runs in the other mode: initialising is refused
// (RPC_E_CHANGED_MODE), yet objects can be created.
void setComOtherMode(bool on);
// What getSystemMetrics reports; 1024 x 768 until set.
void setScreenSize(int width, int height);
// The caption a browser's frame window takes once it has navigated (the page's title as the
// browser shows it); empty until set.
void setBrowserPageCaption(const std::string& caption);
// A frame window opened by other means than the automation object, and one that is closed.
WindowHandle openFrameWindow(const char* className, const char* caption);
void closeFrameWindow(WindowHandle frame);
// The frame window of the browser object numbered number; null when there is none.
WindowHandle browserFrame(int number);
// Browser objects not released, and the COM initialisations not undone.
int liveBrowserCount();
int comInitDepth();

}  // namespace tolvaren::platform::soft
