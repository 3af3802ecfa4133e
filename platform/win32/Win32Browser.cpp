/*
 * Starts a browser through COM automation and steers it, alongside the small window and COM calls
 * that go with it. createWebBrowser hands the one reference it gets to a Win32Browser, whose
 * setters pass straight to the COM object and return its result. COM has to be initialised on the
 * calling thread first, and the browser released before comUninitialize.
 */
#include "platform/win32/Win32Browser.h"

#include <oleauto.h>

#include <string>

#include "platform/win32/GbkText.h"
#include "platform/win32/Handles.h"

namespace tolvaren::platform::win32 {
namespace {

// VARIANT_TRUE is -1, so a C++ true converted to the number 1 would not be the same value.
VARIANT_BOOL variantBool(bool on) { return on ? VARIANT_TRUE : VARIANT_FALSE; }

}  // namespace

HResult Win32Browser::setLeft(std::int32_t value) { return com_->put_Left(value); }
HResult Win32Browser::setTop(std::int32_t value) { return com_->put_Top(value); }
HResult Win32Browser::setWidth(std::int32_t value) { return com_->put_Width(value); }
HResult Win32Browser::setHeight(std::int32_t value) { return com_->put_Height(value); }
HResult Win32Browser::setResizable(bool on) { return com_->put_Resizable(variantBool(on)); }
// This property takes a plain int where its neighbours take a VARIANT_BOOL.
HResult Win32Browser::setToolBar(bool on) { return com_->put_ToolBar(on ? 1 : 0); }
HResult Win32Browser::setStatusBar(bool on) { return com_->put_StatusBar(variantBool(on)); }
HResult Win32Browser::setAddressBar(bool on) { return com_->put_AddressBar(variantBool(on)); }
HResult Win32Browser::setMenuBar(bool on) { return com_->put_MenuBar(variantBool(on)); }
HResult Win32Browser::setVisible(bool on) { return com_->put_Visible(variantBool(on)); }

HResult Win32Browser::navigate(const char* address) {
    if (address == nullptr) return kPointer;
    const std::wstring wide = GbkText::toWide(address, -1);
    // The call only borrows the BSTR, so it is freed below whether or not the navigation
    // succeeded.
    BSTR url = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
    if (url == nullptr) return kOutOfMemory;
    // Initialised variants are empty, which stands for an argument not given. They own nothing and
    // need no clearing.
    VARIANT flags;
    VARIANT target;
    VARIANT postData;
    VARIANT headers;
    VariantInit(&flags);
    VariantInit(&target);
    VariantInit(&postData);
    VariantInit(&headers);
    const HRESULT result = com_->Navigate(url, &flags, &target, &postData, &headers);
    SysFreeString(url);
    return result;
}

HResult Win32Browser::windowHandle(WindowHandle* out) {
    if (out == nullptr) return kPointer;
    *out = nullptr;
    SHANDLE_PTR handle = 0;
    const HRESULT result = com_->get_HWND(&handle);
    // On failure the caller's handle stays null, as set above.
    if (SUCCEEDED(result)) *out = windowOf(reinterpret_cast<HWND>(handle));
    return result;
}

void Win32Browser::release() {
    // The destructor is private, so callers end the object here. The COM reference goes first,
    // while com_ can still be read, and the pointer is dead afterwards.
    com_->Release();
    delete this;
}

}  // namespace tolvaren::platform::win32

namespace tolvaren::platform {

int getSystemMetrics(int index) {
    // Only the screen's width and height are answered; another index gives 0 without asking the
    // system.
    if (index != kSmCxScreen && index != kSmCyScreen) return 0;
    return GetSystemMetrics(index);
}

WindowHandle findWindow(const char* className, const char* caption) {
    return win32::windowOf(FindWindowA(className, caption));
}

void restoreToForeground(WindowHandle window) {
    if (window == nullptr) return;
    // Bringing a window to the foreground does not undo its minimising, so it is restored first.
    ShowWindow(win32::hwndOf(window), SW_RESTORE);
    SetForegroundWindow(win32::hwndOf(window));
}

// A thread already initialised gets S_FALSE, which is a success and still needs its own
// comUninitialize.
HResult comInitialize() { return CoInitialize(nullptr); }

void comUninitialize() { CoUninitialize(); }

HResult createWebBrowser(WebBrowser** out) {
    if (out == nullptr) return kPointer;
    *out = nullptr;
    IWebBrowser2* com = nullptr;
    const HRESULT result = CoCreateInstance(CLSID_InternetExplorer, nullptr, CLSCTX_LOCAL_SERVER,
                                            IID_IWebBrowser2, reinterpret_cast<void**>(&com));
    // A success without an object becomes kFail, so kOk means that out holds a browser.
    if (FAILED(result) || com == nullptr) return FAILED(result) ? result : kFail;
    *out = new win32::Win32Browser(com);
    return kOk;
}

}  // namespace tolvaren::platform
