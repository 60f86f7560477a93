#pragma once

// Small main-window helpers the setting routines share: the line code the LISN and switch
// appliers send, the re-application of the ancillary choice after its list was rebuilt, the
// line-check captions, the restoring of the bandwidth and attenuation combos after their
// lists changed, the disabling of the generator frame and the origin of an Analyzer or Manual
// entry.

#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace settings {

/// The code the LISN or switch appliers send for a line 0-3 of an ancillary code; -1 when the
/// device has no such line.
int16_t GetLisnCode(int16_t codiceAncillare, int16_t linea);

/// Re-applies the ancillary choice (`ClickLisn`) after `CBXLisn` was refilled: in the
/// Analyzer and Manual tabs a shown device the new list lacks becomes "General".
void VisualizzaLisn();

/// Captions of the window's `CHKLineSwitch` items: "W".."Z" for the SWB9, "N ".."L3" for the
/// LISNs; untouched for the antenna and the mast-table. A null window means the main window.
void ImpostaCaptionLineSwitch(QWidget* finestra);

/// True when the text is empty or equals (case-sensitive) an entry of the list.
bool ControllaTextSingolaCBX(const QString& testo, const QStringList& lista);
/// Makes `CBXBWIF`, `CBXAttenuator` and `CBXMinAtt` show entries of their current lists and
/// runs their handlers; in the Analyzer a lost bandwidth turns the span coupling on.
void ControllaTextCBX();

/// Disables the RF-output and tracking options and the generator level and frequency boxes
/// with their frames; the values stay.
void DisabControlFrameGen();

/// How the running Analyzer or Manual mode was entered: 0 normally, 1 at a captured frequency,
/// 2 from the multi-marker readout or a peak symbol. Cleared by the record check and at
/// connect.
inline int16_t OrigineCattura = 0;
inline constexpr int16_t OrigineNormale = 0;
inline constexpr int16_t OrigineFreqCatturata = 1;
inline constexpr int16_t OrigineMultiMarker = 2;

/// At Analyzer (tab 2, "Analyzer") and Manual (tab 3, "Manual") entry: a tab caption other
/// than the plain one, or a mast-table test being resumed, means a captured frequency.
void ControllaClickFreq30P(int16_t tab, const QString& captionSemplice);

} // namespace settings
