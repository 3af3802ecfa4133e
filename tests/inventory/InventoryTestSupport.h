// Shared fixtures of the inventory tests: host record bytes written at the host's offsets, a
// recording hostRequest, table edits that are put back, and a renderer with an icon sheet.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../toolkit/ToolkitTestSupport.h"
#include "items/ItemRecord.h"
#include "items/ItemTable.h"
#include "platform/User.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

inline void putU16(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t v) {
    std::memcpy(bytes.data() + offset, &v, sizeof v);
}
inline void putI32(std::vector<std::uint8_t>& bytes, std::size_t offset, std::int32_t v) {
    std::memcpy(bytes.data() + offset, &v, sizeof v);
}
// One 8-byte item cell: id, durability-or-options word, amount.
inline void putItem(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint16_t id,
                    std::uint16_t word, std::int32_t amount) {
    putU16(bytes, offset, id);
    putU16(bytes, offset + 2, word);
    putI32(bytes, offset + 4, amount);
}

// The selected character (755 bytes: items at 175 + 8 i, money at 727) and the trade record
// (own money at 18), bound as the host binds them.
class PlayerRecords {
public:
    PlayerRecords() : player(755), trade(660) {
        hostBindings().player = player.data();
        hostBindings().trade = trade.data();
    }
    ~PlayerRecords() { hostBindings().clear(); }
    void setItem(int i, std::uint16_t id, std::uint16_t word = 0, std::int32_t amount = 0) {
        putItem(player, 175 + 8 * static_cast<std::size_t>(i), id, word, amount);
    }
    void setMoney(std::uint32_t money) { putI32(player, 727, static_cast<std::int32_t>(money)); }
    void setTradeMoney(std::int32_t money) { putI32(trade, 18, money); }

    std::vector<std::uint8_t> player;
    std::vector<std::uint8_t> trade;
};

// Field changes of the item table for one test; the built-in values come back afterwards.
class TableEdits {
public:
    ~TableEdits() { ItemTable::instance().restore(); }
    void set(int itemId, ItemRecord::Field field, std::int32_t value) {
        ASSERT_TRUE(ItemTable::instance().setField(itemId - 1, field, value));
    }
};

struct HostRequestCall {
    std::int32_t code, a, b, c, d;
    bool operator==(const HostRequestCall&) const = default;
};

// hostRequest registered with a recorder; answer decides what the host says.
class HostRequestRecorder {
public:
    using Answer = std::int32_t (*)(const HostRequestCall& call);
    explicit HostRequestRecorder(Answer answer) {
        answer_ = answer;
        calls_ = &calls;
        hostCallbacks().hostRequest = &record;
    }
    ~HostRequestRecorder() {
        hostCallbacks() = HostCallbacks{};
        calls_ = nullptr;
    }
    std::vector<HostRequestCall> calls;

private:
    static std::int32_t record(std::int32_t code, std::int32_t a, std::int32_t b, std::int32_t c,
                               std::int32_t d) {
        const HostRequestCall call{code, a, b, c, d};
        if (calls_ != nullptr) calls_->push_back(call);
        return answer_ != nullptr ? answer_(call) : 0;
    }
    static inline Answer answer_ = nullptr;
    static inline std::vector<HostRequestCall>* calls_ = nullptr;
};

// The texts the item drawing uses, with the placeholders their callers pass.
inline kit::MessageTexts itemTexts() {
    kit::MessageTexts t = {
        {190, "P%s"}, {219, "V%d"}, {355, "LEVELS"}, {356, "L%d"}, {543, "D%d/%d"},
        {562, "C%d"}, {722, "NOSALE"}, {1141, "NOCOST"},
    };
    for (unsigned id = 1098; id <= 1105; ++id) t.emplace(id, "N" + std::to_string(id));
    return t;
}

// A renderer with an icon sheet of the asset kit's size in image slot 7 and the item texts.
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        soft::useBuiltinFont(true);
        makeFilledSurface(display.device, *renderer.imageSlot(7), 493, 2407, 0x1234);
        ASSERT_FALSE(renderer.imageSlot(7)->empty());
        folder.write("msg.dll", kit::writeMsgDll(itemTexts()));
        library = pf::loadLibrary("msg.dll");
        ASSERT_NE(library, nullptr);
        setMessageLibrary(library);
    }
    void TearDown() override {
        setMessageLibrary(nullptr);
        if (library != nullptr) pf::freeLibrary(library);
    }

    const DisplaySurface* sheet() { return renderer.imageSlot(7); }
    std::vector<const DrawEntry*> entries() const {
        std::vector<const DrawEntry*> out;
        for (int i = 0; i < renderer.entryCount(); ++i) out.push_back(renderer.entry(i));
        return out;
    }
    std::vector<const DrawEntry*> sprites() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : entries())
            if (e->surface != nullptr) out.push_back(e);
        return out;
    }
    std::vector<const DrawEntry*> texts() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : entries())
            if (e->surface == nullptr && e->text[0] != '\0') out.push_back(e);
        return out;
    }
    std::vector<const DrawEntry*> boxes() const {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry* e : entries())
            if (e->surface == nullptr && e->text[0] == '\0' && e->alpha != 0) out.push_back(e);
        return out;
    }
    void clearList() { renderer.flushDrawList(nullptr); }

    GameFolder folder;
    TestDisplay display;
    Renderer renderer{nullptr};
    pf::ModuleHandle library = nullptr;
    TableEdits table;
};

}  // namespace tolvaren::test
