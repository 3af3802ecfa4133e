// The character window and the skill point window on the reference host: the skill fixture's
// module with companions A and B, the guild and the special-effect record bound as the host
// binds them, and helpers to read what a frame queued.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hud/CharacterWindow.h"
#include "hud/SkillPointWindow.h"
#include "items/InventoryModel.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "platform/UserWindows.h"
#include "bridge/HostBindings.h"
#include "shell/WindowRegistry.h"
#include "tests/skills/SkillsTestSupport.h"

namespace tolvaren::test {

class CharacterModuleTest : public SkillsModuleTest {
protected:
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;

    virtual int classCode() const { return 101; }
    void prepareRecords() override {
        character().setClassCode(static_cast<std::uint16_t>(classCode()));
        character().setLevel(30);
        records.setCompanionSelection(host::HostRecords::kCompanionA, 0);
        records.setCompanionSelection(host::HostRecords::kCompanionB, 0);
    }
    void SetUp() override {
        SkillsModuleTest::SetUp();
        mi.bindCompanionA(records.companionBlock(host::HostRecords::kCompanionA).data());
        mi.bindCompanionB(records.companionBlock(host::HostRecords::kCompanionB).data());
        mi.bindGuildRecord(records.guild().data());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        window = mi.windows().characterWindow;
        ASSERT_NE(window, nullptr);
        frames(1);
        recorder.clear();
    }
    void TearDown() override {
        platform::soft::releaseAllKeys();
        SkillsModuleTest::TearDown();
        // The records go with the fixture; the next case in this process must not find them.
        hostBindings().clear();
    }

    host::CharacterFields companionA() { return records.companion(host::HostRecords::kCompanionA, 0); }
    host::CharacterFields companionB() { return records.companion(host::HostRecords::kCompanionB, 0); }
    std::uint8_t* companionARecord() { return records.companionBlock(host::HostRecords::kCompanionA).data() + 4; }

    void openCharacter() { openWindow(CharacterWindow::kWindowId); }
    // The window in front again, then a click on b.
    void press(const Button& b) {
        window->setFrontRequest(1);
        clickButton(b);
        frames(1);
    }
    void showPage(int tab) {
        press(window->tabButton(tab));
        window->setFrontRequest(1);
        frames(1);
    }
    // A right click whose release frame's draw list is handed back.
    std::vector<DrawEntry> rightClick(const Button& b) {
        const auto [x, y] = middle(b);
        moveTo(x, y);
        message(kRightDown, 2, x, y);
        frames(1);
        message(kRightUp, 0, x, y);
        return pass();
    }
    void tapEnter() {
        platform::soft::setForegroundWindow(host.mainWindow());
        platform::soft::setKeyDown(platform::kVkReturn, true);
        frames(1);
        platform::soft::setKeyDown(platform::kVkReturn, false);
        frames(1);
    }

    // The text queued at a place, or null.
    static const DrawEntry* textAt(const std::vector<DrawEntry>& list, std::int32_t x, std::int32_t y) {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && e.length > 0 && e.x == x && e.y == y) return &e;
        }
        return nullptr;
    }
    static std::string textOf(const std::vector<DrawEntry>& list, std::int32_t x, std::int32_t y) {
        const DrawEntry* e = textAt(list, x, y);
        return e != nullptr ? std::string(e->text) : std::string("<none>");
    }
    static platform::ColorRef colourOf(const DrawEntry& e) { return e.outlined != 0 ? e.mainColour : e.colour; }

    CharacterWindow* window = nullptr;
};

// A recorded call as formatCall writes one of integers.
inline std::string callText(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

}  // namespace tolvaren::test
