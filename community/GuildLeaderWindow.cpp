/*
 * Runs the leader's guild window frame by frame and lets the player edit a rate and a notice in
 * hidden text fields, whose contents it draws itself. drawFrame first tracks the buttons, which
 * switch editing on and off, then reads the fields and draws the open page, so a click already
 * shows in the same frame. The field hooks and the wheel procedure are plain functions that get no
 * window argument, so they share GuildEditState with the window through editState(). Values go to
 * the host when a button ends the editing, and the notice also on Enter.
 */
#include "community/GuildLeaderWindow.h"

#include <charconv>
#include <cstring>

#include "community/GuildMemberWindow.h"
#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "platform/UserWindows.h"
#include "chat/ChatInputLine.h"
#include "bridge/ChatPost.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/Sounds.h"
#include "tolvaren/GuildListsRecord.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"
#include "toolkit/TextUtils.h"

namespace tolvaren {

namespace {

namespace pf = platform;

constexpr int kFrontMarkSlot = 176;
constexpr int kEditButtonSlot = 98;
// Both cells belong to the picture in kEditButtonSlot. The rate button switches between them,
// while the notice button draws only the editing one.
constexpr pf::Rect kEditingCell{39, 19, 78, 36};
constexpr pf::Rect kRateRestCell{39, 0, 78, 18};
// The last two numbers are edges, not sizes: 136 to 204 gives the tab's width of 68.
constexpr pf::Rect kNoticeTabCell{136, 23, 204, 44};
constexpr pf::Rect kMemberTabCell{68, 23, 136, 44};
constexpr unsigned kNoRightsText = 410;
constexpr unsigned kNoticeHintText = 285;
// The bit of the guild record's flags that the rate button asks for; without it a click only posts
// the red notice.
constexpr std::uint8_t kRightsFlag = 0x10;
constexpr pf::ColorRef kWhite = 0xFFFFFF;
constexpr pf::ColorRef kBlack = 0x000000;
constexpr pf::ColorRef kGreen = 0x00FF33;
constexpr std::int32_t kFontHeight = 12;
// The notice's line; its composition sits above it.
constexpr std::int32_t kNoticeLineY = 204;
constexpr int kRateTextBytes = 4;  // three characters and the terminator

// rateEditing and noticeEditing are never both true, because each button turns its own flag on
// only while the other is off. Keep that check if another way to start editing is added.
struct GuildEditState {
    GuildLeaderWindow* window = nullptr;
    bool rateEditing = false;
    bool noticeEditing = false;
    // Stays within 0 to 100, as each value stored here has passed correctedRate.
    std::int32_t editedRate = 0;
    // The rate the wheel last wrote into the field; it lets a turn that changes nothing leave the
    // text and caret alone.
    std::int32_t lastWheelRate = 0;
};

GuildEditState& editState() {
    static GuildEditState state;
    return state;
}

void showRate(pf::WindowHandle field, std::int32_t rate) {
    // to_chars writes no terminator, so the buffer starts zeroed and its last byte is withheld.
    // The longest value, -2147483648, takes 11 of the 15 bytes on offer.
    char digits[16] = {};
    std::to_chars(digits, digits + sizeof digits - 1, rate);
    pf::setWindowText(field, digits);
    const auto length = static_cast<pf::LParam>(std::strlen(digits));
    // Equal start and end select nothing and put the caret behind the last digit, where the next
    // key continues the number.
    pf::sendMessage(field, pf::kEmSetSel, static_cast<pf::WParam>(length), length);
}

// bytes includes the terminator, so kRateTextBytes takes three characters; a larger request is
// held to the local buffer. The result is already corrected: a text that parses to 250 comes back
// as 100.
std::int32_t readRate(pf::WindowHandle field, int bytes) {
    char text[HiddenTextField::kReadBytes] = {};
    pf::getWindowText(field, text, bytes < HiddenTextField::kReadBytes ? bytes : HiddenTextField::kReadBytes);
    return GuildLeaderWindow::correctedRate(HiddenTextField::parseLeadingNumber(text));
}

// Does nothing once the window is gone or while no chat line is set. Mode 1 is passed when editing
// ends; holdChatInput passes 0 while it goes on.
void resetChat(std::int32_t mode) {
    const GuildEditState& state = editState();
    if (state.window != nullptr && state.window->chatInput() != nullptr)
        state.window->chatInput()->resetChatInput(mode);
}

// Enter sends the notice as it stands, even an empty one, and ends the editing.
bool onNoticeCharacter(pf::WindowHandle field, std::uint32_t character) {
    if (character != '\r') return false;
    GuildEditState& state = editState();
    // A selected part goes to the clipboard and is not sent.
    pf::sendMessage(field, pf::kWmCut, 0, 0);
    char text[HiddenTextField::kReadBytes] = {};
    pf::getWindowText(field, text, sizeof text);
    // The text was copied before this point because clearGuildNoticeEdit empties the field.
    // Editing is switched off here too, so the next frame shows the hint instead of the notice
    // line.
    state.noticeEditing = false;
    if (state.window != nullptr) state.window->clearGuildNoticeEdit();
    hostcall::hostSetGuildNotice(text);
    resetChat(1);
    inputState().setInputFlag(GuildLeaderWindow::kNoticeInputFlag, 0);
    return true;
}

bool onRateCharacter(pf::WindowHandle field, std::uint32_t character) {
    GuildEditState& state = editState();
    if (character == '\r') {
        state.editedRate = readRate(field, HiddenTextField::kReadBytes);
        // The corrected rate is at most 100, so the cast to one byte loses nothing.
        GuildRecord(hostBindings().guild).setRate(static_cast<std::uint8_t>(state.editedRate));
        state.rateEditing = false;
        resetChat(1);
        inputState().setInputFlag(GuildLeaderWindow::kRateInputFlag, 0);
        return true;
    }
    // While editing, the field handles the key itself, and editGuildRate corrects the result in
    // the next frame.
    if (state.rateEditing) return false;
    // Outside editing a key only leaves its digit behind.
    showRate(field, character >= '0' && character <= '9' ? static_cast<std::int32_t>(character - '0') : 0);
    return true;
}

// Over the rate family's procedure: the wheel turns the edited rate.
pf::LResult rateEditProc(pf::WindowHandle field, std::uint32_t message, pf::WParam wParam,
                         pf::LParam lParam) {
    if (message == pf::kWmMouseWheel) {
        GuildEditState& state = editState();
        // Whole notches only: with 120 units to a notch, a delta of -240 gives -2 and one of 60
        // gives 0.
        const std::int32_t notches = pf::wheelDeltaOf(wParam) / pf::kWheelDelta;
        // The sum is made in 64 bits so that it can't overflow before the correction. 98 and three
        // notches up gives 101, hence 100; one notch down from 0 gives -1, which also becomes 100.
        state.editedRate =
            GuildLeaderWindow::correctedRate(static_cast<std::int64_t>(state.editedRate) + notches);
        // The field is compared as well as the last wheel rate, because typing may have changed
        // its text since the last turn. showRate moves the caret to the end, so it runs only when
        // something differs.
        if (state.editedRate != state.lastWheelRate ||
            state.editedRate != readRate(field, kRateTextBytes)) {
            showRate(field, state.editedRate);
            state.lastWheelRate = state.editedRate;
        }
    }
    // Every message goes on to the family, the wheel included; without this the field would lose
    // its normal handling.
    return TextFieldFamily::of(TextFieldFamily::Id::GuildRate)
        .handleMessage(field, message, wParam, lParam);
}

void redNotice(unsigned textId) {
    postCentreNotice(messageText(textId), ChatPost::kRed);
}

// Tracks the button as well as testing it, and plays the sound itself, so callers must not play it
// again.
bool clicked(Button& button) {
    const InputState& in = inputState();
    if (trackButton(button, in.mouseX, in.mouseY, in.leftDown) != Button::kClicked) return false;
    playClickSound();
    return true;
}

// Byte index of the start of the character holding byte index, by the lead-byte rule.
std::int32_t characterStart(const char* text, std::int32_t length, std::int32_t index) {
    // The walk starts at the front because a trail byte can't be recognised by looking at it
    // alone. For one single-byte character followed by a two-byte one, index 2 is a trail byte:
    // the starts visited are 0 and 1, and 1 is returned. Empty text gives 0, and an index past the
    // end gives the last character's start.
    std::int32_t start = 0;
    for (std::int32_t i = 0; i < length && i <= index;) {
        start = i;
        i += static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < length ? 2 : 1;
    }
    return start;
}

}  // namespace

GuildLeaderWindow::GuildLeaderWindow(DisplaySurface* background, std::int32_t hiddenX,
                                     std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                                     float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime), memberList_(this) {
    // Two flags starting at bit 1: (4 - 1) << 1 is 6, the bits of the rate flag and the notice
    // flag.
    setOwnedInputFlags(((1u << kInputFlagCount) - 1u) << kFirstInputFlag);
    // The state outlives any window, so a new one clears what an earlier one left. The pointer is
    // set afterwards, since this assignment wipes it.
    editState() = GuildEditState{};
    editState().window = this;
}

GuildLeaderWindow::~GuildLeaderWindow() {
    noticeField_.destroy();
    rateField_.destroy();
    // A newer window may have registered itself in the meantime, and its pointer must stay. Once
    // it is null, the hooks skip the window and its chat line.
    if (editState().window == this) editState().window = nullptr;
}

bool GuildLeaderWindow::rateEditing() { return editState().rateEditing; }
bool GuildLeaderWindow::noticeEditing() { return editState().noticeEditing; }
std::int32_t GuildLeaderWindow::editedRate() { return editState().editedRate; }

std::int32_t GuildLeaderWindow::correctedRate(std::int64_t value) {
    // The range is tested before narrowing, so a value too large for 32 bits gives 100 and not a
    // truncated number.
    return value < 0 || value > kHighestRate ? kHighestRate : static_cast<std::int32_t>(value);
}

const char* GuildLeaderWindow::formatFunds(std::int32_t funds, char (&out)[16]) {
    // Widened first, because the lowest 32-bit value has no positive counterpart in 32 bits. It
    // comes out as -2,147,483,648, which with its terminator takes 15 of the 16 bytes.
    const std::int64_t wide = funds;
    const char* digits = formatThousands(static_cast<std::uint32_t>(wide < 0 ? -wide : wide));
    // The sign is written in advance; for funds of zero or more the digits are copied from the
    // first byte and overwrite it.
    out[0] = '-';
    copyTextBounded(wide < 0 ? out + 1 : out, wide < 0 ? sizeof out - 1 : sizeof out, digits);
    return out;
}

bool GuildLeaderWindow::createGuildEdits(platform::WindowHandle parent, platform::Font* font,
                                         std::int32_t charWidth, std::int32_t charHeight,
                                         std::int32_t noticeLimit) {
    // The rate field shows no input-method windows.
    TextFieldRules rateRules;
    rateRules.swallow(27).swallowRange(35, 40);
    rateRules.quietImeContext = true;
    rateRules.charHook = &onRateCharacter;
    TextFieldRules noticeFieldRules;
    noticeFieldRules.swallow(9).swallow(27);
    noticeFieldRules.charHook = &onNoticeCharacter;
    bool ok = true;
    // The rate field below is attempted even if this one fails, and the result is true only when
    // both were made. A field that was made stays until the destructor.
    ok = noticeField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GuildNotice,
                             noticeFieldRules, parent, font, charWidth, charHeight, noticeLimit,
                             charWidth * 192, HiddenTextField::kStandardHeight) &&
         ok;
    const bool rateMade = rateField_.create(TextFieldKind::SingleLine, TextFieldFamily::Id::GuildRate,
                                            rateRules, parent, font, charWidth, charHeight, 3, 138,
                                            HiddenTextField::kStandardHeight);
    // Over the family's procedure: the family keeps the control's own one to restore.
    if (rateMade)
        pf::setWindowLongPtr(rateField_.handle(), pf::kGwlpWndProc, pf::procedureValue(&rateEditProc));
    return ok && rateMade;
}

// Resets the field together with everything editGuildNotice derives from it, so the getters don't
// report an old line. The editing flag is left alone; onNoticeCharacter and trackNoticeButton
// switch it themselves.
void GuildLeaderWindow::clearGuildNoticeEdit() {
    noticeField_.setText("");
    noticeField_.setSelection(0, 0);
    noticeCopy_[0] = '\0';
    noticeShownPart_[0] = '\0';
    noticeCaret_ = 0;
    noticeCaretX_ = 0;
    noticeLength_ = 0;
    noticeFirstShown_ = 0;
}

void GuildLeaderWindow::setShown(std::int32_t state, std::int32_t immediate) {
    if (state == kClosed) noticeField_.cancelComposition();
    WindowBase::setShown(state, immediate);
}

void GuildLeaderWindow::onClosed() {
    // Both flags are dropped, whichever field was in use, because drawFrame returns early when no
    // background is drawn and then no longer reaches claimKeyboard.
    inputState().setInputFlag(kRateInputFlag, 0);
    inputState().setInputFlag(kNoticeInputFlag, 0);
}

std::int32_t GuildLeaderWindow::drawFrame(Renderer* renderer) {
    // Without a drawn background nothing is tracked or edited in this frame.
    if (drawBackground(renderer, 1) == 0) return 0;
    const bool front = frontRequest_ != 0;
    closeButton_.enabled = front ? 1 : 0;
    // imeActive_ remembers that the window was in front, so the composition is cancelled once, in
    // the frame that loses the front, and not in each frame behind.
    if (front) {
        imeActive_ = 1;
    } else if (imeActive_ != 0) {
        noticeField_.cancelComposition();
        imeActive_ = 0;
    }

    GuildMemberWindow::drawGuildNames(renderer, x_, y_);
    const GuildRecord guild(hostBindings().guild);
    // editGuildRate draws at the same spot, so the record's rate is left out while editing or the
    // two numbers would overlap.
    if (!rateEditing() && renderer != nullptr)
        renderer->addOutlinedNumber(x_ + 153, y_ + 142, guild.rate(), kFontHeight, kWhite, kBlack,
                                    pf::kTaRight);

    closeButton_.setRect(x_ + 148, y_ + 365, 49, 18);
    if (GuildMemberWindow::trackCloseButton(renderer, *this, closeButton_) == Button::kClicked) {
        setShown(kClosed, 0);
        noticeField_.setText("");
        clearGuildNoticeEdit();
        playClickSound();
    }

    // The buttons come before the editing calls below because they decide which of those run.
    trackRateButton(renderer);
    trackNoticeButton(renderer);
    noticeTab_.setRect(x_ + 23, y_ + 166, 68, 22);
    memberListTab_.setRect(x_ + 93, y_ + 166, 68, 22);
    // Each tab gets the other's flag, so opening one page closes the other. Starting from the
    // notice, a click on the member tab shows the members, and a second click leaves both pages
    // closed.
    GuildMemberWindow::trackPageTab(renderer, noticeTab_, noticeShown_, memberListShown_,
                                    kNoticeTabCell);
    GuildMemberWindow::trackPageTab(renderer, memberListTab_, memberListShown_, noticeShown_,
                                    kMemberTabCell);

    if (rateEditing()) editGuildRate(renderer);
    if (memberListShown_ != 0) drawGuildMemberList(renderer);
    if (noticeShown_ != 0) drawGuildNotice(renderer);
    if (noticeEditing()) {
        editGuildNotice(renderer);
    } else if (renderer != nullptr) {
        renderer->addText(x_ + 100, y_ + 205, messageText(kNoticeHintText), kFontHeight, kGreen,
                          pf::kTaCenter);
    }
    drawGuildFunds(renderer);

    holdChatInput(renderer);
    if (renderer != nullptr) renderer->addHostDrawn(x_ + 78, y_ + 59, 1);
    return 1;
}

void GuildLeaderWindow::trackRateButton(Renderer* renderer) {
    GuildEditState& state = editState();
    rateButton_.setRect(x_ + 173, y_ + 139, 49, 18);
    if (clicked(rateButton_)) {
        GuildRecord guild(hostBindings().guild);
        if ((guild.flags() & kRightsFlag) == 0) {
            redNotice(kNoRightsText);
        } else {
            // A click is one toggle: the first seeds the field from the record, the next reads the
            // field back and sends it.
            if (!state.noticeEditing) state.rateEditing = !state.rateEditing;
            if (state.rateEditing) {
                rateField_.setNumber(guild.rate());
            } else {
                state.editedRate = readRate(rateField_.handle(), kRateTextBytes);
                hostcall::hostSetGuildRate(state.editedRate);
                // The host's rate stands until the host updates the record.
                guild.setRate(GuildListsRecord(hostBindings().guildLists).offeredRate());
                // editGuildRate no longer runs once editing is off, so the flag has to be dropped
                // here.
                inputState().setInputFlag(kRateInputFlag, 0);
            }
        }
    }
    if (renderer != nullptr)
        renderer->addSprite(rateButton_.x, rateButton_.y, renderer->imageSlot(kEditButtonSlot),
                            state.rateEditing ? &kEditingCell : &kRateRestCell);
}

void GuildLeaderWindow::trackNoticeButton(Renderer* renderer) {
    GuildEditState& state = editState();
    noticeButton_.setRect(x_ + 166, y_ + 202, 49, 18);
    if (clicked(noticeButton_)) {
        if (!state.rateEditing) state.noticeEditing = !state.noticeEditing;
        if (!state.noticeEditing) {
            char text[HiddenTextField::kReadBytes] = {};
            // An empty field sends nothing here, whereas Enter sends even an empty notice. The
            // text is held in a local copy, so clearing the field afterwards doesn't affect it.
            if (noticeField_.readText(text) > 0) {
                hostcall::hostSetGuildNotice(text);
                clearGuildNoticeEdit();
            }
            inputState().setInputFlag(kNoticeInputFlag, 0);
        }
    }
    if (state.noticeEditing && renderer != nullptr)
        renderer->addSprite(noticeButton_.x, noticeButton_.y, renderer->imageSlot(kEditButtonSlot),
                            &kEditingCell);
}

// The chat line gives up the keyboard while a field here is edited in front.
void GuildLeaderWindow::holdChatInput(Renderer* renderer) {
    if (frontRequest_ != 0) {
        if (rateEditing() || noticeEditing()) {
            if (chatInput_ != nullptr) chatInput_->resetChatInput(0);
            // Stays set even after the editing ends, so the chat line is still given back when the
            // window leaves the front.
            chatInputHeld_ = 1;
        }
        if (renderer != nullptr)
            renderer->addSprite(x_ + 80, y_ + 3, renderer->imageSlot(kFrontMarkSlot), nullptr);
    } else if (chatInputHeld_ != 0) {
        // Cleared at once, so the chat line is reset a single time and not in each frame behind.
        chatInputHeld_ = 0;
        if (chatInput_ != nullptr) chatInput_->resetChatInput(1);
        inputState().setInputFlag(kRateInputFlag, 0);
        inputState().setInputFlag(kNoticeInputFlag, 0);
    }
}

void GuildLeaderWindow::drawGuildMemberList(Renderer* renderer) {
    GuildMemberWindow::drawMemberRows(renderer, *this, memberList_, kListRows, x_ + 191, y_ + 222,
                                      y_ + 341, x_ + 32, y_ + 227);
}

void GuildLeaderWindow::drawGuildNotice(Renderer* renderer) {
    GuildMemberWindow::drawNoticeLines(renderer, x_ + 36, y_ + 228);
}

void GuildLeaderWindow::drawGuildFunds(Renderer* renderer) {
    if (renderer == nullptr) return;
    char text[16];
    renderer->addText(x_ + 118, y_ + 369, formatFunds(GuildRecord(hostBindings().guild).funds(), text),
                      kFontHeight, kWhite, pf::kTaRight);
}

void GuildLeaderWindow::editGuildRate(Renderer* renderer) {
    GuildEditState& state = editState();
    char text[HiddenTextField::kReadBytes] = {};
    if (frontRequest_ != 0) {
        rateField_.claimKeyboard(true, kRateInputFlag);
        // The field is read, corrected and written back in each frame in front, so a typed 250
        // turns into 100 straight away. editedRate follows along, and the wheel steps from what
        // the field shows.
        rateField_.readText(text);
        state.editedRate = correctedRate(HiddenTextField::parseLeadingNumber(text));
        rateField_.setNumber(static_cast<std::uint32_t>(state.editedRate));
        if (renderer == nullptr) return;
        renderer->addNumber(x_ + 153, y_ + 142, state.editedRate, kFontHeight, kWhite, pf::kTaRight);
        // At the end of the right-aligned number.
        const bool on = rateField_.family().caretBlink(pf::tickCount());
        rateField_.drawCaretAt(renderer, x_ + 153, y_ + 142, kWhite, kFontHeight, on);
    } else {
        // Behind other windows the keyboard is released and the text is shown as it stands, with
        // no correction and no caret.
        rateField_.claimKeyboard(false, kRateInputFlag);
        rateField_.readText(text);
        if (renderer != nullptr)
            renderer->addText(x_ + 153, y_ + 142, text, kFontHeight, kWhite, pf::kTaRight);
    }
}

void GuildLeaderWindow::editGuildNotice(Renderer* renderer) {
    const bool front = frontRequest_ != 0;
    noticeField_.claimKeyboard(front, kNoticeInputFlag);
    noticeLength_ = noticeField_.readText(noticeCopy_);
    std::int32_t start = 0;
    std::int32_t end = 0;
    noticeField_.selection(start, end);
    // The start of the selection serves as the caret, held between 0 and the length because it is
    // used as an index below.
    noticeCaret_ = start < 0 ? 0 : (start > noticeLength_ ? noticeLength_ : start);

    // Every byte of the field's text is one cell wide.
    const std::int32_t cell = noticeField_.charWidth() > 0 ? noticeField_.charWidth() : 1;
    // At the end of the text the position is taken from the start of the last character, not from
    // behind it; the scroll distance below counts on this.
    std::int32_t caretChar = noticeCaret_;
    if (noticeCaret_ > 0 && noticeCaret_ >= noticeLength_)
        caretChar = characterStart(noticeCopy_, noticeLength_, noticeCaret_ - 1);
    noticeCaretX_ = noticeCaret_ == 0 ? 0 : caretChar * cell;

    std::int32_t shownBytes = 0;
    // With the caret in the first 20 columns the line starts at byte 0 and may show text beyond
    // the caret.
    if (noticeCaret_ < kNoticeLineColumns) {
        noticeFirstShown_ = 0;
        shownBytes = static_cast<std::int32_t>(
            gbkPrefixLength(noticeCopy_, static_cast<std::size_t>(kNoticeLineColumns)));
    } else {
        // With 6-pixel cells and 25 single-byte characters, a caret at the end sits at 24 * 6 =
        // 144; less 114 that is 30, so the line starts at byte 5 and shows 20 bytes.
        // characterStart steps back to the lead byte if the division lands on a trail byte.
        const std::int32_t left = noticeCaretX_ - kNoticeScrollPixels;
        noticeFirstShown_ = left <= 0 ? 0 : characterStart(noticeCopy_, noticeLength_, left / cell);
        shownBytes = noticeCaret_ - noticeFirstShown_;
    }
    // The shown part never outgrows its buffer, and is cut on a character boundary.
    const std::size_t copied =
        gbkPrefixLength(noticeCopy_ + noticeFirstShown_,
                        static_cast<std::size_t>(shownBytes) < sizeof noticeShownPart_ - 1
                            ? static_cast<std::size_t>(shownBytes)
                            : sizeof noticeShownPart_ - 1);
    std::memcpy(noticeShownPart_, noticeCopy_ + noticeFirstShown_, copied);
    noticeShownPart_[copied] = '\0';

    // Unscrolled, the caret stands at its own column; scrolled, it stands right behind the last
    // copied byte.
    const std::int32_t caretX =
        x_ + 35 + cell * (noticeCaret_ < kNoticeLineColumns ? noticeCaret_
                                                             : static_cast<std::int32_t>(copied));
    // Only drawing needs the renderer; the copy, caret and shown part are already up to date for
    // the getters.
    if (renderer == nullptr) return;
    renderer->addText(x_ + 35, y_ + kNoticeLineY, noticeShownPart_, kFontHeight, kWhite, pf::kTaLeft);
    if (!front) return;
    TextFieldLook look;
    look.compositionShift = TextFieldLook::kCompositionOnCaret;
    noticeField_.drawCompositionAt(renderer, caretX, y_ + kNoticeLineY, look);
    const bool on = noticeField_.family().caretBlink(pf::tickCount());
    noticeField_.drawCaretAt(renderer, caretX, y_ + kNoticeLineY, kWhite, kFontHeight, on);
}

}  // namespace tolvaren
