/*
 * Records the Analyzer's sweeps into a waterfall file and keeps the live window in step.
 * EseguiWFAnalyzer is the state machine: its caller keeps the phase and the trace count and passes
 * them in at each call. A starting phase creates the file, and each later call stores one trace
 * and draws it. Limits, a failed write after two traces, a refused replacement or a closed window
 * end the recording through FermaRegistrazioneWF, which resets the flags, the phase and the count
 * together.
 */
#include "waterfall/recorder.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/par_stand_file.h"
#include "graph/analyzer_traces.h"
#include "link/transport.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "settings/rules/model_checks.h"
#include "shell/mode_calls.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/window_life.h"

#include <QFileInfo>
#include <QSignalBlocker>

namespace waterfall {

namespace {

/// The strip shows ten bands: the slider climbs to 11 traces while recording.
constexpr int MaxSliderRegistrazione = 10;

void salvaOpzioni() {
    core::SalvaFileEPN(core::g::DirBase + QStringLiteral("Panels/") + core::g::NomeFileEPN);
}

/// The trace the Analyzer shows has no point yet.
bool tracciaVuota() {
    // The first point stands for the whole trace: while it is empty, no sweep is taken as present.
    const std::vector<int16_t>& traccia = core::g::TracceAnalyzer.TracciaAn;
    return traccia.empty() || traccia.front() == PuntoVuotoWF;
}

/// The newer receivers stream on their own: nothing is asked of them.
bool ricevitoreInStreaming() {
    return settings::RicevitoreTQ();
}

void richiediSweep() {
    // Emptied before the request, so that bytes of an earlier answer are not read as the new
    // sweep.
    rxlink::SvuotaBufferRx();
    QString comando = QStringLiteral("#SAGO*");
    rxlink::ScriviComandoRx(comando);
}

/// The window of the first trace: closed when open (a live recording's close appends a
/// trailer after trace 0, where readers never look) and shown anew, owned by the main window.
void riapriFinestra() {
    MostraFrmWaterfall(core::mainwin::Window());
}

void aggiungiTraccia() {
    FrmWaterfall* w = FinestraWF();
    if (w == nullptr)
        return;
    QSlider& slider = *w->SliderNTracce;
    if (slider.value() <= MaxSliderRegistrazione) {
        VistaWF.SliderDaProgramma = true;
        const int valore = slider.value() + 1;
        // The maximum is raised first, because a slider cuts a value above its maximum down to it.
        slider.setMaximum(std::max(slider.maximum(), valore));
        slider.setValue(valore);
        VistaWF.SliderDaProgramma = false;
    }
    {
        VistaWF.ScrollDaProgramma = true;
        w->ScrollWF->setValue(w->ScrollWF->maximum());
        VistaWF.ScrollDaProgramma = false;
    }
    AggiungiTracciaWF2D(*w, false);
}

} // namespace

int64_t LunghezzaFileReale(const QString& path) {
    return QFileInfo(path).size();
}

// Learns the size of one trace from the file's growth and refuses a trace that would reach the
// limit. If the file holds 6000 bytes at count 2 and 8000 at count 3, the increment is 2000; from
// count 4 on, length plus 2000 must stay below MaxLunghezzaFileWF. Count 0 clears the earlier
// recording's figures.
bool ControllaDimensioneWF(int32_t& conteggio) {
    QString& nome = core::g::ParStandRec.NomeMisuraWF;
    nome = core::Trim(nome);
    const QString path = PercorsoRegistrazioneWF();
    const auto lunghezza = [&path] { return LunghezzaFileWF(path); };
    if (conteggio == 0) {
        DimPrecWF = 0;
        IncrementoWF = 0;
    } else if (conteggio == 2) {
        DimPrecWF = int32_t(std::min<int64_t>(lunghezza(), INT32_MAX));
    } else if (conteggio == 3) {
        const int64_t ora = lunghezza();
        IncrementoWF = int32_t(std::min<int64_t>(ora - DimPrecWF, INT32_MAX));
        DimPrecWF = int32_t(std::min<int64_t>(ora, INT32_MAX));
    } else if (conteggio > 3) {
        if (lunghezza() + IncrementoWF >= MaxLunghezzaFileWF)
            return false;
    }
    return true;
}

bool ControllaEsistenzaMisuraWF() {
    core::ParStandRec& par = core::g::ParStandRec;
    par.NomeMisuraWF = core::Trim(par.NomeMisuraWF);
    const QString nome = par.NomeMisuraWF;
    const QString trovato = platform::FindIgnoringCase(
        core::g::DirBase + QStringLiteral("Waterfall"), nome + QStringLiteral(".WFA"));
    if (trovato.isEmpty())
        return true;
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        nome + QChar('\r') + QStringLiteral("Already exists.") + QChar('\r') +
            QStringLiteral("Replace it to?"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    // The name and the options are saved whichever answer was given; only No makes the result
    // false.
    par.NomeWFAperto = par.NomeMisuraWF;
    salvaOpzioni();
    return risposta != platform::MsgResult::No;
}

void FermaRegistrazioneWF(bool chiudiFinestra, int16_t& stato, int32_t& conteggio) {
    // The window closes before the flags are reset, so nothing the closing sets in them outlasts
    // the stop.
    if (chiudiFinestra)
        ChiudiFrmWaterfall();
    shell::WaterfallChiusa = core::False;
    FlagRegistraWF = core::False;
    AvvioRegistrazioneInCodaWF = false;
    shell::RegistrazioneWFAttiva = core::False;
    conteggio = 0;
    stato = FaseIniziaWF;
    mw::AbilitaMenuWF(true);
}

void AvviaRegistrazioneWF() {
    FlagRegistraWF = core::True;
    AvvioRegistrazioneInCodaWF = false;
    shell::RegistrazioneWFAttiva = core::True;
    // A close mark left over from before would stop the new recording at its first trace.
    shell::WaterfallChiusa = core::False;
}

void AnnullaRegistrazioneWF() {
    if (FlagRegistraWF == core::False && !AvvioRegistrazioneInCodaWF)
        return;
    int16_t stato = FaseIniziaWF;
    int32_t conteggio = 0;
    FermaRegistrazioneWF(FinestraWF() != nullptr, stato, conteggio);
}

// Returns true when it leaves before the point where a sweep is requested, with no recording, no
// trace yet or a stop; past that point it returns false, also when a limit or a failed write ends
// the recording.
bool EseguiWFAnalyzer(int16_t& stato, int32_t& conteggio) {
    if (FlagRegistraWF != core::True)
        return true;
    if (tracciaVuota())
        return true;
    if (stato == FaseChiediWF) {
        if (!ControllaEsistenzaMisuraWF()) {
            FermaRegistrazioneWF(true, stato, conteggio);
            return true;
        }
        conteggio = 0;
    }
    // The window is already gone, so the stop is told not to close it.
    if (shell::WaterfallChiusa == core::True) {
        FermaRegistrazioneWF(false, stato, conteggio);
        return true;
    }
    if (!ricevitoreInStreaming())
        richiediSweep();

    switch (stato) {
    case FaseRegistraWF: {
        if (!ControllaDimensioneWF(conteggio) || conteggio >= MaxTracceRegWF) {
            FermaRegistrazioneWF(true, stato, conteggio);
            return false;
        }
        // The count is passed before it grows, so the first trace is stored as number 0.
        if (!SalvaFileWaterfall(conteggio)) {
            // The sweep is already asked for. A recording of two traces or more ends as at
            // its limit, whole and with its trailer; a shorter one begins anew.
            if (conteggio >= 2) {
                FermaRegistrazioneWF(true, stato, conteggio);
            } else {
                stato = FaseIniziaWF;
                conteggio = 0;
            }
            return false;
        }
        ++conteggio;
        // The first trace opens the window, the second draws the first band, which lies between
        // two traces, and later ones each add to the picture.
        if (conteggio == 1) {
            riapriFinestra();
        } else if (conteggio == 2) {
            if (FrmWaterfall* w = FinestraWF())
                DisegnaPrimaBandaWF2D(*w, true);
        } else {
            aggiungiTraccia();
        }
        return false;
    }
    case FaseIniziaWF:
    case FaseChiediWF:
        // After the time-out question too the file begins anew: no older records stay behind
        // the new ones' trailer.
        stato = FaseRegistraWF;
        // This call only creates the file; the trace now on the Analyzer is not stored, and
        // recording begins with the next call.
        InizFileWaterfall();
        conteggio = 0;
        return false;
    default:
        return false;
    }
}

} // namespace waterfall
