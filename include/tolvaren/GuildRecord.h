// The guild record (bound by slot 108).
#pragma once

#include "tolvaren/RecordView.h"

namespace tolvaren {

class GuildRecord : public RecordView {
public:
    static constexpr std::size_t kSize = 2915;
    static constexpr int kMemberCount = 100;
    static constexpr std::size_t kEmblem = 2515;
    static constexpr std::size_t kEmblemSize = 400;
    using RecordView::RecordView;

    // Bit 4: the player may edit guild settings.
    std::uint8_t flags() const { return field<std::uint8_t>(0); }
    std::uint8_t memberCount() const { return field<std::uint8_t>(2); }
    // 0..100.
    std::uint8_t rate() const { return field<std::uint8_t>(3); }
    void setRate(std::uint8_t value) const { setField<std::uint8_t>(3, value); }
    std::string_view name() const { return text(4, 17); }
    std::string_view secondName() const { return text(21, 17); }
    std::string_view notice() const { return text(55, 256); }
    // Member entry i = 0..99: flags (bit 0 online) and name.
    std::uint8_t memberFlags(int i) const { return elementField<std::uint8_t>(311, 22, i, kMemberCount); }
    std::string_view memberName(int i) const {
        return i >= 0 && i < kMemberCount ? text(311 + 22 * static_cast<std::size_t>(i) + 1, 21)
                                          : std::string_view{};
    }
    std::int32_t funds() const { return field<std::int32_t>(2511); }
    // 20 x 20 palette indices, top row first.
    const std::uint8_t* emblem() const { return at(kEmblem); }
};

}  // namespace tolvaren
