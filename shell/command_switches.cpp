/*
 * Turns command-line switches into flags and short status texts, and serves the main window's
 * report ticks, bar meters and frequency labels. ReadCommandLineSwitches stores its results in
 * shared flags, while the three DetSt functions look their switch up on each call and then decode
 * the common parameter record. The other window helpers find controls by object name and Index
 * property; the two that clear meters or labels return at once when there is no main window.
 */
#include "shell/command_switches.h"

#include "platform/picture_box.h"
#include "shell/main_controls.h"

#include "core/command_line.h"
#include "core/globals.h"

#include <QAction>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace shell {

namespace {

int16_t flag(const char* sw) {
    return core::SwitchPresente(QString::fromLatin1(sw)) ? core::True : core::False;
}

/// Model names by model code; index 0 and codes beyond the table have no name.
const char* const nomiModello[] = {
    "",          " VR41",       " VX23",   " VX26",      " VX28",
    " VR41/03P", " VR41/30P",   " VR41F",  " LT52",      " VR41/60P",
    " OEM",      " VX23F",      " VX26F",  " VX28F",     " LT52/01",
    " LT52/02",  " LT52/00",    " V/ZF27", " VF/ZF27",   " ZF27",
    " LT52/03",  " VR41/60OEM", " ZF27F",  " VR41/KP3C", " VR41/JN55F",
    " TQ60",     " TQ70"};

void clearDrawing(QWidget* picture) {
    // The cast gives null for a widget of another class and for a null pointer, so an index
    // without this control is simply skipped.
    if (auto* pict = qobject_cast<platform::PictureBox*>(picture)) {
        // Cls clears the kept drawing only while AutoRedraw is on.
        const bool autoRedraw = pict->AutoRedraw();
        pict->SetAutoRedraw(true);
        pict->Cls();
        pict->SetAutoRedraw(autoRedraw);
    }
}

} // namespace

void ReadCommandLineSwitches() {
    NoLevelThreshold = flag("/NOLIMTRAT");
    NoRidimImmagineRTF = flag("/NORIDIMGRTF");
    NoCompressioneAn = flag("/NOCOMPER");
    // The position counts from 1, as the program's own string search does.
    const qsizetype p = core::RigaComando().indexOf(QStringLiteral("/CMANDB"));
    // indexOf gives -1 when the text is absent, so p + 1 becomes 0, and a match at the very start
    // gives 1. The cap keeps a far position from wrapping to a negative 16-bit value.
    UsaQueryDETA = static_cast<int16_t>(std::min<qsizetype>(p + 1, INT16_MAX));
}

QString DetStInfoComUSB() {
    if (!core::SwitchPresente(QStringLiteral("/INFOCOMUSB")))
        return {};
    const auto& par = core::g::ParComuniRec;
    switch (par.LinkMisura) {
    case 1:
        return QStringLiteral(" (COM") +
               (par.SerialeWin32Misura == 1 ? QStringLiteral(" Bluetooth") : QString()) +
               QStringLiteral(")");
    case 2:
        return QStringLiteral(" (USB)");
    default:
        return {};
    }
}

QString DetStSR() {
    if (!core::SwitchPresente(QStringLiteral("/INFOSR")))
        return {};
    switch (core::g::ParComuniRec.SubRangeMisura) {
    case 1:
        return QStringLiteral(" S.R.F.");
    case 2:
        return QStringLiteral(" S.R.");
    default:
        return {};
    }
}

QString DetStInfoMacchina() {
    if (!core::SwitchPresente(QStringLiteral("/INFOMOD")))
        return {};
    const int16_t codice = core::g::ParComuniRec.ModelloMisura;
    // The code indexes the table directly: 1 gives " VR41", 26 gives " TQ70", and 27 is the first
    // one rejected.
    if (codice < 0 || codice >= int16_t(std::size(nomiModello)))
        return {};
    return QString::fromLatin1(nomiModello[codice]);
}

void InizDeviceList() {
    ListaModelliMT = {"MOCK",       "EMCO 2090", "MATURO MCU", "MATURO SCU", "MATURO NCD",
                      "MATURO FCU", "CO2000",    "CO3000",     "FC06_1"};
}

void VisCHKAutoSaveReport() {
    const int16_t scelta = core::g::ParComuniRec.AutoSalvaReport;
    if (scelta < 0 || scelta > 3)
        return;
    for (int i = 0; i < 3; ++i) {
        // Choice 2 ticks item 1 and unticks items 0 and 2; choice 0 compares with -1, which
        // matches no item.
        if (QAction* voce = WindowControl<QAction>("MNUAutoSaveRep", i))
            voce->setChecked(i == scelta - 1);
    }
}

void CancellaBarMete() {
    QWidget* main = core::mainwin::Window();
    if (!main)
        return;
    int ultimo = -1;
    // The highest Index bounds the loop below, so gaps in the array do no harm; with no bar meter
    // it stays -1 and the loop does not run.
    for (QWidget* bar : main->findChildren<QWidget*>(QStringLiteral("BarMeter")))
        ultimo = std::max(ultimo, bar->property("Index").toInt());
    for (int i = 0; i <= ultimo; ++i) {
        for (const char* nome : {"BarLimS", "BarLimD", "PCTTacche", "BarMeter"})
            clearDrawing(WindowControl<QWidget>(nome, i));
        if (QWidget* linea = WindowControl<QWidget>("LineMax", i))
            linea->hide();
    }
}

void NascondiLBFR() {
    QWidget* main = core::mainwin::Window();
    if (!main)
        return;
    // The labels stay the window's: "unloaded", 1 upwards keep no caption.
    for (auto* label : main->findChildren<QLabel*>(QStringLiteral("LBFr"))) {
        // A label without an Index property reads as 0, so it is hidden with its text kept.
        if (label->property("Index").toInt() > 0)
            label->clear();
        label->hide();
    }
}

} // namespace shell
