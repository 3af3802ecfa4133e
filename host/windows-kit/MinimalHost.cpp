// A whole Windows host, built in Microsoft's 32-bit C++ ABI: it loads the module, makes its
// window, a DirectDraw 7 object, an 800 x 600 RGB565 back buffer and a Direct3D 7 device on it,
// and hands the module those host objects in the display record. It runs frames over a world of
// one colour and shows them in its window, gives the module the mouse messages of its loop, lets
// the player's Esc and Enter reach the module, and quits when the module says the player is
// leaving.
//   MinimalHost.exe MODULE GAME-FOLDER      (exit status 0 when the interface drew and asked)
#include <windows.h>
#include <ddraw.h>
#include <d3d.h>

#include <cstdint>

#include "tolvaren/GameStateBlock.h"
#include "tolvaren/HostContext.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/ModuleEntry.h"
#include "tolvaren/PluginObject.h"

namespace pf = tolvaren::platform;

namespace {

constexpr int kWidth = 800, kHeight = 600;
constexpr std::uint16_t kWorld = 0x29EA;  // the game world under the interface, RGB565

// The interfaces asked for, by their identifiers; written here so that no GUID library is linked.
constexpr GUID kDirectDraw7 = {0x15e65ec0, 0x3b9c, 0x11d2, {0xb9, 0x2f, 0x00, 0x60, 0x97, 0x97, 0xea, 0x5b}};
constexpr GUID kDirect3D7 = {0xf5049e77, 0x4861, 0x11d2, {0xa4, 0x07, 0x00, 0xa0, 0xc9, 0x06, 0x29, 0xa8}};
constexpr GUID kRgbDevice = {0xa4665c60, 0x2673, 0x11cf, {0xa3, 0x1a, 0x00, 0xaa, 0x00, 0xb9, 0x33, 0x56}};

int keysAtWindow = 0;  // key presses this window's own procedure was given

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN) ++keysAtWindow;
    return DefWindowProcA(window, message, wParam, lParam);
}

class Host final : public tolvaren::HostContext {
public:
    // The window and the display; false when the system gives no window, DirectDraw or back
    // buffer.
    bool create() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &windowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "MinimalHost";
        if (RegisterClassA(&windowClass) == 0) return false;
        RECT frame{0, 0, kWidth, kHeight};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        window_ = CreateWindowExA(0, "MinimalHost", "minimal host", WS_OVERLAPPEDWINDOW, 0, 0,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        if (window_ == nullptr) return false;
        ShowWindow(window_, SW_SHOWNORMAL);
        // The module counts the keys it polls only while this window is the foreground one.
        SetForegroundWindow(window_);

        if (FAILED(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw_), kDirectDraw7, nullptr)))
            return false;
        directDraw_->SetCooperativeLevel(window_, DDSCL_NORMAL);
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
        desc.dwWidth = kWidth;
        desc.dwHeight = kHeight;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_3DDEVICE;
        desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
        desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
        desc.ddpfPixelFormat.dwRGBBitCount = 16;
        desc.ddpfPixelFormat.dwRBitMask = 0xF800;
        desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
        desc.ddpfPixelFormat.dwBBitMask = 0x001F;
        if (FAILED(directDraw_->CreateSurface(&desc, &backBuffer_, nullptr))) return false;
        // The device the module draws its shaded boxes with. It sets their blend factors, and
        // they blend only with blending turned on, as the game has it. Without a device the
        // record's 2D flag says so, and the module fills those boxes unblended.
        if (SUCCEEDED(directDraw_->QueryInterface(kDirect3D7, reinterpret_cast<void**>(&direct3D_))) &&
            SUCCEEDED(direct3D_->CreateDevice(kRgbDevice, backBuffer_, &device3D_)))
            device3D_->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);

        // The display record holds the host's own COM objects, as the game's does.
        device_.directDraw = pf::HostObjectRef<pf::DirectDraw>(directDraw_);
        device_.backBuffer = pf::HostObjectRef<pf::Surface>(backBuffer_);
        device_.d3dDevice = pf::HostObjectRef<pf::Direct3DDevice>(device3D_);
        device_.ownerWindow = mainWindow();
        device_.screenWidth = kWidth;
        device_.screenHeight = kHeight;
        device_.flag2D = device3D_ != nullptr ? 0 : 1;
        return true;
    }
    void destroy() {
        if (device3D_ != nullptr) device3D_->Release();
        if (direct3D_ != nullptr) direct3D_->Release();
        if (backBuffer_ != nullptr) backBuffer_->Release();
        if (directDraw_ != nullptr) directDraw_->Release();
        if (window_ != nullptr) DestroyWindow(window_);
    }

    // Slot 11: the host's text object, written into the module's buffer. The module copies the
    // name and never releases the object: this one points at text the host keeps.
    tolvaren::AccountNameText* accountName(tolvaren::AccountNameText* result) override {
        result->text = "minimal";
        return result;
    }
    // Slot 13: the message being dispatched.
    tolvaren::WindowMessage* currentMessage(tolvaren::WindowMessage* result) override {
        *result = message_;
        return result;
    }
    pf::WindowHandle mainWindow() override { return reinterpret_cast<pf::WindowHandle>(window_); }
    pf::DisplayDevice* displayDevice() override { return &device_; }

    HWND window() const { return window_; }
    void setMessage(const MSG& msg) {
        message_.window = reinterpret_cast<pf::WindowHandle>(msg.hwnd);
        message_.message = msg.message;
        message_.wParam = msg.wParam;
        message_.lParam = msg.lParam;
        message_.time = msg.time;
        message_.point.x = msg.pt.x;
        message_.point.y = msg.pt.y;
    }

    // The game draws its world: the whole back buffer in one colour.
    void drawWorld() {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        if (FAILED(backBuffer_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return;
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<std::uint16_t*>(static_cast<char*>(desc.lpSurface) + y * desc.lPitch);
            for (int x = 0; x < kWidth; ++x) row[x] = kWorld;
        }
        backBuffer_->Unlock(nullptr);
    }
    std::uint16_t pixel(int x, int y) {
        DDSURFACEDESC2 desc{};
        desc.dwSize = sizeof desc;
        if (FAILED(backBuffer_->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr))) return kWorld;
        const std::uint16_t value =
            reinterpret_cast<const std::uint16_t*>(static_cast<const char*>(desc.lpSurface) + y * desc.lPitch)[x];
        backBuffer_->Unlock(nullptr);
        return value;
    }
    // The frame on the screen: the back buffer copied into the window.
    void present() {
        HDC from = nullptr;
        if (FAILED(backBuffer_->GetDC(&from))) return;
        HDC to = GetDC(window_);
        BitBlt(to, 0, 0, kWidth, kHeight, from, 0, 0, SRCCOPY);
        ReleaseDC(window_, to);
        backBuffer_->ReleaseDC(from);
    }

private:
    HWND window_ = nullptr;
    IDirectDraw7* directDraw_ = nullptr;
    IDirectDrawSurface7* backBuffer_ = nullptr;
    IDirect3D7* direct3D_ = nullptr;
    IDirect3DDevice7* device3D_ = nullptr;
    pf::DisplayDevice device_;
    tolvaren::WindowMessage message_;
};

tolvaren::PluginObject* plugin = nullptr;
int exitsAsked = 0;
int keysForModule = 0;              // key presses the loop saw addressed to the module's field
std::int32_t lastMouseAnswer = -1;  // onMouseMessage's answer to the last mouse message

// The player confirmed leaving: this client quits. The module shuts down once the frame that
// called here has returned.
std::int32_t TOLVAREN_CDECL confirmExit() {
    ++exitsAsked;
    return plugin->shutdown(0);
}

// One pass of the game loop: the thread's messages, then a frame drawn and shown.
void frame(Host& host) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.hwnd == host.window() && msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSEWHEEL) {
            host.setMessage(msg);
            lastMouseAnswer = plugin->onMouseMessage();  // 1: over one of its windows, not the world
        }
        // The module's field has the keyboard focus: keys come addressed to that child window.
        if (msg.message == WM_KEYDOWN && msg.hwnd != host.window() && GetParent(msg.hwnd) == host.window())
            ++keysForModule;
        // The module's fields take their keys and typed text here.
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    host.drawWorld();
    plugin->updateFrame();
    host.present();
    Sleep(16);
}

void runFor(Host& host, DWORD milliseconds) {
    const DWORD end = GetTickCount() + milliseconds;
    do {
        frame(host);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

// The player presses a key and lets it go, through the system's input as a keyboard would.
void tap(Host& host, WORD key) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    SendInput(1, &input, sizeof input);
    frame(host);
    frame(host);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    runFor(host, 600);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    // The working folder is the game folder before the module is loaded: it reads its quest
    // script as it loads, and "msg.dll" and the skins at init.
    if (!SetCurrentDirectoryA(argv[2])) return 1;
    HMODULE library = LoadLibraryA(argv[1]);
    auto classDesc = library != nullptr ? reinterpret_cast<tolvaren::LibClassDescFn>(reinterpret_cast<void*>(
                                              GetProcAddress(library, tolvaren::kLibClassDescSymbol)))
                                        : nullptr;
    if (classDesc == nullptr) return 1;
    void* object = classDesc(0);
    plugin = static_cast<tolvaren::PluginObject*>(object);
    auto* api = reinterpret_cast<tolvaren::MainInterfaceApi*>(static_cast<char*>(object) + sizeof(void*));

    Host host;
    if (!host.create()) return 1;
    static std::uint8_t gameState[tolvaren::GameStateBlock::kSize];
    api->bindGameState(gameState);            // before init
    api->setHostConfirmExit(&confirmExit);    // every callback before the first frame
    plugin->init(&host);
    api->loadPlayerItems(0);                  // the first item refresh, before the player can save
    runFor(host, 600);                        // the bars slide in

    // From its frames on, the module keeps the keyboard focus in its chat field, a child of
    // this window.
    const HWND focus = GetFocus();
    const bool fieldHasFocus = focus != nullptr && focus != host.window() && GetParent(focus) == host.window();
    PostMessageA(host.window(), WM_MOUSEMOVE, 0, MAKELPARAM(400, 300));  // the mouse over the world
    frame(host);
    const std::int32_t overWindow = lastMouseAnswer;
    const bool barDrawn = host.pixel(400, 590) != kWorld;  // the main menu bar along the bottom
    const bool worldShows = host.pixel(600, 300) == kWorld;
    tap(host, VK_ESCAPE);  // the exit question
    tap(host, VK_RETURN);  // yes
    const bool shutDown = plugin->onMouseMessage() == tolvaren::kEFail;

    char line[256];
    const int length =
        wsprintfA(line,
                  "bar drawn %d, world shows %d, mouse over a window %d, focus in the module's field %d, "
                  "keys for the module %d, keys at the window %d, exit asked %d, shut down %d\r\n",
                  barDrawn, worldShows, overWindow, fieldHasFocus, keysForModule, keysAtWindow, exitsAsked, shutDown);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    if (!shutDown) plugin->shutdown(0);
    host.destroy();
    FreeLibrary(library);
    return barDrawn && worldShows && overWindow == 0 && fieldHasFocus && keysForModule == 2 && keysAtWindow == 0 &&
                   exitsAsked == 1 && shutDown
               ? 0
               : 1;
}
