/*
 * Checks how game file names become paths under the game root, which names are refused, and what
 * file access, file replacement and the tick clock report. ScratchFolder makes its own temporary
 * folder the game root, so a test writes real files there and then uses them through game names
 * with either kind of slash. Refusals are checked both on the resolved path and by trying to open
 * the file. The fake clock is switched off again at the end of its test because it is shared
 * state.
 */
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "PlatformTestSupport.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "support/GbkNames.h"

namespace tolvaren::test {
namespace {

TEST(PlatformFiles, MapsGameNamesUnderTheRootAndKeepsCase) {
    ScratchFolder folder;
    folder.write("rz2/Sw001bt.vz", {'o', 'k'});
    const std::string root = folder.root().string();
    EXPECT_EQ(soft::resolveGamePath("rz2\\Sw001bt.vz"), root + "/rz2/Sw001bt.vz");
    // A "." part is dropped from the path, whereas a ".." part is refused.
    EXPECT_EQ(soft::resolveGamePath("rz2/./x"), root + "/rz2/x");
    std::FILE* f = pf::openFile("rz2\\Sw001bt.vz", "rb");
    ASSERT_NE(f, nullptr);
    char buf[3] = {};
    EXPECT_EQ(std::fread(buf, 1, 2, f), 2u);
    EXPECT_STREQ(buf, "ok");
    std::fclose(f);
    EXPECT_EQ(pf::openFile("rz2\\sw001bt.vz", "rb"), nullptr);  // case is kept
    soft::setGameRoot("");
    EXPECT_EQ(soft::resolveGamePath("msg.dll"), "msg.dll");
}

TEST(PlatformFiles, RefusesNamesThatLeaveTheFolder) {
    ScratchFolder folder;
    // Any ".." part is refused, even where the result would stay inside, as in "a/../b", or end at
    // the root itself, as in "rz2\\..". Leading slashes of both kinds and a drive letter are
    // refused as well.
    const char* refused[] = {"..\\x", "../x", "rz2\\..\\..\\etc\\passwd", "a/../b", "/abs",
                             "\\abs", "C:\\windows\\x", "", "rz2\\..", ".."};
    for (const char* name : refused) {
        EXPECT_EQ(soft::resolveGamePath(name), "") << name;
        EXPECT_EQ(pf::openFile(name, "rb"), nullptr) << name;
    }
    EXPECT_EQ(pf::openFile(nullptr, "rb"), nullptr);
    EXPECT_NE(soft::resolveGamePath("..x\\y.."), "");  // dots inside a name are fine
}

TEST(PlatformFiles, RefusesDeviceNamesInAnyPartWithAnyExtension) {
    ScratchFolder folder;
    folder.write("qe/other.tqd", {});
    // This file exists, so the refusal of "rz2\\con\\w001.vz" below can only come from the name of
    // its folder.
    folder.write("rz2/con/w001.vz", {'B', 'M'});
    // Counts through all subfolders, so a file that a refused name created anywhere under the root
    // would show.
    auto fileCount = [&] {
        int n = 0;
        for (const auto& e : std::filesystem::recursive_directory_iterator(folder.root()))
            n += e.is_regular_file() ? 1 : 0;
        return n;
    };
    // Ordinary files here, devices on the system: refused alike so both back ends agree.
    for (const char* name : {"NUL", "qe/NUL.tqd", "qe/com1.tqd", "rz2/Lpt9.x.y", "aux", "qe/PRN .tqd",
                             "CON.", "rz2\\con\\w001.vz"}) {
        // Case, extensions, a trailing dot and a space before the extension do not hide a device
        // name: "qe/PRN .tqd" and "CON." count as PRN and CON.
        EXPECT_EQ(soft::resolveGamePath(name), "") << name;
        EXPECT_EQ(pf::openFile(name, "wb"), nullptr) << name;
    }
    EXPECT_EQ(fileCount(), 2);
    // Names that only resemble one are files.
    for (const char* name : {"NULL", "qe/COM10.tqd", "qe/com0.tqd", "CONSOLE.txt", "LPT", "xaux.bmp", "qe/\xb0\xa1NUL.tqd"}) {
        std::FILE* f = pf::openFile(name, "wb");
        EXPECT_NE(f, nullptr) << name;
        if (f != nullptr) std::fclose(f);
    }
    // The two files written at the start plus the seven names just opened.
    EXPECT_EQ(fileCount(), 9);
}

// The second byte of a GBK character stays in the name whatever ASCII character it equals;
// real separators still separate, and a real ".." still climbs out and is refused.
TEST(PlatformFiles, EverySecondByteStaysInItsName) {
    ScratchFolder folder;
    const std::string root = folder.root().string();
    int files = 0;
    for (const std::string& code : asciiSecondByteCodes()) {
        SCOPED_TRACE(hexBytes(code));
        // A second byte may equal a backslash. Taken for a separator it would split the character
        // and turn into a slash, and the path would no longer match.
        ASSERT_EQ(soft::resolveGamePath(("qe\\" + code + ".tqd").c_str()), root + "/qe/" + code + ".tqd");
        ASSERT_EQ(soft::resolveGamePath(("rz2\\" + code + "\\w.vz").c_str()), root + "/rz2/" + code + "/w.vz");
        ASSERT_EQ(soft::resolveGamePath((code + "\\..\\..\\x").c_str()), "");
        ASSERT_EQ(soft::resolveGamePath((code + "\\NUL").c_str()), "");
        // A device name only where a real separator ends the part before it.
        std::FILE* f = pf::openFile((code + "CON.bmp").c_str(), "wb");
        // If the second byte passed for a separator, CON would be a part of its own and the open
        // would be refused.
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        ++files;
        ASSERT_TRUE(std::filesystem::exists(folder.root() / (code + "CON.bmp")));
    }
    int found = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.root())) found += e.is_regular_file() ? 1 : 0;
    // The root is listed without its subfolders. Equal counts mean that each code gave a file of
    // its own directly there, and that no two codes ended up with the same name.
    EXPECT_EQ(found, files);
}

// The permission bits decide, also for a process the system lets past them (CI runs as root).
TEST(PlatformFiles, AccessFollowsThePermissionBitsForEveryUser) {
    ScratchFolder folder;
    folder.write("qe/a.tqd", {'x'});
    const std::string file = (folder.root() / "qe" / "a.tqd").string();
    // Mode 0200 shows that the two answers are independent: writable but not readable. With 0000
    // the file still exists although both are denied.
    const struct {
        unsigned mode;
        bool readable;
        bool writable;
    } cases[] = {{0644, true, true}, {0600, true, true}, {0444, true, false}, {0200, false, true}, {0000, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
        const pf::FileAccess access = pf::fileAccess("qe\\a.tqd");
        EXPECT_TRUE(access.exists);
        EXPECT_EQ(access.readable, c.readable);
        EXPECT_EQ(access.writable, c.writable);
    }
    ::chmod(file.c_str(), 0644);
    // A missing file, a missing folder, a name that climbs out and a device name all report
    // nothing there, without an error.
    for (const char* name : {"qe\\none.tqd", "none\\a.tqd", "qe", "..\\a.tqd", "NUL"}) {
        SCOPED_TRACE(name);
        const pf::FileAccess access = pf::fileAccess(name);
        EXPECT_EQ(access.exists, std::string(name) == "qe");  // a folder is there, but no file
        EXPECT_FALSE(access.readable);
        EXPECT_FALSE(access.writable);
    }
}

TEST(PlatformFiles, AReplacedFileKeepsItsPermissions) {
    ScratchFolder folder;
    folder.write("qe/a.tqd", {'o', 'l', 'd'});
    folder.write("qe/a.tqd.tmp", {'n', 'e', 'w'});
    const std::string file = (folder.root() / "qe" / "a.tqd").string();
    // An unusual mode on purpose: a newly created file under the common umask 022 would get 0644,
    // so 0604 can only have come from the replaced file.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    ASSERT_TRUE(pf::replaceFile("qe\\a.tqd.tmp", "qe\\a.tqd"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask removes the file type, which st_mode holds along with the permissions.
    EXPECT_EQ(st.st_mode & 07777u, 0604u);
    std::FILE* f = pf::openFile("qe\\a.tqd", "rb");
    ASSERT_NE(f, nullptr);
    char buf[4] = {};
    EXPECT_EQ(std::fread(buf, 1, 3, f), 3u);
    std::fclose(f);
    EXPECT_STREQ(buf, "new");
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "qe" / "a.tqd.tmp"));
}

TEST(PlatformClock, FakeClockIsSetAndAdvancedAndWraps) {
    soft::setFakeClock(true);
    // Sixteen ticks before the 32-bit counter wraps: adding 0x20 passes zero and ends at 0x10.
    soft::setTickCount(0xFFFFFFF0u);
    EXPECT_EQ(pf::tickCount(), 0xFFFFFFF0u);
    soft::advanceTicks(0x20);
    EXPECT_EQ(pf::tickCount(), 0x10u);
    soft::setFakeClock(false);
    const std::uint32_t a = pf::tickCount();
    const std::uint32_t b = pf::tickCount();
    // Unsigned subtraction gives the right distance even if the real counter wraps between the two
    // reads, while a step backwards would come out as a huge number.
    EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);  // monotonic
}

}  // namespace
}  // namespace tolvaren::test
