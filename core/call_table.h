#pragma once

// A listing of the members of a call table (a struct of std::function members that a higher
// subsystem sets at start-up), so that a test can name every member left unset.

#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <utility>

namespace core {

/// One member of a call table: its name and whether a table has it set.
template <class Table> struct CallMember {
    const char* name;
    bool (*isSet)(const Table& table);
};

template <class Pointer> struct MemberOwner;
template <class Owner, class Member> struct MemberOwner<Member Owner::*> { using type = Owner; };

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

/// Runs a call that the program always installs (the call-table test checks that it does).
/// Unset, as in a test that installs only part of the program, it is skipped with a warning
/// that names it, never in silence, and gives the result type's default.
template <class Result, class... Params, class... Args>
Result CallInstalled(const char* name, const std::function<Result(Params...)>& call,
                     Args&&... args) {
    if (call)
        return call(std::forward<Args>(args)...);
    qWarning("%s is not installed: the call was skipped", name);
    return Result();
}

} // namespace core
