// The hidden text fields on the real system: GBK in and out whatever the system's code page,
// typed and composed characters whole, selections, lines and limits in bytes, compositions
// completed on every field, fonts asked for as described, and Chinese text drawn with glyphs.
#include <windows.h>
#include <imm.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/HostPlatform.h"
#include "host/HostSession.h"
#include "platform/Gdi.h"
#include "platform/UserWindows.h"
#include "platform/win32/Font.h"
#include "win32/Win32TestSupport.h"

namespace tolvaren::host {
namespace {

namespace pf = platform;

// 你好abc, 中, 国 and a character of the user-defined area, which no font draws.
const std::string kNiHaoAbc = "\xC4\xE3\xBA\xC3" "abc";
const std::string kZhong = "\xD6\xD0";
const std::string kGuo = "\xB9\xFA";
const std::string kUserDefined = "\xAA\xA1";

class Parent {
public:
    Parent() {
        window_ = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    }
    ~Parent() { DestroyWindow(window_); }
    pf::WindowHandle handle() const { return reinterpret_cast<pf::WindowHandle>(window_); }

private:
    HWND window_ = nullptr;
};

pf::WindowHandle makeEdit(const Parent& parent, std::uint32_t style) {
    return pf::createWindowEx(0, "EDIT", nullptr, pf::kWsChild | style, 256, -10000, 276, 24,
                              parent.handle(), 0, nullptr, nullptr);
}

std::string textOf(pf::WindowHandle field, int size = 260) {
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\0');
    const int n = pf::getWindowText(field, buffer.data(), size);
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}

HWND hwnd(pf::WindowHandle field) { return reinterpret_cast<HWND>(field); }

// A module procedure in front of the control, recording what it is given.
std::vector<std::pair<std::uint32_t, pf::WParam>> seen;
pf::WindowProc previous = nullptr;

pf::LResult recording(pf::WindowHandle window, std::uint32_t message, pf::WParam wParam, pf::LParam lParam) {
    if (message == pf::kWmChar || message == pf::kWmImeChar) seen.emplace_back(message, wParam);
    return pf::callWindowProc(previous, window, message, wParam, lParam);
}

TEST(TextFieldsOnWindows, TextsAreGbkAndReadsCutOnCharacters) {
    std::printf("[ locale   ] system code page %u\n", GetACP());
    Parent parent;
    pf::WindowHandle field = makeEdit(parent, pf::kEsAutoHScroll);
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(pf::setWindowText(field, kNiHaoAbc.c_str()));
    EXPECT_EQ(textOf(field), kNiHaoAbc);
    // Room for 3 bytes holds one character, not a character and a half.
    EXPECT_EQ(textOf(field, 4), "\xC4\xE3");
    EXPECT_EQ(textOf(field, 5), "\xC4\xE3\xBA\xC3");
    EXPECT_EQ(pf::sendMessage(field, pf::kWmGetTextLength, 0, 0), 7);
    char buffer[8] = {};
    EXPECT_EQ(pf::sendMessage(field, pf::kWmGetText, 4, reinterpret_cast<pf::LParam>(buffer)), 2);
    EXPECT_STREQ(buffer, "\xC4\xE3");
    // The control holds the characters themselves.
    wchar_t wide[16] = {};
    GetWindowTextW(hwnd(field), wide, 16);
    EXPECT_EQ(std::wstring(wide), L"\x4F60\x597D" L"abc");
    pf::destroyWindow(field);
}

TEST(TextFieldsOnWindows, SelectionsAndLimitsCountBytes) {
    Parent parent;
    pf::WindowHandle field = makeEdit(parent, pf::kEsAutoHScroll);
    ASSERT_TRUE(pf::setWindowText(field, kNiHaoAbc.c_str()));
    const struct {
        std::int32_t start, end;
        std::uint32_t gotStart, gotEnd;
    } cases[] = {{7, 7, 7, 7}, {0, -1, 0, 7}, {2, 5, 2, 5}, {1, 3, 0, 2}, {4, 99, 4, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.end));
        pf::sendMessage(field, pf::kEmSetSel, static_cast<pf::WParam>(static_cast<std::uint32_t>(c.start)), c.end);
        std::uint32_t s = 0;
        std::uint32_t e = 0;
        const pf::LResult both = pf::sendMessage(field, pf::kEmGetSel, reinterpret_cast<pf::WParam>(&s),
                                                 reinterpret_cast<pf::LParam>(&e));
        EXPECT_EQ(s, c.gotStart);
        EXPECT_EQ(e, c.gotEnd);
        EXPECT_EQ(both, static_cast<pf::LResult>(c.gotEnd << 16 | c.gotStart));
    }
    // Five bytes: two characters and a letter; a third character would make six.
    ASSERT_TRUE(pf::setWindowText(field, ""));
    pf::sendMessage(field, pf::kEmLimitText, 5, 0);
    EXPECT_EQ(pf::sendMessage(field, pf::kEmGetLimitText, 0, 0), 5);
    for (wchar_t unit : {L'\x4F60', L'\x597D', L'\x4E2D', L'a', L'b'}) SendMessageW(hwnd(field), WM_CHAR, unit, 1);
    EXPECT_EQ(textOf(field), "\xC4\xE3\xBA\xC3" "a");
    pf::destroyWindow(field);
}

TEST(TextFieldsOnWindows, TypedCharactersReachTheProcedureAsBytesAndTheControlWhole) {
    Parent parent;
    pf::WindowHandle field = makeEdit(parent, pf::kEsAutoHScroll);
    seen.clear();
    previous = pf::procedureOf(pf::setWindowLongPtr(field, pf::kGwlpWndProc, pf::procedureValue(&recording)));
    ASSERT_NE(previous, nullptr);
    // The keyboard's wide character: two bytes, lead first.
    SendMessageW(hwnd(field), WM_CHAR, 0x4F60, 1);
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, pf::WParam>>{{pf::kWmChar, 0xC4}, {pf::kWmChar, 0xE3}}));
    // The input method's character: one message with both bytes, then its two characters.
    seen.clear();
    SendMessageW(hwnd(field), WM_IME_CHAR, 0x597D, 1);
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint32_t, pf::WParam>>{
                        {pf::kWmImeChar, 0xBAC3}, {pf::kWmChar, 0xBA}, {pf::kWmChar, 0xC3}}));
    // The module's own bytes, sent to the field.
    pf::sendMessage(field, pf::kWmChar, 0xD6, 1);
    pf::sendMessage(field, pf::kWmChar, 0xD0, 1);
    // A character GBK has no bytes for never reaches the text.
    SendMessageW(hwnd(field), WM_CHAR, 0xD83D, 1);
    EXPECT_EQ(textOf(field), "\xC4\xE3\xBA\xC3\xD6\xD0");
    if (GetACP() == 936) {
        // An ANSI sender at code page 936: the system makes the character of the two bytes.
        SendMessageA(hwnd(field), WM_CHAR, 0xB9, 1);
        SendMessageA(hwnd(field), WM_CHAR, 0xFA, 1);
        EXPECT_EQ(textOf(field), "\xC4\xE3\xBA\xC3\xD6\xD0\xB9\xFA");
    }
    pf::setWindowLongPtr(field, pf::kGwlpWndProc, pf::procedureValue(previous));
    pf::destroyWindow(field);
}

TEST(TextFieldsOnWindows, LinesOfAMultiLineFieldInBytes) {
    Parent parent;
    pf::WindowHandle field = makeEdit(parent, pf::kEsMultiline);
    ASSERT_TRUE(pf::setWindowText(field, "\xC4\xE3\xBA\xC3\r\nab\xD6\xD0"));
    EXPECT_EQ(pf::sendMessage(field, pf::kEmGetLineCount, 0, 0), 2);
    EXPECT_EQ(pf::sendMessage(field, pf::kEmLineIndex, 1, 0), 6);
    char line[16] = {};
    const std::uint16_t room = 15;
    std::memcpy(line, &room, sizeof room);
    ASSERT_EQ(pf::sendMessage(field, pf::kEmGetLine, 1, reinterpret_cast<pf::LParam>(line)), 4);
    EXPECT_EQ(std::string(line, 4), "ab\xD6\xD0");
    pf::destroyWindow(field);
}

// The system is asked for each font as described, at the default quality and precisions: how
// the glyphs are smoothed is the system's and the face's choice. The face is read as GBK.
TEST(TextFieldsOnWindows, FontsAreAskedForAsDescribedWithTheFaceInGbk) {
    struct Case {
        int height;
        int width;
        bool italic;
        std::string face;
        std::wstring wide;
    };
    const Case cases[] = {
        {12, 6, false, "WenQuanYi Zen Hei Mono", L"WenQuanYi Zen Hei Mono"},
        {10, 0, true, "\xCB\xCE\xCC\xE5", L"\x5B8B\x4F53"},
        // A face filling the description, with no terminator: the system's name holds 31.
        {-18, 9, false, std::string(32, 'f'), std::wstring(31, L'f')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        pf::FontDescription description;
        description.height = c.height;
        description.width = c.width;
        description.italic = c.italic;
        std::memcpy(description.faceName, c.face.data(), std::min(c.face.size(), sizeof description.faceName));
        pf::Font* font = pf::createFont(description);
        ASSERT_NE(font, nullptr);
        LOGFONTW lf{};
        ASSERT_EQ(GetObjectW(font->handle(), sizeof lf, &lf), static_cast<int>(sizeof lf));
        pf::deleteFont(font);
        EXPECT_EQ(lf.lfHeight, c.height);
        EXPECT_EQ(lf.lfWidth, c.width);
        EXPECT_EQ(lf.lfWeight, FW_NORMAL);
        EXPECT_EQ(lf.lfItalic != 0, c.italic);
        EXPECT_EQ(lf.lfUnderline, 0);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(lf.lfOutPrecision, OUT_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfClipPrecision, CLIP_DEFAULT_PRECIS);
        EXPECT_EQ(lf.lfQuality, DEFAULT_QUALITY);
        EXPECT_EQ(lf.lfPitchAndFamily, VARIABLE_PITCH);
        EXPECT_EQ(std::wstring(lf.lfFaceName), c.wide);
    }
}

BOOL CALLBACK collectEdit(HWND child, LPARAM out) {
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"EDIT") == 0) reinterpret_cast<std::vector<HWND>*>(out)->push_back(child);
    return TRUE;
}

// Every hidden field of the module, the chat line's with them.
std::vector<HWND> moduleFields(pf::WindowHandle main) {
    std::vector<HWND> fields;
    EnumChildWindows(reinterpret_cast<HWND>(main), &collectEdit, reinterpret_cast<LPARAM>(&fields));
    return fields;
}

class ModuleOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(session.load(win32test::modulePath(), &error)) << error;
        ASSERT_EQ(session.start(), 0);
        session.frames(20);
    }
    void TearDown() override {
        if (session.started()) session.shutdown();
    }
    // The chat line takes the focus on Enter.
    pf::WindowHandle openChat() {
        session.keyPress(VK_RETURN);
        session.frames(2);
        return HostPlatform::focusedField();
    }
    std::vector<std::string> sentChat() {
        std::vector<std::string> out;
        for (const RecordedCall& call : session.recorder().callsOf("hostSendChat"))
            out.push_back(call.args.empty() ? std::string() : call.args[0].text);
        return out;
    }
    HostSession session;
};

TEST_F(ModuleOnWindows, CompositionCompletesOnEveryHiddenField) {
    const std::vector<HWND> fields = moduleFields(session.host().mainWindow());
    ASSERT_GE(fields.size(), 13u);
    int composed = 0;
    int inserted = 0;
    for (HWND h : fields) {
        const auto field = reinterpret_cast<pf::WindowHandle>(h);
        const std::string before = textOf(field);
        const LONG style = GetWindowLongW(h, GWL_STYLE);
        SetFocus(h);
        if (!HostPlatform::commit(field, kZhong.c_str())) continue;
        ++composed;
        ASSERT_TRUE(IsWindow(h));
        const std::string after = textOf(field);
        if ((style & ES_PASSWORD) != 0) {
            // The keypad's field takes no typed character.
            EXPECT_EQ(after, before);
        } else if ((style & ES_NUMBER) == 0 && after == before + kZhong) {
            ++inserted;
        }
        session.frames(1);
        ASSERT_TRUE(IsWindow(h));
        pf::setWindowText(field, before.c_str());
    }
    std::printf("[ compose  ] %zu fields, %d composed, %d took the result as typed\n", fields.size(), composed,
                inserted);
    // Every field has an input context; all but the number fields, the keypad's and the guild
    // rate (which keeps a digit) take the result.
    EXPECT_EQ(composed, static_cast<int>(fields.size()));
    EXPECT_EQ(inserted, static_cast<int>(fields.size()) - 4);
}

TEST_F(ModuleOnWindows, GbkTypedIntoTheChatLineReachesTheHostByteForByte) {
    ASSERT_NE(openChat(), nullptr);
    ASSERT_TRUE(session.type(kNiHaoAbc));
    session.keyPress(VK_RETURN);
    // The input method's character, and a composition's result.
    pf::WindowHandle field = openChat();
    ASSERT_NE(field, nullptr);
    SendMessageW(hwnd(field), WM_IME_CHAR, 0x4E2D, 1);
    session.frames(1);
    session.keyPress(VK_RETURN);
    field = openChat();
    ASSERT_NE(field, nullptr);
    const bool composed = HostPlatform::commit(field, (kZhong + kGuo).c_str());
    session.frames(1);
    session.keyPress(VK_RETURN);
    std::vector<std::string> expected = {": " + kNiHaoAbc, ": " + kZhong};
    if (composed) expected.push_back(": " + kZhong + kGuo);
    EXPECT_EQ(sentChat(), expected);
    EXPECT_TRUE(composed) << "no input method composition here";
}

// The screen after a text is shown as a notice or in the chat line.
std::vector<std::uint16_t> screenWith(const std::string& text, bool notice) {
    HostSession session;
    std::string error;
    if (!session.load(win32test::modulePath(), &error) || session.start() != 0) return {};
    session.frames(20);
    CallArgument words;
    words.kind = CallArgument::kText;
    words.text = text;
    CallArgument white;
    white.number = 0x00FFFFFF;
    if (notice) {
        session.call("postLeftNotice", {words, white});
    } else {
        session.call("setChatInput", {words});
    }
    session.frames(10);
    std::vector<std::uint16_t> pixels;
    int width = 0;
    int height = 0;
    session.copyBackBuffer(&pixels, &width, &height);
    session.shutdown();
    return pixels;
}

std::size_t differing(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
    return n;
}

TEST(TextOnWindows, ChineseNoticesAndChatLinesDrawGlyphs) {
    for (const bool notice : {true, false}) {
        SCOPED_TRACE(notice ? "notice" : "chat line");
        const std::vector<std::uint16_t> zhong = screenWith(kZhong + kZhong, notice);
        const std::vector<std::uint16_t> guo = screenWith(kGuo + kGuo, notice);
        const std::vector<std::uint16_t> box = screenWith(kUserDefined + kUserDefined, notice);
        ASSERT_EQ(zhong.size(), 800u * 600u);
        ASSERT_EQ(guo.size(), zhong.size());
        ASSERT_EQ(box.size(), zhong.size());
        // Boxes would make all three the same.
        std::printf("[ glyphs   ] %s: %zu pixels differ between two characters, %zu from the box\n",
                    notice ? "notice" : "chat line", differing(zhong, guo), differing(zhong, box));
        EXPECT_GT(differing(zhong, guo), 20u);
        EXPECT_GT(differing(zhong, box), 20u);
        EXPECT_GT(differing(guo, box), 20u);
    }
}

}  // namespace
}  // namespace tolvaren::host
