// Shared fixture of the party, group list and group creation tests: the module on the
// reference host's context with the party block and the list block bound, a named player of
// level 10, and shortcuts to the three windows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "community/GroupCreateDialog.h"
#include "community/GroupListWindow.h"
#include "community/PartyWindow.h"
#include "support/ModuleFixture.h"

namespace tolvaren::test {

class GroupsTest : public ModuleFixture {
protected:
    static constexpr Point kPark{790, 590};
    static constexpr std::uint16_t kSelfId = 11;

    void SetUp() override {
        ModuleFixture::SetUp();
        if (HasFatalFailure()) return;
        mi.bindGroupRecords(records.party().data());
        mi.bindListBlock(records.listBlock().data());
        player().setName("Hero");
        player().setLevel(10);
        inFront();
        moveTo(kPark);
        frames(2);
        recorder.clear();
    }

    PartyWindow* party() const { return mi.windows().partyWindow; }
    GroupListWindow* groups() const { return mi.windows().groupListWindow; }
    GroupCreateDialog* form() const { return mi.windows().groupCreateDialog; }

    // The host's notices that toggle the party window and open the group list.
    void toggleParty() {
        mi.postSystemNotice(9907, 0, 0);
        frames(2);
    }
    void openGroups() {
        mi.postSystemNotice(9903, 0, 0);
        settle();
    }
    // As the group list's Create opens it.
    void openForm() {
        manager->clearFrontRequests();
        form()->setShown(WindowBase::kOpen, 0);
        frames(2);
    }

    // The player in a party as member `selfRow`, other members at the given rows.
    void joinParty(int selfRow, std::initializer_list<int> others) {
        records.setPartyMember(selfRow, 1, "Hero", kSelfId, 0, 0);
        for (int row : others)
            records.setPartyMember(row, 1, "Mate" + std::to_string(row),
                                   static_cast<std::uint16_t>(100 + row), 0, 0);
    }
    // The host names the leader: the player, or someone else.
    void leaderIs(std::int32_t memberId) { recorder.answerRequest(6, memberId); }

    std::vector<std::string> creates() const { return callsOf("hostCreateGroup"); }
    static std::string createCall(const std::string& title, int minLevel, int maxLevel,
                                  int capacity, int option) {
        return "hostCreateGroup \"" + title + "\" " + std::to_string(minLevel) + " " +
               std::to_string(maxLevel) + " " + std::to_string(capacity) + " " +
               std::to_string(option);
    }
};

}  // namespace tolvaren::test
