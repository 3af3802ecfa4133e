// Every operation that takes a text, called through its slot with texts that end where the
// host's readable memory ends: each reads its texts through its own bound and no further.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "LoadedModule.h"
#include "TextBounds.h"
#include "host/GuardedText.h"
#include "tolvaren/ApiOperations.def"
#include "tolvaren/MainInterfaceApi.h"

namespace tolvaren {
namespace {

using test::callSlot;

using test::kBounds;
using test::TextBound;

// Every text argument gets the same text; every number the same value.
template <class T>
T argument(const char* text, std::uint32_t number) {
    if constexpr (std::is_same_v<T, const char*>) {
        return text;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<T>(number);
    } else {
        return T{};
    }
}

template <class F>
struct TextCall;
template <class R, class... A>
struct TextCall<R(A...)> {
    static constexpr int kTexts = (0 + ... + (std::is_same_v<A, const char*> ? 1 : 0));
    static constexpr bool kOnlyTextsAndNumbers =
        ((std::is_same_v<A, const char*> || std::is_integral_v<A>) && ...);
    static void call(void* api, int slot, [[maybe_unused]] const char* text,
                     [[maybe_unused]] std::uint32_t number) {
        callSlot<R>(api, slot, argument<A>(text, number)...);
    }
};

struct TextOperation {
    int slot;
    const char* name;
    int texts;
    bool plain;
    void (*call)(void* api, int slot, const char* text, std::uint32_t number);
};
#define TEXT_OPERATION_(slot, name, Ret, params, args)                                      \
    {slot, #name, TextCall<Ret params>::kTexts, TextCall<Ret params>::kOnlyTextsAndNumbers, \
     &TextCall<Ret params>::call},
const TextOperation kOperations[] = {TOLVAREN_API_OPERATIONS(TEXT_OPERATION_)};
#undef TEXT_OPERATION_

const TextOperation* operationNamed(const std::string& name) {
    for (const TextOperation& op : kOperations) {
        if (name == op.name) return &op;
    }
    return nullptr;
}

TEST(HostTextBounds, EveryOperationTakingATextHasItsBound) {
    std::set<std::string> taking;
    for (const TextOperation& op : kOperations) {
        if (op.texts > 0) {
            taking.insert(op.name);
            EXPECT_TRUE(op.plain) << op.name << " takes a record beside its text";
        }
    }
    std::set<std::string> bound;
    for (const TextBound& b : kBounds) bound.insert(b.name);
    EXPECT_EQ(taking, bound);
    EXPECT_EQ(operationNamed("drawNameTag")->texts, 2);
}

class HostTextBoundTest : public test::LoadedModuleTest,
                          public ::testing::WithParamInterface<TextBound> {};

// Numbers that take each operation down its paths: chat line, centre and server notice for
// the colour word; request and dialog kinds; a zero place for the announced name.
constexpr std::uint32_t kNumbers[] = {0, 1, 2, 3, 5, 6, 0x01FFFFFF, 0x02FFFFFF};

// ASCII, digits (a server notice's number), GBK characters, GBK after one ASCII byte (so a cut
// falls on a lead byte), and server notice fields.
const std::string kPatterns[] = {"a", "1", "\xB0\xA1", "x\xB0\xA1", "1,\xB0\xA1,y"};

TEST_P(HostTextBoundTest, ReadsNoFurtherThanItsBound) {
    const TextOperation* op = operationNamed(GetParam().name);
    ASSERT_NE(op, nullptr);
    host::GuardedText guarded;
    ASSERT_TRUE(guarded.ready());
    ASSERT_GE(guarded.pageBytes(), 4096u);
    ASSERT_EQ(init(), 0);
    probe->enableTrace(1);
    // A whole page of text without a terminator, and one that ends just past the bound's last
    // text byte: only the bound's bytes are readable.
    const std::size_t lengths[] = {guarded.pageBytes(), GetParam().bytes - 1};
    for (const std::string& pattern : kPatterns) {
        for (std::size_t length : lengths) {
            for (std::uint32_t number : kNumbers) {
                SCOPED_TRACE(testing::Message() << "length " << length << ", number " << number
                                                << ", pattern " << pattern.size());
                probe->clearTrace();
                op->call(api, op->slot, guarded.place(pattern, length), number);
                ASSERT_EQ(probe->traceCount(), 1);
                EXPECT_EQ(probe->traceAt(0), op->slot);
                // A frame draws what the operation queued or kept.
                callSlot<std::int32_t>(object, 3);
            }
        }
    }
    probe->enableTrace(0);
}

INSTANTIATE_TEST_SUITE_P(, HostTextBoundTest, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<TextBound>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tolvaren
