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
#include "support/ModuleFixture.h"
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
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

// Drives the recipe book through simulated keys and mouse clicks and reads back what it drew. The
// fixture prepares the character before the module starts, then keeps a pointer to the book, which
// the helpers share. A test opens the book first, since the tree and the focused search field are
// needed by the helpers that read roots or type; clickText draws a pass to learn where a text
// stands and clicks there. Item ids count from 1 and table rows from 0, hence the id - 1 in name
// lookups and renames.
inline std::string itemNameOf(int id) { return itemName(id - 1); }

class RecipeBookModuleTest : public ModuleFixture {
protected:
    static constexpr int kClass = 105;

    void beforeInit() override {
        // The selected slot and the slot filled below must be the same one.
        records.setSelectedCharacter(0);
        records.character(0).setClassCode(kClass);
        records.character(0).setLevel(70);
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        inFront();
        book = mi.windows().recipeBookWindow;
        ASSERT_NE(book, nullptr);
        frames(2);
        // Drops the calls made while starting up, so a test counts only its own.
        recorder.clear();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        // The item table is shared by the whole process, so names changed by renameItem would
        // otherwise reach the next test. It is restored after the module has been shut down.
        ItemTable::instance().restore();
        soft::setForegroundWindow(nullptr);
    }
    // Ctrl+I held for a frame, then released.
    void toggleBook() {
        soft::setKeyDown(platform::kVkControl, true);
        soft::setKeyDown('I', true);
        frames(1);
        soft::setKeyDown('I', false);
        soft::setKeyDown(platform::kVkControl, false);
        // A frame with the keys up lets the next call count as a new press.
        frames(1);
    }
    void openBook() {
        toggleBook();
        // Enough frames for the slide to end; the tests' click points are written from the corner
        // checked below.
        frames(25);
        ASSERT_EQ(book->visible(), 1);
        ASSERT_EQ(book->x(), 8);
        ASSERT_EQ(book->y(), 43);
    }
    // Returns the first entry whose whole text is equal. The pointer leads into the list, so the
    // caller keeps the list alive.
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
    // The host writes a new name into the item table it was given.
    static void renameItem(int id, const char* name) {
        std::uint8_t* record = ItemTable::instance().data() + (id - 1) * ItemTable::kRecordSize;
        // Clearing the whole field removes the rest of a longer old name and supplies the ending
        // zero, which the copy below leaves out; the name must therefore be shorter than the
        // field.
        std::memset(record + ItemRecord::kNameOffset, 0, ItemRecord::kNameWidth);
        std::memcpy(record + ItemRecord::kNameOffset, name, std::strlen(name));
    }
    void typeSearch(const char* text) {
        const platform::WindowHandle focus = platform::getFocus();
        ASSERT_EQ(focus, book->searchField().handle());
        soft::typeText(focus, text);
    }

    RecipeBookWindow* book = nullptr;
};

}  // namespace tolvaren::test
