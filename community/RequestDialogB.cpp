/*
 * Shows one of six request pages in a sliding dialog, with the pages described by a table rather
 * than by a method each. showRequestB stores the kind and the name and opens the window; drawFrame
 * looks the kind up in the table, draws two lines and polls either an OK button or a pair of
 * answer buttons. An answer goes to the host function held in the page's row, and a click on any
 * button closes the dialog.
 */
#include "community/RequestDialogB.h"

#include "community/PromptDrawing.h"
#include "bridge/Sounds.h"
#include "bridge/HostCalls.h"
#include "toolkit/MessageTexts.h"

namespace tolvaren {

RequestDialogB::RequestDialogB(DisplaySurface* background, std::int32_t hiddenX,
                               std::int32_t hiddenY, std::int32_t shownX, std::int32_t shownY,
                               float slideTime)
    : WindowBase(background, hiddenX, hiddenY, shownX, shownY, slideTime) {}

RequestDialogB::~RequestDialogB() = default;

namespace {

namespace pf = platform;
using pf::Rect;

constexpr pf::ColorRef kYellow = 0x00FFFF;
constexpr pf::ColorRef kRed = 0x0000FF;
constexpr int kSmallSlot = 98;
constexpr int kOkSlot = 101;

// A page: its two lines, their colour and its buttons. Asking pages have two answers, the others
// only OK.
struct Page {
    unsigned first;
    bool named;
    unsigned second;
    pf::ColorRef colour;
    bool asks;
    Rect firstFace, firstPressed, secondFace, secondPressed;
    // Must be set wherever asks is true, because drawFrame calls it without a null check.
    std::int32_t (*answer)(std::int32_t);
};
constexpr Rect kNone{};
// The row order is the kind order, starting at 1: kind 4 reads kPages[3], texts 497 and 498.
// Inserting a row in the middle would shift every later kind.
const Page kPages[] = {
    {491,
     true,
     492,
     kYellow,
     true,
     {117, 0, 156, 18},
     {117, 18, 156, 36},
     {156, 0, 195, 18},
     {156, 18, 195, 36},
     &hostcall::hostAnswerRequestDialogB},
    {493, false, 494, kYellow, false, kNone, kNone, kNone, kNone, nullptr},
    {495, false, 496, kRed, false, kNone, kNone, kNone, kNone, nullptr},
    {497,
     true,
     498,
     kYellow,
     true,
     {0, 0, 39, 17},
     {0, 18, 39, 35},
     {78, 0, 117, 17},
     {78, 18, 117, 35},
     &hostcall::hostAnswerRequestDialogB4},
    {499, false, 500, kYellow, false, kNone, kNone, kNone, kNone, nullptr},
    {501, false, 502, kRed, false, kNone, kNone, kNone, kNone, nullptr},
};
constexpr std::int32_t kPageCount = static_cast<std::int32_t>(std::size(kPages));
constexpr Rect kOkFace{0, 0, 49, 18};
constexpr Rect kOkPressed{49, 0, 98, 18};

}  // namespace

// A null name keeps the one from the earlier request; the kind is replaced regardless.
void RequestDialogB::keepRequest(std::int32_t kind, const char* name) {
    if (name != nullptr) copyTextBounded(name_, sizeof name_, name);
    kind_ = kind;
}

void RequestDialogB::showRequestB(std::int32_t kind, const char* name) {
    keepRequest(kind, name);
    setShown(kOpen, 0);
}

std::int32_t RequestDialogB::drawFrame(Renderer* renderer) {
    if (drawBackground(renderer, 1) == 0) return 0;
    const std::int32_t front = frontRequest_ != 0 ? 1 : 0;
    secondButton_.enabled = front;
    firstButton_.enabled = front;
    okButton_.enabled = front;
    // The check must precede the lookup: the initial kind 0 would otherwise read kPages[-1]. An
    // unknown kind closes the dialog instead.
    if (kind_ < 1 || kind_ > kPageCount) {
        setShown(kClosed, 0);
        return 1;
    }
    const Page& page = kPages[kind_ - 1];
    // Pages that name nobody pass null, so a name left from an earlier request is not handed on.
    drawPromptLines(renderer, *this, page.first, page.named ? name_ : nullptr, page.second,
                    page.colour);
    if (!page.asks) {
        if (drawAnswerButton(renderer, *this, okButton_, x_ + 91, y_ + 55, 49, 18, kOkSlot, kOkFace,
                             kOkPressed) == Button::kClicked) {
            playClickSound();
            setShown(kClosed, 0);
        }
        // Leaving here keeps the OK pages, whose answer pointer is null, away from the calls
        // below.
        return 1;
    }
    // 0 answers with the first button (accept), 1 with the second (refuse).
    if (drawAnswerButton(renderer, *this, firstButton_, x_ + 115, y_ + 55, 39, 18, kSmallSlot,
                         page.firstFace, page.firstPressed) == Button::kClicked) {
        playClickSound();
        page.answer(0);
        setShown(kClosed, 0);
    }
    if (drawAnswerButton(renderer, *this, secondButton_, x_ + 154, y_ + 55, 39, 18, kSmallSlot,
                         page.secondFace, page.secondPressed) == Button::kClicked) {
        playClickSound();
        page.answer(1);
        setShown(kClosed, 0);
    }
    return 1;
}

}  // namespace tolvaren
