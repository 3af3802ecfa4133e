// The module driven by a host built in Microsoft's 32-bit C++ ABI, as the game client is
// (tolvaren-msabi-host.dll, clang for i686-pc-windows-msvc and lld-link): its context returns
// slots 11 and 13 by value, and it calls the module through that compiler's virtual calls.
// This program lends it the display, the window and the records, and checks what it saw.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "host/msabi/MsAbiHostRun.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "chat/SettingsFile.h"
#include "tolvaren/CharacterRecord.h"
#include "tolvaren/GameStateBlock.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::host {
namespace {

using test::kScene;

constexpr const char* kAccount = "msabi-player";
constexpr std::int32_t kPlaySoundSlot = 85;

// What the test host lends, reached from the plain hooks.
struct Lender {
    HostSession session;
    std::string shotPath;
    bool shotTaken = false;
    std::string shotError;
};

void fillScene(HostSession& session) {
    platform::Surface* back = session.host().backBuffer();
    platform::SurfaceDesc desc;
    platform::LockedRect locked;
    if (back == nullptr || back->getSurfaceDesc(&desc) != platform::kOk ||
        back->lock(nullptr, &locked, platform::kLockWait) != platform::kOk)
        return;
    auto* row = static_cast<std::uint8_t*>(locked.bits);
    for (std::uint32_t y = 0; y < desc.height; ++y, row += locked.pitch) {
        auto* px = reinterpret_cast<std::uint16_t*>(row);
        std::fill(px, px + desc.width, kScene);
    }
    back->unlock();
}

void TOLVAREN_CDECL beforeFrame(void* context) {
    auto* lender = static_cast<Lender*>(context);
    HostPlatform::advanceClock(HostSession::kFrameMs);
    fillScene(lender->session);
}

void TOLVAREN_CDECL startupDrawn(void* context) {
    auto* lender = static_cast<Lender*>(context);
    lender->shotTaken = lender->session.screenshot(lender->shotPath, &lender->shotError);
}

msabi::HostServices servicesOf(Lender& lender, const std::string& modulePath) {
    HostRecords& r = lender.session.records();
    msabi::HostServices s;
    s.modulePath = modulePath.c_str();
    s.account = kAccount;
    s.mainWindow = lender.session.host().mainWindow();
    s.displayDevice = lender.session.host().displayDevice();
    s.gameState = r.gameState().data();
    s.companionA = r.companionBlock(HostRecords::kCompanionA).data();
    s.companionB = r.companionBlock(HostRecords::kCompanionB).data();
    s.companionC = r.companionBlock(HostRecords::kCompanionC).data();
    s.companionAStatus = r.companionAStatus().data();
    s.companionCStatus = r.companionCStatus().data();
    s.party = r.party().data();
    s.locationNumber = r.locationNumber();
    s.particleSwitch = r.particleSwitch();
    s.orbStyleFlag = r.orbStyleFlag();
    s.specialEffect = r.specialEffect().data();
    s.guild = r.guild().data();
    s.guildLists = r.guildLists().data();
    s.shopGoods = r.shopGoods().data();
    s.listBoard = r.listBoard().data();
    s.shopTime = reinterpret_cast<std::uint32_t*>(r.shopTime().data());
    s.listBlock = r.listBlock().data();
    s.beforeFrame = &beforeFrame;
    s.startupDrawn = &startupDrawn;
    s.context = &lender;
    return s;
}

// The sounds of the calls first..end-1, as (category, sound) pairs.
std::vector<std::pair<std::uint32_t, std::uint32_t>> soundsBetween(const msabi::RunReport& report, int first,
                                                                   int last) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> sounds;
    const int end = std::min(last, msabi::RunReport::kMaxCalls);
    for (int i = first; i < end; ++i) {
        const msabi::RecordedCall& c = report.calls[i];
        if (c.slot == kPlaySoundSlot && c.argCount == 2) sounds.emplace_back(c.args[0], c.args[1]);
    }
    return sounds;
}

class MsAbiHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The account's settings file, under the name the module must build from slot 11:
        // its sliders reach the game state block only when the module reads that file.
        CreateDirectoryA("qe", nullptr);
        const CharacterRecord player =
            GameStateBlock(lender.session.records().gameState().data()).character(0);
        SettingsFile file;
        std::uint8_t* entry = file.characterEntry(player.settingsKey());
        entry[SettingsFile::kEntrySliderOne] = 7;
        entry[SettingsFile::kEntrySliderTwo] = 9;
        ASSERT_TRUE(file.saveSettings(kAccount));
        settingsPath = std::string("qe\\") + kAccount + ".tqd";
        lender.shotPath = win32test::programFolder() + "msabi-startup.png";
    }
    void TearDown() override { DeleteFileA(settingsPath.c_str()); }

    Lender lender;
    std::string settingsPath;
};

TEST_F(MsAbiHostTest, LifeCycleSlotsAndMouseThroughTheMicrosoftConvention) {
    HMODULE library = LoadLibraryA((win32test::programFolder() + msabi::kLibraryName).c_str());
    ASSERT_NE(library, nullptr) << msabi::kLibraryName << ": error " << GetLastError();
    const auto run = reinterpret_cast<msabi::RunFn>(reinterpret_cast<void*>(GetProcAddress(library, msabi::kRunSymbol)));
    ASSERT_NE(run, nullptr);
    const std::string modulePath = win32test::modulePath();
    const msabi::HostServices services = servicesOf(lender, modulePath);
    auto report = std::make_unique<msabi::RunReport>();
    ASSERT_EQ(run(&services, report.get()), 0) << "failed at step " << report->failedStep;
    FreeLibrary(library);
    const msabi::RunReport& r = *report;

    // init, 60 frames, the press and release, shutdown, init again, shutdown: each answered.
    EXPECT_EQ(r.initResult, 0);
    EXPECT_EQ(r.shutdownResult, 0);
    EXPECT_EQ(r.secondInitResult, 0);
    EXPECT_EQ(r.secondShutdownResult, 0);
    EXPECT_EQ(r.fieldContext.accountName, 1);
    EXPECT_GE(r.fieldContext.mainWindow, 1);
    EXPECT_GE(r.fieldContext.displayDevice, 60) << "asked anew every frame";
    EXPECT_EQ(r.declaredContext.accountName, 1);

    // Slot 11's text named the settings file the module read.
    const GameStateBlock state(lender.session.records().gameState().data());
    EXPECT_EQ(state.optionSlider1(), 7);
    EXPECT_EQ(state.optionSlider2(), 9);

    // Slot 13's message gave the module its mouse position: the scene is not taken, the bar
    // is, and the press on the character button opens the character window.
    EXPECT_EQ(r.sceneMoveResult, 0);
    EXPECT_EQ(r.barMoveResult, 1);
    EXPECT_EQ(r.pressResult, 1);
    EXPECT_EQ(r.releaseResult, 0);
    EXPECT_GE(r.fieldContext.currentMessage, 5);
    using Sound = std::pair<std::uint32_t, std::uint32_t>;
    EXPECT_EQ(soundsBetween(r, r.firstCallAfterPress, r.callsBeforeShutdown), (std::vector<Sound>{{2, 12}, {2, 5}}));

    // Shut down, the module asks the host nothing and calls none of its functions.
    EXPECT_EQ(r.moveAfterShutdownResult, static_cast<std::int32_t>(0x80004005u));
    EXPECT_EQ(r.callsAfterShutdownInput, r.callsAtShutdown);
    EXPECT_EQ(r.fieldContext.currentMessage, r.atShutdown.currentMessage);
    EXPECT_EQ(r.fieldContext.displayDevice, r.atShutdown.displayDevice);

    // The second life answers through the context built on the module's own declaration.
    EXPECT_GE(r.declaredContext.currentMessage, 1);
    EXPECT_EQ(r.secondMoveResult, 1);
    EXPECT_GE(r.declaredContext.displayDevice, 30);
    EXPECT_LE(r.callCount, msabi::RunReport::kMaxCalls);
    EXPECT_EQ(r.noOperationResults, 0);
    EXPECT_EQ(r.destructorKeptObject, 1);

    // The back buffer after the start-up frames.
    ASSERT_TRUE(lender.shotTaken) << lender.shotError;
    test::Screen screen;
    ASSERT_TRUE(win32test::loadStoredPng(lender.shotPath, &screen));
    test::expectStartupScreen(screen);
}

}  // namespace
}  // namespace tolvaren::host
