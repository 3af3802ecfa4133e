// Shared fixture of the status strip, area map and compact bar tests: the module linked in and
// started on the reference host's context with every host record bound and every callback
// recorded, the game window in front (so that keys are polled). The player's place and level
// are written before the module starts, so the first frames already see them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/AreaMapWindow.h"
#include "hud/BarButtons.h"
#include "hud/CompactMainBar.h"
#include "hud/MainMenuBar.h"
#include "hud/TopStatusBar.h"
#include "items/InventoryModel.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftShell.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/ModuleValues.h"
#include "bridge/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

inline std::string formatted(unsigned id, std::initializer_list<FormatArg> args) {
    char out[kTextLineBytes];
    formatText(out, sizeof out, messageText(id), args);
    return out;
}

// World positions at the middle of a region-map pixel, so that float truncation is stable.
inline std::int32_t southWorld(int pixel) { return 200 * pixel + 100; }
inline std::int32_t bandWorld(int pixel) { return 160 * pixel + 80; }

class StatusBarTest : public ModuleFixture {
protected:
    // The player's place and level before the module starts.
    virtual void prepare() {
        placePlayer(southWorld(0), southWorld(0));
        player().setLevel(70);
    }
    void beforeInit() override {
        player().setName("Player");
        player().setClassCode(101);
        prepare();
    }
    int settleFrames() const override { return 50; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGroupRecords(records.party().data());
        mi.bindLocationNumber(records.locationNumber());
        mi.bindCompanionA(records.companionBlock(host::HostRecords::kCompanionA).data());
        mi.bindCompanionB(records.companionBlock(host::HostRecords::kCompanionB).data());
        mi.bindCompanionC(records.companionBlock(host::HostRecords::kCompanionC).data());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        inFront();
        strip = mi.windows().topStatusBar;
        map = mi.windows().areaMapWindow;
        bar = mi.windows().mainMenuBar;
        compact = mi.windows().compactMainBar;
        ASSERT_NE(strip, nullptr);
        ASSERT_NE(map, nullptr);
        ASSERT_NE(compact, nullptr);
        refresh();
        settle();
        recorder.clear();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        moduleValues() = ModuleValues{};
    }

    void placePlayer(std::int32_t x, std::int32_t z) {
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    static bool hasTextAt(const std::vector<DrawEntry>& list, const std::string& t, int x, int y) {
        for (const DrawEntry& e : textsOf(list, t)) {
            if (e.x == x && e.y == y) return true;
        }
        return false;
    }

    TopStatusBar* strip = nullptr;
    AreaMapWindow* map = nullptr;
    MainMenuBar* bar = nullptr;
    CompactMainBar* compact = nullptr;
};

}  // namespace tolvaren::test
