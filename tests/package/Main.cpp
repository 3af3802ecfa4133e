// Loads the installed module the way a host does: the four entry points, the object's
// life-cycle slots, an operation of the interface one table pointer further on, frames drawn
// on the soft back end's display and read back, and a mouse message. Prints each failed check;
// exits 0 when every check holds.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "ConsumerHost.h"
#include "ModuleLibrary.h"
// The record views stand on the installed headers alone.
#include "tolvaren/GameStateBlock.h"
#include "tolvaren/GuildRecord.h"
#include "tolvaren/ListBlock.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/PluginObject.h"

namespace {

int failures = 0;

void check(bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++failures;
}

constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint16_t kWorld = 0x29EA;  // RGB565

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tolvaren-consumer GAME-FOLDER\n");
        return 2;
    }
    // The module reads its files by their names under the working folder.
    std::error_code ec;
    std::filesystem::current_path(argv[1], ec);
    check(!ec, "the game folder is the working folder");

    ModuleLibrary module(TOLVAREN_INSTALLED_MODULE);
    check(module.loaded(), "the installed module loads with its four entry points");
    if (!module.loaded()) {
        std::fprintf(stderr, "%s: %s\n", TOLVAREN_INSTALLED_MODULE, module.error());
        return 1;
    }
    check(module.numberClasses()() == 1, "LibNumberClasses gives 1");
    check(module.version()() == 1, "LibVersion gives 1");
    const char* description = module.description()();
    check(description != nullptr && std::strlen(description) > 0, "LibDescription gives a text");
    check(module.classDesc()(1) == nullptr, "LibClassDesc(1) gives no object");

    void* object = module.classDesc()(0);
    check(object != nullptr, "LibClassDesc(0) gives the object");
    if (object == nullptr) return 1;
    auto* plugin = static_cast<tolvaren::PluginObject*>(object);
    // The host operations' table follows the life-cycle table's pointer.
    auto* api = reinterpret_cast<tolvaren::MainInterfaceApi*>(static_cast<char*>(object) + sizeof(void*));

    check(plugin->onMouseMessage() == tolvaren::kEFail, "a mouse message before init is refused");

    ConsumerHost host;
    check(plugin->init(&host) == 0, "init returns 0");
    check(host.accountNameCalls() == 1, "init reads the account name once");
    check(api->patchItemTable() != nullptr, "patchItemTable gives the item table");

    static_assert(tolvaren::kApiSlotCount == 218);
    static_assert(tolvaren::apiSlotOfName("patchItemTable") == 43);

    // The fake clock: thirty frames of 16 ms take no time, and the bars' opening slide is over.
    tolvaren::platform::soft::setFakeClock(true);
    tolvaren::platform::soft::setTickCount(100000);
    bool framesDone = true;
    for (int frame = 0; frame < 30; ++frame) {
        tolvaren::platform::soft::advanceTicks(16);
        framesDone = host.drawWorld(kWorld) && plugin->updateFrame() == 0 && framesDone;
    }
    check(framesDone, "thirty frames over the host's world return 0");
    check(host.pixel(400, 590) != kWorld && host.pixel(400, 590) >= 0, "the main menu bar is drawn along the bottom");
    check(host.pixel(600, 300) == kWorld, "the world shows where no window is");
    tolvaren::WindowMessage move;
    move.message = kMouseMove;
    move.point = {400, 300};
    host.setMessage(move);
    const int before = host.messageCalls();
    const std::int32_t taken = plugin->onMouseMessage();
    check(taken == 0 || taken == 1, "a mouse message after init is answered");
    check(host.messageCalls() > before, "the module reads the host's current message");
    check(plugin->shutdown(0) == 0, "shutdown returns 0");

    std::printf("%d failed\n", failures);
    return failures == 0 ? 0 : 1;
}
