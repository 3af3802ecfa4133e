// Shared fixture of the system notice tests: the module linked in and started on the reference
// host's context, every host callback recorded, the records bound, and a message library of
// its own whose texts name their number ("T605 %d"), so that every notice shows which text it
// took and with what. The host's notices go in through slot 16 of the interface table.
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
#include "host/HostRecords.h"
#include "host/ModuleLoader.h"
#include "host/ReferenceHost.h"
#include "items/ItemDisplay.h"
#include "platform/User.h"
#include "platform/soft/SoftPlatform.h"
#include "chat/ChatLog.h"
#include "bridge/HostCalls.h"
#include "shell/MainInterface.h"
#include "bridge/WindowIds.h"
#include "shell/WindowRegistry.h"
#include "toolkit/InputState.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/WindowBase.h"
#include "toolkit/WindowManager.h"
#include "tools/kit/MsgDllWriter.h"

namespace tolvaren::test {

constexpr int kPostSystemNoticeSlot = 16;
constexpr const char* kMarker = "#mark";

// "T<id>" and the placeholders its callers pass; a few texts carry newlines and percent signs
// so that the three forms can be told apart.
inline kit::MessageTexts noticeCatalogue() {
    kit::MessageTexts t;
    const auto plain = [&t](unsigned id) { t[id] = "T" + std::to_string(id); };
    const auto with = [&t](unsigned id, const char* placeholders) {
        t[id] = "T" + std::to_string(id) + " " + placeholders;
    };
    const auto range = [](unsigned first, unsigned last, const auto& f) {
        for (unsigned id = first; id <= last; ++id) f(id);
    };
    for (unsigned id : {221u, 270u, 604u, 613u, 614u, 670u, 671u, 690u, 691u, 698u, 701u, 704u,
                        538u, 539u, 741u, 742u, 743u, 855u, 857u, 862u, 863u, 971u, 993u, 998u,
                        1001u, 1025u, 1031u, 1060u, 1063u, 1064u, 1112u, 1121u, 1123u, 1124u,
                        1125u, 1143u, 1145u, 1146u, 1148u, 1149u, 1161u, 1163u, 1166u, 1168u,
                        1170u, 1171u, 1172u, 1178u, 1179u, 1180u, 1203u, 1204u, 1230u, 1232u,
                        1247u, 1248u, 1249u, 1250u, 1254u, 1255u, 1256u, 1304u, 1306u, 1307u,
                        1309u, 1310u, 1311u, 418u, 269u, 246u, 465u, 679u, 966u, 967u, 968u,
                        146u, 145u, 456u, 165u, 454u, 244u, 108u, 1134u, 1243u, 1403u})
        plain(id);
    range(710, 717, plain);
    range(660, 667, plain);
    range(1213, 1217, plain);
    range(1027, 1030, plain);
    range(1107, 1109, plain);
    range(1152, 1155, plain);
    range(1160, 1160, plain);
    range(1162, 1162, plain);
    range(1280, 1302, plain);
    // Plain and unformatted texts keep what a format would change.
    t[220] = "T220 %d";
    t[825] = "T825 100%\nT825b";
    t[970] = "T970 %%";
    t[1169] = "T1169\n\nT1169b";
    for (unsigned id : {321u, 605u, 610u, 611u, 612u, 731u, 886u, 357u, 933u, 934u, 956u, 969u,
                        974u, 999u, 1026u, 726u, 1106u, 1122u, 1128u, 1129u, 1130u, 1142u,
                        1144u, 1150u, 1165u, 1184u, 1206u, 1271u, 1272u})
        with(id, "%d");
    range(718, 720, [&](unsigned id) { with(id, "%d"); });
    range(724, 727, [&](unsigned id) { with(id, "%d"); });
    range(877, 879, [&](unsigned id) { with(id, "%d"); });
    t[876] = "T876 %d\n\nT876b";
    for (unsigned id : {884u, 885u, 894u, 895u, 896u, 996u, 997u}) with(id, "%d");
    range(957, 959, [&](unsigned id) { with(id, "%d"); });
    range(962, 965, [&](unsigned id) { with(id, "%d"); });
    for (unsigned id : {544u, 707u, 708u, 709u, 732u, 960u, 961u, 1136u, 1159u, 1218u, 1224u})
        with(id, "%s");
    for (unsigned id : {1059u, 982u, 983u}) with(id, "%s %d");
    with(1126, "%s%s%s");
    with(1127, "%s%s%s");
    with(932, "%d");
    with(943, "%d");
    t[1000] = "sans-serif";
    return t;
}

class SystemNoticesTest : public ModuleFixture {
protected:
    // Long enough for every slide to end.
    int settleFrames() const override { return 40; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        mi.bindGroupRecords(records.party().data());
        log = chatLogInstance();
        ASSERT_NE(log, nullptr);
        useOwnTexts(noticeCatalogue(), "systemnotices");
        frames(2);
        recorder.clear();
    }

    // The host's call: entry 16 of the interface table, called with the interface part.
    void notice(std::int32_t type, std::int32_t a, std::int32_t b) {
        MainInterfaceApi* api = &mi;
        host::ModuleLoader::callSlot<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(
            api, kPostSystemNoticeSlot, type, a, b);
    }

    // The centre notices posted by one host call, oldest first: a marker goes in first and
    // everything newer than it is what the call added.
    std::vector<ChatLine> posted(std::int32_t type, std::int32_t a, std::int32_t b) {
        log->addCentreNotice(kMarker, 0);
        notice(type, a, b);
        std::vector<ChatLine> out;
        bool markerSeen = false;
        for (const ChatLine& line : log->centreNotices()) {
            if (std::string(line.text) == kMarker) {
                markerSeen = true;
                break;
            }
            out.insert(out.begin(), line);
        }
        EXPECT_TRUE(markerSeen) << "more notices than the area keeps";
        return out;
    }
    static std::vector<std::string> textsOf(const std::vector<ChatLine>& lines) {
        std::vector<std::string> out;
        for (const ChatLine& line : lines) out.emplace_back(line.text);
        return out;
    }

    void setSomeFronts() {
        for (std::uint32_t id : {windowid::kInventoryWindow, windowid::kCharacterWindow})
            manager->findWindow(id)->setFrontRequest(1);
        ASSERT_GE(frontCount(), 2);
    }
    // The windows setSomeFronts put in front have let go of it.
    bool someFrontsCleared() const {
        for (std::uint32_t id : {windowid::kInventoryWindow, windowid::kCharacterWindow})
            if (manager->findWindow(id)->frontRequest() != 0) return false;
        return true;
    }

    static std::string itemNameText(int id) { return getItemName(id - 1); }

    ChatLog* log = nullptr;
};

}  // namespace tolvaren::test
