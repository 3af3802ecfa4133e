// A host that loads everything itself, as a game client that can swap its interface does: the
// soft back end's library and the module opened with dlopen, a display made, init, frames,
// shutdown, then both libraries closed again, a hundred times over. The program links neither
// library, so each cycle really unloads both. Printed: resident memory after the 100th cycle
// against after the 10th (once the process's own caches have filled), with the allocator's free
// memory handed back first, so that what grows is what was never freed.
#include <dlfcn.h>
#include <malloc.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/soft/SoftDisplay.h"
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/HostCallbacks.h"
#include "tolvaren/HostContext.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/ModuleEntry.h"
#include "tolvaren/PluginObject.h"

namespace {

namespace soft = tolvaren::platform::soft;
using tolvaren::platform::WindowHandle;

constexpr int kCycles = 100;
constexpr int kWarmCycles = 10;
constexpr int kFramesPerCycle = 20;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

#define TOLVAREN_RELOAD_QUIET_(slot, name, Ret, params, args) \
    Ret quiet_##name params { return 0; }
TOLVAREN_HOST_CALLBACKS(TOLVAREN_RELOAD_QUIET_)
#undef TOLVAREN_RELOAD_QUIET_

// The soft back end's functions a host calls, found by their (C++) names in the library.
struct SoftLibrary {
    void* handle = nullptr;
    soft::SoftDisplay (*createDisplay)(int, int) = nullptr;
    void (*destroyDisplay)(soft::SoftDisplay&) = nullptr;
    WindowHandle (*createTopLevelWindow)(const char*) = nullptr;
    void (*destroyWindow)(WindowHandle) = nullptr;
    void (*setFakeClock)(bool) = nullptr;
    void (*setTickCount)(std::uint32_t) = nullptr;
    void (*advanceTicks)(std::uint32_t) = nullptr;

    template <class F>
    bool find(F& f, const char* symbol) {
        f = reinterpret_cast<F>(dlsym(handle, symbol));
        if (f == nullptr) std::fprintf(stderr, "ReloadBench: the platform library has no %s\n", symbol);
        return f != nullptr;
    }
    bool open() {
        handle = dlopen(TOLVAREN_PLATFORM_PATH, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fprintf(stderr, "ReloadBench: %s\n", dlerror());
            return false;
        }
        return find(createDisplay, "_ZN8tolvaren8platform4soft13createDisplayEii") &&
               find(destroyDisplay, "_ZN8tolvaren8platform4soft14destroyDisplayERNS1_11SoftDisplayE") &&
               find(createTopLevelWindow, "_ZN8tolvaren8platform4soft20createTopLevelWindowEPKc") &&
               find(destroyWindow, "_ZN8tolvaren8platform4soft13destroyWindowEPNS0_9WindowTagE") &&
               find(setFakeClock, "_ZN8tolvaren8platform4soft12setFakeClockEb") &&
               find(setTickCount, "_ZN8tolvaren8platform4soft12setTickCountEj") &&
               find(advanceTicks, "_ZN8tolvaren8platform4soft12advanceTicksEj");
    }
};

class Host final : public tolvaren::HostContext {
public:
    tolvaren::AccountNameText* accountName(tolvaren::AccountNameText* result) override {
        result->text = "reload";
        return result;
    }
    tolvaren::WindowMessage* currentMessage(tolvaren::WindowMessage* result) override {
        *result = tolvaren::WindowMessage{};
        return result;
    }
    WindowHandle mainWindow() override { return window; }
    tolvaren::platform::DisplayDevice* displayDevice() override { return &device; }

    WindowHandle window = nullptr;
    tolvaren::platform::DisplayDevice device{};
};

// One load, init, frames, shutdown and unload of both libraries; false when a step fails.
bool cycle(std::vector<std::uint8_t>& gameState) {
    SoftLibrary platform;
    if (!platform.open()) return false;
    void* module = dlopen(TOLVAREN_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    auto classDesc = module != nullptr
                         ? reinterpret_cast<tolvaren::LibClassDescFn>(dlsym(module, tolvaren::kLibClassDescSymbol))
                         : nullptr;
    if (classDesc == nullptr) {
        std::fprintf(stderr, "ReloadBench: cannot load the module: %s\n", dlerror());
        return false;
    }
    void* object = classDesc(0);
    auto* plugin = static_cast<tolvaren::PluginObject*>(object);
    auto* api = reinterpret_cast<tolvaren::MainInterfaceApi*>(static_cast<char*>(object) + sizeof(void*));
    platform.setFakeClock(true);
    platform.setTickCount(100000);
    Host host;
    host.window = platform.createTopLevelWindow("reload");
    soft::SoftDisplay display = platform.createDisplay(800, 600);
    host.device.directDraw = display.directDraw;
    host.device.backBuffer = display.backBuffer;
    host.device.d3dDevice = display.d3dDevice;
    host.device.ownerWindow = host.window;
    host.device.screenWidth = 800;
    host.device.screenHeight = 600;
    api->bindGameState(gameState.data());
#define TOLVAREN_RELOAD_REGISTER_(slot, name, Ret, params, args) api->TOLVAREN_CALLBACK_SETTER(name)(&quiet_##name);
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_RELOAD_REGISTER_)
#undef TOLVAREN_RELOAD_REGISTER_
    const bool started = plugin->init(&host) == 0;
    api->loadPlayerItems(0);
    for (int i = 0; i < kFramesPerCycle; ++i) {
        platform.advanceTicks(16);
        plugin->updateFrame();
    }
    plugin->shutdown(0);
    dlclose(module);
    platform.destroyDisplay(display);
    platform.destroyWindow(host.window);
    dlclose(platform.handle);
    return started;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes the flags every benchmark program is run with; it has no timed benchmark of its own.
    benchmark::Initialize(&argc, argv);
    std::vector<std::uint8_t> gameState(tolvaren::GameStateBlock::kSize);
    long warm = -1;
    for (int c = 1; c <= kCycles; ++c) {
        if (!cycle(gameState)) return 1;
        if (c == kWarmCycles) {
            malloc_trim(0);
            warm = residentKb();
        }
    }
    malloc_trim(0);
    const long last = residentKb();
    if (warm <= 0 || last <= 0) return 1;
    std::printf("reload: resident memory %ld kB after %d load/init/shutdown/unload cycles, %ld kB after %d "
                "(%+.1f kB a cycle)\n",
                warm, kWarmCycles, last, kCycles, static_cast<double>(last - warm) / (kCycles - kWarmCycles));
    std::printf("ratio resident memory after %d cycles / after %d %8.3f x\n", kCycles, kWarmCycles,
                static_cast<double>(last) / static_cast<double>(warm));
    return 0;
}
