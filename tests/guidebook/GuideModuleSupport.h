// The module on the reference host for the guide windows' tests: every host callback recorded,
// the game folder's guide and message texts, mouse messages and frames as the host sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

// The game folder's guide has entries on the pages of levels 1, 5, 10, 20 ... 100.
class GuideModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define GUIDE_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(GUIDE_TEST_REGISTER_)
#undef GUIDE_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        records.extended(0).setFlags(0);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }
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
    void click(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    // One window pass whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        mi.windowManager()->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    bool drawsText(const std::string& text) {
        for (const DrawEntry& e : pass()) {
            if (e.text == text) return true;
        }
        return false;
    }
    int clickSounds() {
        int n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound")) {
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        }
        return n;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
};

}  // namespace tolvaren::test
