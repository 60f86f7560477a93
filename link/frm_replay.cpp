/*
 * Feeds a recording to the receiver code through shared variables, one record per timer tick.
 * While `ReplayAvviato` is false a tick looks for the head, publishes it with `StatoReplayRx` 1
 * and takes the record length and settings from it; later ticks publish stream records with state
 * 2 as long as `ReplayFlussoAttivo` is set. Clearing `ReplayAvviato` therefore makes the head come
 * again.
 */
#include "link/frm_replay.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/analyzer_param.h"
#include "link/error_display.h"
#include "link/main_window_controls.h"
#include "link/rbw_lists.h"
#include "link/transport.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace rxlink {

namespace {

constexpr qint64 DimInizioReplay = 10001;
constexpr double LimiteConduttivaHz = 28.0e6;

QPointer<Form1> finestraReplay;

QString textMHz(double hz) {
    return core::NormalizzaSepDec(core::StrDbl(hz / 1.0e6));
}

} // namespace

std::optional<TestaReplay> CercaTestaReplay(const QByteArray& inizio) {
    const qsizetype m = inizio.indexOf(QByteArray("\xFE\x3F", 2));
    if (m < 0)
        return std::nullopt;
    // With the marker at index 100 the head is 101 bytes long and the next position is 102, so the
    // first stream record starts with the 0x3F.
    return TestaReplay{inizio.left(m + 1), int32_t(m + 2)};
}

int32_t DimRecordStream(int32_t punti) {
    return 2 * punti + 10;
}

Form1::Form1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    setAttribute(Qt::WA_DeleteOnClose);
    core::g::FlagChiusuraForm = core::True;
    FinestraReplayAperta = core::True;
    timerSimTQ_ = new QTimer(this);
    timerSimTQ_->setObjectName("TimerSimTQ");
    timerSimTQ_->setInterval(1);
    connect(timerSimTQ_, &QTimer::timeout, this, &Form1::TimerSimTQTimer);
    timerSimTQ_->start();
}

Form1::~Form1() {
    FinestraReplayAperta = core::False;
}

void Form1::TimerSimTQTimer() {
    QFile* file = FileReplayRx();
    if (ReplayAvviato == core::True) {
        if (ReplayFlussoAttivo == core::True && file) {
            // `PosizioneReplay` counts from 1, the file from 0.
            file->seek(PosizioneReplay - 1);
            RecordReplayRx = file->read(qint64(DimRecordReplay) + 1);
            PosizioneReplay += DimRecordReplay + 1;
            StatoReplayRx = 2;
        }
    } else {
        // Set before the search, so a recording without a marker is not searched again at each
        // tick.
        ReplayAvviato = core::True;
        ReplayFlussoAttivo = core::False;
        if (file) {
            file->seek(0);
            if (auto testa = CercaTestaReplay(file->read(DimInizioReplay))) {
                RecordReplayRx = testa->record;
                PosizioneReplay = testa->posizioneSeguente;
                StatoReplayRx = 1;
                showParameters(testa->record);
            }
        }
    }
    if (core::g::AbortRx == core::True) {
        timerSimTQ_->stop();
        SvuotaBufferRx();
        close();
    }
}

void Form1::showParameters(const QByteArray& testa) {
    const qsizetype p = testa.indexOf("#TQ&ANH");
    if (p < 0)
        return;
    const ParAnalyzerTQRec par = DecodificaParAnalyzerTQ(QString::fromLatin1(testa.mid(p)));
    // 501 points make a record of 1012 bytes, stored as 1011; the tick adds the one back.
    if (par.NumeroPunti)
        DimRecordReplay = DimRecordStream(*par.NumeroPunti) - 1;
    const double start = par.FreqStartHz.value_or(0);
    const double stop = par.FreqStopHz.value_or(0);
    // One end at or below 28 MHz is enough for conducted, and a missing frequency counts as 0:
    // 0.15 to 30 MHz gives 1, 30 to 1000 MHz gives 2.
    core::g::IdentitaRxRec.Ingresso =
        (start <= LimiteConduttivaHz || stop <= LimiteConduttivaHz) ? 1 : 2;
    if (XPText* box = mw::TextFreqStart())
        box->setText(textMHz(start));
    if (XPText* box = mw::TextFreqStop())
        box->setText(textMHz(stop));
    if (!ListaRBWRx.isEmpty() && par.NomeBWIF) {
        if (XPCombo* combo = mw::CBXBWIF())
            combo->setCurrentText(*par.NomeBWIF);
    }
}

void MostraFinestraReplayRx() {
    if (FinestraReplayAperta == core::True || finestraReplay)
        return;
    finestraReplay = new Form1();
    finestraReplay->show();
}

} // namespace rxlink
