/*
 * Writes and finds values at fixed byte offsets in a set of named record buffers. The setters
 * check their index and throw when it is out of range, then store through a buffer or a view of
 * part of one. The lookups go the other way: span() turns a name into a buffer, base and size,
 * address() adds an offset to that, and describe() turns a pointer back into text. Both sides
 * carry the offsets as plain numbers, so a change of layout has to be made in the setters and in
 * the tables below together.
 */
#include "host/HostRecords.h"

#include <charconv>
#include <stdexcept>

namespace tolvaren::host {

namespace {

// The upper end is exclusive: with a count of 3, index 3 throws and the message says "outside
// 0..2".
void checkIndex(const char* what, int index, int count) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) +
                                " outside 0.." + std::to_string(count - 1));
    }
}

}  // namespace

HostRecords::HostRecords()
    : all_{&gameState_,  &companionA_, &companionB_,        &companionC_, &companionAStatus_,
           &companionCStatus_, &specialEffect_, &party_,     &guild_,      &guildLists_,
           &listBoard_,  &shopGoods_,  &shopTime_,          &listBlock_,  &locationNumber_,
           &particleSwitch_, &orbStyleFlag_} {}

void HostRecords::clear() {
    for (RecordBuffer* r : all_) r->clear();
}

RecordBuffer& HostRecords::companionBlock(Companion which) {
    switch (which) {
        case kCompanionA: return companionA_;
        case kCompanionB: return companionB_;
        case kCompanionC: return companionC_;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    throw std::out_of_range("companion block");
}

CharacterFields HostRecords::character(int index) {
    checkIndex("character", index, 3);
    // Records follow each other every 755 bytes: index 2 starts at 18 + 1510 = 1528, and its
    // stretch ends at 2283, where the first storage list begins.
    return CharacterFields(gameState_, 18 + 755 * static_cast<std::size_t>(index),
                           CharacterFields::kCharacterSize);
}

ExtendedFields HostRecords::extended(int index) {
    checkIndex("extended record", index, 3);
    // The first record starts where the second storage list ends, 3344 + 400 = 3744; index 2 is at
    // 4768.
    return ExtendedFields(gameState_, 3744 + 512 * static_cast<std::size_t>(index), ExtendedFields::kSize);
}

void HostRecords::setStorageItem(int list, int k, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    checkIndex("storage list", list, 2);
    checkIndex("storage item", k, 50);
    // Fifty items of 8 bytes fill the 400-byte view exactly, the last one at offset 392.
    FieldView(gameState_, list == 0 ? 2283 : 3344, 400).setItem(8 * k, id, word, amount);
}

void HostRecords::setTradeOffer(bool partner, int k, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    checkIndex("trade item", k, 12);
    // The player's 12 items take offsets 28..123 and the partner's 124..219, the end of the view.
    // The partner's item 2 is at 140, which is also slot 14 counted from 28, as kItems counts
    // them.
    FieldView(gameState_, 2683, 220).setItem((partner ? 124 : 28) + 8 * k, id, word, amount);
}

void HostRecords::setPersonalShopItem(int k, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    checkIndex("personal shop item", k, 20);
    FieldView(gameState_, 0, kGameStateSize).setItem(5283 + 8 * k, id, word, amount);
}

void HostRecords::setPersonalShopPrice(int k, std::uint32_t price) {
    checkIndex("personal shop price", k, 20);
    // Prices follow the 20 items: 5283 + 160 = 5443. They end at 5523, which gives the
    // "personalShop" record its 240 bytes.
    gameState_.setU32(5443 + 4 * k, price);
}

void HostRecords::setMasteryLevel(int kind, std::uint8_t level) {
    checkIndex("mastery kind", kind, 8);
    gameState_.setU8(5676 + kind, level);
}

void HostRecords::setMasteryPoints(int kind, std::uint16_t points) {
    checkIndex("mastery kind", kind, 8);
    // The eight one-byte levels end at 5684, where these two-byte values begin; kind 3 is at 5690.
    gameState_.setU16(5684 + 2 * kind, points);
}

void HostRecords::setOptionSliders(std::uint8_t first, std::uint8_t second) {
    gameState_.setU8(5778, first);
    gameState_.setU8(5779, second);
}

CharacterFields HostRecords::companion(Companion which, int index) {
    checkIndex("companion record", index, kCompanionRecords);
    // The first 4 bytes of the block come before the records. Byte 0 is the index that span()
    // reads to find the current one.
    return CharacterFields(companionBlock(which), 4 + 760 * static_cast<std::size_t>(index),
                           CharacterFields::kCompanionSize);
}

void HostRecords::setCompanionAEffect(int i, std::uint8_t effect, std::uint8_t kind, std::uint32_t timeMs) {
    checkIndex("companion A effect", i, 8);
    // One effect is spread over three arrays of eight, not kept together: effect 7 uses bytes 99
    // and 107 and the four bytes from 136.
    companionAStatus_.setU8(92 + i, effect);
    companionAStatus_.setU8(100 + i, kind);
    companionAStatus_.setU32(108 + 4 * i, timeMs);
}

void HostRecords::setCompanionCTraining(int row, std::uint8_t level) {
    checkIndex("training row", row, 8);
    companionCStatus_.setU8(62 + row, level);
}

void HostRecords::setCompanionCEffect(int i, std::uint8_t effect, std::uint8_t kind, std::uint32_t timeMs) {
    checkIndex("companion C effect", i, 8);
    companionCStatus_.setU8(72 + i, effect);
    companionCStatus_.setU8(80 + i, kind);
    companionCStatus_.setU32(88 + 4 * i, timeMs);
}

void HostRecords::setSpecialEffectIcon(std::uint16_t shown, std::int16_t start, std::int16_t end) {
    specialEffect_.setU16(16, shown);
    specialEffect_.setI16(18, start);
    specialEffect_.setI16(20, end);
}

void HostRecords::setSpecialEffectModifiers(std::int8_t first, std::int8_t second) {
    specialEffect_.setI8(22, first);
    specialEffect_.setI8(23, second);
}

void HostRecords::setSpecialEffectColumn(int i, std::uint8_t row, std::uint8_t kind) {
    checkIndex("effect column", i, 20);
    specialEffect_.setU8(24 + i, row);
    specialEffect_.setU8(44 + i, kind);
}

void HostRecords::setPartyMember(int k, std::uint8_t present, std::string_view name, std::uint16_t id,
                                 std::uint16_t x, std::int32_t z) {
    checkIndex("party member", k, 8);
    // Offsets below count from the member's own 28 bytes, so member 1 starts at 60. Bytes 22 and
    // 23 are not written and keep what they held.
    FieldView m(party_, 32 + 28 * static_cast<std::size_t>(k), 28);
    m.setU8(0, present);
    m.setText(1, 17, name);
    m.setU16(18, id);
    m.setU16(20, x);
    m.setI32(24, z);
}

void HostRecords::setGuildMember(int i, std::uint8_t flags, std::string_view name) {
    checkIndex("guild member", i, 100);
    // A member is one flag byte and a 21-byte name field, 22 bytes in all; member 2 starts at 355.
    guild_.setU8(311 + 22 * i, flags);
    guild_.setText(311 + 22 * i + 1, 21, name);
}

void HostRecords::setGuildListCount(int list, std::uint8_t count) {
    checkIndex("guild list", list, 2);
    guildLists_.setU8(list == 0 ? 27 : 143, count);
}

void HostRecords::setGuildListEntryName(int list, int entry, std::string_view name) {
    checkIndex("guild list", list, 2);
    checkIndex("guild list entry", entry, 5);
    // Each list is a count byte and five entries of 23 bytes, so the first runs from 27 to 142 and
    // the second starts at 143. Entry 2 of list 1 is at 143 + 1 + 46 = 190 and its name field at
    // 197, filling the entry's last 16 bytes.
    std::size_t at = (list == 0 ? 27 : 143) + 1 + 23 * static_cast<std::size_t>(entry);
    guildLists_.setText(at + 7, 16, name);
}

void HostRecords::setListBoardPages(std::uint16_t current, std::uint16_t count) {
    listBoard_.setU16(0, current);
    listBoard_.setU16(2, count);
}

void HostRecords::setListBoardRow(int i, std::uint8_t state, std::string_view name, std::string_view text,
                                  std::uint16_t id) {
    checkIndex("list board row", i, 9);
    // The board is stored by column, each with nine rows: states from 4, names from 13, texts from
    // 166 and ids from 895. A wider field in one column would move the columns after it.
    listBoard_.setU8(4 + i, state);
    listBoard_.setText(13 + 17 * i, 17, name);
    listBoard_.setText(166 + 81 * i, 81, text);
    listBoard_.setU16(895 + 2 * i, id);
}

void HostRecords::setShopGoodsItem(int i, std::uint16_t id, std::uint16_t word, std::int32_t amount) {
    checkIndex("goods entry", i, 20);
    FieldView(shopGoods_, 0, kShopGoodsSize).setItem(4 + 8 * i, id, word, amount);
}

void HostRecords::setShopGoodsPrice(int i, std::uint32_t money) {
    checkIndex("goods entry", i, 20);
    shopGoods_.setU32(164 + 4 * i, money);
}

void HostRecords::setShopGoodsPremiumPrice(int i, std::uint32_t price) {
    checkIndex("goods entry", i, 20);
    shopGoods_.setU32(342 + 4 * i, price);
}

void HostRecords::setGroupListPages(std::uint16_t current, std::uint16_t count) {
    listBlock_.setU16(0, current);
    listBlock_.setU16(2, count);
}

void HostRecords::setGroupEntry(int i, std::string_view name, std::uint16_t id,
                                std::string_view title, std::int32_t capacity,
                                std::int32_t members, std::int32_t minLevel, std::int32_t maxLevel) {
    checkIndex("group entry", i, 9);
    // An entry is 18 + 2 + 32 + 4 * 4 = 68 bytes. The ninth ends at 8 + 612 = 620, where the
    // ranking entries start.
    const std::size_t at = 8 + 68 * static_cast<std::size_t>(i);
    listBlock_.setText(at, 18, name);
    listBlock_.setU16(at + 18, id);
    listBlock_.setText(at + 20, 32, title);
    listBlock_.setI32(at + 52, capacity);
    listBlock_.setI32(at + 56, members);
    listBlock_.setI32(at + 60, minLevel);
    listBlock_.setI32(at + 64, maxLevel);
}

void HostRecords::setRankingEntry(int i, const void* bytes18) {
    // The limit comes to 1800 / 18 = 100 entries. The caller has to supply 18 readable bytes, as
    // no length is passed.
    checkIndex("ranking entry", i, (2420 - 620) / 18);
    listBlock_.setBytes(620 + 18 * static_cast<std::size_t>(i), bytes18, 18);
}

void HostRecords::setQuizAnswer(int i, std::string_view text) {
    checkIndex("quiz answer", i, 4);
    listBlock_.setText(2932 + 64 * static_cast<std::size_t>(i), 64, text);
}

namespace {

// The records inside the game state block and the companion blocks: name, base, size.
struct Inner {
    const char* name;
    std::size_t base;
    std::size_t size;
};
constexpr Inner kInner[] = {
    {"trade", 2683, 220},
    {"storage1", 2283, 400},
    {"storage2", 3344, 400},
    {"personalShop", 5283, 240},
};

// The first item's offset counts from the base that span() gives, not from the start of the
// buffer: trade's 28 is byte 2683 + 28 = 2711 of the game state.
struct Items {
    const char* name;
    std::size_t first;
    int count;
};
// Trade slots 0..11 are the player's offer, 12..23 the partner's (they follow each other).
constexpr Items kItems[] = {
    {"player", 175, 65},      {"companionA", 175, 65}, {"companionB", 175, 65}, {"companionC", 175, 65},
    {"trade", 28, 24},        {"storage1", 0, 50},     {"storage2", 0, 50},     {"shopGoods", 4, 20},
    {"personalShop", 0, 20},
};

// span() casts this number to Companion, so it has to agree with the enum's values; -1 means the
// name is no companion.
int companionIndex(std::string_view name) {
    if (name == "companionA") return 0;
    if (name == "companionB") return 1;
    if (name == "companionC") return 2;
    return -1;
}

}  // namespace

std::size_t HostRecords::sizeOf(std::string_view name) {
    if (name == "player") return CharacterFields::kCharacterSize;
    if (name == "playerExt") return ExtendedFields::kSize;
    if (companionIndex(name) >= 0) return CharacterFields::kCompanionSize;
    for (const Inner& i : kInner) {
        if (name == i.name) return i.size;
    }
    // Built once, on the first call that gets this far, and used only for the names and sizes of
    // its buffers. An unknown name gives 0.
    static const HostRecords shapes;
    for (const RecordBuffer* r : shapes.all_) {
        if (r->name() == name) return r->size();
    }
    return 0;
}

bool HostRecords::itemList(std::string_view name, ItemList* out) {
    for (const Items& i : kItems) {
        if (name == i.name) {
            out->first = i.first;
            out->count = i.count;
            return true;
        }
    }
    return false;
}

bool HostRecords::span(std::string_view name, Span* out) {
    if (name == "player" || name == "playerExt") {
        // Byte 17 holds the index of the current character, so "player" moves when it changes and
        // an earlier span then points to the old record. With 1 the bases are 773 for "player" and
        // 4256 for "playerExt". A byte of 0xFF reads as -1 and gives false.
        const int s = gameState_.i8(17);
        if (s < 0 || s > 2) return false;
        out->record = &gameState_;
        out->base = name == "player" ? 18 + 755 * static_cast<std::size_t>(s) : 3744 + 512 * static_cast<std::size_t>(s);
        out->size = sizeOf(name);
        return true;
    }
    if (const int c = companionIndex(name); c >= 0) {
        RecordBuffer& block = companionBlock(static_cast<Companion>(c));
        // The same scheme for each companion block: its byte 0 picks the record, and an index
        // outside the block gives false and leaves out unchanged.
        const int s = block.i8(0);
        if (s < 0 || s >= kCompanionRecords) return false;
        out->record = &block;
        out->base = 4 + 760 * static_cast<std::size_t>(s);
        out->size = CharacterFields::kCompanionSize;
        return true;
    }
    for (const Inner& i : kInner) {
        if (name == i.name) {
            out->record = &gameState_;
            out->base = i.base;
            out->size = i.size;
            return true;
        }
    }
    for (RecordBuffer* r : all_) {
        if (r->name() == name) {
            out->record = r;
            out->base = 0;
            out->size = r->size();
            return true;
        }
    }
    return false;
}

void* HostRecords::address(std::string_view nameAndOffset) {
    std::string_view name = nameAndOffset;
    std::size_t offset = 0;
    if (auto plus = nameAndOffset.find('+'); plus != std::string_view::npos) {
        name = nameAndOffset.substr(0, plus);
        std::string_view digits = nameAndOffset.substr(plus + 1);
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), offset);
        // The whole rest has to be a decimal number: "trade+", "trade+12x" and a number too large
        // for offset all give null.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return nullptr;
    }
    Span s;
    // An offset equal to the size is refused, so the pointer returned has at least one byte of the
    // record behind it. How many more there are is for the caller to check.
    if (!span(name, &s) || offset >= s.size) return nullptr;
    return s.record->data() + s.base + offset;
}

std::string HostRecords::describe(const void* address) const {
    for (const RecordBuffer* r : all_) {
        if (r->contains(address)) {
            // The offset is from the start of the whole buffer, and inner records are not named.
            // The address of "trade+28" therefore comes back as the game state's name with +2711.
            auto off = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(r->data());
            return off == 0 ? r->name() : r->name() + "+" + std::to_string(off);
        }
    }
    return {};
}

// Lists the names that span() understands, the buffers first and then the records inside them.
// "player", "playerExt" and the companions are listed even while their index byte is out of range
// and span() would refuse them.
std::vector<std::string> HostRecords::names() const {
    std::vector<std::string> out;
    for (const RecordBuffer* r : all_) out.push_back(r->name());
    out.push_back("player");
    out.push_back("playerExt");
    for (const char* n : {"companionA", "companionB", "companionC"}) out.push_back(n);
    for (const Inner& i : kInner) out.push_back(i.name);
    return out;
}

}  // namespace tolvaren::host
