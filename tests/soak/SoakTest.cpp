// A long session of random input over stocked records, every window opened and closed again
// and again: the heap in use and the open files must not grow, no rule a host relies on may
// break, and the settings file on disk must always be one whole record. ctest runs a short
// session; TOLVAREN_SOAK_FRAMES sets the length (CI runs 100,000 frames).
#include <gtest/gtest.h>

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
#include "items/ItemTable.h"
#include "platform/VirtualKeys.h"
#include "platform/soft/SoftPlatform.h"
#include "tolvaren/ModuleEntry.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(SOAK_ASAN)
#define SOAK_ASAN 1
#endif
#if defined(SOAK_ASAN)
#include <sanitizer/allocator_interface.h>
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
    const long warmUp = std::min(1000L, total / 4);
    std::mt19937 random(20261219);
    std::vector<std::uint8_t> bytes(96);
    std::size_t heapAfterWarmUp = 0;
    int filesAfterWarmUp = 0;
    std::size_t heapPeak = 0;
    long frame = 0;
    int service = 0;
    for (long it = 0; frame < total; ++it) {
        // Every window the player can reach: the NPC services one after another, the hotkeys'
        // windows toggled, then random steps over them.
        if (it % 40 == 0) {
            host::ModuleLoader::callSlot<std::int32_t, std::int32_t, std::int32_t>(api, 10, service % 300, 1 + service % 40);
            ++service;
        }
        if (it % 40 == 20) host::ModuleLoader::callSlot<std::int32_t, std::int32_t>(api, 11, 0);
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
        if (heapAfterWarmUp != 0) heapPeak = std::max(heapPeak, heapInUse());
        if (std::getenv("SOAK_TRACE") && it % 500 == 0) std::printf("trace %ld %zu\n", frame, heapInUse());
    }
    const std::size_t heapAtEnd = heapInUse();
    const int filesAtEnd = openFiles();
    std::printf("soak: %ld frames, %llu operations, %llu host calls; heap in use %zu bytes after %ld frames, "
                "%zu at the end (peak %zu); open files %d and %d\n",
                frame, static_cast<unsigned long long>(driver.operationsRun()),
                static_cast<unsigned long long>(driver.hostCalls()), heapAfterWarmUp, warmUp, heapAtEnd,
                heapPeak, filesAfterWarmUp, filesAtEnd);
    EXPECT_TRUE(driver.violations().empty()) << driver.violations().front();
    EXPECT_EQ(filesAtEnd, filesAfterWarmUp);
    // What a session holds once its windows have all been open (lists, glyphs, queued requests)
    // is reached in the warm-up; the rest of the session may not add to it.
    EXPECT_LE(heapAtEnd, heapAfterWarmUp + 64 * 1024);
    driver.stop();
    std::filesystem::remove(settings);
}

}  // namespace
}  // namespace tolvaren::test
