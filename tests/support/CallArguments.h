// The arguments of a host operation as a test writes them: a number, a text, a named record.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostSession.h"

namespace tolvaren::test {

inline host::CallArgument number(std::int64_t n) {
    host::CallArgument a;
    a.number = n;
    return a;
}
inline host::CallArgument text(const std::string& t) {
    host::CallArgument a;
    a.kind = host::CallArgument::kText;
    a.text = t;
    return a;
}
// A host record or buffer by its name, as the session hands it out.
inline host::CallArgument named(const std::string& name) {
    host::CallArgument a;
    a.kind = host::CallArgument::kName;
    a.text = name;
    return a;
}

}  // namespace tolvaren::test
