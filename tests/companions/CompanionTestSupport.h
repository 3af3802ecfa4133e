// The module linked in and started on the reference host's context with every callback
// recorded, the companion records bound and mouse messages sent through onMouseMessage.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;
using Companion = host::HostRecords::Companion;

class CompanionModuleTest : public ::testing::Test {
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
#define COMPANION_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(COMPANION_TEST_REGISTER_)
#undef COMPANION_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindCompanionA(records.companionBlock(Companion::kCompanionA).data());
        mi.bindCompanionB(records.companionBlock(Companion::kCompanionB).data());
        mi.bindCompanionC(records.companionBlock(Companion::kCompanionC).data());
        mi.bindCompanionAEffects(records.companionAStatus().data());
        mi.bindCompanionCExtra(records.companionCStatus().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        player().setLevel(70);
        soft::setForegroundWindow(host.mainWindow());
        message(kMouseMove, 0, 400, 590);
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    host::CharacterFields companion(Companion which) { return records.companion(which, 0); }
    // A companion that is out, with its value at value of maximum.
    void bringOut(Companion which, std::int16_t value = 50, std::int16_t maximum = 100) {
        companion(which).setActive(1);
        companion(which).setHp(value);
        companion(which).setMaxHp(maximum);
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
    void frames(int n, std::uint32_t ms = 16) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(ms);
            mi.updateFrame();
        }
    }
    // One frame whose draw list is handed back before it is drawn: the housekeeping of
    // updateFrame, then the window pass.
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
    static const DrawEntry* findText(const std::vector<DrawEntry>& list, const char* text) {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && std::strcmp(e.text, text) == 0) return &e;
        }
        return nullptr;
    }
    void moveTo(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
    }
    void click(int x, int y, bool right = false) {
        moveTo(x, y);
        message(right ? kRightDown : kLeftDown, right ? 2 : 1, x, y);
        frames(1);
        message(right ? kRightUp : kLeftUp, 0, x, y);
        frames(2);
    }
    void drag(int fx, int fy, int tx, int ty) {
        moveTo(fx, fy);
        message(kLeftDown, 1, fx, fy);
        frames(1);
        message(kMouseMove, 1, tx, ty);
        frames(1);
        message(kLeftUp, 0, tx, ty);
        frames(2);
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
    WindowManager* manager = nullptr;
};

}  // namespace tolvaren::test
