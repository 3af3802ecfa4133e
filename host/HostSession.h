// One host driving one loaded module: the records, the context object, the recorder and the
// module's object, with the boot order a host follows and the input it forwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "host/HostRecords.h"
#include "host/KeyState.h"
#include "host/ModuleLoader.h"
#include "host/OperationTable.h"
#include "host/ReferenceHost.h"
#include "host/WindowProbe.h"

namespace tolvaren::host {

class HostSession {
public:
    static constexpr std::uint32_t kFrameMs = 16;
    static constexpr std::uint32_t kStartTicks = 100000;

    // Window message numbers the module dispatches on.
    static constexpr std::uint32_t kMouseMove = 0x0200;
    static constexpr std::uint32_t kLeftDown = 0x0201;
    static constexpr std::uint32_t kLeftUp = 0x0202;
    static constexpr std::uint32_t kRightDown = 0x0204;
    static constexpr std::uint32_t kRightUp = 0x0205;
    static constexpr std::uint32_t kMiddleUp = 0x0208;
    static constexpr std::uint32_t kMouseWheel = 0x020A;

    HostSession();
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Loads the library; the fake clock is switched on and set to kStartTicks.
    bool load(const std::string& modulePath, std::string* error);
    // Registers every callback, binds the game state block, calls init, binds every other
    // record and makes the main window the foreground window.
    std::int32_t start();
    void registerCallbacks();
    void bindGameState();
    void bindRecords();
    std::int32_t init();
    std::int32_t shutdown();
    bool started() const { return started_; }

    // Frames of 16 ms each: the clock advances, the game scene (a plain fill, or the scene
    // picture) is drawn into the back buffer as the game would, then updateFrame draws the
    // interface over it.
    void frames(std::int64_t count);
    // The scene's colour (RGB565).
    void setSceneColour(std::uint16_t pixel) { sceneColour_ = pixel; }
    // A BMP of the game folder, read through the platform at the back buffer's size, drawn as
    // the scene from the next frame on; false with a reason when it cannot be read.
    bool loadScenePicture(const std::string& path, std::string* error);
    // The plain fill again.
    void clearScenePicture() { scenePicture_.clear(); }
    // Mouse messages through onMouseMessage; the result is the module's.
    std::int32_t mouseMove(int x, int y);
    std::int32_t mousePress(bool right, int x, int y);
    std::int32_t mouseRelease(bool right, int x, int y);
    std::int32_t middleRelease(int x, int y);
    std::int32_t wheel(int steps);
    std::int32_t dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    void key(int virtualKey, bool down) { keys_.setKey(virtualKey, down); }
    // Each character to the focused text field as typed (a GBK double-byte character as its two
    // bytes), a frame after each; false when no field has the focus.
    bool type(const std::string& bytes);
    // A key pressed: down in the key state and to the focused field (when one has it), one frame
    // for the module's key poll, then up in both.
    void keyPress(int virtualKey);
    // The input method composes gbk (whole characters) in the focused field: it starts, unless a
    // composition is open there, then grows a character at a time with its cursor at the end, a
    // frame after each; unless open is asked, gbk is then delivered as its result and the
    // composition ends, a frame after. False with the reason in error.
    bool compose(const std::string& gbk, bool open, std::string* error);
    // The open composition dropped in the input method, a frame after.
    bool cancelComposition(std::string* error);
    // gbk on the clipboard, then in the focused field Ctrl+V (Ctrl held a frame before the key
    // and its character 0x16), Shift+Insert (Shift held a frame before) and the context menu's
    // Paste, a frame after each.
    bool paste(const std::string& gbk, std::string* error);
    // The focused field's selection in bytes (to -1: the end), a frame after.
    bool select(int from, int to, std::string* error);

    // width bytes at offset in a named record (as resolve() knows it, "scratch" included); null
    // when the record is unknown, not picked by its selection byte, or too short.
    std::uint8_t* field(const std::string& record, std::size_t offset, std::size_t width);
    // The back buffer's RGB565 pixel; false when it cannot be read.
    bool pixel(int x, int y, std::uint16_t* out);
    // The RGB565 pixel of a BMP of the game folder at its own size, so that a check can take a
    // skin's colour from the kit's file; false with a reason when it cannot be read.
    bool picturePixel(const std::string& path, int x, int y, std::uint16_t* out, std::string* error);
    // The whole back buffer, row after row without padding.
    bool copyBackBuffer(std::vector<std::uint16_t>* out, int* width, int* height);
    // Called after every frame (the interactive window shows it).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // A host operation by name, as a script gives it.
    CallOutcome call(const std::string& operation, const std::vector<CallArgument>& args);

    bool screenshot(const std::string& path, std::string* error);
    bool writeLog(const std::string& path, std::string* error) const { return recorder_.writeLog(path, error); }

    // The address a record name stands for: HostRecords' names, "scratch" (4096 host bytes for
    // results), "questTable" (a host pointer the quest operations fill) and "null".
    void* resolve(const std::string& name);
    std::string describe(const void* address) const;

    // The test build's window probe; null for a module without one.
    const WindowProbe* windowProbe();
    // The windows of the stack as the probe tells them, bottom first; empty without a probe.
    std::vector<WindowProbeWindow> windows();
    // The back buffer's size (0 when there is none).
    int screenWidth();
    int screenHeight();

    ModuleLoader& module() { return module_; }
    ReferenceHost& host() { return host_; }
    HostRecords& records() { return records_; }
    CallRecorder& recorder() { return recorder_; }
    KeyState& keys() { return keys_; }
    RecordBuffer& scratch() { return scratch_; }
    std::uint8_t* questTable() const { return questTable_; }

private:
    void drawScene();

    ModuleLoader module_;
    ReferenceHost host_;
    HostRecords records_;
    CallRecorder recorder_;
    KeyState keys_;
    RecordBuffer scratch_{"scratch", 4096};
    std::uint8_t* questTable_ = nullptr;
    const WindowProbe* windowProbe_ = nullptr;
    bool probeLooked_ = false;
    bool started_ = false;
    std::uint16_t sceneColour_ = 0x29EA;
    std::vector<std::uint16_t> scenePicture_;   // RGB565 at the back buffer's size, or empty
    int sceneWidth_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
    bool leftDown_ = false;
    bool rightDown_ = false;
    // The field whose composition a compose left open.
    platform::WindowHandle composing_ = nullptr;
    std::function<void()> frameHook_;
};

}  // namespace tolvaren::host
