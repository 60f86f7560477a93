/*
 * Shows how far the max hold lies from the limit lines in a tooltip rebuilt on each mouse move.
 * CollegaTooltipMaxHold puts an event filter on each bar and line; the filter calls TTTLineMAX,
 * which reads the level back from the line's position, takes the limits from shared state and
 * passes both to TestoTooltipMaxHold, whose text depends on its arguments alone. As the text is
 * made at the move, nothing has to refresh it when the line or a limit changes.
 */
#include "modes/max_hold_tooltip.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bar_state.h"
#include "modes/manual_bars.h"
#include "platform/picture_box.h"
#include "tables/lim_fac_interp.h"

#include <QEvent>
#include <QVariant>
#include <cmath>

namespace modes {

namespace {

/// ", - 2.00 dB", ", .00 dB" or ", + .50 dB": the max hold above (+) or below (-) the limit.
QString Distanza(float differenza) {
    // The number is formatted without its sign, which is put in front with a blank: -2 gives "- "
    // and "2.00".
    const QString valore =
        core::NormalizzaSepDec(core::FormatSng(std::abs(differenza), QStringLiteral(".00")));
    // Only an exact zero goes without a sign.
    const QString segno = differenza < 0   ? QStringLiteral("- ")
                          : differenza > 0 ? QStringLiteral("+ ")
                                           : QString();
    return QStringLiteral(", ") + segno + valore + QStringLiteral(" dB");
}

void ImpostaTooltip(int16_t i, const QString& testo) {
    if (QWidget* linea = mw::LineMax(i))
        linea->setToolTip(testo);
    if (QWidget* barra = mw::BarMeter(i))
        barra->setToolTip(testo);
}

/// Calls `TTTLineMAX` for its bar on every mouse move over the control it watches.
class TooltipAlMovimento : public QObject {
public:
    TooltipAlMovimento(QObject* controllo, int16_t barra) : QObject(controllo), barra_(barra) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove)
            TTTLineMAX(barra_);
        // False passes the event on, so the control still handles the move itself.
        return false;
    }

private:
    int16_t barra_;
};

void Collega(QWidget* controllo, int16_t barra) {
    static const char* const Marca = "collegatoTooltipMaxHold";
    // The mark on the control keeps a repeated call from adding a second filter, which would build
    // the tooltip twice per move.
    if (controllo == nullptr || controllo->property(Marca).toBool())
        return;
    controllo->setProperty(Marca, true);
    // Without tracking, Qt reports moves only while a mouse button is held down.
    controllo->setMouseTracking(true);
    // The control is the filter's parent and deletes it with itself.
    controllo->installEventFilter(new TooltipAlMovimento(controllo, barra));
}

} // namespace

QString TestoTooltipMaxHold(float livelloMaxHold, const std::array<bool, 2>& limitOn,
                            const std::array<float, 2>& livelli,
                            const std::array<QString, 2>& descrizioni, float offsetUnita) {
    // The table's value is in 1/100 dB and the levels carry the unit's offset, so the threshold
    // gets it too: an offset of 107 makes it 270.83.
    const auto nessunLimite =
        static_cast<float>(tables::NessunLimite / 100.0 + double(offsetUnita));
    QString testo;
    bool primo = true;
    for (size_t k = 0; k < 2; ++k) {
        if (!limitOn[k])
            continue;
        if (!primo)
            testo += QStringLiteral("; ");
        primo = false;
        testo += descrizioni[k];
        if (livelli[k] < nessunLimite)
            testo += Distanza(livelloMaxHold - livelli[k]);
    }
    return testo;
}

void TTTLineMAX(int16_t i) {
    const auto& limitOn = core::g::ParComuniRec.LimitOn;
    const std::array<bool, 2> on{limitOn[0] == 1, limitOn[1] == 1};
    // An empty text also removes a tooltip left from when a limit was on.
    if (!on[0] && !on[1]) {
        ImpostaTooltip(i, QString());
        return;
    }
    const QWidget* linea = mw::LineMax(i);
    const platform::PictureBox* barra = mw::BarMeter(i);
    if (linea == nullptr || barra == nullptr)
        return;
    // The line's top stands at the max-hold level in the bar's level scale.
    const auto livello = static_cast<float>(barra->ToUser(QPointF(0, linea->y())).y());
    ImpostaTooltip(i, TestoTooltipMaxHold(livello, on, LivLimMa, DescrLimMa,
                                          rxlink::OffsetUnitaRx.OffsetTotale));
}

void CollegaTooltipMaxHold() {
    for (int16_t i = 0; i < NumBarreMa; ++i) {
        Collega(mw::BarMeter(i), i);
        Collega(mw::LineMax(i), i);
    }
}

} // namespace modes
