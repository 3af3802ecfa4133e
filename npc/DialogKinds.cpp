/*
 * Answers questions about a dialogue kind (its NPC category, its title message, the code that
 * draws it) from one constant table sorted by kind. Lookups by kind are binary searches. drawPage
 * goes from the window's current kind to the row that owns the page and calls that row's function.
 * A row may borrow another row's page, so the category comes from the kind's own row while the
 * drawing comes from the owner's. No state is kept here between frames.
 */
#include "npc/DialogKinds.h"

#include <algorithm>
#include <iterator>

#include "npc/BracketQuestPage.h"
#include "npc/GuildFeaturePage.h"
#include "npc/GuildOptionPage.h"
#include "npc/GuildServicePage.h"
#include "npc/LetterPage.h"
#include "npc/NameEntryPages.h"
#include "npc/NpcDialogWindow.h"
#include "npc/PaidServicePage.h"
#include "npc/QuestFollowUpPage.h"
#include "npc/QuestOnlyPage.h"
#include "npc/QuestUnlockPage.h"
#include "npc/RecipeChoicePage.h"
#include "npc/RequiredItemsPage.h"
#include "npc/ShopRegistrationPage.h"
#include "npc/SkillServicePage.h"
#include "npc/StandardServicePage.h"
#include "npc/TalkChoicePage.h"
#include "npc/TalkTopicPage.h"
#include "npc/TopicOfferPage.h"
#include "npc/TravelChoicePage.h"
#include "npc/ZoneServicePage.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

namespace {

// One frame of Page's drawing on the window.
template <typename Page, std::int32_t (Page::*Draw)(Renderer*) = &Page::draw>
std::int32_t page(NpcDialogWindow& window, Renderer* renderer) {
    // The page object is a temporary made for this one call, so whatever must last until the next
    // frame cannot be kept in Page's own members. A page class with several drawings names the one
    // to run as the second template argument.
    return (Page(window).*Draw)(renderer);
}

// The standard page draws the kinds it has a layout for; it always counts as drawn.
std::int32_t standard(NpcDialogWindow& window, Renderer* renderer) {
    StandardServicePage(window).draw(renderer);
    return 1;
}

// Kind order; kinds 0x57, 0x5a and 0x80 share one page, 0x28 and 0x79 have none. A page's
// drawing stands on the row of the kind that owns it; a row that borrows one names its owner.
constexpr DialogKinds::Entry kEntries[] = {
    {0xffed0001u, 1, 179, 0xffed0001u, &standard},
    {0xffed0002u, 2, 178, 0xffed0002u, &page<TravelChoicePage>},
    {0xffed0003u, 3, 177, 0xffed0003u, &standard},
    {0xffed0004u, 4, 176, 0xffed0004u, &standard},
    {0xffed0005u, 5, 175, 0xffed0005u, &page<QuestUnlockPage>},
    {0xffed0006u, 6, 174, 0xffed0006u, &standard},
    {0xffed0007u, 7, 173, 0xffed0007u, &standard},
    {0xffed0008u, 8, 171, 0xffed0008u, &page<TopicOfferPage>},
    {0xffed0009u, 9, 169, 0xffed0009u, &standard},
    {0xffed000au, 10, 222, 0xffed000au, &page<NameEntryPages, &NameEntryPages::drawGuildFounding>},
    {0xffed000bu, 11, 226, 0xffed000bu, &standard},
    {0xffed000cu, 12, 245, 0xffed000cu, &standard},
    {0xffed000du, 13, 257, 0xffed000du, &standard},
    {0xffed000eu, 14, 474, 0xffed000eu, &page<NameEntryPages, &NameEntryPages::drawRename>},
    {0xffed000fu, 15, 479, 0xffed000fu, &standard},
    {0xffed0010u, 16, 505, 0xffed0010u, &page<RequiredItemsPage>},
    {0xffed0011u, 17, 510, 0xffed0011u, &page<QuestFollowUpPage>},
    {0xffed0012u, 18, 514, 0xffed0012u, &standard},
    {0xffed0013u, 19, 512, 0xffed0013u, &standard},
    {0xffed0014u, 20, 625, 0xffed0014u, &standard},
    {0xffed0015u, 21, 623, 0xffed0015u, &standard},
    {0xffed0016u, 22, 621, 0xffed0016u, &standard},
    {0xffed0017u, 23, 619, 0xffed0017u, &page<QuestFollowUpPage>},
    {0xffed0018u, 24, 617, 0xffed0018u, &standard},
    {0xffed0019u, 25, 615, 0xffed0019u, &page<QuestFollowUpPage>},
    {0xffed0021u, 101, 0, 0xffed0021u, &page<GuildFeaturePage>},
    {0xffed0022u, 102, 228, 0xffed0022u, &page<GuildOptionPage>},
    {0xffed0023u, 103, 230, 0xffed0023u, &standard},
    {0xffed0024u, 104, 232, 0xffed0024u, &standard},
    {0xffed0025u, 105, 234, 0xffed0025u, &page<QuestFollowUpPage>},
    {0xffed0026u, 106, 236, 0xffed0026u, &standard},
    {0xffed0027u, 107, 361, 0xffed0027u, &standard},
    {0xffed0028u, 0, 0, 0, nullptr},
    {0xffed0029u, 108, 238, 0xffed0029u, &page<QuestFollowUpPage>},
    {0xffed002au, 109, 240, 0xffed002au, &page<GuildServicePage>},
    {0xffed002bu, 110, 242, 0xffed002bu, &page<QuestFollowUpPage>},
    {0xffed0031u, 201, 446, 0xffed0031u, &page<QuestFollowUpPage>},
    {0xffed0032u, 202, 448, 0xffed0032u, &standard},
    {0xffed0033u, 203, 450, 0xffed0033u, &standard},
    {0xffed0034u, 204, 452, 0xffed0034u, &page<QuestFollowUpPage>},
    {0xffed0041u, 301, 481, 0xffed0041u, &standard},
    {0xffed0042u, 302, 483, 0xffed0042u, &page<PaidServicePage>},
    {0xffed0051u, 401, 576, 0xffed0051u, &page<TalkChoicePage>},
    {0xffed0052u, 402, 581, 0xffed0052u, &page<TalkTopicPage>},
    {0xffed0053u, 403, 582, 0xffed0053u, &standard},
    {0xffed0054u, 404, 583, 0xffed0054u, &standard},
    {0xffed0055u, 405, 597, 0xffed0055u, &standard},
    {0xffed0056u, 407, 601, 0xffed0056u, &page<RecipeChoicePage>},
    {0xffed0057u, 406, 0, 0xffed0057u, &page<QuestOnlyPage, &QuestOnlyPage::drawPage57>},
    {0xffed0058u, 601, 675, 0xffed0058u, &page<SkillServicePage, &SkillServicePage::drawPage58>},
    {0xffed0059u, 602, 675, 0xffed0059u, &page<QuestOnlyPage, &QuestOnlyPage::drawPage59>},
    {0xffed005au, 603, 0, 0xffed0057u, nullptr},
    {0xffed005bu, 0, 0, 0xffed005bu, &page<LetterPage, &LetterPage::drawPage5B>},
    {0xffed005cu, 604, 972, 0xffed005cu, &standard},
    {0xffed0071u, 701, 1071, 0xffed0071u, &page<SkillServicePage, &SkillServicePage::drawPage71>},
    {0xffed0072u, 702, 0, 0xffed0072u, &standard},
    {0xffed0073u, 703, 0, 0xffed0073u, &standard},
    {0xffed0074u, 704, 0, 0xffed0074u, &standard},
    {0xffed0075u, 705, 0, 0xffed0075u, &page<ZoneServicePage, &ZoneServicePage::drawPage75>},
    {0xffed0076u, 706, 0, 0xffed0076u, &standard},
    {0xffed0077u, 707, 0, 0xffed0077u, &standard},
    {0xffed0078u, 708, 0, 0xffed0078u, &standard},
    {0xffed0079u, 709, 0, 0, nullptr},
    {0xffed0080u, 800, 0, 0xffed0057u, nullptr},
    {0xffed0081u, 801, 1257, 0xffed0081u, &page<QuestFollowUpPage>},
    {0xffed0091u, 901, 1279, 0xffed0091u, &page<BracketQuestPage, &BracketQuestPage::drawPage91>},
    {0xffed0092u, 902, 1279, 0xffed0092u, &standard},
    {0xffed0093u, 903, 1279, 0xffed0093u, &standard},
    {0xffed0094u, 904, 0, 0xffed0094u, &standard},
    {0xffed0095u, 905, 0, 0xffed0095u, &standard},
    {0xffed0096u, 906, 0, 0xffed0096u, &standard},
    {0xffed0097u, 907, 0, 0xffed0097u, &standard},
    {0xffedfffeu, 0, 0, 0xffedfffeu, &page<ShopRegistrationPage, &ShopRegistrationPage::drawPageFFFE>},
};

// The order must be strictly ascending, so a kind listed twice fails as well as one out of place.
// A new row has to go in at its kind's position, or the static_assert below stops the build.
constexpr bool sortedByKind() {
    for (std::size_t i = 1; i < std::size(kEntries); ++i) {
        if (kEntries[i - 1].kind >= kEntries[i].kind) {
            return false;
        }
    }
    return true;
}
static_assert(sortedByKind(), "find relies on kind order");

}  // namespace

// The span views the constant table itself, so it and pointers into it stay valid for the whole
// run.
std::span<const DialogKinds::Entry> DialogKinds::all() { return kEntries; }

const DialogKinds::Entry* DialogKinds::find(std::uint32_t kind) {
    const auto* end = std::end(kEntries);
    const auto* it = std::lower_bound(std::begin(kEntries), end, kind,
                                      [](const Entry& e, std::uint32_t k) { return e.kind < k; });
    // lower_bound gives the first row not below kind, which may belong to another kind: 0xffed001a
    // lands on the row of 0xffed0021. The equality test turns such a gap into null, and the end
    // test covers kinds above 0xffedfffe.
    return it != end && it->kind == kind ? it : nullptr;
}

// Follows at most one borrowing step. Kind 0xffed005a names 0xffed0057 as its page kind, so the
// second find returns that row; 0xffed0028 has page kind 0 and gives null. A borrowing row must
// name a kind that owns its page, because drawPage calls the returned row's draw pointer without a
// null test.
const DialogKinds::Entry* DialogKinds::pageOf(std::uint32_t kind) {
    const Entry* entry = find(kind);
    if (entry == nullptr || entry->pageKind == 0) return nullptr;
    return entry->pageKind == kind ? entry : find(entry->pageKind);
}

std::int32_t DialogKinds::drawPage(NpcDialogWindow& window, Renderer* renderer) {
    const Entry* owner = pageOf(window.dialogKind());
    if (owner == nullptr) return window.dialogKind() == NpcDialogWindow::kNoPageKind ? 0 : 1;
    return owner->draw(window, renderer);
}

// Uses the kind's own row and not the page owner's: 0xffed005a gives 603 although its page belongs
// to 0xffed0057, whose category is 406.
std::uint16_t DialogKinds::npcTypeOfKind(std::uint32_t kind) {
    const Entry* entry = find(kind);
    return entry != nullptr ? entry->npcType : 0;
}

unsigned DialogKinds::titleMessageOfType(std::int32_t npcType) {
    if (npcType == 0) {
        return 0;
    }
    // A linear scan, because the table is not ordered by category: 0xffed0056 has 407 and
    // 0xffed0057 has 406. The first match decides even if its title number is 0, as for 705. A
    // negative category matches no row, since the unsigned 16-bit field widens to a non-negative
    // int.
    for (const Entry& e : kEntries) {
        if (e.npcType == npcType) {
            return e.titleMessage;
        }
    }
    return 0;
}

const char* DialogKinds::npcTitleText(std::int32_t npcType) {
    return messageText(titleMessageOfType(npcType));
}

}  // namespace tolvaren
