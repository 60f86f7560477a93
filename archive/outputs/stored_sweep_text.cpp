/*
 * Writes a stored sweep as a text table, one line per frequency point that has a level. The calls
 * run Apri, then IniziaRange before each range, Punto for its points, and Chiudi at the end. Punto
 * builds the row in column order (frequency, displayed detectors, factor copies) and passes it to
 * ScriviRigaTXTSweep, which uses the point number to decide whether headings or a blank line go
 * first. Finished lines gather in a buffer that goes to the file in blocks. The number of the last
 * line written is shared by the whole program, not kept per export.
 */
#include "archive/outputs/stored_sweep_text.h"

#include "archive/tree/tree_state.h"
#include "core/globals.h"
#include "core/number_text.h"
#include "core/path_names.h"
#include "core/text_export.h"
#include "graph/marker_readout.h"
#include "graph/scale.h"
#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "platform/clock.h"
#include "platform/do_events.h"
#include "platform/win1252.h"
#include "settings/rules/model_texts.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/command_switches.h"

#include <chrono>
#include <cmath>
#include <cstring>

namespace archive {

namespace {

constexpr int Cella = CelleLivelloTXT::Cella;
constexpr int16_t AncillareMastTable = 5;
/// The offset that writes a value without the "---" floor.
constexpr float SenzaSoglia = -1000;
constexpr double IntervalloProgressoS = 0.1;
/// Bytes gathered before they go to the file.
constexpr qsizetype BloccoScrittura = 1 << 16;
const QByteArray FineRiga = QByteArrayLiteral("\r\n");

/// The number of the last data line written, kept for the whole program.
int32_t UltimaRigaScritta = 0;

double ora() {
    return std::chrono::duration<double>(platform::clock().now()).count();
}

// A text of 11 characters or more is returned whole, never cut.
QString aSinistra(const QString& testo) {
    return testo.size() >= Cella ? testo : testo + QString(Cella - testo.size(), QLatin1Char(' '));
}

/// A column after the first: the separator, then the text right-aligned.
void colonna(QString& riga, const QString& separatore, const QString& testo) {
    riga += separatore;
    if (testo.size() < Cella)
        riga += QString(Cella - testo.size(), QLatin1Char(' '));
    riga += testo;
}

/// A data column whose text scrivi writes: the separator, then the text right-aligned.
template <typename Scrivi> void colonna(RigaTXT& riga, char separatore, Scrivi scrivi) {
    // Must hold as many blanks as Cella, eleven now. With a larger Cella the array would end in
    // zero bytes, which would then be written into the row.
    static constexpr char Blanks[Cella + 1] = "           ";
    core::NumberBytes testo;
    scrivi(testo);
    riga.append(separatore);
    if (testo.size() < Cella)
        riga.append(Blanks, Cella - testo.size());
    riga.append(testo.constData(), testo.size());
}

void colonna(RigaTXT& riga, char separatore, const char* testo) {
    colonna(riga, separatore,
            [testo](RigaTXT& r) { r.append(testo, qsizetype(std::strlen(testo))); });
}

/// The export separator as the byte it is written as.
char separatoreTXT() {
    // Data rows take only the first character of the separator, which therefore must not be empty;
    // the heading lines use the whole text.
    return core::DetSeparatoreTXT().at(0).toLatin1();
}

bool sogliaDisattivata() {
    return shell::NoLevelThreshold != 0;
}

// Headings are converted to the ANSI code page here, while data rows are already bytes and are
// appended as they stand.
void scriviRiga(QByteArray& uscita, const QString& testo) {
    uscita += platform::ToAnsi(testo);
    uscita += FineRiga;
}

void scriviRiga(QByteArray& uscita, const RigaTXT& testo) {
    uscita.append(testo.constData(), testo.size());
    uscita += FineRiga;
}

QWidget* barra() {
    return modes::mw::PBTimerSweep(0);
}

} // namespace

// The answer is also 0 when no detector is displayed. That adds no mast and table columns, because
// AggiungiColonnaDetTXT leaves at once for a detector that is not displayed.
int16_t DetUltimoDetVisibile() {
    for (int16_t d = int16_t(settings::DetVisSweep.size()) - 1; d >= 0; --d)
        if (settings::DetVisSweep[size_t(d)] == 1)
            return d;
    return 0;
}

bool VistaMastTableTXT() {
    return core::g::ParComuniRec.Accessorio == AncillareMastTable && graph::TipoNodoMTSel > 0 &&
           graph::SottoTipoNodoMTSel == 0;
}

void IniziaRigaTXTSweep(IntestazioniTXT& intestazioni, RigaTXT& riga, double f, bool& dati,
                        float riferimento) {
    static const QString frequenza = aSinistra(QStringLiteral("Frequency"));
    static const QString mhz = aSinistra(QStringLiteral("  [MHz]  "));
    // Past the first point they hold these texts already: no copy at every point.
    if (!intestazioni[0].isSharedWith(frequenza))
        intestazioni[0] = frequenza;
    if (!intestazioni[1].isSharedWith(mhz))
        intestazioni[1] = mhz;
    riga.clear();
    core::AggiungiFreqTXT(riga, riferimento, f);
    // The blanks go after the frequency, so this column is left-aligned, unlike those that follow.
    if (riga.size() < Cella)
        riga.resize(Cella, ' ');
    // Stays false until a detector column finds a level; factor values do not set it, so a point
    // with factors alone gets no line.
    dati = false;
}

void AggiungiColonnaDetTXT(int16_t d, int32_t punto, IntestazioniTXT& intestazioni, RigaTXT& riga,
                           bool& dati, const LivelliDet& livelli, const PosMTRec& pos,
                           CelleLivelloTXT& celle) {
    if (d < 0 || d > 5 || settings::DetVisSweep[size_t(d)] != 1)
        return;
    const QString sep = core::DetSeparatoreTXT();
    const char sepDati = separatoreTXT();
    // The mast and table columns follow the last displayed detector, which relies on the detectors
    // being added in rising order.
    const bool ultimoMT = VistaMastTableTXT() && d == DetUltimoDetVisibile();
    if (punto == 0) {
        colonna(intestazioni[0], sep, rxlink::TabNomiDet[size_t(d)].Nome);
        colonna(intestazioni[1], sep,
                QLatin1Char('[') + settings::DetTestoUnitaLivello() + QLatin1Char(']'));
        if (ultimoMT) {
            colonna(intestazioni[0], sep, QStringLiteral("Mast"));
            colonna(intestazioni[0], sep, QStringLiteral("Table"));
            colonna(intestazioni[1], sep, QStringLiteral("[cm]"));
            colonna(intestazioni[1], sep, QStringLiteral("[Deg]"));
        }
    }
    const int16_t livello = livelli[size_t(d)];
    if (livello > LivelloNessuno) {
        // The level in dB is the stored level less the sample offset, floored with it.
        const float offset = core::g::ScalaGrafRec.OffsetCampioni;
        const bool senzaSoglia = sogliaDisattivata();
        riga.append(sepDati);
        // A stored level of 5000 with an offset of 1000 is shown as (5000 - 1000) / 100 = 40 dB.
        celle.Aggiungi(riga, livello, offset, offset, senzaSoglia);
        dati = true;
    } else {
        // One cell a column: a missing level of a mast-table view too.
        colonna(riga, sepDati, "");
    }
    // Positions are written even when the level is missing, so the row keeps as many columns as
    // the headings.
    if (ultimoMT) {
        colonna(riga, sepDati, [&](RigaTXT& r) { core::AggiungiPosizioneTXT(r, pos.Mast); });
        colonna(riga, sepDati, [&](RigaTXT& r) { core::AggiungiPosizioneTXT(r, pos.Table); });
    }
}

void AggiungiColonneFacTXT(int32_t punto, IntestazioniTXT& intestazioni, RigaTXT& riga, double f,
                           std::vector<CopiaFattore>& copie, std::vector<CursoreFattore>& cursori,
                           CelleLivelloTXT& celle) {
    const QString sep = core::DetSeparatoreTXT();
    const char sepDati = separatoreTXT();
    const bool senzaSoglia = sogliaDisattivata();
    const auto hz = float(f * 1000000.0);
    // Each cursor belongs to the copy at the same index. Once the sizes agree this changes
    // nothing, and the cursors keep their segment from point to point.
    cursori.resize(copie.size());
    for (size_t k = 0; k < copie.size(); ++k) {
        CopiaFattore& c = copie[k];
        if (c.estremi.Contiene(hz)) {
            const int16_t valore = cursori[k].Valore(c, hz);
            riga.append(sepDati);
            // Factors are stored in hundredths without an offset: 1234 gives 12.34 dB. Levels and
            // factors have cell tables of their own, as sharing one would reset it at each change
            // of offset.
            celle.Aggiungi(riga, valore, 0, SenzaSoglia, senzaSoglia);
        } else {
            colonna(riga, sepDati, "---");
        }
        if (punto == 0) {
            colonna(intestazioni[0], sep, c.titolo.left(Cella));
            colonna(intestazioni[1], sep, QStringLiteral("[dB]"));
        }
    }
}

QString DetTitoloTXTSweep(const QString& dataOra) {
    const QString titolo = core::DetNomeFileSenzaExt(core::Trim(core::g::ParStandRec.NomeMisura));
    if (!CaptionNodoSel.isEmpty())
        return titolo + QStringLiteral(" (") + CaptionNodoSel + QStringLiteral(") ") + dataOra;
    return titolo + QLatin1Char(' ') + dataOra;
}

// Point 0 opens a range and settles what stands above it; later points only add their line, with a
// blank line before it where points were skipped.
void ScriviRigaTXTSweep(bool dati, bool intestazione, int32_t punto, QByteArray& uscita,
                        const IntestazioniTXT& intestazioni, const RigaTXT& riga,
                        const QString& caption) {
    if (punto == 0) {
        if (intestazione) {
            core::ParComuniRec& par = core::g::ParComuniRec;
            // The four texts are cut at their first zero character in the shared record itself, so
            // later readers see the cut texts too.
            par.ReleaseSWMisura = core::TagliaAlChr0(par.ReleaseSWMisura);
            par.ReleaseFWMisura = core::TagliaAlChr0(par.ReleaseFWMisura);
            par.TestoMisura2 = core::TagliaAlChr0(par.TestoMisura2);
            par.TestoMisura1 = core::TagliaAlChr0(par.TestoMisura1);
            scriviRiga(uscita, caption);
            // A text shorter than the eight characters of the label cannot name a release and is
            // left out.
            if (par.ReleaseSWMisura.size() >= QStringLiteral("Rel. SW ").size())
                scriviRiga(uscita, par.ReleaseSWMisura);
            if (par.ReleaseFWMisura.size() >= QStringLiteral("Rel. FW ").size())
                scriviRiga(uscita, par.ReleaseFWMisura);
            // The identification text, then the receiver's serial number.
            if (!par.TestoMisura2.isEmpty() && !par.TestoMisura1.isEmpty())
                scriviRiga(uscita,
                           par.TestoMisura2 + QStringLiteral("   S/N: ") + par.TestoMisura1);
            scriviRiga(uscita, QString());
            scriviRiga(uscita, intestazioni[0]);
            scriviRiga(uscita, intestazioni[1]);
            scriviRiga(uscita, QString());
        } else if (UltimaRigaScritta > 0) {
            // A further range is set off by a blank line only if the range before it wrote a line
            // after its point 0.
            scriviRiga(uscita, QString());
        }
        if (dati)
            scriviRiga(uscita, riga);
        UltimaRigaScritta = 0;
        return;
    }
    if (!dati)
        return;
    // The first line after point 0 counts as its own predecessor, so no blank line comes before it
    // however many points were skipped.
    if (UltimaRigaScritta == 0)
        UltimaRigaScritta = punto;
    if (punto - UltimaRigaScritta >= 2)
        scriviRiga(uscita, QString());
    scriviRiga(uscita, riga);
    UltimaRigaScritta = punto;
}

void ImpostaPBTimerSweepTXT(double start, double stop, double step) {
    QWidget* b = barra();
    if (!b)
        return;
    b->setVisible(true);
    b->setProperty("ValueMin", 0);
    // The number of points, both ends included: 30 to 31 by 0.25 gives 4 + 1 = 5. The step must
    // not be 0.
    b->setProperty("ValueMax", core::RoundHalfEven((stop - start) / step + 1));
    b->setProperty("Value", 0);
}

bool EsportazioneTXT::Apri(const QString& percorso, bool conHeader, const QString& dataOra) {
    file_.emplace(percorso);
    // Opening comes first, so a failure returns before any factor copy is read; file_ stays set
    // and Esito can still report the result.
    if (!file_->open())
        return false;
    if (conHeader)
        uscita_ = core::TestoHeaderTXT();
    // The extra 4096 bytes leave room for the row that takes the buffer past the block size before
    // it is emptied.
    uscita_.reserve(BloccoScrittura + 4096);
    copie_ = LeggiCopieFattori();
    cursori_.assign(copie_.size(), CursoreFattore());
    caption_ = DetTitoloTXTSweep(dataOra);
    intestazione_ = true;
    prossimoProgresso_ = ora();
    return true;
}

void EsportazioneTXT::IniziaRange(double start, double stop, double step) {
    ImpostaPBTimerSweepTXT(start, stop, step);
    // Back at 0, the next point builds the headings again, but intestazione_ stays false after the
    // first point, so they are not written twice.
    punto_ = 0;
}

void EsportazioneTXT::Punto(const LivelliDet& livelli, const PosMTRec& pos, double f,
                            float riferimento) {
    bool dati = false;
    IniziaRigaTXTSweep(intestazioni_, riga_, f, dati, riferimento);
    for (int16_t d = 0; d < 6; ++d)
        AggiungiColonnaDetTXT(d, punto_, intestazioni_, riga_, dati, livelli, pos, celleDet_);
    AggiungiColonneFacTXT(punto_, intestazioni_, riga_, f, copie_, cursori_, celleFattori_);
    ScriviRigaTXTSweep(dati, intestazione_, punto_, uscita_, intestazioni_, riga_, caption_);
    // Cleared even if the first point had no level, since the headings were written regardless.
    intestazione_ = false;
    ++punto_;
    if (uscita_.size() >= BloccoScrittura)
        scarica();
    // The clock is read only every 256 points, and the bar then moves at most once per 0.1 s.
    if ((punto_ & 0xFF) == 0 && ora() >= prossimoProgresso_) {
        prossimoProgresso_ = ora() + IntervalloProgressoS;
        platform::DoEvents();
        if (QWidget* b = barra()) {
            b->setProperty("Value", punto_);
            b->setProperty("Caption", QStringLiteral("Creating File ... Please wait"));
        }
    }
}

void EsportazioneTXT::scarica() {
    if (!uscita_.isEmpty() && file_->write(uscita_))
        scritto_ = true;
    // resize(0) keeps the reserved memory for the next block, where clear() would release it.
    uscita_.resize(0);
}

bool EsportazioneTXT::Chiudi() {
    scarica();
    if (!scritto_) {
        // The result is taken before the file is discarded. With nothing written, true means that
        // no error occurred, not that a file was made.
        const bool integro = bool(file_->result());
        file_->discard();
        return integro;
    }
    return file_->commit();
}

platform::WriteResult EsportazioneTXT::Esito() const {
    return file_ ? file_->result() : platform::WriteResult{};
}

} // namespace archive
