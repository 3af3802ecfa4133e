// Shared fixture of the NPC dialogue window's tests: the module linked in and started on the
// reference host beside a quest script of the tests' own, the guild records bound, pages
// opened through the host's NPC service operation, and the window's buttons clicked with the
// mouse where the window draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "platform/soft/SoftTyping.h"
#include "questqueries/QuestQueryTestSupport.h"
#include "support/ModuleFixture.h"
#include "toolkit/DrawEntry.h"

namespace tolvaren::test {

// NPC types of the pages under test.
inline constexpr std::uint16_t kGuildFoundingType = 10;
inline constexpr std::uint16_t kRenameType = 14;
inline constexpr std::uint16_t kGuildServiceType = 109;
// Host service types that open them.
inline constexpr std::int32_t kGuildFoundingService = 12;
inline constexpr std::int32_t kRenameService = 21;
inline constexpr std::int32_t kGuildServiceService = 10130;
inline constexpr std::int32_t kTallService = 120;
inline constexpr std::int32_t kWideService = 157;
inline constexpr std::int32_t kNpcNumber = 4321;

// Quest 1 starts at the guild founder (step 0, any number); quest 2 has step 0 at an NPC nobody
// meets and step 1, without tasks, at the rename NPC. Nothing else.
inline std::vector<kit::QuestDef> dialogQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 2; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        kit::QuestStepDef first;
        first.npcType = q == 1 ? kGuildFoundingType : 900;
        first.text = "speak to the keeper\n\nand come back";
        kit::QuestStepDef second;
        second.npcType = q == 1 ? 900 : kRenameType;
        second.text = "the keeper has spoken";
        d.steps = {first, second};
        quests.push_back(d);
    }
    return quests;
}

class NpcDialogFixture : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        mi.bindGuildRecord(records.guild().data());
        mi.bindGuildListsRecord(records.guildLists().data());
        npc = windows().npcDialogWindow;
        ASSERT_NE(npc, nullptr);
        quests = windows().questWindow;
        ASSERT_NE(quests, nullptr);
        player().setLevel(60);
        player().setClassCode(101);
        player().setName("Hero");
        inFront();
        frames(2);
        recorder.clear();
    }

    // The page of a service type, open at its place with its first frame drawn.
    void openPage(std::int32_t service, std::int32_t number = kNpcNumber) {
        api().openNpcService(service, number);
        settle();
    }
    // The page of a service, checked to be the dialogue kind expected, with no call recorded yet.
    void openKind(std::int32_t service, std::uint32_t kind) {
        openPage(service);
        ASSERT_EQ(npc->dialogKind(), kind);
        ASSERT_TRUE(isOpen(windowid::kNpcDialogWindow));
        recorder.clear();
    }
    // Takes quest slot 0 with step 0 done, so step 1 is current.
    void takeSecondStep(std::uint32_t quest) {
        extended().setActiveQuest(0, quest);
        extended().setU32(12 + 4, 0b1);
        quests->refreshQuestList(0, 0, 0);
    }
    // Bag cell k (15..64) of the player, loaded.
    void putItem(int cell, int id, int amount) { put(cell, id, amount); }

    void clickPool(const Button& b) { click(centreOf(b)); }
    void clickStandard(int slot) { clickPool(npc->standardButton(slot)); }
    // Window-relative click.
    void clickAt(int dx, int dy) { click(npc->x() + dx, npc->y() + dy); }

    // The sprites of the button sheet drawn at a window offset, by their sheet row.
    std::vector<std::int32_t> buttonRowsAt(const std::vector<DrawEntry>& list, int dx, int dy) const {
        std::vector<std::int32_t> out;
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kButtonSheet))
            if (e.x == npc->x() + dx && e.y == npc->y() + dy) out.push_back(e.sourceRect.top);
        return out;
    }
    bool drawsButtonRow(const std::vector<DrawEntry>& list, std::int32_t row) const {
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kButtonSheet))
            if (e.sourceRect.top == row) return true;
        return false;
    }
    // The texts queued at a window offset.
    std::vector<std::string> textsAt(const std::vector<DrawEntry>& list, int dx, int dy) const {
        std::vector<std::string> out;
        for (const DrawEntry& e : list)
            if (e.text[0] != '\0' && e.x == npc->x() + dx && e.y == npc->y() + dy) out.emplace_back(e.text);
        return out;
    }
    platform::WindowHandle field() const { return npc->nameField().handle(); }
    void typeInto(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            soft::typeChar(field(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
    }
    void enter() {
        soft::typeChar(field(), 13);
        frames(1);
    }

    std::unique_ptr<QuestGameFolder> folder_ = std::make_unique<QuestGameFolder>(dialogQuestScript());
    NpcDialogWindow* npc = nullptr;
    QuestWindow* quests = nullptr;
};

}  // namespace tolvaren::test
