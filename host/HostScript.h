// A host session script: one command a line, "#" starts a comment. A bad line is refused with
// its line number before anything runs.
//
//   frame N                      N frames of 16 ms
//   move X Y                     mouse move
//   press left|right|middle X Y  button down at (X, Y)
//   release left|right|middle X Y  button up at (X, Y)
//   click left|right X Y         move there, a frame, press, a frame, release, two frames
//   wheel STEPS                  wheel turned by STEPS notches (negative: towards the user)
//   key NAME down|up             a key ("F5", "Enter", "Ctrl", "A") in the key state
//   key NAME press               down in the key state and to the focused field, a frame, up
//   type "text"                  each character to the focused field as typed, a frame after
//                                each (GBK, a double-byte character as its two bytes, \xNN)
//   compose "text"               the input method's composition in the focused field: started,
//                                grown a character at a time, then text delivered as its result
//                                and the composition ended; a frame after each step
//   compose "text" open          the same without the end: the composition stays on screen
//   compose cancel               the open composition cancelled, nothing delivered, a frame
//   paste "text"                 text on the clipboard, then Ctrl+V, Shift+Insert and the context
//                                menu's Paste in the focused field, a frame after each
//   select FROM TO               the focused field's selection, in bytes (TO -1: to the end), a frame
//                                (the texts of compose and paste: whole GBK characters, as type's)
//   call OPERATION ARGS...       a host operation: integers, "quoted text", record names
//                                (gameState, player, guild+4, ...), [1,2,3] integer arrays;
//                                also "call init" and "call shutdown"
//   set RECORD+OFFSET TYPE VALUE a field of a host record; TYPE u8 i8 u16 i16 u32 i32
//   settext RECORD+OFFSET "text" a NUL-terminated text, which must fit in the record
//   item RECORD SLOT ID AMOUNT [WORD]  one item instance in a record's item slot (player and
//                                companionA..C 0..64, trade 0..11 own and 12..23 partner's,
//                                storage1 and storage2 0..49, shopGoods and personalShop 0..19)
//   answer request CODE [SUB] V  hostRequest(CODE[, SUB, ...]) answers V
//   answer request CODE ARG... = V  answers hostRequest whose leading arguments are ARG...;
//                                the answer with the most matching arguments wins
//   answer CALLBACK V            that host function answers V
//   expect call NAME ARGS...     the next call of NAME since the last matched one whose leading
//                                arguments are ARGS (* for any; as the log writes them)
//   expect nocall NAME ARGS...   no call of NAME with those leading arguments since the last
//                                matched one (matched as expect call matches them); the next
//                                expect call still searches from that matched one
//   mark                         expect call and nocall look at the calls from here on
//   expect value RECORD+OFFSET TYPE VALUE   a host record field holds VALUE
//   expect pixel X Y RRGGBB      the back buffer's pixel, compared in RGB565
//   expect pixel X Y RRGGBB text the same for a pixel of drawn text: on Windows, whose system
//                                draws text in its own fonts, the colour within 3 pixels of it
//   expect window ID[|ID...] open|closed|settled   one of the windows (by id, 0xffff0000) is open
//                                and at rest, is closed, or is at rest wherever it is; through
//                                the test build's window probe
//   expect windows settled       every window at rest: none slides, stands off its place,
//                                follows the mouse or lies off the screen
//   shot FILE.png                the back buffer as a PNG
//   overview FILE.png            every shot so far, at half size, side by side in one PNG, each
//                                captioned with its number and name
//   log FILE                     the recorded host calls so far, one a line
//   scene FILE.bmp | off         the game folder's picture drawn as the world before each frame
//   foreground                   the game's window is the foreground window again, as a click on
//                                it makes it after a page the module opened took the front
//
// Records: gameState, player, playerExt (the selected character), trade, storage1, storage2,
// personalShop, companionBlockA..C and companionA..C (the selected companion records),
// companionAStatus, companionCStatus, party, guild, guildLists, specialEffect, listBoard,
// shopGoods, shopTime, listBlock, locationNumber, particleSwitch, orbStyleFlag, scratch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/OperationTable.h"

namespace tolvaren::host {

struct ScriptCommand {
    enum Kind {
        kFrame, kMove, kPress, kRelease, kWheel, kKey, kCall, kAnswerRequest, kAnswer, kShot, kLog,
        kSet, kSetText, kItem, kType, kKeyPress, kExpectCall, kExpectNoCall, kExpectValue, kExpectPixel,
        kOverview, kClick, kScene, kCompose, kComposeCancel, kPaste, kSelect, kMark, kExpectWindow, kForeground
    };
    Kind kind = kFrame;
    int line = 0;
    std::int64_t a = 0;        // frames, x, steps, virtual key, request code, answer, selection start
    std::int64_t b = 0;        // y; answer value; selection end
    std::int64_t c = 0;        // sub-code of a request answer
    std::int64_t pictureX = 0;  // expect pixel against a picture: its point (the file in name)
    std::int64_t pictureY = 0;
    bool hasSub = false;
    bool right = false;        // press/release: right button
    bool middle = false;       // press/release: middle button
    bool down = false;         // key: pressed
    bool open = false;         // compose: the composition is left open
    bool onText = false;       // expect pixel: a pixel of drawn text
    std::string name;          // operation, callback, key name, record or file
    std::vector<CallArgument> args;   // call arguments; expected call arguments
    std::string text;          // settext, type, compose, paste: the bytes
    std::size_t offset = 0;    // set, settext, expect value: the field's offset in the record
    int width = 0;             // set, expect value: 1, 2 or 4 bytes
    bool isSigned = false;
    std::vector<std::int32_t> leading;   // answer request: the leading arguments
    std::vector<std::uint32_t> windows;  // expect window: the ids, any of which will do; empty: all
    std::string source;        // the line as written, for messages
};

// An expected call argument: "*" matches any.
inline bool isWildcard(const CallArgument& a) { return a.kind == CallArgument::kName && a.text == "*"; }

struct ScriptError {
    int line = 0;
    std::string message;
};

class HostScript {
public:
    static constexpr std::int64_t kMaxFrames = 1000000;
    // Longer than any field holds, shorter than the module's composition buffer.
    static constexpr std::size_t kMaxComposeBytes = 256;
    static constexpr std::size_t kMaxPasteBytes = 1024;
    static constexpr std::int64_t kMaxSelect = 1024;

    // Parses a whole script; stops at the first bad line.
    static bool parse(std::string_view text, std::vector<ScriptCommand>* out, ScriptError* error);
    // One line (without its newline); false with a message for a bad line. An empty or comment
    // line gives true and no command.
    static bool parseLine(std::string_view line, int number, std::vector<ScriptCommand>* out, std::string* error);
    // The command list, as the program's help prints it.
    static const char* help();
};

}  // namespace tolvaren::host
