// The presets of `FrmDevice`: the list of Panels/*.DPT, a preset applied from `CBXLoad`, the
// one named in `TxtSave` deleted, and the live configuration saved under the name typed there.

#include "masttable/device_window/frm_device.h"

#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/ordina_elenco_file.h"
#include "core/panel_files.h"
#include "core/positioner_fields.h"
#include "core/safe_files.h"
#include "core/text_entry.h"
#include "core/ultimi_percorsi.h"
#include "masttable/presets/preset_dpt.h"
#include "platform/dialogs.h"
#include "platform/xp_controls.h"

#include <QDir>
#include <QValidator>
#include <algorithm>

namespace masttable {

namespace {

// Keeps the preset files in step with `ListaFileDPT`, which holds their names without extension,
// with `CBXLoad`, and with the last used name, shown in `TxtSave`. `PresetDPTRec` stands between
// file and live fields: loading runs `CaricaPresetDPT` and then `CopiaDaPresetDPT`, saving runs
// `CopiaInPresetDPT` and then `SalvaPresetDPT`. `CBXLoad` only starts a load and is emptied
// afterwards; the current name is read in `TxtSave`.
const QString Estensione = QStringLiteral(".DPT");
const QString Predefinito = QStringLiteral("Untitled");

QString cartellaPanels() {
    return core::g::DirBase + QStringLiteral("Panels/");
}

// Returns a reference to the stored slot itself, so `ricordaUltimo` can assign through it. Readers
// trim the value before they use it.
QString& ultimoPreset() {
    return core::g::UltimiPercorsiRec.Percorso[core::PathSlotMastTable];
}

void ricordaUltimo(const QString& nome) {
    ultimoPreset() = nome;
    core::SalvaFilePTH();
}

/// The name box's filter, applied as the operator types or pastes: the characters no file name
/// takes go at once, and the caret then stands one before where it was.
class FiltroNomePreset : public QValidator {
public:
    using QValidator::QValidator;
    // The answer is `Acceptable` even for an empty text: QLineEdit raises `returnPressed` only for
    // acceptable input, and `salvaPreset` needs it to deal with a blank name.
    State validate(QString& testo, int& caret) const override {
        const QString filtrato = core::EliminaChar(testo, core::CarNonValidiNomeFile);
        if (filtrato != testo) {
            testo = filtrato;
            // With the caret at 3 after a refused third character, the text shrinks to 2 and the
            // caret goes to 2. The clamp holds it inside the text when a paste loses several
            // characters.
            caret = std::clamp(caret - 1, 0, int(testo.size()));
        }
        return Acceptable;
    }
};

// Clears the selection without starting `CBXLoadClick`.
void svuota(XPCombo* combo) {
    combo->setBlocked(true);
    combo->setCurrentIndex(-1);
    combo->setBlocked(false);
}

} // namespace

// Reads the folder again. With no preset there, it writes "Untitled" from the live fields, so the
// list is never left empty.
void FrmDevice::InizElencoFileDPT() {
    ListaFileDPT.clear();
    // The names come unsorted, because `AggiornaCBXLoad` puts them in order afterwards.
    const QStringList file =
        QDir(cartellaPanels()).entryList({"*" + Estensione}, QDir::Files, QDir::NoSort);
    for (const QString& nome : file)
        ListaFileDPT << nome.chopped(Estensione.size());
    if (ListaFileDPT.isEmpty()) {
        ListaFileDPT << Predefinito;
        CopiaInPresetDPT();
        SalvaPresetDPT(Predefinito + Estensione);
        ControllaVarDatiOriginali();
        svuota(CBXLoad);
        MostraNomePreset(Predefinito);
    }
    AggiornaCBXLoad();
}

void FrmDevice::AggiornaCBXLoad() {
    CBXLoad->setBlocked(true);
    CBXLoad->clear();
    // Sorts `ListaFileDPT` itself and not a copy, so the combo and the list keep the same order,
    // on which `DeleteFileParMT` relies to find a neighbour.
    core::OrdinaElencoFile(ListaFileDPT, cartellaPanels(), QStringLiteral("DPT"), 0, false);
    CBXLoad->addItems(ListaFileDPT);
    CBXLoad->setCurrentIndex(-1);
    CBXLoad->setBlocked(false);
}

void FrmDevice::CBXLoadClick() {
    const QString nome = core::Trim(CBXLoad->currentText());
    // A damaged file is only told about: the live fields, the panel and the last name stay.
    if (core::ControllaTextInElenco(nome, ListaFileDPT) &&
        CaricaPresetDPT(nome + Estensione) != EsitoPreset::Danneggiato) {
        if (!nome.isEmpty())
            ricordaUltimo(nome);
        MostraNomePreset(nome);
        core::ConvertiIndiceDeviceMT(core::g::PresetDPTRec.ModelloMT);
        ControllaVarDatiOriginali();
        CopiaDaPresetDPT();
        core::SalvaFileEAM(cartellaPanels() + Predefinito + ".EAM");
        ControllaVarDatiOriginali();
        VisulizzaDatiMastTable();
    }
    // Runs for a refused or damaged preset too, so the combo is empty again after each attempt.
    svuota(CBXLoad);
}

void FrmDevice::DeleteFileParMT() {
    const QString nome = TxtSave->text();
    if (platform::dialogs().MsgBox("Are you sure you want to delete " + nome + " ?",
                                   platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation,
                                   QString(), this) != platform::MsgResult::OK)
        return;
    // The preset to show next is picked while the deleted name is still in the list. From A, B, C,
    // deleting A gives B, and deleting another name gives the entry found by
    // `TrovaIDPrecInElenco`. With A alone the index is min(0, 1) = 0, which is A itself, and the
    // test below turns that into "Untitled".
    QString prossimo;
    if (!ListaFileDPT.isEmpty() && ListaFileDPT.first() == nome)
        prossimo = ListaFileDPT.value(core::MinVar(int(ListaFileDPT.size()) - 1, 1));
    else
        prossimo = ListaFileDPT.value(core::TrovaIDPrecInElenco(nome, ListaFileDPT));
    // The only preset deleted: the list starts again from "Untitled", made from the live fields.
    if (prossimo == nome)
        prossimo = Predefinito;
    const QString percorso = PercorsoPresetDPT(nome + Estensione);
    if (!percorso.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Panels, percorso);
    ricordaUltimo(prossimo);
    // Has to come before the load below: if the last preset has just gone, this call writes the
    // "Untitled" file that is then loaded.
    InizElencoFileDPT();
    svuota(CBXLoad);
    MostraNomePreset(core::Trim(ultimoPreset()));
    const EsitoPreset esito = CaricaPresetDPT(prossimo + Estensione);
    if (esito == EsitoPreset::Creato)
        ControllaVarDatiOriginali();
    if (esito != EsitoPreset::Danneggiato)
        CopiaDaPresetDPT();
    // The configuration now in use becomes the new reference copy of the original data.
    ParComuniOriginali = core::g::ParComuniRec;
    VisulizzaDatiMastTable();
    ControllaVarDatiOriginali();
}

void FrmDevice::MostraNomePreset(const QString& nome) {
    TxtSave->setText(core::EliminaChar(nome, core::CarNonValidiNomeFile));
}

// Saves under the name in the box. If the file of that name is damaged, or `ControllaVarDatiStrMT`
// returns true after it is loaded, the operator is asked before it is replaced.
void FrmDevice::salvaPreset() {
    const QString nome = core::Trim(TxtSave->text());
    // A blank name names no file: the box shows the last preset again and nothing is saved.
    if (nome.isEmpty()) {
        MostraNomePreset(core::Trim(ultimoPreset()));
        return;
    }
    const QString domanda = TxtSave->text() + " already exists." + QChar(13) + "Replace it?";
    int16_t caret = int16_t(TxtSave->cursorPosition());
    // The check below loads the existing file into `PresetDPTRec`; this copy brings the record
    // back if the operator says no.
    const PresetDPTRec copia = core::g::PresetDPTRec;
    const EsitoPreset esito = CaricaPresetDPT(nome + Estensione);
    if (esito == EsitoPreset::Danneggiato || ControllaVarDatiStrMT()) {
        if (platform::dialogs().MsgBox(domanda, platform::MsgButtons::YesNo,
                                       platform::MsgIcon::Exclamation, QString(),
                                       this) != platform::MsgResult::Yes) {
            core::g::PresetDPTRec = copia;
            MostraNomePreset(core::Trim(ultimoPreset()));
            // Setting the text has moved the caret to the end, so its earlier place is restored.
            core::RipristinaSelStartTB(*TxtSave, caret);
            return;
        }
    }
    // The record may still hold the values just read from the file. Without this copy, the old
    // preset would be written back in place of the live one.
    CopiaInPresetDPT();
    SalvaPresetDPT(nome + Estensione);
    ControllaVarDatiOriginali();
    ricordaUltimo(nome);
    InizElencoFileDPT();
    svuota(CBXLoad);
}

// Leaving the box saves only under a name other than the last one, ignoring case. After Enter has
// saved, or the operator has refused, both names agree and nothing is asked a second time.
void FrmDevice::TxtSaveLostFocus() {
    if (core::Trim(TxtSave->text()).toUpper() != core::Trim(ultimoPreset()).toUpper())
        salvaPreset();
}

void FrmDevice::collegaPreset() {
    connect(CBXLoad, &XPCombo::Click, this, &FrmDevice::CBXLoadClick);
    connect(CMBDeleteFileParMT, &XPButton::Click, this, &FrmDevice::DeleteFileParMT);
    // QLineEdit does not take ownership of a validator, so the box is given as its parent and
    // deletes it.
    TxtSave->setValidator(new FiltroNomePreset(TxtSave));
    connect(TxtSave, &QLineEdit::returnPressed, this, &FrmDevice::salvaPreset);
    connect(TxtSave, &XPText::LostFocus, this, &FrmDevice::TxtSaveLostFocus);
}

} // namespace masttable
