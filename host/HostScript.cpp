/*
 * Turns script text into a list of ScriptCommand values and runs none of them. parse cuts the text
 * at newlines and gives each line to parseLine, which tokenizes it, picks a branch by the first
 * word and appends one command once the arguments have passed that branch's checks. Field and item
 * commands are resolved to a record name, a byte offset and, for fields, a width, using static
 * HostRecords functions, so parsing needs no live records. Most helpers return false with a
 * message in *error, and the first such failure ends the parse with its line number.
 */
#include "host/HostScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "host/HostRecords.h"
#include "host/KeyState.h"
#include "tolvaren/HostCallbacks.h"

namespace tolvaren::host {

namespace {

// One piece of a line. The kind keeps how it was written, so "5" in quotes stays a text while a
// bare 5 can become a number. A quoted token holds its text with the escapes already resolved; a
// list token holds the raw characters between the brackets, which parseCallArgument splits later.
struct Token {
    enum Kind { kWord, kQuoted, kList };
    Kind kind = kWord;
    std::string text;
};

// The value 0 to 15 of a hexadecimal digit in either case, or -1. The tokenizer uses the same -1
// for a digit that lies past the end of the line, so one test catches both cases.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Splits a line into words, quoted texts and bracketed lists. A # starts a comment anywhere except
// inside quotes or brackets, where it is ordinary content. On failure *out may already hold the
// tokens before the bad one, so the caller must drop it.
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
                // A backslash as the last character of the line leaves closed false, so it is
                // reported as a missing closing quote and not as an unknown escape.
                if (i >= line.size()) break;
                char e = line[i++];
                switch (e) {
                    case 'n': t.text += '\n'; break;
                    case 't': t.text += '\t'; break;
                    case '\\': t.text += '\\'; break;
                    case '"': t.text += '"'; break;
                    case 'x': {
                        // Both digits are bounds-checked before they are read, since the line may
                        // end right after \x. For \xC4 the values are 12 and 4, giving the byte 12
                        // * 16 + 4 = 196.
                        int h = i < line.size() ? hexDigit(line[i]) : -1;
                        int l = i + 1 < line.size() ? hexDigit(line[i + 1]) : -1;
                        if (h < 0 || l < 0) {
                            *error = "\\x needs two hexadecimal digits";
                            return false;
                        }
                        // Texts are written to records with a terminating NUL, so an embedded zero
                        // byte would cut the text short there.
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
            // The list runs to the first ], so lists do not nest. Its content is not checked here:
            // a bad number inside shows up only when parseCallArgument reads the entries.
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
            // A word also ends at a quote or a #, so ab"cd" gives a word and then a text without a
            // blank between them. Brackets and = do not end a word: a list must start at a token's
            // beginning, and the = of an answer needs blanks around it.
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
    // The sign is taken off first and applied at the end, so -0x10 gives -16. The digits are read
    // as unsigned, and from_chars then refuses a second sign, as in --5.
    bool negative = false;
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // The size must be above 2, so a bare 0x stays decimal, stops at the x and fails the
    // full-length test below.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    std::uint64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole string must be consumed, so 12abc fails. The magnitude is limited to 32 bits,
    // which gives a range of -4294967295 to 4294967295: wide enough for signed and unsigned fields
    // alike, with the exact range left to the caller.
    if (ec != std::errc() || end != s.data() + s.size() || v > 0xFFFFFFFFull) return false;
    *out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
    return true;
}

// Reads token i as an integer within lo..hi, both ends included. A missing token is an error of
// its own, so callers may pass an index past the end. *out is written before the range test and
// can hold a refused value when the result is false.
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

// n counts the command word too, so "move X Y" is 3. Callers put this first in their || chains,
// which lets the later checks index the tokens freely.
bool expectCount(const std::vector<Token>& t, std::size_t n, const char* usage, std::string* error) {
    if (t.size() != n) {
        *error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

// Tests only the shape of a name, such as guild+4, not whether a record of that name exists. The
// casts to unsigned char matter because isalpha and isalnum are undefined for negative values,
// which bytes from 0x80 up become where char is signed.
bool isRecordName(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '_';
    });
}

// Sorts an argument by its token kind, then tries a bare word as an integer before a record name.
// The two cannot collide, because a record name starts with a letter and an integer with a digit
// or a sign.
bool parseCallArgument(const Token& t, CallArgument* out, std::string* error) {
    if (t.kind == Token::kQuoted) {
        out->kind = CallArgument::kText;
        out->text = t.text;
        return true;
    }
    if (t.kind == Token::kList) {
        out->kind = CallArgument::kList;
        std::string_view rest = t.text;
        // [] gives an empty list because the loop never runs, while [ ] fails on its blank entry.
        // In [1, 2] the first pass takes 1, drops the comma, and the second trims the blank before
        // 2.
        while (!rest.empty()) {
            std::size_t comma = rest.find(',');
            std::string_view item = rest.substr(0, comma);
            while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
            while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
            std::int64_t v = 0;
            // Entries must fit a signed 32-bit integer, which is narrower than parseInteger's
            // range: 0xFFFFFFFF is 4294967295 and is refused here, so the same bit pattern has to
            // be written as -1.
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
    // The number is kept at 64 bits and unclamped, so both -1 and 0xFFFFFFFF get through here as
    // different values.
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


struct FieldType {
    const char* name;
    int width;
    bool isSigned;
};
// The field types a script can name, matched exactly and in lower case. A width above 4 would not
// work with this code as it stands, since parseInteger refuses magnitudes over 32 bits.
constexpr FieldType kFieldTypes[] = {{"u8", 1, false}, {"i8", 1, true},  {"u16", 2, false},
                                     {"i16", 2, true}, {"u32", 4, false}, {"i32", 4, true}};

// The host's result buffer beside the records.
constexpr std::size_t kScratchSize = 4096;

// The size in bytes of a record, or 0 for an unknown name, which fieldToken relies on. The scratch
// buffer is answered here because it is not one of HostRecords' buffers.
std::size_t recordSize(std::string_view name) {
    return name == "scratch" ? kScratchSize : HostRecords::sizeOf(name);
}

// "RECORD+OFFSET" (or "RECORD") naming width bytes inside a known record.
bool fieldToken(const std::vector<Token>& t, std::size_t i, std::size_t width, ScriptCommand* c, std::string* error) {
    // On success the record name and offset go into the command separately. The name is not turned
    // into an address, because a name such as player depends on a selection byte that can change
    // before the command runs.
    if (i >= t.size() || t[i].kind != Token::kWord) {
        *error = "missing RECORD+OFFSET";
        return false;
    }
    std::string_view word = t[i].text;
    std::string_view name = word;
    std::int64_t offset = 0;
    if (std::size_t plus = word.find('+'); plus != std::string_view::npos) {
        name = word.substr(0, plus);
        if (!parseInteger(word.substr(plus + 1), &offset) || offset < 0) {
            *error = "offset of " + std::string(word) + " must be a number";
            return false;
        }
    }
    const std::size_t size = recordSize(name);
    if (size == 0) {
        *error = "no record named " + std::string(name);
        return false;
    }
    // The last byte of the field must lie inside the record. With gameState at 5780 bytes, a
    // 4-byte field at 5776 ends exactly at 5780 and passes, while 5777 fails. The offset is at
    // most 32 bits wide, so the 64-bit sum cannot wrap.
    if (static_cast<std::uint64_t>(offset) + width > size) {
        *error = "offset " + std::to_string(offset) + " (" + std::to_string(width) + " bytes) is past the end of " +
                 std::string(name) + " (" + std::to_string(size) + " bytes)";
        return false;
    }
    c->name = std::string(name);
    c->offset = static_cast<std::size_t>(offset);
    return true;
}

// Sets the command's width and sign. It has to run before fieldToken and fieldValue, which take
// the bounds check and the value range from them.
bool typeToken(const std::vector<Token>& t, std::size_t i, ScriptCommand* c, std::string* error) {
    if (i < t.size() && t[i].kind == Token::kWord) {
        for (const FieldType& f : kFieldTypes) {
            if (t[i].text == f.name) {
                c->width = f.width;
                c->isSigned = f.isSigned;
                return true;
            }
        }
    }
    *error = "type must be u8, i8, u16, i16, u32 or i32" + (i < t.size() ? ", not " + t[i].text : std::string());
    return false;
}

// A value that the field's type holds.
bool fieldValue(const std::vector<Token>& t, std::size_t i, ScriptCommand* c, std::string* error) {
    // The range follows from the width: i8 has 8 bits and gives -128..127, u16 gives 0..65535. The
    // shifts are done on 64-bit values because 1 << 32, needed for u32, would be undefined on a
    // 32-bit int.
    const int bits = 8 * c->width;
    const std::int64_t lo = c->isSigned ? -(std::int64_t{1} << (bits - 1)) : 0;
    const std::int64_t hi = c->isSigned ? (std::int64_t{1} << (bits - 1)) - 1 : (std::int64_t{1} << bits) - 1;
    return integerToken(t, i, "value", lo, hi, &c->b, error);
}

// Empty when bytes are whole GBK characters: ASCII, or a lead byte 0x81..0xFE and a trail byte
// 0x40..0xFE other than 0x7F; else what is wrong.
std::string gbkProblem(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) continue;
        char at[64];
        if (b == 0x80 || b == 0xFF) {
            std::snprintf(at, sizeof at, "byte %zu (0x%02X) is no GBK character", i + 1, b);
            return at;
        }
        // This test comes before the trail byte is read, so a text that ends on a lead byte is
        // never read past its end. The positions in the other messages count from 1.
        if (i + 1 == bytes.size()) return "the text ends inside a two-byte GBK character";
        const auto t = static_cast<unsigned char>(bytes[i + 1]);
        if (t < 0x40 || t == 0x7F || t == 0xFF) {
            std::snprintf(at, sizeof at, "byte %zu (0x%02X) cannot follow a GBK lead byte", i + 2, t);
            return at;
        }
        // Skips the trail byte, so that it is not judged again as a character of its own. In C4 E3
        // the E3 would otherwise be taken for a new lead byte and the text refused.
        ++i;
    }
    return {};
}

// A quoted text of whole GBK characters, 1 to most bytes.
bool inputText(const std::vector<Token>& t, std::size_t i, const char* command, std::size_t most,
               std::string* out, std::string* error) {
    // Reads t[i] without a bounds check, so callers must have checked the token count first. The
    // limit counts bytes, not characters: a double-byte character uses two of them.
    if (t[i].kind != Token::kQuoted) {
        *error = std::string(command) + " takes a \"quoted text\"";
        return false;
    }
    if (t[i].text.empty()) {
        *error = std::string(command) + " takes a text of at least one character";
        return false;
    }
    if (t[i].text.size() > most) {
        *error = std::string(command) + " takes at most " + std::to_string(most) + " bytes, not " +
                 std::to_string(t[i].text.size());
        return false;
    }
    if (std::string why = gbkProblem(t[i].text); !why.empty()) {
        *error = std::string(command) + ": " + why;
        return false;
    }
    *out = t[i].text;
    return true;
}

// An exact, case-sensitive match. Checking names while parsing matters most for expect nocall: a
// misspelt name would match no call, and the expectation would hold without testing anything.
bool isCallbackName(std::string_view name) {
    for (const char* n : kHostCallbackNames) {
        if (name == n) return true;
    }
    return false;
}

}  // namespace

// Appends at most one command to *out, and only after the line's checks have passed, so a refused
// line leaves *out as it was. The number is stored in the command as its source line.
bool HostScript::parseLine(std::string_view line, int number, std::vector<ScriptCommand>* out, std::string* error) {
    std::vector<Token> t;
    if (!tokenize(line, &t, error)) return false;
    // Blank lines and lines with only a comment succeed without adding a command.
    if (t.empty()) return true;
    if (t[0].kind != Token::kWord) {
        *error = "a line starts with a command";
        return false;
    }
    ScriptCommand c;
    c.line = number;
    c.source = std::string(line);
    while (!c.source.empty() && (c.source.back() == '\r' || c.source.back() == ' ')) c.source.pop_back();
    // There is at least one token by now, so a character that is not blank exists and
    // find_first_not_of finds it. The source text keeps any comment at the end of the line.
    c.source.erase(0, c.source.find_first_not_of(" \t"));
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
    } else if (word == "press" || word == "release" || word == "click") {
        // The three commands share their argument layout and differ in kind and usage text. The
        // left button is the default: neither flag is set for it.
        c.kind = word == "press" ? ScriptCommand::kPress : word == "click" ? ScriptCommand::kClick : ScriptCommand::kRelease;
        const char* usage = word == "press"   ? "press left|right|middle X Y"
                            : word == "click" ? "click left|right X Y"
                                              : "release left|right|middle X Y";
        if (!expectCount(t, 4, usage, error)) return false;
        // For click, middle is not accepted by the second test and falls through to the error,
        // since click takes only left and right.
        if (t[1].text == "right") {
            c.right = true;
        } else if (t[1].text == "middle" && c.kind != ScriptCommand::kClick) {
            c.middle = true;
        } else if (t[1].text != "left") {
            *error = "button must be left, right or middle, not " + t[1].text;
            return false;
        }
        if (!integerToken(t, 2, "x", -32768, 32767, &c.a, error) || !integerToken(t, 3, "y", -32768, 32767, &c.b, error))
            return false;
    } else if (word == "wheel") {
        // The limit of 273 comes from the delta: 273 * 120 = 32760 still fits below 32767, while
        // 274 * 120 = 32880 would not.
        c.kind = ScriptCommand::kWheel;
        // One notch is 120 units of a signed 16-bit delta.
        if (!expectCount(t, 2, "wheel STEPS", error) || !integerToken(t, 1, "wheel steps", -273, 273, &c.a, error))
            return false;
    } else if (word == "key") {
        c.kind = ScriptCommand::kKey;
        if (!expectCount(t, 3, "key NAME down|up|press", error)) return false;
        c.name = t[1].text;
        // The name is translated to a key code while parsing, so an unknown key stops the script
        // here. Zero means that no key has that name.
        c.a = KeyState::virtualKeyOf(c.name);
        if (c.a == 0) {
            *error = "unknown key " + c.name;
            return false;
        }
        // press changes the kind to kKeyPress instead of setting a flag. up needs no action,
        // because down is false by default.
        if (t[2].text == "down") {
            c.down = true;
        } else if (t[2].text == "press") {
            c.kind = ScriptCommand::kKeyPress;
        } else if (t[2].text != "up") {
            *error = "key state must be down or up (or press), not " + t[2].text;
            return false;
        }
    } else if (word == "call") {
        c.kind = ScriptCommand::kCall;
        if (t.size() < 2 || t[1].kind != Token::kWord) {
            *error = "usage: call OPERATION ARGS...";
            return false;
        }
        c.name = t[1].text;
        // The arguments are collected before the operation's name is looked at, so a malformed
        // argument is reported ahead of an unknown operation.
        for (std::size_t i = 2; i < t.size(); ++i) {
            CallArgument a;
            if (!parseCallArgument(t[i], &a, error)) return false;
            c.args.push_back(std::move(a));
        }
        // init, updateFrame and shutdown are settled before the table is searched, so their
        // argument rules stand here and not in OperationTable.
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
            // An empty string means that the arguments suit the operation; otherwise it is the
            // message to report.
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
            // A separate = word selects the form with a list of leading arguments. Without one,
            // the tokens are read as a code, an optional sub-code and an answer.
            const auto eq = std::find_if(t.begin(), t.end(), [](const Token& k) {
                return k.kind == Token::kWord && k.text == "=";
            });
            if (eq != t.end()) {
                const auto at = static_cast<std::size_t>(eq - t.begin());
                // at is the index of the = token. In "answer request 5 1 2 = 9" it is 5: the
                // arguments are tokens 3 and 4, and 5 + 2 equals the 7 tokens, so exactly one
                // value follows. at < 3 is tested first because at - 3 is unsigned and would wrap.
                if (at < 3 || at + 2 != t.size() || at - 3 > 4) {
                    *error = "usage: answer request CODE ARG... = VALUE (at most 4 arguments)";
                    return false;
                }
                if (!integerToken(t, 2, "request code", INT32_MIN, INT32_MAX, &c.a, error)) return false;
                for (std::size_t i = 3; i < at; ++i) {
                    std::int64_t v = 0;
                    if (!integerToken(t, i, "argument", INT32_MIN, INT32_MAX, &v, error)) return false;
                    c.leading.push_back(static_cast<std::int32_t>(v));
                }
                if (!integerToken(t, at + 1, "answer", INT32_MIN, INT32_MAX, &c.b, error)) return false;
                out->push_back(std::move(c));
                return true;
            }
            if (t.size() != 4 && t.size() != 5) {
                *error = "usage: answer request CODE [SUBCODE] VALUE";
                return false;
            }
            if (!integerToken(t, 2, "request code", INT32_MIN, INT32_MAX, &c.a, error)) return false;
            // Five tokens mean that a sub-code is present. It is stored both in its own field and
            // as the only leading argument, the same list that the = form fills.
            if (t.size() == 5) {
                c.hasSub = true;
                if (!integerToken(t, 3, "sub-code", INT32_MIN, INT32_MAX, &c.c, error)) return false;
                c.leading.push_back(static_cast<std::int32_t>(c.c));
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
    } else if (word == "set") {
        c.kind = ScriptCommand::kSet;
        // The order of the checks matters: the type comes first although it is written second,
        // because its width decides whether the field fits in the record and which values it
        // holds.
        if (!expectCount(t, 4, "set RECORD+OFFSET TYPE VALUE", error) || !typeToken(t, 2, &c, error) ||
            !fieldToken(t, 1, static_cast<std::size_t>(c.width), &c, error) || !fieldValue(t, 3, &c, error))
            return false;
    } else if (word == "settext") {
        c.kind = ScriptCommand::kSetText;
        if (!expectCount(t, 3, "settext RECORD+OFFSET \"text\"", error)) return false;
        if (t[2].kind != Token::kQuoted) {
            *error = "settext takes a \"quoted text\"";
            return false;
        }
        c.text = t[2].text;
        // The extra byte is the terminating NUL. A text of 16 bytes therefore needs 17 bytes from
        // the offset to the end of the record, and an empty text still needs one. Only the
        // record's end is checked, not the end of the field.
        if (!fieldToken(t, 1, c.text.size() + 1, &c, error)) return false;
    } else if (word == "item") {
        c.kind = ScriptCommand::kItem;
        if (t.size() != 5 && t.size() != 6) {
            *error = "usage: item RECORD SLOT ID AMOUNT [WORD]";
            return false;
        }
        // itemList supplies both the first slot's offset and the slot count, so the slot limits
        // follow the record. Records without item slots fail here even when their names are valid
        // elsewhere.
        HostRecords::ItemList list;
        if (t[1].kind != Token::kWord || !HostRecords::itemList(t[1].text, &list)) {
            *error = "no item slots in a record named " + t[1].text;
            return false;
        }
        c.name = t[1].text;
        std::int64_t slot = 0;
        std::int64_t word16 = 0;
        if (!integerToken(t, 2, "slot", 0, list.count - 1, &slot, error) ||
            !integerToken(t, 3, "item id", 0, 0xFFFF, &c.a, error) ||
            !integerToken(t, 4, "amount", INT32_MIN, INT32_MAX, &c.b, error) ||
            (t.size() == 6 && !integerToken(t, 5, "word", 0, 0xFFFF, &word16, error)))
            return false;
        // Each item instance takes 8 bytes, so slot 13 lies 13 * 8 = 104 bytes after the first
        // one. In trade, where 12 own slots come first, that is the partner's second slot.
        c.offset = list.first + 8 * static_cast<std::size_t>(slot);
        c.c = word16;
    } else if (word == "type") {
        c.kind = ScriptCommand::kType;
        if (!expectCount(t, 2, "type \"text\"", error)) return false;
        if (t[1].kind != Token::kQuoted) {
            *error = "type takes a \"quoted text\"";
            return false;
        }
        c.text = t[1].text;
    } else if (word == "compose") {
        // Only the bare word cancel cancels. In quotes it is an ordinary text to compose, which is
        // why the token's kind is tested along with its content.
        if (t.size() == 2 && t[1].kind == Token::kWord && t[1].text == "cancel") {
            c.kind = ScriptCommand::kComposeCancel;
        } else {
            c.kind = ScriptCommand::kCompose;
            if (t.size() < 2 || t.size() > 3 || t[1].kind == Token::kWord) {
                *error = "usage: compose \"text\" [open] | compose cancel";
                return false;
            }
            if (t.size() == 3 && (t[2].kind != Token::kWord || t[2].text != "open")) {
                *error = "compose \"text\" is followed by open or by nothing, not " + t[2].text;
                return false;
            }
            // A third token can only be the word open by now, so the count alone decides it.
            c.open = t.size() == 3;
            if (!inputText(t, 1, "compose", kMaxComposeBytes, &c.text, error)) return false;
        }
    } else if (word == "paste") {
        c.kind = ScriptCommand::kPaste;
        if (!expectCount(t, 2, "paste \"text\"", error) || !inputText(t, 1, "paste", kMaxPasteBytes, &c.text, error))
            return false;
    } else if (word == "select") {
        c.kind = ScriptCommand::kSelect;
        if (!expectCount(t, 3, "select FROM TO", error) || !integerToken(t, 1, "selection start", 0, kMaxSelect, &c.a, error) ||
            !integerToken(t, 2, "selection end", -1, kMaxSelect, &c.b, error))
            return false;
        // An end of -1 stands for the end of the text and skips the comparison. Equal values are
        // allowed, so "select 3 3" is an empty selection at 3.
        if (c.b >= 0 && c.b < c.a) {
            *error = "selection end " + std::to_string(c.b) + " is before its start " + std::to_string(c.a);
            return false;
        }
    } else if (word == "expect") {
        if (t.size() < 2 || t[1].kind != Token::kWord) {
            *error = "usage: expect call|nocall|value|pixel ...";
            return false;
        }
        const std::string& what = t[1].text;
        if (what == "call" || what == "nocall") {
            c.kind = what == "call" ? ScriptCommand::kExpectCall : ScriptCommand::kExpectNoCall;
            if (t.size() < 3 || t[2].kind != Token::kWord) {
                *error = "usage: expect " + what + " NAME ARGS...";
                return false;
            }
            c.name = t[2].text;
            if (!isCallbackName(c.name)) {
                *error = "no host function named " + c.name;
                return false;
            }
            // Unlike call, the arguments are not checked against a table, so a script may give
            // just the leading ones or none.
            for (std::size_t i = 3; i < t.size(); ++i) {
                CallArgument a;
                // These forms must be caught before parseCallArgument, which would refuse them
                // because they are neither numbers nor record names. They are stored as names with
                // their first character kept. A quoted "*" is not caught here and stays a literal
                // text.
                if (t[i].kind == Token::kWord && !t[i].text.empty() &&
                    (t[i].text == "*" || t[i].text[0] == '{' || t[i].text[0] == '<')) {
                    // A wildcard, a block's bytes or a hidden text, as the log writes them.
                    a.kind = CallArgument::kName;
                    a.text = t[i].text;
                } else if (!parseCallArgument(t[i], &a, error)) {
                    return false;
                }
                c.args.push_back(std::move(a));
            }
        } else if (what == "value") {
            c.kind = ScriptCommand::kExpectValue;
            if (!expectCount(t, 5, "expect value RECORD+OFFSET TYPE VALUE", error) || !typeToken(t, 3, &c, error) ||
                !fieldToken(t, 2, static_cast<std::size_t>(c.width), &c, error) || !fieldValue(t, 4, &c, error))
                return false;
        } else if (what == "pixel") {
            c.kind = ScriptCommand::kExpectPixel;
            // The token count alone picks the form: seven tokens compare with a picture's pixel,
            // five or six with a written colour. Screen positions are limited to 800 by 600.
            if (t.size() == 7) {
                // The colour of a picture of the game folder, so that a check follows the kit's files.
                if (!integerToken(t, 2, "x", 0, 799, &c.a, error) || !integerToken(t, 3, "y", 0, 599, &c.b, error) ||
                    !integerToken(t, 5, "picture x", 0, 4095, &c.pictureX, error) ||
                    !integerToken(t, 6, "picture y", 0, 4095, &c.pictureY, error))
                    return false;
                c.name = t[4].text;
                if (c.name.empty()) {
                    *error = "empty file name";
                    return false;
                }
            } else {
                // A pixel of drawn text is marked, for the hosts whose system draws text in its own fonts.
                c.onText = t.size() == 6 && t[5].kind == Token::kWord && t[5].text == "text";
                // Six tokens are valid only when the last is the bare word text. Otherwise onText
                // is false and expectCount, which wants five, reports the usage.
                if ((!c.onText &&
                     !expectCount(t, 5, "expect pixel X Y RRGGBB [text] | expect pixel X Y FILE PX PY", error)) ||
                    !integerToken(t, 2, "x", 0, 799, &c.a, error) || !integerToken(t, 3, "y", 0, 599, &c.b, error))
                    return false;
                std::int64_t rgb = 0;
                // The added 0x makes parseInteger read the digits as hexadecimal: 000010 gives 16,
                // not 10. It also keeps out a sign, because one after the prefix is no digit.
                // Exactly six characters are required, so short forms such as FFF fail.
                if (t[4].kind != Token::kWord || t[4].text.size() != 6 || !parseInteger("0x" + t[4].text, &rgb)) {
                    *error = "colour must be six hexadecimal digits RRGGBB, not " + t[4].text;
                    return false;
                }
                c.c = rgb;
            }
        } else if (what == "window" || what == "windows") {
            c.kind = ScriptCommand::kExpectWindow;
            // The index of the state word, which is one lower for the plural form because it has
            // no id list. Both forms produce the same kind of command, and the plural leaves the
            // windows list empty.
            const std::size_t stateAt = what == "window" ? 3 : 2;
            if (t.size() != stateAt + 1) {
                *error = what == "window" ? "usage: expect window ID[|ID...] open|closed|settled"
                                          : "usage: expect windows settled";
                return false;
            }
            if (what == "window") {
                // Cuts the ids at each |. "0xffff0000|0xfff20000" gives two entries; a | at the
                // end leaves an empty last piece, which fails as a number.
                std::string_view ids = t[2].text;
                while (true) {
                    const std::size_t bar = ids.find('|');
                    std::int64_t id = 0;
                    const std::string_view one = ids.substr(0, bar);
                    // Ids are compared as 64-bit values, so 0xfff20000 is positive and passes,
                    // then fits the 32-bit cast below. Zero and negative numbers are refused.
                    if (t[2].kind != Token::kWord || !parseInteger(one, &id) || id <= 0 || id > 0xFFFFFFFFll) {
                        *error = "a window id such as 0xfff20000, not " + std::string(one);
                        return false;
                    }
                    c.windows.push_back(static_cast<std::uint32_t>(id));
                    if (bar == std::string_view::npos) break;
                    ids.remove_prefix(bar + 1);
                }
            }
            c.name = t[stateAt].text;
            if (c.name != "open" && c.name != "closed" && c.name != "settled") {
                *error = "a window is open, closed or settled, not " + c.name;
                return false;
            }
            // open and closed are refused for the plural form, which names no particular window.
            if (what == "windows" && c.name != "settled") {
                *error = "expect windows settled is the only one for every window";
                return false;
            }
        } else {
            *error = "expect call, nocall, value, pixel or window, not " + what;
            return false;
        }
    } else if (word == "foreground") {
        c.kind = ScriptCommand::kForeground;
        if (!expectCount(t, 1, "foreground", error)) return false;
    } else if (word == "mark") {
        c.kind = ScriptCommand::kMark;
        if (!expectCount(t, 1, "mark", error)) return false;
    } else if (word == "shot" || word == "log" || word == "overview") {
        // The three commands differ only in kind and usage text. The file name is taken from the
        // token whatever its kind, so a name with blanks can be put in quotes.
        c.kind = word == "shot" ? ScriptCommand::kShot : word == "log" ? ScriptCommand::kLog : ScriptCommand::kOverview;
        if (t.size() != 2) {
            *error = "usage: " + word + (word == "log" ? " FILE" : " FILE.png");
            return false;
        }
        c.name = t[1].text;
        if (c.name.empty()) {
            *error = "empty file name";
            return false;
        }
    } else if (word == "scene") {
        c.kind = ScriptCommand::kScene;
        // off is not singled out here; it is stored as the name like any file.
        if (t.size() != 2 || t[1].text.empty()) {
            *error = "usage: scene FILE.bmp | scene off";
            return false;
        }
        c.name = t[1].text;
    } else {
        *error = "unknown command " + word;
        return false;
    }
    // The common end of the branches. Only the = form of answer request appends its command itself
    // and returns earlier.
    out->push_back(std::move(c));
    return true;
}

// One string literal with static lifetime, so callers must not free it. The commands, slot ranges
// and record names are written out by hand: a change in parseLine or in the records' item lists
// has to be repeated here.
const char* HostScript::help() {
    return
    "   frame N                      N frames of 16 ms\n"
    "   move X Y                     mouse move\n"
    "   press left|right|middle X Y  button down at (X, Y)\n"
    "   release left|right|middle X Y  button up at (X, Y)\n"
    "   click left|right X Y         move there, a frame, press, a frame, release, two frames\n"
    "   wheel STEPS                  wheel turned by STEPS notches (negative: towards the user)\n"
    "   key NAME down|up             a key (\"F5\", \"Enter\", \"Ctrl\", \"A\") in the key state\n"
    "   key NAME press               down in the key state and to the focused field, a frame, up\n"
    "   type \"text\"                  each character to the focused field as typed, a frame after\n"
    "                                each (GBK, a double-byte character as its two bytes, \\xNN)\n"
    "   compose \"text\"               the input method's composition in the focused field: started,\n"
    "                                grown a character at a time, then text delivered as its result\n"
    "                                and the composition ended; a frame after each step\n"
    "   compose \"text\" open          the same without the end: the composition stays on screen\n"
    "   compose cancel               the open composition cancelled, nothing delivered, a frame\n"
    "   paste \"text\"                 text on the clipboard, then Ctrl+V, Shift+Insert and the context\n"
    "                                menu's Paste in the focused field, a frame after each\n"
    "   select FROM TO               the focused field's selection, in bytes (TO -1: to the end), a frame\n"
    "                                (the texts of compose and paste: whole GBK characters, as type's)\n"
    "   call OPERATION ARGS...       a host operation: integers, \"quoted text\", record names\n"
    "                                (gameState, player, guild+4, ...), [1,2,3] integer arrays;\n"
    "                                also \"call init\" and \"call shutdown\"\n"
    "   set RECORD+OFFSET TYPE VALUE a field of a host record; TYPE u8 i8 u16 i16 u32 i32\n"
    "   settext RECORD+OFFSET \"text\" a NUL-terminated text, which must fit in the record\n"
    "   item RECORD SLOT ID AMOUNT [WORD]  one item instance in a record's item slot (player and\n"
    "                                companionA..C 0..64, trade 0..11 own and 12..23 partner's,\n"
    "                                storage1 and storage2 0..49, shopGoods and personalShop 0..19)\n"
    "   answer request CODE [SUB] V  hostRequest(CODE[, SUB, ...]) answers V\n"
    "   answer request CODE ARG... = V  answers hostRequest whose leading arguments are ARG...;\n"
    "                                the answer with the most matching arguments wins\n"
    "   answer CALLBACK V            that host function answers V\n"
    "   expect call NAME ARGS...     the next call of NAME since the last matched one whose leading\n"
    "                                arguments are ARGS (* for any; as the log writes them)\n"
    "   expect nocall NAME ARGS...   no call of NAME with those leading arguments since the last\n"
    "                                matched one (matched as expect call matches them); the next\n"
    "                                expect call still searches from that matched one\n"
    "   mark                         expect call and nocall look at the calls from here on\n"
    "   expect value RECORD+OFFSET TYPE VALUE   a host record field holds VALUE\n"
    "   expect pixel X Y RRGGBB      the back buffer's pixel, compared in RGB565\n"
    "   expect pixel X Y RRGGBB text the same for a pixel of drawn text: on Windows, whose system\n"
    "                                draws text in its own fonts, the colour within 3 pixels of it\n"
    "   expect pixel X Y FILE PX PY  the same against the pixel PX PY of a BMP of the game folder\n"
    "   expect window ID[|ID...] open|closed|settled\n"
    "                                one of the windows (ids such as 0xffff0000) is open and at\n"
    "                                rest, is closed, or is at rest wherever it is; needs the test\n"
    "                                build of the module, whose window probe tells the windows\n"
    "   expect windows settled       every window at rest: none slides, stands off its place,\n"
    "                                follows the mouse or lies off the screen\n"
    "   shot FILE.png                the back buffer as a PNG\n"
    "   overview FILE.png            every shot so far, at half size, side by side in one PNG,\n"
    "                                each captioned with its number and name\n"
    "   log FILE                     the recorded host calls so far, one a line\n"
    "   foreground                   the game's window is the foreground window again, as a click\n"
    "                                on it makes it after a page the module opened took the front\n"
    "   scene FILE.bmp               the world under the interface: the game folder's picture\n"
    "                                FILE (the kit's scene.bmp) fills the back buffer before\n"
    "                                each frame; scene off: the plain fill again\n"
    "\n"
    " Records: gameState, player, playerExt (the selected character), trade, storage1, storage2,\n"
    " personalShop, companionBlockA..C and companionA..C (the selected companion records),\n"
    " companionAStatus, companionCStatus, party, guild, guildLists, specialEffect, listBoard,\n"
    " shopGoods, shopTime, listBlock, locationNumber, particleSwitch, orbStyleFlag, scratch.\n";
}

// Appends to *out without clearing it. After a failure the commands of the earlier lines are still
// there, so the caller has to look at the result before using them. error may be null when only
// success or failure matters.
bool HostScript::parse(std::string_view text, std::vector<ScriptCommand>* out, ScriptError* error) {
    int number = 0;
    std::size_t pos = 0;
    // The test is <= so that empty text and text ending in a newline still go through a last,
    // empty line, which adds nothing. For "a\nb" the first newline is at 1, the next line starts
    // at 2, and the missing second newline ends the loop.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // Counted before the line is parsed, so the first line is 1, and blank and comment lines
        // count too, which keeps the numbers in step with an editor's.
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
