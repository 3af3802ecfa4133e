// The quest window: the active quests and their steps, and the NPC quest checks the dialogue
// pages ask of it. A second object of this class, the quest database (npc/QuestDatabase.h),
// answers the host's quest queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "npc/ActiveQuestSlot.h"
#include "bridge/WindowIds.h"
#include "toolkit/Button.h"
#include "toolkit/ScrollGrid.h"
#include "toolkit/WindowBase.h"
#include "tolvaren/CharacterExtendedRecord.h"

namespace tolvaren {

class DisplaySurface;
class InventoryModel;
class Renderer;
class WindowManager;

class QuestWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kQuestWindow;
    static constexpr int kActiveSlots = 10;
    static constexpr int kNpcRows = 10;
    static constexpr std::uint8_t kProgressTab = 0;
    static constexpr std::uint8_t kListTab = 1;
    static constexpr int kTabRows = 10;
    static constexpr int kVisibleTabRows = 5;
    static constexpr int kDetailLines = 120;
    static constexpr int kDetailHeadLines = 7;
    // The message box's sub-kind of the give-up question.
    static constexpr std::int32_t kGiveUpSubKind = 8;

    // Scans "quest_scr.bin" (its missing-file box when it cannot be opened).
    QuestWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                std::int32_t shownX, std::int32_t shownY, float slideTime);
    ~QuestWindow() override;

    std::uint32_t windowId() const override { return kWindowId; }
    std::int32_t drawFrame(Renderer* renderer) override;

    void setWindowManager(WindowManager* windowManager) { windowManager_ = windowManager; }
    WindowManager* windowManager() const { return windowManager_; }

    // The record count of the last scan or summary build.
    std::uint16_t questCount() const { return questCount_; }
    // The summary table this object handed out last; null before and after its release.
    std::uint8_t* summaryTable() const { return summaryTable_; }
    // The record that titles and single-quest reads go through.
    ActiveQuestSlot& scratch() { return *scratch_; }
    // Set by the exchange-item target of slot 54, read and cleared by quest 45's reward.
    std::int32_t& pendingExchangeItem() { return pendingExchangeItem_; }

    // Slot 50: the summary table through *hostVariable; 1 built, 0 (variable untouched) when
    // the script is missing or refused.
    std::int32_t loadQuestDatabase(std::uint8_t** hostVariable);
    // Slot 51: releases *hostVariable only when it is a table handed out and still live.
    void freeQuestDatabase(std::uint8_t** hostVariable);

    // Slots 57 and 60: source 0 from the summary table, else from the active quests (-1 when
    // the quest is not active); 0 for a quest outside 1..questCount.
    std::int32_t questStateOf(std::int32_t source, std::int32_t quest);
    std::int32_t questStepValueOf(std::int32_t source, std::int32_t quest, std::int32_t step);

    // --- Active list ---

    // Rebuilds the list: the taken quests, then the offered ones, largest number first.
    void refreshQuestList(std::int32_t quest, std::int32_t step, std::int32_t announce);
    std::uint16_t activeCount() const { return activeCount_; }
    std::uint16_t activeQuestNumber(int i) const {
        return i >= 0 && i < kActiveSlots ? activeQuestNumbers_[static_cast<std::size_t>(i)] : 0;
    }
    // Active record i (0..9); the empty record outside.
    const ActiveQuestSlot& activeQuest(int i) const;
    // Binds the player's quest records to the selected character's extended record.
    void bindQuestRecords();

    // The quest rewards that change every frame (quests 7 and 45).
    void updateSpecialRewards();

    // --- The two tabs ---

    std::int32_t drawProgressTab(Renderer* renderer);
    std::int32_t drawListTab(Renderer* renderer);
    std::uint8_t currentTab() const { return currentTab_; }
    // Tab 0 (progress) or 1 (list); other values are not taken.
    void setCurrentTab(std::int32_t tab);
    std::uint8_t progressSelected() const { return progressSelected_; }
    std::uint8_t listSelected() const { return listSelected_; }
    std::uint16_t progressCount() const { return progressCount_; }
    // The active slot + 1 of progress row i; 0 outside the rows.
    std::uint16_t progressRow(int i) const;
    // The rows and the details of the tab drawn last.
    const char* listRow(int i) const;
    const char* detailLine(int i) const;
    std::int32_t detailLineCount() const { return detailLineCount_; }
    const ScrollGrid& listTabGrid() const { return listTabGrid_; }
    const ScrollGrid& progressTabGrid() const { return progressTabGrid_; }
    const ScrollGrid& detailsGrid() const { return detailsGrid_; }
    ScrollGrid& detailsGrid() { return detailsGrid_; }
    const Button& closeButton() const { return closeButton_; }
    const Button& progressTabButton() const { return progressTabButton_; }
    const Button& listTabButton() const { return listTabButton_; }
    const Button& guideButton() const { return guideButton_; }
    const Button& tabRowButton(int r) const;
    const Button& giveUpButton(int r) const;

    // --- Accessors other windows call ---

    // Completion bit n of the selected character (0 outside 0..319).
    std::int32_t isQuestFlagSet(std::int32_t n) const;
    std::int32_t isQuestFlag34Set() const { return isQuestFlagSet(34); }
    // Replaces the reward list of that step of the active quest (the last slot holding it);
    // nothing when the quest is not active, the step is outside 0..31 or an array is missing.
    // At most 10 entries.
    void setQuestStepCounters(std::int32_t quest, std::int32_t step, std::int32_t count,
                              const std::int32_t* kinds, const std::int32_t* itemIds,
                              const std::int32_t* amounts);
    static const char* attribute47Text(std::int32_t k);
    static const char* attribute48Text(std::int32_t k);
    // Reads quest n into the scratch record: its title, or null when it cannot be read.
    const char* questTitle(std::int32_t quest);

    // --- NPC checks and lists ---

    // Whether an active quest has a step for this NPC that applies now; 0 when none. Rebuilds
    // the NPC quest list. Modes: 0 as the dialogue opens, 1 start steps, 2 later steps.
    std::int32_t checkNpcQuest(std::int32_t npcType, std::int32_t npcNumber, std::int32_t mode);
    std::int32_t npcHasQuest(std::int32_t npcType, std::int32_t npcNumber, std::int32_t deep);
    std::int32_t drawNpcQuestList(Renderer* renderer, std::int32_t x, std::int32_t y);
    std::int32_t drawNpcQuestDetails(Renderer* renderer, std::int32_t extraRowKind, std::int32_t x,
                                     std::int32_t y);
    std::int32_t selectedQuestId() const;
    // With quest 0 it asks about the picked row, and asks nothing (0) when none was picked.
    std::int32_t askQuestStepState(std::int32_t quest, std::int32_t step) const;
    // The step's text wrapped at 180 pixels: of the scratch record with fromScratch not 0,
    // else of the picked row's step.
    const char* questStepText(std::int32_t fromScratch, std::int32_t step) const;

    std::uint8_t npcQuestCount() const { return npcQuestCount_; }
    std::uint8_t npcQuestSlot(int row) const;
    std::uint16_t npcQuestStep(int row) const;
    std::uint8_t npcSelectedRow() const { return npcSelectedRow_; }
    // A dialogue that opens starts with no row picked, so that only a row picked at its NPC
    // is asked about.
    void clearNpcSelection();

private:
    // What makes the two tabs differ.
    struct TabLayout;

    void announceStepRewards(std::int32_t quest, std::int32_t step);
    std::int32_t drawTab(Renderer* renderer, const TabLayout& tab);
    // Row r (0..kVisibleTabRows-1) of a tab: its button, the selection, the full title on hover
    // and the give-up link. index is the row's index in the tab's list.
    void drawTabRow(Renderer* renderer, const TabLayout& tab, int r, int index,
                    const ActiveQuestSlot& quest, const std::string& shown);
    void fillDetails(const ActiveQuestSlot& quest, bool withRewards);
    void askGiveUp(const ActiveQuestSlot& quest);
    // A confirmed give-up question sends its quest to the host.
    void answerGiveUp();
    void settleWheel(ScrollGrid& list);
    void stopDrag() { setDragging(0); }

    // The current step of active slot b: the first step from 0 to 10 not done and not passed
    // over; 11 when none; 0 when no player record holds the quest.
    int currentStep(int b) const;
    bool stepMatches(const ActiveQuestSlot& quest, int s, std::int32_t npcType,
                     std::int32_t npcNumber) const;
    // Every kind-1 task of step s is in the bag (quest 47's table items with useQuest47Table).
    bool holdsStepItems(ActiveQuestSlot& quest, int s, bool useQuest47Table);
    InventoryModel* inventory() const;
    void addNpcRow(int b, int s);
    bool hasNpcRow(int b) const;
    void rebuildActiveList();
    std::span<std::uint8_t> recordsWindow();
    void stopDialogDrag() const;
    // Rows 0..n-1 of the NPC list; returns the row clicked, or -1.
    int drawNpcRows(Renderer* renderer, std::int32_t x, std::int32_t y,
                    std::uint32_t hoverColour);

    WindowManager* windowManager_ = nullptr;
    std::uint16_t questCount_ = 0;
    std::uint8_t* summaryTable_ = nullptr;
    std::int32_t pendingExchangeItem_ = 0;
    std::int32_t firstFrame_ = 1;
    // The player's ten quest records, bound on the first frame.
    CharacterExtendedRecord questRecords_;

    std::uint16_t activeCount_ = 0;
    std::array<std::uint16_t, kActiveSlots> activeQuestNumbers_{};
    // Some 750 KB with the scratch record: kept on the heap.
    std::unique_ptr<ActiveQuestSlot[]> activeQuests_;
    // Whether the script held each active quest's record when it was last read.
    std::array<bool, kActiveSlots> activeRecordRead_{};
    // How many of each slot's steps may hold anything: the rest are zero, so a refresh clears
    // only these.
    std::array<std::uint8_t, kActiveSlots> stepsUsed_{};
    void noteStepsUsed(int slot, int steps);
    std::unique_ptr<ActiveQuestSlot> scratch_;
    // The script's window for the scan and every list refresh: its pages met once, at the scan.
    std::unique_ptr<std::uint8_t[]> recordsWindow_;

    std::uint8_t npcQuestCount_ = 0;
    std::array<std::uint8_t, kNpcRows> npcQuestSlots_{};
    std::array<std::uint16_t, kNpcRows> npcQuestSteps_{};
    std::uint8_t npcSelectedRow_ = 0;
    bool npcRowPicked_ = false;
    std::array<Button, kNpcRows + 1> npcRowButtons_{};

    Button closeButton_;
    Button progressTabButton_;
    Button listTabButton_;
    Button guideButton_;
    std::array<Button, kTabRows + 1> tabRowButtons_{};
    std::array<Button, kVisibleTabRows> giveUpButtons_{};
    Button listAreaButton_;
    Button detailsAreaButton_;
    // The area clicked last holds the wheel when both lists can scroll.
    bool detailsHoldWheel_ = false;
    ScrollGrid listTabGrid_;
    ScrollGrid progressTabGrid_;
    ScrollGrid detailsGrid_;
    ScrollGrid::RowText listRows_[kTabRows] = {};
    ScrollGrid::RowText detailLines_[kDetailLines] = {};
    std::int32_t detailLineCount_ = 0;
    std::uint8_t currentTab_ = kProgressTab;
    std::uint8_t progressSelected_ = 0;
    std::uint16_t progressCount_ = 0;
    std::array<std::uint16_t, kTabRows> progressRows_{};
    std::uint8_t listSelected_ = 0;
};

}  // namespace tolvaren
