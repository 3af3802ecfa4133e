/*
 * Serves two NPC pages, a trainer and a watcher, by handing fixed layouts to StandardServicePage,
 * which does the drawing. Both pages first let the quest states take over the draw. The trainer
 * also has a talk page of its own, while the watcher picks between two layouts by a quest flag.
 */
#include "npc/SkillServicePage.h"

#include "npc/NpcChoicePanel.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "npc/StandardServicePage.h"
#include "toolkit/Button.h"

namespace tolvaren {

namespace {

using Page = StandardServicePage;
using A = Page::Action;
using S = Page::Service;

constexpr std::int16_t kColumn = 82;
constexpr std::int16_t kShopRow = 23;
// The first two values are the button's offsets in the window; column buttons are 23 apart, at
// 118, 141 and 164.
constexpr S kSkills118{kColumn, 118, 1012, A::Skills, 0};
constexpr S kSkillsAtTalk{125, 50, 1012, A::Skills, 0};
constexpr S kFirstCompanion{kColumn, 141, 759, A::Companion, 0};
constexpr S kSecondCompanion{kColumn, 164, 782, A::Companion, 1};
constexpr std::uint32_t kWatcherShop = 0xfffc0061u;
constexpr std::uint32_t kWatcherMake = 0xfff10010u;
constexpr std::uint32_t kWatcherSecondMake = 0xfff10011u;

// kind, title, portrait cell, portrait dx, talk, talk width, quest dy, close dy, services
constexpr Page::Layout kTrainer{SkillServicePage::kTrainerKind, 1071, 4, 5, 24, 1066, 190, 73, 187, 3,
                                {kSkills118, kFirstCompanion, kSecondCompanion}};
// The number before the list must equal the services in it, 3 here and 4 in the wide layout.
// Skills sits at 125, 50, outside the column, which leaves the slot at 118 free for the wide
// layout.
constexpr Page::Layout kWatcher{SkillServicePage::kWatcherKind, 675, 4, 3, 24, 0, 0, 73, 187, 3,
                                {kSkillsAtTalk, {kColumn, 141, kShopRow, A::Shop, kWatcherShop},
                                 {kColumn, 164, 368, A::Make, kWatcherMake}}};
// With quest flag 34 the column starts one slot higher and gains the second production mode.
constexpr Page::Layout kWatcherWide{SkillServicePage::kWatcherKind, 675, 4, 3, 24, 0, 0, 73, 187, 4,
                                    {kSkillsAtTalk, {kColumn, 118, kShopRow, A::Shop, kWatcherShop},
                                     {kColumn, 141, 368, A::Make, kWatcherMake},
                                     {kColumn, 164, 344, A::Make, kWatcherSecondMake}}};

}  // namespace

std::int32_t SkillServicePage::drawPage71(Renderer* renderer) {
    if (drawQuestStates(renderer)) return 1;
    Page page(w_);
    if (w_.pageState() == kTrainerTalkPage) {
        page.drawTalkPage(renderer, kTrainer);
        return 1;
    }
    page.drawMain(renderer, kTrainer, kTrainerTalkPage);
    // drawMain may have just switched to the talk page; the topic is reset at that moment so that
    // the talk starts from topic 0.
    if (w_.pageState() == kTrainerTalkPage) w_.setTopicIndex(0);
    return 1;
}

std::int32_t SkillServicePage::drawPage58(Renderer* renderer) {
    if (drawQuestStates(renderer)) return 1;
    const QuestWindow* quests = w_.questWindow();
    // Checked at each draw, so the column changes as soon as the flag does. Without a quest window
    // the narrow layout is used.
    const bool wide = quests != nullptr && quests->isQuestFlagSet(kWideColumnFlag) != 0;
    Page(w_).drawMain(renderer, wide ? kWatcherWide : kWatcher);
    return 1;
}

// True means the draw is finished and the caller must not draw its own page over it.
bool SkillServicePage::drawQuestStates(Renderer* renderer) {
    switch (w_.pageState()) {
    case NpcDialogWindow::kQuestListPage: w_.drawChoiceQuestList(renderer); return true;
    // Passes on the result of drawQuestPages, so when that draws nothing the caller goes on to its
    // normal page.
    case NpcDialogWindow::kQuestTextPage: return w_.drawQuestPages(renderer);
    case kChoiceList: w_.drawQuestChoices(renderer); return true;
    default: return false;
    }
}


}  // namespace tolvaren
