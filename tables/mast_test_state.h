#pragma once

// What the table editor shares with the mast-table test: the test's state and the answer of
// its second step, the list the editor saved.

#include <QString>
#include <cstdint>

namespace core::g {

/// The mast-table test's state: above 0 while a test runs.
inline int16_t StatoTestMT = 0;
/// The name of the saved second-step list the test waits for; 100 NUL characters tell it to
/// stop.
inline QString NomeListaMT;
/// The test's list-file name.
inline QString FileListaMT;

} // namespace core::g
