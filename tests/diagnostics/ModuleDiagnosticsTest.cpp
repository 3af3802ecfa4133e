// What a host developer or a support desk reads when the module works around misuse or damage:
// through the reference host, each cause brought about twice (most across a second init) gives
// its one line, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "host/HostSession.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "support/DamagedFontFolder.h"

namespace tolvaren::test {
namespace {

namespace fs = std::filesystem;
namespace soft = platform::soft;

// Checks the lines the module reports about its own trouble, one table entry per cause. SetUp lets
// the entry prepare a temporary game folder, fills in the remaining assets as links, loads the
// module from there and clears earlier reports. The test body then runs the entry, which brings
// its cause about through the host session, and counts the reported lines equal to the expected
// one. Preparation has to come first, because it decides which assets are not linked and which
// fonts are known when the module loads.
class ModuleDiagnosticsTest;

struct Cause {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    // The line as said, "{font}" standing for the font file's name.
    const char* line;
    // The game folder (and the fonts) before the module is loaded.
    void (*prepare)(ModuleDiagnosticsTest&);
    // Brings the cause about, twice.
    void (*run)(ModuleDiagnosticsTest&);
};

// GoogleTest finds this by argument lookup; without it a failing case would be shown as the raw
// bytes of the struct.
void PrintTo(const Cause& cause, std::ostream* out) { *out << cause.name; }

// The members are public because the table's lambdas and the free helpers work on the fixture from
// outside.
class ModuleDiagnosticsTest : public ::testing::TestWithParam<Cause> {
public:
    void SetUp() override {
        soft::setFakeClock(true);
        // The process id keeps test processes running side by side apart. Cases within one process
        // use the same path in turn, hence the removal before it is created.
        root = fs::temp_directory_path() / ("tolvaren-diagnostics-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        GetParam().prepare(*this);
        // GTEST_SKIP inside prepare returns only from that lambda, so SetUp has to stop by itself.
        if (IsSkipped()) return;
        linkAssets(TOLVAREN_ASSET_DIR, root);
        soft::setGameRoot(root.string());
        std::string error;
        ASSERT_TRUE(session.load(TOLVAREN_MODULE_PATH, &error)) << error;
        // Lines said while preparing and loading do not count towards the one expected.
        soft::clearReports();
    }
    // Also runs after a skip or a failed load, and after runs that have already shut the session
    // down.
    void TearDown() override {
        session.keys().releaseAll();
        session.shutdown();
        soft::setGameRoot("");
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // A game file this case writes itself ("rz2/w006.vz"), or leaves out when bytes is empty.
    void replace(const std::string& name, const std::string& bytes) {
        // The name is noted even when bytes is empty: that alone keeps linkAssets from supplying
        // the file, which is how a case makes it missing. It must be relative to root with forward
        // slashes, as linkAssets compares it.
        replaced.insert(name);
        if (bytes.empty()) return;
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
    static std::string assetBytes(const std::string& name, std::size_t count) {
        std::ifstream in(fs::path(TOLVAREN_ASSET_DIR) / name, std::ios::binary);
        std::string bytes(count, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(count));
        // Cuts the buffer to what was read: a 120-byte file asked for 200 gives 120 bytes, and one
        // that cannot be opened gives an empty string.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        return bytes;
    }

    // Init and the frames after it; the exit dialog opened by Esc, so that text is drawn.
    void startAndDraw() {
        ASSERT_EQ(session.start(), 0);
        session.frames(2);
        tap(platform::kVkEscape);
        session.frames(25);
    }
    // Shuts down only; the second init comes from the caller's next start or init, and the module
    // is not loaded again.
    void restart() { ASSERT_EQ(session.shutdown(), 0); }
    void tap(int virtualKey) {
        // A frame follows the press and another the release, so each state of the key lasts for a
        // frame.
        session.key(virtualKey, true);
        session.frames(1);
        session.key(virtualKey, false);
        session.frames(1);
    }
    // The player's items refreshed: the first two refreshes load the settings file.
    void loadItems() {
        host::CallArgument zero;
        ASSERT_TRUE(session.call("loadPlayerItems", {zero}).ok);
        session.frames(1);
    }
    // Esc, then Enter alone: the player confirms leaving.
    void leave() {
        tap(platform::kVkEscape);
        session.frames(25);
        tap(platform::kVkReturn);
        session.frames(2);
    }

    fs::path root;
    std::set<std::string> replaced;
    // Set by listedFonts only and not owned; while it is null, the expected line is used as
    // written.
    DamagedFontFolder* fonts = nullptr;
    host::HostSession session;

private:
    // Every file of the generated folder linked in, but those the case writes itself.
    void linkAssets(const fs::path& from, const fs::path& to) {
        for (const auto& e : fs::directory_iterator(from)) {
            const fs::path target = to / e.path().filename();
            // Taken before the link exists, because fs::relative resolves symbolic links and would
            // otherwise lead out of root. For the skin it gives "rz2/w006.vz".
            const std::string name = fs::relative(target, root).generic_string();
            if (name == "seeds" || replaced.count(name) != 0) continue;
            if (e.is_directory()) {
                // Folders are made, not linked, so that a single file inside can be replaced; one
                // that replace has already made is no error.
                fs::create_directories(target);
                linkAssets(e.path(), target);
            } else {
                // The links lead to the shared assets, so a case needing other bytes must go
                // through replace and not write to the linked file.
                fs::create_symlink(e.path(), target);
            }
        }
    }
};

// For causes that lie wholly in run; SetUp calls prepare without a null check.
void nothing(ModuleDiagnosticsTest&) {}

void startTwice(ModuleDiagnosticsTest& t) {
    t.startAndDraw();
    t.restart();
    t.startAndDraw();
}

// The fonts fontconfig knows: a copy of the face, listed and then damaged or taken away; null
// (the case skipped) where the face is not installed.
DamagedFontFolder* listedFonts(ModuleDiagnosticsTest& t) {
    // Static, so the pointer kept in the fixture stays valid until the test body reads the file's
    // name.
    static DamagedFontFolder fonts;
    if (!fonts.ready()) return nullptr;
    t.fonts = &fonts;
    fonts.useConfiguration();
    EXPECT_EQ(soft::fontFamilyFor(DamagedFontFolder::kFace), DamagedFontFolder::kFace) << "not listed";
    return &fonts;
}

// Whether a line said so far holds fragment.
bool said(const std::string& fragment) {
    // Matches any part of a line, while the test itself compares whole lines.
    for (const std::string& line : soft::reportedLines())
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

const Cause kCauses[] = {
    {"MissingMessageLibrary", "\"msg.dll\" is missing or cannot be read: every message text is empty",
     [](ModuleDiagnosticsTest& t) { t.replace("msg.dll", ""); }, startTwice},
    {"DamagedMessageLibrary", "\"msg.dll\" is missing or cannot be read: every message text is empty",
     [](ModuleDiagnosticsTest& t) { t.replace("msg.dll", "MZ" + std::string(200, '\x7f')); }, startTwice},
    {"MissingSkin", "skin \"rz2\\w006.vz\" is missing or cannot be opened: what is drawn with it has no picture",
     [](ModuleDiagnosticsTest& t) { t.replace("rz2/w006.vz", ""); }, startTwice},
    {"SkinThatIsNoBmp", "skin \"rz2\\w006.vz\" is not a BMP file: what is drawn with it has no picture",
     [](ModuleDiagnosticsTest& t) { t.replace("rz2/w006.vz", "GIF89a"); }, startTwice},
    {"DamagedSkin", "skin \"rz2\\w006.vz\" is damaged: what is drawn with it has no picture",
     [](ModuleDiagnosticsTest& t) { t.replace("rz2/w006.vz", ModuleDiagnosticsTest::assetBytes("rz2/w006.vz", 200)); },
     startTwice},
    {"InitWithoutGameState",
     "init without a bound game state (bindGameState comes first): the personal shop's slots stay empty", nothing,
     [](ModuleDiagnosticsTest& t) {
         // Takes the steps of a start singly in order to leave out bindGameState, in both rounds.
         for (int round = 0; round < 2; ++round) {
             t.session.registerCallbacks();
             ASSERT_EQ(t.session.init(), 0);
             t.session.frames(2);
             t.restart();
         }
     }},
    {"UnregisteredCallback",
     "callback hostConfirmExit is not registered: the module needed it and went on without it", nothing,
     [](ModuleDiagnosticsTest& t) {
         ASSERT_EQ(t.session.start(), 0);
         // Taken away only after a complete start, so the gap first matters when leaving is
         // confirmed. Both confirmations fall within one init, so the line may not repeat there
         // either.
         t.session.module().setHostConfirmExit(nullptr);
         t.session.frames(2);
         t.leave();
         t.leave();
     }},
    {"CallbackUnregisteredDuringInit",
     "callback hostPlaySound is not registered: the module needed it and went on without it", nothing,
     [](ModuleDiagnosticsTest& t) {
         // Init opens the fixed bars before a host can have registered the sound: not a fault.
         t.session.registerCallbacks();
         // Has to stand between registerCallbacks and init, which is why this case does not use
         // start.
         t.session.module().setHostPlaySound(nullptr);
         t.session.bindGameState();
         ASSERT_EQ(t.session.init(), 0);
         t.session.bindRecords();
         t.session.keys().setForeground(t.session.host().mainWindow());
         t.session.frames(2);
         // Checked before the first Esc: a line already said by init would otherwise satisfy the
         // final count.
         EXPECT_FALSE(said("hostPlaySound"));
         // The exit dialog slides open with a sound, and again.
         t.tap(platform::kVkEscape);
         t.session.frames(25);
         t.tap(platform::kVkEscape);
         t.session.frames(25);
         t.tap(platform::kVkEscape);
         t.session.frames(25);
     }},
    {"SettingsSaveSkipped",
     "settings not saved: \"qe\\demo.tqd\" was never read (no item refresh yet); the file is left as it is", nothing,
     [](ModuleDiagnosticsTest& t) {
         ASSERT_EQ(t.session.start(), 0);
         t.session.frames(2);
         // No loadItems comes before this, so the settings are still unread when leaving would
         // save them.
         t.leave();
         t.leave();
     }},
    {"SettingsOfAnAccountNameThatCannotNameAFile",
     "settings not read or saved: the account name \"a\\b\" cannot name a file in \"qe\"", nothing,
     [](ModuleDiagnosticsTest& t) {
         for (int round = 0; round < 2; ++round) {
             t.session.host().setAccountName("a\\b");
             ASSERT_EQ(t.session.start(), 0);
             t.session.frames(2);
             // This brings on the read and leave the save, in each of two rounds; all of it
             // together may give one line.
             t.loadItems();
             t.leave();
             t.restart();
         }
     }},
    {"SettingsFileThatCannotBeRead",
     "settings not read: \"qe\\demo.tqd\" cannot be read; the file is left as it is",
     [](ModuleDiagnosticsTest& t) {
         t.replace("qe/demo.tqd", "TQ" + std::string(1870, '\0'));
         // The file begins with "TQ", so the denied permission is the only cause. It is the case's
         // own file, not a link to an asset, and the user running the test must be one whom
         // permissions bind.
         fs::permissions(t.root / "qe" / "demo.tqd", fs::perms::none);
     },
     [](ModuleDiagnosticsTest& t) {
         for (int round = 0; round < 2; ++round) {
             ASSERT_EQ(t.session.start(), 0);
             t.session.frames(2);
             t.loadItems();
             t.leave();
             t.restart();
         }
     }},
    {"FileThatIsNoSettingsFile",
     "settings not read: \"qe\\demo.tqd\" is not a settings file (it does not begin with \"TQ\"); the next save "
     "replaces it",
     [](ModuleDiagnosticsTest& t) { t.replace("qe/demo.tqd", "<html>" + std::string(1866, ' ')); },
     [](ModuleDiagnosticsTest& t) {
         // The file has 6 + 1866 = 1872 bytes, as many as the 2 + 1870 of the unreadable one, so
         // its beginning tells it apart and not its length. The rounds do not call leave, since a
         // save could replace the file before the second round reads it.
         for (int round = 0; round < 2; ++round) {
             ASSERT_EQ(t.session.start(), 0);
             t.session.frames(2);
             t.loadItems();
             t.restart();
         }
     }},
    {"FontNotInstalled", "font \"WenQuanYi Zen Hei Mono\" is not installed: text is drawn with the built-in font",
     [](ModuleDiagnosticsTest&) {
         // fontconfig knows an empty folder, on any machine.
         static DamagedFontFolder fonts(false);
         // The fixture's fonts pointer stays null here, as the expected line names no file.
         fonts.useConfiguration();
     },
     startTwice},
    {"FontFileCannotBeOpened", "font file \"{font}\" cannot be opened: text is drawn with the built-in font",
     [](ModuleDiagnosticsTest& t) {
         DamagedFontFolder* fonts = listedFonts(t);
         // Skips where the face is not installed, since there would be no copy to damage.
         if (fonts == nullptr) GTEST_SKIP() << "no " << DamagedFontFolder::kFace;
         fonts->cutShort();
     },
     startTwice},
    {"DamagedFontFile",
     "font file \"{font}\" is damaged (its glyphs cannot be drawn): text is drawn with the built-in font",
     [](ModuleDiagnosticsTest& t) {
         DamagedFontFolder* fonts = listedFonts(t);
         if (fonts == nullptr) GTEST_SKIP() << "no " << DamagedFontFolder::kFace;
         fonts->overwriteGlyphs(0xFF);
     },
     startTwice},
};

TEST_P(ModuleDiagnosticsTest, SaysItsCauseOnceInOneLine) {
    GetParam().run(*this);
    std::string expected = std::string("tolvaren: ") + GetParam().line;
    // The 6 in the replacement is the length of "{font}".
    if (const std::size_t at = expected.find("{font}"); at != std::string::npos && fonts != nullptr)
        expected.replace(at, 6, fonts->file());
    const std::vector<std::string>& lines = soft::reportedLines();
    int found = 0;
    // Counts exact matches: 0 means the cause went unsaid, 2 that it was repeated. Other lines do
    // not fail the test and are shown only when it fails.
    for (const std::string& line : lines) found += line == expected ? 1 : 0;
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    EXPECT_EQ(found, 1) << "expected: " << expected << "\nsaid:\n" << all;
}

// Gives names such as Causes/ModuleDiagnosticsTest.SaysItsCauseOnceInOneLine/MissingSkin, so a
// single cause can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Causes, ModuleDiagnosticsTest, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<Cause>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tolvaren::test
