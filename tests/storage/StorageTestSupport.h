// Shared fixture of the storage and second password tests: the module started on the reference
// host's context with every host callback recorded and the host records bound; the mouse goes
// in as window messages, the answers come back as recorded host calls, notices and the frame's
// draw list. The storage request and the password texts are also copied out by the fixture's
// own host functions, as a host would read them during the call.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/SecondPasswordWindow.h"
#include "items/StorageWindow.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "shell/ChatLog.h"
#include "shell/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/AmountEntryDialog.h"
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
using Request = std::array<std::uint8_t, StorageWindow::kRequestBytes>;

// What the fixture's host functions saw during their calls.
struct HostSeen {
    std::vector<Request> requests;
    // The password texts as the host read them, and where the module kept them.
    std::vector<std::string> passwords;
    std::vector<const char*> passwordAddresses;
};
inline HostSeen& hostSeen() {
    static HostSeen seen;
    return seen;
}

inline std::int32_t seeStorageRequest(const std::uint8_t* request) {
    Request copy{};
    if (request != nullptr) std::memcpy(copy.data(), request, copy.size());
    hostSeen().requests.push_back(copy);
    return host::CallRecorder::Thunks::hostStorageItemRequest(request);
}
inline void seePassword(const char* text) {
    hostSeen().passwords.emplace_back(text != nullptr ? text : "");
    hostSeen().passwordAddresses.push_back(text);
}
inline std::int32_t seeItem3(std::int32_t kind, const char* text, std::int32_t slot) {
    seePassword(text);
    return host::CallRecorder::Thunks::hostSecondPasswordItem3(kind, text, slot);
}
inline std::int32_t seeItem4(std::int32_t kind, const char* text, std::int32_t slot) {
    seePassword(text);
    return host::CallRecorder::Thunks::hostSecondPasswordItem4(kind, text, slot);
}
inline std::int32_t seeMode5(const char* text) {
    seePassword(text);
    return host::CallRecorder::Thunks::hostSecondPasswordMode5(text);
}

inline std::uint16_t requestU16(const Request& r, int offset) {
    std::uint16_t v = 0;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}
inline std::int32_t requestI32(const Request& r, int offset) {
    std::int32_t v = 0;
    std::memcpy(&v, r.data() + offset, sizeof v);
    return v;
}

class StorageModuleTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;

    void SetUp() override {
        soft::setFakeClock(true);
        soft::setTickCount(100000);
        inputState().reset();
        hostSeen() = HostSeen{};
        recorder.activate();
#define STORAGE_TEST_REGISTER_(slot, name, Ret, params, args) \
    mi.TOLVAREN_CALLBACK_SETTER(name)(&host::CallRecorder::Thunks::name);
        TOLVAREN_HOST_CALLBACKS(STORAGE_TEST_REGISTER_)
#undef STORAGE_TEST_REGISTER_
        mi.setHostStorageItemRequest(&seeStorageRequest);
        mi.setHostSecondPasswordItem3(&seeItem3);
        mi.setHostSecondPasswordItem4(&seeItem4);
        mi.setHostSecondPasswordMode5(&seeMode5);
        mi.bindGameState(records.gameState().data());
        ASSERT_EQ(mi.init(&host), 0);
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        manager = mi.windowManager();
        ASSERT_NE(manager, nullptr);
        storage = mi.windows().storageWindow;
        password = mi.windows().secondPasswordWindow;
        dialog = mi.windows().amountEntryDialog;
        box = mi.windows().messageBoxWindow;
        ASSERT_NE(storage, nullptr);
        ASSERT_NE(password, nullptr);
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(box, nullptr);
        model = storage->inventoryModel();
        ASSERT_NE(model, nullptr);
        player().setLevel(50);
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

    // The storage opened the way an NPC page opens it: shown, in front, then its page chosen.
    void openStorage(std::int32_t page) {
        storage->setShown(WindowBase::kOpen, 0);
        storage->setFrontRequest(1);
        if (page == StorageWindow::kPageWithdrawItems) {
            storage->openItemPage();
        } else {
            storage->setStoragePage(page);
        }
        frames(25);
        ASSERT_EQ(storage->visible(), 1);
        recorder.clear();
    }
    // The keypad set up and opened as its openers do.
    void openPassword(std::int32_t view, std::int32_t kind, std::int32_t itemSlot) {
        manager->clearFrontRequests();
        password->setupPasswordMode(mi.renderer(), view, kind, itemSlot);
        password->setShown(WindowBase::kOpen, 0);
        password->setFrontRequest(1);
        frames(3);
        ASSERT_EQ(password->visible(), 1);
        recorder.clear();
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
    void click(Point p) {
        moveTo(p);
        message(kLeftDown, 1, p.first, p.second);
        frames(1);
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
    void cancelAmount() {
        ASSERT_EQ(dialog->visible(), 1);
        click(centre(dialog->cancelButton()));
        frames(1);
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
    std::vector<std::string> storageCalls() const {
        return callsOf({"hostStorageItemRequest", "hostDepositMoney", "hostStorageSpecialAmount",
                        "hostStorageClosed"});
    }
    std::size_t clickSounds() const {
        std::size_t n = 0;
        for (const host::RecordedCall& c : recorder.callsOf("hostPlaySound")) {
            n += c.args.size() == 2 && c.args[0].value == 2 && c.args[1].value == 9;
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
    StorageWindow* storage = nullptr;
    SecondPasswordWindow* password = nullptr;
    InventoryModel* model = nullptr;
    AmountEntryDialog* dialog = nullptr;
    MessageBoxWindow* box = nullptr;
};

inline std::string call(const std::string& name, std::initializer_list<long long> args) {
    std::string out = name;
    for (long long a : args) out += " " + std::to_string(a);
    return out;
}

}  // namespace tolvaren::test
