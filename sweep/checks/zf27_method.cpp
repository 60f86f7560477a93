#include "sweep/checks/zf27_method.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "link/identification.h"
#include "link/ring_buffer.h"
#include "link/traffic_log.h"
#include "link/transport.h"
#include "link/waits.h"
#include "platform/clock.h"
#include "platform/control_registry.h"
#include "platform/deadline.h"
#include "platform/dialogs.h"
#include "platform/do_events.h"
#include "settings/rules/model_texts.h"

#include <QWidget>
#include <algorithm>
#include <chrono>
#include <memory>

namespace sweep {
namespace {

using std::chrono::milliseconds;

constexpr int16_t FrontEndSwept = 1;
constexpr int16_t FrontEndFFT = 3;
constexpr int16_t MetodoFFT = 0;
constexpr int16_t MetodoSwept = 1;

constexpr float AttesaS = 6.0f;
constexpr milliseconds Attesa{6000};
constexpr milliseconds PassoProgresso{50};
constexpr milliseconds Silenzio{100};
/// A receiver that never falls quiet must not hold the program: the drain gives up after this.
constexpr milliseconds SvuotamentoMassimo{3000};
/// The received bytes kept for the search; a flood beyond it keeps only the tail that may still
/// hold the start of the text.
constexpr qsizetype RicevutiMassimi = 64 * 1024;
constexpr int LunghezzaBloccoFFT = 320;
constexpr char ByteBloccoFFT = 15;
constexpr int LarghezzaFinestraPx = 320;
constexpr int AltezzaFinestraPx = 44;

std::chrono::nanoseconds Ora() {
    return platform::clock().now();
}

struct Metodo {
    QString testoAtteso;
    QString didascalia;
    QString errore;
    /// The swept wait ends once the text is seen after the first byte.
    bool esceSeTrovato;
};

const Metodo& MetodoFFTDati() {
    static const Metodo m{QStringLiteral("ZF27F"), QStringLiteral("Set FFT... Please wait"),
                          QStringLiteral("Error Set FFT"), false};
    return m;
}

const Metodo& MetodoSweptDati() {
    static const Metodo m{QStringLiteral("CHGS=OK"), QStringLiteral("Set Swept... Please wait"),
                          QStringLiteral("Error Set Swept"), true};
    return m;
}

/// The small modeless window `FrmProgBar` with its bar `PBGlob`, centred on the main window.
std::unique_ptr<QWidget> MostraFinestraProgresso() {
    QWidget* principale = core::mainwin::Window();
    auto finestra = std::make_unique<QWidget>(principale, Qt::Tool | Qt::FramelessWindowHint);
    finestra->setObjectName(QStringLiteral("FrmProgBar"));
    finestra->resize(LarghezzaFinestraPx, AltezzaFinestraPx);
    if (principale) {
        const QPoint origine = principale->mapToGlobal(QPoint(0, 0));
        finestra->move(origine.x() + (principale->width() - finestra->width()) / 2,
                       origine.y() + (principale->height() - finestra->height()) / 2);
    }
    if (QWidget* barra =
            platform::CreateControl(QStringLiteral("Pro_Dravin.Dravin"), finestra.get())) {
        barra->setObjectName(QStringLiteral("PBGlob"));
        barra->setGeometry(0, 0, LarghezzaFinestraPx, AltezzaFinestraPx);
        barra->setProperty("ValueMin", 0.0f);
        barra->setProperty("ValueMax", AttesaS);
        barra->setProperty("Value", 0.0f);
        barra->show();
    }
    finestra->show();
    return finestra;
}

QWidget* Barra(QWidget* finestra) {
    return finestra->findChild<QWidget*>(QStringLiteral("PBGlob"));
}

/// The wait for the expected text; returns its 1-based position in all bytes received, 0 when
/// absent. The window is closed and the bytes go to the reply log.
int32_t AttendiTesto(const Metodo& m, std::unique_ptr<QWidget> finestra) {
    QByteArray ricevuti;
    int32_t scartati = 0;
    int32_t posizione = 0;
    const platform::Deadline fine(Attesa);
    // The inner times read the clock itself: a new deadline would count as a new wait.
    auto prossimoProgresso = Ora() + PassoProgresso;
    const auto fineProgresso = Ora() + Attesa;
    QWidget* barra = Barra(finestra.get());
    for (;;) {
        const int32_t disponibili = rxlink::ByteDisponibiliRx();
        if (disponibili > 0) {
            const QByteArray pezzo = rxlink::LeggiByteRx(disponibili);
            // Once found, the position is kept: later bytes are read off the link only.
            if (posizione == 0)
                ricevuti.append(pezzo);
        }
        if (core::g::AbortRx != core::False)
            break;
        if (posizione == 0) {
            const int32_t trovato = rxlink::TrovaSequenza(ricevuti, m.testoAtteso);
            if (trovato > 0) {
                posizione = scartati + trovato;
            } else if (ricevuti.size() > RicevutiMassimi) {
                const qsizetype tenuti = m.testoAtteso.size() - 1;
                scartati += int32_t(ricevuti.size() - tenuti);
                ricevuti = ricevuti.right(tenuti);
            }
        }
        if (m.esceSeTrovato && posizione > 1)
            break;
        if (Ora() >= prossimoProgresso) {
            prossimoProgresso = Ora() + PassoProgresso;
            const std::chrono::duration<float> rimanenti = fineProgresso - Ora();
            const float trascorsi = AttesaS - rimanenti.count();
            if (barra) {
                barra->setProperty("Value", std::clamp(trascorsi, 0.0f, AttesaS));
                barra->setProperty("Caption", m.didascalia);
            }
        }
        platform::DoEvents();
        if (fine.expired())
            break;
        platform::PollPause();
    }
    if (barra)
        barra->hide();
    finestra.reset();
    rxlink::AccodaLogRispostaRx(ricevuti);
    rxlink::ScriviLogRispostaRx(posizione == 0);
    return posizione;
}

/// Purges whatever keeps arriving until the link has been quiet for 0.1 s; false when it never
/// falls quiet.
bool SvuotaFinale() {
    const platform::Deadline limite(SvuotamentoMassimo);
    auto quiete = Ora() + Silenzio;
    for (;;) {
        const bool arrivati = rxlink::ByteDisponibiliRx() > 0;
        if (arrivati) {
            rxlink::SvuotaBufferRx();
            quiete = Ora() + Silenzio;
        }
        platform::DoEvents();
        if (Ora() >= quiete)
            return true;
        if (limite.expired())
            return false;
        // Paused after a purge too: what arrives meanwhile goes with the next purge.
        platform::PollPause();
    }
}

void Scrivi(const QString& testo) {
    QString comando = testo; // the OEM prefix rewrites the text it is given
    rxlink::ScriviComandoRx(comando);
}

bool Riprova(const Metodo& m) {
    return platform::dialogs().MsgBox(m.errore, platform::MsgButtons::RetryCancel,
                                      platform::MsgIcon::Exclamation, QString(),
                                      core::mainwin::Window()) == platform::MsgResult::Retry;
}

} // namespace

void SettaZF27FFT(int16_t& risultato) {
    const Metodo& m = MetodoFFTDati();
    for (;;) {
        risultato = core::True;
        auto finestra = MostraFinestraProgresso();
        rxlink::Delay(0.05f);
        rxlink::SvuotaBufferRx();
        Scrivi(QStringLiteral("#SOFF*"));
        rxlink::Delay(0.2f);
        const QString blocco(LunghezzaBloccoFFT, QChar(ByteBloccoFFT));
        rxlink::Delay(0.5f);
        rxlink::SvuotaBufferRx();
        Scrivi(blocco);
        rxlink::Delay(0.05f);
        if (AttendiTesto(m, std::move(finestra)) > 0 || !Riprova(m))
            break;
    }
    if (!SvuotaFinale())
        risultato = core::False;
}

void SettaZF27Swept(int16_t& risultato) {
    const Metodo& m = MetodoSweptDati();
    for (;;) {
        risultato = core::True;
        auto finestra = MostraFinestraProgresso();
        rxlink::Delay(0.05f);
        rxlink::SvuotaBufferRx();
        Scrivi(QStringLiteral("#CHGS*"));
        rxlink::Delay(0.05f);
        if (AttendiTesto(m, std::move(finestra)) > 0)
            break;
        if (!Riprova(m)) {
            risultato = core::False;
            break;
        }
    }
    if (!SvuotaFinale())
        risultato = core::False;
}

void ControllaZF27FFTSwept(int16_t& risultato) {
    risultato = core::True;
    const int16_t frontEnd = core::g::IdentitaRxRec.FrontEnd;
    const int16_t metodo = core::g::ParComuniRec.MetodoZF27;
    if (frontEnd == FrontEndSwept && metodo == MetodoFFT)
        SettaZF27FFT(risultato);
    else if (frontEnd == FrontEndFFT && metodo == MetodoSwept)
        SettaZF27Swept(risultato);
    else
        return;
    core::g::EstensioneRxRec.EstensionePresente = rxlink::LeggiConfigRx(core::mainwin::Window());
    settings::AggiornaCaptionMainForm();
}

} // namespace sweep
