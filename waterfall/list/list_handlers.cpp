/*
 * Turns the user's actions on the measure controls into changes of shared state (NomeWFAperto,
 * PercorsoMisuraWF, VistaWF) and then a redraw. CollegaListaWF ties the signals and the key filter
 * to the handlers. A selection or an import stores the open name and path before it calls
 * RidisegnaWFTotale. Deletion and import rebuild the list through CompilaCBXMeasWF, which picks
 * the selected entry by NomeWFAperto, so an import has to set that name first.
 */
#include "waterfall/list/list_handlers.h"

#include "core/common_dialog.h"
#include "core/globals.h"
#include "core/name_checks.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "core/text_entry.h"
#include "platform/atomic_file.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "shell/mode_calls.h"
#include "waterfall/info/trace_info_panel.h"
#include "waterfall/list/measure_list.h"
#include "waterfall/loaded_file.h"
#include "waterfall/markers/markers.h"
#include "waterfall/timeview/frm_wf_time.h"
#include "waterfall/view3d/draw3d.h"
#include "waterfall/view3d/handlers3d.h"
#include "waterfall/view3d/model3d.h"
#include "waterfall/view_state.h"
#include "waterfall/wfa_readers.h"
#include "waterfall/wfa_writer.h"
#include "waterfall/window/control_lock.h"
#include "waterfall/window/frm_waterfall.h"
#include "waterfall/window/level_window.h"
#include "waterfall/window/window_life.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace waterfall {

namespace {

// The handler's own code for Delete. Qt::Key_Delete has another value, so the event filter
// translates one into the other.
constexpr int TastoCanc = 46;
constexpr int IntervalloFuoco = 100;
// 1 << 20 is 1,048,576 bytes: a file of 2.5 MiB goes through in three blocks and is not read whole
// into memory here.
constexpr int64_t BloccoCopia = 1 << 20;
const QString FiltroWF = QStringLiteral("Waterfall (*.WFA)|*.WFA|");

bool registrando() {
    return shell::RegistrazioneWFAttiva != core::False;
}

QString cartellaWF() {
    return core::g::DirBase + QStringLiteral("Waterfall");
}

void messaggio(const QString& testo, platform::MsgButtons pulsanti = platform::MsgButtons::OK) {
    platform::dialogs().MsgBox(testo, pulsanti, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma);
}

void nonSalvato(const QString& path) {
    messaggio(QStringLiteral("Cannot save file ") + QChar('\r') + path);
}

void captionSalvaTraccia(FrmWaterfall& w) {
    if (MarkerVisibileWF == 1)
        CaptionSalvaTracciaWF(w);
}

/// The Delete key of the measure list.
class TastiListaMisure : public QObject {
public:
    // The window is the QObject parent, so it deletes the filter and the filter needs no owner of
    // its own.
    explicit TastiListaMisure(FrmWaterfall& w) : QObject(&w), w_(w) {}

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
            CBXMeasWFKeyDown(w_, TastoCanc);
            // True ends the event here, so the combo box does not act on Delete as well.
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    FrmWaterfall& w_;
};

} // namespace

// The blocks go to a WholeFile, and only commit puts the result in place of the destination. Each
// earlier return therefore leaves the old file standing.
bool CopiaFileWF(const QString& sorgente, const QString& destinazione) {
    QFile in(sorgente);
    if (destinazione.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    platform::WholeFile out(destinazione);
    if (!out.open())
        return false;
    while (!in.atEnd()) {
        const QByteArray blocco = in.read(BloccoCopia);
        // The loop runs only while data remains, so an empty block means a failed read, not the
        // end of the file.
        if (blocco.isEmpty() || !out.write(blocco))
            return false;
    }
    return out.commit();
}

// The path is trimmed first, then the result again, because the base name may start with a blank
// or gain an outer one when characters are removed. "/tmp/ prova.1.WFA" gives " prova.1" and then
// "prova.1": only the last extension goes. The result can be empty, so the import checks the
// destination path made from it.
QString NomeMisuraImportataWF(const QString& path) {
    const QString base = QFileInfo(core::Trim(path)).completeBaseName();
    return core::Trim(core::EliminaChar(base, core::CarNonValidiNomeFile));
}

void CBXMeasWFClick(FrmWaterfall& w) {
    if (!w.FinestraWFPronta || registrando())
        return;
    BloccoDisegnoWF blocco(w);
    // The lock comes before the first change of state, so a selection refused here leaves the open
    // name, zoom and scroll position as they were.
    if (!blocco.ottenuto())
        return;
    VistaWF.ContatoreZoom = -1;
    VistaWF.AzzeraZoomAlRidisegno = true;
    core::ParStandRec& par = core::g::ParStandRec;
    par.NomeWFAperto = w.CBXMeasWF->currentText();
    SalvaOpzioniWF();
    if (w.ScrollWF->value() != 0) {
        VistaWF.PosizioneScroll = 0;
        VistaWF.PosizioneScrollDisegnata = 0;
        // The flag is up only around setValue, so code reacting to the scroll bar can tell this
        // move from the user's. Both stored positions are already 0 by then.
        VistaWF.ScrollDaProgramma = true;
        w.ScrollWF->setValue(0);
        VistaWF.ScrollDaProgramma = false;
    }
    PercorsoMisuraWF = PercorsoFileWF(par.NomeWFAperto);
    RidisegnaWFTotale(w);
    blocco.rilascia();
    captionSalvaTraccia(w);
    w.CBXMeasWF->setFocus();
    w.TimerFocusCBXMeasWF->start(IntervalloFuoco);
}

// Any answer but OK changes nothing. After OK the list is rebuilt even when the name gives no
// path; if the shown measure was deleted, CompilaCBXMeasWF no longer finds its name and opens the
// first entry instead.
void CBXMeasWFKeyDown(FrmWaterfall& w, int tasto) {
    if (tasto != TastoCanc || w.CBXMeasWF->count() == 0)
        return;
    const QString nome = w.CBXMeasWF->currentText();
    const platform::MsgResult risposta = platform::dialogs().MsgBox(
        QStringLiteral("Are you sure you want to delete ") + nome + QStringLiteral(" ?"),
        platform::MsgButtons::OKCancel, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
    if (risposta != platform::MsgResult::OK)
        return;
    VistaWF.ContatoreZoom = -1;
    if (const QString path = PercorsoFileWF(nome); !path.isEmpty())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Waterfall, path);
    CompilaCBXMeasWF(w);
}

void CMBExportClick(FrmWaterfall& w) {
    core::CreaDirSenzaErrori(cartellaWF());
    const QString nome = w.CBXMeasWF->currentText();
    QString proposto = cartellaWF() + QLatin1Char('/') + nome + QStringLiteral(".WFA");
    QString scelto;
    const QString path = core::RichiamaCommonDialog(
        core::CommonDialogSave, FiltroWF, QStringLiteral("Export "), proposto, scelto, &w);
    if (path.isEmpty())
        return;
    const QString sorgente = PercorsoFileWF(nome);
    // The dialog proposes the measure's own place in the archive, so accepting it unchanged would
    // copy the file onto itself. Absolute paths are compared because the same file can be written
    // in more than one way.
    if (QFileInfo(path).absoluteFilePath() == QFileInfo(sorgente).absoluteFilePath())
        return;
    if (!CopiaFileWF(sorgente, path))
        nonSalvato(path);
}

// The checks run from the file's existence to its name, its validity and the question about
// replacing. Nothing in the archive is overwritten and no shared state changes until all have
// passed and the copy is complete.
void CMBImportClick(FrmWaterfall& w) {
    core::CreaDirSenzaErrori(cartellaWF());
    QString proposto = cartellaWF() + QStringLiteral("/Untitled.WFA");
    QString scelto;
    const QString path = core::RichiamaCommonDialog(
        core::CommonDialogOpen, FiltroWF, QStringLiteral("Import "), proposto, scelto, &w);
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        messaggio(path + QChar('\r') + QStringLiteral("NOT FOUND"));
        return;
    }
    const QString base = NomeMisuraImportataWF(path);
    const QString destinazione = PercorsoFileWF(base);
    if (destinazione.isEmpty()) {
        nonSalvato(cartellaWF() + QLatin1Char('/') + base + QStringLiteral(".WFA"));
        return;
    }
    // A file that the list would leave out is not brought in.
    if (!MisuraWFValida(path)) {
        messaggio(core::DetNomeFileSenzaExt(path) + QChar('\r') +
                  QStringLiteral("Not valid measure"));
        return;
    }
    const QStringList elenco = ElencoMisureValideWF();
    // Taken before the copy, since afterwards the archive holds at least the new measure and would
    // no longer count as empty.
    const bool archivioVuoto = elenco.isEmpty();
    for (const QString& nome : elenco) {
        // Names differing only in case count as the same measure: importing "prova" asks about a
        // listed "Prova".
        if (nome.compare(base, Qt::CaseInsensitive) != 0)
            continue;
        const platform::MsgResult risposta = platform::dialogs().MsgBox(
            base + QStringLiteral(" already exists.") + QChar('\r') +
                QStringLiteral("Replace it to?"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, core::g::TitoloProgramma);
        if (risposta == platform::MsgResult::No)
            return;
        break;
    }
    // The old file stays until the copy is whole; one named in another case goes after it.
    const QString vecchio = platform::FindIgnoringCase(cartellaWF(), base + QStringLiteral(".WFA"));
    if (!CopiaFileWF(path, destinazione)) {
        nonSalvato(destinazione);
        return;
    }
    // Where the file system tells case apart, importing Prova over PROVA.WFA leaves two files, and
    // the old one is removed. It stays when it has exactly the new name, as the copy has then
    // replaced it, or when it is the import's own source, such as Prova.wfa in the same folder.
    if (!vecchio.isEmpty() && QFileInfo(vecchio).fileName() != QFileInfo(destinazione).fileName() &&
        QFileInfo(vecchio).absoluteFilePath() != QFileInfo(path).absoluteFilePath())
        core::CancellaFileSenzaErrori(core::AreaProgramma::Waterfall, vecchio);

    core::ParStandRec& par = core::g::ParStandRec;
    // Set before CompilaCBXMeasWF runs, which selects the entry equal to this name; otherwise the
    // previous measure would stay selected.
    par.NomeWFAperto = base;
    SalvaOpzioniWF();
    VistaWF.ContatoreZoom = -1;
    PercorsoMisuraWF = destinazione;
    if (archivioVuoto)
        VisualizzaWF3D(w, true);
    AbilitaControlliWF(w);
    CompilaCBXMeasWF(w);
    RidisegnaWFTotale(w);
    if (MarkerVisibileWF == 0)
        w.CBXMeasWF->setFocus();
    else
        captionSalvaTraccia(w);
}

// Cleans the name while it is typed. The signals are blocked for the whole handler, because each
// setText would otherwise call it again.
void TBNameMeasWFChange(FrmWaterfall& w) {
    XPText& box = *w.TBNameMeasWF;
    const QSignalBlocker blocco(&box);
    int16_t cursore = int16_t(box.cursorPosition());
    const QString pulito = core::Trim(box.text());
    if (pulito != box.text()) {
        box.setText(pulito);
        core::RipristinaSelStartTB(box, cursore);
    }
    const QString senzaVietati = core::EliminaChar(pulito, core::CarNonValidiNomeFile);
    if (senzaVietati != pulito) {
        box.setText(senzaVietati);
        // The cursor steps back over the character just removed: typing "/" after "ab" puts it at
        // 3, and with "ab" left it returns to 2.
        cursore = int16_t(cursore - 1);
        core::RipristinaSelStartTB(box, cursore);
    }
}

// An empty box becomes "Untitled", so the stored name of the next recording is not empty. The
// signals are blocked only for that replacement.
void TBNameMeasWFConferma(FrmWaterfall& w) {
    XPText& box = *w.TBNameMeasWF;
    if (box.text().isEmpty()) {
        const QSignalBlocker blocco(&box);
        box.setText(QStringLiteral("Untitled"));
    }
    core::g::ParStandRec.NomeMisuraWF = box.text();
    SalvaOpzioniWF();
    ControllaVarWF(w);
}

void CBXUnitaDiMisuraClick(FrmWaterfall& w) {
    CalcolaConstGrafWF(int16_t(w.CBXUnitaDiMisura->currentIndex()));
    NomeUnitaWF = w.CBXUnitaDiMisura->currentText();
    // While the unit list is being loaded the constants and the unit name are still set, but
    // nothing is redrawn.
    if (w.CaricamentoUnitaWF)
        return;
    // Without a measure to show there is nothing to redraw (the file check would only say so).
    if (!MisuraMostrataEsiste())
        return;
    BloccoDisegnoWF blocco(w);
    if (!blocco.ottenuto())
        return;
    RidisegnaWFTotale(w);
}

// The window is also the context object of the connections, so they end with it and no lambda runs
// on a destroyed window. Enter and the loss of focus share one handler, so the same name may be
// confirmed twice.
void CollegaListaWF(FrmWaterfall& w) {
    FrmWaterfall* f = &w;
    QObject::connect(w.CBXMeasWF, &XPCombo::Change, f, [f] { CBXMeasWFClick(*f); });
    w.CBXMeasWF->installEventFilter(new TastiListaMisure(w));
    QObject::connect(w.CMBExport, &QPushButton::clicked, f, [f] { CMBExportClick(*f); });
    QObject::connect(w.CMBImport, &QPushButton::clicked, f, [f] { CMBImportClick(*f); });
    QObject::connect(w.TBNameMeasWF, &XPText::Change, f, [f] { TBNameMeasWFChange(*f); });
    QObject::connect(w.TBNameMeasWF, &QLineEdit::returnPressed, f,
                     [f] { TBNameMeasWFConferma(*f); });
    QObject::connect(w.TBNameMeasWF, &XPText::LostFocus, f, [f] { TBNameMeasWFConferma(*f); });
    QObject::connect(w.CBXUnitaDiMisura, &XPCombo::Change, f, [f] { CBXUnitaDiMisuraClick(*f); });
}

} // namespace waterfall
