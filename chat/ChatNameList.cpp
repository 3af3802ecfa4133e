#include "chat/ChatNameList.h"

#include <cstring>
#include <string_view>

#include "bridge/HostBindings.h"
#include "chat/SettingsFile.h"
#include "toolkit/MessageTexts.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

ChatNameList* chatNameListInstance = nullptr;

namespace {

constexpr unsigned kTextListFull = 211;
constexpr unsigned kTextAlreadyListed = 212;
constexpr unsigned kTextNotListed = 213;
constexpr unsigned kTextAdded = 214;
constexpr unsigned kTextRemoved = 215;
constexpr unsigned kTextOwnName = 216;

std::uint8_t sliderOrDefault(std::uint8_t value) {
    return value == 0 || value > ChatNameList::kDefaultSlider ? ChatNameList::kDefaultSlider
                                                              : value;
}

// The name as the list keeps it: at most 16 bytes, cut on a character boundary.
ChatNameList::Name keptName(const char* name) {
    ChatNameList::Name kept{};
    copyTextBounded(kept.data(), kept.size(), name != nullptr ? name : "");
    return kept;
}

std::int32_t playerKey() { return CharacterRecord(hostBindings().player).settingsKey(); }

}  // namespace

ChatNameList::ChatNameList() : settingsFile_(new SettingsFile()) { chatNameListInstance = this; }

ChatNameList::~ChatNameList() {
    delete settingsFile_;
    settingsFile_ = nullptr;
    savedOptions = 0;
    sliderOne = 0;
    sliderTwo = 0;
    names.clear();
    loadCount = 0;
    if (chatNameListInstance == this) {
        chatNameListInstance = nullptr;
    }
}

void ChatNameList::loadNameList() {
    settingsFile_->loadSettings(account);
    const std::uint8_t* entry = settingsFile_->characterEntry(playerKey());
    std::memcpy(&savedOptions, entry + SettingsFile::kEntryOptions, sizeof savedOptions);
    sliderOne = sliderOrDefault(entry[SettingsFile::kEntrySliderOne]);
    sliderTwo = sliderOrDefault(entry[SettingsFile::kEntrySliderTwo]);
    std::memcpy(keptValues, entry + SettingsFile::kEntryKeptValues, sizeof keptValues);
    names.clear();
    const std::uint8_t* stored = settingsFile_->activeBlock() + SettingsFile::kNameOffset;
    for (int k = 0; k < SettingsFile::kNameCount; ++k) {
        // A stored name may lack its terminator: at most 16 bytes of it are taken.
        char text[kNameBytes] = {};
        std::memcpy(text, stored + SettingsFile::kNameSize * k, kNameBytes - 1);
        if (text[0] != '\0') {
            names.push_back(keptName(text));
        }
    }
    ++loadCount;
}

bool ChatNameList::saveNameList() {
    // Until the first load the values are not the character's: written, they would put
    // defaults over its entry and the names. The file is then left as it is.
    if (loadCount == 0) {
        char path[SettingsFile::kPathBytes];
        if (SettingsFile::accountPath(account, path)) {
            SettingsFile::reportSkippedSave(path, "was never read (no item refresh yet)");
        }
        return false;
    }
    // Into the file as it is now, which another character or program may have changed.
    if (!settingsFile_->reloadForSave(account)) {
        return false;
    }
    std::uint8_t* entry = settingsFile_->characterEntry(playerKey());
    std::memcpy(entry + SettingsFile::kEntryOptions, &savedOptions, sizeof savedOptions);
    entry[SettingsFile::kEntrySliderOne] = sliderOne;
    entry[SettingsFile::kEntrySliderTwo] = sliderTwo;
    std::memcpy(entry + SettingsFile::kEntryKeptValues, keptValues, sizeof keptValues);
    std::uint8_t* stored = settingsFile_->activeBlock() + SettingsFile::kNameOffset;
    for (int k = 0; k < SettingsFile::kNameCount; ++k) {
        std::uint8_t* slot = stored + SettingsFile::kNameSize * k;
        std::memset(slot, 0, SettingsFile::kNameSize);
        if (static_cast<std::size_t>(k) < names.size()) {
            std::memcpy(slot, names[static_cast<std::size_t>(k)].data(), kNameBytes - 1);
        }
    }
    return settingsFile_->saveSettings(account);
}

const char* ChatNameList::addListedName(const char* name) {
    const std::string_view text = name != nullptr ? name : "";
    const std::string_view own = CharacterRecord(hostBindings().player).name();
    if (text == own) {
        return messageText(kTextOwnName);
    }
    if (names.size() >= kMaxNames) {
        return messageText(kTextListFull);
    }
    // Compared as kept, so a long name cannot be listed twice under its cut form.
    const Name kept = keptName(name);
    for (const Name& listed : names) {
        if (listed == kept) {
            return messageText(kTextAlreadyListed);
        }
    }
    names.push_back(kept);
    return messageText(kTextAdded);
}

const char* ChatNameList::removeListedName(const char* name) {
    const Name kept = keptName(name);
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (*it == kept) {
            names.erase(it);
            return messageText(kTextRemoved);
        }
    }
    return messageText(kTextNotListed);
}

}  // namespace tolvaren
