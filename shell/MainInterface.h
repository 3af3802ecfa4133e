// The module's one interface object: the life cycle the host drives and the 218 host
// interface operations.
#pragma once

#include <array>
#include <cstdint>

#include "tolvaren/HostContext.h"
#include "tolvaren/MainInterfaceApi.h"
#include "tolvaren/PluginObject.h"
#include "shell/WindowRegistry.h"
#include "toolkit/RendererEvents.h"

namespace tolvaren {

class Renderer;
class HudOverlay;
class ChatLog;
class ChatInputLine;
class EffectIconBar;
class NoticePageOpener;
class WindowManager;
class InventoryModel;
class ChatNameList;

// PluginObject is the first base (at the object's start), MainInterfaceApi the second, one
// table pointer further on; the host reaches both by those positions.
class MainInterface final : public PluginObject, public MainInterfaceApi, public RendererEvents {
public:
    MainInterface();
    ~MainInterface();
    MainInterface(const MainInterface&) = delete;
    MainInterface& operator=(const MainInterface&) = delete;

    // The object while it exists (set by the constructor, cleared by the destructor).
    static MainInterface* current();

    // PluginObject.
    void* deletingDestructor(std::uint32_t flags) override;
    std::int32_t init(HostContext* host) override;
    std::int32_t shutdown(std::int32_t ignored) override;
    std::int32_t updateFrame() override;
    std::int32_t noOperation4() override;
    std::int32_t noOperation5() override;
    std::int32_t onMouseMessage() override;

    // MainInterfaceApi.
#define TOLVAREN_MI_DECLARE_OP_(slot, name, Ret, params, args) Ret name params override;
#define TOLVAREN_MI_DECLARE_REG_(slot, name, Ret, params, args) \
    std::int32_t TOLVAREN_CALLBACK_SETTER(name)(hostfn::name function) override;
    TOLVAREN_API_SLOTS(TOLVAREN_MI_DECLARE_OP_, TOLVAREN_MI_DECLARE_REG_)
#undef TOLVAREN_MI_DECLARE_OP_
#undef TOLVAREN_MI_DECLARE_REG_

    // RendererEvents.
    void drawHostEntry(int kind, int x, int y) override;
    void imagesReloaded() override;

    // After the renderer reloaded the image bank: every window gets back its creation skin.
    void reattachWindowSurfaces();

    HostContext* host() const { return host_; }
    Renderer* renderer() const { return renderer_; }
    // The account name copied by init (at most 19 bytes), kept by the chat name list; "" while
    // there is none.
    const char* accountName() const;
    ChatNameList* chatNames() const { return chatNames_; }
    // The 67 windows, one member each (built by init, deleted by shutdown).
    const WindowRegistry& windows() const { return windows_; }
    WindowManager* windowManager() const { return windowManager_; }
    InventoryModel* inventory() const { return inventory_; }
    HudOverlay* hudOverlay() const { return hudOverlay_; }

private:
    // What a host asked for from inside a callback, done when the outermost module call ends.
    struct PendingRequests {
        enum class LifeCycle { None, Shutdown, Init };
        static constexpr int kQuestTables = 4;
        LifeCycle lifeCycle = LifeCycle::None;
        HostContext* host = nullptr;
        std::array<std::uint8_t**, kQuestTables> questTables{};
        int questTableCount = 0;
    };
    void deferLifeCycle(PendingRequests::LifeCycle request, HostContext* host);
    // shutdown's work: everything init built freed, the host's context let go.
    void release();
    void deferQuestTableFree(std::uint8_t** table);
    static void runPendingRequests();

    void applyHostToggle();
    void updateNpcWindowFlag() const;
    // The companion frames follow their records; every frame before the windows draw.
    void updateCompanionFrames();
    // The settings side of the player's item refresh.
    void loadSavedSettings();

    // Members in the order of the life cycle; those still null are built by the subsystems
    // that own them.
    HudOverlay* hudOverlay_ = nullptr;
    ChatLog* chatLog_ = nullptr;
    ChatInputLine* chatInput_ = nullptr;
    WindowRegistry windows_;
    EffectIconBar* effectIconBar_ = nullptr;
    NoticePageOpener* noticePageOpener_ = nullptr;
    WindowManager* windowManager_ = nullptr;
    InventoryModel* inventory_ = nullptr;
    Renderer* renderer_ = nullptr;
    ChatNameList* chatNames_ = nullptr;
    HostContext* host_ = nullptr;
    PendingRequests pending_;
};

// The one object, built when the library is loaded.
extern MainInterface mainInterfaceInstance;

}  // namespace tolvaren
