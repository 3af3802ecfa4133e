// A GDI font of the Win32 back end.
#pragma once

#include <windows.h>

namespace tolvaren::platform {

class Font {
public:
    explicit Font(HFONT handle) : handle_(handle) {}
    ~Font() { DeleteObject(handle_); }
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    HFONT handle() const { return handle_; }

private:
    HFONT handle_;
};

}  // namespace tolvaren::platform
