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
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/ModuleValues.h"
#include "shell/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

using Point = std::pair<int, int>;

inline Point centreOf(const Button& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }

inline std::string text(unsigned id) { return messageText(id); }
inline std::string formatted(unsigned id, std::initializer_list<FormatArg> args) {
    char out[kTextLineBytes];
    formatText(out, sizeof out, messageText(id), args);
    return out;
}

// World positions at the middle of a region-map pixel, so that float truncation is stable.
inline std::int32_t southWorld(int pixel) { return 200 * pixel + 100; }
inline std::int32_t bandWorld(int pixel) { return 160 * pixel + 80; }

class StatusBarTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;

    // The player's place and level before the module starts.
    virtual void prepare() {
        placePlayer(southWorld(0), southWorld(0));
        player().setLevel(70);
    }

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        soft::releaseAllKeys();
        soft::clearShellOpenRequests();
        inputState().reset();
        recorder.activate();
#define STATUS_BAR_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(STATUS_BAR_TEST_REGISTER_)
#undef STATUS_BAR_TEST_REGISTER_
        player().setName("Player");
        player().setClassCode(101);
        prepare();
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindGroupRecords(records.party().data());
        mi.bindLocationNumber(records.locationNumber());
        mi.bindCompanionA(records.companionBlock(host::HostRecords::kCompanionA).data());
        mi.bindCompanionB(records.companionBlock(host::HostRecords::kCompanionB).data());
        mi.bindCompanionC(records.companionBlock(host::HostRecords::kCompanionC).data());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        soft::setForegroundWindow(host.mainWindow());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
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
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        moduleValues() = ModuleValues{};
        inputState().reset();
        soft::releaseAllKeys();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }
    void placePlayer(std::int32_t x, std::int32_t z) {
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    void put(int k, int id, std::int32_t amount = 1, std::uint16_t word = 0) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), word, amount);
        refresh();
    }
    void refresh() { mi.loadPlayerItems(0); }
    WindowBase* window(std::uint32_t id) { return manager->findWindow(id); }
    // Every slide started so far has ended.
    void settle() { frames(50); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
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

    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        lastMessageResult = mi.onMouseMessage();
    }
    void moveTo(Point p) {
        message(kMouseMove, 0, p.first, p.second);
        frames(1);
    }
    void click(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }
    void click(const Button& b) { click(centreOf(b)); }
    void rightClick(Point p) {
        moveTo(p);
        message(kRightDown, 2, p.first, p.second);
        frames(1);
        message(kRightUp, 0, p.first, p.second);
        frames(1);
    }
    // Ctrl held, the letter pressed for one frame, both released.
    void ctrl(char letter) { ctrlKeys({letter}); }
    void ctrlKeys(std::initializer_list<char> letters) {
        soft::setKeyDown(platform::kVkControl, true);
        frames(1);
        for (char letter : letters) soft::setKeyDown(platform::vkLetter(letter), true);
        frames(1);
        for (char letter : letters) soft::setKeyDown(platform::vkLetter(letter), false);
        soft::setKeyDown(platform::kVkControl, false);
        frames(1);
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
    std::vector<std::string> sounds() const { return callsOf({"hostPlaySound"}); }

    std::vector<DrawEntry> spritesOf(const std::vector<DrawEntry>& list, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (e.surface == surface && e.text[0] == '\0') out.push_back(e);
        }
        return out;
    }
    static std::vector<DrawEntry> textsOf(const std::vector<DrawEntry>& list, const std::string& t) {
        std::vector<DrawEntry> out;
        for (const DrawEntry& e : list) {
            if (t == e.text) out.push_back(e);
        }
        return out;
    }
    static bool hasTextAt(const std::vector<DrawEntry>& list, const std::string& t, int x, int y) {
        for (const DrawEntry& e : textsOf(list, t)) {
            if (e.x == x && e.y == y) return true;
        }
        return false;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    TopStatusBar* strip = nullptr;
    AreaMapWindow* map = nullptr;
    MainMenuBar* bar = nullptr;
    CompactMainBar* compact = nullptr;
    std::int32_t lastMessageResult = 0;
};

}  // namespace tolvaren::test
