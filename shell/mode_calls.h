#pragma once

// What the mode dispatcher and the mode entries of the main window call of the subsystems above
// the shell (the Analyzer and Manual modes, the graph, the archive, click analysis, the scan
// tables, the sweep checks, limits and factors, the positioners, the waterfall and the reports),
// and the main-window fields they share with them. Those subsystems set the calls in their
// InstallCalls() (app/install_calls.h); a call not yet built is unset and does nothing, or does
// the least form its comment states.

#include "core/call_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace shell {

struct ModeCalls {
    // Analyzer and Manual modes.
    /// The Analyzer loop: returns once `LoopModoAttivo` is cleared, `AbortRx` or
    /// `RichiestaUscita` is set, or a TQ60/TQ70 asks for a restart (`RiavvioAnTQ` 1).
    std::function<void()> EseguiAnalyzer;
    /// One tick of `TimerLoopRead`; with `LoopModoAttivo` cleared it runs the Manual stop path,
    /// which ends by arming `TimerTask`.
    std::function<void()> TimerLoopReadTimer;
    /// Connects the Manual view's own handlers (the Manual tab's boxes and buttons, the max-hold
    /// tooltips of the bar meters) to the window's controls; run once by the window after it
    /// has registered itself.
    std::function<void()> CollegaControlliManual;
    /// Connects the scan-table grids, their in-cell editors, the scan-table list, Undo and the
    /// worst-line options to their handlers; run once, like `CollegaControlliManual`.
    std::function<void()> CollegaControlliScanTab;
    /// Connects the Tools-menu commands of the limit, factor and frequency-table editor; run
    /// once, like `CollegaControlliManual`.
    std::function<void()> CollegaControlliTabelle;
    /// Connects the Sweep tab's Execute to the sweep; run once, like `CollegaControlliManual`.
    std::function<void()> CollegaControlliSweep;
    /// Connects a two-step test's buttons (Unfinished Test, its Pause and Stop, Abort on the
    /// error frame); run once, likewise.
    std::function<void()> CollegaControlliMastTable;
    /// Connects the Sweeps Archive tab's combo, compare box and Redo; run once, likewise.
    std::function<void()> CollegaControlliArchivio;
    /// Connects the Click tab's buttons and grids to the click analysis; run once, like
    /// `CollegaControlliManual`.
    std::function<void()> CollegaControlliClick;
    /// Connects the File menu's Save As Text, PDF and RTF, Save Image and Save Clipboard to the
    /// reports; run once, likewise.
    std::function<void()> CollegaControlliReport;
    /// The Manual colours on the meter view; the graph colours on `MainPict`.
    std::function<void()> ImpostaColoriManual;
    std::function<void()> ImpostaColoriGrafico;
    /// The window's field the Analyzer trace update writes into `CBXBWIF`, emptied at entry.
    std::function<void()> AzzeraTestoBWIFAn;

    // Spectrum graph.
    std::function<void()> NascondiLineZoomMK;
    std::function<void()> ResettaSimboliPicchi;
    /// Forgets the scale of the stored sweep last drawn.
    std::function<void()> AzzeraScalaSweepArchivio;
    /// The borders of every `LBGraf` label (False: none), on every mouse move over the window.
    std::function<void(int16_t bordo)> ImpBordoTutteLB;
    /// Refreshes the multi-marker labels with the value of `CHKShowHighestPeaks`.
    std::function<void(int16_t valore)> AggiornaLBMultiMK;
    /// Takes the frequency of the marker readout over for the new Analyzer or Manual tab.
    std::function<void()> CatturaParManAna;
    /// Clears the picture of `MainPict` (the Analyzer dispatch).
    std::function<void()> CancellaPictureMainPict;
    /// `MainPict` shows the empty Analyzer graph (the picture of `PictBandeSR` item 3) and the
    /// Analyzer trace and marker state is cleared (each Analyzer entry).
    std::function<void()> AzzeraGraficoAn;
    /// The graph's mouse pointer picture and its point count for sweeps (1000), set at load.
    std::function<void()> PreparaGraficoMain;

    // Sweep archive and click analysis. Unset: only the tab's controls are enabled again.
    std::function<void()> AttivaSweepsArchive;
    std::function<void()> Attivaclick;
    std::function<void()> CompilaCBXSweepsArchive;
    /// `MainForm.VisualizzaDatiSweepata`: loads and shows the current stored measure; the
    /// arguments are the zoom to keep, whether every operator field is restored and the open
    /// report window (`ReportAperto`).
    std::function<void(int16_t zoomAttuale, int16_t ripristinaTutto, int16_t finestraReport)>
        VisualizzaDatiSweepata;
    /// The Up and Down keys and the wheel over the Sweeps Archive graph without the zoom
    /// cursor: 38 the previous result set of the shown measure, 40 the next.
    std::function<void(int16_t keyCode)> InterceptMousewheelSelMeas;

    // Sweep checks, scan tables, limits and factors.
    /// True (-1) unless the ZF27 front end's operation method could not be set and the operator
    /// gave up; unset: True.
    std::function<int16_t()> ControllaZF27FFTSwept;
    std::function<void()> CompilaCBXlimits;
    std::function<void()> CompilaCBXFactor;
    /// Rebuilds `CBXDetectorMeasSweep` from the detectors the measure holds and displays;
    /// `mantieni` keeps the chosen detector.
    std::function<void(bool mantieni)> CompilaCBXDetectorMeasSweep;
    /// Loads the hidden cell editor `ScanTabForm` at the main window's load.
    std::function<void()> CaricaScanTabForm;
    /// Leaving the Sweep tab: the last line of `GridScanTab` tidied.
    std::function<void()> ControllaUltimaRigaGridScanTab;
    /// Leaving the Sweep tab: puts back the row hold times saved before the last run, when the
    /// table went back to that run's undo copy.
    std::function<void()> RipristinaHTOriginale;
    /// "#SCFA -1*": the receiver's conversion factor off.
    std::function<void(QWidget* finestra)> DisattivaFacRx;

    // Positioners.
    /// The turntable's and then the mast's stop command, at the program's end.
    std::function<void()> FermaPosizionatori;
    /// The Manual mast-table measurement, run by the Manual entry when it was asked for.
    std::function<void()> EseguiMisuraManualMastTable;
    /// The positioner configuration window `FrmDevice`, modal over `owner`.
    std::function<void(QWidget& owner)> MostraFrmDevice;
    /// The Tools command Sub Range (`MNUMakeTabSubRange`).
    std::function<void()> MNUMakeTabSubRangeClick;

    // Waterfall.
    /// Connects "Open Waterfall" / "Start Waterfall" (`MNUWaterfall`) to its command; run
    /// once, like `CollegaControlliManual`.
    std::function<void()> CollegaControlliWaterfall;
    /// At every mode entry: a recording started from the Analyzer whose window has not opened
    /// yet is given up, and the File, Tools and Options menus are enabled again.
    std::function<void()> AnnullaRegistrazioneWF;

    // Child windows the tab change unloads.
    std::function<void()> ChiudiFrmWaterfall;
    /// `FrmReport` or `FrmReportDSD`, as `ReportAperto` says.
    std::function<void()> ChiudiReport;
    /// Whether the archive selection can make the single-detector (double-smart-detector)
    /// report; each closes its window when it cannot.
    std::function<int16_t()> ControllaFrmReport;
    std::function<int16_t()> ControllaFrmReportDSD;
    /// The open report window's grids built again.
    std::function<void()> RicompilaReport;
    /// The waiting two-step test's opening of `FrmReport`: modeless, with the test's margin
    /// typed into its margin box at the first activation.
    std::function<void(float margine)> MostraFrmReportMastTable;
    /// `FrmTableLimFacFT` and `FrmGridSR`, when open.
    std::function<void()> ChiudiTabelleEGridSR;
    std::function<void()> ChiudiFrmGenPulTQ7;

    // What the menus call of the graph, the scan tables and the reports.
    /// `MainForm.SelectZoomScale`: ticks zoom scroll step `indice` of `MNUSetpScrol`, stores it
    /// and saves the panel.
    std::function<void(int16_t indice)> SelectZoomScale;
    /// The stored-measure graph after a zoom-mode change (`ZoomModeAB`): its zoom reset and,
    /// when a zoom was active, the full span drawn again.
    std::function<void()> ZoomModeAB;
    /// Raises the graph's peak-symbol placement request and places the symbols.
    std::function<void()> VisualizzaSimboliPicchi;
    /// The preamplifier column heading of `GridScanTab`.
    std::function<void()> VisIntestPreAmpGrid;
    /// Shows the settings export window `FRMExport` modally.
    std::function<void()> MostraFRMExport;
    /// `MainForm.MouseWheel`: key state, signed wheel rotation (120 a notch) and the cursor's
    /// screen position.
    std::function<void(int32_t& tasti, int32_t& rotazione, int32_t& x, int32_t& y)> MouseWheel;
};

ModeCalls& modeCalls();

/// Every member of `ModeCalls`, for the check that none is left unset by mistake.
inline constexpr std::array modeCallsMembers{
    core::member<&ModeCalls::EseguiAnalyzer>("EseguiAnalyzer"),
    core::member<&ModeCalls::TimerLoopReadTimer>("TimerLoopReadTimer"),
    core::member<&ModeCalls::CollegaControlliManual>("CollegaControlliManual"),
    core::member<&ModeCalls::CollegaControlliScanTab>("CollegaControlliScanTab"),
    core::member<&ModeCalls::CollegaControlliTabelle>("CollegaControlliTabelle"),
    core::member<&ModeCalls::CollegaControlliSweep>("CollegaControlliSweep"),
    core::member<&ModeCalls::CollegaControlliMastTable>("CollegaControlliMastTable"),
    core::member<&ModeCalls::CollegaControlliArchivio>("CollegaControlliArchivio"),
    core::member<&ModeCalls::CollegaControlliClick>("CollegaControlliClick"),
    core::member<&ModeCalls::CollegaControlliReport>("CollegaControlliReport"),
    core::member<&ModeCalls::ImpostaColoriManual>("ImpostaColoriManual"),
    core::member<&ModeCalls::ImpostaColoriGrafico>("ImpostaColoriGrafico"),
    core::member<&ModeCalls::AzzeraTestoBWIFAn>("AzzeraTestoBWIFAn"),
    core::member<&ModeCalls::NascondiLineZoomMK>("NascondiLineZoomMK"),
    core::member<&ModeCalls::ResettaSimboliPicchi>("ResettaSimboliPicchi"),
    core::member<&ModeCalls::AzzeraScalaSweepArchivio>("AzzeraScalaSweepArchivio"),
    core::member<&ModeCalls::ImpBordoTutteLB>("ImpBordoTutteLB"),
    core::member<&ModeCalls::AggiornaLBMultiMK>("AggiornaLBMultiMK"),
    core::member<&ModeCalls::CatturaParManAna>("CatturaParManAna"),
    core::member<&ModeCalls::CancellaPictureMainPict>("CancellaPictureMainPict"),
    core::member<&ModeCalls::AzzeraGraficoAn>("AzzeraGraficoAn"),
    core::member<&ModeCalls::PreparaGraficoMain>("PreparaGraficoMain"),
    core::member<&ModeCalls::AttivaSweepsArchive>("AttivaSweepsArchive"),
    core::member<&ModeCalls::Attivaclick>("Attivaclick"),
    core::member<&ModeCalls::CompilaCBXSweepsArchive>("CompilaCBXSweepsArchive"),
    core::member<&ModeCalls::VisualizzaDatiSweepata>("VisualizzaDatiSweepata"),
    core::member<&ModeCalls::InterceptMousewheelSelMeas>("InterceptMousewheelSelMeas"),
    core::member<&ModeCalls::ControllaZF27FFTSwept>("ControllaZF27FFTSwept"),
    core::member<&ModeCalls::CompilaCBXlimits>("CompilaCBXlimits"),
    core::member<&ModeCalls::CompilaCBXFactor>("CompilaCBXFactor"),
    core::member<&ModeCalls::CompilaCBXDetectorMeasSweep>("CompilaCBXDetectorMeasSweep"),
    core::member<&ModeCalls::CaricaScanTabForm>("CaricaScanTabForm"),
    core::member<&ModeCalls::ControllaUltimaRigaGridScanTab>("ControllaUltimaRigaGridScanTab"),
    core::member<&ModeCalls::RipristinaHTOriginale>("RipristinaHTOriginale"),
    core::member<&ModeCalls::DisattivaFacRx>("DisattivaFacRx"),
    core::member<&ModeCalls::FermaPosizionatori>("FermaPosizionatori"),
    core::member<&ModeCalls::EseguiMisuraManualMastTable>("EseguiMisuraManualMastTable"),
    core::member<&ModeCalls::MostraFrmDevice>("MostraFrmDevice"),
    core::member<&ModeCalls::MNUMakeTabSubRangeClick>("MNUMakeTabSubRangeClick"),
    core::member<&ModeCalls::CollegaControlliWaterfall>("CollegaControlliWaterfall"),
    core::member<&ModeCalls::AnnullaRegistrazioneWF>("AnnullaRegistrazioneWF"),
    core::member<&ModeCalls::ChiudiFrmWaterfall>("ChiudiFrmWaterfall"),
    core::member<&ModeCalls::ChiudiReport>("ChiudiReport"),
    core::member<&ModeCalls::ControllaFrmReport>("ControllaFrmReport"),
    core::member<&ModeCalls::ControllaFrmReportDSD>("ControllaFrmReportDSD"),
    core::member<&ModeCalls::RicompilaReport>("RicompilaReport"),
    core::member<&ModeCalls::MostraFrmReportMastTable>("MostraFrmReportMastTable"),
    core::member<&ModeCalls::ChiudiTabelleEGridSR>("ChiudiTabelleEGridSR"),
    core::member<&ModeCalls::ChiudiFrmGenPulTQ7>("ChiudiFrmGenPulTQ7"),
    core::member<&ModeCalls::SelectZoomScale>("SelectZoomScale"),
    core::member<&ModeCalls::ZoomModeAB>("ZoomModeAB"),
    core::member<&ModeCalls::VisualizzaSimboliPicchi>("VisualizzaSimboliPicchi"),
    core::member<&ModeCalls::VisIntestPreAmpGrid>("VisIntestPreAmpGrid"),
    core::member<&ModeCalls::MostraFRMExport>("MostraFRMExport"),
    core::member<&ModeCalls::MouseWheel>("MouseWheel"),
};
static_assert(sizeof(ModeCalls) == core::CallTableSize(modeCallsMembers.size()));

// Fields of the main window shared with the windows and modes above the shell (True = -1).

/// Exit requested; the next dispatch ends the program.
inline int16_t RichiestaUscita = 0;
/// The window has been activated and a mode dispatched.
inline int16_t AttivazioneFatta = 0;
/// The tab for which the dispatcher last entered a mode.
inline int16_t TabModoAttivato = 0;
/// Set before the Analyzer entry; the Analyzer loop clears it after its first sweep and puts
/// the marker on the peak once.
inline int16_t MarkerPiccoIniziale = 0;
/// The tab change took the marker frequency over; the next Analyzer range change or Manual
/// frequency change reads and clears it.
inline int16_t FreqDaMarker = 0;
/// The marker or peak frequency (MHz) the capture took over for the Manual mode, which its
/// next frequency change checks against the limits.
inline double FreqCatturataMa = 0;
/// True while the limit combos are refilled: their handlers then do nothing.
inline int16_t ComboInRicarica = 0;
/// True while the program sets the text of `CBXSweepsArchive`: its handlers then do nothing.
inline int16_t ArchivioInAggiornamento = 0;
/// The tab change comes from a multi-marker label (set by it); the Manual tab click clears it.
inline int16_t CambioDaMultiMK = 0;
/// The main window's size at load, before it is maximised (read by the report picture).
inline int32_t AltezzaInizialeMain = 0;
inline int32_t LarghezzaInizialeMain = 0;
/// The width of `MainPict` in pixels, measured by the Analyzer entry for the trace drawing.
inline int32_t LarghezzaGraficoPixel = 0;
/// The Manual entry: the first reading is still to come; the battery display is to be
/// refreshed at once; the firmware release as a number.
inline int16_t PrimaLetturaMa = 0;
inline int16_t ForzaLetturaBatteria = 0;
inline float RelFWNumMa = 0;
/// A running sweep was stopped by leaving the Sweep tab (the sweep run reads it).
inline int16_t SweepInterrotto = 0;
/// The Analyzer loop has a trace read under way (set by it, cleared by the Analyzer entry).
inline int16_t AcquisizioneAnAttiva = 0;
/// 1 after an opened menu asked for the Analyzer hold; the Analyzer loop clears it and unticks
/// `ChkHoldWhenDone` when its next pass resumes.
inline int16_t HoldDaMenuAn = 0;
/// Set when a top menu held the trace of an LT52 or TQ60; the Analyzer loop clears it and
/// starts its next pass.
inline int16_t RipetiCicloAnDaMenu = 0;
/// The menu highlight was last on "Low Noise" or "Low Distortion" in the Manual tab: the
/// Manual reading stays paused until another listed command is highlighted.
inline int16_t BloccoMenuPreAmp = 0;
/// The receiver's model name as the waterfall files record it, at most 30 characters
/// (`TestoModelloRx`).
inline QString NomeRxWaterfall;
/// The receiver's identification as the waterfall files record it, at most 10 characters.
inline QString TestoIdentRx;

// Flags of the windows above the shell, set by them and read by the dispatcher.
/// The waterfall window is open; it has been closed and the Analyzer has not noted it yet
/// (`FinestraWFAperta`, `FinestraWFChiusa`).
inline int16_t WaterfallAperta = 0;
inline int16_t WaterfallChiusa = 0;
/// A waterfall recording is live; cleared at every mode entry.
inline int16_t RegistrazioneWFAttiva = 0;
/// The mast-table run window is open; it has been closed.
inline int16_t TableMastAperta = 0;
inline int16_t TableMastChiusa = 0;
/// 1 while the positioner link is open.
inline int16_t StatoLinkMT = 0;
/// Set by "Mast - Table": the positioner window opens without its measuring groups (the
/// Analyzer and Manual tabs); its OK tells whether the configuration left the last preset.
inline int16_t DeviceMTRidotto = 0;
inline int16_t VariatoPresetMT = 0;
/// The positioners are to be placed again at the next mast-table setting.
inline int16_t RichiestaReinizMT = 0;
/// The open report window: 0 none, 1 `FrmReport`, 2 `FrmReportDSD`.
inline int16_t ReportAperto = 0;
/// The layout of `FrmReportDSD` its menu item chose: 0 two detectors, 1 full detectors.
inline int16_t TipoReportDSD = 0;

/// Every field above back to its start value (the main window's load).
void AzzeraStatoModi();

} // namespace shell
