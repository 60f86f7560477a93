/*
 * Turns the selected factors into one table of frequencies and levels and writes it to the
 * receiver point by point. `ImpostaCFSweep` drives the steps: it loads the factor files, merges
 * them, checks the size of the result, opens the link, stops a running sweep, writes the points
 * and finally sends the name. The merge reads the factors from `LimFacTab`, so they must be loaded
 * before it runs. Frequencies and levels travel as two parallel lists that have to stay equal in
 * length.
 */
#include "sweep/checks/factor_programming.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/error_display.h"
#include "link/identification.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/do_events.h"
#include "settings/main_window_controls.h"
#include "sweep/checks/check_messages.h"
#include "sweep/main_window_controls.h"
#include "tables/lim_fac_interp.h"
#include "tables/lim_fac_rec.h"
#include "tables/receiver_limits.h"

#include <QFrame>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace sweep {

namespace {

// Each attempt sends the whole table again from its first point.
constexpr int TentativiVeloci = 3;

// Seven factors of extreme levels must not wrap around into a plausible correction.
int16_t Satura(int valore) {
    // A sum of 35000 becomes 32767; a plain conversion to 16 bits would turn it into -30536.
    return int16_t(std::clamp(valore, int(std::numeric_limits<int16_t>::min()),
                              int(std::numeric_limits<int16_t>::max())));
}

// Factor numbers 0 to 6 live in slots 3 to 9 of `LimFacTab`.
const tables::LimFacRec& TabellaFattore(int16_t k) {
    return core::g::LimFacTab[k + 3];
}

// Compares for exact equality, as `UnisciFattori` does with `indexOf`; both must agree on what
// counts as the same frequency, or a factor would be added twice or left out.
bool HaPuntoA(int16_t k, float freq) {
    const auto& f = TabellaFattore(k).Freq;
    return std::find(f.begin(), f.end(), freq) != f.end();
}

// The factor's points in its own order without the empty entries.
QList<std::pair<float, int16_t>> PuntiFattore(int16_t k) {
    QList<std::pair<float, int16_t>> punti;
    const tables::LimFacRec& t = TabellaFattore(k);
    for (int i = 0; i < tables::LimFacRec::NumPunti; ++i)
        if (t.Freq[i] != 0)
            punti.append({t.Freq[i], t.Liv[i]});
    return punti;
}

// Counts a step's frequency once and ignores zeros: 30, 30, 40 gives 2.
int DifferentiFrequenze(const QList<float>& freq) {
    QList<float> viste;
    for (float f : freq)
        if (f != 0 && !viste.contains(f))
            viste.append(f);
    return int(viste.size());
}

void ImpostaProgresso(int valore) {
    if (QWidget* bar = mw::PBTreeView())
        bar->setProperty("Value", float(valore));
}

// Shows the bar for the writing and gives the common column room for it; the column gets its
// height back and the bar hides when the writing ends, whichever way.
class ProgressoScrittura {
public:
    explicit ProgressoScrittura(int ultimoIndice) : bar_(mw::PBTreeView()) {
        if (!bar_)
            return;
        bar_->setProperty("ValueMin", 0.0f);
        bar_->setProperty("ValueMax", float(ultimoIndice));
        bar_->setProperty("Value", 0.0f);
        bar_->setProperty("Caption", QStringLiteral("Store Conv Factor"));
        if ((colonna_ = settings::mw::FrmPosCom())) {
            // The height is saved before resizing because the destructor sets exactly this value
            // again.
            altezza_ = colonna_->height();
            colonna_->resize(colonna_->width(), altezza_ + bar_->height() + 100);
        }
        bar_->show();
    }
    ~ProgressoScrittura() {
        if (!bar_)
            return;
        bar_->hide();
        bar_->setProperty("Caption", QString());
        if (colonna_)
            colonna_->resize(colonna_->width(), altezza_);
    }
    // A copy would hide the bar and reset the column a second time, at the end of its own life.
    ProgressoScrittura(const ProgressoScrittura&) = delete;
    ProgressoScrittura& operator=(const ProgressoScrittura&) = delete;

private:
    QWidget* bar_;
    QFrame* colonna_ = nullptr;
    int altezza_ = 0;
};

} // namespace

// The name is trimmed before the comparison, so "NONE" padded with blanks is dropped too.
QList<int16_t> DetFattoriSelezionati() {
    QList<int16_t> scelti;
    const core::ParComuniRec& p = core::g::ParComuniRec;
    for (int16_t k = 0; k < int16_t(p.FattoreOn.size()); ++k)
        if (p.FattoreOn[k] == 1 && p.NomeFattore[k].trimmed() != QStringLiteral("NONE"))
            scelti.append(k);
    return scelti;
}

float DetValoreVettore(const QList<float>& valori, int16_t index) {
    return index >= 0 && index < valori.size() ? valori[index] : -1.0f;
}

// A factor with its own point at `freq` is skipped because `UnisciFattori` adds that point when it
// reaches the factor; adding it here as well would count it twice. The sum is kept in an int and
// limited once at the end.
void SommaAltriFattori(QList<int16_t>& levels, const QList<int16_t>& selected, float freq,
                       int16_t index, int16_t own) {
    if (index < 0 || index >= levels.size())
        return;
    int somma = levels[index];
    for (int16_t k : selected)
        if (k != own && !HaPuntoA(k, freq))
            somma += tables::CalcolaValoreFacFreq(freq, k);
    levels[index] = Satura(somma);
}

// Starts from the first factor and works the others in one at a time. Take A with 30:100 and
// 50:300, and B with 30:10, 40:20 and 50:30. A's points go in unchanged since B has points there
// too; B then makes 110 at 30, inserts 40 with 20 plus A's value there, and makes 330 at 50. Each
// factor's points must be in ascending order, as nothing is sorted here.
FattoriUnitiRec UnisciFattori(const QList<int16_t>& selected) {
    FattoriUnitiRec t;
    if (selected.isEmpty())
        return t;
    // Frequency and level are inserted at the same place before the other factors are added,
    // because `SommaAltriFattori` needs the entry to exist.
    const auto aggiungiNuova = [&](qsizetype pos, float f, int livello, int16_t own) {
        t.Freq.insert(pos, f);
        t.Liv.insert(pos, Satura(livello));
        SommaAltriFattori(t.Liv, selected, f, int16_t(pos), own);
    };
    for (const auto& [f, v] : PuntiFattore(selected.front()))
        aggiungiNuova(t.Freq.size(), f, v, selected.front());

    for (qsizetype s = 1; s < selected.size(); ++s) {
        const int16_t k = selected[s];
        const auto punti = PuntiFattore(k);
        // Position of a step's lower entry that was just inserted as new, or -1.
        qsizetype inferioreInserito = -1;
        for (qsizetype i = 0; i < punti.size(); ++i) {
            const auto [f, v] = punti[i];
            // Two neighbouring points of equal frequency form a step: the first is its lower side,
            // the second its upper.
            const bool inferiore = i + 1 < punti.size() && punti[i + 1].first == f;
            const bool superiore = i > 0 && punti[i - 1].first == f;
            const qsizetype primo = t.Freq.indexOf(f);
            const qsizetype presenti = t.Freq.count(f);
            if (superiore && inferioreInserito >= 0) {
                // The upper side of a new step goes right behind its lower one. Without this case
                // the frequency would be found as present and the upper level added onto the lower
                // entry.
                aggiungiNuova(inferioreInserito + 1, f, v, k);
            } else if (primo < 0) {
                // The new point goes before the first higher frequency, or at the end if there is
                // none, which keeps the list ascending.
                const auto maggiore = std::find_if(t.Freq.begin(), t.Freq.end(),
                                                   [soglia = f](float x) { return x > soglia; });
                const qsizetype pos = maggiore - t.Freq.begin();
                aggiungiNuova(pos, f, v, k);
                if (inferiore)
                    inferioreInserito = pos;
                // Skips the reset below, so the next point can still find the lower entry's
                // position.
                continue;
            } else if (!inferiore && !superiore) {
                // A plain point shifts both sides of an existing step: 100 and 500 plus 20 become
                // 120 and 520.
                for (qsizetype j = primo; j < primo + presenti; ++j)
                    t.Liv[j] = Satura(t.Liv[j] + v);
            } else if (inferiore && presenti == 1) {
                // A step meeting a single entry splits it. With 200 present and a step of 10 and
                // 50, the list first holds 210 and 200; the upper point then finds two entries and
                // makes the second 250.
                t.Freq.insert(primo, f);
                t.Liv.insert(primo, Satura(t.Liv[primo] + v));
            } else {
                const qsizetype j = superiore && presenti > 1 ? primo + 1 : primo;
                t.Liv[j] = Satura(t.Liv[j] + v);
            }
            inferioreInserito = -1;
        }
    }
    return t;
}

// The point's number is its place in the list, while the progress counts the points sent; the two
// differ once a zero frequency has been skipped.
void ScritturaNormaleCF(const QList<float>& freq, const QList<int16_t>& liv, bool& ok) {
    int inviati = 0;
    for (qsizetype i = 0; i < freq.size(); ++i) {
        if (freq[i] == 0)
            continue;
        ImpostaProgresso(inviati);
        if (!tables::InviaPuntoFacRx(tables::TestoPuntoLimFac(int(i), freq[i], liv[i]), false)) {
            ok = false;
            return;
        }
        ++inviati;
    }
    ok = true;
}

// Only the number of confirmations is compared, which does not tell which point failed, so a
// shortfall repeats the whole table.
void ScritturaVeloceCF(const QList<float>& freq, const QList<int16_t>& liv, bool& ok) {
    for (int tentativo = 0; tentativo < TentativiVeloci; ++tentativo) {
        rxlink::Delay(0.3f);
        // Replies left over from the attempt before must not be counted for this one.
        rxlink::SvuotaBufferRx();
        int16_t scritti = 0;
        for (qsizetype i = 0; i < freq.size(); ++i) {
            if (freq[i] == 0)
                continue;
            ImpostaProgresso(scritti);
            QString comando = QStringLiteral("#SCFW") +
                              tables::TestoPuntoLimFac(int(i), freq[i], liv[i]) + QLatin1Char('*');
            rxlink::ScriviComandoRx(comando);
            ++scritti;
            platform::DoEvents();
        }
        rxlink::Delay(0.05f);
        if (tables::ContaConfermeCFW(scritti) == scritti) {
            ok = true;
            return;
        }
    }
    AvvisoControllo(QStringLiteral("Could not store") + QLatin1Char('\r') +
                    QStringLiteral("Conversion Factor"));
    ok = false;
}

void ImpostaCFSweep(int16_t& ok) {
    const QList<int16_t> scelti = DetFattoriSelezionati();
    if (scelti.isEmpty()) {
        tables::DisattivaFacRx(core::mainwin::Window());
        // The outcome of switching off is read from `AbortRx`.
        if (core::g::AbortRx == core::True) {
            rxlink::VisualizzaErroreRx(core::mainwin::Window(), QStringLiteral("---"), false);
            ok = core::False;
        } else {
            ok = core::True;
        }
        return;
    }
    // Set early so that each return below reports failure.
    ok = core::False;
    for (int16_t k : scelti)
        tables::CaricaFileFac(core::g::ParComuniRec.NomeFattore[k], k);
    FattoriUnitiRec t = UnisciFattori(scelti);

    // Both entries of a step count here: 499 entries pass, 500 are refused.
    if (t.Freq.size() > MaxPuntiCFSweep) {
        AvvisoControllo(QStringLiteral("Too many frequencies") + QLatin1Char('\r') +
                        QStringLiteral("Max ") + core::StrInt(MaxPuntiCFSweep) +
                        QStringLiteral(" frequencies"));
        return;
    }
    if (DifferentiFrequenze(t.Freq) < 2) {
        AvvisoControllo(QStringLiteral("Too few factor frequencies") + QLatin1Char('\r') +
                        QStringLiteral("Min 2 different frequencies"));
        return;
    }
    // The table is checked before the link is opened, so a refused one leaves the receiver
    // untouched.
    if (!rxlink::ApriLinkRx(true) || !tables::FermaSweepRx())
        return;
    // A table of two entries is sent with its last point repeated, so at least three are written.
    if (t.Freq.size() == 2) {
        t.Freq.append(t.Freq[1]);
        t.Liv.append(t.Liv[1]);
    }

    bool scritto = false;
    {
        // Lives only in this block, so the bar is gone before the name is sent.
        const ProgressoScrittura progresso(int(t.Freq.size()) - 1);
        const core::IdentitaRxRec& id = core::g::IdentitaRxRec;
        if (id.ModelloTQ60 == core::True || id.ModelloTQ70 == core::True)
            ScritturaNormaleCF(t.Freq, t.Liv, scritto);
        else
            ScritturaVeloceCF(t.Freq, t.Liv, scritto);
    }
    if (!scritto || !tables::InviaNomeFacRx(0, QStringLiteral("CF_Ext"), false))
        return;
    rxlink::Delay(0.1f);
    rxlink::SvuotaBufferRx();
    ok = core::True;
}

} // namespace sweep
