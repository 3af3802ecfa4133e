#include "host/HostScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "host/KeyState.h"
#include "tolvaren/HostCallbacks.h"

namespace tolvaren::host {

namespace {

struct Token {
    enum Kind { kWord, kQuoted, kList };
    Kind kind = kWord;
    std::string text;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool tokenize(std::string_view line, std::vector<Token>* out, std::string* error) {
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token t;
            t.kind = Token::kQuoted;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    t.text += d;
                    continue;
                }
                if (i >= line.size()) break;
                char e = line[i++];
                switch (e) {
                    case 'n': t.text += '\n'; break;
                    case 't': t.text += '\t'; break;
                    case '\\': t.text += '\\'; break;
                    case '"': t.text += '"'; break;
                    case 'x': {
                        int h = i < line.size() ? hexDigit(line[i]) : -1;
                        int l = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                        if (h < 0 || l < 0) {
                            *error = "\\x needs two hexadecimal digits";
                            return false;
                        }
                        if (h == 0 && l == 0) {
                            *error = "a text cannot hold a zero byte";
                            return false;
                        }
                        t.text += static_cast<char>(h * 16 + l);
                        i += 2;
                        break;
                    }
                    default: *error = std::string("unknown escape \\") + e; return false;
                }
            }
            if (!closed) {
                *error = "text without its closing quote";
                return false;
            }
            out->push_back(std::move(t));
        } else if (c == '[') {
            std::size_t end = line.find(']', i);
            if (end == std::string_view::npos) {
                *error = "list without its closing ]";
                return false;
            }
            Token t;
            t.kind = Token::kList;
            t.text = std::string(line.substr(i + 1, end - i - 1));
            out->push_back(std::move(t));
            i = end + 1;
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"' &&
                   line[i] != '#') {
                ++i;
            }
            Token t;
            t.text = std::string(line.substr(start, i - start));
            out->push_back(std::move(t));
        }
    }
    return true;
}

// Decimal or 0x hexadecimal, optionally signed.
bool parseInteger(std::string_view s, std::int64_t* out) {
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull) return false;
    *out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

bool integerToken(const std::vector<Token>& t, std::size_t i, const char* what, std::int64_t lo, std::int64_t hi,
                  std::int64_t* out, std::string* error) {
    if (i >= t.size()) {
        *error = std::string("missing ") + what;
        return false;
    }
    if (t[i].kind != Token::kWord || !parseInteger(t[i].text, out)) {
        *error = std::string(what) + " must be an integer, not " + t[i].text;
        return false;
    }
    if (*out < lo || *out > hi) {
        *error = std::string(what) + " " + t[i].text + " is outside " + std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    return true;
}

bool expectCount(const std::vector<Token>& t, std::size_t n, const char* usage, std::string* error) {
    if (t.size() != n) {
        *error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

bool isRecordName(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '_';
    });
}

bool parseCallArgument(const Token& t, CallArgument* out, std::string* error) {
    if (t.kind == Token::kQuoted) {
        out->kind = CallArgument::kText;
        out->text = t.text;
        return true;
    }
    if (t.kind == Token::kList) {
        out->kind = CallArgument::kList;
        std::string_view rest = t.text;
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            std::string_view item = rest.substr(0, comma);
            while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
            std::int64_t v = 0;
            if (!parseInteger(item, &v) || v < INT32_MIN || v > INT32_MAX) {
                *error = "list entry " + std::string(item) + " is not a 32-bit integer";
                return false;
            }
            out->list.push_back(static_cast<std::int32_t>(v));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
        }
        if (out->list.size() > 4096) {
            *error = "list longer than 4096 entries";
            return false;
        }
        return true;
    }
    std::int64_t v = 0;
    if (parseInteger(t.text, &v)) {
        out->kind = CallArgument::kInt;
        out->number = v;
        return true;
    }
    if (isRecordName(t.text)) {
        out->kind = CallArgument::kName;
        out->text = t.text;
        return true;
    }
    *error = "argument " + t.text + " is neither an integer, a \"text\", a record name nor a [list]";
    return false;
}

bool isCallbackName(std::string_view name) {
    for (const char* n : kHostCallbackNames) {
        if (name == n) return true;
    }
    return false;
}

}  // namespace

bool HostScript::parseLine(std::string_view line, int number, std::vector<ScriptCommand>* out, std::string* error) {
    std::vector<Token> t;
    if (!tokenize(line, &t, error)) return false;
    if (t.empty()) return true;
    if (t[0].kind != Token::kWord) {
        *error = "a line starts with a command";
        return false;
    }
    ScriptCommand c;
    c.line = number;
    const std::string& word = t[0].text;
    if (word == "frame") {
        c.kind = ScriptCommand::kFrame;
        if (!expectCount(t, 2, "frame N", error) || !integerToken(t, 1, "frame count", 0, kMaxFrames, &c.a, error))
            return false;
    } else if (word == "move") {
        c.kind = ScriptCommand::kMove;
        if (!expectCount(t, 3, "move X Y", error) || !integerToken(t, 1, "x", -32768, 32767, &c.a, error) ||
            !integerToken(t, 2, "y", -32768, 32767, &c.b, error))
            return false;
    } else if (word == "press" || word == "release") {
        c.kind = word == "press" ? ScriptCommand::kPress : ScriptCommand::kRelease;
        const char* usage = word == "press" ? "press left|right|middle X Y" : "release left|right|middle X Y";
        if (!expectCount(t, 4, usage, error)) return false;
        if (t[1].text == "right") {
            c.right = true;
        } else if (t[1].text == "middle") {
            c.middle = true;
        } else if (t[1].text != "left") {
            *error = "button must be left, right or middle, not " + t[1].text;
            return false;
        }
        if (!integerToken(t, 2, "x", -32768, 32767, &c.a, error) || !integerToken(t, 3, "y", -32768, 32767, &c.b, error))
            return false;
    } else if (word == "wheel") {
        c.kind = ScriptCommand::kWheel;
        // One notch is 120 units of a signed 16-bit delta.
        if (!expectCount(t, 2, "wheel STEPS", error) || !integerToken(t, 1, "wheel steps", -273, 273, &c.a, error))
            return false;
    } else if (word == "key") {
        c.kind = ScriptCommand::kKey;
        if (!expectCount(t, 3, "key NAME down|up", error)) return false;
        c.name = t[1].text;
        c.a = KeyState::virtualKeyOf(c.name);
        if (c.a == 0) {
            *error = "unknown key " + c.name;
            return false;
        }
        if (t[2].text == "down") {
            c.down = true;
        } else if (t[2].text != "up") {
            *error = "key state must be down or up, not " + t[2].text;
            return false;
        }
    } else if (word == "call") {
        c.kind = ScriptCommand::kCall;
        if (t.size() < 2 || t[1].kind != Token::kWord) {
            *error = "usage: call OPERATION ARGS...";
            return false;
        }
        c.name = t[1].text;
        for (std::size_t i = 2; i < t.size(); ++i) {
            CallArgument a;
            if (!parseCallArgument(t[i], &a, error)) return false;
            c.args.push_back(std::move(a));
        }
        if (c.name == "init" || c.name == "updateFrame") {
            if (!c.args.empty()) {
                *error = c.name + " takes no arguments here";
                return false;
            }
        } else if (c.name == "shutdown") {
            if (c.args.size() > 1 || (c.args.size() == 1 && c.args[0].kind != CallArgument::kInt)) {
                *error = "usage: call shutdown [N]";
                return false;
            }
        } else if (const OperationTable::Operation* op = OperationTable::find(c.name)) {
            std::string why = OperationTable::check(*op, c.args);
            if (!why.empty()) {
                *error = why;
                return false;
            }
        } else {
            *error = "no host operation named " + c.name;
            return false;
        }
    } else if (word == "answer") {
        if (t.size() >= 2 && t[1].text == "request") {
            c.kind = ScriptCommand::kAnswerRequest;
            if (t.size() != 4 && t.size() != 5) {
                *error = "usage: answer request CODE [SUBCODE] VALUE";
                return false;
            }
            if (!integerToken(t, 2, "request code", INT32_MIN, INT32_MAX, &c.a, error)) return false;
            if (t.size() == 5) {
                c.hasSub = true;
                if (!integerToken(t, 3, "sub-code", INT32_MIN, INT32_MAX, &c.c, error)) return false;
            }
            if (!integerToken(t, t.size() - 1, "answer", INT32_MIN, INT32_MAX, &c.b, error)) return false;
        } else {
            c.kind = ScriptCommand::kAnswer;
            if (!expectCount(t, 3, "answer CALLBACK VALUE", error)) return false;
            c.name = t[1].text;
            if (!isCallbackName(c.name)) {
                *error = "no host function named " + c.name;
                return false;
            }
            if (!integerToken(t, 2, "answer", INT32_MIN, INT32_MAX, &c.b, error)) return false;
        }
    } else if (word == "shot" || word == "log") {
        c.kind = word == "shot" ? ScriptCommand::kShot : ScriptCommand::kLog;
        if (t.size() != 2) {
            *error = word == "shot" ? "usage: shot FILE.png" : "usage: log FILE";
            return false;
        }
        c.name = t[1].text;
        if (c.name.empty()) {
            *error = "empty file name";
            return false;
        }
    } else {
        *error = "unknown command " + word;
        return false;
    }
    out->push_back(std::move(c));
    return true;
}

bool HostScript::parse(std::string_view text, std::vector<ScriptCommand>* out, ScriptError* error) {
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        ++number;
        std::string why;
        if (!parseLine(line, number, out, &why)) {
            if (error) {
                error->line = number;
                error->message = why;
            }
            return false;
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return true;
}

}  // namespace tolvaren::host
