// What the random player checks while it plays, through the host-call record, the host's own
// records and the test build's window probe:
// - at every host call: no move, sale, offer or deposit takes an item from an empty or held
//   slot, or more than the slot holds; no call that answers a window's question comes after
//   that window has gone;
// - after every frame: no question or amount dialog stays open for a window that has gone; a
//   button clicks only in answer to a press;
// - when input has stopped: every window is at rest where a player can reach it, and a main
//   bar or the compact bar is there.
// The first broken rule is kept with the script lines that show it to the reference host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/WindowProbe.h"

namespace tolvaren::host {
class HostSession;
}

namespace tolvaren::test {

struct PlayViolation {
    // What broke: "empty source", "held source", "more than held", "answer after owner",
    // "question outlives owner", "click without press", "unsettled", "no menu bar",
    // "chat line", "bar button", "unrunnable".
    std::string rule;
    // The host call or the window it was seen on, so that a shrunk sequence keeps to it.
    std::string subject;
    std::string message;
    std::size_t step = 0;
    long frame = 0;
    // Script lines that make the reference host fail on the fault: put just before the step
    // that showed it, and just after.
    std::vector<std::string> before;
    std::vector<std::string> after;

    bool sameFault(const PlayViolation& other) const { return rule == other.rule && subject == other.subject; }
};

class PlayChecks {
public:
    static constexpr std::uint32_t kMainMenuBar = 0xffff0000u;
    static constexpr std::uint32_t kCompactMainBar = 0xffe20000u;

    explicit PlayChecks(host::HostSession& session);
    PlayChecks(const PlayChecks&) = delete;
    PlayChecks& operator=(const PlayChecks&) = delete;

    // Called by the session's hooks.
    void onCall(const host::RecordedCall& call);
    void afterFrame();
    void beginStep(std::size_t index) { step_ = index; }
    // A mouse message, key or text of the player's, just before it is sent: what a button
    // may answer in the frames after it.
    void noteInput() { framesSinceInput_ = 0; }
    // No button or key is held and the last input lies far enough back for every slide to
    // have ended.
    void checkQuiet();
    // A rule broken outside these checks (the ending's chat line and bar buttons).
    void report(PlayViolation v);
    // A rule planted by a test: any call of this host function breaks it.
    void forbid(std::string call) { forbidden_ = std::move(call); }

    // Which known faults (KnownFaults) are noted, once each, and passed over: none, those
    // still open in this tree, or all. What the ending then finds broken is taken for their
    // doing and passed over too.
    enum class PassOver { kNothing, kOpenFaults, kKnownFaults };
    void passOver(PassOver mode) { passOver_ = mode; }
    const std::vector<PlayViolation>& passedOver() const { return passedOver_; }

    const std::optional<PlayViolation>& violation() const { return violation_; }
    long frames() const { return frames_; }
    std::size_t calls() const { return calls_; }

    // The item a host record holds in slot of container kind; false for a container the
    // host does not keep (the grid) or a slot outside it.
    bool hostItem(int kind, int slot, std::int32_t* id, std::int32_t* amount);
    // The rule an item call breaks, or empty: the source slot is empty, held by a window (busy
    // or locked), or holds less than asked.
    std::string checkSource(int kind, int slot, std::int64_t amount, bool checkHeld, std::string* rule);

private:
    void fail(const std::string& rule, const std::string& subject, const std::string& message,
              std::vector<std::string> before, std::vector<std::string> after);
    void checkItemCall(const host::RecordedCall& call);
    void checkOwner(const host::RecordedCall& call);
    void checkStorageRequest(const host::RecordedCall& call);
    void checkDialogs();
    void checkClicks();
    const WindowProbeWindow* window(std::uint32_t id) const;

    host::HostSession& session_;
    const WindowProbe* probe_ = nullptr;
    std::vector<WindowProbeWindow> windows_;
    void keep(PlayViolation v);

    std::optional<PlayViolation> violation_;
    PassOver passOver_ = PassOver::kNothing;
    std::string forbidden_;
    std::vector<PlayViolation> passedOver_;
    std::size_t step_ = 0;
    long frames_ = 0;
    std::size_t calls_ = 0;
    // Frames since the player last released a button or pressed a key.
    int framesSinceInput_ = 1000;
    int clickSoundsThisFrame_ = 0;
};

}  // namespace tolvaren::test
