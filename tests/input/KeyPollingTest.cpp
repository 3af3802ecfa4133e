// The key masks bit by bit, newly pressed keys, the foreground rule and the Enter-alone latch.
#include "InputTestSupport.h"

namespace tolvaren::test {
namespace {

using KeyPollingTest = InputFixture;

// `mask` is the index into keysHeld and keysPressed, and `bit` is the one bit expected in that
// word. {'G', 1, 0x1} therefore demands keysHeld[1] == 1 while keysHeld[0] stays 0.
struct KeyBit {
    int virtualKey;
    int mask;
    std::uint32_t bit;
};

// Every polled key with the mask bit it lands on (virtual-key codes written out).
constexpr KeyBit kKeyBits[] = {
    {0x0D, 0, 0x1},        {0x70, 0, 0x2},        {0x71, 0, 0x4},        {0x72, 0, 0x8},
    {0x73, 0, 0x10},       {0x74, 0, 0x20},       {0x75, 0, 0x40},       {0x76, 0, 0x80},
    {0x77, 0, 0x100},      {0x78, 0, 0x200},      {0x79, 0, 0x400},      {0x7A, 0, 0x800},
    {0x7B, 0, 0x1000},     {0x09, 0, 0x2000},     {0x1B, 0, 0x4000},     {0x11, 0, 0x8000},
    {0x12, 0, 0x10000},    {'A', 0, 0x20000},     {'C', 0, 0x40000},     {'H', 0, 0x80000},
    {'M', 0, 0x100000},    {'R', 0, 0x200000},    {'Q', 0, 0x400000},    {'Z', 0, 0x800000},
    {0x21, 0, 0x1000000},  {0x22, 0, 0x2000000},  {'F', 0, 0x4000000},   {'S', 0, 0x8000000},
    {'X', 0, 0x10000000},  {'V', 0, 0x20000000},  {'T', 0, 0x40000000},  {'U', 0, 0x80000000},
    {'G', 1, 0x1},         {'W', 1, 0x2},         {'E', 1, 0x4},         {'K', 1, 0x8},
    {'I', 1, 0x10},        {'D', 1, 0x20},        {'P', 1, 0x40},        {0x24, 1, 0x40000000},
    {0x23, 1, 0x80000000},
};

// One key is down at a time, and whole words are compared instead of single bits, so a key that
// also set a second bit, in either word, would fail here.
TEST_F(KeyPollingTest, EachKeyLandsOnItsOwnBitAndNoOther) {
    for (const KeyBit& k : kKeyBits) {
        SCOPED_TRACE(::testing::Message() << "virtual key 0x" << std::hex << k.virtualKey);
        soft::setKeyDown(k.virtualKey, true);
        pollKeys();
        const InputState& in = inputState();
        const std::uint32_t expected[2] = {k.mask == 0 ? k.bit : 0u, k.mask == 1 ? k.bit : 0u};
        EXPECT_EQ(in.keysHeld[0], expected[0]);
        EXPECT_EQ(in.keysHeld[1], expected[1]);
        EXPECT_EQ(in.keysPressed[0], expected[0]);
        EXPECT_EQ(in.keysPressed[1], expected[1]);
        soft::setKeyDown(k.virtualKey, false);
        // This poll with the key up empties both words, so the next key in the table starts from a
        // clean state and counts as newly pressed. `in` is a reference and already shows the new
        // values.
        pollKeys();
        EXPECT_EQ(in.keysHeld[0] | in.keysHeld[1] | in.keysPressed[0] | in.keysPressed[1], 0u);
    }
}

TEST_F(KeyPollingTest, KeysOutsideTheMasksAreNotPolled) {
    press({'B', 'J', 'L', 'N', 'O', 'Y', '1', 0x10 /* Shift */, 0x20 /* Space */, 0x25 /* Left */});
    pollKeys();
    EXPECT_EQ(inputState().keysHeld[0], 0u);
    EXPECT_EQ(inputState().keysHeld[1], 0u);
}

TEST_F(KeyPollingTest, AHeldKeyIsPressedOnlyInItsFirstFrame) {
    press({kF(5)});
    pollKeys();
    // The function keys sit on consecutive bits from F1 at 0x2, so F5 is 0x2 << 4 = 0x20, the
    // value the table gives for 0x74.
    EXPECT_EQ(inputState().keysPressed[0], InputState::kKeyF1 << 4);
    press({'G'});
    pollKeys();
    // F5 stays in keysHeld but leaves keysPressed, while G, which went down since the last poll,
    // is in both. Being newly pressed is decided for each key, not for the frame as a whole.
    EXPECT_EQ(inputState().keysHeld[0], InputState::kKeyF1 << 4);
    EXPECT_EQ(inputState().keysPressed[0], 0u);
    EXPECT_EQ(inputState().keysPressed[1], InputState::kKeyG);
    pollKeys();
    EXPECT_EQ(inputState().keysPressed[1], 0u);
    EXPECT_EQ(inputState().keysHeld[1], InputState::kKeyG);
}

TEST_F(KeyPollingTest, KeysCountOnlyWhileTheGameWindowIsInFront) {
    press({kF(1), 'P'});
    soft::setForegroundWindow(other);
    pollKeys();
    EXPECT_EQ(inputState().keysHeld[0] | inputState().keysHeld[1], 0u);
    EXPECT_EQ(isGameKeyDown(kF(1)), 0);
    soft::setForegroundWindow(nullptr);
    pollKeys();
    EXPECT_EQ(inputState().keysHeld[0] | inputState().keysHeld[1], 0u);

    // Back in front with the keys still held: they are newly pressed again.
    soft::setForegroundWindow(game);
    // The polls in the background left keysHeld empty although the keys were down, so this poll
    // sees both keys go from up to down.
    pollKeys();
    EXPECT_EQ(inputState().keysPressed[0], InputState::kKeyF1);
    EXPECT_EQ(inputState().keysPressed[1], InputState::kKeyP);
    // The cast keeps the low 16 bits. A signed 16-bit result with only its top bit set would
    // otherwise be sign-extended and not equal 0x8000.
    EXPECT_EQ(static_cast<std::uint16_t>(isGameKeyDown(kF(1))), 0x8000u);
    EXPECT_EQ(isGameKeyDown(kF(2)), 0);
}

// With both handles null the foreground window equals the game window, so comparing the two is not
// enough: a null game window has to rule out every key by itself.
TEST_F(KeyPollingTest, NoGameWindowMeansNoKeys) {
    moduleValues().gameWindow = nullptr;
    soft::setForegroundWindow(nullptr);
    press({platform::kVkControl});
    pollKeys();
    EXPECT_EQ(inputState().keysHeld[0], 0u);
    EXPECT_EQ(isGameKeyDown(platform::kVkControl), 0);
}

// Each tap ends with a frame in which no key is newly pressed. Such frames leave the latch alone,
// so the values set by the press can still be read after the tap.
TEST_F(KeyPollingTest, EnterAloneLatchesUntilEscReopensIt) {
    addWindows();
    const InputState& in = inputState();
    tap({platform::kVkReturn});
    EXPECT_EQ(in.enterAlone, 1);
    EXPECT_EQ(in.enterLatchClosed, 0);

    // Enter with another newly pressed key closes the latch.
    tap({platform::kVkReturn, kF(9)});
    EXPECT_EQ(in.enterAlone, 0);
    EXPECT_EQ(in.enterLatchClosed, 1);
    tap({platform::kVkReturn});
    EXPECT_EQ(in.enterAlone, 0);

    // Esc reopens it (and toggles the exit confirmation).
    tap({platform::kVkEscape});
    EXPECT_EQ(in.enterLatchClosed, 0);
    EXPECT_TRUE(isOpen(windowid::kExitConfirmDialog));
    tap({platform::kVkReturn});
    EXPECT_EQ(in.enterAlone, 1);
}

// Enter is no longer newly pressed in the second poll, only held. The new Q is still enough to
// take enterAlone back to 0 and close the latch.
TEST_F(KeyPollingTest, EnterHeldWhileAnotherKeyIsPressedClosesTheLatch) {
    press({platform::kVkReturn});
    pollKeys();
    EXPECT_EQ(inputState().enterAlone, 1);
    press({'Q'});
    pollKeys();
    EXPECT_EQ(inputState().enterAlone, 0);
    EXPECT_EQ(inputState().enterLatchClosed, 1);
}

// The three polls cover Enter going down, being held and being up. Only the first has a new key,
// so enterAlone remains 1 even after the release.
TEST_F(KeyPollingTest, FramesWithoutNewKeysLeaveTheLatchAlone) {
    press({platform::kVkReturn});
    pollKeys();
    pollKeys();
    release({platform::kVkReturn});
    pollKeys();
    EXPECT_EQ(inputState().enterAlone, 1);
    EXPECT_EQ(inputState().enterLatchClosed, 0);
}

}  // namespace
}  // namespace tolvaren::test
