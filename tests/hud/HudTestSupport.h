// Shared fixture of the HUD's module tests: the module linked in and started on the reference
// host's context with every host callback recorded and the host records bound; mouse messages
// go through the module's own dispatch, frames through updateFrame or one overlay pass whose
// draw list is handed back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/HudOverlay.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostBindings.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/TextFormatter.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

inline std::string format(unsigned id, std::initializer_list<FormatArg> args) {
    char out[kTextLineBytes];
    formatText(out, sizeof out, messageText(id), args);
    return out;
}

class HudTest : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindSpecialEffectRecord(records.specialEffect().data());
        hud = mi.hudOverlay();
        ASSERT_NE(hud, nullptr);
        moveMouse(400, 300);
        frames(2);
        recorder.clear();
    }
    void TearDown() override {
        ModuleFixture::TearDown();
        hostBindings().clear();
    }

    void moveMouse(int x, int y) { message(kMouseMove, 0, x, y); }
    // One overlay pass: its draw list, then the frame ends as updateFrame ends it.
    std::vector<DrawEntry> pass(std::uint32_t ms = 16) {
        soft::advanceTicks(ms);
        hud->drawOverlay(*mi.renderer());
        std::vector<DrawEntry> out = queued();
        inputState().endFrame();
        flush();
        return out;
    }
    // An empty text finds nothing.
    static std::vector<DrawEntry> textsOf(const std::vector<DrawEntry>& list, const std::string& text) {
        if (text.empty()) return {};
        return ModuleFixture::textsOf(list, text);
    }

    HudOverlay* hud = nullptr;
};

}  // namespace tolvaren::test
