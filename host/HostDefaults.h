// Where tolvaren-host finds the module and a game folder when its command line names neither:
// the build tree's own when it runs from the build folder, else those of the install it is in.
#pragma once

#include <ostream>
#include <string>

namespace tolvaren::host {

class HostDefaults {
public:
    struct Layout {
        std::string programDir;       // the running program's folder
        std::string buildProgramDir;  // the build tree's program folder; empty when there is none
        std::string buildModule;      // the build tree's module and game folder
        std::string buildGame;
        std::string binToLib;   // the install's library folder, relative to its program folder
        std::string binToData;  // the install's data folder (share/tolvaren), the same way
        std::string cacheHome;  // the user's cache folder; empty when there is none
        std::string version;
    };

    explicit HostDefaults(Layout layout);

    // The module beside the program, else the build tree's or the install's.
    std::string module() const;

    // The build tree's game folder; else the install's (DATA/game), else one in the user's
    // cache; else one made with the asset kit beside the program, in the install if it can be
    // written, else in the cache. A folder made is named on note. False with a reason when
    // none can be had.
    bool game(std::string* folder, std::string* error, std::ostream& note) const;

    // The user's cache folder from the environment: $XDG_CACHE_HOME, else $HOME/.cache.
    static std::string cacheHomeFromEnvironment();

private:
    bool inBuildTree() const;
    std::string installed(const std::string& relative) const;
    std::string cacheGame() const;

    Layout layout_;
};

}  // namespace tolvaren::host
