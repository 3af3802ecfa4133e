// The quest window: the active quests and their steps. A second object of this class, the quest
// database (npc/QuestDatabase.h), answers the host's quest queries.
#pragma once

#include <cstdint>
#include <memory>

#include "npc/ActiveQuestSlot.h"
#include "shell/WindowIds.h"
#include "toolkit/WindowBase.h"

namespace tolvaren {

class DisplaySurface;
class Renderer;
class WindowManager;

class QuestWindow final : public WindowBase {
public:
    static constexpr std::uint32_t kWindowId = windowid::kQuestWindow;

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

    // Slot 50: the summary table through *hostVariable; 1 built, 0 (variable untouched) when
    // the script is missing or refused.
    std::int32_t loadQuestDatabase(std::uint8_t** hostVariable);
    // Slot 51: releases *hostVariable only when it is a table handed out and still live.
    void freeQuestDatabase(std::uint8_t** hostVariable);

    // Whether an active quest has a step for this NPC that applies now; 0 when none.
    std::int32_t checkNpcQuest(std::int32_t npcType, std::int32_t npcNumber, std::int32_t mode);

private:
    WindowManager* windowManager_ = nullptr;
    std::uint16_t questCount_ = 0;
    std::uint8_t* summaryTable_ = nullptr;
    // Some 75 KB: kept on the heap.
    std::unique_ptr<ActiveQuestSlot> scratch_;
};

}  // namespace tolvaren
