/*
 * Turns the operation list of tolvaren/ApiOperations.def into a table that lets a script call a
 * module slot by name. One macro expands each row into an Operation whose parameter kinds and
 * caller both come from the same C++ signature, so the two cannot disagree. A caller looks a name
 * up with find, tests the script arguments with check, then goes through the row's invoke pointer.
 * That converts the arguments to the real parameter types and hands them to ModuleLoader::callApi
 * with the slot. Bad input comes back as error text, not as an exception.
 */
#include "host/OperationTable.h"

#include <tuple>
#include <type_traits>
#include <utility>

#include "host/ModuleLoader.h"
#include "tolvaren/ApiOperations.def"

namespace tolvaren::host {

namespace {

// The order of the tests matters: const char* is a pointer too, so it must be recognised as text
// before the general pointer branch takes it. A type that is neither stops the build.
template <class T>
constexpr ParamKind kindOf() {
    if constexpr (std::is_same_v<T, const char*>) {
        return ParamKind::kText;
    } else if constexpr (std::is_pointer_v<T>) {
        return ParamKind::kPointer;
    } else {
        static_assert(std::is_integral_v<T>, "operation arguments are integers or pointers");
        return ParamKind::kInt;
    }
}

// Lists are stored as int32 values, so they can stand only for pointers to 32-bit integers;
// convert refuses a list for other pointer types.
template <class T>
constexpr bool isIntArray() {
    return std::is_same_v<T, std::int32_t*> || std::is_same_v<T, const std::int32_t*> ||
           std::is_same_v<T, std::uint32_t*>;
}

// Text results point into the argument itself and list results into keep, so both must outlive the
// operation call. Problems are written to error and a null is returned; the caller has to look at
// error before using the value.
template <class T>
T convert(const CallArgument& a, const NameResolver& resolve, std::vector<std::vector<std::int32_t>>& keep,
          std::string& error) {
    if constexpr (std::is_same_v<T, const char*>) {
        return a.text.c_str();
    } else if constexpr (std::is_pointer_v<T>) {
        if (a.kind == CallArgument::kList) {
            if constexpr (isIntArray<T>()) {
                // The list is copied, so an operation that writes through its pointer changes the
                // copy and not the script's argument.
                keep.push_back(a.list);
                return reinterpret_cast<T>(keep.back().data());
            }
            error = "a list cannot stand for this pointer";
            return nullptr;
        }
        void* p = resolve ? resolve(a.text) : nullptr;
        // The word "null" is how a script passes a null pointer on purpose; with other names a
        // null address means the record was not found.
        if (!p && a.text != "null") error = "no record named " + a.text;
        return static_cast<T>(p);
    } else {
        // Narrowing keeps the low bits: 4294967295 given for an int32 parameter arrives as -1.
        return static_cast<T>(a.number);
    }
}

template <int Slot, class Fn>
struct Invoke;

// Takes a signature apart as a function pointer type, which gives kinds and runWith the same
// parameter pack P. Ret must be a value, since the result is stored before it is widened.
template <int Slot, class Ret, class... P>
struct Invoke<Slot, Ret (*)(P...)> {
    static std::vector<ParamKind> kinds() { return {kindOf<P>()...}; }

    static CallOutcome run(const ModuleLoader& module, const std::vector<CallArgument>& args,
                           const NameResolver& resolve) {
        return runWith(module, args, resolve, std::index_sequence_for<P...>{});
    }

    template <std::size_t... I>
    static CallOutcome runWith(const ModuleLoader& module, const std::vector<CallArgument>& args,
                               const NameResolver& resolve, std::index_sequence<I...>) {
        CallOutcome out;
        // The count is tested before the pack expansion below, which indexes args without a bounds
        // check.
        if (args.size() != sizeof...(P)) {
            out.error = "wrong number of arguments";
            return out;
        }
        std::vector<std::vector<std::int32_t>> keep;
        keep.reserve(args.size());
        std::string error;
        // Braced initialisation converts the arguments in order.
        std::tuple<P...> values{convert<P>(args[I], resolve, keep, error)...};
        // All arguments have been converted by now; if several failed, error holds the last one's
        // message. The module is not called in that case.
        if (!error.empty()) {
            out.error = error;
            return out;
        }
        Ret r = module.callApi<Ret, P...>(Slot, std::get<I>(values)...);
        if constexpr (std::is_pointer_v<Ret>) {
            // A pointer has no static_cast to an integer, so it goes through intptr_t first.
            out.result = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(r));
        } else {
            out.result = static_cast<std::int64_t>(r);
        }
        out.ok = true;
        return out;
    }
};

}  // namespace

// Built on the first call and not changed afterwards, so the pointers that find returns stay
// valid.
const std::vector<OperationTable::Operation>& OperationTable::all() {
    static const std::vector<Operation> table = {
#define TOLVAREN_OPERATION_ROW_(slot, name, Ret, params, args) \
    Operation{slot, #name, Invoke<slot, Ret(*) params>::kinds(), &Invoke<slot, Ret(*) params>::run},
        TOLVAREN_API_OPERATIONS(TOLVAREN_OPERATION_ROW_)
#undef TOLVAREN_OPERATION_ROW_
    };
    return table;
}

// Exact, case-sensitive match by linear scan; null for an unknown name.
const OperationTable::Operation* OperationTable::find(std::string_view name) {
    for (const Operation& op : all()) {
        if (name == op.name) return &op;
    }
    return nullptr;
}

// Reports the first mismatch only. A name that resolves to no record, or a list given for an
// unsuitable pointer, passes here and is caught by convert.
std::string OperationTable::check(const Operation& op, const std::vector<CallArgument>& args) {
    if (args.size() != op.params.size()) {
        return std::string(op.name) + " takes " + std::to_string(op.params.size()) + " argument" +
               (op.params.size() == 1 ? "" : "s") + ", not " + std::to_string(args.size());
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const CallArgument& a = args[i];
        std::string which = "argument " + std::to_string(i + 1) + " of " + op.name;
        switch (op.params[i]) {
            case ParamKind::kInt:
                if (a.kind != CallArgument::kInt) return which + " must be an integer";
                // The range joins the signed and unsigned 32-bit ranges, because ParamKind does
                // not tell them apart: -1 and 4294967295 both pass, 4294967296 does not.
                if (a.number < INT32_MIN || a.number > UINT32_MAX) return which + " is out of range";
                break;
            case ParamKind::kText:
                if (a.kind != CallArgument::kText) return which + " must be a \"quoted text\"";
                break;
            case ParamKind::kPointer:
                if (a.kind != CallArgument::kName && a.kind != CallArgument::kList)
                    return which + " must be a record name or a [list]";
                break;
        }
    }
    return {};
}

}  // namespace tolvaren::host
