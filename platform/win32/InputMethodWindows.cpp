#include "platform/win32/InputMethodWindows.h"

#include <imm.h>

#include <unordered_map>

namespace tolvaren::platform::win32 {

namespace {

struct Place {
    int x = 0;
    int y = 0;
    int height = 0;
};

std::unordered_map<HWND, Place>& places() {
    static std::unordered_map<HWND, Place> table;
    return table;
}

bool samePoint(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Only what differs is set: each setting is a notification the input method acts on.
void apply(HWND control, const Place& place) {
    if (GetFocus() != control) return;
    HIMC context = ImmGetContext(control);
    if (context == nullptr) return;
    // The input context's positions are in the client pixels of the window it serves.
    POINT caret{place.x, place.y};
    MapWindowPoints(GetParent(control), control, &caret, 1);

    COMPOSITIONFORM composition{};
    composition.dwStyle = CFS_POINT;
    composition.ptCurrentPos = caret;
    COMPOSITIONFORM now{};
    if (ImmGetCompositionWindow(context, &now) == 0 || now.dwStyle != composition.dwStyle ||
        !samePoint(now.ptCurrentPos, caret))
        ImmSetCompositionWindow(context, &composition);

    // The list goes beside the caret's line, never over it.
    CANDIDATEFORM candidate{};
    candidate.dwIndex = 0;
    candidate.dwStyle = CFS_EXCLUDE;
    candidate.ptCurrentPos = caret;
    candidate.rcArea = RECT{caret.x, caret.y, caret.x + 1, caret.y + place.height};
    CANDIDATEFORM shown{};
    if (ImmGetCandidateWindow(context, 0, &shown) == 0 || shown.dwStyle != candidate.dwStyle ||
        !samePoint(shown.ptCurrentPos, candidate.ptCurrentPos) || !sameRect(shown.rcArea, candidate.rcArea))
        ImmSetCandidateWindow(context, &candidate);
    ImmReleaseContext(control, context);
}

// Messages after which the focus or the control's own caret may have moved.
bool mayMoveCaret(UINT message) {
    switch (message) {
        case WM_SETFOCUS:
        case WM_IME_SETCONTEXT:
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_SETTEXT:
        case EM_SETSEL:
        case EM_REPLACESEL:
        case WM_CUT:
        case WM_PASTE:
        case WM_CLEAR:
        case WM_UNDO:
        case WM_LBUTTONDOWN:
        case WM_SIZE:
        case WM_MOVE:
            return true;
        default:
            return false;
    }
}

}  // namespace

void InputMethodWindows::place(HWND control, int x, int y, int height) {
    Place& at = places()[control];
    at = Place{x, y, height};
    apply(control, at);
}

void InputMethodWindows::follow(HWND control, UINT message) {
    if (!mayMoveCaret(message)) return;
    const auto it = places().find(control);
    if (it != places().end()) apply(control, it->second);
}

void InputMethodWindows::forget(HWND control) { places().erase(control); }

}  // namespace tolvaren::platform::win32
