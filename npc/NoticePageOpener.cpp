#include "npc/NoticePageOpener.h"

#include <string>

#include "platform/Browser.h"
#include "shell/ModuleValues.h"

namespace tolvaren {
namespace {

constexpr const char* kFrameClass = "IEFrame";
constexpr const char* kPagePath = "/notice/DEFAULT.asp";
constexpr const char* kPageQuery = "RT=BG";

// Half of screen - size, rounded down (also for a screen smaller than the window).
std::int32_t centred(int screen, std::int32_t size) {
    const std::int64_t n = static_cast<std::int64_t>(screen) - size;
    return static_cast<std::int32_t>(n >= 0 ? n / 2 : -((1 - n) / 2));
}

void showPage(platform::WebBrowser& browser, const std::string& address) {
    browser.setLeft(centred(platform::getSystemMetrics(platform::kSmCxScreen),
                            NoticePageOpener::kCentringWidth));
    browser.setTop(centred(platform::getSystemMetrics(platform::kSmCyScreen),
                           NoticePageOpener::kHeight));
    browser.setWidth(NoticePageOpener::kWidth);
    browser.setHeight(NoticePageOpener::kHeight);
    browser.setResizable(false);
    browser.setToolBar(false);
    browser.setStatusBar(false);
    browser.setAddressBar(false);
    browser.setMenuBar(false);
    browser.navigate(address.c_str());
    browser.setVisible(true);
}

}  // namespace

NoticePageOpener::~NoticePageOpener() {
    if (browser_ != nullptr) {
        browser_->release();
        platform::comUninitialize();
    }
}

void NoticePageOpener::openNoticePage() {
    const ModuleValues& values = moduleValues();
    const char* server = values.noticeServerAddress != nullptr ? values.noticeServerAddress : "";
    const std::string address = std::string(server) + kPagePath + "?" + kPageQuery;

    const platform::WindowHandle frame = platform::findWindow(kFrameClass, values.noticePageCaption);
    // A window of that caption that this module did not open cannot be reached; a new browser
    // shows the page then.
    if (frame != nullptr && browser_ != nullptr) {
        showPage(*browser_, address);
        platform::restoreToForeground(frame);
        return;
    }

    // The browser lives in its own process and is reached through COM, so COM stays
    // initialised for as long as the browser is held: undoing it at once would leave a
    // dangling reference for the next call.
    if (platform::comInitialize() < 0) return;
    platform::WebBrowser* created = nullptr;
    if (platform::createWebBrowser(&created) < 0 || created == nullptr) {
        platform::comUninitialize();
        return;
    }
    showPage(*created, address);
    platform::WindowHandle window = nullptr;
    if (created->windowHandle(&window) >= 0) platform::restoreToForeground(window);
    // The earlier browser's window was closed or shows another page.
    if (browser_ != nullptr) {
        browser_->release();
        platform::comUninitialize();
    }
    browser_ = created;
}

}  // namespace tolvaren
