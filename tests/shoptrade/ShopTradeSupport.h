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
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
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

namespace soft = platform::soft;

using Point = std::pair<int, int>;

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

class ShopTradeTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        hostAnswers() = HostAnswers{};
        recorder.activate();
#define SHOPTRADE_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(SHOPTRADE_TEST_REGISTER_)
#undef SHOPTRADE_TEST_REGISTER_
        mi.setHostRequest(&answerRequest);
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(box, nullptr);
        player().setLevel(50);
        player().setName("Player");
        player().setMoney(1000);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        mi.shutdown(0);
        hostCallbacks() = HostCallbacks{};
        inputState().reset();
        soft::setFakeClock(false);
    }

    host::CharacterFields player() { return records.character(0); }
    void put(int k, int id, std::int32_t amount = 1) {
        player().setItemAt(k, static_cast<std::uint16_t>(id), 0, amount);
        mi.loadPlayerItems(0);
    }

    void message(std::uint32_t number, std::uintptr_t buttons, int x, int y) {
        WindowMessage m;
        m.window = host.mainWindow();
        m.message = number;
        m.wParam = buttons;
        m.lParam = static_cast<std::intptr_t>((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16 |
                                              (static_cast<std::uint32_t>(x) & 0xFFFFu));
        host.setMessage(m);
        mi.onMouseMessage();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            soft::advanceTicks(16);
            mi.updateFrame();
        }
    }
    // One frame whose draw list is handed back before it is drawn.
    std::vector<DrawEntry> pass() {
        soft::advanceTicks(16);
        Renderer* renderer = mi.renderer();
        manager->updateWindows(renderer);
        std::vector<DrawEntry> out;
        for (int i = 0; i < renderer->entryCount(); ++i) out.push_back(*renderer->entry(i));
        inputState().endFrame();
        renderer->flushDrawList(host.displayDevice());
        return out;
    }
    void moveTo(Point p) {
        message(kMouseMove, 0, p.first, p.second);
        frames(1);
    }
    void press(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
    }
    void release(Point p) {
        message(kMouseMove, 1, p.first, p.second);
        frames(1);
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }
    void click(Point p) {
        press(p);
        message(kLeftUp, 0, p.first, p.second);
        // A window opened by the click shows from the next frame on.
        frames(2);
    }
    static Point centre(const Button& b) { return {b.x + b.width / 2, b.y + b.height / 2}; }

    // The digits typed into the open amount dialog, then its OK.
    void answerAmount(const char* digits) {
        ASSERT_EQ(dialog->visible(), 1);
        for (const char* p = digits; *p != '\0'; ++p) {
            soft::typeChar(platform::getFocus(), static_cast<std::uint8_t>(*p));
            frames(1);
        }
        click(centre(dialog->okButton()));
        frames(1);
    }
    void answerBox(bool yes) {
        ASSERT_EQ(box->visible(), 1);
        click(centre(yes ? box->firstButton() : box->secondButton()));
        frames(1);
    }
    // Enter pressed for a frame, as the key poll sees it.
    void pressEnter() {
        soft::setForegroundWindow(host.mainWindow());
        soft::setKeyDown(platform::kVkReturn, true);
        frames(1);
        soft::setKeyDown(platform::kVkReturn, false);
        frames(2);
    }

    std::vector<std::string> callsOf(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls()) {
            for (const char* name : names) {
                if (c.name == name) out.push_back(host::CallRecorder::formatCall(c));
            }
        }
        return out;
    }
    std::size_t clickSounds() const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound")) {
            n += c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9;
        }
        return n;
    }
    std::size_t requestsOf(std::int32_t code) const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostRequest")) {
            n += !c.args.empty() && c.args[0].value == code;
        }
        return n;
    }
    // The newest centre notice, "" when none.
    std::string lastCentreNotice(platform::ColorRef* colour = nullptr) const {
        ChatLog* log = chatLogInstance();
        if (log == nullptr || log->centreNotices().empty()) return "";
        if (colour != nullptr) *colour = log->centreNotices().front().colour;
        return log->centreNotices().front().text;
    }
    static std::string text(unsigned id) { return messageText(id); }
    static bool hasText(const std::vector<DrawEntry>& entries, const std::string& t) {
        for (const DrawEntry& e : entries) {
            if (t == e.text) return true;
        }
        return false;
    }

    MainInterface& mi = mainInterfaceInstance;
    host::ReferenceHost host;
    host::CallRecorder recorder;
    host::HostRecords records;
    WindowManager* manager = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
};

inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

}  // namespace tolvaren::test
