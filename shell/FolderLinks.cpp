/*
 * Passes function pointers to two existing windows, so that neither has to include the folder that
 * implements them.
 */
#include "shell/FolderLinks.h"

#include "items/ChooseOneOfSevenDialog.h"
#include "items/ItemDisplay.h"
#include "npc/QuestDatabase.h"
#include "toolkit/MessageBoxWindow.h"

namespace tolvaren {

void linkAcrossFolders(MessageBoxWindow& messageBox, ChooseOneOfSevenDialog& questChoice) {
    messageBox.setItemIconDrawer(&drawItemIconWithAmount);
    questChoice.setQuestTitleReader(&QuestDatabase::questTitleField);
}

}  // namespace tolvaren
