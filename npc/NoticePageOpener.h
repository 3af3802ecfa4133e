// Opens the notice web page in a browser window; an object without data.
#pragma once

namespace tolvaren {

class NoticePageOpener {
public:
    NoticePageOpener() = default;
    NoticePageOpener(const NoticePageOpener&) = delete;
    NoticePageOpener& operator=(const NoticePageOpener&) = delete;

    // Shows the notice page, reusing the browser window of an earlier call. Nothing is shown
    // until the browser window is built.
    void openNoticePage() {}
};

}  // namespace tolvaren
