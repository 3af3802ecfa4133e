// Every test program runs in the game folder, as a host starts the game there, whichever
// folder the program was started from: the module reads its files by their names in it.
#include <filesystem>
#include <system_error>

namespace {

struct InGameFolder {
    InGameFolder() {
        std::error_code ec;
        std::filesystem::current_path(TOLVAREN_ASSET_DIR, ec);
    }
};

const InGameFolder inGameFolder;

}  // namespace
