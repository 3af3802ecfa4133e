// The browser's automation object on the real system: an IWebBrowser2 proxy to a browser
// running as a local server.
#pragma once

#include <windows.h>
#include <exdisp.h>

#include "platform/Browser.h"

namespace tolvaren::platform::win32 {

class Win32Browser final : public WebBrowser {
public:
    // Takes over the one reference of com.
    explicit Win32Browser(IWebBrowser2* com) : com_(com) {}
    Win32Browser(const Win32Browser&) = delete;
    Win32Browser& operator=(const Win32Browser&) = delete;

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
    ~Win32Browser() = default;

    IWebBrowser2* com_;
};

}  // namespace tolvaren::platform::win32
