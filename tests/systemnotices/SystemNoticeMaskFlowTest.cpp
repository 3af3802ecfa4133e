// The host's answer to a mask the player put on through the inventory window: the notice
// lifts the lock of the slot the window asked about, with or without its text.
#include <string>

#include "inventory_window/InventoryTestSupport.h"
#include "host/ModuleLoader.h"
#include "chat/ChatLog.h"
#include "toolkit/MessageTexts.h"
#include "toolkit/TextFormatter.h"

namespace tolvaren::test {
namespace {

class SystemNoticeMaskFlowTest : public InventoryModuleTest {
protected:
    void notice(std::int32_t type, std::int32_t a, std::int32_t b) {
        MainInterfaceApi* api = &mi;
        host::ModuleLoader::callSlot<std::int32_t, std::int32_t, std::int32_t, std::int32_t>(
            api, 16, type, a, b);
    }
    // Puts mask A on from bag slot 15 with the box's yes.
    void putMaskOn() {
        put(15, kMaskA, 1);
        rightClick(cell(0));
        ASSERT_EQ(box->openState(), WindowBase::kOpen);
        frames(2);
        const Button& yes = box->firstButton();
        click(yes.x + yes.width / 2, yes.y + yes.height / 2);
        ASSERT_TRUE(slot(15)->isLocked());
        ASSERT_EQ(window->lastMaskSlot(), 15);
    }
};

TEST_F(SystemNoticeMaskFlowTest, RefusalWithoutTextStillUnlocksTheMask) {
    putMaskOn();
    const std::size_t before = chatLogInstance()->centreNotices().size();
    notice(12, 5, 1);
    EXPECT_FALSE(slot(15)->isLocked());
    EXPECT_EQ(chatLogInstance()->centreNotices().size(), before);
}

TEST_F(SystemNoticeMaskFlowTest, RefusalWithTextShowsItThenUnlocks) {
    putMaskOn();
    notice(12, 5, 0);
    EXPECT_FALSE(slot(15)->isLocked());
    char expected[256];
    formatText(expected, messageText(612), {5});
    ASSERT_FALSE(chatLogInstance()->centreNotices().empty());
    const ChatLine& shown = chatLogInstance()->centreNotices().front();
    EXPECT_STREQ(shown.text, expected);
    EXPECT_NE(std::string(expected).find('5'), std::string::npos);
    EXPECT_EQ(shown.colour, 0x0000FFu);
}

TEST_F(SystemNoticeMaskFlowTest, NoticeOfTheMaskTextUnlocksToo) {
    putMaskOn();
    notice(83, 0, 0);
    EXPECT_FALSE(slot(15)->isLocked());
}

}  // namespace
}  // namespace tolvaren::test
