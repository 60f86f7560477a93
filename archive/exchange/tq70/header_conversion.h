#pragma once

// A TQ70 measure header (Q7S) made into the header of a new measure folder: the checks of the
// file, the measure's name, the overwrite confirmation, the scan-table rows and general
// settings built from the header's ranges and fields, and the header file written.

#include "archive/exchange/tq70/tq70_header.h"
#include "core/par_comuni_rec.h"
#include "core/scan_tab_rec.h"

#include <QString>
#include <cstdint>

namespace archive {

/// `ConvertiHeaderTQ70`: reads the header file `fileHeader` of `cartella` (a folder path
/// ending in "/", the name found whatever its case) and writes Sweep/<name>/<name>.ZEH; true
/// when it did. The file is only read, wherever it lies. The measure is named after `nomeMisura`
/// (its file title), or, when that is empty, after the header's own name. A missing file, a file
/// that is not 4,096 bytes, and a header that fails its checks (`DifettoHeaderTQ70`) or names no
/// folder are refused with the file's message; an empty name and a refused overwrite return false
/// without one.
bool ConvertiHeaderTQ70(int16_t& rispostaTutti, int16_t modo, const QString& cartella,
                        const QString& fileHeader, const QString& nomeMisura);

/// Steps of the conversion on records, for a header that passed its checks: the worst lines,
/// the model, link and release fields, the factor name, the pulse limiter and the rows.
void ConvertiCampiTQ70(const HeaderTQ70Rec& header, core::ScanTabRec& scan,
                       core::ParComuniRec& par);

/// `DetIngressoRangeTQ70`: the line or polarisation flags of row k from the range's input, and
/// for k = 0 the ancillary code.
void DetIngressoRangeTQ70(const HeaderTQ70Rec& header, int k, core::ScanTabRec& scan,
                          core::ParComuniRec& par);

/// `DetTestoRBWRangeTQ70`: the IF-bandwidth text of range k (0 to 3).
QString DetTestoRBWRangeTQ70(const HeaderTQ70Rec& header, int k);

/// `AbbreviaTesto`: a text longer than 12 characters becomes its first 3, "..." and its last
/// (length - 9); a shorter one stays.
QString AbbreviaTesto(const QString& testo);

} // namespace archive

namespace core::g {

/// The header read last, and the scan table, settings and measure name made of it; the data
/// download and conversion that follow read them.
inline archive::HeaderTQ70Rec HeaderTQ70;
inline core::ScanTabRec ScanTabTQ70;
inline core::ParComuniRec ParComuniTQ70;
inline QString NomeMisuraTQ70;

} // namespace core::g
