// The quest database inside the process: built before main from the game folder's script,
// never one of the windows, and the owner of the summary table it hands out.
#include <gtest/gtest.h>

#include <cstdint>

#include "npc/QuestDatabase.h"
#include "npc/QuestWindow.h"
#include "shell/MainInterface.h"
#include "shell/ShellTestHost.h"
#include "toolkit/DisplaySurface.h"
#include "toolkit/WindowManager.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren {
namespace {

TEST(QuestDatabaseTest, BuiltAtLoadAndNeverAWindow) {
    QuestWindow& database = QuestDatabase::instance();
    EXPECT_EQ(database.questCount(), kit::sampleQuestScript().size());
    ASSERT_NE(database.background(), nullptr);
    EXPECT_TRUE(database.background()->empty());
    EXPECT_EQ(database.width(), 0);
    EXPECT_EQ(database.summaryTable(), nullptr);

    MainInterface& mi = mainInterfaceInstance;
    test::ShellTestHost host;
    ASSERT_EQ(mi.init(&host), 0);
    ASSERT_NE(mi.windows().questWindow, nullptr);
    EXPECT_NE(mi.windows().questWindow, &database);
    EXPECT_EQ(mi.windows().questWindow->questCount(), database.questCount());
    for (int i = 0; i < WindowRegistry::kWindowCount; ++i) {
        EXPECT_NE(mi.windowManager()->windowAt(static_cast<std::uint32_t>(i)), &database);
    }
    EXPECT_EQ(mi.windowManager()->findWindow(QuestWindow::kWindowId), mi.windows().questWindow);
    mi.shutdown(0);
    // The database outlives shutdown.
    EXPECT_EQ(database.questCount(), kit::sampleQuestScript().size());
}

TEST(QuestDatabaseTest, SlotsFiftyAndFiftyOneRunOnTheDatabase) {
    MainInterface& mi = mainInterfaceInstance;
    QuestWindow& database = QuestDatabase::instance();
    std::uint8_t* table = nullptr;
    ASSERT_EQ(mi.loadQuestScript(&table), 1);
    EXPECT_EQ(database.summaryTable(), table);
    EXPECT_EQ(mi.freeQuestScript(&table), 0);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(database.summaryTable(), nullptr);
}

}  // namespace
}  // namespace tolvaren
