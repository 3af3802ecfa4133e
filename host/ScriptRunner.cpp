/*
 * Runs parsed script commands in order against one HostSession: input, field writes, operation
 * calls, screenshots and expectations. A command that cannot be carried out ends the run, while an
 * expectation that does not hold is added to failures_ and the script goes on. Call expectations
 * share mark_, an index into the recorder's calls that moves forward as calls are matched. Each
 * screenshot also leaves a half-size copy in shots_, which a later overview command lays out on
 * one sheet.
 */
#include "host/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "host/LabelFont.h"
#include "host/PngWriter.h"
#include "host/WindowCheck.h"

namespace tolvaren::host {

namespace {

constexpr std::uint32_t kMiddleDown = 0x0207;

// Packs x into the low and y into the high 16 bits: (300, 200) gives 0x00C8012C. The masks keep a
// negative x from spilling into y, and shifting as unsigned avoids signed overflow.
std::intptr_t pointWord(int x, int y) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(x & 0xFFFF));
}

// The mask limits the output to six digits, which fit the buffer with their closing zero.
std::string hex6(std::uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFFu);
    return buf;
}

// Drops the low bits of each channel: 0x336699 has red 6, green 25 and blue 19 left, which makes
// 0x3333.
std::uint16_t toRgb565(std::uint32_t rgb) {
    return static_cast<std::uint16_t>(((rgb >> 8) & 0xF800u) | ((rgb >> 5) & 0x07E0u) | ((rgb >> 3) & 0x001Fu));
}

// Not an exact inverse of toRgb565: 0x3333 comes back as 0x31659C, so a colour in a failure
// message can differ slightly from the one in the script.
std::uint32_t fromRgb565(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 0x1F;
    const std::uint32_t g = (p >> 5) & 0x3F;
    const std::uint32_t b = p & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Assembles a little-endian field of one, two or four bytes. The sign is applied at the field's
// own width: FF FF reads as -1 when signed and as 65535 when not.
std::int64_t readField(const std::uint8_t* at, int width, bool isSigned) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) v = v << 8 | at[i];
    if (!isSigned) return v;
    if (width == 1) return static_cast<std::int8_t>(v);
    if (width == 2) return static_cast<std::int16_t>(v);
    return static_cast<std::int32_t>(v);
}

// The cast to unsigned char is needed because tolower is undefined for negative char values.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Integers are compared by their low 32 bits, so a script may write -1 or 4294967295 for the same
// value. A name matches if it is the wildcard or equals the recorder's formatted argument,
// ignoring case. The other kinds need the same kind and equal content.
bool argMatches(const CallArgument& want, const RecordedArg& got) {
    switch (want.kind) {
        case CallArgument::kInt:
            return got.kind == RecordedArg::kInt &&
                   static_cast<std::uint32_t>(got.value) == static_cast<std::uint32_t>(want.number);
        case CallArgument::kText: return got.kind == RecordedArg::kText && got.text == want.text;
        case CallArgument::kList:
            return got.kind == RecordedArg::kInts && got.ints == want.list;
        case CallArgument::kName:
            return isWildcard(want) || lower(CallRecorder::formatArg(got)) == lower(want.text);
    }
    return false;
}

// A script may leave off trailing arguments: two listed arguments match a call with five if the
// first two agree. Listing more than the call has is a mismatch.
bool callMatches(const ScriptCommand& c, const RecordedCall& call) {
    if (call.name != c.name || call.args.size() < c.args.size()) return false;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        if (!argMatches(c.args[i], call.args[i])) return false;
    }
    return true;
}

}  // namespace

// A null trace turns tracing off, and an empty outputDir leaves output names as the script wrote
// them.
ScriptRunner::ScriptRunner(HostSession& session, std::string outputDir, std::ostream* trace)
    : session_(session), outputDir_(std::move(outputDir)), trace_(trace) {}

// A name with a leading slash is used as it is. Both "out" and "out/" turn "a.png" into
// "out/a.png".
std::string ScriptRunner::outputPath(const std::string& name) const {
    if (outputDir_.empty() || name.empty() || name[0] == '/') return name;
    return outputDir_.back() == '/' ? outputDir_ + name : outputDir_ + "/" + name;
}

// False has two meanings. If a command could not run, error gets its line and reason; if only
// expectations failed, error is left untouched and the details are in failures_. This function
// does not clear failures_, so failures from an earlier run still count.
bool ScriptRunner::run(const std::vector<ScriptCommand>& commands, ScriptError* error) {
    for (const ScriptCommand& c : commands) {
        std::string why;
        if (!runOne(c, &why)) {
            if (error) {
                error->line = c.line;
                error->message = why;
            }
            return false;
        }
    }
    return failures_.empty();
}

// Returns an empty string when the expectation holds, else what was seen instead. Only calls from
// mark_ onwards are considered.
std::string ScriptRunner::checkCall(const ScriptCommand& c) {
    const std::vector<RecordedCall>& calls = session_.recorder().calls();
    if (c.kind == ScriptCommand::kExpectNoCall) {
        std::string seen;
        // The clamp keeps the start in range if the call list has become shorter than the mark.
        for (std::size_t i = std::min(mark_, calls.size()); i < calls.size(); ++i) {
            if (callMatches(c, calls[i])) {
                seen = CallRecorder::formatCall(calls[i]);
                break;
            }
        }
        // Nothing matched, so the mark stays: a call expected next may come from the same calls.
        return seen.empty() ? std::string() : "seen " + seen;
    }
    for (std::size_t i = std::min(mark_, calls.size()); i < calls.size(); ++i) {
        if (callMatches(c, calls[i])) {
            // Moving past the match makes successive expectations follow call order. With the mark
            // at 2 and a match at index 4, the mark becomes 5 and the calls at 2 and 3 can no
            // longer be matched.
            mark_ = i + 1;
            return {};
        }
    }
    // What came instead: the calls of that name since the mark, else the latest calls.
    std::string seen;
    int shown = 0;
    // At most six calls are shown, which keeps the message readable when an operation is called
    // often.
    for (std::size_t i = std::min(mark_, calls.size()); i < calls.size() && shown < 6; ++i) {
        if (calls[i].name != c.name) continue;
        seen += (shown++ ? "; " : "") + CallRecorder::formatCall(calls[i]);
    }
    if (!seen.empty()) return "seen " + seen;
    seen = "no " + c.name + " since the last matched call";
    // Picks the last four calls but none before the mark. With ten calls, a mark of 3 shows calls
    // 6 to 9 and a mark of 8 shows only 8 and 9. If nothing came after the mark, none are listed.
    const std::size_t from = std::max(std::min(mark_, calls.size()), calls.size() >= 4 ? calls.size() - 4 : 0);
    for (std::size_t i = from; i < calls.size(); ++i) {
        seen += (i == from ? "; the latest calls: " : "; ") + CallRecorder::formatCall(calls[i]);
    }
    return seen;
}

// Shares checkCall's convention: empty means the expectation holds. The mark is the only state
// that changes here, and only for a matched call.
std::string ScriptRunner::check(const ScriptCommand& c) {
    switch (c.kind) {
        case ScriptCommand::kExpectCall:
        case ScriptCommand::kExpectNoCall: return checkCall(c);
        case ScriptCommand::kExpectValue: {
            const std::uint8_t* at = session_.field(c.name, c.offset, static_cast<std::size_t>(c.width));
            if (!at) return "the record " + c.name + " is not there (its selection byte picks none)";
            const std::int64_t v = readField(at, c.width, c.isSigned);
            return v == c.b ? std::string() : "seen " + std::to_string(v);
        }
        case ScriptCommand::kExpectPixel: {
            std::uint16_t p = 0;
            if (!session_.pixel(static_cast<int>(c.a), static_cast<int>(c.b), &p)) return "the back buffer cannot be read";
            // The script's colour is reduced to the back buffer's format first, so both sides have
            // lost the same low bits and can be compared exactly.
            std::uint16_t want = toRgb565(static_cast<std::uint32_t>(c.c));
            // A named picture supplies the wanted colour instead, replacing the one just computed.
            if (!c.name.empty()) {
                std::string error;
                if (!session_.picturePixel(c.name, static_cast<int>(c.pictureX), static_cast<int>(c.pictureY), &want,
                                           &error))
                    return error;
            }
            if (p == want) return {};
            // Text the system draws in its own fonts: the colour near the point will do.
            const int reach = c.onText ? HostPlatform::textPixelReach() : 0;
            // A reach of 2 tries the 5 by 5 square around the point. With reach 0 the loop only
            // repeats the test that has just failed. Neighbours that cannot be read, such as those
            // off the screen, are passed over.
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    std::uint16_t near = 0;
                    if (session_.pixel(static_cast<int>(c.a) + dx, static_cast<int>(c.b) + dy, &near) && near == want)
                        return {};
                }
            }
            std::string seen = "seen " + hex6(fromRgb565(p)) + ", not " + hex6(fromRgb565(want));
            if (reach > 0) seen += ", nor within " + std::to_string(reach) + " pixels";
            return seen;
        }
        case ScriptCommand::kExpectWindow: return checkWindows(c);
        default: return {};
    }
}

// Without ids, every window must be settled, and having no windows at all passes. With ids, one
// listed window in the wanted state is enough; the message describes the others only if none
// qualifies.
std::string ScriptRunner::checkWindows(const ScriptCommand& c) {
    if (session_.windowProbe() == nullptr) return "the module has no window probe (the test build has one)";
    const int width = session_.screenWidth();
    const int height = session_.screenHeight();
    const std::vector<WindowProbeWindow> windows = session_.windows();
    if (c.windows.empty()) {
        for (const WindowProbeWindow& w : windows) {
            const std::string why = WindowCheck::unsettled(w, width, height);
            if (!why.empty()) return "window " + WindowCheck::describe(w) + " " + why;
        }
        return {};
    }
    std::string seen;
    for (std::uint32_t id : c.windows) {
        const WindowProbeWindow* found = nullptr;
        for (const WindowProbeWindow& w : windows) {
            if (w.id == id) {
                found = &w;
                break;
            }
        }
        // A missing window does not satisfy the expectation, even when the wanted state is
        // "closed".
        if (found == nullptr) {
            seen += (seen.empty() ? "" : "; ") + ("no window " + WindowCheck::hexId(id));
            continue;
        }
        // "open" asks for an open window that is settled too, "closed" asks only for that, and
        // other words ask for settled alone.
        const bool holds = c.name == "open"     ? WindowCheck::isOpen(*found) &&
                                                      WindowCheck::unsettled(*found, width, height).empty()
                           : c.name == "closed" ? WindowCheck::isClosed(*found)
                                                : WindowCheck::unsettled(*found, width, height).empty();
        if (holds) return {};
        seen += (seen.empty() ? "" : "; ") + WindowCheck::describe(*found);
        const std::string why = WindowCheck::unsettled(*found, width, height);
        if (!why.empty()) seen += " (" + why + ")";
    }
    return "seen " + seen;
}

// Keeps every second pixel of every second row, so an 800 x 600 buffer is stored as 400 x 300. An
// odd last row or column is dropped.
bool ScriptRunner::keepShot(const std::string& name, std::string* error) {
    std::vector<std::uint16_t> full;
    int w = 0;
    int h = 0;
    if (!session_.copyBackBuffer(&full, &w, &h)) {
        *error = "the back buffer cannot be read";
        return false;
    }
    Shot s;
    // The caption: the shot's number and its file name without folder and extension.
    std::string stem = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
    // A dot at the very start is not taken for an extension, so such a name is not cut down to
    // nothing.
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    // Numbered before the shot is stored, hence the + 1: the first shot "shots/menu.png" is
    // captioned "1 menu".
    s.label = std::to_string(shots_.size() + 1) + " " + stem;
    s.width = w / 2;
    s.height = h / 2;
    s.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            // Source rows are full width, so the row offset uses w and not the halved width.
            s.pixels[static_cast<std::size_t>(y) * s.width + x] = full[static_cast<std::size_t>(2 * y) * w + 2 * x];
        }
    }
    shots_.push_back(std::move(s));
    return true;
}

// Lays the kept shots out in rows of up to three, each below its caption, with a gap around every
// cell. Shots stay in shots_, so a later overview contains them again.
bool ScriptRunner::writeOverview(const std::string& path, std::string* error) {
    if (shots_.empty()) {
        *error = "no shot to put in an overview";
        return false;
    }
    constexpr int kGap = 4;
    constexpr int kLabelScale = 2;
    constexpr int kLabel = LabelFont::kGlyphHeight * kLabelScale + 6;   // the caption strip above each shot
    constexpr std::uint16_t kBackground = 0x2104;
    constexpr std::uint16_t kLabelColour = 0xFFDF;
    const int columns = std::min<int>(3, static_cast<int>(shots_.size()));
    // Rounds up: seven shots in three columns need (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(shots_.size()) + columns - 1) / columns;
    // The first shot sets the cell size. Larger shots are cropped to it and smaller ones leave
    // background showing.
    const int cellW = shots_[0].width;
    const int cellH = shots_[0].height;
    // There is one more gap than there are columns: three cells of 400 take 1200 + 4 * 4 = 1216
    // pixels.
    const int w = columns * cellW + (columns + 1) * kGap;
    const int h = rows * (cellH + kLabel) + (rows + 1) * kGap;
    std::vector<std::uint16_t> sheet(static_cast<std::size_t>(w) * h, kBackground);
    for (std::size_t i = 0; i < shots_.size(); ++i) {
        const Shot& s = shots_[i];
        const int left = kGap + static_cast<int>(i % columns) * (cellW + kGap);
        // top is the first row of the picture itself, so the caption strip lies in the kLabel rows
        // above it. For shot index 4 in three columns, left is 4 + 1 * 404 = 408 with cells 400
        // wide.
        const int top = kGap + static_cast<int>(i / columns) * (cellH + kLabel + kGap) + kLabel;
        LabelFont::draw(sheet.data(), w, h, left + 2, top - kLabel + 2, s.label, kLabelScale, kLabelColour);
        for (int y = 0; y < std::min(s.height, cellH); ++y) {
            // The length is in bytes, two per pixel, while the offsets count pixels.
            std::memcpy(sheet.data() + static_cast<std::size_t>(top + y) * w + left,
                        s.pixels.data() + static_cast<std::size_t>(y) * s.width,
                        2 * static_cast<std::size_t>(std::min(s.width, cellW)));
        }
    }
    return PngWriter::writeRgb565(path, sheet.data(), w, h, 2 * w, error);
}

// Returns false only when the command could not be carried out, with the reason in error. A failed
// expectation returns true, so that one run can report several.
bool ScriptRunner::runOne(const ScriptCommand& c, std::string* error) {
    // The module's sub-objects exist only between init and shutdown.
    bool needsModule = c.kind == ScriptCommand::kFrame || c.kind == ScriptCommand::kMove ||
                       c.kind == ScriptCommand::kPress || c.kind == ScriptCommand::kRelease ||
                       c.kind == ScriptCommand::kKeyPress || c.kind == ScriptCommand::kClick || c.kind == ScriptCommand::kType ||
                       c.kind == ScriptCommand::kCompose || c.kind == ScriptCommand::kComposeCancel ||
                       c.kind == ScriptCommand::kPaste || c.kind == ScriptCommand::kSelect ||
                       c.kind == ScriptCommand::kWheel || (c.kind == ScriptCommand::kCall && c.name != "init");
    if (needsModule && !session_.started()) {
        *error = "the module is shut down (call init first)";
        return false;
    }
    // init is exempt from the test above because it is what starts the module; starting twice is
    // refused here.
    if (c.kind == ScriptCommand::kCall && c.name == "init" && session_.started()) {
        *error = "the module is already initialised (call shutdown first)";
        return false;
    }
    switch (c.kind) {
        case ScriptCommand::kFrame: session_.frames(c.a); return true;
        case ScriptCommand::kMove: {
            std::int32_t r = session_.mouseMove(static_cast<int>(c.a), static_cast<int>(c.b));
            if (trace_) *trace_ << "line " << c.line << ": move -> " << r << '\n';
            return true;
        }
        // All four combinations of press or release and middle or other button meet here, so they
        // share one trace line.
        case ScriptCommand::kPress:
        case ScriptCommand::kRelease: {
            const int x = static_cast<int>(c.a);
            const int y = static_cast<int>(c.b);
            std::int32_t r = 0;
            if (c.middle) {
                // The module acts on the release only; the press is forwarded as a host would.
                r = c.kind == ScriptCommand::kPress ? session_.dispatch(kMiddleDown, 0, pointWord(x, y))
                                                    : session_.middleRelease(x, y);
            } else {
                r = c.kind == ScriptCommand::kPress ? session_.mousePress(c.right, x, y)
                                                    : session_.mouseRelease(c.right, x, y);
            }
            if (trace_) *trace_ << "line " << c.line << ": " << (c.kind == ScriptCommand::kPress ? "press" : "release")
                                << " -> " << r << '\n';
            return true;
        }
        // The frames between the steps let the module process the move, the press and the release
        // separately. With all three sent at once, it would run no frame while the button is held.
        case ScriptCommand::kClick: {
            const int x = static_cast<int>(c.a);
            const int y = static_cast<int>(c.b);
            session_.mouseMove(x, y);
            session_.frames(1);
            session_.mousePress(c.right, x, y);
            session_.frames(1);
            session_.mouseRelease(c.right, x, y);
            session_.frames(2);
            return true;
        }
        case ScriptCommand::kWheel: session_.wheel(static_cast<int>(c.a)); return true;
        case ScriptCommand::kKey: session_.key(static_cast<int>(c.a), c.down); return true;
        case ScriptCommand::kKeyPress: session_.keyPress(static_cast<int>(c.a)); return true;
        case ScriptCommand::kType:
            if (!session_.type(c.text)) {
                *error = "no text field has the keyboard focus";
                return false;
            }
            return true;
        // For these commands the session fills in error itself, so its result is passed straight
        // on.
        case ScriptCommand::kCompose: return session_.compose(c.text, c.open, error);
        case ScriptCommand::kComposeCancel: return session_.cancelComposition(error);
        case ScriptCommand::kPaste: return session_.paste(c.text, error);
        case ScriptCommand::kSelect: return session_.select(static_cast<int>(c.a), static_cast<int>(c.b), error);
        case ScriptCommand::kSet:
        case ScriptCommand::kSetText:
        case ScriptCommand::kItem: {
            // The full number of bytes to be written is worked out first, with a text's closing
            // zero included, so that field is asked for the whole range before anything is
            // changed.
            const std::size_t width = c.kind == ScriptCommand::kSet ? static_cast<std::size_t>(c.width)
                                      : c.kind == ScriptCommand::kSetText ? c.text.size() + 1
                                                                          : 8;
            std::uint8_t* at = session_.field(c.name, c.offset, width);
            if (!at) {
                *error = "the record " + c.name + " is not there (its selection byte picks none)";
                return false;
            }
            if (c.kind == ScriptCommand::kSet) {
                auto v = static_cast<std::uint32_t>(c.b);
                // Lowest byte first, the order readField expects: 0x1234 with width 2 is written
                // as 34 12. Bits beyond the width are dropped.
                for (int i = 0; i < c.width; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
            } else if (c.kind == ScriptCommand::kSetText) {
                std::memcpy(at, c.text.data(), c.text.size());
                at[c.text.size()] = 0;
            } else {
                // u16 id, u16 word, i32 amount.
                const auto id = static_cast<std::uint16_t>(c.a);
                const auto word = static_cast<std::uint16_t>(c.c);
                const auto amount = static_cast<std::uint32_t>(c.b);
                // The bytes are spelled out, so the layout depends on neither struct padding nor
                // byte order. An id of 258 is stored as 02 01, an amount of -1 as four FF bytes.
                const std::uint8_t bytes[8] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                                               static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                               static_cast<std::uint8_t>(amount), static_cast<std::uint8_t>(amount >> 8),
                                               static_cast<std::uint8_t>(amount >> 16),
                                               static_cast<std::uint8_t>(amount >> 24)};
                std::memcpy(at, bytes, 8);
            }
            return true;
        }
        case ScriptCommand::kExpectCall:
        case ScriptCommand::kExpectNoCall:
        case ScriptCommand::kExpectValue:
        case ScriptCommand::kExpectPixel:
        case ScriptCommand::kExpectWindow: {
            std::string seen = check(c);
            if (!seen.empty()) {
                // The first seven characters, the length of "expect ", are cut so the message does
                // not repeat the word. A source text shorter than that would make substr throw.
                failures_.push_back(ScriptError{c.line, c.source + ": expected " + c.source.substr(7) + ", " + seen});
                if (trace_) *trace_ << "line " << c.line << ": failed: " << seen << '\n';
            }
            return true;
        }
        case ScriptCommand::kOverview: {
            std::string path = outputPath(c.name);
            if (!writeOverview(path, error)) return false;
            // A path enters written_ only after its file was written, here and in the shot and log
            // commands.
            written_.push_back(path);
            return true;
        }
        case ScriptCommand::kCall: {
            CallOutcome out = session_.call(c.name, c.args);
            // An operation that could not be called ends the script; its return value is only
            // traced and does not count as success or failure.
            if (!out.ok) {
                *error = c.name + ": " + out.error;
                return false;
            }
            if (trace_) *trace_ << "line " << c.line << ": " << c.name << " -> " << out.result << '\n';
            return true;
        }
        case ScriptCommand::kMark:
            // Later call expectations then see only calls recorded from here on.
            mark_ = session_.recorder().calls().size();
            return true;
        case ScriptCommand::kForeground:
            session_.keys().setForeground(session_.host().mainWindow());
            return true;
        case ScriptCommand::kAnswerRequest:
            session_.recorder().answerRequest(static_cast<std::int32_t>(c.a), c.leading, static_cast<std::int32_t>(c.b));
            return true;
        case ScriptCommand::kAnswer:
            session_.recorder().answer(c.name, static_cast<std::int32_t>(c.b));
            return true;
        case ScriptCommand::kShot: {
            std::string path = outputPath(c.name);
            // The file is written before the copy is kept, so a failed screenshot adds no cell to
            // the overview. The copy takes the script's name, not the output path, for its
            // caption.
            if (!session_.screenshot(path, error) || !keepShot(c.name, error)) return false;
            written_.push_back(path);
            return true;
        }
        case ScriptCommand::kLog: {
            std::string path = outputPath(c.name);
            if (!session_.writeLog(path, error)) return false;
            written_.push_back(path);
            return true;
        }
        case ScriptCommand::kScene:
            // Read from the game folder, as the module reads its own files.
            if (c.name == "off") {
                session_.clearScenePicture();
                return true;
            }
            return session_.loadScenePicture(c.name, error);
    }
    *error = "unknown command";
    // Reached only by a kind with no case above, since every case returns.
    return false;
}

}  // namespace tolvaren::host
