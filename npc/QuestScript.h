// The readers of the quest script "quest_scr.bin": records back to back from offset 0, then a
// table of 100 record offsets, then the record count. Every reader opens the file anew, reads
// what it needs and closes it; a failed open shows the missing-file box once.
//
// Every number of the file is checked before it sizes or indexes anything. A file whose trailer
// is missing, or whose count is outside 0..100 or more than its records could hold, is refused:
// the scan finds no quests and no summary table is built. A record whose offset, counts or
// length leave their limits or the record area (the bytes before the offset table) is not read:
// its reader fails, its summary stays zeroed, and a scan stops there. A record whose quest
// number is 0 or above the count is no quest: readers of it fail and a scan passes over it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "npc/ActiveQuestSlot.h"
#include "npc/QuestScriptFile.h"
#include "tolvaren/CharacterExtendedRecord.h"
#include "tolvaren/CharacterRecord.h"

namespace tolvaren {

class QuestScript {
public:
    static constexpr int kMaxRecords = 100;
    static constexpr std::uint64_t kTrailerSize = 4 * kMaxRecords + 4;
    static constexpr std::uint64_t kRecordHeadSize = 199;
    static constexpr std::uint64_t kStepSize = 2304;
    static constexpr std::uint64_t kRecordFixedSize = 1223;

    // Built by every scan, shared by every quest object; quest numbers below 100 only.
    struct Tables {
        std::array<std::uint16_t, kMaxRecords> questIdByRecord{};
        std::array<std::uint16_t, kMaxRecords> precedingQuest{};
        // The records the scan read, from the first; those after them hold no quest.
        std::uint16_t recordsRead = 0;
    };
    static Tables& tables();

    // Quests are numbered from 1, and the file's table finds only as many as its count.
    static bool isQuestNumber(int quest, int count) { return quest >= 1 && quest <= count; }

    // What the last 404 bytes say, once checked.
    struct Trailer {
        std::int32_t count = 0;
        std::uint64_t recordsEnd = 0;  // the offset table's position
    };

    // Many reads of one open script: its trailer and offset table read once, then each record
    // in two reads (its head, then the whole), decoded in place where the file gives it so
    // (see GameDataFile::view), else from a copy in bytes.
    struct Index {
        Trailer trailer;
        bool valid = false;  // the trailer accepted and the table read
        std::array<std::int32_t, kMaxRecords> offsets{};
        std::vector<std::uint8_t> bytes;  // the record read last, when it was copied
    };
    // A record's quest and conditions, as reading it whole gives them.
    struct Conditions {
        std::uint16_t questId = 0;
        std::uint8_t count = 0;
        std::array<QuestCondition, ActiveQuestSlot::kMaxConditions> items{};
    };

    // --- The readers of the game folder's file ---

    // Clears the shared tables and fills them from a sequential read of the records; returns
    // the quest count (0 when the file is missing or refused). window: kRecordsWindow bytes to
    // read through, or empty for a window of its own.
    static std::uint16_t scanQuestFile(std::span<std::uint8_t> window = {});
    // Clears the slot; a negative index leaves it empty and succeeds without opening the file.
    // scriptOpened, when given, tells a missing file from a record the file does not hold.
    static int loadActiveQuest(int recordIndex, ActiveQuestSlot& slot, bool* scriptOpened = nullptr);
    // A negative index only sets the first word to 0 and succeeds. On any failure the buffer
    // is left cleared and the result is 0.
    static int readQuestRecord(int recordIndex, ActiveQuestSlot& buffer);
    // Clears the scratch record and reads quest n into it; its title, or null when the record
    // cannot be read. The text stays valid until the next read into scratch.
    static const char* questTitle(int quest, ActiveQuestSlot& scratch);
    // 1 when every used condition of quest n holds for this character, else 0 (also when the
    // record cannot be read).
    static int questConditionsMet(int quest, const CharacterRecord& character,
                                  const CharacterExtendedRecord& extended);
    // The same from a script already opened, through its index (see readIndex).
    static int questConditionsMet(const QuestScriptFile& file, Index& index, int quest,
                                  const CharacterRecord& character, const CharacterExtendedRecord& extended);
    // loadActiveQuest from a script already opened (a file that is not open reads nothing).
    // stepsUsed: the slot's steps from there on are known to be zero already, so only the
    // ones before it are cleared.
    static int loadActiveQuest(const QuestScriptFile& file, Index& index, int recordIndex, ActiveQuestSlot& slot,
                               int stepsUsed = ActiveQuestSlot::kMaxSteps);
    // Zeroes a slot whose steps from stepsUsed on are zero already: its head, those steps and
    // its texts. A whole slot is some 75 KB, most of it steps no record uses.
    static void clearUsed(ActiveQuestSlot& slot, int stepsUsed);
    // Slot 50: builds a summary table, stores its address in *hostVariable and summaryTable and
    // the count in questCount, and returns 1. A missing file (after its box) or a refused one
    // returns 0 and touches nothing; so does a null hostVariable.
    static std::int32_t loadQuestDatabase(std::uint8_t** hostVariable, std::uint16_t& questCount,
                                          std::uint8_t*& summaryTable);
    // Slot 51: frees *hostVariable when it is a table handed out by loadQuestDatabase and not yet
    // freed, then nulls it (and summaryTable when it held the same table). Any other pointer is
    // neither freed nor changed; false then.
    static bool freeQuestDatabase(std::uint8_t** hostVariable, std::uint8_t*& summaryTable);

    // --- The same reads from any quest script bytes ---

    static bool readTrailer(const QuestScriptFile& file, Trailer& trailer);
    static std::uint16_t scan(const QuestScriptFile& file, Tables& tables);
    static bool readRecord(const QuestScriptFile& file, int recordIndex, ActiveQuestSlot& buffer);
    static void readIndex(const QuestScriptFile& file, Index& index);
    // readRecord through an index of the same file: the same answer and the same record.
    static bool readRecord(const QuestScriptFile& file, Index& index, int recordIndex, ActiveQuestSlot& buffer,
                           int stepsUsed = ActiveQuestSlot::kMaxSteps);
    // Whether readRecord would read the record, with its conditions when it would; every check
    // of a whole read is made, but no record is filled.
    static bool readConditions(const QuestScriptFile& file, Index& index, int recordIndex, Conditions& out);
    // A zeroed table of count summaries with every readable record filled in; false (nothing
    // allocated) when the trailer is refused or memory runs out.
    static bool buildSummaries(const QuestScriptFile& file, std::uint8_t*& table,
                               std::uint16_t& count);
};

}  // namespace tolvaren
