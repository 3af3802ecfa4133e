// Opens the notice web page in a browser window of its own and keeps the browser for later calls.
#pragma once

#include <cstdint>

namespace tolvaren {

namespace platform {
class WebBrowser;
}

class NoticePageOpener {
public:
    // The browser window's size, and the width its place on the screen is centred with.
    static constexpr std::int32_t kWidth = 565;
    static constexpr std::int32_t kHeight = 313;
    static constexpr std::int32_t kCentringWidth = 559;

    NoticePageOpener() = default;
    NoticePageOpener(const NoticePageOpener&) = delete;
    NoticePageOpener& operator=(const NoticePageOpener&) = delete;
    // Lets go of the browser (its window stays open) and the COM use that came with it.
    ~NoticePageOpener();

    // Shows the notice page centred on the screen without toolbars and brings it to the front,
    // in the browser window of an earlier call while it is still there. Nothing is shown, and
    // nothing said, when no browser can be started.
    void openNoticePage();

private:
    // Releases the browser held, and the COM initialisation made for it.
    void dropBrowser();

    platform::WebBrowser* browser_ = nullptr;
    bool comInitialised_ = false;
};

}  // namespace tolvaren
