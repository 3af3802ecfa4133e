/*
 * Shows one fixed topic text or a standard main page whose Talk button leads to it, with the quest
 * pages tried in between.
 */
#include "npc/TalkTopicPage.h"

#include "npc/NpcDialogWindow.h"
#include "npc/StandardServicePage.h"
#include "toolkit/Button.h"

namespace tolvaren {

std::int32_t TalkTopicPage::draw(Renderer* renderer) {
    if (w_.pageState() == kTopicPage && w_.topicIndex() == kTopic) {
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kTopicText) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        return 1;
    }
    if (w_.drawQuestPages(renderer)) return 1;
    const StandardServicePage::Layout* layout = StandardServicePage::find(w_.dialogKind());
    if (layout == nullptr) return 0;
    // Talk opens the topic itself, not the talk page.
    StandardServicePage(w_).drawMain(renderer, *layout, kTopicPage);
    // Talk has set only the page state. Without this index the test at the top could fail on the
    // next draw.
    if (w_.standardButton(NpcDialogWindow::kTalkSlot).state == Button::kClicked) w_.setTopicIndex(kTopic);
    return 1;
}

}  // namespace tolvaren
