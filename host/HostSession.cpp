/*
 * Drives a loaded game module the way its host program would, and gives tests the means to see the
 * result. The session binds its own records and recorder callbacks to the module, then feeds it
 * mouse messages, keys and text input while stepping a simulated clock. Time passes through
 * frames(), which most input helpers call so that the module can react between steps. Mouse input
 * goes through dispatch(), which puts a message in the host object before telling the module. Back
 * buffer readers lock the surface, copy and unlock. The module must be loaded first, and start()
 * gives the binding order that init needs.
 */
#include "host/HostSession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Clock.h"
#include "platform/DeviceContext.h"
#include "platform/Gdi.h"
#include "platform/Surface.h"
#include "platform/SurfaceDesc.h"
#include "host/HostPlatform.h"
#include "host/PngWriter.h"

namespace tolvaren::host {

namespace {

// Packs a point as a mouse message's lParam: x in the low word, y in the high word. (10, 20) gives
// 0x0014000A. Masking keeps a negative x from spilling into y: (-1, 5) gives 0x0005FFFF.
std::intptr_t pointWord(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

}  // namespace

// The namer and the hooks connect the members to each other. The namer captures this, so the
// session has to stay at one address for as long as the recorder may call it.
HostSession::HostSession() {
    recorder_.setAddressNamer([this](const void* p) { return describe(p); });
    recorder_.activate();
    // The module polls the platform's keyboard, so the platform follows the host's.
    keys_.setKeyHook([](int virtualKey, bool down) { HostPlatform::setKey(virtualKey, down); });
    keys_.setForegroundHook([](platform::WindowHandle window) { HostPlatform::setForeground(window); });
    keys_.setForeground(host_.mainWindow());
}

// Shuts down only what is still running: shutdown() clears started_, so a script that already
// called it does not cause a second one here.
HostSession::~HostSession() {
    if (started_ && module_.loaded()) shutdown();
}

// The clock is set to its fixed start before the module loads, so code that runs on loading
// already sees simulated time. The cached probe is dropped because its pointer belongs to the
// module loaded before.
bool HostSession::load(const std::string& modulePath, std::string* error) {
    HostPlatform::startClock(kStartTicks);
    windowProbe_ = nullptr;
    probeLooked_ = false;
    return module_.load(modulePath, error);
}

// Looks the probe symbol up once per load and remembers the answer, even when the module has none.
// Before a module is loaded nothing is remembered, so an early call does not hide the probe later.
const WindowProbe* HostSession::windowProbe() {
    if (!probeLooked_ && module_.loaded()) {
        probeLooked_ = true;
        if (void* symbol = module_.symbol(kWindowProbeSymbol)) windowProbe_ = reinterpret_cast<WindowProbeFn>(symbol)();
    }
    return windowProbe_;
}

// Empty when the module has no probe. An index for which the probe returns 0 is left out, so the
// list can be shorter than windowCount() and a position in it is not a probe index.
std::vector<WindowProbeWindow> HostSession::windows() {
    std::vector<WindowProbeWindow> out;
    const WindowProbe* probe = windowProbe();
    if (probe == nullptr) return out;
    const std::int32_t n = probe->windowCount();
    out.reserve(static_cast<std::size_t>(n > 0 ? n : 0));
    for (std::int32_t i = 0; i < n; ++i) {
        WindowProbeWindow w{};
        if (probe->window(i, &w) != 0) out.push_back(w);
    }
    return out;
}

// 0 stands for no back buffer or an unreadable description, as it does in screenHeight().
int HostSession::screenWidth() {
    platform::SurfaceDesc desc;
    platform::Surface* back = host_.backBuffer();
    return back != nullptr && back->getSurfaceDesc(&desc) == platform::kOk ? static_cast<int>(desc.width) : 0;
}

int HostSession::screenHeight() {
    platform::SurfaceDesc desc;
    platform::Surface* back = host_.backBuffer();
    return back != nullptr && back->getSurfaceDesc(&desc) == platform::kOk ? static_cast<int>(desc.height) : 0;
}

// Expands the callback list into one setter call per entry, pairing each setter with the recorder
// thunk of the same name. A callback added to the list is therefore registered here without
// further code.
void HostSession::registerCallbacks() {
#define TOLVAREN_SESSION_REGISTER_(slot, name, Ret, params, args) \
    module_.TOLVAREN_CALLBACK_SETTER(name)(&CallRecorder::Thunks::name);
    TOLVAREN_HOST_CALLBACKS(TOLVAREN_SESSION_REGISTER_)
#undef TOLVAREN_SESSION_REGISTER_
}

void HostSession::bindGameState() { module_.bindGameState(records_.gameState().data()); }

// Hands the module raw pointers into records_, so that storage must stay in place while the module
// may use it. Script writes made through field() land in the same memory, and the module sees them
// without a new bind.
void HostSession::bindRecords() {
    bindGameState();
    module_.bindCompanionA(records_.companionBlock(HostRecords::kCompanionA).data());
    module_.bindCompanionB(records_.companionBlock(HostRecords::kCompanionB).data());
    module_.bindCompanionC(records_.companionBlock(HostRecords::kCompanionC).data());
    module_.bindCompanionAEffects(records_.companionAStatus().data());
    module_.bindCompanionCExtra(records_.companionCStatus().data());
    module_.bindGroupRecords(records_.party().data());
    module_.bindLocationNumber(records_.locationNumber());
    module_.bindParticleSwitch(records_.particleSwitch());
    module_.bindOrbStyleFlag(records_.orbStyleFlag());
    module_.bindSpecialEffectRecord(records_.specialEffect().data());
    module_.bindGuildRecord(records_.guild().data());
    module_.bindGuildListsRecord(records_.guildLists().data());
    module_.setShopItem(records_.shopGoods().data(), records_.listBoard().data(),
                        reinterpret_cast<std::uint32_t*>(records_.shopTime().data()));
    module_.bindListBlock(records_.listBlock().data());
}

// started_ is set whatever init returns, so the destructor also shuts down a module whose init
// reported a failure.
std::int32_t HostSession::init() {
    std::int32_t r = module_.init(&host_);
    started_ = true;
    return r;
}

// Callbacks go in first, so that host calls made during init already reach the recorder. The
// remaining records are bound whatever init returned, and its result is passed on to the caller.
std::int32_t HostSession::start() {
    registerCallbacks();
    // The personal-shop slots are bound to the game state block during init.
    bindGameState();
    std::int32_t r = init();
    // Windows exist only after init; the shop and list records go to windows.
    bindRecords();
    keys_.setForeground(host_.mainWindow());
    return r;
}

std::int32_t HostSession::shutdown() {
    // Cleared before the module call, so the session counts as stopped whatever shutdown returns.
    started_ = false;
    return module_.shutdown(0);
}

// The order within a frame matters: the clock moves first so the module sees the new time, the
// scene is painted next so the module draws over it, and the hook runs last, when the frame is
// complete. A count of zero or less does nothing.
void HostSession::frames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        HostPlatform::advanceClock(kFrameMs);
        drawScene();
        module_.updateFrame();
        if (frameHook_) frameHook_();
    }
}

// Sends the bytes as character messages to whichever field has the focus at that moment. Returns
// false as soon as no field has it, and the bytes sent up to then stay delivered.
bool HostSession::type(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        // A GBK lead byte and its trail byte are one character: two messages, then the frame.
        const std::size_t n = static_cast<unsigned char>(bytes[i]) >= 0x81 && i + 1 < bytes.size() ? 2 : 1;
        for (std::size_t k = 0; k < n; ++k) {
            // The field may lose the focus (or be destroyed) on a character it acts on.
            platform::WindowHandle field = HostPlatform::focusedField();
            if (field == nullptr) return false;
            HostPlatform::sendChar(field, static_cast<std::uint8_t>(bytes[i + k]));
        }
        i += n;
        // A person types a character a frame at the most; the windows read their fields per frame.
        frames(1);
    }
    return true;
}

// The key state changes before the message is sent, so a field handling the message already finds
// the key down. The focus is asked for again after the frame, so the up message goes to the field
// focused by then, which may be another one or none.
void HostSession::keyPress(int virtualKey) {
    keys_.setKey(virtualKey, true);
    if (platform::WindowHandle field = HostPlatform::focusedField()) HostPlatform::sendKey(field, virtualKey, true);
    frames(1);
    keys_.setKey(virtualKey, false);
    if (platform::WindowHandle field = HostPlatform::focusedField()) HostPlatform::sendKey(field, virtualKey, false);
}

namespace {

constexpr int kVkShift = 0x10;
constexpr int kVkControl = 0x11;
constexpr int kVkInsert = 0x2D;
constexpr int kVkV = 0x56;
constexpr char kNoFocus[] = "no text field has the keyboard focus";

// The focused field, or null with the reason written to error, which must not be null.
platform::WindowHandle focusedOr(std::string* error) {
    platform::WindowHandle field = HostPlatform::focusedField();
    if (field == nullptr) *error = kNoFocus;
    return field;
}

}  // namespace

// Shows growing prefixes of the text as the composition, a frame after each, then delivers the
// whole text. Two characters take three frames, or two when the composition is left open.
bool HostSession::compose(const std::string& gbk, bool open, std::string* error) {
    platform::WindowHandle field = focusedOr(error);
    if (field == nullptr) return false;
    for (std::size_t end = 0; end < gbk.size();) {
        // Steps by whole characters so that a prefix never ends between a lead byte and its trail
        // byte: for C4 E3 41 the prefixes are 2 and then 3 bytes long.
        end += static_cast<unsigned char>(gbk[end]) >= 0x81 && end + 1 < gbk.size() ? 2 : 1;
        const std::string shown = gbk.substr(0, end);
        if (!HostPlatform::compose(field, shown.c_str(), static_cast<int>(end))) {
            composing_ = nullptr;
            *error = "the focused field has no input method";
            return false;
        }
        // Kept for cancelComposition(). It stays set when the composition is left open, and also
        // when the focus is lost below, so a later cancel still addresses the field that was
        // composing.
        composing_ = field;
        frames(1);
        // A window may take the focus away from a composing field in its frame.
        if (HostPlatform::focusedField() != field) {
            *error = "the field lost the keyboard focus while composing";
            return false;
        }
    }
    if (open) return true;
    // Forgotten before the delivery, so a cancel after this point reports that no composition is
    // open, even if the commit fails.
    composing_ = nullptr;
    if (!HostPlatform::commit(field, gbk.c_str())) {
        *error = "the input method could not deliver its result";
        return false;
    }
    frames(1);
    return true;
}

// Works on the remembered field and not on the focused one, since the focus may have moved
// meanwhile. The field is forgotten first, so a second cancel fails whatever the first one did.
bool HostSession::cancelComposition(std::string* error) {
    platform::WindowHandle field = composing_;
    composing_ = nullptr;
    if (field == nullptr || !HostPlatform::cancelComposition(field)) {
        *error = "no composition is open";
        return false;
    }
    frames(1);
    return true;
}

// Tries three ways of pasting in turn, so a field that keeps the focus and accepts them all
// receives the text three times. Only a missing focus at the start or a clipboard failure gives
// false. If the focus goes away later, the messages concerned are skipped and the result is still
// true.
bool HostSession::paste(const std::string& gbk, std::string* error) {
    platform::WindowHandle field = focusedOr(error);
    if (field == nullptr) return false;
    if (!HostPlatform::setClipboard(gbk)) {
        *error = "the clipboard cannot be set";
        return false;
    }
    // The module counts Ctrl from its key poll, so it is held a frame before V.
    keys_.setKey(kVkControl, true);
    frames(1);
    // The focus is read anew after each frame, because the module may have moved it or destroyed
    // the field while it ran.
    if ((field = HostPlatform::focusedField()) != nullptr) {
        HostPlatform::sendKey(field, kVkV, true);
        // 0x16 is the control character that Ctrl+V types, V being the 22nd letter. Each message
        // is sent only if the one before left the focus in place, so a handle the field's own
        // reaction made stale is not used.
        if (HostPlatform::focusedField() == field) HostPlatform::sendChar(field, 0x16);
        if (HostPlatform::focusedField() == field) HostPlatform::sendKey(field, kVkV, false);
    }
    keys_.setKey(kVkControl, false);
    frames(1);
    keys_.setKey(kVkShift, true);
    frames(1);
    if ((field = HostPlatform::focusedField()) != nullptr) {
        HostPlatform::sendKey(field, kVkInsert, true);
        if (HostPlatform::focusedField() == field) HostPlatform::sendKey(field, kVkInsert, false);
    }
    // Shift is released even when no field was left to take Insert, so it does not stay held for
    // later input.
    keys_.setKey(kVkShift, false);
    frames(1);
    if ((field = HostPlatform::focusedField()) != nullptr) {
        HostPlatform::sendPaste(field);
        frames(1);
    }
    return true;
}

bool HostSession::select(int from, int to, std::string* error) {
    platform::WindowHandle field = focusedOr(error);
    if (field == nullptr) return false;
    HostPlatform::setSelection(field, from, to);
    frames(1);
    return true;
}

// A pointer to width bytes inside a named record, or null for an unknown name or a field that does
// not fit. With a span of 40 bytes, offset 38 and width 2 is accepted, while width 4 would end at
// 42 and is refused.
std::uint8_t* HostSession::field(const std::string& record, std::size_t offset, std::size_t width) {
    if (record == "scratch") return offset + width <= scratch_.size() ? scratch_.data() + offset : nullptr;
    HostRecords::Span span;
    if (!records_.span(record, &span) || offset + width > span.size) return nullptr;
    // A span may begin inside a larger record, so its base is added to the caller's offset.
    return span.record->data() + span.base + offset;
}

// Reads one RGB565 pixel. The bounds are tested before the lock, which is the last condition, so
// the failing return has nothing to unlock.
bool HostSession::pixel(int x, int y, std::uint16_t* out) {
    platform::Surface* back = host_.backBuffer();
    platform::SurfaceDesc desc;
    platform::LockedRect locked;
    if (!back || back->getSurfaceDesc(&desc) != platform::kOk || x < 0 || y < 0 ||
        static_cast<std::uint32_t>(x) >= desc.width || static_cast<std::uint32_t>(y) >= desc.height ||
        back->lock(nullptr, &locked, platform::kLockWait) != platform::kOk) {
        return false;
    }
    // The pitch is the distance between rows in bytes and may exceed 2 * width. With a pitch of
    // 1600, the pixel (3, 2) starts at byte 2 * 1600 + 2 * 3 = 3206.
    const auto* row = static_cast<const std::uint8_t*>(locked.bits) + static_cast<std::ptrdiff_t>(y) * locked.pitch;
    std::memcpy(out, row + 2 * x, 2);
    back->unlock();
    return true;
}

// Copies the back buffer into tightly packed rows, so pixel (x, y) is at y * width + x whatever
// the surface's pitch. The outputs are left alone on failure.
bool HostSession::copyBackBuffer(std::vector<std::uint16_t>* out, int* width, int* height) {
    platform::Surface* back = host_.backBuffer();
    platform::SurfaceDesc desc;
    platform::LockedRect locked;
    if (!back || back->getSurfaceDesc(&desc) != platform::kOk ||
        back->lock(nullptr, &locked, platform::kLockWait) != platform::kOk) {
        return false;
    }
    out->resize(static_cast<std::size_t>(desc.width) * desc.height);
    const auto* row = static_cast<const std::uint8_t*>(locked.bits);
    for (std::uint32_t y = 0; y < desc.height; ++y, row += locked.pitch) {
        std::memcpy(out->data() + static_cast<std::size_t>(y) * desc.width, row, 2 * static_cast<std::size_t>(desc.width));
    }
    back->unlock();
    *width = static_cast<int>(desc.width);
    *height = static_cast<int>(desc.height);
    return true;
}

void HostSession::drawScene() {
    // Through a lock rather than a blit, so that tests counting the module's blits see only its own.
    platform::Surface* back = host_.backBuffer();
    platform::SurfaceDesc desc;
    platform::LockedRect locked;
    if (!back || back->getSurfaceDesc(&desc) != platform::kOk ||
        back->lock(nullptr, &locked, platform::kLockWait) != platform::kOk) {
        return;
    }
    auto* row = static_cast<std::uint8_t*>(locked.bits);
    // The picture is used only if it fits the current back buffer exactly: equal width and equal
    // pixel count imply equal height. If the buffer has changed size since the picture was loaded,
    // the plain colour is drawn instead, so the copy below cannot read past the picture.
    const bool picture = !scenePicture_.empty() && static_cast<std::uint32_t>(sceneWidth_) == desc.width &&
                         scenePicture_.size() == static_cast<std::size_t>(desc.width) * desc.height;
    for (std::uint32_t y = 0; y < desc.height; ++y, row += locked.pitch) {
        auto* px = reinterpret_cast<std::uint16_t*>(row);
        if (picture) {
            std::memcpy(px, scenePicture_.data() + static_cast<std::size_t>(y) * desc.width, 2 * std::size_t{desc.width});
        } else {
            std::fill(px, px + desc.width, sceneColour_);
        }
    }
    back->unlock();
}

namespace {

// Keeps the top 5, 6 and 5 bits of red, green and blue. For 0x00336699, red 0x99 gives 0x9800,
// green 0x66 gives 0x0320 and blue 0x33 gives 0x0006, together 0x9B26.
std::uint16_t rgb565Of(platform::ColorRef c) {   // c: 0x00BBGGRR
    return static_cast<std::uint16_t>(((c & 0xF8u) << 8) | ((c >> 5) & 0x07E0u) | ((c >> 19) & 0x1Fu));
}

// A BMP of the game folder read through the platform, as the game reads its pictures (at
// width x height, or its own size for 0 0), and selected into a memory device context while
// read(dc) looks at it. what names the file in the reasons.
template <class Read>
bool readPicture(platform::WindowHandle window, const std::string& path, int width, int height,
                 const std::string& what, Read read, std::string* error) {
    platform::Bitmap* bitmap = platform::loadBitmapFromFile(path.c_str(), width, height);
    if (!bitmap) {
        if (error) *error = what + " " + path + " is missing or not a BMP";
        return false;
    }
    platform::DeviceContext* dc = platform::createCompatibleDC(window);
    if (!dc) {
        platform::deleteBitmap(bitmap);
        if (error) *error = "no memory device context for " + what + " " + path;
        return false;
    }
    platform::Bitmap* before = dc->selectBitmap(bitmap);
    const bool done = read(*dc);
    // The earlier bitmap goes back in before the deletions, because GDI does not allow a bitmap to
    // be deleted while it is selected into a device context.
    dc->selectBitmap(before);
    platform::deleteDC(dc);
    platform::deleteBitmap(bitmap);
    return done;
}

}  // namespace

// Reads the picture at the back buffer's present size, so drawScene() can copy it row by row
// without scaling. Needs a back buffer with a size.
bool HostSession::loadScenePicture(const std::string& path, std::string* error) {
    platform::Surface* back = host_.backBuffer();
    platform::SurfaceDesc desc;
    if (!back || back->getSurfaceDesc(&desc) != platform::kOk || desc.width == 0 || desc.height == 0) {
        if (error) *error = "no back buffer";
        return false;
    }
    const int w = static_cast<int>(desc.width);
    const int h = static_cast<int>(desc.height);
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(w) * h);
    const auto copy = [&](platform::DeviceContext& dc) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = rgb565Of(dc.getPixel(x, y));
        return true;
    };
    if (!readPicture(host_.mainWindow(), path, w, h, "the scene picture", copy, error)) return false;
    // The members are replaced only after the read succeeded, so a failed load leaves the former
    // scene picture in use.
    scenePicture_ = std::move(pixels);
    sceneWidth_ = w;
    return true;
}

// Reads at the file's own size, so x and y are the picture's own coordinates. A point outside it
// is recognised by the invalid colour getPixel returns. error must not be null here.
bool HostSession::picturePixel(const std::string& path, int x, int y, std::uint16_t* out, std::string* error) {
    const auto one = [&](platform::DeviceContext& dc) {
        const platform::ColorRef c = dc.getPixel(x, y);
        if (c == platform::kInvalidColor) {
            *error = "the point " + std::to_string(x) + " " + std::to_string(y) + " lies outside the picture " + path;
            return false;
        }
        *out = rgb565Of(c);
        return true;
    };
    return readPicture(host_.mainWindow(), path, 0, 0, "the picture", one, error);
}

// onMouseMessage() takes no arguments, so the message has to be in host_ before the call. The
// point comes from mouseX_ and mouseY_, which callers update first so that it agrees with lParam.
std::int32_t HostSession::dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    WindowMessage m;
    m.window = host_.mainWindow();
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = platform::tickCount();
    m.point.x = mouseX_;
    m.point.y = mouseY_;
    host_.setMessage(m);
    return module_.onMouseMessage();
}

// The button word holds the state kept from earlier presses, 0x1 for left and 0x2 for right, so a
// move with the left button held reaches the module as a drag.
std::int32_t HostSession::mouseMove(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    std::uintptr_t buttons = (leftDown_ ? 0x1u : 0u) | (rightDown_ ? 0x2u : 0u);
    return dispatch(kMouseMove, buttons, pointWord(x, y));
}

std::int32_t HostSession::mousePress(bool right, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    (right ? rightDown_ : leftDown_) = true;
    // Computed after the state change, so a press includes its own button and a release leaves it
    // out. With left held, pressing right sends 0x3 and releasing it sends 0x1.
    std::uintptr_t buttons = (leftDown_ ? 0x1u : 0u) | (rightDown_ ? 0x2u : 0u);
    return dispatch(right ? kRightDown : kLeftDown, buttons, pointWord(x, y));
}

std::int32_t HostSession::mouseRelease(bool right, int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    (right ? rightDown_ : leftDown_) = false;
    std::uintptr_t buttons = (leftDown_ ? 0x1u : 0u) | (rightDown_ ? 0x2u : 0u);
    return dispatch(right ? kRightUp : kLeftUp, buttons, pointWord(x, y));
}

std::int32_t HostSession::middleRelease(int x, int y) {
    mouseX_ = x;
    mouseY_ = y;
    return dispatch(kMiddleUp, 0, pointWord(x, y));
}

// Turns the wheel at the last mouse position. One step is 120 units, so -1 gives -120, or 0xFF88
// as a word, and wParam is 0xFF880000 with no button held.
std::int32_t HostSession::wheel(int steps) {
    // The delta is the signed high word of wParam; the point is in lParam.
    auto delta = static_cast<std::uint16_t>(static_cast<std::int16_t>(steps * 120));
    std::uintptr_t buttons = (leftDown_ ? 0x1u : 0u) | (rightDown_ ? 0x2u : 0u);
    return dispatch(kMouseWheel, (static_cast<std::uintptr_t>(delta) << 16) | buttons, pointWord(mouseX_, mouseY_));
}

// Runs an operation by name. The first three names are handled here because they involve the
// session's own state or bindings, and the others go through the table. A failure leaves ok unset
// and gives the reason in error.
CallOutcome HostSession::call(const std::string& operation, const std::vector<CallArgument>& args) {
    CallOutcome out;
    if (operation == "init") {
        // The same binding order as in start(), but without registering callbacks, which a script
        // using this path needs done beforehand.
        bindGameState();
        out.result = init();
        bindRecords();
        out.ok = true;
        return out;
    }
    if (operation == "shutdown") {
        out.result = shutdown();
        out.ok = true;
        return out;
    }
    // A bare module update: unlike frames() it moves no clock, paints no scene and runs no hook.
    if (operation == "updateFrame") {
        out.result = module_.updateFrame();
        out.ok = true;
        return out;
    }
    const OperationTable::Operation* op = OperationTable::find(operation);
    if (!op) {
        out.error = "no host operation named " + operation;
        return out;
    }
    // Arguments are checked before the call, so a wrong list becomes an error message and does not
    // reach the module.
    std::string why = OperationTable::check(*op, args);
    if (!why.empty()) {
        out.error = why;
        return out;
    }
    return op->invoke(module_, args, [this](const std::string& name) { return resolve(name); });
}

// Turns a record name from a script into the address the module receives. Null is the answer both
// for the name "null" and for a scratch offset that is malformed or too large.
void* HostSession::resolve(const std::string& name) {
    if (name == "null") return nullptr;
    if (name == "questTable") return &questTable_;
    if (name == "scratch") return scratch_.data();
    if (name.rfind("scratch+", 0) == 0) {
        std::size_t off = 0;
        for (char c : name.substr(8)) {
            if (c < '0' || c > '9') return nullptr;
            off = off * 10 + static_cast<std::size_t>(c - '0');
            // Tested after each digit, so a long number is refused before off can overflow.
            if (off >= scratch_.size()) return nullptr;
        }
        return scratch_.data() + off;
    }
    return records_.address(name);
}

// The reverse of resolve() for scratch addresses: 12 bytes in becomes "scratch+12", and the start
// is plain "scratch". The recorder uses it to name pointers, so logs and scripts share one
// notation.
std::string HostSession::describe(const void* address) const {
    if (address == nullptr) return {};
    if (scratch_.contains(address)) {
        auto off = static_cast<std::size_t>(static_cast<const std::uint8_t*>(address) - scratch_.data());
        return off ? "scratch+" + std::to_string(off) : "scratch";
    }
    return records_.describe(address);
}

bool HostSession::screenshot(const std::string& path, std::string* error) {
    platform::Surface* surface = host_.backBuffer();
    if (!surface) {
        if (error) *error = "no back buffer";
        return false;
    }
    platform::SurfaceDesc desc;
    surface->getSurfaceDesc(&desc);
    platform::LockedRect locked;
    platform::HResult hr = surface->lock(nullptr, &locked, platform::kLockWait);
    if (hr != platform::kOk) {
        if (error) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "the back buffer cannot be locked (0x%08x)", static_cast<unsigned>(hr));
            *error = buf;
        }
        return false;
    }
    // The writer reads straight from the locked surface, so the unlock has to wait until it
    // returns. The pitch goes along because rows may be padded.
    bool ok = PngWriter::writeRgb565(path, static_cast<const std::uint16_t*>(locked.bits),
                                     static_cast<int>(desc.width), static_cast<int>(desc.height), locked.pitch, error);
    surface->unlock();
    return ok;
}

}  // namespace tolvaren::host
