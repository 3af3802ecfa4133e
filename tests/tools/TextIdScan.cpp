/*
 * Works out from C++ source text, without compiling or running it, which numeric ids each
 * messageText(...) call can receive. load reads files and tokenize turns each into tokens; scan
 * hands them to a Scanner, which indexes the constants of every source first and then walks the
 * calls. resolve is the recursive centre: it takes an expression apart and passes names to helpers
 * for constants, fields, function returns, variables and callers, which call it back on the tokens
 * they find. Argument bindings, used ranges and callers it could not follow are state shared
 * across these methods.
 */
#include "tools/TextIdScan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace tolvaren::test {

namespace {

using Kind = TextIdToken::Kind;
using Tokens = std::vector<TextIdToken>;

// The casts matter: the cctype functions are undefined for negative values, which a plain char
// holds for non-ASCII bytes on many platforms.
bool isIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads an integer literal, or gives nullopt for a floating or otherwise unreadable one. 1'000u
// loses its separator and suffix and gives 1000.
std::optional<unsigned> numberValue(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != '\'') digits += c;
    // Suffix letters can go before the base is known, because neither u nor l is a hex digit:
    // 0xFFul becomes 0xFF.
    while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l' ||
                               digits.back() == 'L'))
        digits.pop_back();
    const bool hex = digits.rfind("0x", 0) == 0 || digits.rfind("0X", 0) == 0;
    // In a hex literal e and E are digits, so the test for a floating literal applies to the other
    // bases alone; 0x1E is kept, 1e5 is refused.
    if (digits.empty() || (!hex && digits.find_first_of(".eEpP") != std::string::npos)) return std::nullopt;
    try {
        std::size_t used = 0;
        // Base 0 lets stoul choose the base from the prefix. It stops quietly at the first
        // character it cannot use, so used must reach the end: 1f stops after one character and is
        // refused.
        const unsigned long v = std::stoul(digits, &used, 0);
        // unsigned long has 64 bits on some platforms, so a value too wide for a 32-bit id is
        // refused here instead of being cut by the cast. Where it has 32 bits, stoul throws and
        // the catch gives the same result.
        if (used != digits.size() || v > 0xFFFFFFFFul) return std::nullopt;
        return static_cast<unsigned>(v);
    } catch (...) {
        return std::nullopt;
    }
}

// Puts exactly one space between tokens, whatever the source had. A TextIdRange expression is
// compared with this form, so base+rows[i] has to be listed as "base + rows [ i ]".
std::string joined(const Tokens& t, std::size_t from, std::size_t to) {
    std::string out;
    for (std::size_t i = from; i < to; ++i) {
        if (!out.empty()) out += ' ';
        out += t[i].text;
    }
    return out;
}

// The bounds check lets callers look ahead freely; an index past the end simply does not match.
bool is(const Tokens& t, std::size_t i, const char* text) { return i < t.size() && t[i].text == text; }

bool isOpen(const std::string& s) { return s == "(" || s == "[" || s == "{"; }
bool isClose(const std::string& s) { return s == ")" || s == "]" || s == "}"; }

// The index of the bracket that closes the one at open, or t.size().
std::size_t matching(const Tokens& t, std::size_t open) {
    // The three bracket kinds share one count, so the tokens are taken to be balanced. For ( a [ 1
    // ] ) the depth runs 1, 2, 1, 0 and the last index is returned. Angle brackets are not
    // counted.
    int depth = 0;
    for (std::size_t i = open; i < t.size(); ++i) {
        if (t[i].kind != Kind::Punct) continue;
        if (isOpen(t[i].text)) ++depth;
        if (isClose(t[i].text) && --depth == 0) return i;
    }
    return t.size();
}

// Splits [from, to) at commas outside brackets.
std::vector<std::pair<std::size_t, std::size_t>> splitTopLevel(const Tokens& t, std::size_t from, std::size_t to,
                                                               const char* separator = ",") {
    // Each part is a half-open index pair into t. "a, g(b, c), d" gives three parts, since the
    // inner comma sits at depth 1.
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    int depth = 0;
    std::size_t start = from;
    for (std::size_t i = from; i < to; ++i) {
        if (t[i].kind != Kind::Punct) continue;
        if (isOpen(t[i].text)) ++depth;
        if (isClose(t[i].text)) --depth;
        if (depth == 0 && t[i].text == separator) {
            parts.push_back({start, i});
            start = i + 1;
        }
    }
    // A trailing separator adds no empty part, so {1, 2,} has two values and an empty argument
    // list has none.
    if (to > start) parts.push_back({start, to});
    return parts;
}

// One definition of a constant: the index of the source that holds it and its values, a single one
// for a scalar and a flat list for an array.
struct Constant {
    std::size_t source;
    std::vector<unsigned> values;
};

// Holds the indexes and the working state of one scan. Constants are indexed for all sources in
// the constructor, because a call in an early source may use a name that a later one defines.
class Scanner {
public:
    Scanner(const std::vector<TextIdSource>& sources, const std::vector<TextIdRange>& ranges)
        : sources_(sources), ranges_(ranges), rangeUsed_(ranges.size(), false) {
        for (std::size_t s = 0; s < sources_.size(); ++s) indexConstants(s);
    }

    // Each call that is not a declaration ends up in resolved or unresolved. A call whose only id
    // is 0 still counts as resolved, with an empty set.
    TextIdScanResult run() {
        TextIdScanResult result;
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            const std::string& path = sources_[s].path;
            if (path.rfind("toolkit/MessageTexts.", 0) == 0) continue;  // the reader itself
            const Tokens& t = sources_[s].tokens;
            for (std::size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].text == "messageText" && is(t, i + 1, "(")) {
                    const std::size_t close = matching(t, i + 1);
                    if (isDeclaration(t, i + 2, close)) continue;
                    ++result.calls;
                    // This resolves the argument a second time for itself, so its result has no
                    // effect on how the call is classified below.
                    noteFormatted(s, i, close, result);
                    std::set<unsigned> ids;
                    if (resolve(s, i + 2, close, ids, 0)) {
                        // Literal zeros are dropped in resolve, but values taken from a constant
                        // are inserted as they are, so a 0 can still arrive here.
                        ids.erase(0u);  // no text
                        // emplace keeps the first origin of an id; with sources in a fixed order
                        // the reported place is stable.
                        for (unsigned id : ids) result.origins.emplace(id, path + ": " + joined(t, i + 2, close));
                        result.ids.insert(ids.begin(), ids.end());
                        result.resolved.push_back({path, calleeAt(t, i), ids});
                    } else {
                        result.unresolved.push_back({path, joined(t, i + 2, close)});
                    }
                }
            }
        }
        // The same caller can be recorded several times, since several calls, and noteFormatted as
        // well, may lead back to it. Path and argument text together decide whether it is already
        // listed.
        for (const UnresolvedTextCall& u : unresolvedCallers_) {
            const bool known = std::any_of(result.unresolved.begin(), result.unresolved.end(), [&](const auto& x) {
                return x.path == u.path && x.argument == u.argument;
            });
            if (!known) result.unresolved.push_back(u);
        }
        // A range is marked only when a sum matched it and its base resolved, so an entry that no
        // longer fits any expression shows up here.
        for (std::size_t r = 0; r < ranges_.size(); ++r)
            if (!rangeUsed_[r]) result.unusedRanges.push_back(ranges_[r].path + ": " + ranges_[r].expression);
        return result;
    }

private:
    // Records names that start with k and an upper-case letter. A string initializer goes to
    // textConstants_, numbers go to constants_ under the bare name, without namespace or class.
    void indexConstants(std::size_t s) {
        const Tokens& t = sources_[s].tokens;
        for (std::size_t i = 0; i + 3 < t.size(); ++i) {
            const std::string& name = t[i].text;
            if (t[i].kind != Kind::Identifier || name.size() < 2 || name[0] != 'k' ||
                !std::isupper(static_cast<unsigned char>(name[1])))
                continue;
            // tokenize reduces a string literal to one quote token, so a single token is enough to
            // recognise text.
            if (is(t, i + 1, "=") && is(t, i + 2, "\"")) {
                textConstants_.insert(name);
                continue;
            }
            // The token after the number must end the initializer. "kA = 5;" and the enumerator
            // "kA = 5," are recorded, while "kA = 5 + 1;" is not, as 5 would be the wrong value.
            if ((is(t, i + 1, "=") || is(t, i + 1, "{")) && t[i + 2].kind == Kind::Number &&
                (is(t, i + 3, ";") || is(t, i + 3, ",") || is(t, i + 3, "}"))) {
                if (std::optional<unsigned> v = numberValue(t[i + 2].text))
                    constants_[name].push_back({s, {*v}});
            } else if (is(t, i + 1, "[")) {
                std::size_t close = matching(t, i + 1);
                while (is(t, close + 1, "[")) close = matching(t, close + 1);  // k[6][2]
                if (is(t, close + 1, "=") && is(t, close + 2, "\"")) {
                    textConstants_.insert(name);
                    continue;
                }
                // A mere use such as kRow[i] also gets this far; only a braced initializer after
                // the last subscript makes it a definition.
                if (!is(t, close + 1, "=") || !is(t, close + 2, "{")) continue;
                const std::size_t end = matching(t, close + 2);
                Constant c{s, {}};
                // Nesting is ignored, so {{1, 2}, {3, 4}} is stored as 1, 2, 3, 4. That suits
                // constants, where a subscript is never evaluated and every element counts as
                // possible.
                for (std::size_t k = close + 3; k < end; ++k)
                    if (t[k].kind == Kind::Number)
                        if (std::optional<unsigned> v = numberValue(t[k].text)) c.values.push_back(*v);
                constants_[name].push_back(c);
            }
        }
    }

    // The function whose argument list holds position at: the name before the innermost open
    // parenthesis, "" when at is not inside a call.
    static std::string calleeAt(const Tokens& t, std::size_t at) {
        // Walks backwards and counts closed calls on the way. In f(g(x), messageText(1)) the
        // parenthesis of g is balanced by its own closing one, so the result is f. Statement and
        // brace boundaries end the search with "".
        int depth = 0;
        for (std::size_t i = at; i-- > 0;) {
            const std::string& x = t[i].text;
            if (x == ")") ++depth;
            if (x == ";" || x == "{" || x == "}") return "";
            if (x == "(" && depth-- == 0) return i > 0 && t[i - 1].kind == Kind::Identifier ? t[i - 1].text : "";
        }
        return "";
    }

    // "unsigned id", "const Foo& x": a parameter list, not a call.
    static bool isDeclaration(const Tokens& t, std::size_t from, std::size_t to) {
        for (std::size_t i = from; i + 1 < to; ++i) {
            if (t[i].kind == Kind::Identifier && t[i + 1].kind == Kind::Identifier) return true;
            if ((t[i].text == "&" || t[i].text == "*") && t[i + 1].kind == Kind::Identifier && i > from &&
                t[i - 1].kind == Kind::Identifier)
                return true;
        }
        return false;
    }

    // Two sources form a unit when their paths agree up to the last dot, as ui/Menu.h and
    // ui/Menu.cpp do.
    bool sameUnit(std::size_t a, std::size_t b) const {
        auto stem = [&](std::size_t s) {
            const std::string& p = sources_[s].path;
            return p.substr(0, p.find_last_of('.'));
        };
        return stem(a) == stem(b);
    }

    // Collects into all, which must come in empty, and returns its address, or nullptr for an
    // unknown name. Definitions in the unit of s win; only when they give nothing are those of all
    // other sources merged.
    const std::vector<unsigned>* constantValues(std::size_t s, const std::string& name, std::vector<unsigned>& all) {
        auto it = constants_.find(name);
        if (it == constants_.end()) return nullptr;
        for (const Constant& c : it->second)
            if (c.source == s || sameUnit(c.source, s)) all.insert(all.end(), c.values.begin(), c.values.end());
        if (all.empty())
            for (const Constant& c : it->second) all.insert(all.end(), c.values.begin(), c.values.end());
        return &all;
    }

    // Adds to ids every value the expression in tokens [from, to) may have, and returns false when
    // some part cannot be followed. After false, ids may still hold values found before the
    // failure. The forms are tried in order: conditional and sum first, because their operators
    // bind loosest, plain names last.
    bool resolve(std::size_t s, std::size_t from, std::size_t to, std::set<unsigned>& ids, int depth) {
        const Tokens& t = sources_[s].tokens;
        // The depth limit ends cycles, such as two functions that return each other's result or a
        // variable assigned from itself.
        if (depth > 8 || from >= to) return false;
        // Only a pair that encloses the whole expression is stripped. In (a) + (b) the first
        // parenthesis closes early, so the tokens stay as they are.
        while (is(t, from, "(") && matching(t, from) == to - 1) {
            ++from;
            --to;
        }
        // cond ? a : b
        int level = 0;
        // The condition is not evaluated; both branches count. For c ? d ? 1 : 2 : 3 the second ?
        // raises nested to 1, the first colon lowers it to 0, and the next colon is the one that
        // separates the branches.
        for (std::size_t i = from; i < to; ++i) {
            if (isOpen(t[i].text)) ++level;
            if (isClose(t[i].text)) --level;
            if (level == 0 && t[i].text == "?") {
                std::size_t colon = i + 1;
                int inner = 0, nested = 0;
                for (; colon < to; ++colon) {
                    if (isOpen(t[colon].text)) ++inner;
                    if (isClose(t[colon].text)) --inner;
                    if (inner == 0 && t[colon].text == "?") ++nested;
                    if (inner == 0 && t[colon].text == ":") {
                        if (nested == 0) break;
                        --nested;
                    }
                }
                if (colon >= to) return false;
                return resolve(s, i + 1, colon, ids, depth + 1) && resolve(s, colon + 1, to, ids, depth + 1);
            }
        }
        // base + offset, bounded where the code reads it
        level = 0;
        // The offset is not computed. A sum is accepted only if a range lists this path and this
        // exact expression; the part before the first + is resolved as the base. A base of 100
        // with count 3 adds 100, 101 and 102.
        for (std::size_t i = from; i < to; ++i) {
            if (isOpen(t[i].text)) ++level;
            if (isClose(t[i].text)) --level;
            if (level != 0 || t[i].text != "+") continue;
            const std::string expression = joined(t, from, to);
            for (std::size_t r = 0; r < ranges_.size(); ++r) {
                if (ranges_[r].path != sources_[s].path || ranges_[r].expression != expression) continue;
                std::set<unsigned> base;
                if (!resolve(s, from, i, base, depth + 1)) return false;
                rangeUsed_[r] = true;
                for (unsigned b : base)
                    for (unsigned k = 0; k < ranges_[r].count; ++k) ids.insert(b + k);
                return true;
            }
            // Prints the path and the expression in the very form in which a TextIdRange has to
            // give them.
            if (std::getenv("TEXT_ID_SCAN_DEBUG") != nullptr)
                std::fprintf(stderr, "RANGE %s | %s\n", sources_[s].path.c_str(), expression.c_str());
            return false;
        }
        // T{} or {}: no text
        if ((to - from == 2 && is(t, from, "{") && is(t, from + 1, "}")) ||
            (to - from == 3 && t[from].kind == Kind::Identifier && is(t, from + 1, "{") && is(t, from + 2, "}")))
            return true;
        if (to - from == 1 && t[from].kind == Kind::Number) {
            const std::optional<unsigned> v = numberValue(t[from].text);
            if (!v) return false;
            if (*v != 0) ids.insert(*v);  // 0 stands for no text
            return true;
        }
        // static_cast<T>(x)
        if (t[from].text == "static_cast" && is(t, from + 1, "<")) {
            std::size_t k = from + 2;
            while (k < to && t[k].text != ">") ++k;
            if (is(t, k + 1, "(") && matching(t, k + 1) == to - 1) return resolve(s, k + 2, to - 1, ids, depth + 1);
            return false;
        }
        // x.field, x->field, rows[i].field: the field of every row of the file's tables.
        if (to - from >= 3 && t[to - 1].kind == Kind::Identifier && (t[to - 2].text == "." || t[to - 2].text == "->"))
            return resolveField(s, t[to - 1].text, ids, depth);
        // f(...), A::f(...): what the function returns for these arguments.
        {
            // Qualifiers are skipped and the function is looked up by its last name alone, so A::f
            // and B::f are not told apart.
            std::size_t f = from;
            while (f + 2 < to && t[f].kind == Kind::Identifier && t[f + 1].text == "::") f += 2;
            if (t[f].kind == Kind::Identifier && is(t, f + 1, "(") && matching(t, f + 1) == to - 1 &&
                t[f].text != "static_cast")
                return resolveReturns(s, t[f].text, splitTopLevel(t, f + 2, to - 1), ids, depth);
        }
        // A::B::kName, kName, kName[...]
        std::size_t k = from;
        while (k + 2 < to && t[k].kind == Kind::Identifier && t[k + 1].text == "::") k += 2;
        if (t[k].kind != Kind::Identifier) return false;
        const std::string& name = t[k].text;
        const bool whole = k + 1 == to;
        // Moves to the last subscript, so that kGrid[i][j] is seen as one indexed name, while
        // anything after the final bracket makes the expression unknown.
        std::size_t subscript = k + 1;  // name[a][b]...
        while (is(t, subscript, "[") && matching(t, subscript) < to - 1) subscript = matching(t, subscript) + 1;
        const bool indexed = is(t, subscript, "[") && matching(t, subscript) == to - 1;
        if (!whole && !indexed) return false;
        std::vector<unsigned> values;
        // A subscript does not narrow the result: kIds[i] with values 10, 20 and 30 adds all
        // three.
        if (constantValues(s, name, values) != nullptr && !values.empty()) {
            ids.insert(values.begin(), values.end());
            return true;
        }
        // A qualified name cannot be a local or a parameter, so there is nothing further to
        // search.
        if (k != from) return false;
        return resolveVariable(s, from, name, ids, depth);
    }

    // The index of field among the data members of struct (or class) body [open, close).
    static std::optional<std::size_t> fieldIndex(const Tokens& t, std::size_t open, std::size_t close,
                                                 const std::string& field) {
        // Counts data members in declaration order, the order in which a braced initializer fills
        // them. With "unsigned a, b; unsigned id;" the field id has index 2. Static members,
        // nested types and functions take no place in such a list and are not counted.
        std::size_t index = 0;
        for (const auto& [a, b] : splitTopLevel(t, open + 1, close, ";")) {
            bool function = false, skip = false;
            std::size_t nameAt = b;
            for (std::size_t i = a; i < b; ++i) {
                const std::string& x = t[i].text;
                if (x == "(") function = true;
                if (x == "static" || x == "using" || x == "struct" || x == "class" || x == "enum" || x == "friend" ||
                    x == "public" || x == "private" || x == "typedef")
                    skip = true;
                // Stopping at the initializer keeps a parenthesis in "= f(1)" from turning a data
                // member into a function.
                if (x == "=" || x == "{" || x == "[") break;
                if (t[i].kind == Kind::Identifier) nameAt = i;
            }
            if (function || skip || nameAt == b) continue;
            // "unsigned a, b;" declares two members.
            const auto names = splitTopLevel(t, a, b);
            for (const auto& [x, y] : names) {
                std::size_t last = y;
                for (std::size_t i = x; i < y; ++i) {
                    if (t[i].text == "=" || t[i].text == "{" || t[i].text == "[") break;
                    if (t[i].kind == Kind::Identifier) last = i;
                }
                if (last != y && t[last].text == field) return index;
                ++index;
            }
        }
        return std::nullopt;
    }

    // Compares the first path component only, so ui/a/One.cpp and ui/Two.h are in the same folder.
    bool sameFolder(std::size_t a, std::size_t b) const {
        const std::string& x = sources_[a].path;
        const std::string& y = sources_[b].path;
        return x.substr(0, x.find('/')) == y.substr(0, y.find('/'));
    }

    // Looks in the file pair first and widens to the folder only if nothing was found there. A
    // value that was found but cannot be followed ends the search at once, because a wider look
    // could not make up for it.
    bool resolveField(std::size_t home, const std::string& field, std::set<unsigned>& ids, int depth) {
        for (bool nearOnly : {true, false}) {
            bool any = false;
            if (!resolveFieldIn(home, nearOnly, field, ids, depth, any)) return false;
            if (any) return true;
        }
        return false;
    }

    // The type of x is not known, so the field is matched by name: each assignment to it and each
    // struct declaring it contributes. any reports whether a value was found, the return value
    // whether all found ones could be followed.
    bool resolveFieldIn(std::size_t home, bool nearOnly, const std::string& field, std::set<unsigned>& ids, int depth,
                        bool& any) {
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            if (nearOnly ? !sameUnit(s, home) : !sameFolder(s, home)) continue;
            const Tokens& t = sources_[s].tokens;
            // x.field = value;
            for (std::size_t i = 1; i + 2 < t.size(); ++i) {
                if (t[i].text != field || !is(t, i + 1, "=") || (t[i - 1].text != "." && t[i - 1].text != "->"))
                    continue;
                std::size_t semi = i + 2;
                while (semi < t.size() && t[semi].text != ";") ++semi;
                if (!resolve(s, i + 2, semi, ids, depth + 1)) return false;
                any = true;
            }
            for (std::size_t i = 0; i + 2 < t.size(); ++i) {
                if ((t[i].text != "struct" && t[i].text != "class") || t[i + 1].kind != Kind::Identifier) continue;
                std::size_t n = i + 1;  // struct Outer::Inner {
                while (is(t, n + 1, "::") && n + 2 < t.size() && t[n + 2].kind == Kind::Identifier) n += 2;
                if (!is(t, n + 1, "{")) continue;
                const std::string& type = t[n].text;
                const std::size_t close = matching(t, n + 1);
                const std::optional<std::size_t> index = fieldIndex(t, n + 1, close, field);
                if (!index) continue;
                // Tables are searched in the file pair of the struct's source s, which in the wide
                // pass need not be the pair of home.
                if (!resolveTables(s, type, *index, ids, depth, any)) return false;
            }
        }
        return true;
    }

    // Every "Type kName[] = {{...}, ...}" of the file pair: the index-th value of each row.
    bool resolveTables(std::size_t home, const std::string& type, std::size_t index, std::set<unsigned>& ids,
                       int depth, bool& any) {
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            if (!sameUnit(s, home)) continue;
            const Tokens& t = sources_[s].tokens;
            for (std::size_t i = 0; i + 4 < t.size(); ++i) {
                if (t[i].text != type || t[i + 1].kind != Kind::Identifier) continue;
                // Type name{...} or Type name = {...}: one row.
                const std::size_t one = is(t, i + 2, "{") ? i + 2 : is(t, i + 2, "=") && is(t, i + 3, "{") ? i + 3 : 0;
                // 0 can mean "no brace" because a brace that is found sits at i + 2 or later.
                if (one != 0) {
                    const auto values = splitTopLevel(t, one + 1, matching(t, one));
                    // A row shorter than index leaves the field to its default, so it contributes
                    // no id and does not set any.
                    if (index >= values.size()) continue;
                    if (!resolve(s, values[index].first, values[index].second, ids, depth + 1)) return false;
                    any = true;
                    continue;
                }
                if (!is(t, i + 2, "[")) continue;
                const std::size_t bracket = matching(t, i + 2);
                if (!is(t, bracket + 1, "=") || !is(t, bracket + 2, "{")) continue;
                const std::size_t end = matching(t, bracket + 2);
                // With index 1, the row {7, 1203, 4} contributes 1203. Elements that do not open
                // with a brace are passed over.
                for (const auto& [a, b] : splitTopLevel(t, bracket + 3, end)) {
                    if (!is(t, a, "{")) continue;
                    const auto values = splitTopLevel(t, a + 1, matching(t, a));
                    if (index >= values.size()) continue;
                    if (!resolve(s, values[index].first, values[index].second, ids, depth + 1)) {
                        if (std::getenv("TEXT_ID_SCAN_DEBUG") != nullptr)
                            std::fprintf(stderr, "%s: a row of %s holds %s\n", sources_[s].path.c_str(), type.c_str(),
                                         joined(t, values[index].first, values[index].second).c_str());
                        return false;
                    }
                    any = true;
                }
            }
        }
        return true;
    }

    // Every return of the functions of that name whose bodies the sources hold.
    using Args = std::vector<std::pair<std::size_t, std::size_t>>;

    // Searches like resolveField: the file pair first, then the folder if no return with a value
    // was found.
    bool resolveReturns(std::size_t home, const std::string& function, const Args& args, std::set<unsigned>& ids,
                        int depth) {
        for (bool nearOnly : {true, false}) {
            bool any = false;
            if (!resolveReturnsIn(home, nearOnly, function, args, ids, depth, any)) return false;
            if (any) return true;
        }
        return false;
    }

    // A definition is told from a call by the brace after its parameter list and qualifiers. One
    // return that cannot be followed fails the whole lookup, since the set of ids would be
    // incomplete.
    bool resolveReturnsIn(std::size_t home, bool nearOnly, const std::string& function, const Args& args,
                          std::set<unsigned>& ids, int depth, bool& any) {
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            if (nearOnly ? !sameUnit(s, home) : !sameFolder(s, home)) continue;
            const Tokens& t = sources_[s].tokens;
            for (std::size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].text != function || !is(t, i + 1, "(")) continue;
                std::size_t k = matching(t, i + 1) + 1;
                while (k < t.size() && (t[k].text == "const" || t[k].text == "noexcept" || t[k].text == "override")) ++k;
                if (!is(t, k, "{")) continue;
                const std::size_t end = matching(t, k);
                // Inside, each parameter stands for what this call passes.
                const auto params = splitTopLevel(t, i + 2, matching(t, i + 1));
                const std::size_t kept = bindings_.size();
                // Stops at the shorter list, so parameters left to their defaults stay unbound.
                // For "unsigned pick(bool big, unsigned id)" called as pick(true, 40), id is bound
                // to the tokens of 40 and "return id;" gives 40.
                for (std::size_t p = 0; p < params.size() && p < args.size(); ++p) {
                    std::size_t nameAt = params[p].second;
                    for (std::size_t j = params[p].first; j < params[p].second && t[j].text != "="; ++j)
                        if (t[j].kind == Kind::Identifier && !(j > params[p].first && t[j - 1].text == "[")) nameAt = j;
                    if (nameAt != params[p].second)
                        bindings_.push_back({s, k, end, t[nameAt].text, home, args[p].first, args[p].second});
                }
                // The destructor runs on each way out, the early return included, so a binding
                // cannot outlive the body it was made for and bindings_ works as a stack.
                struct Unbind {
                    std::vector<Binding>& b;
                    std::size_t n;
                    ~Unbind() { b.resize(n); }
                } unbind{bindings_, kept};
                for (std::size_t r = k; r < end; ++r) {
                    if (t[r].text != "return") continue;
                    std::size_t semi = r + 1;
                    while (semi < end && t[semi].text != ";") ++semi;
                    if (semi == r + 1) continue;  // a function of no value
                    if (!resolve(s, r + 1, semi, ids, depth + 1)) {
                        if (std::getenv("TEXT_ID_SCAN_DEBUG") != nullptr)
                            std::fprintf(stderr, "%s: %s returns %s\n", sources_[s].path.c_str(), function.c_str(),
                                         joined(t, r + 1, semi).c_str());
                        return false;
                    }
                    any = true;
                }
            }
        }
        return true;
    }

    // The innermost function around position at: its name and its parameter list's bounds.
    struct Frame {
        std::string name;  // empty for a lambda
        std::size_t paramsOpen = 0, paramsClose = 0, bodyOpen = 0;
    };

    // Lists the functions and lambdas that enclose at, innermost first, so back() is the
    // outermost. Going backwards, a { with no } to pair it encloses the position; only one
    // preceded by a parameter list is kept.
    std::vector<Frame> frames(std::size_t s, std::size_t at) const {
        const Tokens& t = sources_[s].tokens;
        std::vector<Frame> out;
        int depth = 0;
        for (std::size_t i = at; i-- > 0;) {
            if (t[i].text == "}") ++depth;
            if (t[i].text != "{") continue;
            if (depth > 0) {
                --depth;
                continue;
            }
            std::size_t k = i;
            while (k > 0 && (t[k - 1].text == "const" || t[k - 1].text == "override" || t[k - 1].text == "noexcept" ||
                             t[k - 1].text == "mutable" || t[k - 1].text == "final"))
                --k;
            if (k == 0 || t[k - 1].text != ")") continue;
            std::size_t open = k - 1;
            // The first token visited is the closing parenthesis itself, which lifts d to 1; d
            // returns to 0 at its partner.
            int d = 0;
            for (std::size_t j = k; j-- > 0;) {
                if (t[j].text == ")") ++d;
                if (t[j].text == "(" && --d == 0) {
                    open = j;
                    break;
                }
            }
            if (open == 0) continue;
            const std::string& before = t[open - 1].text;
            // These keywords are followed by a parenthesis and a brace just like a function, but
            // they open a block inside one.
            if (before == "if" || before == "for" || before == "while" || before == "switch" || before == "catch")
                continue;
            Frame f;
            f.name = before == "]" ? "" : before;
            f.paramsOpen = open;
            f.paramsClose = k - 1;
            f.bodyOpen = i;
            out.push_back(f);
        }
        return out;
    }

    // tokenize gives keywords the kind Identifier, so "return id;" looks like "unsigned id;".
    // These words must not be taken for a type.
    static bool isStatementWord(const std::string& w) {
        return w == "return" || w == "else" || w == "case" || w == "do" || w == "throw" || w == "goto";
    }

    // The '[' opening the capture list of the lambda whose parameters open at paramsOpen.
    static std::size_t lambdaStart(const Tokens& t, std::size_t paramsOpen) {
        int d = 0;
        for (std::size_t j = paramsOpen; j-- > 0;) {
            if (t[j].text == "]") ++d;
            if (t[j].text == "[" && --d == 0) return j;
        }
        // Index 0 stands for not found; the caller refuses any index below 2, so it needs no
        // separate test.
        return 0;
    }

    // Whether name is declared as a text (char* or char[]) before position at in its function.
    bool declaredAsText(std::size_t s, std::size_t at, const std::string& name) const {
        const Tokens& t = sources_[s].tokens;
        const std::vector<Frame> fs = frames(s, at);
        const std::size_t from = fs.empty() ? 0 : fs.back().paramsOpen;
        for (std::size_t i = from; i + 1 < at; ++i) {
            if (t[i].text != "char") continue;
            std::size_t k = i + 1;
            while (k < at && (t[k].text == "*" || t[k].text == "const" || t[k].text == "&")) ++k;
            if (k < at && t[k].text == name) return true;
        }
        return false;
    }

    // Tries three meanings in turn, and the first that applies decides: a parameter bound by a
    // followed call, a local with assignments before at, and a parameter whose callers have to be
    // searched.
    bool resolveVariable(std::size_t s, std::size_t at, const std::string& name, std::set<unsigned>& ids, int depth) {
        const Tokens& t = sources_[s].tokens;
        // Goes from the newest binding back, so in nested calls of the same function the innermost
        // argument is used.
        for (std::size_t b = bindings_.size(); b-- > 0;) {
            const Binding& x = bindings_[b];
            if (x.source == s && x.name == name && at > x.bodyOpen && at < x.bodyClose) {
                // The copy is needed: resolve may add to bindings_, and a reallocation would leave
                // x dangling.
                const Binding copy = x;
                return resolve(copy.callerSource, copy.from, copy.to, ids, depth + 1);
            }
        }
        const std::vector<Frame> fs = frames(s, at);
        if (fs.empty()) return false;
        // Assignments to a local before the call, from its latest declaration in the function.
        std::size_t scope = fs.back().bodyOpen;
        // A later declaration of the name moves scope forward. After "unsigned id = 3;" and then
        // "unsigned id = 5;" in an inner block, only assignments from the second one on are read.
        for (std::size_t i = scope; i + 1 < at; ++i)
            if (t[i].text == name && t[i - 1].kind == Kind::Identifier && !isStatementWord(t[i - 1].text) &&
                (t[i + 1].text == "=" || t[i + 1].text == ";" || t[i + 1].text == "{"))
                scope = i;
        bool assigned = false;
        // Branches are not evaluated, so "id = 5; if (c) id = 6;" adds both 5 and 6. The name
        // after . or -> is a member of some object and is skipped.
        for (std::size_t i = scope; i < at; ++i) {
            if (t[i].text != name || !is(t, i + 1, "=") || (i > 0 && (t[i - 1].text == "." || t[i - 1].text == "->")))
                continue;
            std::size_t end = i + 2;
            int d = 0;
            for (; end < at; ++end) {
                if (isOpen(t[end].text)) ++d;
                // An unmatched closing bracket ends the value as well, as in "if ((id = 5))".
                if (isClose(t[end].text)) {
                    if (d == 0) break;
                    --d;
                }
                if (d == 0 && (t[end].text == ";" || t[end].text == ",")) break;
            }
            // for (unsigned name = first; name <= last; ...): every id between.
            std::size_t head = i;
            while (head > 0 && t[head - 1].kind == Kind::Identifier) --head;
            // The head fits only when the condition tests the same name with < or <=. Any other
            // loop falls through to a plain assignment.
            if (head > 1 && t[head - 1].text == "(" && t[head - 2].text == "for" && is(t, end, ";") &&
                is(t, end + 1, name.c_str()) && (is(t, end + 2, "<=") || is(t, end + 2, "<"))) {
                std::size_t stop = end + 3;
                while (stop < t.size() && t[stop].text != ";") ++stop;
                std::set<unsigned> first, last;
                // Each bound must come down to exactly one value, or the run of ids between them
                // would be ambiguous.
                if (!resolve(s, i + 2, end, first, depth + 1) || !resolve(s, end + 3, stop, last, depth + 1) ||
                    first.size() != 1 || last.size() != 1)
                    return false;
                // With first 10 and last 13, < gives 10 to 12 and <= gives 10 to 13.
                const unsigned top = *last.begin() - (is(t, end + 2, "<") ? 1u : 0u);
                for (unsigned id = *first.begin(); id <= top; ++id) ids.insert(id);
                assigned = true;
                continue;
            }
            if (!resolve(s, i + 2, end, ids, depth + 1)) return false;
            assigned = true;
        }
        if (assigned) return true;
        // A parameter: what the function's callers pass for it.
        for (const Frame& f : fs) {
            const auto params = splitTopLevel(t, f.paramsOpen + 1, f.paramsClose);
            for (std::size_t p = 0; p < params.size(); ++p) {
                // The parameter's name: its last identifier before a default, "T (&name)[N]" too.
                std::size_t nameAt = params[p].second;
                for (std::size_t j = params[p].first; j < params[p].second && t[j].text != "="; ++j)
                    if (t[j].kind == Kind::Identifier && !(j > params[p].first && t[j - 1].text == "[")) nameAt = j;
                if (nameAt == params[p].second || t[nameAt].text != name) continue;
                // Frames come innermost first, so a lambda's parameter hides one of the same name
                // in the function around it.
                if (!f.name.empty()) return resolveCallers(s, f.name, p, ids, depth);
                // auto name = [...](...) {...}: its calls in the same function.
                const std::size_t capture = lambdaStart(t, f.paramsOpen);
                // Only a lambda stored as "name = [" can be searched for by name; one passed
                // straight to a call has none.
                if (capture < 2 || t[capture - 1].text != "=" || t[capture - 2].kind != Kind::Identifier) return false;
                return resolveCallers(s, t[capture - 2].text, p, ids, depth);
            }
        }
        return false;
    }

    // Callers in the function's own file pair when it has any there, else anywhere.
    bool resolveCallers(std::size_t home, const std::string& function, std::size_t index, std::set<unsigned>& ids,
                        int depth) {
        // A function its header declares is called from anywhere; another only in its own file.
        bool declared = false;
        for (std::size_t h = 0; h < sources_.size() && !declared; ++h) {
            if (!sameUnit(h, home) || !sources_[h].path.ends_with(".h")) continue;
            const Tokens& t = sources_[h].tokens;
            for (std::size_t i = 0; i + 1 < t.size() && !declared; ++i) declared = t[i].text == function && is(t, i + 1, "(");
        }
        for (bool nearOnly : {true, false}) {
            // The near pass returns as soon as it finds a caller, so for a function its header
            // declares it would hide the calls in other units.
            if (nearOnly && declared) continue;
            bool any = false;
            if (!resolveCallersIn(home, nearOnly, function, index, ids, depth, any)) return false;
            if (any) return true;
        }
        return false;
    }

    // Returns true in every case. An argument that cannot be followed goes to unresolvedCallers_
    // and still sets any, so the messageText call counts as resolved and the gap is reported at
    // the caller, through run.
    bool resolveCallersIn(std::size_t home, bool nearOnly, const std::string& function, std::size_t index,
                          std::set<unsigned>& ids, int depth, bool& any) {
        for (std::size_t s = 0; s < sources_.size(); ++s) {
            if (nearOnly && !sameUnit(s, home)) continue;
            const Tokens& t = sources_[s].tokens;
            for (std::size_t i = 0; i + 1 < t.size(); ++i) {
                if (t[i].text != function) continue;
                // f(args), or Type name(args) for a constructor
                std::size_t open = i + 1;
                // In "Type name(args)" the parenthesis comes one token later than in a call.
                if (i + 2 < t.size() && t[i + 1].kind == Kind::Identifier && is(t, i + 2, "(")) open = i + 2;
                if (!is(t, open, "(")) continue;
                const std::size_t close = matching(t, open);
                if (isDeclaration(t, open + 1, close)) continue;
                const auto args = splitTopLevel(t, open + 1, close);
                // The call leaves this parameter to its default, so it passes no number to follow.
                if (index >= args.size()) continue;
                // A text passed to an overload of the same name.
                const std::string& first = t[args[index].first].text;
                // Such an argument shows that the overload taking text is meant. Without this test
                // each of those calls would be reported as an unresolved number.
                if (first == "\"" || first == "messageText" || first == "nullptr" ||
                    (args[index].second - args[index].first == 1 &&
                     (textConstants_.count(first) != 0 || declaredAsText(s, args[index].first, first))))
                    continue;
                // A caller the scan cannot follow is reported where it passes the number.
                if (!resolve(s, args[index].first, args[index].second, ids, depth + 1))
                    unresolvedCallers_.push_back({sources_[s].path, joined(t, args[index].first, args[index].second)});
                any = true;
            }
        }
        return true;
    }

    // messageText(x), {a, b}: the text formatted with the list that follows it.
    void noteFormatted(std::size_t s, std::size_t at, std::size_t close, TextIdScanResult& result) {
        const Tokens& t = sources_[s].tokens;
        if (!is(t, close + 1, ",") || !is(t, close + 2, "{")) return;
        FormattedTextCall call;
        call.path = sources_[s].path;
        // A failure needs no report here, because run resolves the same argument and lists the
        // call as unresolved.
        if (!resolve(s, at + 2, close, call.ids, 0)) return;
        call.ids.erase(0u);
        const std::size_t open = close + 2;
        // The listed arguments are kept as text and not evaluated; {} yields an empty list.
        for (const auto& [x, y] : splitTopLevel(t, open + 1, matching(t, open))) call.arguments.push_back(joined(t, x, y));
        result.formatted.push_back(std::move(call));
    }

    // References, not copies: the vectors passed to the constructor must outlive the Scanner.
    const std::vector<TextIdSource>& sources_;
    const std::vector<TextIdRange>& ranges_;
    // Runs parallel to ranges_, one flag for each entry at the same index.
    std::vector<bool> rangeUsed_;
    std::map<std::string, std::vector<Constant>> constants_;
    // Consulted only to recognise text arguments in resolveCallersIn.
    std::set<std::string> textConstants_;
    // The parameters of the functions whose returns are being followed, bound to a call's arguments.
    struct Binding {
        // The first three say where the name is valid: between bodyOpen and bodyClose of source.
        // callerSource, from and to locate the argument, which has to be resolved in the caller's
        // own tokens.
        std::size_t source, bodyOpen, bodyClose;
        std::string name;
        std::size_t callerSource, from, to;
    };
    std::vector<Binding> bindings_;
    std::vector<UnresolvedTextCall> unresolvedCallers_;
};

}  // namespace

// Leaves out comments, preprocessor lines and the contents of literals, so code quoted in them
// cannot be taken for a call. The order of the tests matters: comments come before operators, and
// raw strings before identifiers, which would swallow the R.
TextIdSource TextIdScan::tokenize(const std::string& path, const std::string& code) {
    TextIdSource src{path, {}};
    const std::size_t n = code.size();
    std::size_t i = 0;
    bool lineStart = true;
    while (i < n) {
        const char c = code[i];
        if (c == '\n') {
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A backslash is skipped together with the character after it, so an escaped newline does
        // not end the line and a macro's whole body is dropped.
        if (lineStart && c == '#') {  // a preprocessor line, continuations included
            while (i < n && code[i] != '\n') i += code[i] == '\\' && i + 1 < n ? 2 : 1;
            continue;
        }
        lineStart = false;
        if (code.compare(i, 2, "//") == 0) {
            while (i < n && code[i] != '\n') ++i;
            continue;
        }
        if (code.compare(i, 2, "/*") == 0) {
            const std::size_t end = code.find("*/", i + 2);
            // An unterminated comment runs to the end of the code.
            i = end == std::string::npos ? n : end + 2;
            continue;
        }
        // A raw string ends only at its own delimiter: for R"x(a"b)x" that is )x", so the quote
        // inside does not close it.
        if (c == 'R' && i + 1 < n && code[i + 1] == '"') {
            const std::size_t paren = code.find('(', i + 2);
            const std::string close = ")" + code.substr(i + 2, paren - i - 2) + "\"";
            const std::size_t end = code.find(close, paren);
            i = end == std::string::npos ? n : end + close.size();
            src.tokens.push_back({Kind::Punct, "\""});
            continue;
        }
        if (c == '"' || c == '\'') {
            // An escaped character is stepped over as a pair, so \" does not end the literal. j
            // may pass n when the code ends inside one, which simply ends the loop.
            std::size_t j = i + 1;
            while (j < n && code[j] != c) j += code[j] == '\\' ? 2 : 1;
            i = j + 1;
            src.tokens.push_back({Kind::Punct, std::string(1, c)});
            continue;
        }
        if (isIdentStart(c)) {
            std::size_t j = i;
            while (j < n && isIdentChar(code[j])) ++j;
            src.tokens.push_back({Kind::Identifier, code.substr(i, j - i)});
            i = j;
            continue;
        }
        // A ' within digits is taken as part of the number; otherwise 1'000 would start a
        // character literal and swallow the code behind it.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < n && (isIdentChar(code[j]) || code[j] == '.' || code[j] == '\'')) ++j;
            src.tokens.push_back({Kind::Number, code.substr(i, j - i)});
            i = j;
            continue;
        }
        // Kept as one token so that the rest can compare single texts: == is not an assignment, ::
        // is not the colon of a conditional, and += is not a sum.
        if (code.compare(i, 2, "::") == 0 || code.compare(i, 2, "->") == 0 || code.compare(i, 2, "==") == 0 ||
            code.compare(i, 2, "!=") == 0 || code.compare(i, 2, "<=") == 0 || code.compare(i, 2, ">=") == 0 ||
            code.compare(i, 2, "&&") == 0 || code.compare(i, 2, "||") == 0 || code.compare(i, 2, "+=") == 0 ||
            code.compare(i, 2, "-=") == 0 || code.compare(i, 2, "|=") == 0) {
            src.tokens.push_back({Kind::Punct, code.substr(i, 2)});
            i += 2;
            continue;
        }
        src.tokens.push_back({Kind::Punct, std::string(1, c)});
        ++i;
    }
    return src;
}

std::vector<TextIdSource> TextIdScan::load(const std::string& root, const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<TextIdSource> out;
    for (const std::string& folder : folders) {
        std::vector<fs::path> paths;
        // This constructor throws filesystem_error when the folder does not exist, so a mistyped
        // folder ends the load.
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(fs::path(root) / folder)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) paths.push_back(e.path());
        }
        // Directory iteration has no specified order; sorting makes the token sources, and with
        // them the reported origins, the same on each run.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths) {
            std::ifstream in(p, std::ios::binary);
            std::stringstream text;
            // A file that is empty or cannot be opened leaves text empty and becomes a source
            // without tokens.
            text << in.rdbuf();
            // Paths are stored relative to root with forward slashes on every platform, because
            // the prefix test in run, sameFolder and the range paths rely on that form.
            out.push_back(tokenize(fs::relative(p, root).generic_string(), text.str()));
        }
    }
    return out;
}

// The Scanner lives only for this expression, so the references it keeps to both arguments stay
// valid, and no state carries over between scans.
TextIdScanResult TextIdScan::scan(const std::vector<TextIdSource>& sources, const std::vector<TextIdRange>& ranges) {
    return Scanner(sources, ranges).run();
}

}  // namespace tolvaren::test
