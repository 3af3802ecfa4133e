/*
 * Shows the session's back buffer in a desktop window and turns SDL's events into session input.
 * open must have succeeded before run or showFrame, since both use the renderer and texture
 * unchecked. run sets the pace itself: events, one session frame, the picture, then a wait. Text
 * takes another path than keys: it is converted to GBK for the focused field, and composing_
 * carries over from one event to the next whether a composition is unfinished there.
 */
#include "host/interactive/InteractiveWindow.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"

namespace tolvaren::host {

InteractiveWindow::InteractiveWindow(HostSession& session) : session_(session) {}

// Also cleans up after an open that failed halfway, hence the null tests. The texture goes before
// its renderer and the renderer before its window, and SDL itself last.
InteractiveWindow::~InteractiveWindow() {
    if (texture_) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture_));
    if (renderer_) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(renderer_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    if (sdlStarted_) SDL_Quit();
}

bool InteractiveWindow::open(std::string* error) {
    // Without a desktop SDL may fall back to a console or off-screen driver that nobody sees.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        if (error) *error = "no display for an interactive window";
        return false;
    }
    // With SDL_MAIN_HANDLED defined SDL does not wrap main, so this has to come before SDL_Init.
    SDL_SetMainReady();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display for an interactive window: ") + SDL_GetError();
        return false;
    }
    // Set before anything is created, so the destructor shuts SDL down even when a step below
    // fails.
    sdlStarted_ = true;
    SDL_Window* w = SDL_CreateWindow("Tolvaren", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     ReferenceHost::kWidth, ReferenceHost::kHeight, 0);
    // Each creation is skipped once an earlier one failed, so a null t stands for a failure of any
    // of the three.
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                           ReferenceHost::kWidth, ReferenceHost::kHeight)
                       : nullptr;
    // Stored before the check, so that the destructor frees whatever was made.
    window_ = w;
    renderer_ = r;
    texture_ = t;
    if (!t) {
        if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

namespace {

// UTF-8 to GBK; characters GBK lacks are dropped by the conversion.
std::string toGbk(const char* utf8, std::size_t length) {
    // SDL allocates the result, so it is copied and freed here; a failed conversion gives an empty
    // string.
    char* converted = SDL_iconv_string("GBK", "UTF-8", utf8, length + 1);
    if (!converted) return {};
    std::string out(converted);
    SDL_free(converted);
    return out;
}

// The byte length of the first n UTF-8 characters of text.
std::size_t utf8Prefix(const char* text, int n) {
    // Steps over a lead byte, then its continuation bytes (10xxxxxx). A one-byte letter followed
    // by a three-byte character gives 1 + 3 = 4 for n = 2. The terminator ends both loops, so a
    // larger n gives the whole length.
    std::size_t i = 0;
    for (int k = 0; k < n && text[i] != '\0'; ++k) {
        ++i;
        while ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

}  // namespace

void InteractiveWindow::textInput(const char* utf8) {
    const std::string gbk = toGbk(utf8, std::strlen(utf8));
    if (gbk.empty()) return;
    platform::WindowHandle field = HostPlatform::focusedField();
    if (field == nullptr) return;
    // The composition ends here whether or not commit accepts the text; if it refuses, the text is
    // typed through the session instead.
    if (composing_) {
        composing_ = false;
        if (HostPlatform::commit(field, gbk.c_str())) return;
    }
    session_.type(gbk);
}

void InteractiveWindow::textEditing(const char* utf8, int start) {
    platform::WindowHandle field = HostPlatform::focusedField();
    // An empty text matters only while composing, when it has to reach the field to clear what
    // stands there.
    if (field == nullptr || (utf8[0] == '\0' && !composing_)) return;
    const std::string gbk = toGbk(utf8, std::strlen(utf8));
    const std::string before = toGbk(utf8, utf8Prefix(utf8, start));
    // compose comes first in the condition so that an empty text is still passed on before
    // composing_ turns false.
    composing_ = HostPlatform::compose(field, gbk.c_str(), static_cast<int>(before.size())) && !gbk.empty();
}

int InteractiveWindow::virtualKeyOf(int key) {
    // SDL's letter codes are lowercase ASCII and virtual keys uppercase: SDLK_c gives 'A' + 2 =
    // 0x43. In the same way F5 gives 0x70 + 4 = 0x74.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0x70 + (key - SDLK_F1);
    switch (key) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return 0x0D;
        case SDLK_TAB: return 0x09;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_LCTRL: case SDLK_RCTRL: return 0x11;
        case SDLK_LALT: case SDLK_RALT: return 0x12;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return 0x10;
        case SDLK_SPACE: return 0x20;
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_DELETE: return 0x2E;
        default: return 0;
    }
}

void InteractiveWindow::present() {
    platform::Surface* s = session_.host().backBuffer();
    platform::LockedRect locked;
    // The bytes are copied unconverted, read as the texture's RGB565, and must be taken before
    // unlock. If there is no surface or the lock fails, the texture keeps its last picture and
    // that is shown again.
    if (s && s->lock(nullptr, &locked, platform::kLockWait) == platform::kOk) {
        SDL_UpdateTexture(static_cast<SDL_Texture*>(texture_), nullptr, locked.bits, locked.pitch);
        s->unlock();
    }
    auto* r = static_cast<SDL_Renderer*>(renderer_);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, static_cast<SDL_Texture*>(texture_), nullptr, nullptr);
    SDL_RenderPresent(r);
}

bool InteractiveWindow::pumpEvents() {
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Only clears the flag; events queued behind it are still handled.
            case SDL_QUIT: running = false; break;
            case SDL_MOUSEMOTION: session_.mouseMove(e.motion.x, e.motion.y); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
                    session_.mousePress(e.button.button == SDL_BUTTON_RIGHT, e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT || e.button.button == SDL_BUTTON_RIGHT)
                    session_.mouseRelease(e.button.button == SDL_BUTTON_RIGHT, e.button.x, e.button.y);
                else if (e.button.button == SDL_BUTTON_MIDDLE)
                    session_.middleRelease(e.button.x, e.button.y);
                break;
            case SDL_MOUSEWHEEL: session_.wheel(e.wheel.y); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Code 0 means a key without a mapping, which is dropped. Auto-repeat arrives as
                // further key-down events and is passed on as such.
                if (int vk = virtualKeyOf(e.key.keysym.sym)) {
                    const bool down = e.type == SDL_KEYDOWN;
                    session_.key(vk, down);
                    // Keys that edit go to the focused field too; letters come as text events.
                    if (platform::WindowHandle field = HostPlatform::focusedField();
                        field != nullptr && (vk < 'A' || vk > 'Z') && (vk < '0' || vk > '9') && vk != 0x20)
                        HostPlatform::sendKey(field, vk, down);
                }
                break;
            case SDL_TEXTINPUT: textInput(e.text.text); break;
            case SDL_TEXTEDITING: textEditing(e.edit.text, e.edit.start); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    session_.keys().setForeground(session_.host().mainWindow());
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    session_.keys().setForeground(nullptr);
                break;
            default: break;
        }
    }
    return running;
}

// Runs no session frame, and a close request does not reach the caller.
void InteractiveWindow::showFrame() {
    pumpEvents();
    present();
}

void InteractiveWindow::run() {
    bool running = true;
    while (running) {
        Uint32 start = SDL_GetTicks();
        // After a close request the loop body still finishes, so one last frame is run and shown.
        running = pumpEvents();
        session_.frames(1);
        present();
        // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFE to 3 is 5.
        Uint32 spent = SDL_GetTicks() - start;
        // The test keeps the unsigned difference from wrapping into a huge delay; a frame that
        // took too long simply gets no wait.
        if (spent < HostSession::kFrameMs) SDL_Delay(HostSession::kFrameMs - spent);
    }
}

}  // namespace tolvaren::host
