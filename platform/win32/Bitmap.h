// A GDI bitmap (a DIB section) of the Win32 back end.
#pragma once

#include <windows.h>

namespace tolvaren::platform {

namespace win32 {
class Win32DeviceContext;
}

class Bitmap {
public:
    explicit Bitmap(HBITMAP handle) : handle_(handle) {}
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;
    HBITMAP handle() const { return handle_; }
    // The context it is selected into, so that deleting it first takes it out.
    win32::Win32DeviceContext* selectedInto = nullptr;

private:
    HBITMAP handle_;
};

}  // namespace tolvaren::platform
