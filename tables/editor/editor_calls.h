#pragma once

// What the table editor needs of the subsystems above it: the graph's level scale, multi-marker
// readout and highest peaks, and the report converter. Each subsystem's installer sets its
// members; an unset member is a subsystem not yet built.

#include "core/call_table.h"
#include "platform/atomic_file.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace tables {

struct EditorCalls {
    /// The sample offset of the graph's level axis (hundredths of dB): a sample s shows as
    /// s - offset in the current unit.
    std::function<float()> OffsetCampioniGraf;
    /// The detector column (0..5) of the main window's multi-marker readout.
    std::function<int16_t()> ColonnaDetMultiMKTab;
    /// Rebuilds the main window's multi-marker list from the working list.
    std::function<void()> CompilaMultiMKDaTabFreq;
    /// The highest-peak labels of the sweep view shown or hidden as `CHKShowHighestPeaks` says.
    std::function<void()> ShowHighestPeaks;
    /// The working list filled from the `numero` highest peaks of the shown measure for an
    /// editor of kind `tipo`; the open editor shows it, or with `mostra` one is opened for it.
    std::function<void(int16_t numero, int16_t tipo, bool mostra)> CreaFileFTMDaPicchi;
    /// Saves the picture of the displayed stored sweep at the path as a bitmap for the report
    /// format (1 PDF, 2 RTF) and sets the picture value; what the write came to, nothing told.
    std::function<platform::WriteResult(const QString& percorso, const QString& testo, bool header,
                                        float& valoreImmagine, int16_t opzione, int16_t formato)>
        SalvaImmagineReport;
    /// Writes the target as PDF or RTF from the report text, the header and the picture (the
    /// caller's intermediate files); a target that cannot be written is told.
    std::function<void(const QString& target, const QString& immagine, const QString& testo,
                       const QString& header, bool flag1, float valore1, int16_t valore2,
                       float valore3, const QString& titolo, float valoreImmagine, bool flag2,
                       bool flag3)>
        SalvaFileReport;
};

EditorCalls& editorCalls();

/// Every member of `EditorCalls`, for the check that none is left unset by mistake.
inline constexpr std::array editorCallsMembers{
    core::member<&EditorCalls::OffsetCampioniGraf>("OffsetCampioniGraf"),
    core::member<&EditorCalls::ColonnaDetMultiMKTab>("ColonnaDetMultiMKTab"),
    core::member<&EditorCalls::CompilaMultiMKDaTabFreq>("CompilaMultiMKDaTabFreq"),
    core::member<&EditorCalls::ShowHighestPeaks>("ShowHighestPeaks"),
    core::member<&EditorCalls::CreaFileFTMDaPicchi>("CreaFileFTMDaPicchi"),
    core::member<&EditorCalls::SalvaImmagineReport>("SalvaImmagineReport"),
    core::member<&EditorCalls::SalvaFileReport>("SalvaFileReport"),
};
static_assert(sizeof(EditorCalls) == core::CallTableSize(editorCallsMembers.size()));

} // namespace tables
