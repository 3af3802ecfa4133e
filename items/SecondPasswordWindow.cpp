/*
 * Runs one password flow at a time on a shuffled on-screen keypad: setting a lock, removing one or
 * opening the storage. setupPasswordMode picks the mode; drawFrame then draws the keys and reads
 * the mouse in the same pass, gathering the digits in entry_. OK leads to submitPassword, which
 * moves from the first entry to its repeat or sends the digits to the host under a ticket.
 * reportSecondPasswordResult reads the answer by the same mode_. Closing the open window wipes the
 * digits and resets mode_, so whatever depends on the mode has to run before the close.
 */
#include "items/SecondPasswordWindow.h"

#include <cstring>
#include <random>
#include <utility>

#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/StorageWindow.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace {

namespace pf = platform;
using pf::ColorRef;
using pf::Rect;

constexpr ColorRef kHeadingColour = 0xE1FF;
constexpr ColorRef kBoxColour = 0x1EFF;
constexpr ColorRef kRemovedColour = 0xE1FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;
constexpr std::int32_t kTextHeight = 12;
constexpr std::int32_t kLineStep = 14;

// Image slots.
constexpr int kSetLockSkin = 210;
constexpr int kKeypadSkin = 209;
constexpr int kDigitSheet = 57;
constexpr int kClearKeySheet = 56;
// Left, top, right, bottom: 60 by 24, the size of the clear key's own area.
constexpr Rect kClearPressed{60, 0, 120, 24};
constexpr std::int32_t kDigitWidth = 29;
constexpr std::int32_t kDigitHeight = 24;

// Message texts.
constexpr unsigned kNewPasswordText = 916;
constexpr unsigned kRepeatText = 917;
constexpr unsigned kMismatchText = 918;
constexpr unsigned kLockSetText = 919;
constexpr unsigned kStorageName = 920;
constexpr unsigned kTooShortText = 921;
constexpr unsigned kBagName = 922;
constexpr unsigned kRefusedText = 923;
constexpr unsigned kExistingText = 924;
constexpr unsigned kExistingSetText = 925;
constexpr unsigned kRemoveText = 926;
constexpr unsigned kWrongPasswordText = 927;
constexpr unsigned kRemovedText = 928;
constexpr unsigned kOpenStorageText = 931;

constexpr int kBagLockItem = 2806;
constexpr int kStorageLockItem = 2805;
// In the set and remove modes the host reports success by answering with the kind itself, 0 or 1,
// so 2 cannot be taken for either.
constexpr std::int32_t kResultRefused = 2;
// Read only in kModeOpenStorage; in the other modes 0 is the kind of the bag.
constexpr std::int32_t kResultStorageOpens = 0;

// Host flags.
constexpr std::uint32_t kBagLockedBit = 1u << 20;
// This bit and the next are tested in secondPasswordFlags, the bag's bit in the extended character
// record; the two words must not be mixed up.
constexpr std::uint32_t kStorageLockedBit = 0x10000u;
constexpr std::uint32_t kPasswordExistsBit = 0x40000u;

struct Place {
    std::int32_t x, y;
};
// Offsets from the window's corner by key position, not by digit. The tenth key stands alone at
// the left of the last row, and the clear key fills the rest of it: 73 + 60 = 133 = 104 + 29.
constexpr Place kKeyPlaces[SecondPasswordWindow::kKeyCount] = {
    {42, 77}, {73, 77}, {104, 77}, {42, 103}, {73, 103},
    {104, 103}, {42, 129}, {73, 129}, {104, 129}, {42, 155},
};
constexpr Place kClearPlace{73, 155};
constexpr std::int32_t kClearWidth = 60;
constexpr Place kOkPlace{177, 172};
constexpr Place kCancelPlace{246, 172};
constexpr std::int32_t kButtonWidth = 49;
constexpr std::int32_t kButtonHeight = 18;
constexpr Place kEntryPlace{185, 128};
constexpr std::int32_t kStarPitch = 10;

constexpr int kResultLines = 3;
constexpr int kRefusalLines = 2;

// Writing through a volatile pointer obliges the compiler to keep every store; a plain memset of
// memory that is not read again, as in the destructor, may be dropped.
void wipe(char* bytes, std::size_t size) {
    volatile char* p = bytes;
    for (std::size_t i = 0; i < size; ++i) p[i] = 0;
}

// The character cell d stands for: "1" to "9", then "0".
char digitOfCell(std::int32_t d) { return d == 9 ? '0' : static_cast<char>('1' + d); }

// Typed keys never reach the field: the digits come from the keypad alone, so nothing the
// player types by habit is kept in the control.
bool swallowEveryCharacter(pf::WindowHandle, std::uint32_t) { return true; }

}  // namespace

SecondPasswordWindow::SecondPasswordWindow(DisplaySurface* background, std::int32_t hiddenX,
                                           std::int32_t hiddenY, std::int32_t shownX,
                                           std::int32_t shownY, float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {
    // setInputFlag takes the flag's number, this call a mask: 1u << 8 is 0x100.
    setOwnedInputFlags(1u << kInputFlag);
}

SecondPasswordWindow::~SecondPasswordWindow() {
    // Covers a window destroyed while still open, when no close has run endFlow.
    wipeDigits();
    passwordField_.destroy();
}

bool SecondPasswordWindow::createPasswordBox(platform::WindowHandle parent, platform::Font* font,
                                             std::int32_t charWidth, std::int32_t charHeight,
                                             std::int32_t limit) {
    // The field supplies the caret, the keyboard claim and the composition state; entry_ is filled
    // by drawKeys and not from it.
    TextFieldRules passwordFieldRules;
    passwordFieldRules.swallow(9).swallow(27);
    passwordFieldRules.secret = true;
    passwordFieldRules.charHook = &swallowEveryCharacter;
    return passwordField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::SecondPassword,
                                 passwordFieldRules, parent, font, charWidth, charHeight, limit,
                                 charWidth * HiddenTextField::kStandardColumns,
                                 HiddenTextField::kStandardHeight);
}

void SecondPasswordWindow::clearPasswordBox() const {
    passwordField_.setText("");
    passwordField_.setSelection(0, 0);
}

std::int32_t SecondPasswordWindow::hasPasswordFlag(std::int32_t k) {
    // Nothing is cached: each call reads the host's flags again.
    switch (k) {
        case 0:
            return (CharacterExtendedRecord(hostBindings().playerExt).flags() & kBagLockedBit) != 0
                       ? 1
                       : 0;
        case 1:
            return (GameStateBlock(hostBindings().gameState).secondPasswordFlags() &
                    kStorageLockedBit) != 0
                       ? 1
                       : 0;
        case 2:
            return (GameStateBlock(hostBindings().gameState).secondPasswordFlags() &
                    kPasswordExistsBit) != 0
                       ? 1
                       : 0;
        default:
            return 0;
    }
}

std::int32_t SecondPasswordWindow::keypadDigit(int i) const {
    return i >= 0 && i < kKeyCount ? keypadDigits_[i] : -1;
}

std::int32_t SecondPasswordWindow::entryLength() const {
    // With at most six digits typed, byte 6 is still zero and ends the count; the bound keeps the
    // scan inside the array in any case.
    std::int32_t n = 0;
    while (n < kEntryBytes && entry_[n] != '\0') ++n;
    return n;
}

bool SecondPasswordWindow::holdsDigits() const {
    // Looks at every byte and not at the length, so a digit left behind a zero would count too.
    for (int i = 0; i < kEntryBytes; ++i) {
        if (entry_[i] != 0 || firstEntry_[i] != 0) return true;
    }
    return false;
}

const Button& SecondPasswordWindow::keyButton(int i) const {
    // A reference cannot be empty, so an index outside 0..9 gives key 0.
    return keys_[i >= 0 && i < kKeyCount ? i : 0];
}

// A fresh order from a source the clock does not predict, so that two set-ups within the same
// second still differ.
void SecondPasswordWindow::shuffleKeypad() {
    std::random_device source;
    for (int i = 0; i < kKeyCount; ++i) keypadDigits_[i] = i;
    // Swapping within a list that starts as 0..9 keeps each digit on the pad exactly once. The
    // draw includes i itself; without it a digit could never keep its place and some orders could
    // not occur. With i = 9 and a draw of 2, key 9 gets cell 2 and key 2 gets cell 9.
    for (int i = kKeyCount - 1; i > 0; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(keypadDigits_[i], keypadDigits_[pick(source)]);
    }
}

// All 22 bytes have to become zero, not just the first: submitPassword compares whole arrays, and
// drawKeys appends a digit without writing a terminator.
void SecondPasswordWindow::clearEntry() { wipe(entry_, sizeof entry_); }

void SecondPasswordWindow::wipeDigits() {
    wipe(entry_, sizeof entry_);
    wipe(firstEntry_, sizeof firstEntry_);
}

// Closing ends the flow: a late answer of the host has nothing to act on.
void SecondPasswordWindow::endFlow() {
    wipeDigits();
    // In kModeNone submitPassword, reportSecondPasswordResult and drawHeading all reach their
    // default and do nothing.
    mode_ = kModeNone;
}

void SecondPasswordWindow::setupPasswordMode(Renderer* renderer, std::int32_t view,
                                             std::int32_t kind, std::int32_t itemSlot) {
    if (renderer != nullptr) {
        DisplaySurface* skin = renderer->imageSlot(view == kViewSetLock ? kSetLockSkin : kKeypadSkin);
        setBackground(skin, 1, 0, 0);
    }
    view_ = view;
    kind_ = kind;
    itemSlot_ = itemSlot;
    // A new flow: nothing of an earlier one stays.
    wipe(firstEntry_, sizeof firstEntry_);
    switch (view) {
        case kViewSetLock:
            // Stored as kViewSetUp although the caller passed kViewSetLock, because drawFrame
            // tests for that value before it reopens the window on the keypad skin.
            view_ = kViewSetUp;
            mode_ = kModeNew;
            recentreOnOpen_ = 1;
            shuffleKeypad();
            clearEntry();
            // Replaces kModeNew: where a password exists already, the player types it once and is
            // not asked to repeat it.
            if (hasPasswordFlag(2) != 0) mode_ = kModeExisting;
            break;
        case kViewSetUp:
            mode_ = kModeNew;
            break;
        case kViewKey:
            mode_ = kModeRemove;
            clearEntry();
            // Raised before the first frame has claimed the keyboard; onClosed lowers it again.
            inputState().setInputFlag(kInputFlag, 1);
            shuffleKeypad();
            // Slot 0 means that no item started the keypad, so there is no lock to take off: the
            // key view with slot 0 ends in mode 5, with slot 14 in mode 4.
            if (itemSlot == 0) mode_ = kModeOpenStorage;
            break;
        default:
            break;
    }
}

void SecondPasswordWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kClosed) {
        passwordField_.cancelComposition();
        composing_ = 0;
        // A close of a window that is not open leaves a flow alone that setupPasswordMode has just
        // prepared for the next opening.
        if (openState_ == kOpen) endFlow();
    }
    WindowBase::setShown(state, immediate);
}

void SecondPasswordWindow::onClosed() {
    // Left at 1, the flag would go on marking the input as captured after the window is gone.
    inputState().setInputFlag(kInputFlag, 0);
    clearPasswordBox();
}

void SecondPasswordWindow::kindName(char* out, std::size_t size) const {
    copyTextBounded(out, size, messageText(kind_ == kKindBag ? kBagName : kStorageName));
}

MessageBoxWindow* SecondPasswordWindow::messageBox() const {
    return MessageBoxWindow::find(windowManager_);
}

void SecondPasswordWindow::clearFrontRequests() const {
    if (windowManager_ != nullptr) windowManager_->clearFrontRequests();
}

void SecondPasswordWindow::showResultBox(const char* text, ColorRef colour) const {
    MessageBoxWindow* box = messageBox();
    // Without a box, or with one that may not ask now, the message is dropped and not kept for
    // later.
    if (box == nullptr || !box->mayAsk(0)) return;
    clearFrontRequests();
    if (!box->prepare(12, 0, QuestionOwner::none())) return;
    char lines[kResultLines][kTextLineBytes];
    const int n = splitLines(text, lines, kResultLines);
    // Line 0 empties every line, so an empty text leaves none of an earlier box behind.
    if (n == 0) box->addMessageLine(0, "", colour);
    for (int i = 0; i < n; ++i) box->addMessageLine(i, lines[i], colour);
    box->openInFront();
}

void SecondPasswordWindow::showTitledBox(const char* title, const char* text) const {
    MessageBoxWindow* box = messageBox();
    if (box == nullptr || !box->mayAsk(0)) return;
    clearFrontRequests();
    (void)box->openWith(1, 0, title, text, kBoxColour, QuestionOwner::none());
}

void SecondPasswordWindow::showRefusal() const {
    // Zeroed first, so that the second line is an empty text when the message fills only one.
    char lines[kRefusalLines][kTextLineBytes] = {};
    splitLines(messageText(kWrongPasswordText), lines, kRefusalLines);
    showTitledBox(lines[0], lines[1]);
}

// The host uses up the lock or key in the slot the keypad was opened from; a window may have
// taken that slot meanwhile (the combination grid), and then the slot is not sent.
bool SecondPasswordWindow::itemMayLeave() const {
    const InventoryModel* bag = windowManager_ != nullptr ? windowManager_->itemDrag().inventory : nullptr;
    return playerItemMayLeave(bag, itemSlot_);
}

void SecondPasswordWindow::submitPassword() {
    switch (mode_) {
        case kModeNew:
            // Checked on the first entry alone, since the repeat has to equal it: three digits are
            // turned down, four pass.
            if (entryLength() < kShortestPassword) {
                char title[kTextLineBytes];
                copyTextBounded(title, sizeof title, messageText(kTooShortText));
                showTitledBox(title, "");
                return;
            }
            // Copied before clearEntry empties the source. Nothing goes to the host at this step;
            // the next OK compares the repeat with this copy.
            std::memcpy(firstEntry_, entry_, sizeof firstEntry_);
            mode_ = kModeRepeat;
            clearEntry();
            return;
        case kModeRepeat:
            // Comparing whole arrays works because both are zero behind their digits: 1234 and
            // 12345 differ at byte 4. After a mismatch firstEntry_ and the mode stay, so only the
            // repeat is typed again.
            if (std::memcmp(entry_, firstEntry_, sizeof entry_) != 0) {
                clearEntry();
                showResultBox(messageText(kMismatchText), kBoxColour);
                return;
            }
            // Repeated right: sent as an existing password is.
            [[fallthrough]];
        case kModeExisting:
            // Leaves digits and mode as they are, so OK can be pressed again once the slot is
            // free.
            if (!itemMayLeave()) return;
            // Issued before the call, because an answer that comes in without a valid ticket is
            // ignored, even one given during the call.
            request_.issue(*this);
            hostcall::hostSecondPasswordItem3(kind_, entry_, itemSlot_);
            return;
        case kModeRemove:
            if (!itemMayLeave()) return;
            request_.issue(*this);
            hostcall::hostSecondPasswordItem4(kind_, entry_, itemSlot_);
            return;
        // No item takes part here, so there is no slot to check or to send.
        case kModeOpenStorage:
            request_.issue(*this);
            hostcall::hostSecondPasswordMode5(entry_);
            return;
        default:
            return;
    }
}

void SecondPasswordWindow::reportSecondPasswordResult(std::int32_t result) {
    // An answer to digits typed in an earlier opening would pass judgement on a keypad set up
    // since for another lock.
    if (!request_.holds()) return;
    char name[kTextLineBytes];
    kindName(name, sizeof name);
    char text[kFetchBufferBytes];
    switch (mode_) {
        case kModeRepeat:
        case kModeExisting:
            // Success is the kind coming back: 0 for the bag, 1 for the storage. Apart from
            // kResultRefused, any other value leaves the window and its digits unchanged.
            if (result == kind_) {
                // The text is made before the close, since endFlow resets mode_ and the choice
                // between the two messages depends on it.
                formatText(text, messageText(mode_ == kModeRepeat ? kLockSetText : kExistingSetText),
                           {name});
                setShown(kClosed, 0);
                showResultBox(text, kBoxColour);
            } else if (result == kResultRefused) {
                showResultBox(messageText(kRefusedText), kBoxColour);
                // Empties entry_ only: in kModeRepeat the first entry stays, and the next attempt
                // is compared with it again.
                clearEntry();
            }
            return;
        case kModeRemove:
            // Stricter than the set modes: every answer but the kind itself, 2 included, is shown
            // as a wrong password.
            if (result == kind_) {
                char item[kTextLineBytes];
                // itemName is asked with one less than the constant, so the bag's lock 2806 is
                // looked up as 2805.
                copyTextBounded(item, sizeof item,
                                itemName((kind_ == kKindBag ? kBagLockItem : kStorageLockItem) - 1));
                formatText(text, messageText(kRemovedText), {name, name, item});
                setShown(kClosed, 0);
                showResultBox(text, kRemovedColour);
            } else {
                showRefusal();
                clearEntry();
            }
            return;
        case kModeOpenStorage:
            if (result == kResultStorageOpens) {
                // Closed before the storage is looked for, so the digits are wiped even when there
                // is no storage window to open.
                setShown(kClosed, 0);
                if (windowManager_ == nullptr) return;
                auto* storage =
                    static_cast<StorageWindow*>(windowManager_->findWindow(windowid::kStorageWindow));
                if (storage == nullptr) return;
                storage->openInFront();
                storage->openItemPage();
            } else {
                showRefusal();
                clearEntry();
            }
            return;
        default:
            return;
    }
}

void SecondPasswordWindow::drawHeading(Renderer* renderer) {
    if (renderer == nullptr) return;
    char name[kTextLineBytes];
    kindName(name, sizeof name);
    char text[kFetchBufferBytes];
    // Start and line count of a two-line heading. The other cases shift y to keep the block's
    // middle nearly in place: with 14 per line, 29 + 14 and 22 + 21 both give 43, and 34 + 7 gives
    // 41.
    std::int32_t y = 29;
    std::int32_t lines = 2;
    switch (mode_) {
        case kModeNew:
            formatText(text, messageText(kNewPasswordText), {name});
            y = 22;
            lines = 3;
            break;
        case kModeRepeat:
            copyTextBounded(text, sizeof text, messageText(kRepeatText));
            y = 34;
            lines = 1;
            break;
        case kModeExisting: {
            // Named after the lock that holds the password already.
            char locked[kTextLineBytes];
            // The storage is tested first, so it is the one named when both are locked.
            copyTextBounded(locked, sizeof locked,
                            messageText(hasPasswordFlag(1) != 0 ? kStorageName : kBagName));
            formatText(text, messageText(kExistingText), {locked});
            break;
        }
        case kModeRemove:
            formatText(text, messageText(kRemoveText), {name});
            break;
        case kModeOpenStorage:
            copyTextBounded(text, sizeof text, messageText(kOpenStorageText));
            break;
        default:
            // Leaves before the drawing call, because text has not been filled.
            return;
    }
    renderer->addOutlinedLines(x_ + 170, y_ + y, text, kTextHeight, kHeadingColour, kBlack,
                               pf::kTaCenter, lines, kLineStep);
}

void SecondPasswordWindow::drawKeys(Renderer* renderer) {
    const InputState& in = inputState();
    DisplaySurface* digits = renderer != nullptr ? renderer->imageSlot(kDigitSheet) : nullptr;
    for (int i = 0; i < kKeyCount; ++i) {
        Button& key = keys_[i];
        // Set anew in every frame from x_ and y_, so the area that takes the mouse moves with the
        // window.
        key.setRect(x_ + kKeyPlaces[i].x, y_ + kKeyPlaces[i].y, kDigitWidth, kDigitHeight);
        // Anything outside 0..9 falls back to 0, which keeps the picture inside the sheet's ten
        // rows and the typed character a digit.
        const std::int32_t d = keypadDigits_[i] >= 0 && keypadDigits_[i] < kKeyCount ? keypadDigits_[i] : 0;
        const std::int32_t state = trackButton(key, in.mouseX, in.mouseY, in.leftDown);
        const bool down = state == Button::kPressed || state == Button::kClicked;
        const std::int32_t left = down ? kDigitWidth : 0;
        // The sheet has one row per cell and the pressed picture to the right: cell 3 held down
        // gives {29, 72, 58, 96}, and a click on it types 4.
        const Rect cell{left, kDigitHeight * d, left + kDigitWidth, kDigitHeight * d + kDigitHeight};
        if (renderer != nullptr) renderer->addSprite(key.x, key.y, digits, &cell);
        // A press on a key must not drag the window along as well.
        if (down) setDragging(0);
        if (state != Button::kClicked) continue;
        playClickSound();
        const std::int32_t length = entryLength();
        // Digits count only while this window has the front, so a click beneath an open message
        // box types nothing, though it is heard. The sixth digit goes to entry_[5]; a seventh is
        // dropped.
        if (frontRequest_ != 0 && length < kLongestEntry) entry_[length] = digitOfCell(d);
    }

    clearButton_.setRect(x_ + kClearPlace.x, y_ + kClearPlace.y, kClearWidth, kDigitHeight);
    const std::int32_t state = trackButton(clearButton_, in.mouseX, in.mouseY, in.leftDown);
    if (state == Button::kPressed || state == Button::kClicked) {
        if (renderer != nullptr) {
            renderer->addSprite(clearButton_.x, clearButton_.y, renderer->imageSlot(kClearKeySheet),
                                &kClearPressed);
        }
        setDragging(0);
    }
    if (state == Button::kClicked) {
        const std::int32_t length = entryLength();
        // Takes back the last digit, 1234 becoming 123, and restores the zero that the array
        // comparison relies on.
        if (length > 0) entry_[length - 1] = '\0';
        playClickSound();
    }
}

void SecondPasswordWindow::drawEntry(Renderer* renderer) {
    const std::int32_t length = entryLength();
    if (renderer != nullptr) {
        // The screen shows how many digits there are, not which.
        for (std::int32_t i = 0; i < length; ++i) {
            renderer->addText(x_ + kEntryPlace.x + kStarPitch * i, y_ + kEntryPlace.y, "*",
                              kTextHeight, kWhite, pf::kTaLeft);
        }
        const bool on = passwordField_.family().caretBlink(pf::tickCount());
        // One pitch behind the last star: after four digits the caret stands at 185 + 40 = 225
        // from the window's left edge.
        passwordField_.drawCaretAt(renderer, x_ + kEntryPlace.x + kStarPitch * length,
                                   y_ + kEntryPlace.y, kWhite, kTextHeight, on);
    }
    // Kept outside the renderer check, as the composition state and the keyboard claim are needed
    // without drawing too.
    composing_ = passwordField_.family().compositionLength() > 0 ? 1 : 0;
    passwordField_.claimKeyboard(true, kInputFlag);
}

std::int32_t SecondPasswordWindow::drawFrame(Renderer* renderer) {
    if (recentreOnOpen_ != 0) {
        if (view_ == kViewSetUp) {
            // Reopened on the keypad skin without ending the flow that was just set up.
            WindowBase::setShown(kClosed, 1);
            // Both steps call the base directly. The override above would run endFlow on the close
            // and leave the keypad in kModeNone before the first digit.
            WindowBase::setShown(kOpen, 0);
            if (renderer != nullptr) setBackground(renderer->imageSlot(kKeypadSkin), 1, 0, 0);
        }
        // Reset whatever the view is, so one set-up reopens the window at most once.
        recentreOnOpen_ = 0;
    }
    // Without a background the frame ends here, and the keys and buttons take no clicks in it
    // either.
    if (drawBackground(renderer, 1) == 0) return 0;

    drawHeading(renderer);
    drawKeys(renderer);
    drawEntry(renderer);

    okButton_.setRect(x_ + kOkPlace.x, y_ + kOkPlace.y, kButtonWidth, kButtonHeight);
    cancelButton_.setRect(x_ + kCancelPlace.x, y_ + kCancelPlace.y, kButtonWidth, kButtonHeight);
    // OK and Cancel share one condition: both rest while another window has the front.
    okButton_.enabled = frontRequest_ != 0 ? 1 : 0;
    cancelButton_.enabled = okButton_.enabled;
    if (drawStandardButton(0, renderer, this, okButton_) == Button::kClicked) submitPassword();
    if (drawStandardButton(1, renderer, this, cancelButton_) == Button::kClicked) {
        // Goes through the override, so Cancel also wipes the digits and ends the flow.
        setShown(kClosed, 0);
    }

    MessageBoxWindow* box = messageBox();
    if (box != nullptr && box->visible() != 0) {
        if (box->frontRequest() == 0) box->setShown(kClosed, 0);
        // The message helpers clear the front requests before opening the box, which stops digits,
        // OK and Cancel here; the box's first button hands the front back to the keypad.
        if (box->result() == MessageBoxWindow::kFirstButton) setFrontRequest(1);
    }
    return 1;
}

}  // namespace tolvaren
