// The result codes the surfaces return are DirectDraw's own: facility 0x876 with the code number
// DirectDraw gives each, or the general COM code it reuses.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace tolvaren::test {
namespace {

namespace pf = platform;

// The code fills the low 16 bits under the failure bit and facility, so it must stay below
// 0x10000. For 430, which is 0x1AE, the result is 0x887601AE.
constexpr std::uint32_t directDrawResult(std::uint32_t code) { return 0x88760000u | code; }

struct Code {
    const char* name;
    pf::HResult value;
    std::uint32_t expected;
};

// The last three rows spell out the whole value, because those COM codes do not carry the
// DirectDraw facility.
const Code kCodes[] = {
    {"surface busy", pf::kSurfaceBusy, directDrawResult(430)},
    {"DC already created", pf::kDcAlreadyCreated, directDrawResult(620)},
    {"not locked", pf::kNotLocked, directDrawResult(584)},
    {"surface lost", pf::kSurfaceLost, directDrawResult(450)},
    {"invalid rectangle", pf::kInvalidRect, directDrawResult(150)},
    {"no colour key", pf::kNoColorKey, directDrawResult(215)},
    {"out of video memory", pf::kOutOfVideoMemory, directDrawResult(380)},
    {"generic", pf::kFail, 0x80004005u},
    {"invalid parameters", pf::kInvalidParams, 0x80070057u},
    {"out of memory", pf::kOutOfMemory, 0x8007000Eu},
};

TEST(ResultCodes, EachIsDirectDrawsOwn) {
    // Compared as unsigned, since the expected values have the top bit set; the name tells which
    // row failed.
    for (const Code& c : kCodes)
        EXPECT_EQ(static_cast<std::uint32_t>(c.value), c.expected) << c.name;
}

TEST(ResultCodes, AreDistinctFailures) {
    for (const Code& a : kCodes) {
        // The top bit marks failure, so a failing code is negative as a signed number.
        EXPECT_LT(a.value, 0) << a.name;
        for (const Code& b : kCodes) {
            // Rows are told apart by address, not value, so two rows sharing a code still get
            // compared and fail.
            if (&a != &b) {
                EXPECT_NE(a.value, b.value) << a.name << " / " << b.name;
            }
        }
    }
}

}  // namespace
}  // namespace tolvaren::test
