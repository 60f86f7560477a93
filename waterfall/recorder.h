#pragma once

// The waterfall recorder: the step the Analyzer loop runs once a pass, which writes every
// completed Analyzer trace into the recording and feeds the window; the size guard, the replace
// prompt, the start the pending-settings step applies, and the end of a recording.

#include <QString>
#include <cstdint>

namespace waterfall {

/// `FlagRegistraWF`: the recording is on.
inline int16_t FlagRegistraWF = 0;
/// A start asked for by "Start Waterfall" that the Analyzer's pending-settings step has not
/// applied yet (the File, Tools and Options menus are disabled meanwhile).
inline bool AvvioRegistrazioneInCodaWF = false;
/// The file's length before trace 2 or 3 was written, and its growth by trace 2.
inline int32_t DimPrecWF = 0;
inline int32_t IncrementoWF = 0;

/// The most traces a recording writes.
inline constexpr int32_t MaxTracceRegWF = 30000;
/// A recording stops before its file would reach this length.
inline constexpr int64_t MaxLunghezzaFileWF = 2147483647;

/// The stages of `EseguiWFAnalyzer`.
inline constexpr int16_t FaseRegistraWF = 0;
inline constexpr int16_t FaseIniziaWF = 1;
inline constexpr int16_t FaseChiediWF = 2;

/// The length of a file as the size guard reads it; tests put a faked length in.
using LunghezzaFileFn = int64_t (*)(const QString& path);
int64_t LunghezzaFileReale(const QString& path);
inline LunghezzaFileFn LunghezzaFileWF = LunghezzaFileReale;

/// `EseguiWFAnalyzer`: one step before the Analyzer's next sweep. True when the caller still
/// has to request the sweep itself; false when this step sent "#SAGO*" already (on the base
/// receivers) or nothing is to be sent.
bool EseguiWFAnalyzer(int16_t& stato, int32_t& conteggio);

/// `ControllaDimensioneWF`: false when the next trace would take the file to 2^31 - 1 bytes.
bool ControllaDimensioneWF(int32_t& conteggio);

/// `ControllaEsistenzaMisuraWF`: true when no measure of the next recording's name exists, or
/// the operator agreed to replace it. When it exists the question is asked, and after either
/// answer the shown measure becomes that name and the options file is saved.
bool ControllaEsistenzaMisuraWF();

/// The queued start, as the Analyzer's pending-settings step applies it.
void AvviaRegistrazioneWF();

/// Ends the recording: the window closed first when `chiudiFinestra` (its close appends the
/// trailer while the recording is still live), then the flags, the count, the stage and the
/// menus.
void FermaRegistrazioneWF(bool chiudiFinestra, int16_t& stato, int32_t& conteggio);

/// At every mode entry: a recording or a queued start still on is ended (the window, when
/// open, closed with its trailer) and the menus are enabled again.
void AnnullaRegistrazioneWF();

} // namespace waterfall
