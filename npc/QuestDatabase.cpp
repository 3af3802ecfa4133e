#include "npc/QuestDatabase.h"

#include "npc/ActiveQuestSlot.h"
#include "npc/QuestSummaryTable.h"
#include "npc/QuestWindow.h"
#include "toolkit/DisplaySurface.h"

namespace tolvaren {

namespace {

// The database's background, which stays empty from load to unload. The objects the database
// relies on at unload (this surface, the registry of handed-out summary tables) are first built
// here, during its construction, so they are destroyed after it.
DisplaySurface* prepareBackground() {
    QuestSummaryTable::liveTables();
    static DisplaySurface emptySurface;
    return &emptySurface;
}

struct Database {
    Database() = default;
    ~Database() { QuestSummaryTable::releaseAll(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QuestWindow window{prepareBackground(), 0, 0, 0, 0, 0.0f};
};

// Built while the library loads: the script is scanned then, and its box shown when missing.
Database database;

}  // namespace

QuestWindow& QuestDatabase::instance() { return database.window; }

std::string_view QuestDatabase::questTitleField(std::int32_t quest) {
    const char* title = database.window.questTitle(quest);
    return title != nullptr ? std::string_view(title, ActiveQuestSlot::kTitleSize)
                            : std::string_view();
}

}  // namespace tolvaren
