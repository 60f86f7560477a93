#pragma once

// Which of the shared controls of the main window each mode tab shows, and where: the graph,
// the meter panel or the Click frame; the setting frames of the common column, stacked for the
// tab; the battery frame and the worst-line frame moved into the tab's container; the receiver
// settings enabled in the live tabs and locked while the archive shows a stored sweep. The rules
// depend on the tab alone: the mode entries then adapt the controls to the connected receiver.

#include <QString>
#include <QWidget>
#include <cstdint>

namespace shell {

// The Manual data log's fields, shared with the Manual reading (Analyzer and Manual modes),
// which sets them; the tab display resets them at every mode entry.
/// One record is to be written after the next reading (set by `CMBLogData`).
inline int16_t LogDataOraMa = 0;
/// The text of `TBFreqMa` and the copy of the log heading `IntestLogMa` taken when the heading
/// was last due.
inline QString UltimaFreqLogMa;
inline QString LoggedHeadingMa;
/// The column heading built by the bar layout (a Tab and a title per shown bar), the value
/// line of the last reading (a Tab and a value per detector read), and the request that the
/// next record starts with the heading.
inline QString IntestLogMa;
inline QString RigaLogMa;
inline int16_t ScriviIntestLogMa = 0;
/// Second on the monotonic clock (platform/clock.h) at which the next timed record is due, so
/// that the timed log keeps its period across midnight; -1 = timed logging not started.
inline double ProssimoLogMa = -1;

/// Shows, hides and places the tab's controls (between `CentraControlli` and
/// `RiposizionaControlli`, main_layout.h).
void VisualizzaControlli(QWidget& form);

/// Enables (True) or disables (False) the generator, front-end, pulse-limiter, ancillary,
/// polarisation, factor, worst-line and ZF27 settings; with "/SETFCSWEEP" on the command line
/// the factor selections stay enabled.
void AbDisabContArchiveSweep(QWidget& form, bool abilita);

/// Shows or hides the limit selections 2 upwards; the colour marks of selections 0 and 1 are
/// always shown.
void VisNascLimAgg(QWidget& form, bool visibile);

/// Places the two colour marks around limit selection `indice` and paints them in its limit
/// colour `ColoreLimit`(indice).
void ColoraControlLimit(QWidget& form, int16_t indice);

} // namespace shell
