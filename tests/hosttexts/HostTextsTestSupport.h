// Shared fixture of the host text tests: the module linked in and started on the reference
// host's context, every host callback recorded, the records bound, and a message library of
// its own whose texts name their number ("T273 %s"), so that every notice shows which text
// it took and with what.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/ModuleFixture.h"
#include "host/CallRecorder.h"
#include "hud/CharacterWindow.h"
#include "items/InventoryWindow.h"
#include "host/HostRecords.h"
#include "host/ReferenceHost.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "toolkit/DrawEntry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageBoxWindow.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/Renderer.h"
#include "toolkit/WindowManager.h"
#include "tolvaren/WindowMessage.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

// Each text is "T<id>" followed by the placeholders its callers pass.
inline kit::MessageTexts hostTextCatalogue() {
    kit::MessageTexts t;
    const auto plain = [&t](unsigned id) { t[id] = "T" + std::to_string(id); };
    const auto with = [&t](unsigned id, const char* placeholders) {
        t[id] = "T" + std::to_string(id) + " " + placeholders;
    };
    // Guild results: 273 names the guild, the rest are plain.
    for (unsigned id : {271u, 274u, 294u, 295u, 296u, 297u, 298u, 299u, 300u, 301u, 302u, 303u,
                        304u, 305u, 306u, 307u, 308u, 309u, 311u, 312u, 313u, 314u, 317u, 318u,
                        369u, 370u, 371u, 372u, 373u, 387u, 394u, 395u, 400u, 401u, 402u, 403u,
                        404u, 411u})
        plain(id);
    with(273, "%s");
    for (unsigned id = 346; id <= 348; ++id) with(id, "%d");
    with(389, "%d %d");
    with(390, "%d %d");
    for (unsigned id = 416; id <= 433; ++id) plain(id);
    for (unsigned id : {410u, 391u, 392u, 437u, 438u, 439u, 440u, 441u, 442u, 443u}) plain(id);
    t[244] = "SiegeLabelOfMoreThanNineteenBytes";
    with(434, "%s");
    with(435, "%s");
    with(436, "%s %d %d");
    for (unsigned id : {516u, 517u, 518u, 519u, 520u, 157u, 525u, 526u}) plain(id);
    with(529, "%d");
    for (unsigned id = 180; id <= 187; ++id) with(id, "%d");
    with(673, "%s");
    with(674, "%s %d");
    for (unsigned id : {858u, 859u, 860u, 861u, 862u, 863u, 1054u, 1055u}) with(id, "%s %d");
    for (unsigned id : {257u, 258u, 259u, 260u, 261u, 262u, 263u, 264u, 265u, 831u, 832u, 833u,
                        851u, 852u, 853u, 854u, 855u, 1046u, 1047u, 1048u, 1049u})
        plain(id);
    with(1266, "%s");
    plain(485);
    plain(545);
    with(488, "%s");
    plain(489);
    for (unsigned id : {534u, 573u, 694u, 873u, 874u, 875u, 975u, 976u, 977u}) plain(id);
    for (unsigned id : {603u, 669u, 692u, 693u, 871u, 872u, 978u, 979u, 980u})
        t[id] = "T" + std::to_string(id) + "a\nT" + std::to_string(id) + "b";
    t[1000] = "sans-serif";
    return t;
}

class HostTextsModuleTest : public ModuleFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGuildRecord(records.guild().data());
        log = chatLogInstance();
        ASSERT_NE(log, nullptr);
        useOwnTexts(hostTextCatalogue(), "hosttexts");
        frames(2);
        recorder.clear();
    }

    // Gives some windows a front request, as windows in front have.
    void setSomeFronts() {
        mi.windows().inventoryWindow->setFrontRequest(1);
        mi.windows().characterWindow->setFrontRequest(1);
        ASSERT_GE(frontCount(), 2);
    }

    ChatLog* log = nullptr;
};

}  // namespace tolvaren::test
