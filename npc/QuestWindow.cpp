#include "npc/QuestWindow.h"

#include "npc/QuestScript.h"

namespace tolvaren {

QuestWindow::QuestWindow(DisplaySurface* background, std::int32_t hiddenX, std::int32_t hiddenY,
                         std::int32_t shownX, std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime),
      scratch_(std::make_unique<ActiveQuestSlot>()) {
    questCount_ = QuestScript::scanQuestFile();
}

QuestWindow::~QuestWindow() = default;

// The skin alone: the window's contents come with its own subsystem.
std::int32_t QuestWindow::drawFrame(Renderer* renderer) { return drawBackground(renderer, 1); }

std::int32_t QuestWindow::loadQuestDatabase(std::uint8_t** hostVariable) {
    return QuestScript::loadQuestDatabase(hostVariable, questCount_, summaryTable_);
}

std::int32_t QuestWindow::checkNpcQuest([[maybe_unused]] std::int32_t npcType,
                                        [[maybe_unused]] std::int32_t npcNumber,
                                        [[maybe_unused]] std::int32_t mode) {
    return 0;
}

void QuestWindow::freeQuestDatabase(std::uint8_t** hostVariable) {
    QuestScript::freeQuestDatabase(hostVariable, summaryTable_);
}

}  // namespace tolvaren
