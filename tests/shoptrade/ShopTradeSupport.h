// Shared fixture of the NPC shop and trade tests: the module started on the reference host's
// context with every host callback recorded and the host records bound. The fixture's own
// hostRequest answers the goods list of one shop and the premium-currency questions the way a
// host would, and is recorded like every other call. The mouse goes in as window messages and
// keys through the platform's key state; the answers come back as recorded host calls, notices
// and the frame's draw list.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/ItemRules.h"
#include "items/ItemTable.h"
#include "platform/UserWindows.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
#include "toolkit/Button.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

// What the fixture's host answers to hostRequest.
struct HostAnswers {
    std::int32_t shop = -1;
    std::vector<std::int32_t> goods;
    std::vector<std::int32_t> rates;  // per entry; 100 when missing
    std::int32_t reportedCount = -1;  // the goods count the host claims; the list's size when -1
    std::int32_t premiumBalance = 0;
    std::int32_t ownPremium = 0;
    std::int32_t partnerPremium = 0;
    std::int32_t maySetPremium = 0;
};
inline HostAnswers& hostAnswers() {
    static HostAnswers answers;
    return answers;
}

inline std::int32_t answerRequest(std::int32_t code, std::int32_t a, std::int32_t b,
                                  std::int32_t c, std::int32_t d) {
    host::CallRecorder::Thunks::hostRequest(code, a, b, c, d);
    const HostAnswers& h = hostAnswers();
    if (code == 4989 && a == h.shop) {
        const auto size = static_cast<std::int32_t>(h.goods.size());
        if (b == 1) return h.reportedCount >= 0 ? h.reportedCount : size;
        if (c < 0 || c >= size) return 0;
        if (b == 2) return h.goods[static_cast<std::size_t>(c)];
        if (b == 3) {
            return c < static_cast<std::int32_t>(h.rates.size())
                       ? h.rates[static_cast<std::size_t>(c)]
                       : 100;
        }
    }
    if (code == 24) {
        switch (a) {
            case 0: return h.premiumBalance;
            case 3: return h.ownPremium;
            case 4: return h.partnerPremium;
            case 5: return h.maySetPremium;
            default: return 0;
        }
    }
    return 0;
}

// The first item id that pred accepts; 0 when none.
inline int findItemId(const std::function<bool(int id, const ItemRecord& r)>& pred) {
    for (int id = 1; id <= ItemTable::kLastItemId; ++id) {
        if (pred(id, ItemTable::instance().record(id))) return id;
    }
    return 0;
}

class ShopTradeTest : public ModuleFixture {
protected:
    // A window opened by a click shows from the next frame on.
    int framesAfterClick() const override { return 2; }

    void beforeInit() override { mi.setHostRequest(&answerRequest); }
    void SetUp() override {
        hostAnswers() = HostAnswers{};
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        player().setLevel(50);
        player().setName("Player");
        player().setMoney(1000);
        frames(2);
        recorder.clear();
    }

    static Point centre(const Button& b) { return centreOf(b); }
    void answerAmount(const char* digits) { typeAmountAndOk(digits); }
    void answerBox(bool yes) {
        ASSERT_EQ(box->visible(), 1);
        click(centre(yes ? box->firstButton() : box->secondButton()));
        frames(1);
    }
    // Enter pressed for a frame, as the key poll sees it.
    void pressEnter() {
        inFront();
        soft::setKeyDown(platform::kVkReturn, true);
        frames(1);
        soft::setKeyDown(platform::kVkReturn, false);
        frames(2);
    }

    std::size_t requestsOf(std::int32_t code) const { return requests(code).size(); }
};

}  // namespace tolvaren::test
