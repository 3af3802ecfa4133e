// The module linked in and started on the reference host's context for the travel windows'
// tests: every host callback recorded, the records bound, the player placed by zone, mouse
// messages and frames as the host sends them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "hud/WorldZones.h"
#include "support/ModuleFixture.h"
#include "platform/soft/SoftPlatform.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/WindowMessage.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"

namespace tolvaren::test {

// A world position of the zone, searched on a coarse grid; (-1, -1) when none was found.
inline std::pair<std::int32_t, std::int32_t> positionInZone(std::int32_t zone) {
    for (std::int32_t z = 250; z < 130000; z += 250) {
        for (std::int32_t x = 250; x < 64000; x += 250) {
            if (zoneAt(x, z) == zone) return {x, z};
        }
    }
    return {-1, -1};
}

class TravelModuleTest : public ModuleFixture {
protected:
    void beforeInit() override { player().setLevel(1); }
    void SetUp() override {
        ModuleFixture::SetUp();
        if (HasFatalFailure()) return;
        mi.bindLocationNumber(records.locationNumber());
        frames(2);
        recorder.clear();
    }

    void placeInZone(std::int32_t zone) {
        const auto [x, z] = positionInZone(zone);
        ASSERT_GE(x, 0) << "no position in zone " << zone;
        player().setWorldX(x);
        player().setWorldZ(z);
    }
    void hover(int x, int y) { moveTo(x, y); }
    // A click at (dx, dy) inside the window.
    void clickIn(const WindowBase* w, int dx, int dy) { click(w->x() + dx, w->y() + dy); }

    // The draw entry of the text at (x, y); null when there is none.
    static const DrawEntry* textAt(const std::vector<DrawEntry>& list, int x, int y) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.text[0] != '\0' && e.x == x && e.y == y) return &e;
        return nullptr;
    }
    // The sprite queued at (x, y) from the image slot; null when there is none.
    const DrawEntry* spriteAt(const std::vector<DrawEntry>& list, int x, int y, int slot) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        for (const DrawEntry& e : list)
            if (e.surface == surface && e.x == x && e.y == y) return &e;
        return nullptr;
    }

    // The first argument of every call of the callback.
    std::vector<std::int64_t> firstArgs(const char* name) const {
        std::vector<std::int64_t> out;
        for (const host::RecordedCall& c : recorder.callsOf(name))
            out.push_back(c.args.empty() ? -1 : c.args[0].value);
        return out;
    }
};

}  // namespace tolvaren::test
