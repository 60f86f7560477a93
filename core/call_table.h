#pragma once

// A listing of the members of a call table (a struct of std::function members that a higher
// subsystem sets at start-up), so that a test can name every member left unset.

#include <cstddef>
#include <functional>

namespace core {

/// One member of a call table: its name and whether a table has it set.
template <class Table>
struct CallMember {
    const char* name;
    bool (*isSet)(const Table& table);
};

template <class Pointer>
struct MemberOwner;
template <class Owner, class Member>
struct MemberOwner<Member Owner::*> {
    using type = Owner;
};

/// The listing entry of `Member`, under the name it is declared with.
template <auto Member>
constexpr CallMember<typename MemberOwner<decltype(Member)>::type> member(const char* name) {
    using Table = typename MemberOwner<decltype(Member)>::type;
    return {name, [](const Table& table) { return static_cast<bool>(table.*Member); }};
}

/// The size of a table of `count` std::function members: every std::function has the same size
/// whatever its signature, so a listing that misses a member fails a static_assert against it.
constexpr std::size_t CallTableSize(std::size_t count) {
    return count * sizeof(std::function<void()>);
}

} // namespace core
