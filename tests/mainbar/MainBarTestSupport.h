// Shared fixture of the main menu bar's module tests: the module linked in and started on the
// reference host's context, every host callback recorded, the host records bound, the game
// window in front (so that keys are polled) and the bar shown at its place.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/BarButtons.h"
#include "hud/MainMenuBar.h"
#include "items/InventoryModel.h"
#include "items/InventoryWindow.h"
#include "items/ItemSlot.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftShell.h"
#include "platform/soft/SoftTyping.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/ModuleValues.h"
#include "shell/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

constexpr int kPotion = 170;     // stacks, usable
constexpr int kSword = 1;        // does not stack
constexpr int kArrows = 1611;    // stacks, refused in the quick slots
constexpr int kStrongArrows = 1612;
constexpr int kReturnCharm = 262;
constexpr int kMask = 1338;

constexpr std::int32_t kBarY = 471;

using Point = std::pair<int, int>;

inline Point centreOf(const Button& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }

inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

class MainBarTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        soft::releaseAllKeys();
        soft::clearShellOpenRequests();
        inputState().reset();
        recorder.activate();
#define MAIN_BAR_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(MAIN_BAR_TEST_REGISTER_)
#undef MAIN_BAR_TEST_REGISTER_
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        soft::setForegroundWindow(host.mainWindow());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        bar = mi.windows().mainMenuBar;
        ASSERT_NE(bar, nullptr);
        inventory = mi.windows().inventoryWindow;
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        model = bar->inventoryModel();
        ASSERT_NE(model, nullptr);
        player().setLevel(70);
        player().setClassCode(101);
        refresh();
        frames(25);
        ASSERT_EQ(bar->visible(), 1);
        ASSERT_EQ(bar->y(), kBarY);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::releaseAllKeys();
        soft::setFakeClock(false);
    }

    BarButtons& buttons() { return barButtons(); }
    host::CharacterFields player() { return records.character(0); }
    host::ExtendedFields extended() { return records.extended(0); }
    ItemSlot* slot(int i) { return model->slot(InventoryModel::SlotArray::Player, i); }
    void put(int k, int id, std::int32_t amount = 1) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), 0, amount);
        refresh();
    }
    void refresh() { mi.loadPlayerItems(0); }
    WindowBase* window(std::uint32_t id) { return manager->findWindow(id); }
    // Open and not on its way closed (the open state stays 5 during the closing slide).
    bool isOpen(std::uint32_t id) {
        WindowBase* w = window(id);
        return w != nullptr && w->openState() == WindowBase::kOpen &&
               (w->sliding() == 0 || w->opening() != 0);
    }
    // Every slide started so far has ended.
    void settle() { frames(25); }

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

    void moveTo(Point p) {
        message(kMouseMove, 0, p.first, p.second);
        frames(1);
    }
    void press(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
    }
    void release(Point p) {
        message(kMouseMove, 1, p.first, p.second);
        frames(1);
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }
    void click(Point p) {
        press(p);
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
    void drag(Point from, Point to) {
        press(from);
        moveTo({(from.first + to.first) / 2, (from.second + to.second) / 2});
        release(to);
    }
    // Ctrl held, the letter pressed for one frame, both released.
    void ctrl(char letter) {
        soft::setKeyDown(platform::kVkControl, true);
        frames(1);
        soft::setKeyDown(platform::vkLetter(letter), true);
        frames(1);
        soft::setKeyDown(platform::vkLetter(letter), false);
        soft::setKeyDown(platform::kVkControl, false);
        frames(1);
    }
    // Types the digits into the amount dialog and presses OK.
    void answerAmount(const char* digits) {
        frames(1);
        ASSERT_EQ(dialog->visible(), 1);
        for (const char* p = digits; *p != '\0'; ++p) {
            soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
        click(Point{dialog->x() + 21 + 24, dialog->y() + 76 + 9});
    }
    // Centre of the inventory's bag cell k (0..19) at the first row.
    Point bagCell(int k) const { return {inventory->bagCellX(k) + 16, inventory->bagCellY(k) + 16}; }
    void openInventory() {
        manager->toggleWindow(windowid::kInventoryWindow);
        frames(25);
        ASSERT_EQ(inventory->visible(), 1);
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
    std::vector<std::string> itemCalls() const {
        return callsOf({"hostMoveItem", "hostMoveItemAmount", "hostItemAction"});
    }
    std::vector<std::string> sounds() const { return callsOf({"hostPlaySound"}); }

    // Sprites of an image slot with their places and cells.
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
            if (text == e.text) out.push_back(e);
        }
        return out;
    }
    static std::string text(unsigned id) { return messageText(id); }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    MainMenuBar* bar = nullptr;
    InventoryWindow* inventory = nullptr;
    InventoryModel* model = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
};

}  // namespace tolvaren::test
