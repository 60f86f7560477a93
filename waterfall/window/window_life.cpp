/*
 * Runs the waterfall window from load to close and switches its controls between recording and
 * viewing. FormLoad resets the shared view state, prepares both pictures and takes the options
 * snapshot; FormActivate then picks the layout and opens the 2D view if the measure's file is
 * found; FormUnload stops the timers and clears the open and loaded flags. The recording flag in
 * shell decides most branches, since a live recording has no finished measure to list or redraw.
 * Full redraws go through RidisegnaWFTotale, which also hands the focus to the picture by way of a
 * timer.
 */
#include "waterfall/window/window_life.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/image_list.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/options_snapshot.h"
#include "core/window_style.h"
#include "platform/file_names.h"
#include "shell/mode_calls.h"
#include "shell/mouse_wheel.h"
#include "waterfall/info/trace_info_panel.h"
#include "waterfall/level_over_time.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/main_window_controls.h"
#include "waterfall/markers/markers.h"
#include "waterfall/spectrogram/colour_scale.h"
#include "waterfall/spectrogram/navigation.h"
#include "waterfall/spectrogram/painting.h"
#include "waterfall/timeview/frm_wf_time.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/handlers3d.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_checksum.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/level_window.h"

#include <QCursor>
#include <QFileInfo>
#include <QPointer>
#include <QSignalBlocker>

namespace waterfall {

namespace {

constexpr int IconaZoom = 27;
constexpr int LarghezzaFraWaterfall = 130;
constexpr int LunghezzaNomeMisura = 200;
constexpr int IntervalloFuoco = 100;
// CalcolaConstGrafWF has offsets for this same number of units and ignores an index beyond them,
// so the two must grow together.
constexpr int NumeroUnita = 7;

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

void mostraMainWindow() {
    QWidget* principale = core::mainwin::Window();
    if (principale != nullptr && principale->isHidden())
        principale->show();
}

/// The picture box under (x, y) on the screen, visible, in the window's order of controls.
bool pictureSottoPuntatore(FrmWaterfall& w, int32_t x, int32_t y) {
    // The search covers nested children too. A box inside a hidden frame is not visible to Qt and
    // is skipped, so of the two overlaid pictures only the shown one can match.
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisible())
            continue;
        const QRect r(c->mapToGlobal(QPoint(0, 0)), c->size());
        if (shell::ControllaPuntoInRect(r, x, y) &&
            qobject_cast<platform::PictureBox*>(c) != nullptr)
            return true;
    }
    return false;
}

void caricaUnita(FrmWaterfall& w) {
    XPCombo& unita = *w.CBXUnitaDiMisura;
    // The flag spans the clearing, the filling and the selection, so that code reacting to the
    // combo can tell this from a user's choice.
    w.CaricamentoUnitaWF = true;
    unita.clear();
    for (int i = 0; i < NumeroUnita; ++i)
        unita.addItem(core::Trim(core::g::TabNomiUnita[size_t(i)]));
    unita.setCurrentIndex(0);
    w.CaricamentoUnitaWF = false;
}

} // namespace

QString PercorsoMisuraMostrata() {
    return PercorsoFileWF(core::g::ParStandRec.NomeWFAperto);
}

bool MisuraMostrataEsiste() {
    const QString nome = core::Trim(core::g::ParStandRec.NomeWFAperto) + QStringLiteral(".WFA");
    const QString trovato =
        platform::FindIgnoringCase(core::g::DirBase + QStringLiteral("Waterfall"), nome);
    // The found path must end in exactly the wanted name, case aside. A name containing a folder
    // separator therefore fails, because fileName() keeps only the last part.
    return !trovato.isEmpty() && QFileInfo(trovato).fileName().toUpper() == nome.toUpper();
}

FrmWaterfall& MostraFrmWaterfall(QWidget* owner) {
    ChiudiFrmWaterfall();
    auto* w = new FrmWaterfall(owner);
    w->show();
    return *w;
}

void ChiudiFrmWaterfall() {
    if (FrmWaterfall* w = FinestraWF())
        w->close();
}

void FormLoad(FrmWaterfall& w) {
    // With the NOWHEEL switch no hook is attached, and MouseWheel is not reached through it.
    if (!core::SwitchPresente(QStringLiteral("NOWHEEL"))) {
        FrmWaterfall* f = &w;
        shell::AgganciaMouseWheel(
            w, [f](shell::ArgomentiRotella& a) { f->MouseWheel(a.tasti, a.rotazione, a.x, a.y); });
    }
    w.ChkWFTime->hide();
    w.ChkWFTime->setChecked(false);
    w.FraWaterfall->resize(LarghezzaFraWaterfall, w.FraWaterfall->height());
    UltimoModoWF3D = 1;
    BloccoControlliWFLibero = core::True;
    VistaTempoWF = 0;
    VistaWF.ProfonditaZoom = 0;
    const QCursor zoom(core::ImageList1Picture(IconaZoom));
    w.PictWF2D->SetMouseIcon(zoom);
    w.PictWF3D->SetMouseIcon(zoom);
    // Stays false until FormActivate, so the window counts as not ready during the whole load.
    w.FinestraWFPronta = false;
    shell::WaterfallChiusa = core::False;
    shell::WaterfallAperta = core::True;

    // A recording skips the measure list and the first drawing. When viewing, these are done only
    // if the shown measure's file exists.
    if (!registrando()) {
        CompilaCBXMeasWF(w);
        if (MisuraMostrataEsiste()) {
            VisualizzaWF3D(w, true);
            ModelloWF3D.PosizioneSalvataRot = ModelloWF3D.PosizioneWF3D;
            ZoomTuttaTraccia(VistaWF.UltimoPunto);
        }
    }
    w.TBNameMeasWF->setMaxLength(LunghezzaNomeMisura);
    {
        // Filling in the stored name must not pass for typing by the user, so the field's signals
        // are held back.
        const QSignalBlocker blocco(w.TBNameMeasWF);
        w.TBNameMeasWF->setText(core::Trim(core::g::ParStandRec.NomeMisuraWF));
    }
    VistaWF.PosizioneScrollDisegnata = 0;
    PosXMarkerWF2D = 0;

    const int32_t sfondo = ColoreSfondoWF();
    // The 2D picture is laid exactly over the 3D one, as VisualizzaControlliWF shows one and hides
    // the other. The temporary picture gets the same size.
    w.PictWF2D->setGeometry(w.PictWF3D->geometry());
    w.PictWF2D->SetBackColor(sfondo);
    w.PictWF2DTMP->resize(w.PictWF3D->size());
    w.PictWF2DTMP->SetBackColor(sfondo);
    // Comes after the geometry and the background are set, because it clears and shows the chosen
    // picture.
    ControllaTipoWF(w);

    AzzeraVerticiWF3D();
    InizializzaInterazioneWF3D();
    ImpostaAssiXYZWF3D();
    InizPosWF3D(w);
    ImpostaColoriWF3D(w);
    DisegnaWF3D(w);
    w.Label16->setText(QStringLiteral("0"));
    w.Label17->setText(QStringLiteral("0"));

    caricaUnita(w);
    ImpostaStopColoriWF();
    MarkerVisibileWF = 0;
    ColoraMarkerWF(*w.MarkerWF2D, 1);
    ColoraMarkerWF(*w.MarkerWF3D, 0);
    w.CMBSaveTracWF->hide();
    w.CMBSaveFreqWF->hide();
    ImpostaSliderLivelliWF(w);
    // Snapshot and copy are taken together, after the load has finished with the options:
    // CMBCancelClick restores the first, while ControllaVarWF compares against the second. If they
    // were taken at different moments, a restore could leave the button enabled.
    core::SalvaSnapshotOpzioni();
    w.CopiaParStandWF = core::g::ParStandRec;
    core::ImpostaAspettoForm(&w);
    FinestraWFCaricata = core::True;
}

void FormActivate(FrmWaterfall& w) {
    w.FinestraWFPronta = true;
    if (registrando()) {
        w.FraMeasWF->hide();
        w.CMBImport->hide();
        w.CMBExport->hide();
        return;
    }
    if (MisuraMostrataEsiste()) {
        AbilitaControlliWF(w);
        // Checking the button from code is not a click, so the click's handling is called
        // explicitly to bring up the 2D view.
        w.Opt_2d->setChecked(true);
        Opt2dClick(w);
    } else {
        DisabilitaControlliWF(w);
    }
}

void FormUnload(FrmWaterfall& w) {
    // The timers stop first, so that none fires on a window that is closing.
    w.TimerProgressBar->stop();
    w.TimerSetFocusPict->stop();
    w.TimerFocusCBXMeasWF->stop();
    w.TimerClickCBXMK->stop();
    ChiudiFrmWFTime();
    LiberaLivelliTempoWF();
    shell::WaterfallChiusa = core::True;
    FinestraWFCaricata = core::False;
    shell::WaterfallAperta = core::False;
    mostraMainWindow();
    // While a recording is live its own end enables the menus: the close that shows the
    // window anew at the first trace must leave them disabled.
    if (registrando())
        ScriviChecksumWF(PercorsoRegistrazioneWF());
    else
        mw::AbilitaMenuWF(true);
    // Back to the values FormLoad starts from, as these globals outlive the window.
    VistaTempoWF = 0;
    BloccoControlliWFLibero = core::True;
}

// Viewing enables the name field, the view choice and the save buttons; recording disables them,
// hides the marker box and forces the 2D view.
void ControllaTipoWF(FrmWaterfall& w) {
    const bool vista = !registrando();
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.TBNameMeasWF, w.Opt_2d, w.Opt_3d, w.FrmPuntiTraccia,
                                         w.FrmNumTracce, w.CMBSaveImageWF, w.CMBSaveClipboardWF})
        c->setEnabled(vista);
    w.CHKMarker->setVisible(vista);
    if (!vista)
        w.Opt_2d->setChecked(true);
    // Must follow the forced choice above, because it reads Opt_2d to decide which picture to
    // show.
    VisualizzaControlliWF(w);
}

// Clears the chosen picture before showing it, so its content is gone and the caller has to draw
// it again. The position and movement frames appear only with the 3D view.
void VisualizzaControlliWF(FrmWaterfall& w) {
    const bool dueD = w.Opt_2d->isChecked();
    if (dueD) {
        PulisciPictWF2D(w);
        w.PictWF2D->show();
        w.PictWF3D->hide();
    } else {
        w.PictWF3D->Cls();
        w.PictWF3D->show();
        w.PictWF2D->hide();
    }
    w.FraPosition->setVisible(!dueD);
    w.FrmMovement->setVisible(!dueD);
}

void AbilitaControlliWF(FrmWaterfall& w) {
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.Opt_2d, w.Opt_3d, w.CHKMarker, w.PictWF2D, w.PictWF3D, w.opt_rotXY, w.opt_movXY,
             w.opt_movXZ, w.CMBSaveImageWF, w.CMBSaveClipboardWF, w.CMBExport, w.CMBImport})
        c->setEnabled(true);
    w.FrmPuntiTraccia->show();
    w.FrmNumTracce->show();
    // The position frame belongs to the 3D view, so enabling the controls must not bring it up
    // over the 2D one.
    if (w.Opt_3d->isChecked())
        w.FraPosition->show();
}

// Used when there is no measure to show. The import and export buttons are not in this list and
// keep their state, unlike in AbilitaControlliWF.
void DisabilitaControlliWF(FrmWaterfall& w) {
    for (QWidget* c : std::initializer_list<QWidget*>{
             w.Opt_2d, w.Opt_3d, w.CHKMarker, w.PictWF2D, w.PictWF3D, w.opt_rotXY, w.opt_movXY,
             w.opt_movXZ, w.CMBSaveImageWF, w.CMBSaveClipboardWF})
        c->setEnabled(false);
    w.FrmPuntiTraccia->hide();
    w.FrmNumTracce->hide();
    if (w.Opt_3d->isChecked())
        w.FraPosition->hide();
    w.ScrollWF->hide();
}

void RidisegnaWFTotale(FrmWaterfall& w) {
    if (w.Opt_2d->isChecked()) {
        RidisegnaWF2D(w, false);
        if (MarkerVisibileWF == 1) {
            // The marker counts as active only during this placement; the flag is dropped again
            // before the trace data are shown.
            MarkerAttivoWF = core::True;
            PosizionaMarkerWF2D(w, PosXMarkerWF2D, 0);
            MarkerAttivoWF = core::False;
            // Marker rows and traces count in opposite directions: with 100 traces shown, row 0 is
            // trace 99 and row 30 is trace 69.
            VisualizzaDatiTracciaWF(w, VistaWF.TracceMostrate - 1 - DetIndiceRigaMarkerWF(w));
        }
        w.TagFocusPict = QStringLiteral("0");
    } else {
        VisualizzaWF3D(w, false);
        if (MarkerVisibileWF == 1)
            PosizionaMarkerWF3D(w, PosXMarkerWF3D);
        w.TagFocusPict = QStringLiteral("1");
    }
    // The focus is given 100 ms later by TimerSetFocusPictTimer, which reads the tag set above: 0
    // for the 2D picture, 1 for the 3D one.
    w.TimerSetFocusPict->start(IntervalloFuoco);
}

void CMBDefaultWFClick(FrmWaterfall& w) {
    core::ParStandRec& par = core::g::ParStandRec;
    par.CentroWF = -50;
    par.SpanWF = 20;
    {
        // Signals are blocked so that setting the first slider does not trigger a fitting against
        // the old value of the second.
        const QSignalBlocker a(w.SliderRefLevelWF);
        const QSignalBlocker b(w.SliderDynamicsColorWF);
        w.SliderRefLevelWF->setValue(-50);
        w.SliderDynamicsColorWF->setValue(20);
    }
    SalvaOpzioniWF();
    // Reads the sliders back, so they must already hold the defaults. It also refreshes the
    // captions and the state of the restore button.
    VariazioneTBWF(w, 0);
    if (registrando())
        return;
    AzzeraPosizioneWF3D(w);
    if (MisuraMostrataEsiste())
        RidisegnaWFTotale(w);
}

void CMBCancelClick(FrmWaterfall& w) {
    RipristinaWF(w);
    // RipristinaWF does not update the restore button itself, so the comparison is run again here.
    ControllaVarWF(w);
    if (!registrando() && MisuraMostrataEsiste())
        RidisegnaWFTotale(w);
}

void TimerSetFocusPictTimer(FrmWaterfall& w) {
    // Stopping the timer in its own handler makes it fire once per start.
    w.TimerSetFocusPict->stop();
    QWidget* pict = w.TagFocusPict.toInt() == 0 ? static_cast<QWidget*>(w.PictWF2D) : w.PictWF3D;
    // DisabilitaControlliWF may have disabled the picture since the timer was started; the focus
    // then stays where it is.
    if (pict->isEnabled())
        pict->setFocus();
    w.TagFocusPict.clear();
}

void TimerFocusCBXMeasWFTimer(FrmWaterfall& w) {
    w.TimerFocusCBXMeasWF->stop();
    w.CBXMeasWF->setFocus();
}

void CollegaControlliWF(FrmWaterfall& w) {
    // The window is also the context of each connection, so Qt drops them when it is destroyed and
    // the captured pointer is not used after that.
    FrmWaterfall* f = &w;
    QObject::connect(w.CMBDefaultWF, &QPushButton::clicked, f, [f] { CMBDefaultWFClick(*f); });
    QObject::connect(w.CMBCancel, &QPushButton::clicked, f, [f] { CMBCancelClick(*f); });
    QObject::connect(w.CMBExitWF, &QPushButton::clicked, f, [f] { f->close(); });
    QObject::connect(w.OKButton, &QPushButton::clicked, f, [f] { ApplicaOpzioniWF3D(*f); });
    QObject::connect(w.ChkWFTime, &XPCheck::Change, f, [f] { ChkWFTimeChange(*f); });
    QObject::connect(w.TimerSetFocusPict, &QTimer::timeout, f, [f] { TimerSetFocusPictTimer(*f); });
    QObject::connect(w.TimerFocusCBXMeasWF, &QTimer::timeout, f,
                     [f] { TimerFocusCBXMeasWFTimer(*f); });
}

void FrmWaterfall::MouseWheel(int32_t& tasti, int32_t& rotazione, int32_t& x, int32_t& y) {
    Q_UNUSED(tasti);
    if (!pictureSottoPuntatore(*this, x, y))
        return;
    // A rotation of 0 counts as positive and gives 40.
    const int16_t tasto = rotazione >= 0 ? int16_t(40) : int16_t(38);
    if (Opt_2d->isChecked()) {
        // The wheel zooms only while the picture shows its custom pointer, the zoom cursor
        // installed by FormLoad.
        if (PictWF2D->MousePointer() != platform::VbCustomPointer)
            return;
        // The lock is held to the end of this block. If it is not obtained, the wheel step is
        // dropped rather than queued.
        BloccoDisegnoWF blocco(*this);
        if (blocco.ottenuto())
            EseguiZoomWF2D(*this, tasto);
    } else if (PictWF3D->MousePointer() == platform::VbCustomPointer) {
        EseguiZoomWF3D(*this, tasto);
    }
}

} // namespace waterfall
