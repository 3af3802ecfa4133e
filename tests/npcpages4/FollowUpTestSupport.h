// Shared fixture of the quest follow-up pages' tests: a quest script with one quest step at
// each page's NPC type, and helpers that take quests, ready quest 28's exchange, set the
// unlock stages and click the rows of the NPC quest lists.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "hud/WorldZones.h"
#include "items/ItemTable.h"
#include "npcdialog/NpcDialogTestSupport.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren::test {

// Host service types of the pages and the kinds they open.
inline constexpr std::int32_t kSmithService = 2;            // 0xffed0001, no follow-ups
inline constexpr std::int32_t kFerryService = 7;            // 0xffed0002
inline constexpr std::int32_t kWarehouseService = 5;        // 0xffed0005
inline constexpr std::int32_t kProvisionerService = 24;     // 0xffed0011
inline constexpr std::int32_t kTreasurerService = 17;       // 0xffed0017
inline constexpr std::int32_t kClerkService = 19;           // 0xffed0019
inline constexpr std::int32_t kVaultService = 125;          // 0xffed0025
inline constexpr std::int32_t kTrainerService = 126;        // 0xffed0029
inline constexpr std::int32_t kChangerService = 131;        // 0xffed002b
inline constexpr std::int32_t kMentorService = 141;         // 0xffed0031
inline constexpr std::int32_t kBrokerService = 144;         // 0xffed0034
inline constexpr std::int32_t kQuartermasterService = 145;  // 0xffed0051
inline constexpr std::int32_t kWardenService = 188;         // 0xffed0081

// The host's number of the exchange NPC: numbers from 9000 on arrive raised by 3200.
inline constexpr std::int32_t kExchangeNpcNumber = 9759 + 3200;
// An NPC type nobody is.
inline constexpr std::uint16_t kNobody = 900;

// A quest and the NPC type of its step 0 or 1 (the other steps are at nobody's).
struct QuestAt {
    int quest;
    int step;
    std::uint16_t npcType;
};
inline constexpr QuestAt kQuestsAt[] = {
    {11, 1, 401}, {12, 1, 204}, {13, 1, 110}, {14, 1, 105}, {15, 1, 17},  {16, 1, 2},
    {17, 1, 801}, {18, 0, 5},   {19, 1, 201}, {20, 1, 108}, {21, 0, 23},  {22, 1, 25},
    {28, 1, 25},  {29, 1, 201}, {30, 1, 108},
};

// Thirty quests, none offered (their level is out of reach); a taken quest is met at its
// NPC as kQuestsAt says, with no items asked.
inline std::vector<kit::QuestDef> followUpQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 30; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = q == 28 ? "Token count" : "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        for (int s = 0; s < 3; ++s) {
            kit::QuestStepDef step;
            step.npcType = kNobody;
            for (const QuestAt& at : kQuestsAt)
                if (at.quest == q && at.step == s) step.npcType = at.npcType;
            step.text = "quest " + std::to_string(q) + " step " + std::to_string(s);
            d.steps.push_back(step);
        }
        quests.push_back(d);
    }
    return quests;
}

// A world position of the zone, searched on a coarse grid; (-1, -1) when none was found.
inline std::pair<std::int32_t, std::int32_t> positionInZone(std::int32_t zone) {
    for (std::int32_t z = 250; z < 130000; z += 250)
        for (std::int32_t x = 250; x < 64000; x += 250)
            if (zoneAt(x, z) == zone) return {x, z};
    return {-1, -1};
}

using Buttons = std::vector<std::vector<std::int32_t>>;

class FollowUpFixture : public NpcDialogFixture {
protected:
    FollowUpFixture() { folder_->writeScript(kit::writeQuestScript(followUpQuestScript())); }

    void SetUp() override {
        NpcDialogFixture::SetUp();
        for (int id = 1; id <= ItemTable::kLastItemId && token == 0; ++id) {
            const ItemRecord r = ItemTable::instance().record(id);
            if (r.equipCode() == 8 && r.stackable()) token = id;
        }
        ASSERT_NE(token, 0);
    }

    // The player at a place inside the zone.
    void standIn(std::int32_t zone) {
        const auto [x, z] = positionInZone(zone);
        ASSERT_NE(x, -1) << zone;
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    // Quest slot k holds quest q with these step bits (bit 0 taken, bit s step s done).
    void takeQuest(int slot, std::uint32_t quest, std::uint32_t bits) {
        extended().setActiveQuest(slot, quest);
        extended().setU32(static_cast<std::size_t>(slot < 5 ? 12 + 12 * slot + 4 : 417 + 12 * (slot - 5) + 4), bits);
        quests->refreshQuestList(0, 0, 0);
    }
    // Everything the exchange check asks: quest 28 with step 1 done, its flag clear and more
    // than ten tokens in one bag cell.
    void readyExchange() {
        takeQuest(9, 28, 0b11);
        put(20, token, 11);
    }
    // Unlock bit k of the extended record.
    void setUnlockBit(int k) {
        const std::uint8_t bits = npcUnlockByte(k / 8);
        extended().setNpcUnlockBits(k / 8, static_cast<std::uint8_t>(bits | (1u << (k % 8))));
    }
    std::uint8_t npcUnlockByte(int n) { return extended().u8(static_cast<std::size_t>(n)); }
    // Every bag cell taken.
    void fillBag() {
        for (int k = 15; k <= 64; ++k) player().setItemAt(k, 1, 0, 1);
        refresh();
    }

    // The service type opened over an open dialogue (a page opened so takes its place at once)
    // and its first frame, handed back.
    std::vector<DrawEntry> openFirstFrame(std::int32_t service, std::int32_t number = kNpcNumber) {
        if (!isOpen(windowid::kNpcDialogWindow)) openPage(kSmithService);
        api().openNpcService(service, number);
        return pass();
    }
    // Row i (0 first) of the NPC quest lists and of the choice list.
    void clickRow(int i) {
        clickAt(44 + 3, 60 + 20 * i + 7);
        frames(1);
    }
    // A 69 x 23 button of the window at (dx, dy).
    void clickButton(int dx, int dy) {
        clickAt(dx + 34, dy + 11);
        frames(1);
    }
    void clickOkOrBack() { clickButton(82, 187); }
    std::vector<std::string> unlockRequests() const { return callsOf("hostRequestNpcUnlock"); }
    // Every button-sheet sprite of the list as (dx, dy, row).
    Buttons buttonsOf(const std::vector<DrawEntry>& list) const {
        Buttons out;
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kButtonSheet))
            out.push_back({e.x - npc->x(), e.y - npc->y(), e.sourceRect.top});
        return out;
    }
    bool drawsPortrait(const std::vector<DrawEntry>& list) const {
        return !spritesOf(list, NpcDialogWindow::kPortraitSheet).empty();
    }

    int token = 0;
};

}  // namespace tolvaren::test
