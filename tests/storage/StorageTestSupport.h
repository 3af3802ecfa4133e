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

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "items/InventoryModel.h"
#include "items/SecondPasswordWindow.h"
#include "items/StorageWindow.h"
#include "platform/UserWindows.h"
#include "platform/soft/SoftPlatform.h"
#include "platform/soft/SoftTyping.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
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

class StorageModuleTest : public ModuleFixture {
protected:
    // A window opened by a click shows from the next frame on.
    int framesAfterClick() const override { return 2; }

    void beforeInit() override {
        mi.setHostStorageItemRequest(&seeStorageRequest);
        mi.setHostSecondPasswordItem3(&seeItem3);
        mi.setHostSecondPasswordItem4(&seeItem4);
        mi.setHostSecondPasswordMode5(&seeMode5);
    }
    void SetUp() override {
        hostSeen() = HostSeen{};
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        storage = mi.windows().storageWindow;
        password = mi.windows().secondPasswordWindow;
        ASSERT_NE(storage, nullptr);
        ASSERT_NE(password, nullptr);
        model = storage->inventoryModel();
        ASSERT_NE(model, nullptr);
        player().setLevel(50);
        player().setMoney(1000);
        frames(2);
        recorder.clear();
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

    static Point centre(const Button& b) { return centreOf(b); }
    void answerAmount(const char* digits) { typeAmountAndOk(digits); }
    void cancelAmount() {
        ASSERT_EQ(dialog->visible(), 1);
        click(centre(dialog->cancelButton()));
        frames(1);
    }

    std::vector<std::string> storageCalls() const {
        return callsOf({"hostStorageItemRequest", "hostDepositMoney", "hostStorageSpecialAmount",
                        "hostStorageClosed"});
    }

    StorageWindow* storage = nullptr;
    SecondPasswordWindow* password = nullptr;
    InventoryModel* model = nullptr;
};

}  // namespace tolvaren::test
