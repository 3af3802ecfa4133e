// The item choice dialogs on the module linked in: the inventory fixture (host records bound,
// every host call recorded, the inventory open) with the four dialogs at hand and helpers that
// read the draw list, the centre notices and the recorded requests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "inventory_window/InventoryTestSupport.h"
#include "items/AttributeChoiceDialog.h"
#include "items/ChooseOneOfSevenDialog.h"
#include "items/ItemDisplay.h"
#include "items/ItemOptionChoiceDialog.h"
#include "items/TwoChoiceDialog.h"
#include "chat/ChatLog.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {

class ItemDialogTest : public InventoryModuleTest {
protected:
    void SetUp() override {
        InventoryModuleTest::SetUp();
        if (HasFatalFailure()) return;
        option = mi.windows().itemOptionChoiceDialog;
        attribute = mi.windows().attributeChoiceDialog;
        twoChoice = mi.windows().twoChoiceDialog;
        seven = mi.windows().chooseOneOfSevenDialog;
        ASSERT_NE(option, nullptr);
        ASSERT_NE(attribute, nullptr);
        ASSERT_NE(twoChoice, nullptr);
        ASSERT_NE(seven, nullptr);
        ASSERT_NE(chatLogInstance(), nullptr);
    }

    const DisplaySurface* image(int slot) { return mi.renderer()->imageSlot(slot); }

    // The mouse moved to (x, y), the left button as given, then one window pass.
    std::vector<DrawEntry> passAt(int x, int y, bool leftDown = false) {
        message(kMouseMove, leftDown ? 1 : 0, x, y);
        return pass();
    }
    std::vector<DrawEntry> passAt(const Button& b, bool leftDown = false) {
        return passAt(b.x + b.width / 2, b.y + b.height / 2, leftDown);
    }
    // Pressed where the button is and held; the draw list of the pass made while it is held.
    std::vector<DrawEntry> holdOn(const Button& b) {
        const int x = b.x + b.width / 2;
        const int y = b.y + b.height / 2;
        message(kMouseMove, 0, x, y);
        frames(1);
        message(kLeftDown, 1, x, y);
        frames(1);
        std::vector<DrawEntry> out = pass();
        message(kLeftUp, 0, 5, 5);
        message(kMouseMove, 0, 5, 5);
        frames(2);
        return out;
    }
    // A press and release on open ground away from every window.
    void clickGround() { click(420, 150); }

    // The sprites cut from an image slot's surface, as (x, y, cell).
    struct Sprite {
        std::int32_t x, y;
        platform::Rect cell;
    };
    std::vector<Sprite> spritesOf(const std::vector<DrawEntry>& list, int slot) {
        std::vector<Sprite> out;
        const DisplaySurface* surface = image(slot);
        for (const DrawEntry& e : list) {
            if (surface != nullptr && e.surface == surface) out.push_back({e.x, e.y, e.sourceRect});
        }
        return out;
    }
    // Those drawn inside the window's rectangle.
    std::vector<Sprite> spritesIn(const std::vector<DrawEntry>& list, int slot,
                                  const WindowBase& w) {
        std::vector<Sprite> out;
        for (const Sprite& s : spritesOf(list, slot)) {
            if (s.x >= w.x() && s.x < w.x() + w.width() && s.y >= w.y() && s.y < w.y() + w.height())
                out.push_back(s);
        }
        return out;
    }
    bool hasSprite(const std::vector<DrawEntry>& list, int slot, std::int32_t x, std::int32_t y,
                   const platform::Rect& cell) {
        for (const Sprite& s : spritesOf(list, slot)) {
            if (s.x == x && s.y == y && s.cell.left == cell.left && s.cell.top == cell.top &&
                s.cell.right == cell.right && s.cell.bottom == cell.bottom)
                return true;
        }
        return false;
    }
    static const DrawEntry* textAt(const std::vector<DrawEntry>& list, std::int32_t x,
                                   std::int32_t y) {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && e.fontHeight != 0 && e.x == x && e.y == y) return &e;
        }
        return nullptr;
    }

    ItemOptionChoiceDialog* option = nullptr;
    AttributeChoiceDialog* attribute = nullptr;
    TwoChoiceDialog* twoChoice = nullptr;
    ChooseOneOfSevenDialog* seven = nullptr;
};

}  // namespace tolvaren::test
