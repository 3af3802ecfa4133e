// A read-only view of one 368-byte item definition. Numbers are little-endian 32-bit values
// read with memcpy at their offsets; texts are GBK and end within their width.
#pragma once

#include <cstdint>

namespace tolvaren {

class ItemRecord {
public:
    static constexpr int kSize = 368;

    // Offsets of the 32-bit fields.
    enum Field : int {
        Id = 0,
        Code = 36,
        NotUsable = 112,
        Stackable = 116,
        Reserved = 120,
        Icon = 124,
        ShopValue = 128,
        BuyPrice = 132,
        SellPrice = 136,
        ItemData = 140,
        MaxDurability = 144,
        RepairPrice = 148,
        Attack = 152,
        Defence = 156,
        EquipCode = 160,
    };
    static constexpr int kTagOffset = 4;
    static constexpr int kTagWidth = 32;
    static constexpr int kNameOffset = 40;
    static constexpr int kNameWidth = 72;
    static constexpr int kDescriptionOffset = 304;
    static constexpr int kDescriptionWidth = 64;

    explicit ItemRecord(const std::uint8_t* bytes) : bytes_(bytes) {}

    std::int32_t field(Field f) const;

    std::int32_t id() const { return field(Id); }
    std::int32_t code() const { return field(Code); }
    bool notUsable() const { return field(NotUsable) != 0; }
    bool stackable() const { return field(Stackable) != 0; }
    std::int32_t icon() const { return field(Icon); }
    std::int32_t shopValue() const { return field(ShopValue); }
    std::int32_t buyPrice() const { return field(BuyPrice); }
    std::int32_t sellPrice() const { return field(SellPrice); }
    std::int32_t maxDurability() const { return field(MaxDurability); }
    std::int32_t repairPrice() const { return field(RepairPrice); }
    std::int32_t attack() const { return field(Attack); }
    std::int32_t defence() const { return field(Defence); }
    std::int32_t equipCode() const { return field(EquipCode); }

    // A text without its terminator inside its field reads as empty: the host holds the
    // table's address and may have written it.
    const char* tag() const { return text(kTagOffset, kTagWidth); }
    const char* name() const { return text(kNameOffset, kNameWidth); }
    const char* description() const { return text(kDescriptionOffset, kDescriptionWidth); }

    const std::uint8_t* bytes() const { return bytes_; }

private:
    const char* text(int offset, int width) const;

    const std::uint8_t* bytes_;
};

}  // namespace tolvaren
