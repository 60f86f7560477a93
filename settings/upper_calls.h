#pragma once

// What the setting routines call of the subsystems above them (the graph, the modes, the scan
// tables, the positioners and the shell's windows). Those subsystems set the calls in their
// InstallCalls() (app/install_calls.h); a call not yet built is unset and does nothing, and one
// with a result gives the stated default.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace settings {

struct UpperCalls {
    /// Shows `testo` in the transient message window for `durataMs` (0 = until closed) with
    /// the given text size, without stopping a running mode.
    std::function<void(const QString& testo, int32_t durataMs, int16_t dimCar)> MostraMsgBox;
    // Spectrum graph.
    std::function<void()> DrawGrid;
    std::function<void()> VisLimAn;
    std::function<void()> SetScaleGraph;
    std::function<void()> LimitaRefLevel;
    // Analyzer and Manual modes.
    /// Starts the newer receivers' Analyzer stream: the stream's point count, -1 when
    /// `AbortRx` ended it (a span may need millions of points, hence 32 bits).
    std::function<int32_t()> AttivaAnTQ;
    std::function<void()> ChangeHoldWhenDone;
    std::function<void()> SistemaBarreEdEtichette;
    std::function<void()> PosizionaLBETaccheProrogressBar;
    // Scan tables and positioners.
    std::function<void()> ControllaAbDisabWorstTableMast;
    std::function<void()> ControllaChiusuraFrmTableMast;
    /// Moves the mast or turntable to a position (Analyzer True, Manual False).
    std::function<void(int16_t analyzer, int16_t posizione)> ImpLocaliMastTableAnMa;
    /// Shows (True) "Actual: " + the hold time read back (ms) beside `TBHoldTimeAn`, or empties
    /// that label (False).
    std::function<void(int16_t mostra, float holdTimeMs)> VisualizzaHTAn;
    /// Adapt the Manual data-log period and max-hold time to a hold time read back (ms).
    std::function<void(float holdTimeMs)> ControllaTimeLoopDataLogManual;
    std::function<void()> VariazioneMaxHoldMaRiLetHT;
    /// Loads a limit or factor file into slot `slot` of the limit and factor table.
    std::function<void(const QString& path, int16_t slot)> LeggiFileLimFac;
    /// Writes a cell of the scan-table grid `GridScanTab`, keeping its current row and column.
    std::function<void(int16_t rigaGrid, int16_t colonna, const QString& testo)>
        ScriviCellaGridScanTab;
    // Shell windows.
    /// TQ70 pulse-generator window `FrmGenPulTQ7`: its `OptGenPulseTQ` takes 0 while the
    /// window's guard makes its handler ignore the change; the window is created if needed and
    /// its shown flag keeps its value.
    std::function<void()> AzzeraOptGenPulseTQ;
    /// True (-1) while `FrmGenPulTQ7` is shown; False when unset.
    std::function<int16_t()> FrmGenPulTQ7Mostrata;
    /// Starts a waterfall recording: the recorder's start request and `RegistrazioneWFAttiva`
    /// set, `WaterfallChiusa` cleared.
    std::function<void()> AvviaRegistrazioneWaterfall;
    // The common-parameter panel's refreshes of the views above.
    /// Ticks the Scroll Size item of the stored zoom scroll scale (graph).
    std::function<void()> CheckZoomScale;
    /// Ticks the Auto Report items from `AutoSalvaReport` (shell).
    std::function<void()> VisCHKAutoSaveReport;
    /// The unit combo for the insertion-loss view (sweep run).
    std::function<void()> ControllaCBXUDiMInsLoss;
    /// The sub-range window's inputs after limit slot `slot` changed (acts for slot 0 only).
    std::function<void(int16_t slot)> AggiornaFrmGridSR;
    /// The colour marks of limit combo `indice` (shell).
    std::function<void(int16_t indice)> ColoraControlLimit;
    /// Shows or hides Analyzer marker `indice` (0, 1) and its readout, as `CHKMarkers` asks.
    std::function<void(int16_t indice)> CHKMarkersClick;
    /// Applies the name just written into factor combo `slot` (sweep views) and factor check
    /// box `slot` (factor tables).
    std::function<void(int16_t slot)> ComboFactClick;
    std::function<void(int16_t slot)> ChkFactClick;
    /// Applies `ChkSommaFact` (factor tables).
    std::function<void()> ChkSommaFactClick;
    /// The insertion-loss controls of the Sweep tab (sweep run).
    std::function<void()> InizializzaInsLoss;
    /// Enables the worst-line choice of the scan table for insertion loss (scan tables).
    std::function<void()> ControllaAbDisabWorstInsLoss;
    // The dynamics choice in the Sweeps Archive and Sweep tabs.
    /// Re-reads the reference level of the stored sweep shown (sweep archive).
    std::function<void()> CorreggiRefLev;
    /// Redraws the Sweeps Archive for the new dynamics: the marker readout box's two sizes
    /// zeroed, the stored sweeps redrawn, the multi-marker readout and the zoom lines `LBZoom`
    /// placed for the new scale, the sweep-timer bar placed (graph and archive).
    std::function<void()> RidisegnaDinamicaArchivio;
    /// Draws the empty sweep graph for the span in Hz (graph).
    std::function<void(float fStartHz, float fStopHz)> DisegnaScalaGrafSweep;
    /// Place the sweep-timer and sweep-trigger bars (sweep run).
    std::function<void()> PosizionaPBTimerSweep;
    std::function<void()> PosizionaPBTriggerSweep;
    /// `SalvaImmagineManual`: the Manual view's picture, 1 to the clipboard, 2 to a file
    /// (reports).
    std::function<void(int16_t modo)> SalvaImmagineManual;
    // Further calls follow.
};

UpperCalls& upperCalls();

/// Every member of `UpperCalls`, for the check that none is left unset by mistake.
inline constexpr std::array upperCallsMembers{
    core::member<&UpperCalls::MostraMsgBox>("MostraMsgBox"),
    core::member<&UpperCalls::DrawGrid>("DrawGrid"),
    core::member<&UpperCalls::VisLimAn>("VisLimAn"),
    core::member<&UpperCalls::SetScaleGraph>("SetScaleGraph"),
    core::member<&UpperCalls::LimitaRefLevel>("LimitaRefLevel"),
    core::member<&UpperCalls::AttivaAnTQ>("AttivaAnTQ"),
    core::member<&UpperCalls::ChangeHoldWhenDone>("ChangeHoldWhenDone"),
    core::member<&UpperCalls::SistemaBarreEdEtichette>("SistemaBarreEdEtichette"),
    core::member<&UpperCalls::PosizionaLBETaccheProrogressBar>("PosizionaLBETaccheProrogressBar"),
    core::member<&UpperCalls::ControllaAbDisabWorstTableMast>("ControllaAbDisabWorstTableMast"),
    core::member<&UpperCalls::ControllaChiusuraFrmTableMast>("ControllaChiusuraFrmTableMast"),
    core::member<&UpperCalls::ImpLocaliMastTableAnMa>("ImpLocaliMastTableAnMa"),
    core::member<&UpperCalls::VisualizzaHTAn>("VisualizzaHTAn"),
    core::member<&UpperCalls::ControllaTimeLoopDataLogManual>("ControllaTimeLoopDataLogManual"),
    core::member<&UpperCalls::VariazioneMaxHoldMaRiLetHT>("VariazioneMaxHoldMaRiLetHT"),
    core::member<&UpperCalls::LeggiFileLimFac>("LeggiFileLimFac"),
    core::member<&UpperCalls::ScriviCellaGridScanTab>("ScriviCellaGridScanTab"),
    core::member<&UpperCalls::AzzeraOptGenPulseTQ>("AzzeraOptGenPulseTQ"),
    core::member<&UpperCalls::FrmGenPulTQ7Mostrata>("FrmGenPulTQ7Mostrata"),
    core::member<&UpperCalls::AvviaRegistrazioneWaterfall>("AvviaRegistrazioneWaterfall"),
    core::member<&UpperCalls::CheckZoomScale>("CheckZoomScale"),
    core::member<&UpperCalls::VisCHKAutoSaveReport>("VisCHKAutoSaveReport"),
    core::member<&UpperCalls::ControllaCBXUDiMInsLoss>("ControllaCBXUDiMInsLoss"),
    core::member<&UpperCalls::AggiornaFrmGridSR>("AggiornaFrmGridSR"),
    core::member<&UpperCalls::ColoraControlLimit>("ColoraControlLimit"),
    core::member<&UpperCalls::CHKMarkersClick>("CHKMarkersClick"),
    core::member<&UpperCalls::ComboFactClick>("ComboFactClick"),
    core::member<&UpperCalls::ChkFactClick>("ChkFactClick"),
    core::member<&UpperCalls::ChkSommaFactClick>("ChkSommaFactClick"),
    core::member<&UpperCalls::InizializzaInsLoss>("InizializzaInsLoss"),
    core::member<&UpperCalls::ControllaAbDisabWorstInsLoss>("ControllaAbDisabWorstInsLoss"),
    core::member<&UpperCalls::CorreggiRefLev>("CorreggiRefLev"),
    core::member<&UpperCalls::RidisegnaDinamicaArchivio>("RidisegnaDinamicaArchivio"),
    core::member<&UpperCalls::DisegnaScalaGrafSweep>("DisegnaScalaGrafSweep"),
    core::member<&UpperCalls::PosizionaPBTimerSweep>("PosizionaPBTimerSweep"),
    core::member<&UpperCalls::PosizionaPBTriggerSweep>("PosizionaPBTriggerSweep"),
    core::member<&UpperCalls::SalvaImmagineManual>("SalvaImmagineManual"),
};
static_assert(sizeof(UpperCalls) == core::CallTableSize(upperCallsMembers.size()));

} // namespace settings
