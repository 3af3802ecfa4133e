/*
 * Keeps a table of held keys and the front window, and passes accepted changes to a hook when one
 * is set. The new state is stored before the hook runs, so a hook that reads it back sees the
 * change. A separate lookup turns key names into the codes that index the table.
 */
#include "host/KeyState.h"

#include <cctype>
#include <string>

namespace tolvaren::host {

void KeyState::setKey(int virtualKey, bool down) {
    if (virtualKey < 1 || virtualKey > 255) return;
    down_[static_cast<std::size_t>(virtualKey)] = down;
    // Runs even when the key was already in this state, so a repeated press is reported again.
    if (keyHook_) keyHook_(virtualKey, down);
}

bool KeyState::isDown(int virtualKey) const {
    if (virtualKey < 1 || virtualKey > 255) return false;
    return down_[static_cast<std::size_t>(virtualKey)];
}

void KeyState::releaseAll() {
    for (int vk = 1; vk < 256; ++vk) {
        // Going through setKey tells the hook of each release; keys already up cause no call.
        if (down_[static_cast<std::size_t>(vk)]) setKey(vk, false);
    }
}

void KeyState::setForeground(platform::WindowHandle window) {
    foreground_ = window;
    if (foregroundHook_) foregroundHook_(window);
}

int KeyState::virtualKeyOf(std::string_view name) {
    std::string n;
    for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n.size() == 1) {
        char c = n[0];
        if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
        if (c >= '0' && c <= '9') return c;
    }
    // A lone "f" has already returned as the letter, so at least one digit must follow here.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int k = 0;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
            k = k * 10 + (n[i] - '0');
        }
        // "f5" gives 0x6F + 5 = 0x74; "f0" and "f13" give 0.
        return k >= 1 && k <= 12 ? 0x6F + k : 0;
    }
    struct Named {
        const char* name;
        int vk;
    };
    static constexpr Named kNames[] = {
        {"enter", 0x0D},  {"return", 0x0D},   {"tab", 0x09},     {"esc", 0x1B},     {"escape", 0x1B},
        {"ctrl", 0x11},   {"control", 0x11},  {"alt", 0x12},     {"menu", 0x12},    {"shift", 0x10},
        {"space", 0x20},  {"backspace", 0x08}, {"pageup", 0x21}, {"prior", 0x21},   {"pagedown", 0x22},
        {"next", 0x22},   {"end", 0x23},      {"home", 0x24},    {"left", 0x25},    {"up", 0x26},
        {"right", 0x27},  {"down", 0x28},     {"insert", 0x2D},  {"delete", 0x2E},
    };
    for (const Named& k : kNames) {
        if (n == k.name) return k.vk;
    }
    return 0;
}

}  // namespace tolvaren::host
