// tolvaren-host runs a script whose expect lines check the session: a held expectation lets the
// run pass, a failed one names its line, what it expected and what was seen, and fails the run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "tools/kit/ScenePicture.h"

namespace tolvaren::host {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

class ScriptExpectTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(::testing::TempDir()) / ("tolvaren-expect-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the script; the exit status, with standard error in err.
    int run(const std::string& script, std::string* err, const char* module = TOLVAREN_MODULE_PATH) {
        const fs::path file = dir / "case.script";
        {
            std::ofstream f(file);
            f << script;
        }
        const fs::path errFile = dir / "stderr.txt";
        const std::string command = "'" + std::string(TOLVAREN_BINARY_DIR) + "/host/tolvaren-host' --module '" +
                                    module + "' --game '" + TOLVAREN_ASSET_DIR + "' --script '" +
                                    file.string() + "' --out '" + dir.string() + "' >/dev/null 2>'" +
                                    errFile.string() + "'";
        const int status = std::system(command.c_str());
        *err = readAll(errFile);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

// The chat line's session: a typed line and Enter send it; the record and screen as set.
constexpr const char* kSession =
    "set player+41 u16 30\n"       // 1
    "frame 25\n"                   // 2
    "type \"hello\"\n"             // 3
    "key Enter press\n"            // 4
    "frame 2\n";                   // 5

TEST_F(ScriptExpectTest, HeldExpectationsPass) {
    std::string err;
    EXPECT_EQ(run(std::string(kSession) +
                      "expect call hostSendChat \": hello\"\n"
                      "expect nocall hostSendChat\n"
                      "expect value player+41 u16 30\n"
                      "expect value player+41 u8 30\n"
                      "set gameState+17 u8 0\n"
                      "item player 15 640 3 7\n"
                      "expect value player+295 u16 640\n"
                      "expect value player+297 u16 7\n"
                      "expect value player+299 i32 3\n"
                      "expect pixel 400 300 293C52\n"
                      "expect pixel 400 300 293C52 text\n"
                      "shot end.png\n",
                  &err),
              0)
        << err;
    EXPECT_TRUE(fs::exists(dir / "end.png"));
}

TEST_F(ScriptExpectTest, FailedExpectationsNameTheirLineAndFailTheRun) {
    struct Case {
        const char* tail;
        const char* message;
    };
    for (const Case& c : {
             Case{"expect call hostSendChat \": hullo\"\n",
                  "case.script:6: expect call hostSendChat \": hullo\": expected call hostSendChat \": hullo\", "
                  "seen hostSendChat \": hello\""},
             Case{"expect call hostSendChat \": hello\"\nexpect call hostSendChat \": hello\"\n",
                  "case.script:7: expect call hostSendChat \": hello\": expected call hostSendChat \": hello\", "
                  "no hostSendChat since the last matched call"},
             Case{"expect nocall hostSendChat\n", "case.script:6: expect nocall hostSendChat: expected nocall "
                                                   "hostSendChat, seen hostSendChat \": hello\""},
             Case{"expect value player+41 u16 31\n", "case.script:6: expect value player+41 u16 31: expected "
                                                       "value player+41 u16 31, seen 30"},
             Case{"expect pixel 400 300 FFFFFF\n", "case.script:6: expect pixel 400 300 FFFFFF: expected "
                                                    "pixel 400 300 FFFFFF, seen 293C52"},
             // This back end's text is the face the scripts are written for: exact here too.
             Case{"expect pixel 400 300 FFFFFF text\n", "case.script:6: expect pixel 400 300 FFFFFF text: "
                                                         "expected pixel 400 300 FFFFFF text, seen 293C52, not FFFFFF\n"},
             Case{"expect call hostBuyItem 1\n", "case.script:6: expect call hostBuyItem 1: expected call "
                                                 "hostBuyItem 1, no hostBuyItem since the last matched call; "
                                                 "the latest calls:"},
         }) {
        std::string err;
        EXPECT_EQ(run(std::string(kSession) + c.tail + "shot end.png\n", &err), 1) << c.tail;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.tail << "\ngave: " << err;
        // The run goes on after a failed expect, so the last shot is still there to look at.
        EXPECT_TRUE(fs::exists(dir / "end.png")) << c.tail;
        fs::remove(dir / "end.png");
    }
}

TEST_F(ScriptExpectTest, RuntimeErrorsStopTheRun) {
    std::string err;
    // A selection byte that picks no character leaves no player record to write.
    EXPECT_EQ(run("frame 1\nset gameState+17 i8 5\nset player+41 u16 1\nshot end.png\n", &err), 1);
    EXPECT_NE(err.find("case.script:3: the record player is not there"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "end.png"));
}

// A nocall with arguments rules out only the calls they match, and leaves the calls since the
// last matched one to the next expect call.
TEST_F(ScriptExpectTest, NoCallWithArgumentsMatchesLeadingArguments) {
    const std::string twoLines = std::string(kSession) +
                                 "type \"bye\"\n"              // 6
                                 "key Enter press\n";          // 7
    std::string err;
    EXPECT_EQ(run(twoLines +
                      "expect nocall hostSendChat \": hullo\"\n"
                      "expect call hostSendChat \": hello\"\n"
                      "expect nocall hostSendChat \": hello\"\n"
                      "expect call hostSendChat \": bye\"\n"
                      "expect nocall hostSendChat *\n",
                  &err),
              0)
        << err;
    EXPECT_EQ(run(twoLines + "expect nocall hostSendChat \": bye\"\n", &err), 1);
    EXPECT_NE(err.find("case.script:8: expect nocall hostSendChat \": bye\": expected nocall hostSendChat \": bye\", "
                       "seen hostSendChat \": bye\""),
              std::string::npos)
        << err;
    // The last matched call is ": hello"; ": bye" after it is still there to rule out.
    EXPECT_EQ(run(twoLines + "expect call hostSendChat \": hello\"\nexpect nocall hostSendChat \": b\"\n"
                             "expect nocall hostSendChat \": bye\"\n",
                  &err),
              1);
    EXPECT_NE(err.find("case.script:10: expect nocall hostSendChat \": bye\""), std::string::npos) << err;
    EXPECT_EQ(err.find("case.script:9:"), std::string::npos) << "a text matches whole, not by its start: " << err;
}

// The text field commands stop the run, with their line, where there is nothing to act on.
TEST_F(ScriptExpectTest, TextFieldCommandsRefuseWhatCannotRun) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {
             Case{"compose \"\\xC4\\xE3\"\n", "case.script:1: no text field has the keyboard focus"},
             Case{"paste \"x\"\n", "case.script:1: no text field has the keyboard focus"},
             Case{"select 0 1\n", "case.script:1: no text field has the keyboard focus"},
             Case{"frame 25\ncompose cancel\n", "case.script:2: no composition is open"},
             Case{"frame 25\ncompose \"\\xC4\\xE3\" open\ncompose \"\\xC4\\xE3\"\ncompose cancel\n",
                  "case.script:4: no composition is open"},
             Case{"frame 25\ncall shutdown\ncompose \"a\"\n", "case.script:3: the module is shut down"},
         }) {
        std::string err;
        EXPECT_EQ(run(std::string(c.script) + "shot end.png\n", &err), 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\ngave: " << err;
        EXPECT_FALSE(fs::exists(dir / "end.png")) << c.script;
    }
    // A bad line is refused before anything runs.
    std::string err;
    EXPECT_EQ(run("frame 25\nshot start.png\ncompose \"\\xC4\"\n", &err), 1);
    EXPECT_NE(err.find("case.script:3: compose: the text ends inside a two-byte GBK character"), std::string::npos)
        << err;
    EXPECT_FALSE(fs::exists(dir / "start.png"));
}

// The windows through the test build's probe: Tab opens the inventory, which slides in, then
// stands open at its place; the plain module has no probe to ask.
TEST_F(ScriptExpectTest, WindowExpectationsReadTheTestBuildsProbe) {
    const std::string opened = "frame 25\nkey Tab press\nframe 25\n";
    std::string err;
    EXPECT_EQ(run(opened +
                      "expect window 0xfff20000 open\n"
                      "expect window 0xffcc0000 closed\n"
                      "expect window 0xffcc0000|0xfff20000 open\n"
                      "expect windows settled\n",
                  &err, TOLVAREN_TEST_MODULE_PATH),
              0)
        << err;
    struct Case {
        const char* script;
        const char* message;
    };
    for (const Case& c : {
             Case{"expect window 0xfff20000 closed\n",
                  "case.script:4: expect window 0xfff20000 closed: expected window 0xfff20000 closed, seen "
                  "0xfff20000 at (543, 43) 257x400, place (543, 43), open 5 visible 1 sliding 0"},
             Case{"expect window 0xfff20000|0x12345678 closed\n", "seen 0xfff20000 at (543, 43)"},
             Case{"expect window 0x12345678 open\n", "seen no window 0x12345678"},
             Case{"key Tab press\nframe 2\nexpect windows settled\n",
                  "case.script:6: expect windows settled: expected windows settled, window 0xfff20000"},
         }) {
        EXPECT_EQ(run(opened + c.script, &err, TOLVAREN_TEST_MODULE_PATH), 1) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << "\ngave: " << err;
    }
    EXPECT_EQ(run(opened + "expect window 0xfff20000 open\n", &err), 1);
    EXPECT_NE(err.find("the module has no window probe"), std::string::npos) << err;
}

// The notice page's browser takes the front, so the game's keys no longer reach the module;
// foreground gives the front back, as the player's click on the game does.
TEST_F(ScriptExpectTest, ForegroundGivesTheGameItsKeysBack) {
    std::string err;
    EXPECT_EQ(run("frame 25\ncall openNpcService 154 4321\nframe 5\nkey Tab press\nframe 25\n"
                  "expect window 0xfff20000 closed\nforeground\nkey Tab press\nframe 25\n"
                  "expect window 0xfff20000 open\n",
                  &err, TOLVAREN_TEST_MODULE_PATH),
              0)
        << err;
}

// A mark leaves the calls before it out of every expect call and nocall after it.
TEST_F(ScriptExpectTest, MarkStartsTheCallsLookedAtAfresh) {
    std::string err;
    EXPECT_EQ(run(std::string(kSession) + "mark\nexpect nocall hostSendChat\n", &err), 0) << err;
    EXPECT_EQ(run(std::string(kSession) + "mark\nexpect call hostSendChat *\n", &err), 1);
    EXPECT_NE(err.find("no hostSendChat since the last matched call"), std::string::npos) << err;
}

TEST_F(ScriptExpectTest, DemoSessionWritesItsShotsAndTheirOverview) {
    const fs::path script = fs::path(__FILE__).parent_path().parent_path().parent_path() / "host" / "demo" /
                            "session.script";
    std::string err;
    ASSERT_EQ(run(readAll(script), &err), 0) << err;
    constexpr const char* kShots[] = {"world.png", "bag.png",   "npc.png",     "amount.png", "shop.png",
                                      "chat.png",  "character.png", "skills.png", "mastery.png", "quest.png",
                                      "party.png", "guild.png", "map.png", "trade-request.png", "trade.png",
                                      "exit.png"};
    for (const char* shot : kShots) EXPECT_TRUE(fs::exists(dir / shot)) << shot;
    // Half-size shots, three a row, each under a caption strip of 20 rows, with their gaps;
    // eight bytes of signature, then the header chunk's width and height.
    const std::string png = readAll(dir / "overview.png");
    ASSERT_GT(png.size(), 24u);
    auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    const unsigned rows = (std::size(kShots) + 2) / 3;
    EXPECT_EQ(word(16), 3u * 400 + 4 * 4);
    EXPECT_EQ(word(20), rows * (300 + 20) + (rows + 1) * 4);
    const std::string calls = readAll(dir / "demo-calls.txt");
    for (const char* call : {"hostBuyItem 386 5", "hostSendChat \": hello everyone\"", "hostTradeAnswer 1",
                             "hostOfferTradeAmount 15 100 12"})
        EXPECT_NE(calls.find(call), std::string::npos) << call;
}

// The scene picture of the game folder fills the back buffer under the interface from the
// next frame on, until "scene off" brings the plain fill back.
TEST_F(ScriptExpectTest, ScenePictureIsDrawnUnderTheInterface) {
    const kit::Picture scene = kit::ScenePicture::paint();
    auto hex = [](kit::Rgb c) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", c.r, c.g, c.b);
        return std::string(buf);
    };
    constexpr const char* kPlain = "293C52";
    // Sky, a house front and the path, where no window of the start-up screen lies.
    std::string expects;
    for (auto [x, y] : {std::pair{740, 140}, std::pair{650, 400}, std::pair{420, 300}}) {
        ASSERT_NE(hex(scene.at(x, y)), kPlain);
        expects += "expect pixel " + std::to_string(x) + " " + std::to_string(y) + " " + hex(scene.at(x, y)) + "\n";
    }
    std::string err;
    EXPECT_EQ(run("frame 2\nexpect pixel 740 140 " + std::string(kPlain) + "\nscene " +
                      kit::ScenePicture::kFileName + "\nframe 2\n" + expects + "scene off\nframe 1\nexpect pixel 740 140 " +
                      kPlain + "\n",
                  &err),
              0)
        << err;
    EXPECT_EQ(run("frame 1\nscene missing.bmp\nshot end.png\n", &err), 1);
    EXPECT_NE(err.find("case.script:2: the scene picture missing.bmp is missing or not a BMP"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(dir / "end.png"));
}

// A pixel checked against a picture of the game folder takes its colour from the file, so a
// check of a skin follows the kit; a point outside the picture or a missing file fails it.
TEST_F(ScriptExpectTest, PixelsCheckedAgainstAPictureOfTheGameFolder) {
    const std::string scene = std::string("scene ") + kit::ScenePicture::kFileName + "\nframe 2\n";
    std::string err;
    EXPECT_EQ(run(scene + "expect pixel 740 140 " + kit::ScenePicture::kFileName + " 740 140\n", &err), 0) << err;
    struct Case {
        const char* check;
        const char* message;
    };
    for (const Case& c : {
             Case{"expect pixel 740 140 scene.bmp 650 400", "case.script:3: expect pixel 740 140 scene.bmp 650 400: "
                                                             "expected pixel 740 140 scene.bmp 650 400, seen "},
             Case{"expect pixel 740 140 scene.bmp 4000 10", "the point 4000 10 lies outside the picture scene.bmp"},
             Case{"expect pixel 740 140 missing.bmp 1 1", "the picture missing.bmp is missing or not a BMP"},
         }) {
        EXPECT_EQ(run(scene + c.check + "\n", &err), 1) << c.check;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.check << "\ngave: " << err;
    }
}

}  // namespace
}  // namespace tolvaren::host
