/*
 * Runs the chat input line: an edit control that is drawn by the game each frame and whose Enter
 * turns the text into a command or a chat message. The window procedure takes the Up and Down keys
 * for the history and passes the other messages to the shared text field family, whose character
 * hook brings Enter to enterLine. There the line is read, recorded, tried as a command and, if it
 * is none, filtered, given its channel prefix and sent to the host. History, its cursor and the
 * line buffers are module-wide and belong to no single object, while createdLine tells the static
 * callbacks which object is live.
 */
#include "chat/ChatInputLine.h"

#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>

#include "platform/Clock.h"
#include "platform/DeviceName.h"
#include "platform/Files.h"
#include "platform/TextScan.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "items/AutoHealth.h"
#include "chat/ChatLine.h"
#include "chat/ChatLog.h"
#include "chat/ChatNameList.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "bridge/ModuleValues.h"
#include "bridge/RequestPost.h"
#include "bridge/WordFilter.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GuildRecord.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/AsciiCase.h"
#include "toolkit/WindowManager.h"

namespace tolvaren {

namespace pf = platform;

namespace {

// Creation and message handling must name the same family, because chatEditProc passes messages on
// to the one given here.
constexpr TextFieldFamily::Id kFamily = TextFieldFamily::Id::ChatInput;
constexpr int kTextBytes = ChatInputLine::kTextBytes;

constexpr pf::ColorRef kWhite = 0xFFFFFF;
// ColorRef holds red in its low byte, so 0x0000FF is red and not blue.
constexpr pf::ColorRef kRed = 0x0000FF;
constexpr pf::ColorRef kCaretColour = 0xFFF8FF;
constexpr std::int32_t kFontHeight = 12;
constexpr std::uint32_t kCycleStepMs = 400;
constexpr std::int32_t kCaretSelection = 50;
// A line longer than this gets a shade behind its overflowing end.
constexpr std::size_t kLongLineBytes = 56;
constexpr std::int32_t kLongLineX = 572;
constexpr std::int32_t kLongLineY = 572;
// The shade's width is 6 per byte less this value: 57 bytes, the shortest line that gets one, give
// 342 - 332 = 10.
constexpr std::int32_t kLongLineWidthLess = 332;
constexpr std::int32_t kLongLineHeight = 24;
constexpr std::uint32_t kLongLineAlpha = 160;

// Message texts of the commands.
constexpr unsigned kTextGuildFeatureOn = 414;
constexpr unsigned kTextGuildFeatureOff = 415;
constexpr unsigned kTextGuildCommand288 = 288;
constexpr unsigned kTextGuildLeave = 289;
constexpr unsigned kTextGuildCommand290 = 290;
constexpr unsigned kTextGuildCommand291 = 291;
constexpr unsigned kTextGuildCommand292 = 292;
constexpr unsigned kTextGuildCommand366 = 366;
constexpr unsigned kTextGuildCommand367 = 367;
constexpr unsigned kTextGuildCommand368 = 368;
constexpr unsigned kTextGuildEmblem = 293;
constexpr unsigned kTextAddName = 103;
constexpr unsigned kTextRemoveName = 104;
constexpr unsigned kTextParticlesOn = 217;
constexpr unsigned kTextParticlesOff = 218;
// Compared as a literal, so this command works even when the message library lacks the texts of
// the others.
constexpr const char* kAutoHealthKeyword = "/autohp";
constexpr const char* kAutoHealthOn = "Start Auto Health";
constexpr const char* kAutoHealthOff = "End Auto Health";
// Refusals.
constexpr unsigned kTextNoRights = 410;
constexpr unsigned kTextWrongRole = 316;
constexpr unsigned kTextNameTooLong = 308;
constexpr unsigned kTextEmblemFailed = 315;
// The channel 2 prefix, and the name format.
constexpr unsigned kTextChannelTwoPrefix = 799;
constexpr unsigned kTextNameFormat = 332;

constexpr std::uint8_t kRoleNone = 0;
constexpr std::uint8_t kRoleLeader = 1;
constexpr std::uint8_t kRoleMember = 2;
constexpr std::uint8_t kGuildRightsBit = 0x10;
constexpr std::uint32_t kColourCycleBit = 0x1;
constexpr std::int32_t kGuildRequestKind = 3;

constexpr char kWordSeparator = ' ';

// Holds the text by value, so an entry does not depend on the buffer it was copied from.
struct HistoryLine {
    char text[kTextBytes] = {};
};

// Module-wide: the history lives as long as the module is loaded.
std::deque<HistoryLine> inputHistory;
// The index that the next Up shows, from 0 (newest) to the history's size; at the size, Up has
// nothing further to show.
std::int32_t historyCursorValue = 0;
char lineBuffer[kTextBytes] = {};
char wordBuffer[kTextBytes] = {};
char sendBuffer[kTextBytes] = {};
std::uint8_t emblemPixels[ChatInputLine::kEmblemBytes] = {};
// The line whose control the window procedure serves.
const ChatInputLine* createdLine = nullptr;

// Shows a history entry with the caret at the start.
void showHistoryEntry(pf::WindowHandle field, int index) {
    // The deque does not check its index, and a negative one would turn into a huge unsigned
    // value.
    if (index < 0 || index >= static_cast<int>(inputHistory.size())) {
        return;
    }
    pf::setWindowText(field, inputHistory[static_cast<std::size_t>(index)].text);
    pf::sendMessage(field, pf::kEmSetSel, 0, 0);
}

// A full history gives up its oldest line first; a repeat of the newest is then not recorded
// again, so it leaves one line fewer.
void recordHistory(const char* line) {
    if (inputHistory.size() > ChatInputLine::kHistoryLimit - 1) {
        inputHistory.pop_back();
    }
    // The comparison covers only the newest entry, so entering A, B, A keeps all three lines.
    if (!inputHistory.empty() && std::strcmp(inputHistory.front().text, line) == 0) {
        return;
    }
    HistoryLine entry;
    copyTextBounded(entry.text, sizeof entry.text, line);
    inputHistory.push_front(entry);
}

// A keyword whose text is missing from the library matches nothing, so that an empty word
// never passes for a command.
bool matchesText(const char* word, unsigned textId, bool exact) {
    const char* keyword = messageText(textId);
    if (*keyword == '\0') {
        return false;
    }
    // The exact form is case-sensitive; runCommand asks for it with the two name list commands
    // only.
    return exact ? std::strcmp(word, keyword) == 0 : equalsIgnoringAsciiCase(word, keyword);
}

void redNotice(unsigned textId) {
    // Without a chat log the notice is dropped, so a refused command then ends silently.
    if (ChatLog* log = chatLogInstance()) {
        log->addCentreNotice(messageText(textId), kRed);
    }
}

// Typed text names a file of the game folder only: no folder, drive or climbing out. Read a
// character at a time, so that a GBK character whose second byte is 0x5C names a file too.
bool isPlainFileName(const char* name) {
    if (name == nullptr || *name == '\0') {
        return false;
    }
    const std::string_view text(name);
    // The two dots are refused anywhere in the name, so "a..b.bmp" fails although it holds no
    // folder.
    return pf::TextScan::findText(text, "..") == pf::TextScan::npos &&
           pf::TextScan::findAny(text, "\\/:") == pf::TextScan::npos && !pf::DeviceName::inPath(name);
}

void selectAll(pf::WindowHandle field) { pf::sendMessage(field, pf::kEmSetSel, 0, -1); }

void cutLine(pf::WindowHandle field) {
    // WM_CUT acts on the selection, so the whole text must be selected first. The removed text
    // also goes to the clipboard.
    selectAll(field);
    pf::sendMessage(field, pf::kWmCut, 0, 0);
}

void showSelected(pf::WindowHandle field, const char* text) {
    pf::setWindowText(field, text != nullptr ? text : "");
    // With the answer selected, the next typed character replaces it, and an Enter cuts it away in
    // enterLine before the line is read, so the answer is not sent as chat.
    selectAll(field);
}

// The words of the line after the first: each taken from what the previous one left.
struct Arguments {
    // Words that the line lacks stay empty strings, which the commands test for.
    char second[kTextBytes] = {};
    char third[kTextBytes] = {};
};

// What becomes of the field after a command: Cut empties it, while Keep leaves the answer that the
// command has put there.
enum class After { Cut, Keep };

// The guild name of the guild record, cut to its field.
void guildName(char (&out)[RequestPost::kNameBytes]) {
    const std::string_view name = GuildRecord(hostBindings().guild).name();
    std::size_t n = name.size() < sizeof out - 1 ? name.size() : sizeof out - 1;
    std::memcpy(out, name.data(), n);
    out[n] = '\0';
    // The byte cut above can split a double-byte character, so the length is taken once more in
    // whole GBK characters and the text terminated there.
    n = gbkPrefixLength(out, n);
    out[n] = '\0';
}

// A guild command that takes one name of at most 12 bytes.
void guildNameCommand(const char* word, std::int32_t (*send)(const char*)) {
    if (*word == '\0') {
        return;
    }
    // strlen counts bytes, so a double-byte character takes two of the twelve.
    if (std::strlen(word) > ChatInputLine::kMaxCommandName) {
        redNotice(kTextNameTooLong);
        return;
    }
    send(word);
}

// A name list command: the list's answer shown selected, or a refusal.
After nameListCommand(pf::WindowHandle field, const char* word, bool add) {
    if (*word == '\0') {
        return After::Cut;
    }
    if (std::strlen(word) > ChatInputLine::kMaxCommandName) {
        redNotice(kTextNameTooLong);
        return After::Cut;
    }
    ChatNameList* names = chatNameListInstance;
    if (names == nullptr) {
        return After::Cut;
    }
    // Keep must go with the shown answer, because Cut would make enterLine remove it at once.
    showSelected(field, add ? names->addListedName(word) : names->removeListedName(word));
    return After::Keep;
}

// Runs the command the first word names; false when it names none.
bool runCommand(pf::WindowHandle field, const char* first, const Arguments& args, After& after) {
    // Set before any test, so the branches assign it only when the field is to keep its text.
    after = After::Cut;
    // Role and rights are read from the host's records at each command, so a change counts from
    // the next line entered.
    const std::uint8_t role = CharacterRecord(hostBindings().player).guildRole();
    const bool rights = (GuildRecord(hostBindings().guild).flags() & kGuildRightsBit) != 0;

    if (matchesText(first, kTextGuildFeatureOn, false)) {
        // The cast gives both arms of the conditional the type void, which redNotice returns.
        rights ? static_cast<void>(hostcall::hostGuildFeatureOn()) : redNotice(kTextNoRights);
    } else if (matchesText(first, kTextGuildFeatureOff, false)) {
        rights ? static_cast<void>(hostcall::hostGuildFeatureOff()) : redNotice(kTextNoRights);
    } else if (matchesText(first, kTextGuildCommand288, false)) {
        if (role == kRoleLeader) {
            char name[RequestPost::kNameBytes];
            guildName(name);
            hostcall::hostGuildChatCommand288(name);
        } else {
            redNotice(kTextWrongRole);
        }
    } else if (matchesText(first, kTextGuildLeave, false)) {
        if (role == kRoleMember) {
            char name[RequestPost::kNameBytes];
            guildName(name);
            // Without a queue the request is dropped with no notice; the line still counts as a
            // command and is cut.
            if (RequestPost* queue = requestPost()) {
                queue->enqueueRequest(name, kGuildRequestKind, nullptr);
            }
        } else {
            redNotice(kTextWrongRole);
        }
    } else if (matchesText(first, kTextGuildCommand290, false)) {
        if (role != kRoleLeader) {
            redNotice(kTextWrongRole);
        } else if (args.second[0] != '\0') {
            hostcall::hostGuildChatCommand290(args.second);
        }
    } else if (matchesText(first, kTextGuildCommand291, false)) {
        // The reverse of the other role tests: this command is for a player whose guild role is 0.
        if (role != kRoleNone) {
            redNotice(kTextWrongRole);
        } else if (args.second[0] != '\0') {
            hostcall::hostGuildChatCommand291(args.second);
        }
    } else if (matchesText(first, kTextGuildCommand292, false)) {
        if (role != kRoleLeader) {
            redNotice(kTextWrongRole);
        } else if (args.second[0] != '\0' && args.third[0] != '\0') {
            // Both words are required; with only one the host is not called.
            hostcall::hostGuildChatCommand292(args.second, args.third);
        }
    } else if (matchesText(first, kTextGuildCommand366, false)) {
        role == kRoleLeader ? guildNameCommand(args.second, hostcall::hostGuildChatCommand366)
                            : redNotice(kTextWrongRole);
    } else if (matchesText(first, kTextGuildCommand367, false)) {
        role == kRoleLeader ? guildNameCommand(args.second, hostcall::hostGuildChatCommand367)
                            : redNotice(kTextWrongRole);
    } else if (matchesText(first, kTextGuildCommand368, false)) {
        role == kRoleLeader ? guildNameCommand(args.second, hostcall::hostGuildChatCommand368)
                            : redNotice(kTextWrongRole);
    } else if (matchesText(first, kTextGuildEmblem, false)) {
        if (role != kRoleLeader) {
            redNotice(kTextWrongRole);
        } else if (args.second[0] != '\0') {
            // The name is checked first, and the short circuit keeps a refused one from being
            // opened. A bad name and an unusable file give the same notice.
            if (!isPlainFileName(args.second) || ChatInputLine::loadEmblemBmp(args.second) == 0) {
                redNotice(kTextEmblemFailed);
            }
        }
    } else if (matchesText(first, kTextAddName, true)) {
        after = nameListCommand(field, args.second, true);
    } else if (matchesText(first, kTextRemoveName, true)) {
        after = nameListCommand(field, args.second, false);
    } else if (matchesText(first, kTextParticlesOn, false)) {
        // The bits are added, so an earlier request stays set: on followed by off leaves 3 if
        // nothing has cleared them in between.
        moduleValues().particleRequests |= 1u;
    } else if (matchesText(first, kTextParticlesOff, false)) {
        moduleValues().particleRequests |= 2u;
    } else if (equalsIgnoringAsciiCase(first, kAutoHealthKeyword)) {
        showSelected(field, autoHealthState().toggle() ? kAutoHealthOn : kAutoHealthOff);
        after = After::Keep;
    } else {
        // The caller then treats the line as chat, even one that starts with '/'.
        return false;
    }
    return true;
}

// The prefix of plain chat on a channel; "" for channel 0 and for values outside 0..4.
const char* channelPrefix(std::uint16_t channel) {
    switch (channel) {
        case 1:
            return "!";
        case 2:
            return messageText(kTextChannelTwoPrefix);
        case 3:
            return "#";
        case 4:
            return "@";
        default:
            return "";
    }
}

bool beginsWithChannelMark(const char* line) {
    // A line starting with one of these keeps its own mark, whatever channel is selected. An empty
    // line is covered too, as its first byte is the terminator.
    return line[0] == '/' || line[0] == '!' || line[0] == '#' || line[0] == '@';
}

std::uint16_t readU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t readU32(const std::uint8_t* p) {
    // Widened before the shift: a byte of 0x80 or more moved up by 24 would not fit a signed int.
    // The bytes 28 04 00 00 (hex) read as 0x428, or 1064.
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

ChatInputLine::ChatInputLine() = default;

ChatInputLine::~ChatInputLine() { destroyChatInput(); }

bool ChatInputLine::createChatInput(pf::WindowHandle parent, pf::Font* font,
                                    std::int32_t charWidth, std::int32_t charHeight,
                                    std::int32_t limit) {
    charWidth_ = charWidth;
    charHeight_ = charHeight;
    font_ = font;
    formatted_[0] = '\0';
    TextFieldRules rules;
    // 27 is the Escape character.
    rules.swallow('\t').swallow(27);
    rules.charHook = &ChatInputLine::onCharacter;
    const bool created =
        field_.create(TextFieldKind::SingleLine, kFamily, rules, parent, font, charWidth,
                      charHeight, limit, kControlWidth, kControlHeight, kControlX, kControlY);
    // Stands before the check of created, so the word list is loaded even when the control could
    // not be made.
    loadWordList("rz2\\icurse.spr");
    if (!created) {
        return false;
    }
    // Set before the window procedure is replaced, so that an Enter arriving through it finds its
    // object.
    createdLine = this;
    // Over the family's procedure: the family keeps the control's own one to restore.
    pf::setWindowLongPtr(field_.handle(), pf::kGwlpWndProc,
                         pf::procedureValue(&ChatInputLine::chatEditProc));
    return true;
}

void ChatInputLine::destroyChatInput() {
    // Only the line that is registered clears the pointer; destroying another one leaves the live
    // line in place.
    if (createdLine == this) {
        createdLine = nullptr;
    }
    field_.destroy();
}

bool ChatInputLine::enterTakenElsewhere() const {
    return windowManager_ != nullptr && windowManager_->takesEnter();
}

void ChatInputLine::resetChatInput(std::int32_t mode) {
    mode_ = mode;
    field_.setText("");
    field_.setSelection(0, 0);
}

void ChatInputLine::putNameInChatInput(const char* name) {
    if (name == nullptr || *name == '\0') {
        return;
    }
    // The formatted length serves as both ends of the selection, which puts the caret behind the
    // inserted name.
    const int n = formatText(formatted_, messageText(kTextNameFormat), {name});
    field_.setText(formatted_);
    field_.setSelection(n, n);
}

void ChatInputLine::setChatInputText(const char* text) {
    field_.setText(text);
    field_.setSelection(kCaretSelection, kCaretSelection);
}

void ChatInputLine::drawChatInput(Renderer* renderer) {
    if (renderer == nullptr || !field_.created()) {
        return;
    }
    const bool otherFieldHasKeyboard = inputState().anyInputFlag() != 0;
    if (!otherFieldHasKeyboard) {
        // Focus is taken again in each frame in which no other field has the keyboard, so the line
        // regains it without a click.
        field_.focus();
    }
    const std::uint32_t now = pf::tickCount();

    // shownText_ still holds the text of the previous frame here, as readText comes further down;
    // the shade therefore follows the text one frame later.
    const std::size_t previousLength = std::strlen(shownText_);
    if (previousLength > kLongLineBytes) {
        const pf::Rect shade{0, 0, static_cast<std::int32_t>(previousLength) * 6 - kLongLineWidthLess,
                             kLongLineHeight};
        renderer->addBox(kLongLineX, kLongLineY, &shade, 0, kLongLineAlpha);
    }
    field_.drawSelection(renderer, kTextX, kTextY, kVisibleColumns);

    field_.readText(shownText_);
    // The caret's place assumes a fixed character width: column 10 with width 6 lies 60 to the
    // right of kTextX.
    const std::int32_t caretX = kTextX + field_.caretColumn() * charWidth_;

    pf::ColorRef colour = kWhite;
    if ((CharacterExtendedRecord(hostBindings().playerExt).flags() & kColourCycleBit) != 0) {
        // The unsigned difference survives the wrap of the tick count: from 0xFFFFFF00 to 200 it
        // is 456, which is more than 400 and moves on one colour.
        if (now - cycleTime_ > kCycleStepMs) {
            cycleIndex_ = static_cast<std::uint8_t>(cycleIndex_ + 1 >= kChatColourCount ? 0 : cycleIndex_ + 1);
            cycleTime_ = now;
        }
        // The remainder keeps the index inside the table even if cycleIndex_ was not set by the
        // step above.
        colour = chatColourCycle[cycleIndex_ % kChatColourCount];
    }
    renderer->addText(kTextX, kTextY, shownText_, kFontHeight, colour, 0);

    TextFieldFamily& family = TextFieldFamily::of(kFamily);
    if (family.compositionLength() != 0) {
        if (otherFieldHasKeyboard) {
            // A composition left open while another field has the keyboard is only marked here; it
            // is cancelled in the first frame in which this line has the keyboard back.
            cancelComposition_ = true;
        } else if (cancelComposition_) {
            field_.cancelComposition();
            cancelComposition_ = false;
        }
        TextFieldLook look;
        look.compositionShift = TextFieldLook::kCompositionOnCaret;
        field_.drawCompositionAt(renderer, caretX, kTextY, look);
    }

    // Tested on the text as it stands, so the host is called in each frame for as long as the line
    // begins with an apostrophe.
    if (shownText_[0] == '\'') {
        hostcall::hostChatApostrophe();
    }
    // Asked in each frame, even when another field has the keyboard and the caret is not drawn.
    const bool caretOn = family.caretBlink(now);
    if (!otherFieldHasKeyboard) {
        field_.drawCaretAt(renderer, caretX, kTextY, kCaretColour, kFontHeight, caretOn);
    }
}

pf::LResult ChatInputLine::chatEditProc(pf::WindowHandle window, std::uint32_t message,
                                        pf::WParam wParam, pf::LParam lParam) {
    constexpr auto kUp = static_cast<pf::WParam>(pf::kVkUp);
    constexpr auto kDown = static_cast<pf::WParam>(pf::kVkDown);
    if (message == pf::kWmKeyDown && (wParam == kUp || wParam == kDown)) {
        const int entries = static_cast<int>(inputHistory.size());
        if (wParam == kUp) {
            // With two entries and the cursor at 0, Up shows entry 0, then entry 1, and leaves the
            // cursor at 2; a third Up changes nothing.
            if (historyCursorValue < entries) {
                showHistoryEntry(window, historyCursorValue);
                ++historyCursorValue;
            }
        } else if (historyCursorValue > 0) {
            // The cursor moves before the entry is shown, since it stands one past the entry that
            // Up showed last: from 2 it goes to 1 and shows entry 1.
            --historyCursorValue;
            showHistoryEntry(window, historyCursorValue);
        }
        // Both keys are consumed even with an empty history, so the control does not move its
        // caret for them.
        return 0;
    }
    return TextFieldFamily::of(kFamily).handleMessage(window, message, wParam, lParam);
}

bool ChatInputLine::onCharacter(pf::WindowHandle field, std::uint32_t character) {
    if (character != '\r') {
        return false;
    }
    // A window open answers this Enter in the next frame; the line waits for one of its own.
    const ChatInputLine* line = createdLine;
    // The handle is compared because the hook is static: a window manager's claim on Enter counts
    // just for the field of the live line.
    if (line != nullptr && line->field_.handle() == field && line->enterTakenElsewhere()) {
        return true;
    }
    enterLine(field);
    return true;
}

void ChatInputLine::enterLine(pf::WindowHandle field) {
    // A selected part of the line is not sent.
    pf::sendMessage(field, pf::kWmCut, 0, 0);
    pf::getWindowText(field, lineBuffer, sizeof lineBuffer);
    // Puts back what was read, so a text cut to the buffer's size shows in the field as it is
    // handled below.
    pf::setWindowText(field, lineBuffer);
    // Recorded before commands, filter and prefix, so Up brings back the line as typed, commands
    // included.
    recordHistory(lineBuffer);
    // The next Up starts at the newest entry again, wherever browsing had stopped.
    historyCursorValue = 0;

    std::memcpy(wordBuffer, lineBuffer, sizeof wordBuffer);
    char first[kTextBytes];
    Arguments args;
    // Runs of spaces count as one separator: "/x  a b c" gives "/x", "a" and "b", and the rest is
    // ignored. Each target is as large as the line, so no word is cut.
    const char* rest = nextToken(wordBuffer, kWordSeparator, first, sizeof first);
    rest = nextToken(rest, kWordSeparator, args.second, sizeof args.second);
    nextToken(rest, kWordSeparator, args.third, sizeof args.third);

    After after = After::Cut;
    if (runCommand(field, first, args, after)) {
        if (after == After::Cut) {
            cutLine(field);
        }
        return;
    }

    // Tested after the commands and before the prefix; otherwise an empty line on a channel would
    // go out as a bare mark.
    if (lineBuffer[0] == '\0') {
        return;
    }
    // The line's own length is the room a rewritten line may take.
    if (containsFilteredWord(lineBuffer) != 0) {
        replaceFilteredWords(lineBuffer, std::strlen(lineBuffer));
    }
    const std::uint16_t channel = moduleValues().chatChannel;
    // On channel 3 "hello" becomes "#hello", while "!hello" stays as typed.
    if (channel != 0 && !beginsWithChannelMark(lineBuffer)) {
        char prefixed[kTextBytes];
        const std::size_t n = copyTextBounded(prefixed, sizeof prefixed, channelPrefix(channel));
        copyTextBounded(prefixed + n, sizeof prefixed - n, lineBuffer);
        // Built in a second buffer, because the line cannot be copied over itself one mark further
        // on. What no longer fits is cut at the end.
        std::memcpy(lineBuffer, prefixed, sizeof lineBuffer);
    }
    const std::size_t n = copyTextBounded(sendBuffer, sizeof sendBuffer, ": ");
    // Copied to offset n, over the terminator of ": ", so that channel 3 sends ": #hello".
    copyTextBounded(sendBuffer + n, sizeof sendBuffer - n, lineBuffer);
    hostcall::hostSendChat(sendBuffer);
    cutLine(field);
}

// Reads an 8-bit BMP of exactly kEmblemSide by kEmblemSide and hands its palette indices to the
// host; the palette itself is only skipped. Returns 1 after the upload and 0 on any failure, in
// which case emblemPixels keeps its earlier content.
std::int32_t ChatInputLine::loadEmblemBmp(const char* path) {
    constexpr std::size_t kFileHeader = 14;
    constexpr std::size_t kInfoHeader = 40;
    constexpr std::size_t kReadLimit = 65536;
    constexpr std::uint32_t kMaxPalette = 256;
    if (path == nullptr) {
        return 0;
    }
    std::FILE* file = pf::openFile(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    std::uint8_t header[kFileHeader];
    if (std::fread(header, 1, sizeof header, file) != sizeof header || header[0] != 'B' ||
        header[1] != 'M') {
        std::fclose(file);
        return 0;
    }
    const std::uint32_t fileSize = readU32(header + 2);
    // A stated size of 14 or less gives 0, where a plain subtraction would wrap to a huge count.
    std::size_t wanted = fileSize > kFileHeader ? fileSize - kFileHeader : 0;
    if (wanted > kReadLimit) {
        wanted = kReadLimit;
    }
    // Static, so bytes of an earlier file may remain behind what this read delivers. The checks
    // below therefore measure against got and not against the buffer or the stated size.
    static std::uint8_t body[kReadLimit];
    const std::size_t got = wanted > 0 ? std::fread(body, 1, wanted, file) : 0;
    std::fclose(file);

    // Every field is checked against what was read before it sizes or places anything.
    if (got < kInfoHeader) {
        return 0;
    }
    const std::uint32_t infoSize = readU32(body);
    // Offsets in body are file offsets less the 14-byte header. Read as signed, the negative
    // height of a top-down BMP is refused by the comparison with kEmblemSide.
    const auto width = static_cast<std::int32_t>(readU32(body + 4));
    const auto height = static_cast<std::int32_t>(readU32(body + 8));
    const std::uint16_t bitCount = readU16(body + 14);
    const std::uint32_t usedColours = readU32(body + 32);
    if (infoSize < kInfoHeader || infoSize > got || bitCount != 8 || width != kEmblemSide ||
        height != kEmblemSide || usedColours > kMaxPalette) {
        return 0;
    }
    const std::size_t paletteEntries = usedColours != 0 ? usedColours : kMaxPalette;
    // A count of 0 means the full 256 colours, so with a 40-byte info header the pixels start at
    // 40 + 4 * 256 = 1064. Both terms are bounded by the checks above, so the sum cannot overflow.
    const std::size_t pixelsAt = infoSize + 4 * paletteEntries;
    if (pixelsAt + kEmblemBytes > got) {
        return 0;
    }
    for (int r = 0; r < kEmblemSide; ++r) {
        // BMP rows run from the bottom up: output row 0 comes from the last stored row, which
        // leaves emblemPixels with the top row first.
        std::memcpy(emblemPixels + r * kEmblemSide,
                    body + pixelsAt + static_cast<std::size_t>(kEmblemSide - 1 - r) * kEmblemSide,
                    kEmblemSide);
    }
    hostcall::hostUploadGuildEmblem(emblemPixels);
    return 1;
}

int ChatInputLine::historySize() { return static_cast<int>(inputHistory.size()); }

const char* ChatInputLine::historyEntry(int index) {
    if (index < 0 || index >= static_cast<int>(inputHistory.size())) {
        return "";
    }
    // Points into the history, so the text is valid only until that entry is dropped; adding newer
    // lines does not move it but does shift its index.
    return inputHistory[static_cast<std::size_t>(index)].text;
}

std::int32_t ChatInputLine::historyCursor() { return historyCursorValue; }

}  // namespace tolvaren
