/*
 * Runs two NPC dialogues that take a typed name: founding a guild and renaming the character. Each
 * draw call picks a page by the window's page state, and a page moves on by setting that state for
 * the next call. Both dialogues share the window's one text field, which claims the keyboard while
 * an entry page is drawn, so leaving an entry page must also clear the capture flag. A name is
 * sent either by the OK button or through onEnter. The founding dialogue also carries the
 * follow-up talks, which ask for further NPC unlocks once the player has read them.
 */
#include "npc/NameEntryPages.h"

#include <cstring>

#include "items/InventoryModel.h"
#include "npc/NpcDialogWindow.h"
#include "npc/QuestWindow.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "npc/NpcServices.h"
#include "toolkit/HiddenTextField.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/TextUtils.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

namespace pf = platform;

namespace {

// The low byte is red and the next one green, so kYellow, 0x00FFFF, is both of them without blue.
constexpr pf::ColorRef kRed = 0x0000FF;
constexpr pf::ColorRef kGrey = 0xC0C0C0;
constexpr pf::ColorRef kYellow = 0x00FFFF;
constexpr pf::ColorRef kGreen = 0x00FF00;
constexpr pf::ColorRef kFieldText = 0xFFF8FF;
constexpr pf::ColorRef kCaretColour = 0xFFFFFF;
constexpr std::uint32_t kLeft = 0;
constexpr std::uint32_t kRightEnd = 2;

// Message texts.
constexpr unsigned kGuildTitle = 222;
constexpr unsigned kGuildTalk = 223;
constexpr unsigned kGuildEntryText = 224;
constexpr unsigned kGuildNameLabel = 225;
constexpr unsigned kSameNameText = 271;
constexpr unsigned kRequirementsText = 274;
constexpr unsigned kInvalidNameText = 310;
constexpr unsigned kRenameTitle = 474;
constexpr unsigned kRenameTalk = 475;
constexpr unsigned kRenameEntryText = 476;
constexpr unsigned kCurrentNameLabel = 477;
constexpr unsigned kNewNameLabel = 478;
constexpr unsigned kRenameClassText = 507;
constexpr unsigned kGuildClassText = 508;
constexpr unsigned kBagFullText = 613;
constexpr unsigned kBagFullSecondText = 614;
constexpr unsigned kSecondUnlockTalk = 630;
constexpr unsigned kThirdUnlockTalk = 631;

// Sheet rows of the pages' buttons.
constexpr std::int32_t kFoundRow = 253;
constexpr std::int32_t kSecondHostRow = 276;
constexpr std::int32_t kThirdHostRow = 299;
constexpr std::int32_t kRenameRow = 667;

constexpr int kFieldBackSlot = 166;
constexpr int kOkSheet = 98;
constexpr int kUnlockItem = 124;
constexpr std::int32_t kUnlockItemAmount = 5;

bool inFront(const NpcDialogWindow& w) { return w.frontRequest() != 0; }

void clearCaptureFlag() { inputState().setInputFlag(NpcDialogWindow::kInputFlag, 0); }

}  // namespace

// Each id must reach kFounderItemAmount on its own; a surplus of one does not make up for another.
const std::uint16_t NameEntryPages::kFounderItemIds[kFounderItems] = {
    164, 165, 373, 374, 375, 376, 377, 378, 379, 380, 381, 167, 371};

// Returns 1 only if every test passes, and the first failure ends it. An unbound player fails
// before any of its fields is read.
std::int32_t NameEntryPages::meetsNameRequirements() {
    const CharacterRecord player(hostBindings().player);
    if (!player.bound()) return 0;
    if (player.guildRole() == 1) return 0;
    if (player.levelSigned() < kFounderLevel) return 0;
    if (player.money() < kFounderMoney) return 0;
    for (std::uint16_t id : kFounderItemIds) {
        // Host amounts are signed and summed over every cell: wide enough not to wrap.
        std::int64_t total = 0;
        for (int i = 0; i < CharacterRecord::kItemCount; ++i) {
            const ItemInstance item = player.item(i);
            // Stacks of one item in different cells add up: cells of 3 and 4 count as 7.
            if (item.itemId() == id) total += item.amount();
        }
        if (total < kFounderItemAmount) return 0;
    }
    return 1;
}

std::int32_t NameEntryPages::isInvalidName(const char* text) { return isInvalidNameText(text); }

// The caller passes the guild or the rename flag. The flag makes this cheap to call on each frame:
// the composition is cancelled once, and later calls return at once until an entry page sets the
// flag again.
void NameEntryPages::dropComposition(std::int32_t& composing) {
    if (composing == 0) return;
    w_.cancelNameComposition();
    composing = 0;
}

// The keyboard claim follows the window's front state and is renewed on every call. The text is
// read into the entry before the field is drawn, so the entry holds what was typed up to this
// frame.
void NameEntryPages::drawNameEdit(Renderer* renderer, std::int32_t dx, std::int32_t dy) {
    const HiddenTextField& field = w_.nameField();
    field.claimKeyboard(inFront(w_), NpcDialogWindow::kInputFlag);
    field.readText(w_.nameEntry().text);
    TextFieldLook look;
    look.colour = kFieldText;
    look.visibleColumns = HiddenTextField::kStandardColumns;
    // This field's composition box starts a pixel left of the caret column, its text on it.
    look.compositionShift = -1;
    look.caretColour = kCaretColour;
    field.drawField(renderer, w_.x() + dx, w_.y() + dy, look);
}

// Tests run from the plainest to the last: an empty name ends silently, then come the
// requirements, the repeat and the name's form, each with its own notice. The page is left alone
// here; both callers return to the main page whatever the outcome.
void NameEntryPages::submitGuildName() {
    NpcDialogWindow::NameEntry& entry = w_.nameEntry();
    w_.nameField().readText(entry.typed);
    if (entry.typed[0] == '\0') return;
    if (meetsNameRequirements() == 0) {
        NpcDialogWindow::notice(kRequirementsText, kRed);
        return;
    }
    // Only a name that got past the requirements is remembered. One typed with too little money
    // can therefore be entered again unchanged once the money is there.
    if (std::strcmp(entry.typed, entry.lastSubmitted) == 0) {
        NpcDialogWindow::notice(kSameNameText, kRed);
        return;
    }
    // Remembered before it is tested: the same refused name again is only "same as before".
    std::memcpy(entry.lastSubmitted, entry.typed, sizeof entry.lastSubmitted);
    if (isInvalidName(entry.typed) != 0) {
        char text[NpcDialogWindow::kNameTextBytes];
        formatText(text, messageText(kInvalidNameText), {});
        postCentreNotice(text, kRed);
        return;
    }
    hostcall::hostSubmitGuildName(entry.typed);
}

// Takes the same steps as the OK buttons. Renaming copies the text out of the field before the
// dialogue is opened anew, so what happens to the field afterwards cannot alter what was sent.
// Either way the edit ends on the main page.
void NameEntryPages::onEnter() {
    if (w_.dialogKind() == NpcDialogWindow::kRenameKind) {
        char text[HiddenTextField::kReadBytes];
        w_.nameField().readText(text);
        hostcall::hostRenameCharacter(text, 0);
        w_.openDialogKind(NpcDialogWindow::kRenameKind, 0);
        clearCaptureFlag();
    } else if (w_.dialogKind() == NpcDialogWindow::kGuildFoundingKind) {
        submitGuildName();
    }
    w_.endNameEdit(NpcDialogWindow::kMainPage);
}

// The field's backing picture and the OK beside it.
void NameEntryPages::drawFieldAndOk(Renderer* renderer, bool& okClicked) {
    // A null renderer skips only the picture; the button is still placed and its click reported.
    if (renderer != nullptr) {
        const pf::Rect back{0, 0, 94, 18};
        renderer->addSprite(w_.x() + 69, w_.y() + 150, renderer->imageSlot(kFieldBackSlot), &back);
    }
    Button& ok = w_.smallButton(0);
    w_.placeButton(ok, 165, 150, 39, 18);
    const pf::Rect idle{0, 0, 39, 18};
    // The held picture lies directly below the idle one: rows 18 to 36 after rows 0 to 18, both 39
    // wide.
    const pf::Rect held{0, 18, 39, 36};
    okClicked = drawCellButton(renderer, &w_, ok, kOkSheet, idle, held) == Button::kClicked;
}

// --- Guild founding ---

std::int32_t NameEntryPages::drawGuildFounding(Renderer* renderer) {
    // A window that is no longer in front must not keep a half-composed name, whichever page is
    // showing.
    if (!inFront(w_)) dropComposition(w_.nameEntry().guildComposing);
    switch (w_.pageState()) {
    case NpcDialogWindow::kMainPage: drawGuildMain(renderer); break;
    case kEntryPage: drawGuildEntry(renderer); break;
    case kTalkPage:
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kGuildTalk) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        break;
    case NpcDialogWindow::kFollowUpPage: drawUnlockTalk(renderer); break;
    case NpcDialogWindow::kFollowUpDetailsPage: drawFollowUpDetails(renderer); break;
    // Page states without a case here belong to the window's quest pages, among them
    // kQuestTextPage, which drawFollowUpDetails sets.
    default: w_.drawQuestPages(renderer); break;
    }
    return 1;
}

// Has two forms. With a quest check pending and stage 2 or 3 unlocked, it only picks the follow-up
// page and draws none of the usual menu; otherwise it draws the menu.
void NameEntryPages::drawGuildMain(Renderer* renderer) {
    dropComposition(w_.nameEntry().guildComposing);
    const NpcUnlocks& unlocks = w_.npcUnlocks();
    if (w_.questCheckPending() != 0 && (unlocks.isNpcUnlocked(2) != 0 || unlocks.isNpcUnlocked(3) != 0)) {
        QuestWindow* quests = w_.questWindow();
        const bool details =
            quests != nullptr && quests->checkNpcQuest(w_.npcTypeOfKind(), w_.npcId(), 2) != 0;
        w_.setPageState(details ? NpcDialogWindow::kFollowUpDetailsPage : NpcDialogWindow::kFollowUpPage);
        // Cleared as the follow-up page is chosen, so that coming back to the main page shows the
        // menu instead of leading straight into the talk again.
        w_.setQuestCheckPending(0);
        Button& back = w_.standardButton(NpcDialogWindow::kOkSlot);
        w_.placeButton(back, 82, 187);
        if (w_.drawButton(renderer, back, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kBackRow) ==
            Button::kClicked)
            w_.setQuestCheckPending(0);
        return;
    }
    const CharacterRecord player(hostBindings().player);
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kGuildTitle, 0, 9);
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
    w_.drawTalkButton(renderer, kTalkPage);
    // The founding button exists only for role 0. The role is read afresh on the click, so a
    // change since the start of this call still blocks the entry page.
    if (player.guildRole() == 0) {
        Button& found = w_.standardButton(1);
        w_.placeButton(found, 82, 118);
        if (w_.drawButton(renderer, found, NpcDialogWindow::kButtonSheet, kFoundRow) == Button::kClicked &&
            CharacterRecord(hostBindings().player).guildRole() == 0) {
            // Marks that a composition may be open from now on; the main page or the loss of the
            // front position then cancels it. The list goes back to its top and the old input is
            // cleared, so the entry page starts fresh.
            w_.nameEntry().guildComposing = 1;
            w_.textList().firstRow = 0;
            w_.clearNameEdit();
            w_.setPageState(kEntryPage);
        }
    }
    Button& second = w_.standardButton(2);
    w_.placeButton(second, 82, 141);
    if (w_.drawButton(renderer, second, NpcDialogWindow::kButtonSheet, kSecondHostRow) == Button::kClicked) {
        // A restricted class gets only the notice and the window stays open. Otherwise the host
        // takes over and the window closes.
        if (isUnrestrictedClass(player.classCode()) == 0) {
            NpcDialogWindow::notice(kGuildClassText, kGrey);
        } else {
            hostcall::hostGuildNpcSecondButton();
            w_.closeWindow();
        }
    }
    Button& third = w_.standardButton(3);
    w_.placeButton(third, 82, 164);
    if (w_.drawButton(renderer, third, NpcDialogWindow::kButtonSheet, kThirdHostRow) == Button::kClicked) {
        hostcall::hostGuildNpcThirdButton();
        w_.closeWindow();
    }
    w_.drawCloseButton(renderer);
}

void NameEntryPages::drawGuildEntry(Renderer* renderer) {
    if (renderer != nullptr)
        renderer->addOutlinedText(w_.x() + 66, w_.y() + 153, messageText(kGuildNameLabel), 12, kYellow,
                                  0x000000, kRightEnd);
    bool okClicked = false;
    drawFieldAndOk(renderer, okClicked);
    drawNameEdit(renderer, 75, 154);
    // Leaving by the page's own control and losing the front position end alike: the keyboard flag
    // is cleared and the main page comes next.
    if (w_.showMessageBackPage(renderer, kGuildEntryText) == 0 || !inFront(w_)) {
        clearCaptureFlag();
        w_.setPageState(NpcDialogWindow::kMainPage);
    }
    // Handled after the field claimed the keyboard this frame, so that it gives it back.
    if (okClicked) {
        submitGuildName();
        w_.setPageState(NpcDialogWindow::kMainPage);
        clearCaptureFlag();
    }
}

// Picks the talk by stage, the third first. That one needs stage 3 unlocked and either the items
// or stage 4. With stage 3 but neither of these, the second talk is shown and unlock 2 is
// requested at its end.
void NameEntryPages::drawUnlockTalk(Renderer* renderer) {
    const NpcUnlocks& unlocks = w_.npcUnlocks();
    const bool third = unlocks.isNpcUnlocked(3) != 0;
    const InventoryModel* bag = w_.inventory();
    const bool holdsItems = bag != nullptr && bag->findItem(0, kUnlockItem, kUnlockItemAmount) >= 0;
    if (third && (holdsItems || unlocks.isNpcUnlocked(4) != 0)) {
        w_.drawTextFrame(renderer);
        // A nonzero result means the talk is still on show. What follows runs once, in the call
        // where the player finishes it.
        if (w_.showMessagePage(renderer, kThirdUnlockTalk) != 0) return;
        w_.setPageState(NpcDialogWindow::kMainPage);
        // The third unlock needs a free bag slot, and a missing bag counts as full. The request is
        // then not sent, and the player gets the notice on the way back to the main page.
        if (bag == nullptr || bag->countEmptySlots(0) < 1) {
            char first[NpcDialogWindow::kNameTextBytes];
            copyTextBounded(first, sizeof first, messageText(kBagFullText));
            char second[NpcDialogWindow::kNameTextBytes];
            copyTextBounded(second, sizeof second, messageText(kBagFullSecondText));
            // Two texts of at most kNameTextBytes - 1 characters, the space and the terminator
            // fill exactly twice kNameTextBytes.
            char text[2 * NpcDialogWindow::kNameTextBytes];
            formatText(text, "%s %s", {first, second});
            postCentreNotice(text, kRed);
            w_.setQuestCheckPending(0);
        } else {
            unlocks.requestNpcUnlock(3);
            w_.setQuestCheckPending(0);
        }
        return;
    }
    if (third || unlocks.isNpcUnlocked(2) != 0) {
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kSecondUnlockTalk) != 0) return;
        w_.setPageState(NpcDialogWindow::kMainPage);
        unlocks.requestNpcUnlock(2);
        w_.setQuestCheckPending(0);
        return;
    }
    // Both stages went away while the talk was due: a page of nothing would leave no way out.
    w_.setPageState(NpcDialogWindow::kMainPage);
}

void NameEntryPages::drawFollowUpDetails(Renderer* renderer) {
    // Without a quest window there are no details to draw, but the Back button below still offers
    // the way out.
    if (QuestWindow* quests = w_.questWindow()) {
        const std::int32_t result = quests->drawNpcQuestDetails(renderer, 1, w_.x(), w_.y());
        if (result == 1) w_.setPageState(NpcDialogWindow::kFollowUpPage);
        if (result == 2) w_.setPageState(NpcDialogWindow::kQuestTextPage);
    }
    if (w_.pageState() != NpcDialogWindow::kMainPage) w_.setQuestCheckPending(0);
    Button& back = w_.standardButton(NpcDialogWindow::kOkSlot);
    w_.placeButton(back, 82, 187);
    if (w_.drawButton(renderer, back, NpcDialogWindow::kButtonSheet, NpcDialogWindow::kBackRow) ==
        Button::kClicked) {
        w_.setQuestCheckPending(0);
        w_.setPageState(NpcDialogWindow::kMainPage);
    }
}

// --- Rename ---

std::int32_t NameEntryPages::drawRename(Renderer* renderer) {
    if (!inFront(w_)) dropComposition(w_.nameEntry().renameComposing);
    switch (w_.pageState()) {
    case NpcDialogWindow::kMainPage: drawRenameMain(renderer); break;
    case kEntryPage: drawRenameEntry(renderer); break;
    case kTalkPage:
        w_.drawTextFrame(renderer);
        if (w_.showMessagePage(renderer, kRenameTalk) == 0) w_.setPageState(NpcDialogWindow::kMainPage);
        break;
    default: w_.drawQuestPages(renderer); break;
    }
    return 1;
}

// Dropping the composition here covers every return from the entry page, by Back, OK or Enter.
void NameEntryPages::drawRenameMain(Renderer* renderer) {
    dropComposition(w_.nameEntry().renameComposing);
    w_.drawNpcPortrait(renderer, w_.x() + 24, w_.y() + 22, kRenameTitle, 2, 6);
    w_.drawTalkButton(renderer, kTalkPage);
    w_.placeButton(w_.questButton(), 125, 73);
    w_.drawQuestButton(w_.questWindow(), renderer);
    Button& rename = w_.standardButton(3);
    w_.placeButton(rename, 82, 164);
    if (w_.drawButton(renderer, rename, NpcDialogWindow::kButtonSheet, kRenameRow) == Button::kClicked) {
        // The class is tested before the entry page opens, so a restricted character sees the
        // notice and never reaches the field. An allowed one starts with an empty field.
        if (isUnrestrictedClass(CharacterRecord(hostBindings().player).classCode()) == 0) {
            NpcDialogWindow::notice(kRenameClassText, kGrey);
        } else {
            w_.clearNameEdit();
            w_.setPageState(kEntryPage);
        }
    }
    w_.drawCloseButton(renderer);
}

void NameEntryPages::drawRenameEntry(Renderer* renderer) {
    if (renderer != nullptr) {
        const CharacterRecord player(hostBindings().player);
        // Zeroed, and at most kNameSize bytes are copied, so the last byte stays a terminator even
        // for a name that fills its whole field.
        char name[CharacterRecord::kNameSize + 1] = {};
        const std::string_view current = player.name();
        std::memcpy(name, current.data(), current.size() < sizeof name - 1 ? current.size() : sizeof name - 1);
        renderer->addText(w_.x() + 26, w_.y() + 136, messageText(kCurrentNameLabel), 12, kYellow, kLeft);
        renderer->addText(w_.x() + 75, w_.y() + 136, name, 12, kGreen, kLeft);
        renderer->addText(w_.x() + 26, w_.y() + 154, messageText(kNewNameLabel), 12, kYellow, kLeft);
    }
    bool okClicked = false;
    drawFieldAndOk(renderer, okClicked);
    drawNameEdit(renderer, 75, 154);
    if (w_.showMessageBackPage(renderer, kRenameEntryText) == 0 || !inFront(w_)) {
        clearCaptureFlag();
        w_.setPageState(NpcDialogWindow::kMainPage);
    } else {
        // Set on each frame the page stays open, so a later return to the main page or loss of the
        // front position finds a composition to cancel.
        w_.nameEntry().renameComposing = 1;
    }
    // Comes last, as on the founding page: drawNameEdit has claimed the keyboard in this same
    // frame, and the flag must end up cleared.
    if (okClicked) {
        char text[HiddenTextField::kReadBytes];
        w_.nameField().readText(text);
        hostcall::hostRenameCharacter(text, 0);
        w_.setPageState(NpcDialogWindow::kMainPage);
        clearCaptureFlag();
    }
}

}  // namespace tolvaren
