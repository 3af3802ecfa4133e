// A host built as the game client is: Microsoft's 32-bit C++ ABI (clang for
// i686-pc-windows-msvc, linked by lld-link without the Microsoft runtime). It loads
// tolvaren.dll, calls it through its tables with that compiler's own virtual calls, and
// answers the context slots the way that compiler returns records: by value.
#include <cstdint>

#include "host/msabi/MsAbiHostRun.h"
#include "tolvaren/ApiSlotList.def"
#include "tolvaren/HostContext.h"
#include "tolvaren/ModuleEntry.h"
#include "tolvaren/PluginObject.h"

// The few system functions this host needs, declared by hand (no system headers here).
extern "C" {
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* name);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
__declspec(dllimport) int __stdcall FreeLibrary(void* module);
__declspec(dllimport) unsigned long __stdcall GetTickCount();

// The compiler may call these for copies and clears; no runtime provides them.
__attribute__((no_builtin)) void* memcpy(void* to, const void* from, std::size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    const auto* s = static_cast<const unsigned char*>(from);
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
    return to;
}
__attribute__((no_builtin)) void* memset(void* to, int value, std::size_t n) {
    auto* d = static_cast<unsigned char*>(to);
    for (std::size_t i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(value);
    return to;
}
}

namespace tolvaren::msabi {
namespace {

// The module's second table as a host declares it from the operation lists.
namespace fn {
#define MSABI_CALLBACK_TYPE_(slot, name, Ret, params, args) using name = Ret(__cdecl*) params;
TOLVAREN_HOST_CALLBACKS(MSABI_CALLBACK_TYPE_)
#undef MSABI_CALLBACK_TYPE_
}  // namespace fn

class ModuleApi {
public:
#define MSABI_OP_(slot, name, Ret, params, args) virtual Ret name params = 0;
#define MSABI_REG_(slot, name, Ret, params, args) virtual std::int32_t TOLVAREN_CALLBACK_SETTER(name)(fn::name f) = 0;
    TOLVAREN_API_SLOTS(MSABI_OP_, MSABI_REG_)
#undef MSABI_OP_
#undef MSABI_REG_
protected:
    ~ModuleApi() = default;
};

const HostServices* services = nullptr;
RunReport* report = nullptr;
ContextCounts* counts = nullptr;

// Every host function: recorded with its arguments as words.
std::uint32_t word(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::uint32_t word(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

template <class... A>
std::int32_t record(std::int32_t slot, A... a) {
    const std::uint32_t words[] = {0u, word(a)...};
    if (report->callCount < RunReport::kMaxCalls) {
        RecordedCall& call = report->calls[report->callCount];
        call.slot = slot;
        call.argCount = static_cast<std::int32_t>(sizeof...(A));
        for (int i = 0; i < call.argCount && i < 5; ++i) call.args[i] = words[i + 1];
    }
    ++report->callCount;
    // The demo's start answers request 6 with 1.
    if (slot == 214 && sizeof...(A) > 0 && words[1] == 6u) return 1;
    return 0;
}

#define MSABI_ARGS_(...) __VA_OPT__(, ) __VA_ARGS__
#define MSABI_RECORDER_(slot, name, Ret, params, args) \
    Ret __cdecl name params { return record(slot MSABI_ARGS_ args); }
namespace recorders {
TOLVAREN_HOST_CALLBACKS(MSABI_RECORDER_)
}  // namespace recorders
#undef MSABI_RECORDER_

// The game client's own string class: the text pointer first, more behind it, a copy
// constructor and a destructor of its own, so the compiler returns it through a hidden
// result address however small it is.
class HostString {
public:
    explicit HostString(const char* text) : text_(text), length_(lengthOf(text)), capacity_(length_ + 1) {}
    HostString(const HostString& other)
        : text_(other.text_), length_(other.length_), capacity_(other.capacity_), owner_(other.owner_ + 1) {}
    ~HostString() { owner_ = 0; }
    HostString& operator=(const HostString&) = delete;

private:
    static std::int32_t lengthOf(const char* text) {
        std::int32_t n = 0;
        while (text != nullptr && text[n] != '\0') ++n;
        return n;
    }
    const char* text_;
    std::int32_t length_;
    std::int32_t capacity_;
    std::int32_t owner_ = 1;
};

// The window message record, as the system declares it.
struct Message {
    void* window;
    std::uint32_t message;
    std::uint32_t wParam;
    std::int32_t lParam;
    std::uint32_t time;
    std::int32_t x;
    std::int32_t y;
};
static_assert(sizeof(Message) == 28);

Message current{};

// The context as the game client declares it: slots 11 and 13 return their records by value.
class FieldContext {
public:
    virtual std::int32_t slot0() { return 0; }
    virtual std::int32_t slot1() { return 0; }
    virtual std::int32_t slot2() { return 0; }
    virtual std::int32_t slot3() { return 0; }
    virtual std::int32_t slot4() { return 0; }
    virtual std::int32_t slot5() { return 0; }
    virtual std::int32_t slot6() { return 0; }
    virtual std::int32_t slot7() { return 0; }
    virtual std::int32_t slot8() { return 0; }
    virtual std::int32_t slot9() { return 0; }
    virtual std::int32_t slot10() { return 0; }
    virtual HostString accountName() {
        ++counts->accountName;
        return HostString(services->account);
    }
    virtual std::int32_t slot12() { return 0; }
    virtual Message currentMessage() {
        ++counts->currentMessage;
        return current;
    }
    virtual void* mainWindow() {
        ++counts->mainWindow;
        return services->mainWindow;
    }
    virtual std::int32_t slot15() { return 0; }
    virtual std::int32_t slot16() { return 0; }
    virtual std::int32_t slot17() { return 0; }
    virtual std::int32_t slot18() { return 0; }
    virtual std::int32_t slot19() { return 0; }
    virtual std::int32_t slot20() { return 0; }
    virtual std::int32_t slot21() { return 0; }
    virtual std::int32_t slot22() { return 0; }
    virtual std::int32_t slot23() { return 0; }
    virtual void* displayDevice() {
        ++counts->displayDevice;
        return services->displayDevice;
    }
};

// The context on the module's own declaration, compiled here in the Microsoft ABI.
class DeclaredContext final : public HostContext {
public:
    AccountNameText* accountName(AccountNameText* result) override {
        ++counts->accountName;
        result->text = services->account;
        return result;
    }
    WindowMessage* currentMessage(WindowMessage* result) override {
        ++counts->currentMessage;
        result->window = static_cast<platform::WindowHandle>(current.window);
        result->message = current.message;
        result->wParam = current.wParam;
        result->lParam = current.lParam;
        result->time = current.time;
        result->point.x = current.x;
        result->point.y = current.y;
        return result;
    }
    platform::WindowHandle mainWindow() override {
        ++counts->mainWindow;
        return static_cast<platform::WindowHandle>(services->mainWindow);
    }
    platform::DisplayDevice* displayDevice() override {
        ++counts->displayDevice;
        return static_cast<platform::DisplayDevice*>(services->displayDevice);
    }
};

PluginObject* plugin = nullptr;
ModuleApi* api = nullptr;

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        services->beforeFrame(services->context);
        plugin->updateFrame();
    }
}

std::int32_t dispatch(std::uint32_t message, std::uint32_t buttons, int x, int y) {
    current.window = services->mainWindow;
    current.message = message;
    current.wParam = buttons;
    current.lParam = static_cast<std::int32_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                               static_cast<std::uint32_t>(x & 0xFFFF));
    current.time = static_cast<std::uint32_t>(GetTickCount());
    current.x = x;
    current.y = y;
    return plugin->onMouseMessage();
}

void registerCallbacks() {
#define MSABI_REGISTER_(slot, name, Ret, params, args) api->TOLVAREN_CALLBACK_SETTER(name)(&recorders::name);
    TOLVAREN_HOST_CALLBACKS(MSABI_REGISTER_)
#undef MSABI_REGISTER_
}

void bindRecords() {
    const HostServices& s = *services;
    api->bindGameState(s.gameState);
    api->bindCompanionA(s.companionA);
    api->bindCompanionB(s.companionB);
    api->bindCompanionC(s.companionC);
    api->bindCompanionAEffects(s.companionAStatus);
    api->bindCompanionCExtra(s.companionCStatus);
    api->bindGroupRecords(s.party);
    api->bindLocationNumber(s.locationNumber);
    api->bindParticleSwitch(s.particleSwitch);
    api->bindOrbStyleFlag(s.orbStyleFlag);
    api->bindSpecialEffectRecord(s.specialEffect);
    api->bindGuildRecord(s.guild);
    api->bindGuildListsRecord(s.guildLists);
    api->setShopItem(s.shopGoods, s.listBoard, s.shopTime);
    api->bindListBlock(s.listBlock);
}

constexpr std::uint32_t kMouseMove = 0x0200;
constexpr std::uint32_t kLeftDown = 0x0201;
constexpr std::uint32_t kLeftUp = 0x0202;

std::int32_t run() {
    void* library = LoadLibraryA(services->modulePath);
    if (library == nullptr) return 1;
    auto classDesc = reinterpret_cast<LibClassDescFn>(GetProcAddress(library, kLibClassDescSymbol));
    if (classDesc == nullptr) {
        FreeLibrary(library);
        return 2;
    }
    void* object = classDesc(0);
    if (object == nullptr) {
        FreeLibrary(library);
        return 3;
    }
    plugin = static_cast<PluginObject*>(object);
    api = reinterpret_cast<ModuleApi*>(static_cast<char*>(object) + sizeof(void*));

    // The first life: the context as the game client declares it.
    FieldContext field;
    counts = &report->fieldContext;
    registerCallbacks();
    api->bindGameState(services->gameState);
    report->initResult = plugin->init(reinterpret_cast<HostContext*>(&field));
    bindRecords();
    // The player's items, and with them the account's settings file.
    api->loadPlayerItems(0);
    frames(60);
    services->startupDrawn(services->context);
    // Whether the mouse is over a window is what the last frame found at its position.
    dispatch(kMouseMove, 0, 400, 300);
    frames(2);
    report->sceneMoveResult = dispatch(kMouseMove, 0, 400, 300);
    dispatch(kMouseMove, 0, 646, 547);
    frames(2);
    report->barMoveResult = dispatch(kMouseMove, 0, 646, 547);
    report->firstCallAfterPress = report->callCount;
    report->pressResult = dispatch(kLeftDown, 1, 646, 547);
    frames(2);
    report->releaseResult = dispatch(kLeftUp, 0, 646, 547);
    frames(30);
    report->callsBeforeShutdown = report->callCount;
    report->shutdownResult = plugin->shutdown(0);

    // Shut down: the host's input reaches nothing.
    report->callsAtShutdown = report->callCount;
    report->atShutdown = report->fieldContext;
    report->moveAfterShutdownResult = dispatch(kMouseMove, 0, 646, 547);
    frames(3);
    report->callsAfterShutdownInput = report->callCount;

    // The second life: the context on the module's own declaration.
    DeclaredContext declared;
    counts = &report->declaredContext;
    api->bindGameState(services->gameState);
    report->secondInitResult = plugin->init(&declared);
    bindRecords();
    frames(30);
    dispatch(kMouseMove, 0, 646, 547);
    frames(2);
    report->secondMoveResult = dispatch(kMouseMove, 0, 646, 547);
    report->secondShutdownResult = plugin->shutdown(0);
    // The other slots: the two that do nothing, and the deleting destructor a host calls as it
    // deletes the object (the static object is neither destroyed nor freed).
    report->noOperationResults = plugin->noOperation4() | plugin->noOperation5();
    report->destructorKeptObject = plugin->deletingDestructor(1) == object && classDesc(0) == object ? 1 : 0;
    counts = nullptr;
    plugin = nullptr;
    api = nullptr;
    FreeLibrary(library);
    return 0;
}

}  // namespace
}  // namespace tolvaren::msabi

extern "C" __declspec(dllexport) std::int32_t __cdecl TolvarenMsAbiHostRun(
    const tolvaren::msabi::HostServices* services, tolvaren::msabi::RunReport* report) {
    if (services == nullptr || report == nullptr || services->beforeFrame == nullptr ||
        services->startupDrawn == nullptr)
        return -1;
    tolvaren::msabi::services = services;
    tolvaren::msabi::report = report;
    report->failedStep = tolvaren::msabi::run();
    return report->failedStep;
}

extern "C" int __stdcall DllEntry(void*, unsigned long, void*) { return 1; }
