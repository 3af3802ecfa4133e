// The quest database of the loaded library: built while the library loads, and the summary
// tables it hands the host through slots 50 and 51.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/soft/SoftPlatform.h"
#include "shell/ShellTestHost.h"
#include "tolvaren/ModuleEntry.h"
#include "shell/ModuleTestProbe.h"
#include "tools/kit/QuestScriptWriter.h"

namespace tolvaren {
namespace {

namespace soft = platform::soft;

constexpr int kInitSlot = 1;
constexpr int kShutdownSlot = 2;
constexpr int kLoadQuestScriptSlot = 50;
constexpr int kFreeQuestScriptSlot = 51;
constexpr std::size_t kSummarySize = 8224;
constexpr std::size_t kStepSummarySize = 252;
constexpr char kMissingText[] = "Can't Read 'quest_scr.bin'";

template <typename R, typename... A>
R callSlot(void* object, int slot, A... args) {
    using Function = R (*)(void*, A...);
    Function* table = *static_cast<Function**>(object);
    return table[slot](object, args...);
}

template <typename T>
T read(const std::uint8_t* p) {
    T value{};
    std::memcpy(&value, p, sizeof value);
    return value;
}

std::size_t missingScriptBoxes() {
    std::size_t n = 0;
    for (const soft::MessageBoxRecord& box : soft::messageBoxes()) {
        if (box.text == kMissingText) ++n;
    }
    return n;
}

// The library as a host loads it. Its static objects are built by this dlopen only when no
// earlier one in the process loaded it, which the check below makes sure of.
class LoadedModule {
public:
    bool load() {
        if (::dlopen(TOLVAREN_TEST_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD) != nullptr) {
            error_ = "the library was already loaded in this process";
            return false;
        }
        library_ = ::dlopen(TOLVAREN_TEST_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        if (library_ == nullptr) {
            error_ = ::dlerror();
            return false;
        }
        const auto classDesc =
            reinterpret_cast<LibClassDescFn>(::dlsym(library_, kLibClassDescSymbol));
        const auto probeFn =
            reinterpret_cast<ModuleTestProbeFn>(::dlsym(library_, kModuleTestProbeSymbol));
        if (classDesc == nullptr || probeFn == nullptr) {
            error_ = "entry points missing";
            return false;
        }
        object = classDesc(0);
        api = static_cast<char*>(object) + sizeof(void*);
        probe = probeFn();
        return object != nullptr;
    }
    ~LoadedModule() {
        if (library_ != nullptr) ::dlclose(library_);
    }
    const std::string& error() const { return error_; }

    std::int32_t loadQuestScript(std::uint8_t** table) {
        return callSlot<std::int32_t>(api, kLoadQuestScriptSlot, table);
    }
    std::int32_t freeQuestScript(std::uint8_t** table) {
        return callSlot<std::int32_t>(api, kFreeQuestScriptSlot, table);
    }
    bool traced(int slot) const {
        for (std::int32_t i = 0; i < probe->traceCount(); ++i) {
            if (probe->traceAt(i) == slot) return true;
        }
        return false;
    }

    void* object = nullptr;
    void* api = nullptr;
    const ModuleTestProbe* probe = nullptr;

private:
    void* library_ = nullptr;
    std::string error_;
};

TEST(QuestDatabaseLibraryTest, LoadQuestScriptHandsTheHostTheScriptsSummaries) {
    soft::clearMessageBoxes();
    LoadedModule module;
    ASSERT_TRUE(module.load()) << module.error();
    EXPECT_EQ(missingScriptBoxes(), 0u) << "the game folder holds the script";
    module.probe->enableTrace(1);

    std::uint8_t* table = nullptr;
    ASSERT_EQ(module.loadQuestScript(&table), 1);
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(module.traced(kLoadQuestScriptSlot));

    // The game folder's script, as the asset kit wrote it.
    const std::vector<kit::QuestDef> quests = kit::sampleQuestScript();
    ASSERT_GE(quests.size(), 60u);
    for (const std::size_t i : {std::size_t{0}, std::size_t{4}, std::size_t{11}, quests.size() - 1}) {
        SCOPED_TRACE(i);
        const kit::QuestDef& q = quests[i];
        const std::uint8_t* s = table + kSummarySize * i;
        EXPECT_EQ(read<std::uint32_t>(s + 0), q.headerWord);
        EXPECT_EQ(read<std::uint16_t>(s + 4), q.questId);
        EXPECT_EQ(s[6], q.conditions.size());
        EXPECT_EQ(read<std::int32_t>(s + 8), q.conditions[0].kind);
        EXPECT_EQ(read<std::uint16_t>(s + 12), q.conditions[0].value);
        EXPECT_EQ(read<std::uint32_t>(s + 48), q.abandonFlag);
        EXPECT_EQ(read<std::uint32_t>(s + 52), q.hostValue);
        EXPECT_EQ(s[56], q.keyedEntries.size());
        ASSERT_EQ(s[158], q.steps.size());
        for (std::size_t k = 0; k < q.steps.size(); ++k) {
            const kit::QuestStepDef& step = q.steps[k];
            const std::uint8_t* st = s + 160 + kStepSummarySize * k;
            EXPECT_EQ(st[0], step.flag);
            EXPECT_EQ(read<std::uint16_t>(st + 2), step.npcType);
            EXPECT_EQ(read<std::uint16_t>(st + 4), step.npcId);
            ASSERT_EQ(st[6], step.tasks.size());
            EXPECT_EQ(read<std::int32_t>(st + 8), step.tasks[0].kind);
            EXPECT_EQ(read<std::uint16_t>(st + 12), step.tasks[0].itemId);
            EXPECT_EQ(read<std::int32_t>(st + 16), step.tasks[0].amount);
            EXPECT_EQ(st[128], step.rewards.size());
        }
        // Steps past the quest's own are zero.
        const std::uint8_t* unused = s + 160 + kStepSummarySize * q.steps.size();
        const std::vector<std::uint8_t> zeros(kStepSummarySize, 0);
        EXPECT_EQ(std::memcmp(unused, zeros.data(), zeros.size()), 0);
    }
    EXPECT_EQ(module.freeQuestScript(&table), 0);
    EXPECT_EQ(table, nullptr);
}

TEST(QuestDatabaseLibraryTest, FreeQuestScriptReleasesOnlyTheTableItHandedOut) {
    LoadedModule module;
    ASSERT_TRUE(module.load()) << module.error();
    module.probe->enableTrace(1);

    std::uint8_t* table = nullptr;
    ASSERT_EQ(module.loadQuestScript(&table), 1);
    std::uint8_t* const handedOut = table;

    // A pointer of the host's own is neither freed nor changed.
    std::array<std::uint8_t, 32> hostBytes{};
    hostBytes.fill(0x5A);
    std::uint8_t* foreign = hostBytes.data();
    module.freeQuestScript(&foreign);
    EXPECT_EQ(foreign, hostBytes.data());
    EXPECT_EQ(hostBytes[0], 0x5A);
    // A pointer into the table is not the table.
    std::uint8_t* inside = handedOut + kSummarySize;
    module.freeQuestScript(&inside);
    EXPECT_EQ(inside, handedOut + kSummarySize);
    // Nothing to free, and no variable at all.
    std::uint8_t* none = nullptr;
    module.freeQuestScript(&none);
    EXPECT_EQ(none, nullptr);
    module.freeQuestScript(nullptr);

    // The table is still whole after all that.
    EXPECT_EQ(read<std::uint16_t>(handedOut + 4), 1);
    std::uint8_t* copy = table;
    module.freeQuestScript(&table);
    EXPECT_EQ(table, nullptr);
    EXPECT_TRUE(module.traced(kFreeQuestScriptSlot));
    // A stale copy of the freed table is left alone rather than freed twice.
    module.freeQuestScript(&copy);
    EXPECT_EQ(copy, handedOut);

    // Loading again hands out a fresh table, freed the same way.
    ASSERT_EQ(module.loadQuestScript(&table), 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(read<std::uint16_t>(table + kSummarySize + 4), 2);
    module.freeQuestScript(&table);
    EXPECT_EQ(table, nullptr);
}

// A game folder with the message library and the skins but no quest script, made the working
// directory for the test's length.
class FolderWithoutScript {
public:
    FolderWithoutScript() {
        const std::filesystem::path assets = TOLVAREN_ASSET_DIR;
        root_ = std::filesystem::temp_directory_path() /
                ("tolvaren-wiring-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_);
        std::filesystem::create_symlink(assets / "msg.dll", root_ / "msg.dll");
        std::filesystem::create_directory_symlink(assets / "rz2", root_ / "rz2");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
    }
    ~FolderWithoutScript() {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    FolderWithoutScript(const FolderWithoutScript&) = delete;
    FolderWithoutScript& operator=(const FolderWithoutScript&) = delete;

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

TEST(QuestDatabaseLibraryTest, MissingScriptShowsItsBoxOnceAtLoadAndAgainAtInit) {
    FolderWithoutScript folder;
    soft::clearMessageBoxes();
    LoadedModule module;
    ASSERT_TRUE(module.load()) << module.error();

    ASSERT_EQ(missingScriptBoxes(), 1u) << "the quest database scans the script while loading";
    const soft::MessageBoxRecord& box = soft::messageBoxes().back();
    EXPECT_EQ(box.text, kMissingText);
    EXPECT_EQ(box.caption, "");
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.type, 0u);  // OK only

    // Slot 50 reports the missing file with the box again and leaves the variable alone.
    std::uint8_t marker = 0;
    std::uint8_t* table = &marker;
    EXPECT_EQ(module.loadQuestScript(&table), 0);
    EXPECT_EQ(table, &marker);
    EXPECT_EQ(missingScriptBoxes(), 2u);

    // The quest window built by init scans once more.
    test::ShellTestHost host;
    ASSERT_EQ(callSlot<std::int32_t>(module.object, kInitSlot, static_cast<HostContext*>(&host)), 0);
    EXPECT_EQ(missingScriptBoxes(), 3u);
    EXPECT_EQ(callSlot<std::int32_t>(module.object, kShutdownSlot, 0), 0);
}

}  // namespace
}  // namespace tolvaren
