// Shared fixture of the HUD's module tests: the module linked in and started on the reference
// host's context with every host callback recorded and the host records bound; mouse messages
// go through the module's own dispatch, frames through updateFrame or one overlay pass whose
// draw list is handed back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/HudOverlay.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/HostBindings.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

inline std::string format(unsigned id, std::initializer_list<FormatArg> args) {
    char out[kTextLineBytes];
    formatText(out, sizeof out, messageText(id), args);
    return out;
}

class HudTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define HUD_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(HUD_TEST_REGISTER_)
#undef HUD_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        hud = mi.hudOverlay();
        ASSERT_NE(hud, nullptr);
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        moveMouse(400, 300);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        hostBindings().clear();
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }

    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        lastResult = mi.onMouseMessage();
    }
    void moveMouse(int x, int y) { message(kMouseMove, 0, x, y); }
    void frames(int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(ms);
            mi.updateFrame();
        }
    }
    // One overlay pass: its draw list, then the frame ends as updateFrame ends it.
    std::vector<DrawEntry> pass(std::uint32_t ms = 16) {
        soft::advanceTicks(ms);
        Renderer* renderer = mi.renderer();
        hud->drawOverlay(*renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    std::vector<DrawEntry> spritesOf(const std::vector<DrawEntry>& list, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (e.surface == surface && e.text[0] == '\0') out.push_back(e);
        }
        return out;
    }
    static std::vector<DrawEntry> textsOf(const std::vector<DrawEntry>& list, const std::string& text) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (!text.empty() && text == e.text) out.push_back(e);
        }
        return out;
    }
    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    HudOverlay* hud = nullptr;
    WindowManager* manager = nullptr;
    std::int32_t lastResult = 0;
};

}  // namespace tolvaren::test
