#pragma once

// What the table editor shares with the mast-table test: the answer of its second step, the
// list the editor saved, and the name of the list the test measures.

#include <QString>

namespace core::g {

/// The hand-over of the second step's list: empty while the test waits, the saved list's file
/// name (no folder), or 100 NUL characters when the editor closed without a list.
inline QString NomeTabFreqMT;
/// The file name (with extension) of the running test's list in Mast-Table/.
inline QString NomeFileFTMCorrente;

} // namespace core::g
