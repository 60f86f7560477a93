// The limit and factor selections of the common-parameter panel, and the search of a factor
// among those kept with the shown measure.

#include "settings/controls/common_panel.h"

#include "core/command_line.h"
#include "core/globals.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "platform/file_names.h"
#include "settings/controls/common_panel_controls.h"
#include "settings/controls/common_panel_steps.h"
#include "settings/controls/controls_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/upper_calls.h"

namespace settings {

namespace {

using core::True;

const QString Nessuno = QStringLiteral("NONE");

/// Shown factor slots (0-3) and slots in all.
constexpr int16_t FattoriMostrati = 4;
constexpr int NumFattori = 7;

/// Fill and border colours (OLE: red + 256 green + 65536 blue) of a factor's mark.
constexpr int32_t Giallo = 255 + 256 * 255;
constexpr int32_t Rosso = 255;

/// The colour mark beside factor combo `slot`: item 100 + slot of `ShapeCBXLim`.
QWidget* marcaFattore(int16_t slot) {
    return mw::ShapeCBXLim(100 + slot);
}

void mostraMarca(QWidget* marca, int32_t colore) {
    if (!marca)
        return;
    marca->setProperty("FillColor", colore);
    marca->setProperty("BorderColor", colore);
    marca->setVisible(true);
}

/// Yellow: not among the program's factor files; red: not with the measure either.
void segnalaFattoreMancante(int16_t slot) {
    QWidget* marca = marcaFattore(slot);
    mostraMarca(marca, Giallo);
    if (CercainFacInDirMeas(slot) == -1)
        mostraMarca(marca, Rosso);
}

void chiama(const std::function<void(int16_t)>& f, int16_t slot) {
    if (f)
        f(slot);
}

} // namespace

int16_t CercainFacInDirMeas(int16_t slot) {
    // Only looked at: a measure shown is never written into, so a missing folder is an empty
    // list. The list is the measure's own: a name found with another measure must not count.
    const QString cartella = core::g::DirBase + QStringLiteral("Sweep/") + core::DetDirMeasSweep() +
                             QStringLiteral("Factors/");
    ListaFattoriMisura.clear();
    for (const QString& nome :
         platform::ListFiles(cartella, platform::NamePattern::wild(QStringLiteral("*.VSC"))))
        ListaFattoriMisura << core::DetNomeFileSenzaExt(core::Trim(nome));
    if (slot < 0 || slot >= NumFattori)
        return -1;
    const QString cercato = core::Trim(core::g::ParComuniRec.NomeFattore[slot]);
    return static_cast<int16_t>(ListaFattoriMisura.indexOf(cercato));
}

namespace panel {

void MostraLimiti() {
    auto& par = core::g::ParComuniRec;
    for (int16_t slot = 0; slot < 2; ++slot) {
        AggiornaLimitiInCorso = True;
        core::g::CopiaObsoleta = True;
        par.NomeLimit[slot] = core::Trim(par.NomeLimit[slot]);
        const QString nome = par.NomeLimit[slot].isEmpty() ? Nessuno : par.NomeLimit[slot];
        ShowComboText(mw::ComboLimit(slot), nome);
        ShowCheck(mw::ChkLimit(slot), par.LimitOn[slot]);
        chiama(upperCalls().AggiornaFrmGridSR, slot);
        core::g::CopiaObsoleta = 0;
        AggiornaLimitiInCorso = 0;
    }
    for (int16_t i = 0; i < mw::ComboLimit.count(); ++i)
        if (mw::ComboLimit(i) != nullptr)
            core::CallInstalled("ColoraControlLimit", upperCalls().ColoraControlLimit, i);
}

void MostraFattori(int16_t tab) {
    auto& par = core::g::ParComuniRec;
    const bool fattoriDaSweep = core::SwitchPresente(QStringLiteral("/SETFCSWEEP"));
    for (int16_t slot = 0; slot < FattoriMostrati; ++slot) {
        par.NomeFattore[slot] = core::Trim(par.NomeFattore[slot]);
        const QString& nome = par.NomeFattore[slot];
        const bool offerto = ListaFileFattori.contains(nome);
        if (QWidget* marca = marcaFattore(slot))
            marca->setVisible(false);

        if (tab != TabSweepsArchive) {
            ShowComboText(mw::ComboFact(slot), offerto ? nome : Nessuno);
        } else if (!fattoriDaSweep) {
            // A stored measure keeps the name it was made with, marked when the file is gone.
            if (!offerto && nome != Nessuno)
                segnalaFattoreMancante(slot);
            ShowComboText(mw::ComboFact(slot), nome);
        } else if (!offerto) {
            ShowComboText(mw::ComboFact(slot), Nessuno);
            if (nome != Nessuno)
                segnalaFattoreMancante(slot);
        } else {
            ShowComboText(mw::ComboFact(slot), nome);
        }

        chiama(upperCalls().ComboFactClick, slot);
        ShowCheck(mw::ChkFact(slot), par.FattoreOn[slot]);
        AggiornaFattoriInCorso = True;
        chiama(upperCalls().ChkFactClick, slot);
        AggiornaFattoriInCorso = 0;
        FacSelTab.On[slot] = CheckValue(mw::ChkFact(slot));
        FacSelTab.Nome[slot] = ComboText(mw::ComboFact(slot));
    }
}

void MostraSommaFattori(int16_t tab) {
    if (tab != TabManual)
        return;
    auto& par = core::g::ParComuniRec;
    // A resumed test adds the factors it was measuring with.
    if (StatoStep2MT > 0) {
        for (int slot = 0; slot < NumFattori; ++slot)
            if (IsChecked(mw::ChkFact(static_cast<int>(slot))))
                par.SommaFattori = 1;
    }
    ShowCheck(mw::ChkSommaFact(), par.SommaFattori);
    if (const auto& somma = upperCalls().ChkSommaFactClick)
        somma();
}

} // namespace panel

} // namespace settings
