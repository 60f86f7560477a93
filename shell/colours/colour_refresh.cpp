/*
 * Carries a changed colour to the main window according to the tab on show. ImpostaColori applies
 * the whole scheme, AggiornaColoreCambiato a single field; both read the new values from
 * ParStandRec, which must be set beforehand. The Sweeps Archive and Sweep tabs are redrawn at once
 * through hooks that other subsystems fill, while for Analyzer and Manual the mode's colour call
 * runs or request flags are raised for its next pass. Unset hooks are passed over.
 */
#include "shell/colours/colour_refresh.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/measure_files.h"
#include "core/panel_files.h"
#include "platform/ole_color.h"
#include "settings/main_window_state.h"
#include "shell/colours/colour_calls.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"

#include <QAbstractButton>
#include <QPalette>

namespace shell {

namespace {

using core::True;
using core::mainwin::TabAnalyzer;
using core::mainwin::TabManual;
using core::mainwin::TabSweep;
using core::mainwin::TabSweepsArchive;

// Position of the screen colours in the fields that hold two sets.
constexpr int SetSchermo = 0;
constexpr int16_t UltimoLimiteSchermo = 9;

void chiama(const std::function<void()>& f) {
    if (f)
        f();
}

bool holdWhenDone() {
    return core::g::ParComuniRec.HoldWhenDone == 1;
}

void impostaColore(QWidget* w, QPalette::ColorRole ruolo, int32_t ole) {
    if (!w)
        return;
    // A copy with one role replaced, so the widget's other colours stay.
    QPalette palette = w->palette();
    palette.setColor(ruolo, platform::OleColorToQColor(ole));
    w->setPalette(palette);
    // A child widget does not paint its Window colour unless it fills its background itself.
    if (ruolo == QPalette::Window)
        w->setAutoFillBackground(true);
}

/// The empty sweep graph for the graph's span, on `MainPict`.
void ridisegnaCornice(QWidget& form) {
    // The span is held in MHz and the hook takes it multiplied by a million: 30 becomes 30000000.
    if (const auto& disegna = sweepEntryHooks().DisegnaScalaGrafSweep)
        disegna(settings::FreqGrafSweep.MinMHz * 1000000.0f,
                settings::FreqGrafSweep.MaxMHz * 1000000.0f, FindControl(form, "MainPict"));
}

/// The archive selection drawn again with the current colours and display settings.
void ridisegnaArchivio() {
    const QString lock = NomeMisuraLock.trimmed();
    // The header is read only for a locked measure marked for it, and the mark is cleared so that
    // later redraws skip the reading. A name of blanks counts as no lock.
    if (!lock.isEmpty() && RicaricaHeaderLock == True) {
        RicaricaHeaderLock = core::False;
        const QString cartella = core::DetDirDaNomeFile(lock);
        // chopped(1) drops the folder's last character, its separator: Abc/ gives
        // Sweep/Abc/Abc.ZEH.
        core::CaricaHeaderSweep(core::g::DirBase + QStringLiteral("Sweep/") + cartella +
                                cartella.chopped(1) + QStringLiteral(".ZEH"));
    }
    core::RipristinaParVisDaCopia();
    core::SalvaFileEAM(core::g::DirBase + QStringLiteral("Panels/Untitled.EAM"));
    // Without a redraw hook the restore and the save above have still been done.
    if (const auto& ridisegna = colourRefreshCalls().RidisegnaSweepArchivio)
        ridisegna(0, QString(), 0, True);
}

/// With a locked measure drawn the readout holds two parts, else one.
void ristampaReadout(QWidget& form) {
    const auto& colora = colourRefreshCalls().ColoraTTTMultiMK;
    if (!colora)
        return;
    const auto* lock = FindControl<QAbstractButton>(form, "CHKLock");
    // A checked box is not enough: until the locked measure is drawn the readout is written as one
    // part.
    if (lock && lock->isChecked() && SweepLockDisegnato == True) {
        colora(True, core::False);
        colora(core::False, core::False);
    } else {
        colora(True, True);
    }
}

void sfondoGrafico(QWidget& form, int32_t colore) {
    impostaColore(FindControl(form, "MainPict"), QPalette::Window, colore);
    impostaColore(FindControl(form, "LBFreqTrc"), QPalette::Window, colore);
}

void coloriGraficoAn() {
    // Colours first, then the request, so the redraw it brings finds the new ones.
    chiama(modeCalls().ImpostaColoriGrafico);
    RichiestaRidisegnoGriglia = True;
}

void coloriManual() {
    chiama(modeCalls().ImpostaColoriManual);
    RichiestaRiordinoMa = True;
}

} // namespace

ColourRefreshCalls& colourRefreshCalls() {
    static ColourRefreshCalls calls;
    return calls;
}

void ColoraBordoLim(QWidget& mainForm, int16_t k) {
    const auto& colori = core::g::ParStandRec.ColoreLimit;
    // Tested before `colori` is indexed: 0 to 9 pass, -1 and 10 leave everything as it is.
    if (k < 0 || k > UltimoLimiteSchermo)
        return;
    const int32_t colore = colori[static_cast<size_t>(k)];
    // Limits without marks on the window (5 to 9) are passed over.
    for (const char* nome : {"ShapeCHKLim", "ShapeCBXLim"}) {
        if (QWidget* marca = FindControl(mainForm, nome, k)) {
            marca->setProperty("FillColor", colore);
            marca->setProperty("BorderColor", colore);
        }
    }
}

void ImpostaColori(QWidget& mainForm) {
    const auto& par = core::g::ParStandRec;
    switch (core::mainwin::CurrentTab()) {
    case TabSweepsArchive:
        ristampaReadout(mainForm);
        impostaColore(FindControl(mainForm, "MainPict"), QPalette::Window,
                      par.ColoreSfondoGrafico[SetSchermo]);
        // The empty graph first, then the archive selection on it.
        ridisegnaCornice(mainForm);
        ridisegnaArchivio();
        ColoraBordoLim(mainForm, 0);
        ColoraBordoLim(mainForm, 1);
        break;
    case TabSweep:
        impostaColore(FindControl(mainForm, "MainPict"), QPalette::Window,
                      par.ColoreSfondoGrafico[SetSchermo]);
        ridisegnaCornice(mainForm);
        break;
    case TabAnalyzer:
        // With Hold When Done on, a redraw of the held trace is asked for besides that of the
        // grid.
        if (holdWhenDone())
            RichiestaRidisegnoHold = True;
        coloriGraficoAn();
        ColoraBordoLim(mainForm, 0);
        ColoraBordoLim(mainForm, 1);
        break;
    case TabManual:
        coloriManual();
        ColoraBordoLim(mainForm, 0);
        ColoraBordoLim(mainForm, 1);
        break;
    default:
        break;
    }
}

void AggiornaColoreCambiato(QWidget& mainForm, CampoColore campo, int indice) {
    const auto& par = core::g::ParStandRec;
    const int tab = core::mainwin::CurrentTab();
    const bool schermo = indice == SetSchermo;
    // A case that breaks goes on to the graph redraw below the switch; one that returns has done
    // all it needs.
    switch (campo) {
    case CampoColore::SfondoGrafico:
        if (!schermo)
            return;
        if (tab == TabSweepsArchive)
            ristampaReadout(mainForm);
        if (tab == TabSweepsArchive || tab == TabSweep)
            sfondoGrafico(mainForm, par.ColoreSfondoGrafico[SetSchermo]);
        break;
    case CampoColore::EtichetteGrafico:
        if (!schermo)
            return;
        if (tab == TabSweepsArchive || tab == TabSweep)
            impostaColore(FindControl(mainForm, "LBFreqTrc"), QPalette::WindowText,
                          par.ColoreEtichetteGrafico[SetSchermo]);
        break;
    case CampoColore::Griglia:
    case CampoColore::SottoGriglia:
    case CampoColore::GrigliaTratteggiata:
        if (!schermo)
            return;
        break;
    case CampoColore::TipoGriglia:
        // `indice` is not tested for the grid type. The Analyzer needs only the grid request, as
        // no colour changed; the two static tabs are redrawn below the switch.
        if (tab == TabAnalyzer)
            RichiestaRidisegnoGriglia = True;
        break;
    case CampoColore::MaxHoldAn:
        // The held Analyzer trace takes it through the hold request of the dialog.
        if (schermo && tab == TabManual)
            coloriManual();
        return;
    case CampoColore::DetRif:
    case CampoColore::DetConfronto:
        // Both sets: the archive readout and the Manual view use either.
        if (tab == TabSweepsArchive) {
            ristampaReadout(mainForm);
            ridisegnaArchivio();
        } else if (tab == TabManual) {
            RichiestaRiordinoMa = True;
        }
        return;
    case CampoColore::Limit:
        // Tested before the cast to int16_t; a limit from 10 up is not refreshed on the window.
        if (indice > UltimoLimiteSchermo)
            return;
        ColoraBordoLim(mainForm, int16_t(indice));
        if (tab == TabSweepsArchive)
            ridisegnaArchivio();
        else if (tab == TabManual)
            RichiestaRiordinoMa = True;
        return;
    case CampoColore::SfondoMa:
    case CampoColore::EtichetteMa:
    case CampoColore::BarMeterMa:
        if (tab == TabManual)
            coloriManual();
        return;
    }

    // The graph fields: the static graph is drawn again, the Analyzer's on its next pass.
    if (tab == TabSweepsArchive) {
        ridisegnaCornice(mainForm);
        ridisegnaArchivio();
    } else if (tab == TabSweep) {
        ridisegnaCornice(mainForm);
    } else if (tab == TabAnalyzer && campo != CampoColore::TipoGriglia) {
        coloriGraficoAn();
    }
}

} // namespace shell
