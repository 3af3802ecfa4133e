// One run of the random player's script through the reference host: the test build of the
// module loaded and started, the stocked game set, then step after step, each a few script
// lines, with the checks after every host call and every frame and, once input has stopped,
// the checks of a screen at rest. Replays of a shrunk script run here the same way.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "randomplay/PlayChecks.h"

namespace tolvaren::host {
class HostSession;
class ScriptRunner;
}  // namespace tolvaren::host

namespace tolvaren::test {

struct PlayStep {
    std::vector<std::string> lines;
};

class PlaySession {
public:
    // Frames with nothing done after which every slide has ended: the slowest takes 300 ms, and
    // a bar swap queued behind a slide (one bar out, the other in) two more.
    static constexpr int kSettleFrames = 60;

    // forbidden: a host function whose every call breaks a rule planted by a test (empty: none).
    PlaySession(std::string account, PlayChecks::PassOver passOver, std::string forbidden = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Loads and starts the module, then runs the setup lines; false with the reason.
    bool start(const std::vector<std::string>& setup, std::string* error);
    // Runs one step. A line that cannot run (a typed text with no field to take it, after a
    // shrink took away what gave it the focus) is a broken rule of its own: the script would
    // stop there on the reference host.
    void run(const PlayStep& step);
    void stop();

    host::HostSession& host() { return *session_; }
    PlayChecks& checks() { return *checks_; }
    std::size_t steps() const { return steps_; }
    bool leftHeld() const { return left_; }
    bool rightHeld() const { return right_; }
    bool keyHeld() const { return !keysHeld_.empty(); }

private:
    bool runLine(const std::string& line, std::string* error);
    void follow(const host::ScriptCommand& c);

    std::string account_;
    PlayChecks::PassOver passOver_;
    std::string forbidden_;
    std::unique_ptr<host::HostSession> session_;
    std::unique_ptr<host::ScriptRunner> runner_;
    std::unique_ptr<PlayChecks> checks_;
    std::size_t steps_ = 0;
    int lineNumber_ = 0;
    bool left_ = false;
    bool right_ = false;
    std::vector<std::string> keysHeld_;
    bool impossible_ = false;
    // The frame count when the script last did anything but wait or check.
    long lastActivityFrame_ = 0;
};

}  // namespace tolvaren::test
