/*
 * Stands in for the web browser, its COM calls and the window lookups around it by writing each
 * request as a line of text and keeping a small model of the open frame windows. All of it shares
 * one lazily created state object. Creating a browser needs COM initialised first, or the
 * other-mode hook set; it then opens a frame window and ties it to a numbered object. Later calls
 * on that object look its frame up again by handle, so a window closed in between is noticed.
 */
#include "platform/soft/SoftBrowser.h"

#include <strings.h>

#include <utility>

#include "platform/soft/LibraryRelease.h"
#include "platform/soft/SoftKeyboard.h"
#include "platform/soft/SoftState.h"
#include "platform/soft/WindowRegistry.h"

namespace tolvaren::platform::soft {
namespace {

struct Frame {
    WindowHandle handle = nullptr;
    int number = 0;
    std::string className;
    std::string caption;
};

struct BrowserState {
    std::vector<std::string> calls;
    std::vector<Frame> frames;  // open frame windows
    // Object number and its frame's handle. An entry stays when the frame closes, so a reader must
    // check the handle against frames.
    std::vector<std::pair<int, WindowHandle>> objectFrames;
    int framesOpened = 0;
    int objectsCreated = 0;
    int liveObjects = 0;
    int comDepth = 0;
    int failCreations = 0;
    bool comOtherMode = false;
    int screenWidth = 1024;
    int screenHeight = 768;
    std::string pageCaption;
};

// Freed at the library's unload: a module being unloaded before it may still hold its browser
// object.
BrowserState* browserState = nullptr;

BrowserState& state() {
    if (browserState == nullptr) browserState = new BrowserState();
    return *browserState;
}

// The pointer goes into the frames vector, so it holds only until a frame is added or removed.
Frame* frameOf(WindowHandle handle) {
    for (Frame& f : state().frames) {
        if (f.handle == handle) return &f;
    }
    return nullptr;
}

// Frames and browser objects are counted separately: if a test opens a frame first and a browser
// is created next, object #1 owns frame 2.
WindowHandle addFrame(const char* className, const char* caption) {
    BrowserState& s = state();
    Frame f;
    f.caption = caption != nullptr ? caption : "";
    f.handle = SoftState::instance().windows().createTopLevel(f.caption);
    f.number = ++s.framesOpened;
    f.className = className != nullptr ? className : "";
    s.frames.push_back(f);
    return f.handle;
}

std::string flag(bool on) { return on ? "1" : "0"; }

}  // namespace

void releaseBrowsers() {
    delete browserState;
    browserState = nullptr;
}

// Returns kOk in every case, so that a setter can record its call and give its result in one
// statement.
HResult SoftBrowser::note(const std::string& call) {
    // Appended piece by piece: GCC 12 reports a false overlap for "#" + std::string&& in Release.
    std::string line = "#";
    line += std::to_string(number_);
    line += ' ';
    line += call;
    state().calls.push_back(std::move(line));
    return kOk;
}

HResult SoftBrowser::setLeft(std::int32_t value) { return note("Left " + std::to_string(value)); }
HResult SoftBrowser::setTop(std::int32_t value) { return note("Top " + std::to_string(value)); }
HResult SoftBrowser::setWidth(std::int32_t value) { return note("Width " + std::to_string(value)); }
HResult SoftBrowser::setHeight(std::int32_t value) {
    return note("Height " + std::to_string(value));
}
HResult SoftBrowser::setResizable(bool on) { return note("Resizable " + flag(on)); }
HResult SoftBrowser::setToolBar(bool on) { return note("ToolBar " + flag(on)); }
HResult SoftBrowser::setStatusBar(bool on) { return note("StatusBar " + flag(on)); }
HResult SoftBrowser::setAddressBar(bool on) { return note("AddressBar " + flag(on)); }
HResult SoftBrowser::setMenuBar(bool on) { return note("MenuBar " + flag(on)); }
HResult SoftBrowser::setVisible(bool on) { return note("Visible " + flag(on)); }

HResult SoftBrowser::navigate(const char* address) {
    if (address == nullptr) return kPointer;
    // Recorded even when the frame has been closed; only the caption change below depends on an
    // open frame.
    note(std::string("Navigate ") + address);
    // The page's title shows in the caption once it has loaded.
    if (Frame* f = frameOf(frame_)) f->caption = state().pageCaption;
    return kOk;
}

HResult SoftBrowser::windowHandle(WindowHandle* out) {
    if (out == nullptr) return kPointer;
    note("HWND");
    // The player may have closed the window meanwhile; the browser then reports no window.
    *out = frameOf(frame_) != nullptr ? frame_ : nullptr;
    return kOk;
}

// The record is written first because it reads number_, which is gone after the delete. The caller
// must not use the pointer again.
void SoftBrowser::release() {
    note("Release");
    --state().liveObjects;
    delete this;
}

const std::vector<std::string>& browserCalls() { return state().calls; }

void clearBrowserCalls() { state().calls.clear(); }

// An object still held keeps its old number, so its lines and those of the first browser created
// afterwards both start with #1.
void resetBrowserRecord() {
    BrowserState& s = state();
    for (const Frame& f : s.frames) SoftState::instance().windows().destroy(f.handle);
    s.frames.clear();
    s.objectFrames.clear();
    s.calls.clear();
    s.framesOpened = 0;
    s.objectsCreated = 0;
    s.failCreations = 0;
    s.comOtherMode = false;
    s.screenWidth = 1024;
    s.screenHeight = 768;
    s.pageCaption.clear();
}

void failBrowserCreations(int count) { state().failCreations = count > 0 ? count : 0; }

void setComOtherMode(bool on) { state().comOtherMode = on; }

void setScreenSize(int width, int height) {
    state().screenWidth = width;
    state().screenHeight = height;
}

void setBrowserPageCaption(const std::string& caption) { state().pageCaption = caption; }

WindowHandle openFrameWindow(const char* className, const char* caption) {
    return addFrame(className, caption);
}

// Does nothing for a handle that is not in the list. The return matters: erase has invalidated the
// iterator.
void closeFrameWindow(WindowHandle frame) {
    std::vector<Frame>& frames = state().frames;
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        if (it->handle == frame) {
            frames.erase(it);
            SoftState::instance().windows().destroy(frame);
            return;
        }
    }
}

WindowHandle browserFrame(int number) {
    for (const auto& [n, frame] : state().objectFrames) {
        if (n == number) return frameOf(frame) != nullptr ? frame : nullptr;
    }
    return nullptr;
}

int liveBrowserCount() { return state().liveObjects; }

int comInitDepth() { return state().comDepth; }

}  // namespace tolvaren::platform::soft

namespace tolvaren::platform {

using soft::state;

int getSystemMetrics(int index) {
    if (index == kSmCxScreen) return state().screenWidth;
    if (index == kSmCyScreen) return state().screenHeight;
    return 0;
}

// A null class or caption matches anything. The class is compared without regard to case, the
// caption exactly, and the earliest opened match wins. A search that finds nothing is recorded
// too.
WindowHandle findWindow(const char* className, const char* caption) {
    state().calls.push_back(std::string("FindWindow ") + (className != nullptr ? className : "") +
                            "|" + (caption != nullptr ? caption : ""));
    for (const soft::Frame& f : state().frames) {
        if (className != nullptr && strcasecmp(f.className.c_str(), className) != 0) continue;
        if (caption != nullptr && f.caption != caption) continue;
        return f.handle;
    }
    return nullptr;
}

// A window that is not one of the recorded frames is written as "window", without a number, and is
// still restored and brought forward. Null leaves no record.
void restoreToForeground(WindowHandle window) {
    if (window == nullptr) return;
    const soft::Frame* f = soft::frameOf(window);
    state().calls.push_back("RestoreToForeground " +
                            (f != nullptr ? "frame" + std::to_string(f->number) : "window"));
    if (soft::Window* top = soft::SoftState::instance().windows().find(window)) {
        top->setShowCommand(kSwRestore);
    }
    soft::setForegroundWindow(window);
}

HResult comInitialize() {
    state().calls.push_back("CoInitialize");
    // A refused call leaves the depth as it was, so it needs no matching comUninitialize.
    if (state().comOtherMode) return hr(0x80010106u);
    // The depth is tested before it is raised: from 0 the first call gives kOk, the second kFalse,
    // and the depth is then 2.
    return state().comDepth++ == 0 ? kOk : kFalse;
}

void comUninitialize() {
    state().calls.push_back("CoUninitialize");
    // A surplus call is recorded, but the depth stops at 0.
    if (state().comDepth > 0) --state().comDepth;
}

HResult createWebBrowser(WebBrowser** out) {
    if (out == nullptr) return kPointer;
    *out = nullptr;
    soft::BrowserState& s = state();
    // Without COM the class cannot be reached (CO_E_NOTINITIALIZED).
    const bool comReady = s.comDepth > 0 || s.comOtherMode;
    if (!comReady || s.failCreations > 0) {
        // A failure for want of COM uses up a requested failure too: with 2 requested and no COM,
        // one call returns 0x800401F0 and leaves 1.
        if (s.failCreations > 0) --s.failCreations;
        s.calls.push_back("CoCreateInstance failed");
        return comReady ? hr(0x80080005u) : hr(0x800401F0u);
    }
    // Taken only after the checks, so failed creations leave no gap in the object numbers.
    const int number = ++s.objectsCreated;
    // The caption starts empty and changes on navigate; until then a search by class alone, or
    // with an empty caption, can find this frame.
    const WindowHandle frame = soft::addFrame("IEFrame", "");
    s.objectFrames.emplace_back(number, frame);
    ++s.liveObjects;
    s.calls.push_back("CoCreateInstance #" + std::to_string(number));
    *out = new soft::SoftBrowser(number, frame);
    return kOk;
}

}  // namespace tolvaren::platform
