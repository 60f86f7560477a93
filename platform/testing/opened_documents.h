#pragma once

// The files the code under test handed to the desktop: no test starts a desktop program.

#include <QStringList>

namespace platform::testing {

inline QStringList& openedDocuments() {
    static QStringList paths;
    return paths;
}

} // namespace platform::testing
