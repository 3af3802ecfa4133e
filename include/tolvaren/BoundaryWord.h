// What may cross the binary interface by value: 32-bit integers and pointers, nothing else.
// A record or a 64-bit value passed or returned by value is called differently by the
// module's compiler and by the host's, so every signature of the interface is checked here.
#pragma once

#include <cstdint>

namespace tolvaren::detail {

template <class T>
struct BoundaryWord {
    static constexpr bool value = false;
};
template <class T>
struct BoundaryWord<T*> {
    static constexpr bool value = true;
};
template <>
struct BoundaryWord<std::int32_t> {
    static constexpr bool value = true;
};
template <>
struct BoundaryWord<std::uint32_t> {
    static constexpr bool value = true;
};

// A function type whose result and arguments are all words.
template <class F>
struct BoundarySignature {
    static constexpr bool value = false;
};
template <class R, class... A>
struct BoundarySignature<R(A...)> {
    static constexpr bool value = BoundaryWord<R>::value && (BoundaryWord<A>::value && ...);
};

template <class C, class R, class... A>
constexpr bool boundaryMember(R (C::*)(A...)) {
    return BoundarySignature<R(A...)>::value;
}
template <class... M>
constexpr bool boundaryMembers(M... members) {
    return (boundaryMember(members) && ...);
}

}  // namespace tolvaren::detail
