#pragma once

// The texts and lists that many windows derive from the connected receiver and a few
// settings: the detector combination of a stored sweep, the receiver model name, the
// main-window caption, the level-unit text, the ancillary devices (LISNs, antenna, switch box,
// mast-table) offered for the receiver family with the mapping between list positions and
// stored codes, and the level limits of the built-in generator.

#include "core/identity_rec.h"

#include <QLatin1String>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace settings {

// --- Detector masks ---------------------------------------------------------------------------

/// The detectors of a mask joined with "+" (1 Peak, 2 Avg, 4 Rms, 8 QPeak, 16 Rms-Avg,
/// 32 C-Avg); from 256 up the mask / 256 is read and "Smart " leads: 5 "Peak+Rms",
/// 768 "Smart Peak+Avg", 0 "".
QString DetTestoMaskDet(int16_t maschera);

// --- Receiver model -------------------------------------------------------------------------

/// The model name of an identity; "" when the identity names no known model. The short form
/// names a ZF27 found by "#?BCD*" plainly "ZF27" instead of "V/ZF27" or "VF/ZF27".
QString DetNomeModello(const core::IdentitaRxRec& id, const core::EstensioneRxRec& est,
                       bool formaBreve);
/// `DetNomeModello` of the connected receiver.
QString DetNomeModelloRx(bool formaBreve);

/// The main window's caption: title, release, and with "/INFOCOMUSB" and "/INFOMOD" the link
/// and the model once the mode has read the receiver's configuration.
void AggiornaCaptionMainForm();
/// The caption `AggiornaCaptionMainForm` sets, for the given port and model texts.
QString ComponiCaptionMainForm(const QString& testoPorta, const QString& testoModello);

// --- Level unit -----------------------------------------------------------------------------

/// True while the difference view of a stored measure is selected (the archive view sets and
/// clears it; the common-parameter panel sets it).
inline int16_t VistaDifferenza = 0;

/// "dB" for the insertion-loss difference view of the archive, else the trimmed unit name.
QString DetTestoUnitaLivello();

// --- Ancillary devices ------------------------------------------------------------------------

/// Ancillary codes as `Accessorio` and the scan-table rows keep them.
inline constexpr int16_t AncillareGeneral = 0;
inline constexpr int16_t AncillareL2Zorvik = 1;
inline constexpr int16_t AncillareL3Zorvik = 2;
inline constexpr int16_t AncillareAntenna = 3;
inline constexpr int16_t AncillareSWB9 = 4;
inline constexpr int16_t AncillareTableMast = 5;
inline constexpr int16_t AncillareL2LT52 = 6;
inline constexpr int16_t AncillareLN33 = 7;
inline constexpr int16_t AncillareL2TQ = 8;

/// The list text of each ancillary code 0-8.
inline constexpr std::array<QLatin1String, 9> TabNomiAncillari = {
    QLatin1String("General"), QLatin1String("L2 Zorvik"), QLatin1String("L3 Zorvik"),
    QLatin1String("Antenna"), QLatin1String("SWB9"),      QLatin1String("Table Mast"),
    QLatin1String("L2 LT52"), QLatin1String("LN33"),      QLatin1String("L2 TQ")};

/// List families: every device (Sweep and Sweeps Archive tabs); LT52 without extension unit;
/// extension units, base receivers without front end and the TQ70; front ends; TQ60 alone.
inline constexpr int16_t FamigliaAncillariTutti = -1;
inline constexpr int16_t FamigliaAncillariLT52 = 0;
inline constexpr int16_t FamigliaAncillariBase = 1;
inline constexpr int16_t FamigliaAncillariFrontEnd = 2;
inline constexpr int16_t FamigliaAncillariTQ60 = 3;

/// The ancillary list shown in `CBXLisn` and the family it was built for.
inline QStringList ListaAncillariRx;
inline int16_t FamigliaAncillariRx = 0;

/// The codes of a family's list in list order; empty for an unknown family.
QList<int16_t> CodiciAncillariFamiglia(int16_t famiglia);
/// The family for a tab and a receiver.
int16_t DetFamigliaAncillari(int16_t tab, const core::IdentitaRxRec& id,
                             const core::EstensioneRxRec& est);
/// Rebuilds `ListaAncillariRx` for the current tab and receiver and sets its family.
void CompilaListaAncillari();
/// The list text of a code in the current family, "" when the family does not offer it.
QString DetNomeAncillare(int16_t codice);
/// The code at a position of the current family's list; 0 outside the list.
int16_t DetCodiceAncillare(int16_t posizione);

// --- Generator level --------------------------------------------------------------------------

/// Level limits of the built-in generator, dBuV.
inline int16_t LivMinGenRx = 0;
inline int16_t LivMaxGenRx = 0;

/// Sets the generator limits for the current tab (the Click tab keeps them). `runSweep` is
/// true when the sweep run sets the level, false for the operator's entry and the check.
void ImpLimitiLivGen(bool runSweep);

} // namespace settings
