#pragma once

// The IF bandwidths (RBW) the connected receiver offers in `CBXBWIF`, and the conversion between
// a position in that list and the code of "#SRBW" + code + "*". The base family's names and
// codes are fixed here; the TQ60 and TQ70 report their own list ("#?BWL*").

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace rxlink {

/// Tabs of `SSTabMode` the lists are built for; other tabs leave `ListaRBWRx` as it is and
/// convert to 0.
inline constexpr int16_t TabModoAnalyzer = 2;
inline constexpr int16_t TabModoManual = 3;

/// The pseudo-filter at the head of every Manual list: the CISPR filter that fits the frequency.
inline const QString NomeAutoCispr = QStringLiteral("AUTO CISPR");

/// The names `CBXBWIF` shows, in order. Written only by the builders below.
inline QStringList ListaRBWRx;

/// A list as a newer receiver reports it: names and their codes, same length.
struct ListaRBWTQRec {
    QStringList Nomi;
    QList<int16_t> Codici;

    bool operator==(const ListaRBWTQRec&) const = default;
};
/// The list as the TQ60 or TQ70 last reported it.
inline ListaRBWTQRec ListaRBWTQRiportata;
/// The list offered now: the reported one, or on a TQ60's radiated input its entries of 1 kHz
/// and wider.
inline ListaRBWTQRec ListaRBWTQ;

/// Manual frequency (MHz) of the last automatic CISPR choice; -1 before the first.
inline double UltimaFreqAutoCispr = -1;
/// Code of the last automatic CISPR choice.
inline int16_t UltimoCodiceAutoCispr = 0;

/// The Mil IF filters are available (True = -1): set at connection by the Mil-filter check.
inline int16_t DisponibileMIL = 0;

/// The receiver's own input (no extension unit). TQ60 and TQ70: `CompilaListaRBWTQ`.
void CompilaListaRBWLink1(int16_t tabModo);
/// The extension unit's input. TQ60 and TQ70: `CompilaListaRBWTQ`.
void CompilaListaRBWLink2(int16_t tabModo);
/// Newer receivers: prepares `ListaRBWTQ` for the input in `Ingresso` and, on the Analyzer or
/// Manual tab, builds `ListaRBWRx` from it (any other tab, such as -1 of the sweep set-up,
/// only prepares).
void CompilaListaRBWTQ(int16_t tabModo);
/// The short Manual list of AM demodulation on a base-family receiver: "30 kHz", "10 kHz",
/// "3 kHz"; without an extension unit then "1 kHz" (F-variant, no OEM type), "9 kHz CISPR",
/// "10 kHz Mil" (Mil filters available).
void CompilaListaRBWAM();

/// The code to send for the entry at `indice` of `ListaRBWRx`; 0 for an index outside it.
/// Base family: the code the entry's name carries ("9 kHz CISPR" 6 on the receiver input, 12
/// on the extension input). TQ60/TQ70: from `ListaRBWTQ`, by the main window's `CBXBWIF` text
/// and `ChKCoupled` (Analyzer), or the automatic CISPR choice for "AUTO CISPR" (Manual).
int16_t DetCodiceRBW(int16_t indice, int16_t tabModo);
/// The index of `ListaRBWRx` that shows `codice`, never beyond its last index. A code that no
/// entry has is placed as the list's plain entries (300 kHz .. 3 kHz, codes 1-5) are numbered.
/// Always 0 under "/LOADINPUT".
int16_t DetIDListaRBW(int16_t codice, int16_t tabModo);

/// The code a base-family filter name carries: 0 "AUTO CISPR" .. 24 "10 Hz Mil"; "9 kHz CISPR"
/// is 6 on the receiver input and 12 on the extension input. -1 for a name of no base filter.
int16_t CodiceRBWBase(const QString& nome, bool ingressoEstensione);
/// The base family's filter name of a receiver code (the receiver-input codes), "" for none.
QString NomeRBWBase(int16_t codice);

/// Asks a TQ60 or TQ70 for its list ("#?BWL*", "Read RBW TQ") until it answers or `AbortRx`,
/// and decodes it. Under "/LOADINPUT" the list comes from the replay file, or is the built-in
/// one (with a message) when the file has none.
void LeggiListaRBWTQ(QWidget* form);
/// Decodes records "#TQ&BWL " + code + "; " + name + "*" into both TQ lists, replacing them;
/// entries named "---" are skipped; a reply with no record leaves both lists as they were.
void DecodificaListaRBWTQ(const QString& risposta);
/// The list used when a replay holds none: 27 records, codes 0-26.
QString ListaRBWTQPredefinita();

/// The bandwidth of a filter name in kHz ("3 MHz" 3000, "9 kHz-C" 9, "200 Hz" 0.2).
float ConvertiTestoRBW(const QString& nome);

/// The CISPR filter code of `ListaRBWTQ` for a Manual frequency (MHz), with hysteresis at 0.15,
/// 30 and 1000 MHz; `ultimaFreq` follows the frequency except at those three exact values.
int16_t DetCodiceAutoCispr(double freqMHz, double& ultimaFreq);
/// The `ListaRBWRx` index of the filter `UltimoCodiceAutoCispr` names; 0 when there is none.
int16_t DetIDAutoCispr();

} // namespace rxlink
