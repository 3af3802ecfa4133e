// The text numbers the module's code reads, found in its sources: every call of messageText and
// what its argument can be, followed through named constants, literal branches and the
// parameters of the functions that pass a number on to it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tolvaren::test {

struct TextIdToken {
    enum class Kind { Identifier, Number, Punct } kind;
    std::string text;
};

struct TextIdSource {
    std::string path;  // relative to the source tree, '/' separated
    std::vector<TextIdToken> tokens;
};

// A call whose argument the scan could not follow (a table's field, a computed range).
struct UnresolvedTextCall {
    std::string path;
    std::string argument;  // its tokens joined by single spaces
};

// A read the scan followed: where it is, the call its text goes to and the ids it reaches.
struct ResolvedTextCall {
    std::string path;
    std::string callee;  // the function whose argument the text is ("" when none)
    std::set<unsigned> ids;
};

// A formatText call whose format is one text: the argument list as written.
struct FormattedTextCall {
    std::string path;
    std::set<unsigned> ids;
    std::vector<std::string> arguments;  // each argument's tokens joined by single spaces
};

// base + offset where the code bounds the offset: the count of ids from base the call can read.
struct TextIdRange {
    std::string path;
    std::string expression;  // its tokens joined by single spaces
    unsigned count;
};

struct TextIdScanResult {
    std::set<unsigned> ids;
    std::map<unsigned, std::string> origins;  // the first call found to read each id
    std::vector<UnresolvedTextCall> unresolved;
    std::vector<ResolvedTextCall> resolved;
    std::vector<FormattedTextCall> formatted;
    std::vector<std::string> unusedRanges;  // ranges no expression of their file matched
    std::size_t calls = 0;
};

class TextIdScan {
public:
    // Reads every .h and .cpp below the given folders of the source tree.
    static std::vector<TextIdSource> load(const std::string& root, const std::vector<std::string>& folders);
    static TextIdSource tokenize(const std::string& path, const std::string& code);
    static TextIdScanResult scan(const std::vector<TextIdSource>& sources, const std::vector<TextIdRange>& ranges);
};

}  // namespace tolvaren::test
