/*
 * Turns calls carrying plain values into opened windows, which it reaches through the window
 * registry. The message box openers share one path: prepareBox asks whether the box may be taken,
 * clears the front requests and sets the kind, then the opener writes its texts and showBox opens
 * the box. A null box ends the opener before any text is written. The other openers hand their
 * window its data before opening it, or leave both to the window. The object holds only a registry
 * reference and a manager pointer, so both must outlive it.
 */
#include "shell/HostDialogOpeners.h"

#include <cstring>

#include "community/ConfirmPrompt.h"
#include "community/InvitationPrompt.h"
#include "community/QuizWindow.h"
#include "community/RequestDialogA.h"
#include "community/RequestDialogB.h"
#include "community/RequestQueueWindow.h"
#include "crafting/CraftResultDialog.h"
#include "items/ItemDisplay.h"
#include "npc/DestinationMapWindow.h"
#include "shell/WindowRegistry.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

constexpr std::int32_t kPlainKind = 0;
constexpr std::int32_t kYesNoKind = 6;
constexpr std::int32_t kOkKind = 7;
constexpr std::int32_t kValueKind = 8;
constexpr unsigned kItemListText = 534;
constexpr unsigned kItemBoxText = 694;

// Runs of showMessage694Items' values whose items follow each other.
struct ValueRun {
    // Both ends belong to the run.
    std::int32_t firstValue;
    std::int32_t lastValue;
    std::int32_t firstItem;
};
// Values 9 to 11 and 14 to 16 have no row because showMessage694Items gives them message texts
// instead of items. Runs must not overlap, since the first match wins.
constexpr ValueRun kValueItems[] = {
    {0, 0, 1951},   {1, 1, 1952},   {2, 2, 1954},   {3, 5, 2684},   {6, 6, 2690},
    {7, 7, 2705},   {8, 8, 2784},   {12, 13, 2802}, {17, 17, 2854}, {18, 18, 2676},
    {19, 19, 2857}, {20, 29, 2860}, {30, 36, 2873}, {37, 37, 2883}, {38, 42, 2897},
    {43, 48, 3107}, {49, 56, 3367}, {57, 65, 3430}, {66, 73, 3422},
};

// a and type together are the key; the rest describes the box to show.
struct TypedBox {
    std::int32_t a;
    std::int32_t type;
    unsigned text;
    std::int32_t kind;
    platform::ColorRef colour;
    bool secondLine;
};
// A pair may appear only once, as showMessageByType stops at the first row that matches.
constexpr TypedBox kTypedBoxes[] = {
    {0, 0, 692, 0, HostDialogOpeners::kGreen, true},
    {0, 1, 693, 1, HostDialogOpeners::kYellow, true},
    {0, 2, 871, 0, HostDialogOpeners::kGreen, true},
    {0, 3, 872, 1, HostDialogOpeners::kYellow, true},
    {1, 0, 978, 0, HostDialogOpeners::kYellow, false},
    {1, 1, 979, 0, HostDialogOpeners::kRed, false},
    {1, 2, 980, 0, HostDialogOpeners::kRed, false},
};

// The name of an item id; "" for an id outside the table.
const char* itemNameOf(std::int64_t itemId) {
    // Ids start at 1 while getItemName takes the id less one, so id 1 asks for entry 0. The upper
    // bound keeps the cast to int in range.
    if (itemId < 1 || itemId > INT32_MAX) return "";
    return getItemName(static_cast<int>(itemId - 1));
}

void showBox(MessageBoxWindow& box) { box.setShown(WindowBase::kOpen, 0); }

}  // namespace

// The distance into the run is added to its first item: value 40 lies in the run 38 to 42, two
// past its start, and gives 2897 + 2 = 2899.
std::int32_t HostDialogOpeners::itemOfValue(std::int32_t value) {
    for (const ValueRun& run : kValueItems) {
        if (value >= run.firstValue && value <= run.lastValue)
            return run.firstItem + (value - run.firstValue);
    }
    // 0 can stand for "no item" because every run starts at a positive item.
    return 0;
}

void HostDialogOpeners::clearFronts() {
    if (manager_ != nullptr) manager_->clearFrontRequests();
}

MessageBoxWindow* HostDialogOpeners::prepareBox(std::int32_t kind) {
    MessageBoxWindow* box = windows_.messageBoxWindow;
    // Asked before the clearing, so that a refusal here leaves the front requests untouched.
    if (box == nullptr || !box->mayAsk(0)) return nullptr;
    clearFronts();
    return box->prepare(kind, 0, QuestionOwner::none()) ? box : nullptr;
}

void HostDialogOpeners::setLinesOf(MessageBoxWindow& box, unsigned id, bool secondLine,
                                   platform::ColorRef colour) {
    // Zeroed first, so a message text with fewer lines leaves empty strings rather than stray
    // bytes.
    char lines[2][kTextLineBytes] = {};
    splitLines(messageText(id), lines, 2);
    box.setMessageTexts(lines[0], secondLine ? lines[1] : "", colour);
}

// Joins the item names with commas into the title and puts message text 534 below it. Null ids or
// a count of zero or less still open the box, with an empty title.
void HostDialogOpeners::showItemListBox(const std::int32_t* ids, std::int32_t count) {
    MessageBoxWindow* box = prepareBox(kPlainKind);
    if (box == nullptr) return;
    char title[kTextLineBytes] = {};
    std::size_t used = 0;
    // Every name adds at least its comma, so a full title ends the loop whatever count says.
    for (std::int32_t i = 0; ids != nullptr && i < count && used + 1 < sizeof title; ++i) {
        // The comma precedes every name but the first, so two names give "A,B". An id without a
        // name leaves an empty place between its commas.
        if (i > 0) used += copyTextBounded(title + used, sizeof title - used, ",");
        used += copyTextBounded(title + used, sizeof title - used, itemNameOf(ids[i]));
    }
    box->setMessageTitleText(title, messageText(kItemListText));
    showBox(*box);
}

void HostDialogOpeners::showMessage573() {
    MessageBoxWindow* box = prepareBox(kPlainKind);
    if (box == nullptr) return;
    box->setMessageTitleText(messageText(573), "");
    showBox(*box);
}

void HostDialogOpeners::showMessage603() {
    MessageBoxWindow* box = prepareBox(kYesNoKind);
    if (box == nullptr) return;
    setLinesOf(*box, 603, true, kYellow);
    showBox(*box);
}

void HostDialogOpeners::showMessage669() {
    MessageBoxWindow* box = prepareBox(kOkKind);
    if (box == nullptr) return;
    setLinesOf(*box, 669, true, kYellow);
    showBox(*box);
}

// Looks up the pair and shows its row: a = 0 with type 2 gives text 871 in green with both lines.
// A pair without a row opens nothing but still clears the front requests; for a matching row
// prepareBox does the clearing.
void HostDialogOpeners::showMessageByType(std::int32_t a, std::int32_t type) {
    for (const TypedBox& row : kTypedBoxes) {
        if (row.a != a || row.type != type) continue;
        MessageBoxWindow* box = prepareBox(row.kind);
        if (box == nullptr) return;
        setLinesOf(*box, row.text, row.secondLine, row.colour);
        showBox(*box);
        return;
    }
    clearFronts();
}

// Settles title, text and answer first and takes the box only afterwards, so a value without a
// text never disturbs a question already in the box. Value 10005 names item 5, value 10 shows text
// 874, value 15 shows text 976, and value 12 names item 2802. Exactly 10000 is not above the
// offset and has no table row, so it shows nothing.
void HostDialogOpeners::showMessage694Items(std::int32_t value) {
    char title[kTextLineBytes] = {};
    const char* text = "";
    std::int32_t answer = value;
    if (value > kItemIdOffset) {
        formatText(title, "[%s]", {itemNameOf(std::int64_t{value} - kItemIdOffset)});
        text = messageText(kItemBoxText);
        // The item id is dropped from the answer: 10005 and 10006 both store 10000. Smaller values
        // are stored as they came.
        answer = kItemIdOffset;
    } else if (value >= 9 && value <= 11) {
        copyTextBounded(title, sizeof title, messageText(873 + static_cast<unsigned>(value - 9)));
    } else if (value >= 14 && value <= 16) {
        copyTextBounded(title, sizeof title, messageText(975 + static_cast<unsigned>(value - 14)));
    } else if (const std::int32_t item = itemOfValue(value); item != 0) {
        formatText(title, "[%s]", {itemNameOf(item)});
        text = messageText(kItemBoxText);
    } else {
        // Outside every table: nothing to show.
        clearFronts();
        return;
    }
    MessageBoxWindow* box = prepareBox(kValueKind);
    if (box == nullptr) return;
    box->setMessageTexts(title, text, kYellow);
    box->setValue(1, answer);
    showBox(*box);
}

void HostDialogOpeners::showCraftResult(std::int32_t itemId, std::int32_t success) {
    CraftResultDialog* dialog = windows_.craftResultDialog;
    if (dialog == nullptr) return;
    // The result goes in before the dialog opens. Unlike the message boxes, this opener leaves the
    // front requests alone.
    dialog->setCraftResult(itemId, success);
    dialog->setShown(WindowBase::kOpen, 0);
}

void HostDialogOpeners::pushRequest(const char* name, std::int32_t kind) {
    if (RequestQueueWindow* queue = windows_.requestQueueWindow)
        queue->enqueueRequest(name, kind, nullptr);
}

void HostDialogOpeners::showRequestDialogA(const char* name, std::int32_t kind) {
    // The dialog takes the kind first, the reverse of this method's order.
    if (RequestDialogA* dialog = windows_.requestDialogA) dialog->showRequestA(kind, name);
}

void HostDialogOpeners::showRequestDialogB(const char* name, std::int32_t kind) {
    if (RequestDialogB* dialog = windows_.requestDialogB) dialog->showRequestB(kind, name);
}

void HostDialogOpeners::showInvitation(const char* name) {
    InvitationPrompt* prompt = windows_.invitationPrompt;
    if (prompt == nullptr) return;
    prompt->setRequesterName(name);
    prompt->setShown(WindowBase::kOpen, 0);
}

void HostDialogOpeners::showConfirmPrompt(std::int32_t mode) {
    // Cleared before the window is looked up, so the front requests go even when there is no
    // prompt. The destination map does the same.
    clearFronts();
    ConfirmPrompt* prompt = windows_.confirmPrompt;
    if (prompt == nullptr) return;
    prompt->setMode(mode);
    prompt->setShown(WindowBase::kOpen, 0);
}

void HostDialogOpeners::showDestinationMap(std::int32_t mapIndex) {
    clearFronts();
    DestinationMapWindow* map = windows_.destinationMapWindow;
    if (map == nullptr) return;
    map->setDestinationMap(mapIndex);
    map->openInFront();
}

void HostDialogOpeners::startQuizTimer(std::int32_t count, std::int32_t limit) {
    if (QuizWindow* quiz = windows_.quizWindow) quiz->startQuizTimer(count, limit);
}

}  // namespace tolvaren
