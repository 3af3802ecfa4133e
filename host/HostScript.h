// A host session script: one command a line, "#" starts a comment.
//
//   frame N                      N frames of 16 ms
//   move X Y                     mouse move
//   press left|right|middle X Y  button down at (X, Y)
//   release left|right|middle X Y  button up at (X, Y)
//   wheel STEPS                  wheel turned by STEPS notches (negative: towards the user)
//   key NAME down|up             a key ("F5", "Enter", "Ctrl", "A")
//   call OPERATION ARGS...       a host operation: integers, "quoted text", record names
//                                (gameState, player, guild+4, ...), [1,2,3] integer arrays;
//                                also "call init" and "call shutdown"
//   answer request CODE [SUB] V  hostRequest(CODE[, SUB, ...]) answers V
//   answer CALLBACK V            that host function answers V
//   shot FILE.png                the back buffer as a PNG
//   log FILE                     the recorded host calls so far, one a line
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/OperationTable.h"

namespace tolvaren::host {

struct ScriptCommand {
    enum Kind { kFrame, kMove, kPress, kRelease, kWheel, kKey, kCall, kAnswerRequest, kAnswer, kShot, kLog };
    Kind kind = kFrame;
    int line = 0;
    std::int64_t a = 0;        // frames, x, steps, virtual key, request code, answer
    std::int64_t b = 0;        // y; answer value
    std::int64_t c = 0;        // sub-code of a request answer
    bool hasSub = false;
    bool right = false;        // press/release: right button
    bool middle = false;       // press/release: middle button
    bool down = false;         // key: pressed
    std::string name;          // operation, callback, key name or file
    std::vector<CallArgument> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

class HostScript {
public:
    static constexpr std::int64_t kMaxFrames = 1000000;

    // Parses a whole script; stops at the first bad line.
    static bool parse(std::string_view text, std::vector<ScriptCommand>* out, ScriptError* error);
    // One line (without its newline); false with a message for a bad line. An empty or comment
    // line gives true and no command.
    static bool parseLine(std::string_view line, int number, std::vector<ScriptCommand>* out, std::string* error);
};

}  // namespace tolvaren::host
