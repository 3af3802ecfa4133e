#include "npc/NoticePageOpener.h"

#include <string>

#include "platform/Browser.h"
#include "bridge/ModuleValues.h"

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

NoticePageOpener::~NoticePageOpener() { dropBrowser(); }

void NoticePageOpener::dropBrowser() {
    if (browser_ == nullptr) return;
    browser_->release();
    browser_ = nullptr;
    if (comInitialised_) platform::comUninitialize();
    comInitialised_ = false;
}

void NoticePageOpener::openNoticePage() {
    const ModuleValues& values = moduleValues();
    const char* server = values.noticeServerAddress != nullptr ? values.noticeServerAddress : "";
    const std::string address = std::string(server) + kPagePath + "?" + kPageQuery;

    const platform::WindowHandle frame =
        platform::findWindow(kFrameClass, values.noticePageCaption);
    // A window of that caption that this module did not open cannot be reached; a new browser
    // shows the page then.
    if (frame != nullptr && browser_ != nullptr) {
        showPage(*browser_, address);
        platform::restoreToForeground(frame);
        return;
    }

    // The browser runs in its own process behind a COM proxy, which is only good while COM
    // stays initialised: the initialisation is kept as long as the browser. A thread already
    // in another COM mode refuses it but can still create the browser.
    const bool initialised = platform::comInitialize() >= 0;
    platform::WebBrowser* created = nullptr;
    if (platform::createWebBrowser(&created) < 0 || created == nullptr) {
        if (initialised) platform::comUninitialize();
        return;
    }
    showPage(*created, address);
    platform::WindowHandle window = nullptr;
    if (created->windowHandle(&window) >= 0) platform::restoreToForeground(window);
    // The earlier browser's window was closed or shows another page. It goes after the new one
    // is made, so that COM is not closed in between.
    dropBrowser();
    browser_ = created;
    comInitialised_ = initialised;
}

}  // namespace tolvaren
