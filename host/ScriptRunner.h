// Runs a parsed host script against a started session.
#pragma once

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

    // Runs every command; stops at the first that fails, with its line in error.
    bool run(const std::vector<ScriptCommand>& commands, ScriptError* error);
    bool runOne(const ScriptCommand& command, std::string* error);

    // Files written so far, in order.
    const std::vector<std::string>& written() const { return written_; }
    std::string outputPath(const std::string& name) const;

private:
    HostSession& session_;
    std::string outputDir_;
    std::ostream* trace_;
    std::vector<std::string> written_;
};

}  // namespace tolvaren::host
