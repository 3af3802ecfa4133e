// Runs a parsed host script against a started session.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/HostScript.h"

namespace tolvaren::host {

class HostSession;

class ScriptRunner {
public:
    // Relative file names of shot and log are taken under outputDir (empty: as given).
    ScriptRunner(HostSession& session, std::string outputDir, std::ostream* trace = nullptr);

    // Runs every command; stops at the first that cannot run, with its line in error. A failed
    // expect does not stop the run: it is kept in failures(), and run() then returns false.
    bool run(const std::vector<ScriptCommand>& commands, ScriptError* error);
    bool runOne(const ScriptCommand& command, std::string* error);
    const std::vector<ScriptError>& failures() const { return failures_; }

    // Files written so far, in order.
    const std::vector<std::string>& written() const { return written_; }
    std::string outputPath(const std::string& name) const;

private:
    // Empty when the expectation holds, else what was seen.
    std::string check(const ScriptCommand& command);
    std::string checkCall(const ScriptCommand& command);
    std::string checkWindows(const ScriptCommand& command);
    bool keepShot(const std::string& name, std::string* error);
    bool writeOverview(const std::string& path, std::string* error);

    struct Shot {
        std::vector<std::uint16_t> pixels;   // half size
        int width = 0;
        int height = 0;
        std::string label;
    };

    HostSession& session_;
    std::size_t mark_ = 0;   // just after the last matched call; expects look from here on
    std::vector<ScriptError> failures_;
    std::vector<Shot> shots_;
    std::string outputDir_;
    std::ostream* trace_;
    std::vector<std::string> written_;
};

}  // namespace tolvaren::host
