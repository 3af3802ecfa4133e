// The current character's chat names and saved display options, kept in the settings file.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

namespace tolvaren {

class SettingsFile;

class ChatNameList {
public:
    static constexpr int kMaxNames = 10;
    static constexpr int kNameBytes = 17;
    static constexpr int kAccountBytes = 20;
    static constexpr std::uint8_t kDefaultSlider = 20;

    using Name = std::array<char, kNameBytes>;

    ChatNameList();
    virtual ~ChatNameList();
    ChatNameList(const ChatNameList&) = delete;
    ChatNameList& operator=(const ChatNameList&) = delete;

    // Reads the file and the player's entry (moved to the front of the block).
    void loadNameList();
    // Writes the player's entry and the names into the file as it is on disk now; false, and
    // the file left as it is, before the first load or when the file could not be read or
    // written.
    bool saveNameList();
    // Each returns the message text the chat input line shows.
    const char* addListedName(const char* name);
    const char* removeListedName(const char* name);

    SettingsFile* settingsFile() const { return settingsFile_; }

    std::uint16_t keptValues[8] = {};
    std::uint16_t savedOptions = 0;
    std::uint8_t sliderOne = 0;
    std::uint8_t sliderTwo = 0;
    // Oldest first; each NUL-terminated, at most 16 bytes.
    std::deque<Name> names;
    std::int32_t loadCount = 0;
    // Names the settings file: at most 19 bytes.
    char account[kAccountBytes] = {};

private:
    SettingsFile* settingsFile_ = nullptr;
};

// The one chat name list while it exists.
extern ChatNameList* chatNameListInstance;

}  // namespace tolvaren
