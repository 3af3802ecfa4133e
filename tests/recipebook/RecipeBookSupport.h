// The module on the reference host for the recipe book's tests: every host callback recorded,
// the game folder's texts and "mds.bin", the player of class 105, keys and mouse messages as
// the host sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "crafting/RecipeBookWindow.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/ItemRecord.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

namespace soft = platform::soft;

inline std::string itemNameOf(int id) { return itemName(id - 1); }

class RecipeBookModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr int kClass = 105;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        recorder.activate();
#define RECIPE_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(RECIPE_TEST_REGISTER_)
#undef RECIPE_TEST_REGISTER_
        records.setSelectedCharacter(0);
        records.character(0).setClassCode(kClass);
        records.character(0).setLevel(70);
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        soft::setForegroundWindow(host.mainWindow());
        book = mi.windows().recipeBookWindow;
        ASSERT_NE(book, nullptr);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        ItemTable::instance().restore();
        soft::setForegroundWindow(nullptr);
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
    void moveTo(int x, int y) {
        message(kMouseMove, 0, x, y);
        frames(1);
    }
    void click(int x, int y) {
        moveTo(x, y);
        message(kLeftDown, 1, x, y);
        frames(1);
        message(kLeftUp, 0, x, y);
        frames(1);
    }
    // Ctrl+I held for a frame, then released.
    void toggleBook() {
        soft::setKeyDown(platform::kVkControl, true);
        soft::setKeyDown('I', true);
        frames(1);
        soft::setKeyDown('I', false);
        soft::setKeyDown(platform::kVkControl, false);
        frames(1);
    }
    void openBook() {
        toggleBook();
        frames(25);
        ASSERT_EQ(book->visible(), 1);
        ASSERT_EQ(book->x(), 8);
        ASSERT_EQ(book->y(), 43);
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
    static const DrawEntry* find(const std::vector<DrawEntry>& list, const std::string& text) {
        for (const DrawEntry& e : list)
            if (e.text == text) return &e;
        return nullptr;
    }
    // Clicks the text where the last pass drew it.
    void clickText(const std::string& text) {
        const auto list = pass();
        const DrawEntry* e = find(list, text);
        ASSERT_NE(e, nullptr) << text;
        click(e->x + 3, e->y + 5);
    }
    std::vector<std::string> rootTexts() {
        std::vector<std::string> out;
        auto* tree = const_cast<TreeListControl*>(book->tree());
        if (tree == nullptr) return out;
        for (int i = 0; i < tree->rootCount(); ++i) out.emplace_back(tree->root(i)->text);
        return out;
    }
    int clickSounds() {
        int n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound"))
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        return n;
    }
    // The host writes a new name into the item table it was given.
    static void renameItem(int id, const char* name) {
        std::uint8_t* record = ItemTable::instance().data() + (id - 1) * ItemTable::kRecordSize;
        std::memset(record + ItemRecord::kNameOffset, 0, ItemRecord::kNameWidth);
        std::memcpy(record + ItemRecord::kNameOffset, name, std::strlen(name));
    }
    void typeSearch(const char* text) {
        const platform::WindowHandle focus = platform::getFocus();
        ASSERT_EQ(focus, book->searchField().handle());
        soft::typeText(focus, text);
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    RecipeBookWindow* book = nullptr;
};

}  // namespace tolvaren::test
