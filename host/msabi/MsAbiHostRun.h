// The one entry of the Microsoft-ABI test host library (tolvaren-msabi-host.dll): what the
// Windows test host lends it (its display, window and records, a hook per frame) and what it
// reports back. Plain 32-bit words only, so both compilers lay these out alike.
#pragma once

#include <cstdint>

#include "tolvaren/CallingConvention.h"

namespace tolvaren::msabi {

struct HostServices {
    const char* modulePath = nullptr;
    // Slot 11's text, slot 14 and slot 24.
    const char* account = nullptr;
    void* mainWindow = nullptr;
    void* displayDevice = nullptr;
    // Bound before init (the game state block) and after it (the rest), as a host does.
    std::uint8_t* gameState = nullptr;
    std::uint8_t* companionA = nullptr;
    std::uint8_t* companionB = nullptr;
    std::uint8_t* companionC = nullptr;
    std::uint8_t* companionAStatus = nullptr;
    std::uint8_t* companionCStatus = nullptr;
    std::uint8_t* party = nullptr;
    std::int32_t* locationNumber = nullptr;
    std::int32_t* particleSwitch = nullptr;
    std::int32_t* orbStyleFlag = nullptr;
    std::uint8_t* specialEffect = nullptr;
    std::uint8_t* guild = nullptr;
    std::uint8_t* guildLists = nullptr;
    std::uint8_t* shopGoods = nullptr;
    std::uint8_t* listBoard = nullptr;
    std::uint32_t* shopTime = nullptr;
    std::uint8_t* listBlock = nullptr;
    // Before every frame: the clock advanced, the window's messages handled, the scene drawn.
    void(TOLVAREN_CDECL* beforeFrame)(void* context) = nullptr;
    // Once the start-up frames are drawn, before any mouse message.
    void(TOLVAREN_CDECL* startupDrawn)(void* context) = nullptr;
    void* context = nullptr;
};

// One host function the module called: its registration slot and its first five arguments
// as words (pointers by address).
struct RecordedCall {
    std::int32_t slot = 0;
    std::int32_t argCount = 0;
    std::uint32_t args[5] = {};
};

// A context object's answers: how often each slot was asked.
struct ContextCounts {
    std::int32_t accountName = 0;
    std::int32_t currentMessage = 0;
    std::int32_t mainWindow = 0;
    std::int32_t displayDevice = 0;
};

struct RunReport {
    static constexpr int kMaxCalls = 16384;

    // 0 when the run got to its end; else the step that failed (1 no library, 2 no entry
    // point, 3 no object).
    std::int32_t failedStep = -1;
    std::int32_t initResult = -1;
    std::int32_t secondInitResult = -1;
    std::int32_t shutdownResult = -1;
    std::int32_t secondShutdownResult = -1;
    // onMouseMessage: a move over the scene, a move over the bar, the press and the release.
    std::int32_t sceneMoveResult = -1;
    std::int32_t barMoveResult = -1;
    std::int32_t pressResult = -1;
    std::int32_t releaseResult = -1;
    // After shutdown: a mouse move, and the calls and slots asked by a move and some frames.
    std::int32_t moveAfterShutdownResult = -1;
    std::int32_t callsAtShutdown = 0;
    std::int32_t callsAfterShutdownInput = 0;
    ContextCounts atShutdown;
    // Slots 4 and 5 (or-ed), and whether slot 0 with flags 1 handed back the object, which
    // LibClassDesc(0) still gives.
    std::int32_t noOperationResults = -1;
    std::int32_t destructorKeptObject = -1;
    // After the second init: a move, answered by the second context.
    std::int32_t secondMoveResult = -1;
    // The first call recorded after the press, and the first after the frames that follow it.
    std::int32_t firstCallAfterPress = 0;
    std::int32_t callsBeforeShutdown = 0;
    // The field-style context (by-value returns) of the first init and the context built on
    // the module's own declaration of the second.
    ContextCounts fieldContext;
    ContextCounts declaredContext;
    std::int32_t callCount = 0;
    RecordedCall calls[kMaxCalls];
};

using RunFn = std::int32_t(TOLVAREN_CDECL*)(const HostServices* services, RunReport* report);
inline constexpr const char* kRunSymbol = "TolvarenMsAbiHostRun";
inline constexpr const char* kLibraryName = "tolvaren-msabi-host.dll";

}  // namespace tolvaren::msabi
