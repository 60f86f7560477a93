#pragma once

// A TQ70 data file (Q7D) made into the frequency axis (FQ7) and the result files (RS0 ...)
// of the measure whose header was converted last.

#include "archive/exchange/tq70/tq70_header.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace archive {

/// The frequency of each point in MHz from the data's first 4n bytes; a point lying exactly on
/// a range's stop moves one step on (the step of the two points before it; a point with fewer
/// than two before it stays). `passo` gets the step of the last move, 0 when none.
/// `avanzamento` is called with each point's index.
std::vector<float> FrequenzeTQ70(const HeaderTQ70Rec& header, const QByteArray& dati, float& passo,
                                 const std::function<void(qint64)>& avanzamento);

/// The result records (six levels, 12 bytes a point) of each range, in range order, from the
/// level blocks of the data. A point below a range's start or above its stop begins the next
/// range; -16384 becomes -20000; the slots of the detectors the data lack hold -20000.
/// `scrivi` takes each range's records in batches; `avanzamento` each point's index.
/// False when `scrivi` refused a batch.
bool RisultatiTQ70(const HeaderTQ70Rec& header, const QByteArray& dati,
                   const std::vector<float>& frequenze, float passo,
                   const std::function<bool(int range, const QByteArray& record)>& scrivi,
                   const std::function<void(qint64)>& avanzamento);

/// `ConvertiDatiTQ70`: converts the data file `fileDati` of `cartella` (ending in "/", the
/// name found whatever its case; only read) with `HeaderTQ70` into the measure
/// `NomeMisuraTQ70`, showing the progress on `barra`. A missing data file, one whose length
/// is not the header's data size, and a file that cannot be written are reported, and the
/// half-made measure is taken away (false). Nothing is written for a header that fails its
/// checks.
bool ConvertiDatiTQ70(const QString& cartella, const QString& fileDati, QWidget* barra);

} // namespace archive
