#include "tables/editor/import_text.h"

#include "core/common_dialog.h"
#include "core/freq_list.h"
#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/safe_files.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "platform/flex_grid.h"
#include "platform/win1252.h"
#include "platform/xp_button.h"
#include "platform/xp_combo.h"
#include "platform/xp_text.h"
#include "shell/main_controls.h"
#include "tables/editor/box_placement.h"
#include "tables/editor/edit_keys.h"
#include "tables/editor/editor_setup.h"
#include "tables/editor/editor_window.h"
#include "tables/editor/frm_table_lim_fac_ft.h"
#include "tables/editor/grid_display.h"
#include "tables/editor/value_reading.h"

#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace tables {

namespace {

constexpr int MaxPunti = core::FreqTabMTRec::NumVoci;
/// No number line is this long; a longer one is kept short in memory and counted invalid, so
/// that a binary file without line breaks cannot fill the memory.
constexpr qsizetype MaxLunghezzaRiga = 4096;

/// The lines of a text file, one at a time: a line ends at CR LF, CR or LF (files written on
/// Linux end their lines with LF alone, and reading them as one line would join numbers).
class LettoreRighe {
public:
    explicit LettoreRighe(QIODevice& in) : in_(in) {}

    /// False at the end of the file.
    bool Leggi(QByteArray& riga, bool& troppoLunga) {
        riga.clear();
        troppoLunga = false;
        if (!AltreRighe())
            return false;
        while (AltreRighe()) {
            const char c = buf_[pos_++];
            if (c == '\n')
                return true;
            if (c == '\r') {
                if (AltreRighe() && buf_[pos_] == '\n')
                    ++pos_;
                return true;
            }
            if (riga.size() < MaxLunghezzaRiga)
                riga += c;
            else
                troppoLunga = true;
        }
        return true;
    }

    bool AltreRighe() {
        if (pos_ < buf_.size())
            return true;
        buf_ = in_.read(64 * 1024);
        pos_ = 0;
        return !buf_.isEmpty();
    }

private:
    QIODevice& in_;
    QByteArray buf_;
    qsizetype pos_ = 0;
};

/// A signed decimal number with an optional exponent, within the double range.
bool NumeroValido(const QString& testo) {
    return TestoSoloNumero(testo) && std::isfinite(core::Val(testo));
}

/// The number text of a value, its first "," read as "." and every blank or tab at its ends
/// dropped.
QString TestoNumero(QString testo) {
    return core::NormalizzaSepDec(testo).trimmed();
}

/// The frequency the commit stores for a valid text: its magnitude within 0.00001..18000 MHz.
double FreqMemorizzata(const QString& testo) {
    const double f = std::clamp(std::abs(core::Val(testo)), 0.00001, 18000.0);
    return LeggiValoreCella(TestoValoreCella(f)).value_or(f);
}

int VociConFreq(double frequenza) {
    const auto& voci = core::g::FreqTabMTRec.Voci;
    return int(std::count_if(voci.begin(), voci.end(), [&](const core::FreqTabMTEntry& v) {
        return v.Frequenza == frequenza;
    }));
}

void Digita(FrmTableLimFacFT& editor, const QString& testo) {
    editor.TBCella->setText(testo);
    TBCellaKeyDown(editor, 13, 0);
}

void Avviso(const QString& testo) {
    platform::dialogs().MsgBox(testo, platform::MsgButtons::OK, platform::MsgIcon::Exclamation,
                               core::g::TitoloProgramma);
}

void MostraPulsantiImport(FrmTableLimFacFT& editor, bool visibili) {
    for (XPButton* pulsante :
         {editor.CMBSaveFTAs, editor.CMBSaveFTAsText, editor.CMBSaveFTAsPDF, editor.CMBSaveFTAsRTF,
          editor.CMBLoadFT, editor.CMBLoadFromTXTFT, editor.CMBExitFT})
        pulsante->setVisible(visibili);
}

void PosizionaBarraImport(FrmTableLimFacFT& editor) {
    namespace twips = shell::twips;
    const XPButton* rimuovi = editor.CMBRemoveRowTab;
    twips::Move(editor.PBFreqTable, twips::Left(rimuovi),
                twips::Top(rimuovi) - 100 - twips::Height(editor.PBFreqTable),
                twips::Width(rimuovi), twips::Height(editor.PBFreqTable));
}

/// The end of an import: the grid, box and buttons as the kind has them.
void ConcludiImport(FrmTableLimFacFT& editor, int16_t tipo) {
    core::g::ImportTabInCorso = false;
    editor.TabFreqTable->show();
    editor.TBCella->show();
    if (tipo == 0) {
        editor.CBXUMTableLim->show();
        PosizionaCBXUMTableLim(editor);
    }
    editor.PBFreqTable->hide();
    editor.CMBStop->hide();
    MostraPulsantiTipo(editor);
}

struct RapportoRighe {
    QString testo;
    int conteggio = 0;

    void Aggiungi(long long numeroRiga) {
        ++conteggio;
        if (conteggio <= 15)
            testo += core::StrInt(numeroRiga) + QLatin1Char('\r');
        else if (conteggio == 16)
            testo += core::StrInt(numeroRiga) + QStringLiteral("...\r");
    }
};

/// Reads the line and enters its point; false for an invalid line. A duplicate the list cannot
/// take is skipped as valid.
bool ImportaRiga(FrmTableLimFacFT& editor, int16_t tipo, const QString& riga, bool& inserito) {
    inserito = false;
    const int16_t sep = TrovaSepValueTabTXT(riga);
    if (tipo == 2) {
        const QString freq = TestoNumero(sep > 0 ? riga.left(sep - 1) : riga);
        if (!NumeroValido(freq))
            return false;
        if (VociConFreq(FreqMemorizzata(freq)) > 0)
            return true;
        Digita(editor, freq);
        inserito = true;
        return true;
    }
    if (sep == 0)
        return false;
    const QString freq = TestoNumero(riga.left(sep - 1));
    qsizetype inizioLivello = sep - 1;
    while (inizioLivello < riga.size() && QStringLiteral(" \t;:").contains(riga.at(inizioLivello)))
        ++inizioLivello;
    const QString livello = TestoNumero(riga.mid(inizioLivello));
    if (!NumeroValido(freq) || !NumeroValido(livello))
        return false;
    // A limit may hold a frequency twice, as a step; a factor once.
    if (VociConFreq(FreqMemorizzata(freq)) >= (tipo == 0 ? 2 : 1))
        return true;
    Digita(editor, freq);
    Digita(editor, livello);
    editor.TabFreqTable->SetRow(editor.TabFreqTable->Rows() - 1);
    editor.TabFreqTable->SetCol(1);
    PosizionaTBCella(editor);
    inserito = true;
    return true;
}

} // namespace

int16_t TrovaSepValueTabTXT(const QString& riga) {
    for (const QChar sep :
         {QLatin1Char(' '), QLatin1Char('\t'), QLatin1Char(';'), QLatin1Char(':')}) {
        const qsizetype pos = riga.indexOf(sep);
        if (pos >= 0)
            return static_cast<int16_t>(std::min<qsizetype>(pos + 1, INT16_MAX));
    }
    return 0;
}

void CMBLoadFromTXTFTClick(FrmTableLimFacFT& editor) {
    const int16_t tipo = core::g::TipoTabellaEditor;
    static const char* const cartelle[] = {"Limits/", "Factors/", "Table/"};
    if (tipo < 0 || tipo > 2)
        return;
    const QString cartella = core::g::DirBase + QLatin1String(cartelle[tipo]);
    core::CreaDirSenzaErrori(cartella);
    QString proposta = cartella + QStringLiteral("Table.TXT");
    QString scelto;
    const QString percorso = core::RichiamaCommonDialog(
        core::CommonDialogOpen, QStringLiteral("Text File (*.TXT)|*.TXT|"),
        QStringLiteral("Open from Text"), proposta, scelto);
    if (percorso.isEmpty())
        return;
    // Opened before the list is cleared, so that a file that cannot be read loses nothing.
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        Avviso(QStringLiteral("Cannot open file \r") + percorso);
        return;
    }

    QPointer<FrmTableLimFacFT> finestra(&editor);
    editor.TabFreqTable->hide();
    core::g::ImportTabInCorso = true;
    core::AzzeraFreqLivelli(core::g::FreqTabMTRec);
    CompilaGrigliaTabFreq(editor);
    RiportaInizioTabella(editor);
    editor.TBCella->hide();
    editor.CBXUMTableLim->hide();
    editor.PBFreqTable->setProperty("Min", 0);
    editor.PBFreqTable->setProperty("Max", MaxPunti - 1);
    editor.PBFreqTable->setProperty("Value", 0);
    editor.PBFreqTable->show();
    MostraPulsantiImport(editor, false);
    editor.CMBStop->show();
    editor.StopImport = false;

    LettoreRighe righe(file);
    RapportoRighe rapporto;
    long long numeroRiga = 0;
    int punti = 0;
    QByteArray byteRiga;
    bool troppoLunga = false;
    while (righe.Leggi(byteRiga, troppoLunga)) {
        ++numeroRiga;
        const QString riga = core::Trim(platform::FromAnsi(byteRiga));
        PosizionaBarraImport(editor);
        bool inserito = false;
        if (troppoLunga || !ImportaRiga(editor, tipo, riga, inserito)) {
            rapporto.Aggiungi(numeroRiga);
            continue;
        }
        if (!inserito)
            continue;
        editor.TBCella->hide();
        editor.CBXUMTableLim->hide();
        platform::DoEvents();
        // A window deleted while the events ran is touched no more.
        if (finestra.isNull()) {
            core::g::ImportTabInCorso = false;
            return;
        }
        // Cancel, or the window closed meanwhile: the points entered so far stay.
        if (editor.StopImport || !editor.isVisible()) {
            editor.StopImport = false;
            break;
        }
        ++punti;
        editor.PBFreqTable->setProperty("Value", punti);
        if (core::ContaVociUsate(core::g::FreqTabMTRec) >= MaxPunti && righe.AltreRighe()) {
            Avviso(QStringLiteral("Too many frequencies\rMax 202 frequencies"));
            break;
        }
    }
    file.close();
    ConcludiImport(editor, tipo);

    if (rapporto.conteggio > 0)
        Avviso(QStringLiteral("Line File: ") + core::DetNomeFileSenzaExt(percorso) +
               QLatin1Char('.') + core::DetEstensione(percorso) + QStringLiteral("\r\r") +
               rapporto.testo + QStringLiteral("\rNot valid value"));
}

} // namespace tables
