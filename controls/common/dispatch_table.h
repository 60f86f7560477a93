#pragma once

#include <QString>
#include <span>

namespace controls {

/// One property of a control's dispatch interface.
struct DispatchEntry {
    int dispId;
    const char* name;
};

inline QString NameOfDispId(std::span<const DispatchEntry> table, int dispId) {
    for (const DispatchEntry& e : table) {
        if (e.dispId == dispId)
            return QString::fromLatin1(e.name);
    }
    return {};
}

} // namespace controls
