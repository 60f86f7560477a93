/*
 * Fills the window from the stored parameters and carries the operator's changes back to them and
 * on to the receiver. A change to the on/off box, band, frequency or attenuation is written to
 * ParComuniRec, saved with SalvaPannelloLavoro, then queued or sent according to the current tab.
 * The isolated-pulse button only sends. When the code fills a control itself it blocks it or
 * raises a flag first, so that loading is not taken for an operator's change.
 */
#include "settings/pulse_generator/frm_gen_pul_tq7.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "core/window_style.h"
#include "link/setting_commands.h"
#include "platform/xp_controls.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/pulse_generator/generator_window_detail.h"
#include "settings/pulse_generator/pulse_generator_values.h"
#include "settings/queue/pending_queue.h"
#include "settings/queue/working_panel.h"

#include <QTimer>
#include <initializer_list>

namespace settings {

using namespace genpul::detail;

namespace {

using core::mainwin::CurrentTab;

bool InAnalyzerOManualTab() {
    const int16_t tab = CurrentTab();
    return tab == core::mainwin::TabAnalyzer || tab == core::mainwin::TabManual;
}

bool InSweepOClickTab() {
    const int16_t tab = CurrentTab();
    return tab == core::mainwin::TabSweep || tab == core::mainwin::TabClick;
}

/// One change of the generator: queued for the running mode, or sent at once.
void Invia(int16_t slot, int16_t valore, void (*imposta)(QWidget*, int16_t)) {
    // A tab in neither group sends nothing, though the caller has already stored the value. Each
    // call uses either the slot or the function, so both must stand for the same setting.
    if (InAnalyzerOManualTab()) {
        AccodaImpRx(slot, valore);
        ConservaTracce = core::True;
    } else if (InSweepOClickTab()) {
        imposta(core::mainwin::Window(), valore);
    }
}

} // namespace

void FrmGenPulTQ7::Carica() {
    // Arms the closing steps again, since an existing window may be loaded a second time.
    chiusa_ = false;
    FinestraGenPulAperta = core::True;
    const auto& par = core::g::ParComuniRec;
    // Blocked so that showing the stored state does not run the handler. A generator stored as on
    // is therefore not sent again; one stored as off is sent by the explicit call below.
    optGenPulseTQ_->setBlocked(true);
    optGenPulseTQ_->setChecked(par.GeneratoreImpulsi != 0);
    optGenPulseTQ_->setBlocked(false);
    if (par.GeneratoreImpulsi == 0)
        OptGenPulseTQChange(); // the receiver is told that the generator is off
    CompilaCBXBandTQ();
    ImpostaTestoAttenuatore(core::StrInt(par.ParGenImp4));
    CompilaCBXFreqRip();
    core::ImpostaAspettoForm(this);
    core::ImpostaColoreCaption(lbSpecDensity_, ColoreTestoPulsanti);

    const int16_t tab = CurrentTab();
    if (tab == core::mainwin::TabManual) {
        // Starting a running QTimer would restart its interval, so a reading loop already active
        // is left alone.
        if (QTimer* lettura = mw::TimerLoopRead(); lettura != nullptr && !lettura->isActive())
            lettura->start();
    } else if (tab == core::mainwin::TabSweepsArchive) {
        // Everything but the Exit button greys: the stored measure's values are shown only.
        for (QWidget* frame : frames_)
            frame->setEnabled(false);
        // Disabling a frame already disables its children in Qt. Disabling these one by one as
        // well keeps them grey even if a frame alone were enabled again.
        for (QWidget* w : std::initializer_list<QWidget*>{optGenPulseTQ_, cbxBandTQ_, cbxFreqRip_,
                                                          cmbIsolatePulseTQ_, tbAttenuatorTQ_})
            w->setEnabled(false);
        core::ImpostaColoreCaption(lbSpecDensity_, ColoreGrigio);
    }
}

void FrmGenPulTQ7::OptGenPulseTQChange() {
    // Two cases must not reach the parameters: a tick removed by AzzeraOptGenPulseTQ, and the
    // archive, where the box only shows a stored measure.
    if (SospendiGenPulTQ70 != core::False || CurrentTab() == core::mainwin::TabSweepsArchive)
        return;
    auto& par = core::g::ParComuniRec;
    par.GeneratoreImpulsi = optGenPulseTQ_->isChecked() ? 1 : 0;
    SalvaPannelloLavoro();
    const bool acceso = par.GeneratoreImpulsi != 0;
    QWidget* principale = core::mainwin::Window();
    if (InAnalyzerOManualTab()) {
        // Switching on also passes the stored attenuation, so the output level matches the one
        // shown; switching off needs only the state.
        AccodaImpRx(TabIDParRx.IDParGenPulTQ70, par.GeneratoreImpulsi);
        if (acceso)
            AccodaImpRx(TabIDParRx.IDParAttGenPulTQ70, par.ParGenImp4);
        ConservaTracce = core::True;
    } else if (InSweepOClickTab()) {
        // Sent directly, the on/off state takes two commands with the same value, where the queue
        // takes one slot.
        rxlink::ImpostaGenPulPWDTQ70(principale, par.GeneratoreImpulsi);
        rxlink::ImpostaGenPulGOUTQ70(principale, par.GeneratoreImpulsi);
        if (acceso)
            rxlink::ImpostaAttGenPulTQ70(principale, par.ParGenImp4);
    }
    // The generator and the RF output share the receiver's output: one goes off.
    if (XPOption* rfOut = mw::OptRFOut(); acceso && rfOut != nullptr && rfOut->isChecked())
        rfOut->setChecked(false);
}

void FrmGenPulTQ7::CBXBandTQClick() {
    // The index is -1 when no entry is selected; no band is stored then.
    const int indice = cbxBandTQ_->currentIndex();
    if (indice < 0)
        return;
    auto& par = core::g::ParComuniRec;
    const auto banda = int16_t(indice);
    par.BandaGenImp = banda;
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParBandaTQ70, banda, rxlink::ImpostaBandaTQ70);
    genpul::ScegliBanda(par, banda);
    // Must follow ScegliBanda, which has just put the frequency back to 100 Hz: the refill reads
    // the band, its position and the frequency from the parameters.
    CompilaCBXFreqRip();
}

void FrmGenPulTQ7::CBXBandTQChange() {
    if (core::ControllaTextInElenco(cbxBandTQ_->currentText(), genpul::NomiBande))
        return;
    // Text that names no band gives way to the stored one. A stored band outside the list, such as
    // 5, leaves the combo with no selection, and the text is then emptied.
    cbxBandTQ_->setCurrentIndex(core::g::ParComuniRec.BandaGenImp);
    if (cbxBandTQ_->currentIndex() < 0)
        cbxBandTQ_->setEditText(QString());
    CompilaCBXFreqRip();
}

void FrmGenPulTQ7::CompilaCBXBandTQ() {
    // Clearing and refilling move the current entry by themselves, so the combo is blocked
    // meanwhile and the stored band is selected only once the items are in.
    cbxBandTQ_->setBlocked(true);
    cbxBandTQ_->clear();
    cbxBandTQ_->addItems(genpul::NomiBande);
    const int16_t banda = core::g::ParComuniRec.BandaGenImp;
    if (banda >= 0 && banda < genpul::NomiBande.size())
        cbxBandTQ_->setCurrentIndex(banda);
    else
        cbxBandTQ_->setEditText(QString());
    cbxBandTQ_->setBlocked(false);
}

void FrmGenPulTQ7::CompilaCBXFreqRip() {
    const auto& par = core::g::ParComuniRec;
    cmbIsolatePulseTQ_->setEnabled(false);
    // Also serves as the test for a known band: without a density the list, the shown frequency
    // and the label stay as they were, and the isolated-pulse button stays disabled.
    const std::optional<QString> densita = genpul::DensitaSpettrale(par.BandaGenImp);
    if (densita) {
        cbxFreqRip_->setBlocked(true);
        cbxFreqRip_->clear();
        cbxFreqRip_->addItems(genpul::ElencoBanda(par.BandaGenImp));
        cbxFreqRip_->setBlocked(false);
        MostraFreqRip(genpul::TestoFreqRipMostrato(par));
        if (genpul::ImpulsoIsolatoScelto(par))
            cmbIsolatePulseTQ_->setEnabled(true);
        ImpostaCaptionEtichetta(lbSpecDensity_, *densita);
    }
    // Refilling drops a typed frequency that was not yet applied, so leaving the box afterwards
    // sends nothing.
    freqRipModificata_ = false;
    MostraSfondo(cbxFreqRip_, ColoreFinestra);
}

void FrmGenPulTQ7::VariazioneFreqRipTQ() {
    auto& par = core::g::ParComuniRec;
    // Checked before any conversion, because this entry is a text and not a number. Only the
    // band's position moves to the last entry; ParGenImp3 keeps the last numeric frequency.
    if (cbxFreqRip_->currentText() == genpul::TestoImpulsoIsolato()) {
        cmbIsolatePulseTQ_->setEnabled(true);
        if (int16_t* indice = genpul::IndiceBanda(par))
            *indice = int16_t(genpul::ElencoBanda(par.BandaGenImp).size() - 1);
        SalvaPannelloLavoro();
        CMBIsolatePulseTQClick();
        return;
    }
    cmbIsolatePulseTQ_->setEnabled(false);
    // Converted before anything is stored, since text that is no number falls back on the stored
    // values. The box then shows the value really used: 20000 becomes 10000.
    const int16_t hz = genpul::FreqRipDaTesto(cbxFreqRip_->currentText(), par);
    MostraFreqRip(core::StrInt(hz));
    genpul::ApplicaFreqRip(par, hz);
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParFreqRipTQ70, hz, rxlink::ImpostaFreqRipTQ70);
}

// Also called by VariazioneFreqRipTQ when the entry is chosen in the list. Queued, it has a slot
// of its own; sent directly, it uses the ordinary frequency command with 0, a value FreqRipDaTesto
// cannot return because its minimum is 1.
void FrmGenPulTQ7::CMBIsolatePulseTQClick() {
    // Repetition frequency 0 is a single pulse.
    Invia(TabIDParRx.IDParFreqRip2TQ70, 0, rxlink::ImpostaFreqRipTQ70);
}

void FrmGenPulTQ7::VariazioneAttenuatorTQ() {
    const int16_t db = genpul::AttenuazioneDaTesto(tbAttenuatorTQ_->text());
    // Read before the text is rewritten, because setText moves the cursor to the end.
    int16_t cursore = int16_t(tbAttenuatorTQ_->cursorPosition());
    ImpostaTestoAttenuatore(core::StrInt(db));
    core::RipristinaSelStartTB(*tbAttenuatorTQ_, cursore);
    core::g::ParComuniRec.ParGenImp4 = db;
    SalvaPannelloLavoro();
    Invia(TabIDParRx.IDParAttGenPulTQ70, db, rxlink::ImpostaAttGenPulTQ70);
}

} // namespace settings
