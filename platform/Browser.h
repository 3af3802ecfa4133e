// The web browser as a separate program driven through its automation object, and the few
// window services around it: finding its frame window, the screen size, bringing it to front.
#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::platform {

// GetSystemMetrics indexes.
constexpr int kSmCxScreen = 0;
constexpr int kSmCyScreen = 1;
// GetSystemMetrics: the primary screen's width or height in pixels; 0 for other indexes.
int getSystemMetrics(int index);

// FindWindowA: a top-level window of this class and caption (null matches any); null when none.
WindowHandle findWindow(const char* className, const char* caption);

// ShowWindow(SW_RESTORE), then SetForegroundWindow. A null window does nothing.
constexpr int kSwRestore = 9;
void restoreToForeground(WindowHandle window);

// CoInitialize and CoUninitialize of the calling thread. Every call that did not fail (kOk, or
// 1 when the thread already had COM) needs its own uninitialise.
constexpr HResult kFalse = 1;
HResult comInitialize();
void comUninitialize();

// The browser's automation object (IWebBrowser2 of a browser started as a local server).
class WebBrowser {
public:
    // Frame window geometry in screen pixels.
    virtual HResult setLeft(std::int32_t value) = 0;
    virtual HResult setTop(std::int32_t value) = 0;
    virtual HResult setWidth(std::int32_t value) = 0;
    virtual HResult setHeight(std::int32_t value) = 0;
    virtual HResult setResizable(bool on) = 0;
    virtual HResult setToolBar(bool on) = 0;
    virtual HResult setStatusBar(bool on) = 0;
    virtual HResult setAddressBar(bool on) = 0;
    virtual HResult setMenuBar(bool on) = 0;
    // Navigate with its four optional arguments empty; address is GBK bytes like all module text.
    virtual HResult navigate(const char* address) = 0;
    virtual HResult setVisible(bool on) = 0;
    // The browser's frame window.
    virtual HResult windowHandle(WindowHandle* out) = 0;
    // Drops the reference; the browser's window stays as it is.
    virtual void release() = 0;

protected:
    ~WebBrowser() = default;
};

// CoCreateInstance of the browser application for its automation interface, as a local server.
// Needs COM initialised on the calling thread; on failure *out is null.
HResult createWebBrowser(WebBrowser** out);

}  // namespace tolvaren::platform
