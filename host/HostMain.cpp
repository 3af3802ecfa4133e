// tolvaren-host: loads the interface module and drives it, from a script or interactively.

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include "host/HostDefaults.h"
#endif
#include "host/HostPlatform.h"
#include "host/HostScript.h"
#ifndef _WIN32
#include "host/ScreenComparison.h"
#endif
#include "host/HostSession.h"
#include "host/ScriptRunner.h"

#ifdef TOLVAREN_HAVE_SDL2
#include "host/interactive/InteractiveWindow.h"
#endif

namespace {

using tolvaren::host::HostScript;
using tolvaren::host::HostSession;
using tolvaren::host::ScriptCommand;
using tolvaren::host::ScriptError;
using tolvaren::host::ScriptRunner;

void usage(std::ostream& out) {
    out << "usage: tolvaren-host [--module LIB] [--game DIR] [--script FILE] [--out DIR]\n"
           "                     [--account NAME] [--window] [--verbose] [--log FILE]\n"
           "  --module LIB    the interface module (default: the build's, or the install's lib/)\n"
           "  --game DIR      the game folder (default: the build's generated one; installed, the\n"
           "                  install's share/tolvaren/game or one in the user's cache, written\n"
           "                  with tolvaren-assets the first time)\n"
           "  --script FILE   run FILE headless, one command a line; without it an interactive\n"
           "                  window opens when SDL2 and a display are available\n"
           "  --window        with --script: run the script in the interactive window, then close\n"
           "  --out DIR       where relative shot and log files go (default: the current folder)\n"
           "  --log FILE      with --script: every host call of the session, one a line as a\n"
           "                  script's log line writes them, once the script has ended (also\n"
           "                  when it failed)\n"
           "  --account NAME  the account name the host hands over (default: demo)\n"
           "  --verbose       print the result of every move, press and call\n"
           "  --builtin-font  draw text with the soft back end's built-in font\n"
           "  --compare FIRST SECOND OTHERFONT\n"
           "                  set each shot of folder FIRST beside the same in SECOND and print how\n"
           "                  many pixels differ outside text (text: where FIRST differs from the\n"
           "                  same shot in OTHERFONT, drawn with another font); nothing is run, and\n"
           "                  the status is 1 when a shot differs in more than 8 pixels\n"
           "\n"
           "Exit status: 0 when every expect held, 1 when one failed or a line could not run,\n"
           "2 for a bad command line.\n"
           "\n"
           "Script commands, one a line (\"#\" starts a comment):\n"
        << HostScript::help();
}

std::string currentDirectory() {
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    return ec ? std::string(".") : here.string();
}

// Has to be applied before main() enters the game folder, since a relative path would mean
// something else afterwards. With base /work, shots becomes /work/shots. An empty path stays
// empty, so that it still reads as "not given".
std::string absolute(const std::string& path, const std::string& base) {
    if (path.empty() || path[0] == '/' || std::filesystem::path(path).is_absolute()) return path;
    return base + "/" + path;
}

// The program's folder: from the system's link to it where there is one, else from argv[0].
std::string programPath;

// Where the link cannot be read, argv[0] is completed with the current directory, so this too has
// to run before main() changes directory. The result is empty when both ways fail.
std::string executableDirectory() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) p = std::filesystem::absolute(programPath, ec);
    return ec ? std::string() : p.parent_path().string();
}

#ifndef _WIN32
// Joins the paths fixed at build time with the two found at run time, the program's folder and the
// user's cache. It is built anew at each call, and main() makes its calls before it changes
// directory.
tolvaren::host::HostDefaults defaults() {
    tolvaren::host::HostDefaults::Layout layout;
    layout.programDir = executableDirectory();
    layout.buildProgramDir = TOLVAREN_BUILD_PROGRAM_DIR;
    layout.buildModule = TOLVAREN_DEFAULT_MODULE;
    layout.buildGame = TOLVAREN_DEFAULT_GAME;
    layout.binToLib = TOLVAREN_BIN_TO_LIB;
    layout.binToData = TOLVAREN_BIN_TO_DATA;
    layout.cacheHome = tolvaren::host::HostDefaults::cacheHomeFromEnvironment();
    layout.version = TOLVAREN_VERSION;
    return tolvaren::host::HostDefaults(layout);
}

std::string defaultModule() { return defaults().module(); }
#else
// Beside the program, as the Windows build lays them out.
std::string defaultModule() { return executableDirectory() + "/tolvaren.dll"; }
#endif

int compareShots(const std::string& first, const std::string& second, const std::string& otherFont) {
#ifdef _WIN32
    (void)first;
    (void)second;
    (void)otherFont;
    std::cerr << "tolvaren-host: --compare runs on the build machine\n";
    return 2;
#else
    const auto results = tolvaren::host::ScreenComparison::compare(first, second, otherFont);
    // No results at all counts as a failure, so comparing empty or wrong folders does not pass as
    // equal.
    int status = results.empty() ? 1 : 0;
    for (const auto& r : results) {
        if (!r.loaded) {
            std::cout << "compare " << r.shot << ": missing, unreadable or of another size\n";
            status = 1;
            // The loop goes on after a bad shot, so one run reports them all; status keeps the 1
            // once it is set.
            continue;
        }
        std::cout << "compare " << r.shot << ": " << r.differing << " pixels differ outside text (" << r.masked
                  << " taken for text)\n";
        // The limit itself still passes: with a limit of 8, a shot with 8 differing pixels is
        // accepted and one with 9 sets the status to 1.
        if (r.differing > tolvaren::host::ScreenComparison::kMostDiffering) {
            std::cout << "compare " << r.shot << ": more than " << tolvaren::host::ScreenComparison::kMostDiffering
                      << " differ\n";
            status = 1;
        }
    }
    return status;
#endif
}

}  // namespace

// Runs in stages whose order matters. Options are read, and a comparison ends the program there.
// Paths are then made absolute, the script is parsed and the game folder is found, all while the
// starting directory is still current. Only then does the process enter the game folder, load the
// module and start the session. From that point each return calls shutdown() first, except that
// the script's end skips it when the session is no longer started.
int main(int argc, char** argv) {
    programPath = argc > 0 && argv[0] != nullptr ? argv[0] : "";
    const std::string startDir = currentDirectory();
    std::string modulePath;
    std::string gameDir;
    std::string scriptPath;
    std::string outDir;
    std::string account = "demo";
    std::string logPath;
    bool verbose = false;
    std::string compareFirst;
    std::string compareSecond;
    std::string compareFont;
    bool windowed = false;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. For "--out
        // shots", i goes from --out to shots, and the loop's own step then reaches the next
        // option.
        auto value = [&](std::string* into) {
            // An option is never taken as a value: --out -x would write a folder named "-x".
            if (i + 1 >= argc || argv[i + 1][0] == '-') {
                std::cerr << "tolvaren-host: " << arg << " needs a value\n";
                return false;
            }
            *into = argv[++i];
            return true;
        };
        if (arg == "--module") {
            if (!value(&modulePath)) return 2;
        } else if (arg == "--game") {
            if (!value(&gameDir)) return 2;
        } else if (arg == "--script") {
            if (!value(&scriptPath)) return 2;
        } else if (arg == "--out") {
            if (!value(&outDir)) return 2;
        } else if (arg == "--account") {
            if (!value(&account)) return 2;
        } else if (arg == "--log") {
            if (!value(&logPath)) return 2;
        } else if (arg == "--window") {
            // Matters only together with --script: without a script the window is opened anyway
            // and this flag is not looked at.
            windowed = true;
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--compare") {
            // Each call takes the next argument, so the three names are read in order, and the
            // first one missing stops the chain with status 2.
            if (!value(&compareFirst) || !value(&compareSecond) || !value(&compareFont)) return 2;
        } else if (arg == "--builtin-font") {
            // Acts at once, while the options are still being read, so the font is chosen before
            // the session exists.
            tolvaren::host::HostPlatform::useBuiltinFont();
        } else if (arg == "--help" || arg == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "tolvaren-host: unknown option " << arg << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    // Comes before any search for a module or a game folder, so shots can be compared where
    // neither is present. Relative folder names still refer to the starting directory.
    if (!compareFirst.empty()) return compareShots(compareFirst, compareSecond, compareFont);
    modulePath = modulePath.empty() ? defaultModule() : absolute(modulePath, startDir);
    if (!gameDir.empty()) gameDir = absolute(gameDir, startDir);
    // Without --out the files go to the directory the program was started in, not to the game
    // folder that is current by the time they are written.
    outDir = absolute(outDir.empty() ? startDir : outDir, startDir);

    // The script is read and checked before anything is loaded, so that a bad line costs nothing.
    std::vector<ScriptCommand> commands;
    if (!scriptPath.empty()) {
        std::string full = absolute(scriptPath, startDir);
        // Binary mode keeps the script's bytes as they are, with no line-end translation on
        // Windows, so the parser sees the same text on each system.
        std::ifstream f(full, std::ios::binary);
        if (!f) {
            std::cerr << "tolvaren-host: cannot read script " << full << "\n";
            return 1;
        }
        std::stringstream text;
        text << f.rdbuf();
        ScriptError error;
        if (!HostScript::parse(text.str(), &commands, &error)) {
            // The message has the form file:line: text, with the script's name as the user typed
            // it and not the absolute path.
            std::cerr << scriptPath << ":" << error.line << ": " << error.message << "\n";
            return 1;
        }
    }

    if (gameDir.empty()) {
#ifndef _WIN32
        std::string missing;
        // This may run the kit and write a folder, which is why it waits until the script has
        // parsed. What was written is noted on the error stream, which leaves standard output to
        // the results.
        if (!defaults().game(&gameDir, &missing, std::cerr)) {
            std::cerr << "tolvaren-host: " << missing << "\n";
            return 1;
        }
#else
        gameDir = startDir;
#endif
    }

    // Shots and logs go to the output folder, made when it is new.
    std::error_code made;
    std::filesystem::create_directories(outDir, made);

    // The module opens the game's files relative to the working directory.
    std::error_code entered;
    // From here a relative path means one inside the game folder. The module, script and output
    // paths were made absolute above for this reason.
    std::filesystem::current_path(gameDir, entered);
    if (entered) {
        std::cerr << "tolvaren-host: cannot enter the game folder " << gameDir << "\n";
        return 1;
    }
    tolvaren::host::HostPlatform::setGameFolder(gameDir);

    // Declared before either window, so it is destroyed after it; both windows are constructed
    // with a reference to this session.
    HostSession session;
    session.host().setAccountName(account);
    std::string error;
    if (!session.load(modulePath, &error)) {
        std::cerr << "tolvaren-host: " << error << "\n";
        return 1;
    }
    // The session is running before a window is tried, so the failure paths below have to shut it
    // down before they return.
    session.start();

    if (scriptPath.empty()) {
#ifdef TOLVAREN_HAVE_SDL2
        tolvaren::host::InteractiveWindow window(session);
        // A window that will not open is not the end of the matter here: the code falls through to
        // the hint about --script and returns 2.
        if (window.open(&error)) {
            window.run();
            session.shutdown();
            return 0;
        }
        std::cerr << "tolvaren-host: " << error << "\n";
#else
        std::cerr << "tolvaren-host: this build has no interactive window (SDL2 was not found)\n";
#endif
        std::cerr << "tolvaren-host: give a session with --script FILE\n";
        session.shutdown();
        return 2;
    }

#ifdef TOLVAREN_HAVE_SDL2
    // The script drives the window: every frame is shown, and the window's events are taken.
    std::unique_ptr<tolvaren::host::InteractiveWindow> window;
    if (windowed) {
        window = std::make_unique<tolvaren::host::InteractiveWindow>(session);
        if (!window->open(&error)) {
            std::cerr << "tolvaren-host: " << error << "\n";
            session.shutdown();
            return 1;
        }
        // The hook keeps a plain pointer to the window and does not own it. It has to be cleared
        // before the window goes, which both ends of main() do.
        session.setFrameHook([w = window.get()] { w->showFrame(); });
    }
#else
    if (windowed) {
        std::cerr << "tolvaren-host: this build has no interactive window (SDL2 was not found)\n";
        session.shutdown();
        return 2;
    }
#endif

    // A null stream stands for no --verbose, so the runner gets somewhere to print results only
    // when they were asked for.
    ScriptRunner runner(session, outDir, verbose ? &std::cout : nullptr);
    ScriptError failure;
    failure.line = 0;
    bool ok = runner.run(commands, &failure);
    // Done whether or not the script succeeded, and before shutdown(), so a failed run can still
    // be studied from its calls.
    if (!logPath.empty()) {
        const std::string path = runner.outputPath(logPath);
        std::string why;
        if (session.writeLog(path, &why)) {
            std::cout << "wrote " << path << "\n";
        } else {
            std::cerr << "tolvaren-host: " << why << "\n";
            // A log that cannot be written turns a good run into exit status 1. failure.line can
            // still be 0 then, and only the reason above is printed.
            ok = false;
        }
    }
    for (const std::string& path : runner.written()) std::cout << "wrote " << path << "\n";
    // These are the failures the runner collected; the one that run() itself handed back is
    // printed separately below.
    for (const ScriptError& f : runner.failures()) std::cerr << scriptPath << ":" << f.line << ": " << f.message << "\n";
    if (!ok) {
        if (failure.line != 0) std::cerr << scriptPath << ":" << failure.line << ": " << failure.message << "\n";
        // The hook is emptied first, so that shutdown() cannot reach the window through it.
        session.setFrameHook({});
        if (session.started()) session.shutdown();
        return 1;
    }
    session.setFrameHook({});
    if (session.started()) session.shutdown();
    return 0;
}
