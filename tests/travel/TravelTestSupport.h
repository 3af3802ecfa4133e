// The module linked in and started on the reference host's context for the travel windows'
// tests: every host callback recorded, the records bound, the player placed by zone, mouse
// messages and frames as the host sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/WorldZones.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/WindowMessage.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"

namespace tolvaren::test {

namespace soft = platform::soft;

// A world position of the zone, searched on a coarse grid; (-1, -1) when none was found.
inline std::pair<std::int32_t, std::int32_t> positionInZone(std::int32_t zone) {
    for (std::int32_t z = 250; z < 130000; z += 250) {
        for (std::int32_t x = 250; x < 64000; x += 250) {
            if (zoneAt(x, z) == zone) return {x, z};
        }
    }
    return {-1, -1};
}

class TravelModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define TRAVEL_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(TRAVEL_TEST_REGISTER_)
#undef TRAVEL_TEST_REGISTER_
        player().setLevel(1);
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindLocationNumber(records.locationNumber());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    void placeInZone(std::int32_t zone) {
        const auto [x, z] = positionInZone(zone);
        ASSERT_GE(x, 0) << "no position in zone " << zone;
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    // The host's operations through the interface table, as a host calls them.
    MainInterfaceApi& api() { return mi; }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        mi.onMouseMessage();
    }
    void hover(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
    }
    void press(int x, int y) {
        hover(x, y);
        message(kLeftDown, 1, x, y);
        frames(1);
    }
    void click(int x, int y) {
        press(x, y);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    // A click at (dx, dy) inside the window.
    void clickIn(const WindowBase* w, int dx, int dy) { click(w->x() + dx, w->y() + dy); }

    // One window pass whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        manager->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    // The draw entry of the text at (x, y); null when there is none.
    static const DrawEntry* textAt(const std::vector<DrawEntry>& list, int x, int y) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.text[0] != '\0' && e.x == x && e.y == y) return &e;
        return nullptr;
    }
    // The sprite queued at (x, y) from the image slot; null when there is none.
    const DrawEntry* spriteAt(const std::vector<DrawEntry>& list, int x, int y, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        for (const DrawEntry& e : list)
            if (e.surface == surface && e.x == x && e.y == y) return &e;
        return nullptr;
    }
    static std::string text(unsigned id) { return messageText(id); }

    // The first argument of every call of the callback.
    std::vector<std::int64_t> firstArgs(const char* name) const {
        std::vector<std::int64_t> out;
        for (const host::RecordedCall& c : recorder.callsOf(name))
            out.push_back(c.args.empty() ? -1 : c.args[0].value);
        return out;
    }
    int clickSounds() const {
        int n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound"))
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        return n;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
};

}  // namespace tolvaren::test
