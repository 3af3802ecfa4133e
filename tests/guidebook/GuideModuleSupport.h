// The module on the reference host for the guide windows' tests: every host callback recorded,
// the game folder's guide and message texts, mouse messages and frames as the host sends them.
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
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"

namespace tolvaren::test {

// The game folder's guide has entries on the pages of levels 1, 5, 10, 20 ... 100.
class GuideModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        records.extended(0).setFlags(0);
        frames(2);
        recorder.clear();
    }
    bool drawsText(const std::string& text) { return hasText(pass(), text); }
};

}  // namespace tolvaren::test
