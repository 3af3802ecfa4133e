/*
 * Builds the display as a chain in which each step needs the one before: window class, window,
 * DirectDraw object, back buffer, then an optional Direct3D device. Each result is stored in its
 * member as soon as it exists, so when create stops early, destroy can still release exactly what
 * was made. describe copies the current state into a record, and create uses it too, to obtain the
 * public back buffer pointer.
 */
#include "host/win32/Win32Display.h"

#include <windows.h>
#include <ddraw.h>
#include <d3d.h>

namespace tolvaren::host {

namespace {

constexpr const char* kWindowClass = "TolvarenReferenceHost";

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// A class name can be registered only once per module, so later displays reuse the first
// registration. A failed attempt leaves the flag false and is tried again next time.
bool registerClass() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSA wc{};
    wc.lpfnWndProc = &windowProcedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = kWindowClass;
    registered = RegisterClassA(&wc) != 0;
    return registered;
}

template <class T>
void releaseCom(void*& p) {
    // The members are untyped, so the caller names the interface to release through. Nulling the
    // pointer makes a second destroy harmless.
    if (p != nullptr) static_cast<T*>(p)->Release();
    p = nullptr;
}

}  // namespace

bool Win32Display::create(int width, int height, const char* title, const char** why) {
    const char* ignored = nullptr;
    // Gives the failure branches somewhere to write, so none of them has to test for null.
    if (why == nullptr) why = &ignored;
    width_ = width;
    height_ = height;
    if (!registerClass()) {
        *why = "RegisterClass";
        return false;
    }
    RECT frame{0, 0, width, height};
    // Grows the rectangle by the borders and title bar so that the client area is width x height.
    // Left and top can turn negative, which is why the window size is taken as differences.
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND hwnd = CreateWindowExA(0, kWindowClass, title, WS_OVERLAPPEDWINDOW, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (hwnd == nullptr) {
        *why = "CreateWindowEx";
        return false;
    }
    window = reinterpret_cast<platform::WindowHandle>(hwnd);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);

    IDirectDraw7* dd = nullptr;
    if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&dd), IID_IDirectDraw7, nullptr))) {
        *why = "DirectDrawCreateEx";
        return false;
    }
    directDraw_ = dd;
    dd->SetCooperativeLevel(hwnd, DDSCL_NORMAL);

    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE;
    desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 16;
    // Five bits of red, six of green and five of blue, the same layout PngWriter::rgb565ToRgb888
    // takes apart.
    desc.ddpfPixelFormat.dwRBitMask = 0xF800;
    desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
    desc.ddpfPixelFormat.dwBBitMask = 0x001F;
    IDirectDrawSurface7* surface = nullptr;
    HRESULT hr = dd->CreateSurface(&desc, &surface, nullptr);
    if (FAILED(hr)) {
        // Without the 3D capability the back buffer still serves a 2D display.
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        hr = dd->CreateSurface(&desc, &surface, nullptr);
    }
    if (FAILED(hr)) {
        *why = "CreateSurface (back buffer)";
        return false;
    }
    surface_ = surface;

    IDirect3D7* d3d = nullptr;
    // Failing here does not fail create: device3D_ stays null, and describe then reports flag2D as
    // 1.
    if (SUCCEEDED(dd->QueryInterface(IID_IDirect3D7, reinterpret_cast<void**>(&d3d)))) {
        direct3D_ = d3d;
        IDirect3DDevice7* device = nullptr;
        // The software rasterizer is tried first because it can draw to a surface in system
        // memory, where a hardware device normally wants video memory.
        if (SUCCEEDED(d3d->CreateDevice(IID_IDirect3DRGBDevice, surface, &device)) ||
            SUCCEEDED(d3d->CreateDevice(IID_IDirect3DHALDevice, surface, &device))) {
            device3D_ = device;
            // The game draws with alpha blending on; so does the soft host.
            device->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
        }
    }
    platform::DisplayDevice record;
    // Reading the pointer back from the record gives backBuffer the same value that callers of
    // describe receive.
    describe(&record);
    backBuffer = record.backBuffer;
    return true;
}

void Win32Display::describe(platform::DisplayDevice* device) const {
    device->directDraw = platform::HostObjectRef<platform::DirectDraw>(directDraw_);
    device->backBuffer = platform::HostObjectRef<platform::Surface>(surface_);
    device->d3dDevice = platform::HostObjectRef<platform::Direct3DDevice>(device3D_);
    device->ownerWindow = window;
    device->screenWidth = width_;
    device->screenHeight = height_;
    device->flag2D = device3D_ != nullptr ? 0 : 1;
}

void Win32Display::destroy() {
    // backBuffer is just cleared, as the surface is released through surface_. The rest goes in
    // reverse order of creation, with the window last because DirectDraw's cooperative level was
    // set on it.
    backBuffer = nullptr;
    releaseCom<IDirect3DDevice7>(device3D_);
    releaseCom<IDirect3D7>(direct3D_);
    releaseCom<IDirectDrawSurface7>(surface_);
    releaseCom<IDirectDraw7>(directDraw_);
    if (window != nullptr) DestroyWindow(reinterpret_cast<HWND>(window));
    window = nullptr;
}

}  // namespace tolvaren::host
