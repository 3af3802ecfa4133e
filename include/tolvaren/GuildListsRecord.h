// The guild lists record (bound by slot 137).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class GuildListsRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 259;
    static constexpr int kListEntries = 5;
    static constexpr std::size_t kEntrySize = 23;
    static constexpr std::size_t kEntryName = 7;
    using RecordView::RecordView;

    // Bit 1: no page for service types 127 and 130.
    std::uint8_t flags() const { return field<std::uint8_t>(0); }
    std::uint8_t offeredRate() const { return field<std::uint8_t>(24); }
    // Bit 4 is read by an NPC option page.
    std::uint8_t optionFlags() const { return field<std::uint8_t>(25); }
    std::uint8_t npcPageByte() const { return field<std::uint8_t>(26); }
    // List 0 at 27, list 1 at 143: a count byte, then up to five entries.
    std::uint8_t listCount(int list) const {
        return list == 0 || list == 1 ? field<std::uint8_t>(listBase(list)) : 0;
    }
    std::string_view entryName(int list, int entry) const {
        if ((list != 0 && list != 1) || entry < 0 || entry >= kListEntries) {
            return {};
        }
        return text(listBase(list) + 1 + kEntrySize * static_cast<std::size_t>(entry) + kEntryName,
                    kEntrySize - kEntryName);
    }

private:
    static std::size_t listBase(int list) { return list == 0 ? 27 : 143; }
};

}  // namespace tolvaren
