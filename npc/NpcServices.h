// The host's commands that change what the interface shows as the game goes on: an NPC
// conversation turned into the right page of the NPC dialogue window (or another window), the
// NPC windows closed, leaving and coming back, and the player's stall windows.
#pragma once

#include <cstdint>

namespace tolvaren {

class ChatLog;
class HostContext;
class NoticePageOpener;
class NpcDialogWindow;
class WindowBase;
class WindowManager;

// 0 for the class codes 103, 104, 106 and 108 (as a signed 16-bit value), 1 for every other;
// NPC pages refuse those classes some services.
std::int32_t isUnrestrictedClass(std::int32_t classCode);

class NpcServices {
public:
    // What a service type asks for.
    enum class Service {
        Page,             // the dialogue window on kind
        GuildListsPage,   // kind, unless the guild lists forbid a new page
        GuildRightPage,   // kind, for a player with the guild right only
        GuildStorage,     // the guild storage page, for a player with the guild right only
        NoticePage,       // the notice web page, no NPC window
        HostCall,         // only the host's own NPC call
        RankingWindow,
        GroupListWindow,
        Unknown,          // refused with a notice
    };
    struct Action {
        Service service = Service::Unknown;
        std::uint32_t kind = 0;
        // The NPC number goes to the page as its sub-page.
        bool npcAsSubValue = false;
        // The NPC number is kept as the travel NPC.
        bool keepsTravelNpc = false;
    };

    static constexpr std::int32_t kLoweredFrom = 9000;
    static constexpr std::int32_t kLoweredBy = 3200;
    static constexpr unsigned kUnknownServiceText = 365;
    static constexpr unsigned kNoGuildRightText = 410;

    // Any pointer may be null: what it stands for is then skipped.
    NpcServices(WindowManager* manager, HostContext* host, NoticePageOpener* noticePageOpener,
                ChatLog* chatLog)
        : manager_(manager), host_(host), noticePageOpener_(noticePageOpener), chatLog_(chatLog) {}

    // The action of a service type for an NPC number already lowered.
    static Action actionOf(std::int32_t serviceType, std::int32_t npcNumber);
    // NPC numbers of 9000 and above lose 3200.
    static std::int32_t loweredNpcNumber(std::int32_t npcNumber);
    // The NPCs whose travel page offers travel.
    static bool offersTravel(std::int32_t npcNumber);

    void openNpcService(std::int32_t serviceType, std::int32_t npcNumber);
    void closeNpcWindows();
    // 0 back in the game; 1 leave to the revive state; any other value leave without it.
    void leaveGame(std::int32_t mode);
    void openShop(std::int32_t flag);
    void closeShops();

private:
    WindowBase* window(std::uint32_t id) const;
    NpcDialogWindow* dialog() const;
    void closeGuildWindows();
    // The dialogue window's page state reset for the NPC, then shown unless the page is an
    // NPC's that only answers with a quest step and there is none.
    void showDialog(std::int32_t npcNumber);
    void openNoticePage();
    void redNotice(unsigned text);
    static bool hasGuildRight();

    WindowManager* manager_;
    HostContext* host_;
    NoticePageOpener* noticePageOpener_;
    ChatLog* chatLog_;
};

}  // namespace tolvaren
