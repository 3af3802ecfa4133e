// Shared fixture of the event window tests: the module linked in and started on the reference
// host's context, every host callback recorded, the host records bound, the host's notices and
// openers called by their operations, mouse messages in, and the draw list and host calls out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

class EventsModuleTest : public ModuleFixture {
protected:
    static constexpr Point kPark{790, 10};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.setShopItem(records.shopGoods().data(), records.listBoard().data(),
                       reinterpret_cast<std::uint32_t*>(records.shopTime().data()));
        mi.bindListBlock(records.listBlock().data());
        moveTo(kPark);
        frames(3);
        recorder.clear();
    }

    void notice(std::int32_t type, std::int32_t a, std::int32_t b) { mi.postSystemNotice(type, a, b); }
    // The button let go where it was pressed, without a move in between.
    void release(Point p) {
        message(kLeftUp, 0, p.first, p.second);
        frames(1);
    }

    const DisplaySurface* slot(int n) { return mi.renderer()->imageSlot(n); }

    static const DrawEntry* findText(const std::vector<DrawEntry>& list, const std::string& text) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.hostDrawn == 0 && text == e.text) return &e;
        return nullptr;
    }
    static std::vector<const DrawEntry*> spritesOf(const std::vector<DrawEntry>& list,
                                                   const DisplaySurface* surface) {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list)
            if (e.surface == surface && surface != nullptr) out.push_back(&e);
        return out;
    }
};

}  // namespace tolvaren::test
