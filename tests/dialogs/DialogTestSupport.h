// Shared fixture of the dialog tests: the generated skins, a window stack holding the message
// box, the notice box and stand-ins for the windows the box answers, every host callback
// recorded, mouse frames driven through the input state on a fake clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "items/ItemDisplay.h"
#include "platform/User.h"
#include "platform/UserWindows.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/NoticeBox.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFieldFamily.h"
#include "toolkit/WindowManager.h"
#include "windows/HostedWindowFixture.h"
#include "windows/WindowTestSupport.h"

namespace tolvaren::test {

// What the box asked of the shop purchase window.
struct PurchaseCall {
    WindowBase* window = nullptr;
    std::int32_t entry = 0;
    std::int32_t amount = 0;
};
inline std::vector<PurchaseCall>& purchaseLog() {
    static std::vector<PurchaseCall> log;
    return log;
}
inline void recordPurchase(WindowBase* window, std::int32_t entry, std::int32_t amount) {
    purchaseLog().push_back({window, entry, amount});
}

class DialogFixture : public HostedWindowFixture {
protected:
    static constexpr std::uint32_t kOtherId = 0xffaa0000u;

    void SetUp() override {
        HostedWindowFixture::SetUp();
        for (int i = 0; i < TextFieldFamily::kFamilyCount; ++i)
            TextFieldFamily::of(static_cast<TextFieldFamily::Id>(i)).reset();
        purchaseLog().clear();
        purchasePremium() = 0;

        box = std::make_unique<MessageBoxWindow>(renderer.imageSlot(255));
        // As the shell hands it over.
        box->setItemIconDrawer(&drawItemIconWithAmount);
        notice = std::make_unique<NoticeBox>(renderer.imageSlot(255));
        other = std::make_unique<TestWindow>(kOtherId, makeSkin(100, 100, 0x1234), 0, 0, 0, 0, 0.0f);
        characterWindow = std::make_unique<TestWindow>(MessageBoxWindow::kCharacterWindowId,
                                                       makeSkin(60, 60, 0x2345), 700, 0, 700,
                                                       0, 0.0f);
        shopWindow = std::make_unique<TestWindow>(MessageBoxWindow::kShopPurchaseWindowId,
                                                  makeSkin(60, 60, 0x3456), 700, 100, 700, 100,
                                                  0.0f);
        box->setManager(&manager);
        manager.addWindow(other.get());
        manager.addWindow(characterWindow.get());
        manager.addWindow(shopWindow.get());
        manager.addWindow(box.get());
        manager.addWindow(notice.get());
        other->setShown(WindowBase::kOpen, 0);
    }

    void TearDown() override {
        box.reset();
        notice.reset();
        purchasePremium() = 0;
        HostedWindowFixture::TearDown();
    }

    // One frame: last frame's draw list goes out, the mouse moves, every window runs.
    void step(std::int32_t mx, std::int32_t my, std::int32_t left = 0) {
        renderer.flushDrawList(&display.device);
        frame(mx, my, left);
        manager.updateWindows(&renderer);
    }
    // Hover, press, release at one point; the release is the frame of the click.
    void click(std::int32_t mx, std::int32_t my) {
        step(mx, my, 0);
        step(mx, my, 1);
        step(mx, my, 0);
    }
    // A frame with the mouse parked where no window is.
    void idle() { step(790, 590, 0); }

    // A question as the windows ask one: kind, sub-kind and values set, front requests
    // cleared, the box opened in front, and the two frames of its set-up run.
    void ask(std::int32_t kind, std::int32_t subKind = 3, std::int32_t value1 = 0,
             std::int32_t value2 = 0, std::int32_t value3 = 0, std::int32_t value4 = 0) {
        box->setMessageKind(kind);
        box->setMessageTitleText("Title", "Text");
        box->setSubKind(subKind);
        box->setValue(1, value1);
        box->setValue(2, value2);
        box->setValue(3, value3);
        box->setValue(4, value4);
        manager.clearFrontRequests();
        box->setShown(WindowBase::kOpen, 0);
        box->setFrontRequest(1);
        idle();
        idle();
    }

    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls())
            out.push_back(host::CallRecorder::formatCall(c));
        return out;
    }

    // Entries of the current draw list.
    std::vector<const DrawEntry*> textsAt(std::int32_t x, std::int32_t y) const {
        std::vector<const DrawEntry*> out;
        for (int i = 0; i < renderer.entryCount(); ++i) {
            const DrawEntry* e = renderer.entry(i);
            if (e->surface == nullptr && e->x == x && e->y == y) out.push_back(e);
        }
        return out;
    }
    std::vector<const DrawEntry*> texts() const {
        std::vector<const DrawEntry*> out;
        for (int i = 0; i < renderer.entryCount(); ++i)
            if (renderer.entry(i)->surface == nullptr) out.push_back(renderer.entry(i));
        return out;
    }
    const DrawEntry* spriteAt(std::int32_t x, std::int32_t y, int slot) {
        const DisplaySurface* s = renderer.imageSlot(slot);
        for (int i = 0; i < renderer.entryCount(); ++i) {
            const DrawEntry* e = renderer.entry(i);
            if (e->surface == s && e->x == x && e->y == y) return e;
        }
        return nullptr;
    }

    // Sends characters to the control that has the keyboard, as typing does.
    static void type(const char* text) {
        for (const char* p = text; *p != '\0'; ++p) {
            pf::sendMessage(pf::getFocus(), pf::kWmChar,
                            static_cast<pf::WParam>(static_cast<unsigned char>(*p)), 0);
        }
    }

    WindowManager manager;
    std::unique_ptr<MessageBoxWindow> box;
    std::unique_ptr<NoticeBox> notice;
    std::unique_ptr<TestWindow> other;
    std::unique_ptr<TestWindow> characterWindow;
    std::unique_ptr<TestWindow> shopWindow;

};

}  // namespace tolvaren::test
