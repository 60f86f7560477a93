#pragma once

// The folders of passage of a measure's move (archive/exchange/import_export/measure_move): the
// whole copy is built in ".spectrane-" + name + "-" + a random part beside its destination and
// renamed into place; a measure it replaces leaves through such a folder too, or, where the
// file system cannot exchange two folders, through ".spectrane-replaced" inside the copy. Here:
// what the replaced measure keeps carried into the new one, and what a kill in the middle of a
// move left in Sweep/ taken up again at the next start, so that nothing is lost.

#include "core/guarded_removal.h"

#include <QString>
#include <QStringList>

namespace core {

/// The measure's known sub-folders, in copy order.
inline const QStringList SottocartelleMisura = {
    QStringLiteral("Sub_Measure"), QStringLiteral("Factors"), QStringLiteral("Limits")};

/// The folder a replaced measure steps aside into, inside the copy that takes its place.
inline const QString NomeSostituita = QStringLiteral(".spectrane-replaced");

/// What a clearing of the replaced measure `vecchia` keeps, carried into `nuova`: anything but
/// the ordinary files of the folder and of its three sub-folders, where `nuova` holds nothing
/// of that name.
void RiportaResto(const QString& vecchia, const QString& nuova);

/// The replacement at `destinazione` finished: what the replaced measure at `vecchia` keeps is
/// carried over, and `vecchia` goes with the rest.
void ConcludiSostituzione(const QString& destinazione, const QString& vecchia,
                          const AreaRimozione& area);

/// At the start, before the archive is listed: each folder of passage of Sweep/ taken up. A
/// copy cut short goes (its source still holds the measure); a measure replaced by a whole
/// copy gives what it keeps to the new one and goes; a copy whose replaced measure stepped
/// into it, with nothing yet in its place, is put in place and finished. A link, a name of no
/// measure, and a move that another copy of the program runs now (core/folder_lock) are left
/// as they are.
void RiprendiSpostamentiInterrotti();

} // namespace core
