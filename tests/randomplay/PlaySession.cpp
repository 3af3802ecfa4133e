/*
 * Plays script lines against a loaded game module while PlayChecks listens. start() brings up the
 * session, hooks the checks to its calls and frames and runs the setup; it must succeed before
 * run() plays steps, because it makes checks_ and runner_. Each line goes through runLine(), where
 * follow() notes held buttons, keys and input before the runner acts. run() reports lines that
 * cannot run, failed expectations and impossible presses as violations, and asks for the quiet
 * check when the game has had time to settle. stop() takes it all down.
 */
#include "randomplay/PlaySession.h"

#include <algorithm>
#include <filesystem>

#include "host/HostSession.h"
#include "host/ScriptRunner.h"
#include "host/WindowCheck.h"

namespace tolvaren::test {

namespace {

using host::ScriptCommand;

// Kinds that are not listed may still count as activity in follow(), which delays the quiet check,
// but they do not excuse a button's click sound.
bool isInput(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::kPress:
        case ScriptCommand::kRelease:
        case ScriptCommand::kClick:
        case ScriptCommand::kKey:
        case ScriptCommand::kKeyPress:
        case ScriptCommand::kType:
        case ScriptCommand::kCompose:
        case ScriptCommand::kComposeCancel:
        case ScriptCommand::kPaste:
        case ScriptCommand::kSelect:
        case ScriptCommand::kWheel: return true;
        default: return false;
    }
}

}  // namespace

PlaySession::PlaySession(std::string account, PlayChecks::PassOver passOver, std::string forbidden)
    : account_(std::move(account)), passOver_(passOver), forbidden_(std::move(forbidden)) {}

PlaySession::~PlaySession() { stop(); }

bool PlaySession::start(const std::vector<std::string>& setup, std::string* error) {
    // The settings file of the account: every run starts without one.
    std::error_code ec;
    // With an error_code the removal does not throw, and the result is ignored: a missing file is
    // no failure.
    std::filesystem::remove(std::filesystem::path("qe") / (account_ + ".tqd"), ec);
    session_ = std::make_unique<host::HostSession>();
    session_->host().setAccountName(account_);
    if (!session_->load(TOLVAREN_TEST_MODULE_PATH, error)) return false;
    if (session_->start() != 0) {
        *error = "init failed";
        return false;
    }
    // Made after load() because PlayChecks fetches the window probe in its constructor.
    checks_ = std::make_unique<PlayChecks>(*session_);
    checks_->passOver(passOver_);
    checks_->forbid(forbidden_);
    if (session_->windowProbe() == nullptr) {
        *error = "the test module has no window probe";
        return false;
    }
    session_->recorder().setCallHook([this](const host::RecordedCall& c) { checks_->onCall(c); });
    session_->setFrameHook([this] { checks_->afterFrame(); });
    runner_ = std::make_unique<host::ScriptRunner>(*session_, std::string());
    // The hooks are in place by now, so the calls and frames of the setup are judged and counted
    // as well.
    for (const std::string& line : setup) {
        if (!runLine(line, error)) return false;
    }
    return true;
}

// A line may hold several commands. They run in order, and the first failure leaves the rest
// undone. The line number goes up even when the line does not parse.
bool PlaySession::runLine(const std::string& line, std::string* error) {
    std::vector<ScriptCommand> commands;
    if (!host::HostScript::parseLine(line, ++lineNumber_, &commands, error)) return false;
    for (const ScriptCommand& c : commands) {
        // Comes before the command runs, so that a sound it sets off is measured against this
        // input and not an earlier one.
        follow(c);
        if (!runner_->runOne(c, error)) return false;
    }
    return true;
}

// The buttons and keys the script holds, and when the player last did anything.
void PlaySession::follow(const ScriptCommand& c) {
    // Waiting, marking and expecting do not restart the settling time; if frames did, the quiet
    // check would never come due.
    const bool passive = c.kind == ScriptCommand::kFrame || c.kind == ScriptCommand::kMark ||
                         c.kind == ScriptCommand::kExpectCall || c.kind == ScriptCommand::kExpectNoCall ||
                         c.kind == ScriptCommand::kExpectValue || c.kind == ScriptCommand::kExpectPixel ||
                         c.kind == ScriptCommand::kExpectWindow;
    if (!passive) lastActivityFrame_ = checks_->frames();
    if (isInput(c)) checks_->noteInput();
    switch (c.kind) {
        case ScriptCommand::kPress:
        case ScriptCommand::kClick:
            // No mouse presses a button it holds already: a shrink that took a release away
            // leaves a sequence no player can give.
            if (!c.middle && (c.right ? right_ : left_)) impossible_ = true;
            // A press leaves the button held until its release, while a click leaves it up. The
            // middle button is not tracked.
            if (!c.middle) (c.right ? right_ : left_) = c.kind == ScriptCommand::kPress;
            break;
        case ScriptCommand::kRelease:
            if (!c.middle) (c.right ? right_ : left_) = false;
            break;
        case ScriptCommand::kKey:
            // Erased before it is added, so a key sent down twice stands in the list once and a
            // single release clears it.
            keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), c.name), keysHeld_.end());
            if (c.down) keysHeld_.push_back(c.name);
            break;
        default: break;
    }
}

void PlaySession::run(const PlayStep& step) {
    checks_->beginStep(steps_);
    for (const std::string& line : step.lines) {
        std::string error;
        // A failed expectation is not an error from runLine(): it shows as a longer failure list,
        // so the length is taken before the line runs.
        const std::size_t failed = runner_->failures().size();
        // follow() just sets the flag and the press is still carried out, so the step stops here,
        // before its next line. An impossible press on the last line is caught after the loop.
        if (impossible_) break;
        if (!runLine(line, &error)) {
            // A field that takes no input method (the bag's password) leaves the player's
            // input method off: nothing is composed, as on a real system.
            if (line.rfind("compose ", 0) == 0 && error == "the focused field has no input method") continue;
            PlayViolation v;
            v.rule = "unrunnable";
            v.subject = line;
            v.message = line + ": " + error;
            checks_->report(std::move(v));
            break;
        }
        // The ending's own expect lines: what it shows is in the script already.
        if (runner_->failures().size() > failed) {
            PlayViolation v;
            v.rule = "expected";
            v.subject = line;
            v.message = runner_->failures().back().message + "; shown:";
            for (const WindowProbeWindow& w : session_->windows()) {
                if (w.visible != 0) v.message += " " + host::WindowCheck::describe(w) + ";";
            }
            checks_->report(std::move(v));
            break;
        }
    }
    if (impossible_) {
        PlayViolation v;
        v.rule = "impossible input";
        v.subject = "a press of a button already held";
        v.message = v.subject;
        checks_->report(std::move(v));
        return;
    }
    // A button or key held across steps puts the check off, since a drag or a held key may keep
    // windows from resting.
    if (!left_ && !right_ && keysHeld_.empty() && checks_->frames() - lastActivityFrame_ >= kSettleFrames)
        checks_->checkQuiet();
    // A step cut short by a line that failed is counted too; one with an impossible press has
    // returned above.
    ++steps_;
}

void PlaySession::stop() {
    // Lets the destructor call stop() again after an explicit one, or when start() was never
    // called.
    if (!session_) return;
    // The hooks go first because they use checks_, and the key releases and shutdown below might
    // still make calls or frames.
    session_->setFrameHook({});
    session_->recorder().setCallHook({});
    session_->keys().releaseAll();
    if (session_->started()) session_->shutdown();
    // The runner was built on *session_, so it is destroyed before the session.
    runner_.reset();
    session_.reset();
    checks_.reset();
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path("qe") / (account_ + ".tqd"), ec);
}

}  // namespace tolvaren::test
