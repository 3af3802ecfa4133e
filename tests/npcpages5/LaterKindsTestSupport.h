// Shared fixture of the later dialogue kinds' tests: a quest script with a step at each quest
// page's NPC type (and quests 34, 47 to 49 with the texts their pages treat apart), the host
// service types that open the pages, and helpers that take quests and click the window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "npcdialog/NpcDialogTestSupport.h"
#include "toolkit/TextWrap.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren::test {

// Host service types and the kinds they open.
inline constexpr std::int32_t kQuestOnlyService = 151;   // 0x57, 0x5a or 0x80 by NPC number
inline constexpr std::int32_t kWatcherService = 152;     // 0xffed0058
inline constexpr std::int32_t kKeeperService = 153;      // 0xffed0059
inline constexpr std::int32_t kRegistryService = 155;    // 0xffedfffe
inline constexpr std::int32_t kLetterService = 157;      // 0xffed005b
inline constexpr std::int32_t kTrainerService = 159;     // 0xffed0071
inline constexpr std::int32_t kHerbalistService = 164;   // 0xffed0075
inline constexpr std::int32_t kHeraldService = 190;      // 0xffed0091

// NPC numbers of 9000 and above arrive raised by 3200.
inline constexpr std::int32_t kRaised = 3200;
inline constexpr std::int32_t kKind57Npc = 9678 + kRaised;
inline constexpr std::int32_t kKind5aNpc = 9781 + kRaised;

inline constexpr std::uint16_t kNobody = 900;
// NPC types of the quest pages.
inline constexpr std::uint16_t kType57 = 406;
inline constexpr std::uint16_t kType58 = 601;
inline constexpr std::uint16_t kType59 = 602;
inline constexpr std::uint16_t kType5a = 603;
inline constexpr std::uint16_t kType71 = 701;
inline constexpr std::uint16_t kType80 = 800;
inline constexpr std::uint16_t kType91 = 901;

// Quest 34's step 1 asks for this item, which quest 34's keeper takes back.
inline constexpr int kKeeperItem = 1500;

struct LaterQuestAt {
    int quest;
    int step;
    std::uint16_t npcType;
};
inline constexpr LaterQuestAt kLaterQuests[] = {
    // Steps ready to hand in once step 0 is done.
    {2, 1, kType57}, {3, 1, kType5a}, {4, 1, kType80}, {5, 1, kType71}, {6, 1, kType58}, {7, 1, kType59},
    {8, 1, kType91}, {9, 1, kType91}, {29, 1, kType71}, {30, 1, kType58}, {34, 1, kType59}, {48, 1, kType91},
    {49, 1, kType91}, {27, 1, kType57},
    // The NPCs of the formatted-talk pages, quest 10 + i at the i-th of them.
    {10, 1, 907}, {11, 1, 708}, {12, 1, 906}, {13, 1, 707}, {14, 1, 704}, {15, 1, 905}, {16, 1, 706},
    {17, 1, 702}, {18, 1, 904}, {19, 1, 703}, {20, 1, 604},
    // Quests that start at an NPC: a taken one keeps the Quest button on its page.
    {21, 0, kType71}, {22, 0, kType58}, {23, 0, kType91}, {24, 0, 0}, {25, 0, kType57}, {26, 0, kType59},
};

// Fifty quests, none offered; each step is at the NPC type kLaterQuests gives it, else at
// nobody's, without items, except quest 34's step 1, which asks for the keeper's item. The
// step texts name quest and step; quests 48 and 49 speak of their reward word.
inline std::vector<kit::QuestDef> laterKindsQuestScript() {
    std::vector<kit::QuestDef> quests;
    for (int q = 1; q <= 50; ++q) {
        kit::QuestDef d;
        d.questId = static_cast<std::uint16_t>(q);
        d.title = "Quest " + std::to_string(q);
        d.conditions = {{1, 200, 0}};
        for (int s = 0; s < 3; ++s) {
            kit::QuestStepDef step;
            step.npcType = kNobody;
            for (const LaterQuestAt& at : kLaterQuests)
                if (at.quest == q && at.step == s) step.npcType = at.npcType;
            step.text = "quest " + std::to_string(q) + " step " + std::to_string(s);
            if (s == 1 && (q == 48 || q == 49)) step.text = "take strq home\nand strq again";
            if (s == 1 && q == 34) step.tasks = {{1, static_cast<std::uint16_t>(kKeeperItem), 1, 0}};
            d.steps.push_back(step);
        }
        quests.push_back(d);
    }
    return quests;
}

class LaterKindsFixture : public NpcDialogFixture {
protected:
    LaterKindsFixture() { folder_->writeScript(kit::writeQuestScript(laterKindsQuestScript())); }

    // Quest slot k (0..4) holds quest q with step 0 done, so its step 1 is current.
    void takeQuest(int slot, std::uint32_t quest) {
        extended().setActiveQuest(slot, quest);
        extended().setU32(static_cast<std::size_t>(12 + 12 * slot + 4), 0b1);
        quests->refreshQuestList(0, 0, 0);
    }
    // The page of a service type opened and its first frame drawn, handed back.
    std::vector<DrawEntry> openFirstFrame(std::int32_t service, std::int32_t number = kNpcNumber) {
        api().openNpcService(service, number);
        return pass();
    }
    // A 69 x 23 button of the window at (dx, dy), then a frame.
    void clickButton(int dx, int dy) {
        clickAt(dx + 34, dy + 11);
        frames(1);
    }
    void clickOkOrBack() { clickButton(82, 187); }
    // Row i (0 first) of the NPC quest list and of the choice list.
    void clickRow(int i) {
        clickAt(44 + 3, 60 + 20 * i + 7);
        frames(1);
    }
    // Every button-sheet sprite of the list as (dx, dy, row).
    std::vector<std::vector<std::int32_t>> buttonsOf(const std::vector<DrawEntry>& list) const {
        std::vector<std::vector<std::int32_t>> out;
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kButtonSheet))
            out.push_back({e.x - npc->x(), e.y - npc->y(), e.sourceRect.top});
        return out;
    }
    // The portrait cell (column, row) drawn at (x+24, y+22); {-1, -1} when none.
    std::vector<std::int32_t> portraitOf(const std::vector<DrawEntry>& list) const {
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kPortraitSheet))
            if (e.x == npc->x() + 24 && e.y == npc->y() + 22) return {e.sourceRect.left / 80, e.sourceRect.top / 80};
        return {-1, -1};
    }
    bool drawsTextFrame(const std::vector<DrawEntry>& list) const {
        for (const DrawEntry& e : spritesOf(list, NpcDialogWindow::kTextFrame))
            if (e.x == npc->x() + 18 && e.y == npc->y() + 26) return true;
        return false;
    }
    // The paged text's lines joined by newlines.
    std::string shownLines() const {
        std::string out;
        for (int i = 0; i < npc->lineCount(); ++i) out += std::string(i == 0 ? "" : "\n") + npc->line(i);
        return out;
    }
    // A text as the paged text shows it: broken at width pixels (none when 0), empty lines
    // dropped, the lines joined by newlines.
    static std::string pagedLines(const std::string& text, int width = 0) {
        const std::string broken = width > 0 ? std::string(wrapText(text.c_str(), -1, width, nullptr)) : text;
        std::string out;
        std::size_t start = 0;
        while (start <= broken.size()) {
            const std::size_t end = std::min(broken.find('\n', start), broken.size());
            if (end > start) out += (out.empty() ? "" : "\n") + broken.substr(start, end - start);
            start = end + 1;
        }
        return out;
    }
    // The title under the portrait.
    std::vector<std::string> titleOf(const std::vector<DrawEntry>& list) const { return textsAt(list, 64, 104); }
    // Closing with its slide (or already gone).
    bool closing() const {
        return npc->openState() == WindowBase::kOpen ? npc->sliding() != 0 && npc->opening() == 0 : true;
    }
    // A centre notice of the test's own: while it is the newest, the page added none.
    static constexpr const char* kMark = "(mark)";
    void markNotices() { chatLogInstance()->addCentreNotice(kMark, 0); }
    bool noticeSinceMark() const { return lastCentreNotice() != kMark; }
    void closeOthers() {
        for (std::uint32_t id : {windowid::kNpcShopWindow, windowid::kProductionWindow, windowid::kStorageWindow,
                                 windowid::kSkillPointWindow})
            if (WindowBase* w = window(id)) w->setShown(WindowBase::kClosed, 1);
        settle();
    }
};

}  // namespace tolvaren::test
