// Shared fixtures of the quest script tests: scripts in memory, a scratch game folder and the
// description of a script that fills every field.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "npc/QuestScriptFile.h"
#include "platform/soft/SoftPlatform.h"
#include "support/ScratchGameFolder.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren::test {

namespace soft = tolvaren::platform::soft;

// Script bytes kept in an exactly sized heap block, so a read past the end is caught by the
// address sanitizer as well as refused by the reader.
class MemoryScript {
public:
    explicit MemoryScript(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    QuestScriptFile file() const { return QuestScriptFile::fromMemory(bytes_); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// A game folder of its own, removed at the end; the message box record starts empty.
class QuestScriptFolder : public ScratchGameFolder {
public:
    QuestScriptFolder() : ScratchGameFolder("tolvaren-quest") { soft::clearMessageBoxes(); }

    void writeScript(const std::vector<std::uint8_t>& bytes) const { write("quest_scr.bin", bytes); }
    void removeScript() const { remove("quest_scr.bin"); }
};

// Four quests that use every field: full counts, a GBK title, padding bytes that are not 0, 32
// steps, no steps, and a follow-up named twice.
inline std::vector<kit::QuestDef> fullQuestScript() {
    std::vector<kit::QuestDef> quests(4);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        kit::QuestDef& q = quests[i];
        const auto n = static_cast<std::uint16_t>(i + 1);
        q.headerWord = 0xA0B0C000u + n;
        q.questId = n;
        q.title = "Q" + std::to_string(n);
        q.abandonFlag = n % 2;
        q.hostValue = 0x80000000u + n;
        q.startText = "start " + std::to_string(n);
        q.progressText = "progress " + std::to_string(n);
    }
    kit::QuestDef& q1 = quests[0];
    q1.title = "\xC8\xCE\xCE\xF1 one";  // two GBK characters, then ASCII
    for (int c = 0; c < 5; ++c)
        q1.conditions.push_back({c == 4 ? -7 : 1 + c % 2, static_cast<std::uint16_t>(10 + c),
                                 static_cast<std::uint16_t>(0xEE00 + c)});
    for (int k = 0; k < 10; ++k) {
        const auto v = static_cast<std::uint16_t>(k);
        q1.keyedEntries.push_back({v, static_cast<std::uint16_t>(100 + v), static_cast<std::uint16_t>(0xF000 + v),
                                   static_cast<std::uint16_t>(2 * v), 0xFFFF});
    }
    q1.followUpQuest = 4;
    for (int s = 0; s < 2; ++s) {
        kit::QuestStepDef st;
        st.flag = static_cast<std::uint8_t>(s);
        st.npcType = static_cast<std::uint16_t>(600 + s);
        st.npcId = static_cast<std::uint16_t>(s == 0 ? 0 : 9659);
        for (int e = 0; e < 10; ++e) {
            st.tasks.push_back({1 + e % 3, static_cast<std::uint16_t>(e == 0 ? kit::kQuestMoneyItem : 800 + e),
                                -e * 1000, static_cast<std::uint16_t>(0xAB00 + e)});
            st.rewards.push_back({1 + e % 2, static_cast<std::uint16_t>(900 + e), 0x7FFFFFFF - e, 0});
        }
        st.text = "step text " + std::to_string(s);
        st.paddingByte = 0x5A;
        st.unusedByte = 0xC3;
        q1.steps.push_back(st);
    }
    quests[1].followUpQuest = 4;  // the later record wins
    quests[1].conditions = {{2, 1, 0}};
    for (int s = 0; s < 32; ++s) {
        kit::QuestStepDef st;
        st.npcType = static_cast<std::uint16_t>(s);
        st.tasks = {{1, static_cast<std::uint16_t>(s + 1), s, 0}};
        st.text = std::string(2051, static_cast<char>('a' + s % 26));  // fills the field exactly
        quests[2].steps.push_back(st);
    }
    quests[2].startText = std::string(511, 'S');
    // quests[3] has no steps: 1,223 bytes, and the file's last record.
    return quests;
}

}  // namespace tolvaren::test
