// The module's host operations by name, for scripts: each with its slot, the kinds of its
// parameters and a caller that converts script arguments to the operation's own types.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvaren::host {

class ModuleLoader;

// One argument as a script writes it.
struct CallArgument {
    enum Kind { kInt, kText, kName, kList };
    Kind kind = kInt;
    std::int64_t number = 0;           // kInt
    std::string text;                  // kText: the bytes; kName: a record name ("gameState+17")
    std::vector<std::int32_t> list;    // kList: "[1,2,3]", for integer-array parameters
};

enum class ParamKind { kInt, kText, kPointer };

// The address a record name stands for; null when there is no such record.
using NameResolver = std::function<void*(const std::string&)>;

struct CallOutcome {
    bool ok = false;
    std::int64_t result = 0;   // the operation's result; an address for a pointer result
    std::string error;
};

class OperationTable {
public:
    using Invoker = CallOutcome (*)(const ModuleLoader&, const std::vector<CallArgument>&, const NameResolver&);

    struct Operation {
        int slot = 0;
        const char* name = "";
        std::vector<ParamKind> params;
        Invoker invoke = nullptr;
    };

    // The 90 operations that are not registrations, in slot order.
    static const std::vector<Operation>& all();
    static const Operation* find(std::string_view name);
    // Empty when the arguments fit the operation's parameters, else why not.
    static std::string check(const Operation& op, const std::vector<CallArgument>& args);
};

}  // namespace tolvaren::host
