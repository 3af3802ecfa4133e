// A long session of random input over stocked records, every window opened and closed again
// and again: the heap in use and the open files must not grow, no rule a host relies on may
// break, and the settings file on disk must always be one whole record. ctest runs a short
// session; TOLVAREN_SOAK_FRAMES sets the length (CI runs 100,000 frames).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>

#include "host/ModuleLoader.h"
#include "host/StepDriver.h"
#include "hud/OptionsWindow.h"
#include "items/ItemTable.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "shell/MainInterface.h"
#include "shell/WindowRegistry.h"
#include "tolvaren/HostCallbacks.h"
#include "tolvaren/ModuleEntry.h"
#include "shell/ModuleTestProbe.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(SOAK_ASAN)
#define SOAK_ASAN 1
#endif
#if defined(SOAK_ASAN)
// The sanitizer runtime's count (GCC does not ship the header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tolvaren::test {
namespace {

using host::StepDriver;
using host::StepSource;

std::size_t heapInUse() {
#if defined(SOAK_ASAN)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

int openFiles() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

long soakFrames() {
    const char* v = std::getenv("TOLVAREN_SOAK_FRAMES");
    const long n = v != nullptr ? std::strtol(v, nullptr, 10) : 0;
    return n > 0 ? n : 3000;
}

void stock(host::HostRecords& records) {
    records.setSelectedCharacter(0);
    host::CharacterFields p = records.character(0);
    p.setName("Soaker");
    p.setLevel(60);
    p.setMaxHp(900);
    p.setHp(700);
    p.setMaxMp(400);
    p.setMp(300);
    p.setMoney(2'000'000);
    p.setGuildRole(1);
    // A full bag as a host fills it: one piece in a slot of an item that does not stack.
    const ItemTable& table = ItemTable::instance();
    for (int k = 0; k < host::CharacterFields::kItemCount; ++k) {
        const int id = 1 + (k * 53) % 3000;
        p.setItemAt(k, static_cast<std::uint16_t>(id), 0, table.record(id).stackable() ? 20 : 1);
    }
    for (int k = 0; k < 8; ++k)
        records.setPartyMember(k, 1, "Member" + std::to_string(k), static_cast<std::uint16_t>(100 + k),
                               static_cast<std::uint16_t>(10 * k), 20 * k);
    records.setGuildFlags(1);
    records.setGuildName("Soakers");
    records.setGuildMemberCount(40);
    for (int i = 0; i < 40; ++i) records.setGuildMember(i, 1, "Guildmate" + std::to_string(i));
    host::ExtendedFields e = records.extended(0);
    for (int slot = 0; slot < 5; ++slot) e.setActiveQuest(slot, static_cast<std::uint32_t>(1 + slot * 7));
}

// The saved record is written whole or not at all.
void expectWholeSettings(const std::filesystem::path& file, long frame) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 1872u) << "frame " << frame;
    ASSERT_EQ(bytes[0], 'T') << "frame " << frame;
    ASSERT_EQ(bytes[1], 'Q') << "frame " << frame;
}

TEST(Soak, LongSessionKeepsHeapFilesAndSettings) {
    platform::soft::setGameRoot(TOLVAREN_ASSET_DIR);
    const std::filesystem::path settings = std::filesystem::path(TOLVAREN_ASSET_DIR) / "qe" / "soak.tqd";
    std::filesystem::remove(settings);

    // A player's words: letters, digits, chat command marks and a few Chinese characters.
    StepDriver::Options options{false, false, {"a", "b", "z", "A", "Q", "0", "7", " ", "/", "@", "#", "!", "\r",
                                               "\xc4\xe3", "\xba\xc3", "\xd6\xd0", "\xce\xc4"}};
    StepDriver driver(LibClassDesc(0), options);
    driver.host().setAccountName("soak");
    stock(driver.records());
    ASSERT_EQ(driver.start(), 0);
    void* api = static_cast<char*>(LibClassDesc(0)) + sizeof(void*);
    host::ModuleLoader::callSlot<std::int32_t, std::int32_t>(api, 12, 0);  // the bag as stocked

    const long total = soakFrames();
    const long warmUp = std::min(1000L, total / 3);
    std::mt19937 random(20261219);
    std::vector<std::uint8_t> bytes(96);
    std::size_t heapAfterWarmUp = 0;
    int filesAfterWarmUp = 0;
    std::size_t heapPeak = 0;
    std::size_t firstHalfPeak = 0;
    long frame = 0;
    int service = 0;
    int saves = 0;
    for (long it = 0; frame < total; ++it) {
        // Every window the player can reach: the NPC services one after another, the hotkeys'
        // windows toggled, then random steps over them.
        if (it % 40 == 0) {
            host::ModuleLoader::callSlot<std::int32_t, std::int32_t, std::int32_t>(api, 10, service % 300, 1 + service % 40);
            ++service;
        }
        if (it % 40 == 20) host::ModuleLoader::callSlot<std::int32_t, std::int32_t>(api, 11, 0);
        if (it % 40 == 30) {
            // The options window's save row, as a player saves: the file is rewritten.
            WindowBase* options = mainInterfaceInstance.windows().optionsWindow;
            options->setShown(WindowBase::kOpen, 0);
            options->setFrontRequest(1);
            driver.frames(25);
            const int x = options->x() + 101 + 34;
            const int y = options->y() + 117 + 24 + 11;
            driver.mouse(0x0200, 0, x, y);
            driver.frames(1);
            driver.mouse(0x0201, 1, x, y);
            driver.frames(1);
            driver.mouse(0x0202, 0, x, y);
            driver.frames(1);
            ++saves;
            expectWholeSettings(settings, frame);
            ASSERT_TRUE(std::filesystem::exists(settings)) << "frame " << frame;
        }
        if (it % 10 == 5) {
            driver.key(platform::kVkControl, true);
            const int letter = 'A' + static_cast<int>((it / 10) % 26);
            driver.key(letter, true);
            driver.frames(1);
            driver.key(letter, false);
            driver.key(platform::kVkControl, false);
        }
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
        StepSource in(bytes.data(), bytes.size());
        while (!in.empty()) driver.step(in);
        driver.frames(2);
        frame = static_cast<long>(driver.framesRun());
        expectWholeSettings(settings, frame);
        if (heapAfterWarmUp == 0 && frame >= warmUp) {
            heapAfterWarmUp = heapInUse();
            filesAfterWarmUp = openFiles();
        }
        if (heapAfterWarmUp != 0) {
            const std::size_t now = heapInUse();
            heapPeak = std::max(heapPeak, now);
            if (frame <= total / 2) firstHalfPeak = std::max(firstHalfPeak, now);
        }
    }
    const std::size_t heapAtEnd = heapInUse();
    const int filesAtEnd = openFiles();
    std::printf("soak: %ld frames, %d saves, %llu operations, %llu host calls; heap in use %zu bytes after %ld frames, "
                "%zu at the end (peak %zu in the first half, %zu in all); open files %d and %d\n",
                frame, saves, static_cast<unsigned long long>(driver.operationsRun()),
                static_cast<unsigned long long>(driver.hostCalls()), heapAfterWarmUp, warmUp, heapAtEnd,
                firstHalfPeak, heapPeak, filesAfterWarmUp, filesAtEnd);
    EXPECT_TRUE(driver.violations().empty()) << driver.violations().front();
    EXPECT_EQ(filesAtEnd, filesAfterWarmUp);
    // The heap in use rises and falls with what is open; a leak lifts the second half above the
    // highest point of the first.
    EXPECT_LE(heapPeak, firstHalfPeak + 256 * 1024);
    EXPECT_LE(heapAtEnd, firstHalfPeak + 256 * 1024);
    driver.stop();
    std::filesystem::remove(settings);
}

}  // namespace
}  // namespace tolvaren::test

namespace tolvaren::test {
namespace {

// The checkers themselves: a host function reached after shutdown, a text without its
// terminator and a short grid are each counted.
TEST(StepChecks, CountBrokenRules) {
    platform::soft::setGameRoot(TOLVAREN_ASSET_DIR);
    host::StepDriver driver(LibClassDesc(0), host::StepDriver::Options{});
    ASSERT_EQ(driver.start(), 0);
    const ModuleTestProbe* probe = TolvarenTestProbe();
    auto sendChat = reinterpret_cast<hostfn::hostSendChat>(probe->storedCallback(97));
    auto craft = reinterpret_cast<hostfn::hostCraftFromGrid>(probe->storedCallback(171));
    ASSERT_NE(sendChat, nullptr);
    ASSERT_NE(craft, nullptr);
    const std::size_t before = driver.violations().size();

    std::vector<char> unterminated(host::StepDriver::kTextBound + 16, 'x');
    sendChat(unterminated.data());
    const std::int32_t slots[2] = {1, 2};
    craft(7, 2 + 256 * 3, slots, slots, 0, 0);  // two entries, tool slot 3: within the rules
    craft(1003, 300, slots, slots, 0, 0);
    driver.stop();
    sendChat("late");

    ASSERT_EQ(driver.violations().size(), before + 3);
    EXPECT_NE(driver.violations()[before].find("without a terminator"), std::string::npos);
    EXPECT_NE(driver.violations()[before + 1].find("entry count outside the grid"), std::string::npos);
    EXPECT_NE(driver.violations()[before + 2].find("after shutdown"), std::string::npos);
}

}  // namespace
}  // namespace tolvaren::test

namespace tolvaren::test {
namespace {

// Every input the module fuzz target once stopped on replays with no rule broken.
TEST(FuzzFindings, ReplayWithoutBrokenRules) {
    platform::soft::setGameRoot(TOLVAREN_ASSET_DIR);
    const std::filesystem::path folder = std::filesystem::path(TOLVAREN_SOURCE_DIR) / "fuzz" / "findings" / "fuzz_module";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    host::StepDriver driver(LibClassDesc(0), host::StepDriver::Options{});
    ASSERT_EQ(driver.start(), 0);
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        driver.settle();
        driver.run(bytes.data(), bytes.size());
        EXPECT_TRUE(driver.violations().empty()) << entry.path().filename() << ": " << driver.violations().front();
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace tolvaren::test
