#include <cstdio>

#include "PlatformTestSupport.h"
#include "platform/Clock.h"
#include "platform/Files.h"

namespace tolvaren::test {
namespace {

TEST(PlatformFiles, MapsGameNamesUnderTheRootAndKeepsCase) {
    ScratchFolder folder;
    folder.write("rz2/Sw001bt.vz", {'o', 'k'});
    const std::string root = folder.root().string();
    EXPECT_EQ(soft::resolveGamePath("rz2\\Sw001bt.vz"), root + "/rz2/Sw001bt.vz");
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
    const char* refused[] = {"..\\x", "../x", "rz2\\..\\..\\etc\\passwd", "a/../b", "/abs",
                             "\\abs", "C:\\windows\\x", "", "rz2\\..", ".."};
    for (const char* name : refused) {
        EXPECT_EQ(soft::resolveGamePath(name), "") << name;
        EXPECT_EQ(pf::openFile(name, "rb"), nullptr) << name;
    }
    EXPECT_EQ(pf::openFile(nullptr, "rb"), nullptr);
    EXPECT_NE(soft::resolveGamePath("..x\\y.."), "");  // dots inside a name are fine
}

TEST(PlatformClock, FakeClockIsSetAndAdvancedAndWraps) {
    soft::setFakeClock(true);
    soft::setTickCount(0xFFFFFFF0u);
    EXPECT_EQ(pf::tickCount(), 0xFFFFFFF0u);
    soft::advanceTicks(0x20);
    EXPECT_EQ(pf::tickCount(), 0x10u);
    soft::setFakeClock(false);
    const std::uint32_t a = pf::tickCount();
    const std::uint32_t b = pf::tickCount();
    EXPECT_LT(static_cast<std::uint32_t>(b - a), 1000u);  // monotonic
}

}  // namespace
}  // namespace tolvaren::test
