// The notice page's server and the browser caption are settings of the module, not fixed texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/soft/SoftBrowser.h"
#include "bridge/ModuleValues.h"
#include "support/ModuleFixture.h"

namespace tolvaren::test {
namespace {

class NoticePageSettingsTest : public ModuleFixture {
protected:
    void SetUp() override {
        soft::resetBrowserRecord();
        ASSERT_NO_FATAL_FAILURE(ModuleFixture::SetUp());
        saved = moduleValues();
        soft::clearBrowserCalls();
    }
    void TearDown() override {
        moduleValues() = saved;
        ModuleFixture::TearDown();
    }
    // The calls of one kind ("FindWindow", "Navigate") in the record.
    static std::vector<std::string> callsWith(const std::string& word) {
        std::vector<std::string> out;
        for (const std::string& c : soft::browserCalls()) {
            if (c.find(word) != std::string::npos) out.push_back(c);
        }
        return out;
    }

    ModuleValues saved;
};

TEST_F(NoticePageSettingsTest, AddressAndCaptionComeFromTheSettings) {
    moduleValues().noticeServerAddress = "https://board.example.net:8080";
    moduleValues().noticePageCaption = "Board of notices";
    soft::setBrowserPageCaption("Board of notices");

    callSlot("openNpcService", 154, 7);
    EXPECT_EQ(callsWith("FindWindow"),
              (std::vector<std::string>{"FindWindow IEFrame|Board of notices"}));
    EXPECT_EQ(callsWith("Navigate"),
              (std::vector<std::string>{
                  "#1 Navigate https://board.example.net:8080/notice/DEFAULT.asp?RT=BG"}));

    // The browser's window carries the caption the setting names, so it is found again.
    soft::clearBrowserCalls();
    callSlot("openNpcService", 154, 7);
    EXPECT_TRUE(callsWith("CoCreateInstance").empty());
    EXPECT_EQ(callsWith("RestoreToForeground"),
              (std::vector<std::string>{"RestoreToForeground frame1"}));
}

TEST_F(NoticePageSettingsTest, OtherCaptionIsNotTheNoticePage) {
    soft::setBrowserPageCaption("Some other page");
    callSlot("openNpcService", 154, 7);
    soft::clearBrowserCalls();
    callSlot("openNpcService", 154, 7);
    EXPECT_EQ(callsWith("CoCreateInstance"), (std::vector<std::string>{"CoCreateInstance #2"}));
    EXPECT_EQ(callsWith("Release"), (std::vector<std::string>{"#1 Release"}));
}

}  // namespace
}  // namespace tolvaren::test
