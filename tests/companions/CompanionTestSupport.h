// The module linked in and started on the reference host's context with every callback
// recorded, the companion records bound and mouse messages sent through onMouseMessage.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

using Companion = host::HostRecords::Companion;

class CompanionModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        if (HasFatalFailure()) return;
        bindCompanionRecords();
        player().setLevel(70);
        inFront();
        message(kMouseMove, 0, 400, 590);
    }

    host::CharacterFields companion(Companion which) { return records.companion(which, 0); }
    // A companion that is out, with its value at value of maximum.
    void bringOut(Companion which, std::int16_t value = 50, std::int16_t maximum = 100) {
        companion(which).setActive(1);
        companion(which).setHp(value);
        companion(which).setMaxHp(maximum);
    }

    static const DrawEntry* findText(const std::vector<DrawEntry>& list, const char* text) {
        for (const DrawEntry& e : list) {
            if (e.surface == nullptr && std::strcmp(e.text, text) == 0) return &e;
        }
        return nullptr;
    }
    // The companion windows show what a click opened two frames later.
    void click(int x, int y, bool right = false) {
        moveTo(x, y);
        message(right ? kRightDown : kLeftDown, right ? 2 : 1, x, y);
        frames(1);
        message(right ? kRightUp : kLeftUp, 0, x, y);
        frames(2);
    }
    void drag(int fx, int fy, int tx, int ty) { dragInOneMove({fx, fy}, {tx, ty}); }
};

}  // namespace tolvaren::test
