/*
 * Builds and sends the single-command Analyzer setup of the newer receivers, and can have it
 * filled again. The two block helpers work on the texts alone, and the sender adds the prefix and
 * the closing asterisk around the joined text. The refill sends nothing itself: it queues the
 * stored parameters, and the Analyzer dispatcher turns them back into block fields on its next
 * walk.
 */
#include "settings/queue/analyzer_block_tq.h"

#include "core/globals.h"
#include "link/exchange.h"
#include "link/rbw_lists.h"
#include "settings/main_window_controls.h"
#include "settings/queue/pending_queue.h"
#include "settings/rules/model_checks.h"

#include <QStringList>

namespace settings {

bool IsAnalyzerBlockComplete(const AnalyzerBlockTQ& block) {
    for (const QString& field : block)
        if (field.isEmpty())
            return false;
    return true;
}

QString AnalyzerBlockText(const AnalyzerBlockTQ& block) {
    return QStringList(block.begin(), block.end()).join(QLatin1Char(';'));
}

void ImpostaParaAnTQ(QWidget* form, const QString& block) {
    // The receiver reads the block up to the asterisk: no blank may stand before it.
    rxlink::InviaComandoSetRx(form, QStringLiteral("#SAFD ") + block + QStringLiteral("*"),
                              QStringLiteral("Analyzer Mode TQ"),
                              {QStringLiteral("AFD"), QStringLiteral("OK")}, true);
}

void ReimpostaParaTQ() {
    const core::ParComuniRec& par = core::g::ParComuniRec;
    const TabIDParRxRec& t = TabIDParRx;
    // The stored bandwidth is an index, while the queue entry must carry the receiver's code, so
    // each family looks it up in its own list.
    AccodaImpRx(t.IDParBWIF, RicevitoreTQ() ? rxlink::ListaRBWTQ.Codici.value(par.IndiceBWIF)
                                            : rxlink::DetCodiceRBW(par.IndiceBWIF, CurrentTab()));
    AccodaImpRx(t.IDParAtt, par.Attenuatore);
    AccodaImpRx(t.IDParPresel, par.Preselettore);
    AccodaImpRx(t.IDParPreAmp, par.Preamplificatore);
    AccodaImpRx(t.IDParPulseLim, par.PulseLimiter);
    // Start must be queued ahead of stop: the dispatcher only remembers a start, and fills both
    // frequency fields when the stop arrives.
    AccodaImpRx(t.IDParFStart, par.FreqStartAn);
    AccodaImpRx(t.IDParFStop, par.FreqStopAn);
    AccodaImpRx(t.IDParHoldTime, par.HoldTimeAn);
    // The detector slot carries the option's number, one above the stored index.
    AccodaImpRx(t.IDParDetectorAn, static_cast<int16_t>(par.DetectorAn + 1));
}

} // namespace settings
