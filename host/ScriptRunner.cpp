#include "host/ScriptRunner.h"

#include <cstdint>

#include "host/HostSession.h"

namespace tolvaren::host {

namespace {

constexpr std::uint32_t kMiddleDown = 0x0207;

std::intptr_t pointWord(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

}  // namespace

ScriptRunner::ScriptRunner(HostSession& session, std::string outputDir, std::ostream* trace)
    : session_(session), outputDir_(std::move(outputDir)), trace_(trace) {}

std::string ScriptRunner::outputPath(const std::string& name) const {
    if (outputDir_.empty() || name.empty() || name[0] == '/') return name;
    return outputDir_.back() == '/' ? outputDir_ + name : outputDir_ + "/" + name;
}

bool ScriptRunner::run(const std::vector<ScriptCommand>& commands, ScriptError* error) {
    for (const ScriptCommand& c : commands) {
        std::string why;
        if (!runOne(c, &why)) {
            if (error) {
                error->line = c.line;
                error->message = why;
            }
            return false;
        }
    }
    return true;
}

bool ScriptRunner::runOne(const ScriptCommand& c, std::string* error) {
    // The module's sub-objects exist only between init and shutdown.
    bool needsModule = c.kind == ScriptCommand::kFrame || c.kind == ScriptCommand::kMove ||
                       c.kind == ScriptCommand::kPress || c.kind == ScriptCommand::kRelease ||
                       c.kind == ScriptCommand::kWheel || (c.kind == ScriptCommand::kCall && c.name != "init");
    if (needsModule && !session_.started()) {
        *error = "the module is shut down (call init first)";
        return false;
    }
    if (c.kind == ScriptCommand::kCall && c.name == "init" && session_.started()) {
        *error = "the module is already initialised (call shutdown first)";
        return false;
    }
    switch (c.kind) {
        case ScriptCommand::kFrame: session_.frames(c.a); return true;
        case ScriptCommand::kMove: {
            std::int32_t r = session_.mouseMove(static_cast<int>(c.a), static_cast<int>(c.b));
            if (trace_) *trace_ << "line " << c.line << ": move -> " << r << '\n';
            return true;
        }
        case ScriptCommand::kPress:
        case ScriptCommand::kRelease: {
            const int x = static_cast<int>(c.a);
            const int y = static_cast<int>(c.b);
            std::int32_t r = 0;
            if (c.middle) {
                // The module acts on the release only; the press is forwarded as a host would.
                r = c.kind == ScriptCommand::kPress ? session_.dispatch(kMiddleDown, 0, pointWord(x, y))
                                                    : session_.middleRelease(x, y);
            } else {
                r = c.kind == ScriptCommand::kPress ? session_.mousePress(c.right, x, y)
                                                    : session_.mouseRelease(c.right, x, y);
            }
            if (trace_) *trace_ << "line " << c.line << ": " << (c.kind == ScriptCommand::kPress ? "press" : "release")
                                << " -> " << r << '\n';
            return true;
        }
        case ScriptCommand::kWheel: session_.wheel(static_cast<int>(c.a)); return true;
        case ScriptCommand::kKey: session_.key(static_cast<int>(c.a), c.down); return true;
        case ScriptCommand::kCall: {
            CallOutcome out = session_.call(c.name, c.args);
            if (!out.ok) {
                *error = c.name + ": " + out.error;
                return false;
            }
            if (trace_) *trace_ << "line " << c.line << ": " << c.name << " -> " << out.result << '\n';
            return true;
        }
        case ScriptCommand::kAnswerRequest:
            if (c.hasSub) {
                session_.recorder().answerRequest(static_cast<std::int32_t>(c.a), static_cast<std::int32_t>(c.c),
                                                  static_cast<std::int32_t>(c.b));
            } else {
                session_.recorder().answerRequest(static_cast<std::int32_t>(c.a), static_cast<std::int32_t>(c.b));
            }
            return true;
        case ScriptCommand::kAnswer:
            session_.recorder().answer(c.name, static_cast<std::int32_t>(c.b));
            return true;
        case ScriptCommand::kShot: {
            std::string path = outputPath(c.name);
            if (!session_.screenshot(path, error)) return false;
            written_.push_back(path);
            return true;
        }
        case ScriptCommand::kLog: {
            std::string path = outputPath(c.name);
            if (!session_.writeLog(path, error)) return false;
            written_.push_back(path);
            return true;
        }
    }
    *error = "unknown command";
    return false;
}

}  // namespace tolvaren::host
