// Opens the notice web page in a browser window; an object without data.
#pragma once

namespace tolvaren {

class NoticePageOpener {
public:
    NoticePageOpener() = default;
    NoticePageOpener(const NoticePageOpener&) = delete;
    NoticePageOpener& operator=(const NoticePageOpener&) = delete;
};

}  // namespace tolvaren
