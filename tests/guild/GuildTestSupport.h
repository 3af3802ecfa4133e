// Shared fixture of the guild window tests: the module linked in and started on the reference
// host's context, every host callback recorded, the game state, guild and guild lists records
// bound, mouse messages and typed keys in, and the draw list and host calls out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "community/GuildLeaderWindow.h"
#include "community/GuildMemberWindow.h"
#include "chat/ChatInputLine.h"
#include "support/ModuleFixture.h"

namespace tolvaren::test {

namespace pf = platform;

class GuildModuleTest : public ModuleFixture {
public:
    // Where both guild windows stand once open.
    static constexpr int kX = 8;
    static constexpr int kY = 43;

protected:
    void SetUp() override {
        ModuleFixture::SetUp();
        mi.bindGuildRecord(records.guild().data());
        mi.bindGuildListsRecord(records.guildLists().data());
        inFront();
        leader = mi.windows().guildLeaderWindow;
        member = mi.windows().guildMemberWindow;
        ASSERT_NE(leader, nullptr);
        ASSERT_NE(member, nullptr);
        records.setGuildName("Ashford");
        records.setGuildSecondName("Riverguard");
        moveTo(790, 300);
        frames(2);
        recorder.clear();
    }

    // Opens a window where the player's guild key does, and lets it slide in.
    void open(WindowBase* window) {
        manager->toggleWindow(window->windowId());
        frames(30);
        recorder.clear();
    }

    void type(pf::WindowHandle field, const char* text) { soft::typeText(field, text); }
    void enter(pf::WindowHandle field) { soft::pressKey(field, pf::kVkReturn); }

    // The text arguments the named callback received, oldest first.
    std::vector<std::string> textArgsOf(const char* name) const {
        std::vector<std::string> out;
        for (const host::RecordedCall& c : recorder.calls())
            if (c.name == name && !c.args.empty()) out.push_back(c.args[0].text);
        return out;
    }

    static std::vector<const DrawEntry*> textsAt(const std::vector<DrawEntry>& list, int x) {
        std::vector<const DrawEntry*> out;
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.hostDrawn == 0 && e.text[0] != '\0' && e.x == x)
                out.push_back(&e);
        return out;
    }
    static const DrawEntry* findText(const std::vector<DrawEntry>& list, const std::string& text) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.hostDrawn == 0 && text == e.text) return &e;
        return nullptr;
    }
    static const DrawEntry* textAt(const std::vector<DrawEntry>& list, int x, int y) {
        for (const DrawEntry& e : list)
            if (e.surface == nullptr && e.hostDrawn == 0 && e.x == x && e.y == y) return &e;
        return nullptr;
    }
    // Queued cells of an image slot at a place.
    int spritesAt(const std::vector<DrawEntry>& list, int slot, int x, int y) {
        const DisplaySurface* surface = mi.renderer()->imageSlot(slot);
        int n = 0;
        for (const DrawEntry& e : list) n += e.surface == surface && e.x == x && e.y == y ? 1 : 0;
        return n;
    }
    // The member names a pass drew at the list's column, top row first.
    static std::vector<std::string> namesAt(const std::vector<DrawEntry>& list, int x) {
        std::vector<std::string> out;
        for (const DrawEntry* e : textsAt(list, x)) out.push_back(e->text);
        return out;
    }
    void setMembers(int count) {
        records.setGuildMemberCount(static_cast<std::uint8_t>(count));
        for (int i = 0; i < count && i < 100; ++i)
            records.setGuildMember(i, i % 2 == 0 ? 1 : 0, "member" + std::to_string(i));
    }
    static std::vector<std::string> memberNames(int first, int last) {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i) out.push_back("member" + std::to_string(i));
        return out;
    }

    GuildLeaderWindow* leader = nullptr;
    GuildMemberWindow* member = nullptr;
};

}  // namespace tolvaren::test
