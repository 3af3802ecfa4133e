// A whole host on the soft back end: it loads the module, hands it a display, a window and
// its game state, runs frames on its own clock over a world of one colour, forwards a mouse
// move and the player's Esc and Enter, and quits when the module says the player is leaving.
//   minimal-host MODULE GAME-FOLDER      (exit status 0 when the interface drew and asked)
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tolvaren/GameStateBlock.h"
#include "tolvaren/HostContext.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/ModuleEntry.h"
#include "tolvaren/PluginObject.h"
#include "tolvaren/platform/soft/SoftDisplay.h"

namespace soft = tolvaren::platform::soft;

constexpr int kWidth = 800, kHeight = 600;
constexpr std::uint16_t kWorld = 0x29EA;  // the game world under the interface, RGB565

class Host final : public tolvaren::HostContext {
public:
    Host() : window_(soft::createTopLevelWindow("minimal host")), display_(soft::createDisplay(kWidth, kHeight)) {
        device_.directDraw = display_.directDraw;
        device_.backBuffer = display_.backBuffer;
        device_.d3dDevice = display_.d3dDevice;
        device_.ownerWindow = window_;
        device_.screenWidth = kWidth;
        device_.screenHeight = kHeight;
    }
    ~Host() {
        soft::destroyDisplay(display_);
        soft::destroyWindow(window_);
    }
    tolvaren::AccountNameText* accountName(tolvaren::AccountNameText* result) override {
        result->text = "minimal";
        return result;
    }
    tolvaren::WindowMessage* currentMessage(tolvaren::WindowMessage* result) override {
        *result = message_;
        return result;
    }
    tolvaren::platform::WindowHandle mainWindow() override { return window_; }
    tolvaren::platform::DisplayDevice* displayDevice() override { return &device_; }

    tolvaren::WindowMessage message_;
    tolvaren::platform::WindowHandle window_;
    soft::SoftDisplay display_;
    tolvaren::platform::DisplayDevice device_;
};

tolvaren::PluginObject* plugin = nullptr;
int exitsAsked = 0;

// The player confirmed leaving: this client quits. The module shuts down once the frame that
// called here has returned.
std::int32_t TOLVAREN_CDECL confirmExit() {
    ++exitsAsked;
    return plugin->shutdown(0);
}

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    // The working folder is the game folder before the module is loaded: it reads its quest
    // script as it loads, and "msg.dll" and the skins at init.
    std::filesystem::current_path(argv[2]);
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    auto classDesc = library ? reinterpret_cast<tolvaren::LibClassDescFn>(dlsym(library, "LibClassDesc")) : nullptr;
    if (classDesc == nullptr) return 1;
    void* object = classDesc(0);
    plugin = static_cast<tolvaren::PluginObject*>(object);
    auto* api = reinterpret_cast<tolvaren::MainInterfaceApi*>(static_cast<char*>(object) + sizeof(void*));

    soft::setFakeClock(true);  // frames run as fast as the host runs them
    soft::setTickCount(100000);
    Host host;
    std::vector<std::uint8_t> gameState(tolvaren::GameStateBlock::kSize);
    api->bindGameState(gameState.data());     // before init
    api->setHostConfirmExit(&confirmExit);    // every callback before the first frame
    plugin->init(&host);
    api->loadPlayerItems(0);                  // the first item refresh, before the player can save
    soft::setForegroundWindow(host.mainWindow());

    std::vector<std::uint16_t> world(kWidth * kHeight, kWorld), shown(world.size());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            soft::writeBackBuffer(host.display_, world.data(), world.size());  // the game draws its world
            plugin->updateFrame();                                              // the interface over it
        }
    };
    auto tap = [&](int key) {
        soft::setKeyDown(key, true);
        frames(1);
        soft::setKeyDown(key, false);
        frames(25);
    };
    frames(30);
    host.message_ = {host.mainWindow(), 0x0200, 0, (300 << 16) | 400, 0, {400, 300}};  // a mouse move
    const std::int32_t overWindow = plugin->onMouseMessage();
    soft::readBackBuffer(host.display_, shown.data(), shown.size());
    const bool barDrawn = shown[590 * kWidth + 400] != kWorld;  // the main menu bar along the bottom
    const bool worldShows = shown[300 * kWidth + 600] == kWorld;
    tap(0x1B);  // Esc: the exit question
    tap(0x0D);  // Enter: yes
    const bool shutDown = plugin->onMouseMessage() == tolvaren::kEFail;

    std::printf("bar drawn %d, world shows %d, mouse over a window %d, exit asked %d, shut down %d\n", barDrawn,
                worldShows, overWindow, exitsAsked, shutDown);
    if (!shutDown) plugin->shutdown(0);
    dlclose(library);
    return barDrawn && worldShows && overWindow == 0 && exitsAsked == 1 && shutDown ? 0 : 1;
}
