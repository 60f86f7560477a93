/*
 * Loads and saves the editor's table for the kind in `TipoTabellaEditor`, one row of `FilePerTipo`
 * giving the folder, extension, captions and slot. Limits and factors pass through a slot of
 * `LimFacTab`, in Hz, on their way between the file and the working list `FreqTabMTRec`, in MHz;
 * the other two kinds hand the path straight to the core readers and writers. Loading neither
 * empties the working list nor refills the grid by itself, so the Load click clears the list first
 * and fills the grid afterwards.
 */
#include "tables/editor/load_save.h"

#include "core/freq_list.h"
#include "core/frm_load_save.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/measure_files.h"
#include "core/number_text.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "settings/queue/working_panel.h"
#include "tables/editor/editor_setup.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/lim_fac_rec.h"
#include "tables/mast_test_state.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace tables {

namespace {

// `slot` is the index in `LimFacTab` for limits and factors; 0 marks a kind that uses no slot. The
// mast table has no save title because its save asks for no name.
struct FileTipo {
    const char* cartella;
    const char* estensione;
    const char* caption;
    const char* titoloLoad;
    const char* titoloSave;
    const char* nomeDefault;
    int16_t slot;
};

// Kinds 0..3.
constexpr FileTipo FilePerTipo[] = {
    {"Limits", "VSL", "Limits: ", "Load Limit", "Save Limit As", "Limit", 1},
    {"Factors", "VSC", "Factors: ", "Load Factor", "Save Factor As", "Factor", 3},
    {"Table", "VSF", "Frequency Table: ", "Load Frequency Table", "Save Frequency Table As",
     "Table", 0},
    {"Mast-Table", "FTM", "Frequency Mast Table: ", "Load Frequency Mast Table", "", "Table", 0},
};

// Null for a kind outside 0..3, which each caller tests before using the row.
const FileTipo* fileTipo() {
    const int16_t tipo = core::g::TipoTabellaEditor;
    return tipo >= 0 && tipo <= 3 ? &FilePerTipo[tipo] : nullptr;
}

QString cartella(const FileTipo& f) {
    return core::g::DirBase + QString::fromLatin1(f.cartella);
}

/// The file of a name given with its extension; empty for a name that is no plain file name.
QString percorso(const FileTipo& f, const QString& nomeConEstensione) {
    return platform::ChildPath(cartella(f), nomeConEstensione);
}

QString conEstensione(const FileTipo& f, const QString& nome) {
    return nome + QLatin1Char('.') + QString::fromLatin1(f.estensione);
}

// The window steps aside while the file dialog is open, its Save, Load and Exit hidden.
class FuoriSchermo {
public:
    // `left_` takes the window's x before the move. On a screen 1920 wide the window goes to x =
    // 3840, its y unchanged.
    explicit FuoriSchermo(FrmTableLimFacFT& editor) : editor_(editor), left_(editor.x()) {
        core::g::FlagChiusuraForm = core::True;
        mostraPulsanti(false);
        const QScreen* screen =
            editor.screen() ? editor.screen() : QGuiApplication::primaryScreen();
        editor.move(2 * (screen ? screen->geometry().width() : 0), editor.y());
    }
    // Runs when the caller's inner block ends, so the window is back in place before any message
    // or grid fill that follows.
    ~FuoriSchermo() {
        mostraPulsanti(true);
        editor_.move(left_, editor_.y());
    }
    FuoriSchermo(const FuoriSchermo&) = delete;
    FuoriSchermo& operator=(const FuoriSchermo&) = delete;

private:
    void mostraPulsanti(bool visibili) {
        editor_.CMBSaveFTAs->setVisible(visibili);
        // For kind 3 Load stays hidden on the way back too.
        editor_.CMBLoadFT->setVisible(visibili && core::g::TipoTabellaEditor != 3);
        editor_.CMBExitFT->setVisible(visibili);
    }
    FrmTableLimFacFT& editor_;
    int left_;
};

// The request and the answer both travel through the global `LoadSaveRec`. An empty result means
// no choice; the Load click adds the extension to the name, while the Save click uses the result
// as the complete file name.
QString chiediNome(FrmTableLimFacFT& editor, const FileTipo& f, bool load) {
    core::CreaDirSenzaErrori(cartella(f) + QLatin1Char('/'));
    core::LoadSaveRec& r = core::g::LoadSaveRec;
    r.Titolo = QString::fromLatin1(load ? f.titoloLoad : f.titoloSave);
    r.Estensione = QString::fromLatin1(f.estensione);
    r.Cartella = QString::fromLatin1(f.cartella) + QLatin1Char('/');
    r.NomeDefault = QString::fromLatin1(f.nomeDefault);
    r.NomeCorrente = editor.NomeProposto;
    r.ModoLoad = load ? core::True : core::False;
    // The limit and factor lists use "NONE" for no table.
    r.NoneVietato = !load && f.slot != 0 ? core::True : core::False;
    r.SoloCartelle = core::False;
    core::FrmLoadSave dialog(&editor);
    dialog.exec();
    return core::g::LoadSaveRec.NomeScelto;
}

// A frequency of 0 marks an unused point and is skipped, which leaves whatever the list held at
// that index: the list must be cleared beforehand.
void caricaSlot(int16_t slot) {
    const LimFacRec& tab = core::g::LimFacTab[slot];
    auto& voci = core::g::FreqTabMTRec.Voci;
    for (int i = 0; i < LimFacRec::NumPunti && i < core::FreqTabMTRec::NumVoci; ++i) {
        if (tab.Freq[i] == 0)
            continue;
        // The file keeps a 32-bit float: 7 significant digits give back the value typed.
        const double hz = core::Val(core::StrSng(tab.Freq[i]));
        // For example, 433.925 MHz is kept as 433924992 Hz, the nearest 32-bit float; its 7-digit
        // text reads as 433925000 and gives 433.925 again.
        voci[i].Frequenza = hz / 1'000'000.0;
        voci[i].Livello = tab.Liv[i];
    }
}

void unitaDaLimite(FrmTableLimFacFT& editor) {
    const LimFacRec& tab = core::g::LimFacTab[1];
    const int16_t u = tab.Unita;
    // A unit index no file of the program holds keeps the editor's unit.
    if (u < 0 || u > 7) {
        SetChkBoxLimLin(editor);
        return;
    }
    XPCombo& lista = *editor.CBXUMTableLim;
    lista.setBlocked(true);
    lista.setCurrentIndex(u);
    lista.setBlocked(false);
    core::g::ParComuniRec.UnitaTabella = u;
    settings::SalvaPannelloLavoro();
    // Unit 3 is the one for which `Lineare` counts: the box then shows the file's own flag, just
    // as `unitaInLimite` writes it back for that unit alone.
    if (u == 3) {
        XPCheck& box = *editor.CHKBoxLimLin;
        box.setBlocked(true);
        box.setChecked(tab.Lineare != 0);
        box.setBlocked(false);
        box.show();
    } else {
        SetChkBoxLimLin(editor);
    }
}

// Copies unused entries as well, so that their zeros overwrite the points of the table the slot
// held before.
void salvaSlot(int16_t slot) {
    LimFacRec& tab = core::g::LimFacTab[slot];
    const auto& voci = core::g::FreqTabMTRec.Voci;
    for (int i = 0; i < LimFacRec::NumPunti && i < core::FreqTabMTRec::NumVoci; ++i) {
        tab.Freq[i] = static_cast<float>(voci[i].Frequenza * 1'000'000.0);
        tab.Liv[i] = voci[i].Livello;
    }
    // A new table in the slot: the interpolators' remembered segment belongs to the old one.
    core::g::SegmentoLimFacTab[size_t(slot)] = 0;
}

void unitaInLimite(FrmTableLimFacFT& editor) {
    LimFacRec& tab = core::g::LimFacTab[1];
    // A unit name that gives no index leaves the slot's unit as it was.
    if (const std::optional<int16_t> unita = UnitaEditorDaNome(editor.CBXUMTableLim->currentText()))
        tab.Unita = *unita;
    // Written as 0 for every other unit, so no flag lingers from the slot's former table.
    tab.Lineare =
        core::g::ParComuniRec.UnitaTabella == 3 && editor.CHKBoxLimLin->isChecked() ? 1 : 0;
}

} // namespace

// The caption changes before the file is looked for, so it shows the name even when the load
// fails. For limits and factors the result is the reader's; for the other kinds true says only
// that the file exists.
bool CaricaFileLimFacFT(FrmTableLimFacFT& editor, const QString& nome) {
    const FileTipo* f = fileTipo();
    if (f == nullptr)
        return false;
    editor.setWindowTitle(QString::fromLatin1(f->caption) + nome);
    const QString path = percorso(*f, conEstensione(*f, nome));
    if (path.isEmpty())
        return false;
    core::g::LoadSaveRec.NomeScelto = path;
    const int16_t tipo = core::g::TipoTabellaEditor;
    if (tipo <= 1) {
        const bool letto = LeggiFileLimFac(path, f->slot);
        // A slot that failed to load is empty: the list then takes nothing from it.
        caricaSlot(f->slot);
        // After a failed read the slot's unit means nothing, so the editor keeps its own.
        if (tipo == 0 && letto)
            unitaDaLimite(editor);
        return letto;
    }
    if (!QFileInfo(path).isFile())
        return false;
    if (tipo == 2)
        core::CaricaFileVSF(path);
    else
        core::CaricaFileFTM(path);
    return true;
}

void CMBLoadFTClick(FrmTableLimFacFT& editor) {
    const FileTipo* f = fileTipo();
    if (f == nullptr)
        return;
    QString nome;
    {
        FuoriSchermo aParte(editor);
        nome = chiediNome(editor, *f, true);
    }
    // Leaving the dialog without a name returns before the list is cleared, so the current points
    // stay.
    if (nome.isEmpty())
        return;
    core::AzzeraFreqLivelli(core::g::FreqTabMTRec);
    editor.NomeProposto = nome;
    const QString path = percorso(*f, conEstensione(*f, nome));
    const bool esiste = !path.isEmpty() && QFileInfo(path).isFile();
    CaricaFileLimFacFT(editor, nome);
    // A file of the wrong length has had its warning from the reader.
    if (!esiste)
        platform::dialogs().MsgBox(MsgTabellaNonCaricata, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, QString(), &editor);
    // Done after a failed load too, so that the grid matches the list cleared above.
    CompilaGrigliaTabFreq(editor);
    RiportaInizioTabella(editor);
}

void CMBSaveFTAsClick(FrmTableLimFacFT& editor) {
    const FileTipo* f = fileTipo();
    if (f == nullptr)
        return;
    const int16_t tipo = core::g::TipoTabellaEditor;
    // Only the mast table's branch sets this name again; after any other outcome it stays empty.
    core::g::NomeTabFreqMT.clear();
    QString risposta;
    {
        FuoriSchermo aParte(editor);
        risposta = tipo == 3 ? QStringLiteral("Table.FTM") : chiediNome(editor, *f, false);
    }
    // No name chosen closes the editor with `RichiestaUscita` true; a completed save closes it
    // with false.
    if (risposta.isEmpty()) {
        editor.RichiestaUscita = true;
        ChiudiEditorDaCodice(editor);
        return;
    }
    const QString path = percorso(*f, risposta);
    // A name that is no plain file name writes nothing and leaves the editor open.
    if (path.isEmpty())
        return;
    // Only the limit and factor writers report a result; the other two kinds count as saved.
    bool salvato = true;
    switch (tipo) {
    case 0:
        // The slot must hold the points and the unit before the write, which is given only the
        // path and the slot number. It keeps them even if the write fails.
        salvaSlot(1);
        unitaInLimite(editor);
        salvato = SalvaFileLimFac(path, 1);
        break;
    case 1:
        salvaSlot(3);
        salvato = SalvaFileLimFac(path, 3);
        break;
    case 2:
        core::SalvaFileVSF(path);
        break;
    default:
        core::g::NomeTabFreqMT = risposta;
        core::g::NomeFileFTMCorrente = risposta;
        // The other kinds have their folder created in `chiediNome`, which the mast table skips.
        core::CreaDirSenzaErrori(cartella(*f) + QLatin1Char('/'));
        core::SalvaFileFTM(path);
        break;
    }
    // A table that could not be written stays open, so that the operator's points are kept.
    if (!salvato) {
        platform::dialogs().MsgBox(MsgTabellaNonSalvata, platform::MsgButtons::OK,
                                   platform::MsgIcon::Exclamation, QString(), &editor);
        return;
    }
    editor.RichiestaUscita = false;
    ChiudiEditorDaCodice(editor);
}

} // namespace tables
