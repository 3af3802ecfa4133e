// The module on the reference host for the production window's tests: every host callback
// recorded, the player and the first companion bound, mouse messages as the host sends them,
// and the window opened in a production mode the way an NPC page hands the player over.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "crafting/CraftResultDialog.h"
#include "crafting/CraftingRecipe.h"
#include "crafting/ProductionPages.h"
#include "crafting/ProductionWindow.h"
#include "crafting/RepairPage.h"
#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/ItemRecord.h"
#include "items/ItemRules.h"
#include "items/ItemScrollGrid.h"
#include "items/ItemTable.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Renderer.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

inline std::int32_t modeCode(int low) { return ProductionWindow::kModeBase + low; }

class ProductionModuleTest : public ModuleFixture {
protected:
    static constexpr int kClass = 101;
    static constexpr std::uint16_t kFiller = 170;  // any item that stacks

    void beforeInit() override {
        records.setSelectedCharacter(0);
        player().setClassCode(kClass);
        player().setLevel(70);
        records.setCompanionSelection(host::HostRecords::kCompanionA, 0);
        mi.bindCompanionA(records.companionBlock(host::HostRecords::kCompanionA).data());
    }
    void SetUp() override {
        ModuleFixture::SetUp();
        if (HasFatalFailure()) return;
        inFront();
        window = mi.windows().productionWindow;
        ASSERT_NE(window, nullptr);
        loadItems();
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        ItemTable::instance().restore();
        soft::setForegroundWindow(nullptr);
    }

    host::CharacterFields companion() { return records.companion(host::HostRecords::kCompanionA, 0); }
    void loadItems() {
        mi.loadPlayerItems(0);
        mi.loadCompanionAItems(0);
    }
    // Clicks the middle of a button of the production window.
    void press(const Button& b) { click(b.x + b.width / 2, b.y + b.height / 2); }
    // The hand-over of an NPC page, then the opening slide.
    void open(int low, std::int32_t multiplier = 0) {
        ASSERT_TRUE(ProductionWindow::openProduction(*mi.windowManager(), modeCode(low), multiplier));
        frames(25);
        ASSERT_EQ(window->visible(), 1);
        ASSERT_EQ(window->x(), 8);
        ASSERT_EQ(window->y(), 43);
    }
    // Makes the window the active one again, on a spot of the skin without buttons.
    void activate() { click(window->x() + 8, window->y() + 60); }
    static const DrawEntry* find(const std::vector<DrawEntry>& list, const std::string& text) {
        for (const DrawEntry& e : list)
            if (e.text == text) return &e;
        return nullptr;
    }
    static const DrawEntry* findAt(const std::vector<DrawEntry>& list, int x, int y) {
        for (const DrawEntry& e : list)
            if (e.x == x && e.y == y && e.text[0] != '\0') return &e;
        return nullptr;
    }
    int clickSounds() {
        int n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound"))
            if (c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9) ++n;
        return n;
    }
    std::vector<std::int32_t> argsOf(const char* name, std::size_t i = 0) {
        std::vector<std::int32_t> out;
        for (const host::RecordedCall& c : recorder.callsOf(name))
            if (c.args.size() > i) out.push_back(static_cast<std::int32_t>(c.args[i].value));
        return out;
    }
    NoticeBox* noticeBox() {
        return static_cast<NoticeBox*>(mi.windowManager()->findWindow(NoticeBox::kWindowId));
    }
    MessageBoxWindow* messageBox() {
        return static_cast<MessageBoxWindow*>(mi.windowManager()->findWindow(MessageBoxWindow::kWindowId));
    }
    CraftResultDialog* resultDialog() {
        return static_cast<CraftResultDialog*>(mi.windowManager()->findWindow(CraftResultDialog::kWindowId));
    }
    std::string newestCentreNotice() {
        ChatLog* log = chatLogInstance();
        if (log == nullptr || log->centreNotices().empty()) return "";
        return log->centreNotices().front().text;
    }
    static std::string text(unsigned id) { return messageText(id); }
    static std::string nameOf(int id) { return itemName(id - 1); }
    // The first description row a text gives: its first line, cut to 48 bytes.
    static std::string firstRow(const std::string& t) {
        const std::string line = t.substr(0, t.find('\n'));
        return line.substr(0, gbkPrefixLength(line.c_str(), 48));
    }

    // The bag and money hold exactly what the recipe asks for; worn requirements are worn.
    void giveIngredients(const CraftingRecipe& recipe) {
        int cell = 15;
        for (const CraftingRecipe::Ingredient& pair : recipe.ingredients()) {
            if (pair.itemId == CraftingRecipe::kMoneyItem) {
                player().setMoney(static_cast<std::uint32_t>(pair.count));
                continue;
            }
            CraftingRecipe::Requirement req{};
            if (CraftingRecipe::findRequirement(pair.itemId, req)) {
                player().setItemAt(req.slot, static_cast<std::uint16_t>(req.lo), 0, 1);
                continue;
            }
            const std::uint16_t id = static_cast<std::uint16_t>(pair.itemId);
            if (ItemTable::instance().record(pair.itemId).stackable()) {
                player().setItemAt(cell++, id, 0, pair.count > 0 ? pair.count : 1);
            } else {
                for (int k = 0; k < pair.count; ++k) player().setItemAt(cell++, id, 0, 1);
            }
        }
        loadItems();
    }
    void clearBag() {
        for (int s = 15; s <= 64; ++s) player().setItemAt(s, 0, 0, 0);
        loadItems();
    }
    // Every empty bag cell gets a filler stack.
    void fillBag() {
        const CharacterRecord view(hostBindings().player);
        for (int s = 15; s <= 64; ++s)
            if (view.item(s).itemId() == 0) player().setItemAt(s, kFiller, 0, 1);
        loadItems();
    }
    CraftingRecipe* recipe(int low, int tab, int index) {
        return ProductionPages::recipeAt(modeCode(low), tab, index);
    }
    // Steps Next until the page shows index.
    void goTo(int index) {
        for (int step = 0; step < 100 && window->pageIndex() != index; ++step) {
            press(window->nextButton());
        }
        ASSERT_EQ(window->pageIndex(), index);
    }

    ProductionWindow* window = nullptr;
};

}  // namespace tolvaren::test
