// Every record the host hands to the module, as zeroed byte buffers of their sizes, with field
// writers at the records' literal offsets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/CharacterFields.h"
#include "host/ExtendedFields.h"
#include "host/FieldView.h"
#include "host/RecordBuffer.h"

namespace tolvaren::host {

class HostRecords {
public:
    static constexpr std::size_t kGameStateSize = 5780;
    static constexpr int kCompanionRecords = 3;
    static constexpr std::size_t kCompanionBlockSize = 4 + 760 * kCompanionRecords;
    static constexpr std::size_t kCompanionAStatusSize = 140;
    static constexpr std::size_t kCompanionCStatusSize = 120;
    static constexpr std::size_t kSpecialEffectSize = 64;
    static constexpr std::size_t kPartySize = 260;
    static constexpr std::size_t kGuildSize = 2915;
    static constexpr std::size_t kGuildListsSize = 259;
    static constexpr std::size_t kListBoardSize = 913;
    static constexpr std::size_t kShopGoodsSize = 422;
    static constexpr std::size_t kListBlockSize = 3188;

    enum Companion { kCompanionA = 0, kCompanionB = 1, kCompanionC = 2 };

    HostRecords();

    // Zeroes every record.
    void clear();

    RecordBuffer& gameState() { return gameState_; }
    RecordBuffer& companionBlock(Companion which);
    RecordBuffer& companionAStatus() { return companionAStatus_; }
    RecordBuffer& companionCStatus() { return companionCStatus_; }
    RecordBuffer& specialEffect() { return specialEffect_; }
    RecordBuffer& party() { return party_; }
    RecordBuffer& guild() { return guild_; }
    RecordBuffer& guildLists() { return guildLists_; }
    RecordBuffer& listBoard() { return listBoard_; }
    RecordBuffer& shopGoods() { return shopGoods_; }
    RecordBuffer& shopTime() { return shopTime_; }
    RecordBuffer& listBlock() { return listBlock_; }
    std::int32_t* locationNumber() { return reinterpret_cast<std::int32_t*>(locationNumber_.data()); }
    std::int32_t* particleSwitch() { return reinterpret_cast<std::int32_t*>(particleSwitch_.data()); }
    std::int32_t* orbStyleFlag() { return reinterpret_cast<std::int32_t*>(orbStyleFlag_.data()); }

    // Game state block.
    void setSelectedCharacter(std::int8_t index) { gameState_.setI8(17, index); }
    CharacterFields character(int index);     // 18 + 755 * index
    ExtendedFields extended(int index);       // 3744 + 512 * index
    void setStorageItem(int list, int k, std::uint16_t id, std::uint16_t word, std::int32_t amount);
    void setSecondStorageAllowed(std::uint8_t v) { gameState_.setU8(3343, v); }
    void setTradePartnerName(std::string_view name) { gameState_.setText(2683 + 1, 17, name); }
    void setTradeOwnMoney(std::int32_t v) { gameState_.setI32(2683 + 18, v); }
    void setTradePartnerMoney(std::int32_t v) { gameState_.setI32(2683 + 23, v); }
    void setTradePartnerConfirmed(std::uint8_t v) { gameState_.setU8(2683 + 27, v); }
    void setTradeOffer(bool partner, int k, std::uint16_t id, std::uint16_t word, std::int32_t amount);
    void setPersonalShopKind(std::uint8_t v) { gameState_.setU8(5280, v); }
    void setPersonalShopMode(std::uint8_t v) { gameState_.setU8(5281, v); }
    void setPersonalShopItem(int k, std::uint16_t id, std::uint16_t word, std::int32_t amount);
    void setPersonalShopPrice(int k, std::uint32_t price);
    void setPersonalShopAdvert(std::string_view text) { gameState_.setText(5523, 81, text); }
    void setSecondPasswordFlags(std::uint32_t v) { gameState_.setU32(5604, v); }
    void setStateAccountName(std::string_view name) { gameState_.setText(5614, 62, name); }
    void setMasteryLevel(int kind, std::uint8_t level);
    void setMasteryPoints(int kind, std::uint16_t points);
    void setOptionSliders(std::uint8_t first, std::uint8_t second);

    // Companion blocks: selection byte 0, records from 4, 760 bytes each.
    void setCompanionSelection(Companion which, std::int8_t index) { companionBlock(which).setI8(0, index); }
    CharacterFields companion(Companion which, int index);

    // Companion status records.
    void setCompanionAEffect(int i, std::uint8_t effect, std::uint8_t kind, std::uint32_t timeMs);
    void setCompanionCTraining(int row, std::uint8_t level);
    void setCompanionCPointsSpent(std::uint8_t v) { companionCStatus_.setU8(70, v); }
    void setCompanionCEffect(int i, std::uint8_t effect, std::uint8_t kind, std::uint32_t timeMs);

    // Special effect record.
    void setSpecialEffectActive(std::int32_t v) { specialEffect_.setI32(0, v); }
    void setSpecialEffectIcon(std::uint16_t shown, std::int16_t start, std::int16_t end);
    void setSpecialEffectModifiers(std::int8_t first, std::int8_t second);
    void setSpecialEffectColumn(int i, std::uint8_t row, std::uint8_t kind);

    // Party block: member records from 32, 28 bytes each; distribution at 256.
    void setPartyMember(int k, std::uint8_t present, std::string_view name, std::uint16_t id,
                        std::uint16_t x, std::int32_t z);
    void setPartyDistribution(std::int32_t v) { party_.setI32(256, v); }

    // Guild record.
    void setGuildFlags(std::uint8_t v) { guild_.setU8(0, v); }
    void setGuildMemberCount(std::uint8_t v) { guild_.setU8(2, v); }
    void setGuildRate(std::uint8_t v) { guild_.setU8(3, v); }
    void setGuildName(std::string_view v) { guild_.setText(4, 17, v); }
    void setGuildSecondName(std::string_view v) { guild_.setText(21, 17, v); }
    void setGuildNotice(std::string_view v) { guild_.setText(55, 256, v); }
    void setGuildMember(int i, std::uint8_t flags, std::string_view name);
    void setGuildFunds(std::int32_t v) { guild_.setI32(2511, v); }
    void setGuildEmblem(const std::uint8_t (&indices)[400]) { guild_.setBytes(2515, indices, 400); }

    // Guild lists record: two lists (count byte, five 23-byte entries, name at +7).
    void setGuildListsFlags(std::uint8_t v) { guildLists_.setU8(0, v); }
    void setGuildListsRateOffer(std::uint8_t v) { guildLists_.setU8(24, v); }
    void setGuildListsFlags25(std::uint8_t v) { guildLists_.setU8(25, v); }
    void setGuildListsByte26(std::uint8_t v) { guildLists_.setU8(26, v); }
    void setGuildListCount(int list, std::uint8_t count);
    void setGuildListEntryName(int list, int entry, std::string_view name);

    // List board record.
    void setListBoardPages(std::uint16_t current, std::uint16_t count);
    void setListBoardRow(int i, std::uint8_t state, std::string_view name, std::string_view text,
                         std::uint16_t id);

    // Shop goods record.
    void setShopGoodsItem(int i, std::uint16_t id, std::uint16_t word, std::int32_t amount);
    void setShopGoodsPrice(int i, std::uint32_t money);
    void setShopGoodsSeller(std::string_view name) { shopGoods_.setText(325, 17, name); }
    void setShopGoodsPremiumPrice(int i, std::uint32_t price);   // unaligned words from 342
    void setShopRemainingTime(std::uint32_t ms) { shopTime_.setU32(0, ms); }

    // List block: the group page (current page, page count, list mode, nine 68-byte entries
    // from 8), ranking entries from 620, quiz question at 2420, answers at 2932.
    void setGroupListPages(std::uint16_t current, std::uint16_t count);
    void setGroupListMode(std::int32_t mode) { listBlock_.setI32(4, mode); }
    void setGroupEntry(int i, std::string_view name, std::uint16_t id, std::string_view title,
                       std::int32_t capacity, std::int32_t members, std::int32_t minLevel,
                       std::int32_t maxLevel);
    void setRankingEntry(int i, const void* bytes18);
    void setQuizQuestion(std::string_view text) { listBlock_.setText(2420, 512, text); }
    void setQuizAnswer(int i, std::string_view text);

    // A record by the name a script gives it: the host's own buffers, and the records inside
    // them that the module keeps pointers to ("player", "playerExt", "trade", "storage1",
    // "storage2", the companion records "companionA".."companionC", "personalShop").
    struct Span {
        RecordBuffer* record = nullptr;
        std::size_t base = 0;
        std::size_t size = 0;
    };
    // False for an unknown name, or a selection byte that picks no record.
    bool span(std::string_view name, Span* out);
    // The size of a named record without looking at selection bytes; 0 for an unknown name.
    static std::size_t sizeOf(std::string_view name);

    // An item list inside a record: where its first 8-byte instance lies and how many there are.
    struct ItemList {
        std::size_t first = 0;
        int count = 0;
    };
    // The item list of a named record ("player" 65 items, "trade" 12 own then 12 partner's...);
    // false for a record without items.
    static bool itemList(std::string_view name, ItemList* out);

    // The address of a record by its name (as span() knows it); an optional "+N" adds an
    // offset. Null for an unknown name or an offset outside the record.
    void* address(std::string_view nameAndOffset);
    // "name+offset" for an address inside a record, empty otherwise.
    std::string describe(const void* address) const;
    // Every record name that address() knows.
    std::vector<std::string> names() const;
    // Every record buffer.
    const std::vector<RecordBuffer*>& buffers() const { return all_; }

private:
    RecordBuffer gameState_{"gameState", kGameStateSize};
    RecordBuffer companionA_{"companionBlockA", kCompanionBlockSize};
    RecordBuffer companionB_{"companionBlockB", kCompanionBlockSize};
    RecordBuffer companionC_{"companionBlockC", kCompanionBlockSize};
    RecordBuffer companionAStatus_{"companionAStatus", kCompanionAStatusSize};
    RecordBuffer companionCStatus_{"companionCStatus", kCompanionCStatusSize};
    RecordBuffer specialEffect_{"specialEffect", kSpecialEffectSize};
    RecordBuffer party_{"party", kPartySize};
    RecordBuffer guild_{"guild", kGuildSize};
    RecordBuffer guildLists_{"guildLists", kGuildListsSize};
    RecordBuffer listBoard_{"listBoard", kListBoardSize};
    RecordBuffer shopGoods_{"shopGoods", kShopGoodsSize};
    RecordBuffer shopTime_{"shopTime", 4};
    RecordBuffer listBlock_{"listBlock", kListBlockSize};
    RecordBuffer locationNumber_{"locationNumber", 4};
    RecordBuffer particleSwitch_{"particleSwitch", 4};
    RecordBuffer orbStyleFlag_{"orbStyleFlag", 4};

    std::vector<RecordBuffer*> all_;
};

}  // namespace tolvaren::host
