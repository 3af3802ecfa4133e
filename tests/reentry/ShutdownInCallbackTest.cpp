// A host that shuts the module down from inside one of its own functions, as a client that
// quits when told the player is leaving: every host function each scripted session reaches,
// in each kind of call it is reached from (a frame, a mouse message, an operation, a text
// field's message). The shutdown takes effect when the host's outermost call returns; until
// then the call goes on over live state (the address sanitizer's build finds any use of what
// shutdown freed), and from then on the module calls the host no more.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostScript.h"
#include "host/HostSession.h"
#include "host/ScriptRunner.h"
#include "support/ScratchGameFolder.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/PluginObject.h"

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

struct Script {
    std::string name;
    fs::path path;
    fs::path game;
};

void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

// Every scenario, the demo session and the screens of both back ends; a scenario named *_zh
// runs on the Chinese game folder, as its test does.
std::vector<Script> scripts() {
    const fs::path source = TOLVAREN_SOURCE_DIR;
    const fs::path english = TOLVAREN_ASSET_DIR;
    const fs::path chinese = english.parent_path() / "assets-zh";
    std::vector<Script> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source / "host/scenarios", ec)) {
        if (entry.path().extension() != ".script") continue;
        const std::string name = entry.path().stem().string();
        const bool zh = name.size() > 3 && name.compare(name.size() - 3, 3, "_zh") == 0;
        out.push_back({name, entry.path(), zh ? chinese : english});
    }
    // The host's questions answered, and the player leaving: this folder's own session.
    out.push_back({"answers", source / "tests/reentry/answers.script", english});
    out.push_back({"demo_session", source / "host/demo/session.script", english});
    out.push_back({"screens", source / "host/compare/screens.script", english});
    std::sort(out.begin(), out.end(), [](const Script& a, const Script& b) { return a.name < b.name; });
    return out;
}

// The kind of call the host's thread is in the module for: the outermost slot called through
// the loader, or a text field's message (which the platform hands to the field's procedure).
std::string outermostEntry() {
    const ModuleLoader::Call call = ModuleLoader::outermostCall();
    switch (call.table) {
        case ModuleLoader::Table::kPlugin:
            switch (call.slot) {
                case 1: return "init";
                case 2: return "shutdown";
                case 3: return "updateFrame";
                case 6: return "onMouseMessage";
                default: return "slot " + std::to_string(call.slot);
            }
        case ModuleLoader::Table::kApi:
            return call.slot >= 0 && call.slot < kApiSlotCount ? kApiSlotNames[static_cast<std::size_t>(call.slot)]
                                                                : "api";
        case ModuleLoader::Table::kNone:
        default:
            return "a text field's message";
    }
}

struct Reached {
    std::string callback;
    std::string entry;
    bool operator==(const Reached&) const = default;
};

// What would go to a file is left out, and unless asked what is only compared: the session's
// calls are the same.
std::vector<ScriptCommand> commandsOf(const Script& script, bool withExpects = false) {
    std::ifstream in(script.path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptCommand> parsed;
    ScriptError error;
    if (!HostScript::parse(text.str(), &parsed, &error)) {
        ADD_FAILURE() << script.path << ":" << error.line << ": " << error.message;
        return {};
    }
    std::vector<ScriptCommand> kept;
    for (const ScriptCommand& c : parsed) {
        switch (c.kind) {
            case ScriptCommand::kShot:
            case ScriptCommand::kOverview:
            case ScriptCommand::kLog:
                break;
            case ScriptCommand::kExpectCall:
            case ScriptCommand::kExpectNoCall:
            case ScriptCommand::kExpectValue:
            case ScriptCommand::kExpectPixel:
                if (withExpects) kept.push_back(c);
                break;
            default:
                kept.push_back(c);
        }
    }
    return kept;
}

// One session of a script in a game folder of its own, so that a settings file one run saves
// is not what the next one reads.
class ScriptedSession {
public:
    explicit ScriptedSession(const Script& script) : folder_("tolvaren-reentry") {
        for (const auto& entry : fs::directory_iterator(script.game))
            fs::create_symlink(entry.path(), folder_.root() / entry.path().filename());
        fs::current_path(folder_.root());
    }
    // The next session starts with no key held, in the folder the program started in.
    ~ScriptedSession() {
        session.keys().releaseAll();
        fs::current_path(TOLVAREN_ASSET_DIR);
    }

    test::ScratchGameFolder folder_;
    HostSession session;
};

// The first time each host function is called from each kind of call, in a whole session.
// The session's expect lines hold meanwhile, so that it still goes where it says.
std::vector<Reached> reachedBy(const Script& script) {
    const std::vector<ScriptCommand> commands = commandsOf(script, true);
    std::vector<Reached> reached;
    ScriptedSession run(script);
    std::string error;
    if (!run.session.load(TOLVAREN_MODULE_PATH, &error)) {
        ADD_FAILURE() << error;
        return reached;
    }
    run.session.recorder().setCallHook([&](const RecordedCall& call) {
        const Reached r{call.name, outermostEntry()};
        if (std::find(reached.begin(), reached.end(), r) == reached.end()) reached.push_back(r);
    });
    run.session.start();
    ScriptRunner runner(run.session, "");
    ScriptError failure;
    failure.line = 0;
    if (!runner.run(commands, &failure) && failure.line != 0)
        ADD_FAILURE() << script.path << ":" << failure.line << ": " << failure.message;
    for (const ScriptError& f : runner.failures()) ADD_FAILURE() << script.path << ":" << f.line << ": " << f.message;
    run.session.recorder().setCallHook({});
    return reached;
}

// What some sessions must reach: the host functions a client quits from, from the calls it makes
// in its loop.
std::vector<Reached> mustReach(const std::string& script) {
    if (script == "answers") return {{"hostConfirmExit", "updateFrame"}, {"hostPlaySound", "init"}};
    if (script == "demo_session") return {{"hostPlaySound", "updateFrame"}, {"hostPlaySound", "onMouseMessage"}};
    if (script == "chat") return {{"hostSendChat", "a text field's message"}};
    return {};
}

class ShutdownInCallbackTest : public ::testing::TestWithParam<Script> {};

TEST_P(ShutdownInCallbackTest, FromEveryHostFunctionTheSessionReaches) {
    const std::vector<ScriptCommand> commands = commandsOf(GetParam());
    ASSERT_FALSE(commands.empty());

    const std::vector<Reached> reached = reachedBy(GetParam());
    ASSERT_FALSE(reached.empty());
    for (const Reached& want : mustReach(GetParam().name))
        EXPECT_NE(std::find(reached.begin(), reached.end(), want), reached.end()) << want.callback << " from " << want.entry;

    for (const Reached& target : reached) {
        SCOPED_TRACE(target.callback + " from " + target.entry);
        ScriptedSession run(GetParam());
        HostSession& session = run.session;
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        bool asked = false;
        session.recorder().setCallHook([&](const RecordedCall& call) {
            if (asked || call.name != target.callback || outermostEntry() != target.entry) return;
            asked = true;
            EXPECT_EQ(session.module().shutdown(0), 0);
        });
        ASSERT_EQ(session.start(), 0);
        ScriptRunner runner(session, "");
        std::size_t next = 0;
        while (next < commands.size() && !asked) runner.runOne(commands[next++], &error);
        ASSERT_TRUE(asked) << "the session did not reach it again";
        session.recorder().setCallHook({});

        // The outermost call has returned: the module is shut down and calls the host no more,
        // whatever the rest of the session sends it.
        EXPECT_EQ(session.module().onMouseMessage(), kEFail);
        const std::size_t callsBefore = session.recorder().calls().size();
        for (int more = 0; more < 4 && next < commands.size(); ++more) runner.runOne(commands[next++], &error);
        EXPECT_EQ(session.module().updateFrame(), 0);
        EXPECT_EQ(session.recorder().calls().size(), callsBefore);
        // And it starts again as a host starts it.
        EXPECT_EQ(session.module().init(&session.host()), 0);
        session.frames(2);
        EXPECT_EQ(session.module().shutdown(0), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(, ShutdownInCallbackTest, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

}  // namespace
}  // namespace tolvaren::host
