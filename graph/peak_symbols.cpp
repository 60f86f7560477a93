/*
 * Marks the stored peaks on the sweep view with one label per peak and detector, shows a readout
 * on hover and tunes to the peak on a press. `VisualizzaSimboliPicchi` removes the old symbols,
 * checks that symbols are wanted, restores the look and has `PosizionaSimboliDet` rank the list
 * and place the labels. Each placed label carries its peak's index in `ListaPicchiSweep`, which
 * the event filter passes to the hover and press handlers. The list must therefore keep its order
 * while symbols are shown.
 */
#include "graph/peak_symbols.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "core/text_entry.h"
#include "graph/capture_at_point.h"
#include "graph/highest_peaks.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/peak_ranking.h"
#include "graph/peak_symbol_controls.h"
#include "graph/picture_labels.h"
#include "graph/scale.h"
#include "graph/sweep_markers.h"
#include "graph/sweep_points.h"
#include "link/vocabulary.h"
#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "settings/controls/lisn_helpers.h"
#include "settings/main_window_controls.h"
#include "settings/main_window_state.h"
#include "settings/rules/sweep_detectors.h"
#include "shell/analyzer_tab_controls.h"
#include "shell/main_controls.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <array>

namespace graph {

namespace {

/// The glyph characters of the symbol font, kept as the captions.
constexpr std::array<char16_t, 6> Glifi{u'2', u'v', u'^', u'I', u'k', u'i'};
/// The glyphs' size at 18 points in the symbol font, pixels.
constexpr int LatoSimbolo = 16;
// Name of the label property holding the peak's list index. It is needed because instance numbers
// skip the peaks that are not drawn and so differ from list indexes.
constexpr const char* ProprietaPicco = "PiccoLista";

/// The instances 1, 2 ... loaded at run time, per detector.
std::array<std::vector<QPointer<QLabel>>, 6> caricati;
/// How many instances of each detector are placed (instance 0 counts).
std::array<int, 6> piazzati{};

bool detValido(int d) {
    return d >= 0 && d < 6;
}

bool piccoValido(int j) {
    return j >= 0 && j < static_cast<int>(core::g::ListaPicchiSweep.size());
}

/// Our own shape for each detector in place of the symbol font's glyph.
void disegnaGlifo(QPainter& p, int d, QRectF r, const QColor& colore) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colore, 1.5));
    p.setBrush(colore);
    const QPointF c = r.center();
    QPainterPath path;
    switch (d) {
    case 0: // Peak: a diamond
        path.moveTo(c.x(), r.top());
        path.lineTo(r.right(), c.y());
        path.lineTo(c.x(), r.bottom());
        path.lineTo(r.left(), c.y());
        break;
    case 1: // QPeak: a triangle pointing down at the peak
        path.moveTo(r.topLeft());
        path.lineTo(r.topRight());
        path.lineTo(c.x(), r.bottom());
        break;
    case 2: // Rms: a triangle pointing up
        path.moveTo(r.bottomLeft());
        path.lineTo(r.bottomRight());
        path.lineTo(c.x(), r.top());
        break;
    case 3: // Avg: an upright bar
        path.addRect(QRectF(c.x() - r.width() / 6, r.top(), r.width() / 3, r.height()));
        break;
    case 4: // Rms-Avg: a square
        path.addRect(r.adjusted(r.width() / 8, r.height() / 8, -r.width() / 8, -r.height() / 8));
        break;
    default: // C-Avg: a ring
        // Drawn directly as an outline, so it returns before the shared path is filled. The 1.5
        // inset exceeds half the 2.5 pen width, which keeps the stroke inside the rectangle.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colore, 2.5));
        p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
        return;
    }
    path.closeSubpath();
    p.drawPath(path);
}

/// Paints the glyph and hands the pointer's moves and presses to the symbol handlers.
class GestoreSimbolo : public QObject {
public:
    // The label is the parent, so the filter is destroyed together with it.
    GestoreSimbolo(QLabel* simbolo, int d) : QObject(simbolo), simbolo_(simbolo), d_(d) {}

    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (oggetto != simbolo_)
            return false;
        switch (evento->type()) {
        case QEvent::Paint: {
            QPainter p(simbolo_);
            disegnaGlifo(p, d_, QRectF(simbolo_->rect()).adjusted(1, 1, -1, -1),
                         simbolo_->palette().color(QPalette::WindowText));
            // Ends the event here, so the label does not paint its caption character over the
            // shape.
            return true;
        }
        case QEvent::MouseMove:
            MouseMoveLBSymbol(*simbolo_, simbolo_->property(ProprietaPicco).toInt(), d_);
            return false;
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            // Read before the handlers run: the press changes the tab, and a symbol may be
            // unloaded from its own click. After `MouseDownLBSymbol` the label is not touched
            // again.
            const int j = simbolo_->property(ProprietaPicco).toInt();
            RipristinaStileSimboli();
            MouseDownLBSymbol(j, platform::PictureBox::VbButtons(mouse->button()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    QLabel* simbolo_;
    int d_;
};

/// The look of one symbol of detector d.
void stileSimbolo(QLabel& simbolo, int d) {
    // The look is applied repeatedly, so the property guards against installing a second filter.
    // Mouse tracking delivers moves with no button held, which the hover hint needs.
    if (!simbolo.property("SimboloDet").isValid()) {
        simbolo.installEventFilter(new GestoreSimbolo(&simbolo, d));
        simbolo.setProperty("SimboloDet", d);
        simbolo.setMouseTracking(true);
    }
    simbolo.setFrameShape(QFrame::NoFrame);
    QPalette pal = simbolo.palette();
    // The paint handler takes the glyph's colour from this palette role.
    pal.setColor(QPalette::WindowText,
                 platform::OleColorToQColor(core::g::ParStandRec.ColoreDetRif[size_t(d)]));
    simbolo.setPalette(pal);
    QFont font = simbolo.font();
    font.setBold(false);
    simbolo.setFont(font);
    simbolo.setText(QString(Glifi[size_t(d)]));
    // The font that stands in for the symbol font draws its glyphs a line of it high.
    const int lato = std::max(LatoSimbolo, QFontMetrics(font).height());
    simbolo.setFixedSize(lato, lato);
}

/// Instance m (from 1) of detector d, loaded beside instance 0.
QLabel* caricaSimbolo(int d, int m, QLabel& zero) {
    // Instance m sits at position m - 1, and the loop fills the gap up to it, so names and
    // positions stay in step. The font is copied before the look is applied because the label's
    // size is computed from it.
    auto& lista = caricati[size_t(d)];
    while (static_cast<int>(lista.size()) < m) {
        auto* nuovo = new QLabel(zero.parentWidget());
        shell::NameObject(nuovo, zero.objectName().toLatin1().constData(),
                          static_cast<int>(lista.size()) + 1);
        nuovo->setFont(zero.font());
        nuovo->hide();
        stileSimbolo(*nuovo, d);
        lista.emplace_back(nuovo);
    }
    return lista[size_t(m - 1)];
}

} // namespace

void ResettaSimboliPicchi() {
    // The remembered indexes refer to the symbols being removed.
    StatoPictMouse.UltimoSimboloMostrato.fill(-1);
    for (int d = 0; d < 6; ++d) {
        auto& lista = caricati[size_t(d)];
        // From the highest down; a symbol may be unloaded from its own click, so it goes later.
        for (auto it = lista.rbegin(); it != lista.rend(); ++it)
            if (*it) {
                (*it)->hide();
                (*it)->deleteLater();
            }
        lista.clear();
        piazzati[size_t(d)] = 0;
        // Instance 0 belongs to the window's design, so it is hidden and never deleted.
        if (QLabel* zero = (*mw::LBSymbol[size_t(d)])(0))
            zero->hide();
    }
}

bool ControllaSelPerSimboli(const std::vector<int16_t>& selezione) {
    // With three entries the first is ignored and one of the other two suffices: 0,1,0 and 1,1,1
    // pass, 1,0,0 does not. With another length exactly one entry must be 1.
    if (selezione.size() == 3)
        return selezione[1] == 1 || selezione[2] == 1;
    return std::count(selezione.begin(), selezione.end(), int16_t(1)) == 1;
}

void RipristinaStileSimboli() {
    for (int d = 0; d < 6; ++d) {
        if (QLabel* zero = (*mw::LBSymbol[size_t(d)])(0))
            stileSimbolo(*zero, d);
        for (const auto& s : caricati[size_t(d)])
            if (s)
                stileSimbolo(*s, d);
    }
}

// Vertical values grow upwards, so adding the height rests the label's lower edge on the level.
// With offset 0, height 200 and a scale of 0 to 8000, level 4500 gives 4700, 7900 is held at 8000
// and -50 is raised to 200, which keeps the whole label in view. The lower limit is applied last
// and wins if the scale is shorter than the label.
float DetTopSimboloPicco(int16_t livello, float altezza) {
    const auto& s = core::g::ScalaGrafRec;
    float t = static_cast<float>(livello) + altezza - s.OffsetCampioni;
    t = std::min(t, s.Ymax);
    return std::max(t, s.Ymin + altezza);
}

void PosizionaSimboliDet(int d) {
    if (!detValido(d))
        return;
    auto& lista = core::g::ListaPicchiSweep;
    // The whole list is ranked before the visible range is applied, so a peak's number does not
    // change with the zoom: if the highest peak is out of view, the numbers shown start at 2.
    OrdinaPicchiDet(lista, d);
    QLabel* zero = (*mw::LBSymbol[size_t(d)])(0);
    if (zero == nullptr)
        return;
    const auto det = size_t(d);
    const float minVis = settings::FreqGrafSweep.MinMHz;
    const float maxVis = settings::FreqGrafSweep.MaxMHz;
    int m = 0;
    for (size_t j = 0; j < lista.size(); ++j) {
        const PiccoSweepRec& p = lista[j];
        // Narrowed to the precision of the limits. As a double, 0.15 is less than the float 0.15,
        // and a peak exactly on the lower limit would be dropped.
        const auto f = static_cast<float>(p.Freq);
        if (p.Freq == 0 || p.LivDet[det] == LivelloAssente || f < minVis || f > maxVis)
            continue;
        // Instances are used without gaps while the property keeps the list index: if only entries
        // 0, 3 and 7 are visible, instances 0, 1 and 2 carry 0, 3 and 7.
        QLabel* s = m == 0 ? zero : caricaSimbolo(d, m, *zero);
        if (m == 0)
            s->lower();
        s->setProperty(ProprietaPicco, static_cast<int>(j));
        const double altezza = LabelHeight(s);
        SetLabelTop(s, DetTopSimboloPicco(p.LivDet[det], static_cast<float>(altezza)));
        // Centres the label on the peak; its width must already have been set by `stileSimbolo`.
        SetLabelLeft(s, p.X - LabelWidth(s) / 2);
        s->setEnabled(true);
        s->show();
        ++m;
    }
    piazzati[det] = m;
}

void VisualizzaSimboliPicchi() {
    // Comes before the checks, so that a refusal leaves no symbol on the view.
    ResettaSimboliPicchi();
    const QAction* menu = settings::mw::MNUSymbolOnPeaks();
    if (menu == nullptr || !menu->isChecked() || !menu->isEnabled() ||
        core::g::ParComuniRec.SimboliPicchi == 0 ||
        !ControllaSelPerSimboli(core::g::SelArchivioTab))
        return;
    // Gives instance 0 its size and event filter before it is placed; the further instances get
    // theirs when loaded.
    RipristinaStileSimboli();
    for (int d = 0; d < 6; ++d)
        if (settings::DetVisSweep[size_t(d)] == 1)
            PosizionaSimboliDet(d);
    if (platform::PictureBox* pict = mw::MainPict())
        pict->Refresh();
}

// An index or detector out of range gives an empty text. The order number is filled in by
// `PosizionaSimboliDet`, so it reads 0 for a detector not yet ranked.
QString TestoSimboloPicco(int j, int d) {
    if (!piccoValido(j) || !detValido(d))
        return {};
    const PiccoSweepRec& p = core::g::ListaPicchiSweep[size_t(j)];
    const auto& nomi = core::g::TabNomiUnita;
    const auto unita = static_cast<size_t>(
        std::clamp<int>(core::g::ParComuniRec.UnitaMisura, 0, int(nomi.size()) - 1));
    // Hundredths to units once the offset is removed: a stored 4550 with offset 2000 reads 25.5.
    const float livello =
        (static_cast<float>(p.LivDet[size_t(d)]) - core::g::ScalaGrafRec.OffsetCampioni) / 100.0f;
    return QStringLiteral("Freq: ") + core::CStrDbl(p.Freq) + QStringLiteral(" MHz, (") +
           core::StrInt(p.RangoDet[size_t(d)]) + core::DetSimboloGradi() + QStringLiteral(") ") +
           QString(rxlink::TabNomiDet[size_t(d)].Nome) + QStringLiteral(": ") +
           core::CStrSng(livello) + QStringLiteral(" ") + nomi[unita];
}

void MouseMoveLBSymbol(QLabel& simbolo, int j, int d) {
    if (!detValido(d))
        return;
    simbolo.setToolTip(TestoSimboloPicco(j, d));
    // The tooltip follows each move, but the hint timer starts only when it is idle and no hint is
    // visible, so moves within one hover do not restart it.
    QTimer* timer = mw::TimerShowHidePictMouse(HintTimerSymbol);
    if (timer == nullptr || timer->isActive() || StatoPictMouse.PictMouseVisibile != 0)
        return;
    timer->start();
    // The timeout arrives through the event loop after this handler returns, so these values are
    // in place by then. A list of at most 10001 entries keeps the index within 16 bits.
    StatoPictMouse.DetSimboloMouse = static_cast<int16_t>(d);
    StatoPictMouse.IndiceSimboloMouse[size_t(d)] = static_cast<int16_t>(j);
}

// Gives -1 for an invalid peak and 0 when there are no sweep points. Otherwise it steps down from
// the peak's x to the nearest point where detector 0 has a level: with 120 and 119 missing, a peak
// at 120 gives 118. The walk ends at 0 even if that point has no level.
int PuntoSintoniaPicco(int j) {
    if (!piccoValido(j))
        return -1;
    const auto& punti = core::g::PuntiSweep;
    if (punti.empty())
        return 0;
    int x = std::clamp<int>(core::g::ListaPicchiSweep[size_t(j)].X, 0, int(punti.size()) - 1);
    while (x >= 1 && punti[size_t(x)].LivDet[0] == LivelloAssente)
        --x;
    return x;
}

void MouseDownLBSymbol(int j, int bottone) {
    // Resolved before the tab changes and held locally, so nothing the tab handler does to the
    // lists alters the point tuned to.
    const int x = PuntoSintoniaPicco(j);
    if (x < 0)
        return;
    // The left button tunes in the analyzer tab with request 1; each other button goes to the
    // manual tab with request 2.
    const bool analyzer = bottone == platform::VbLeftButton;
    RichiestaSintonia = analyzer ? 1 : 2;
    // Set before the tab changes: the tab handler then keeps the panel's own limit, factor and
    // low-noise selections for the mode it enters.
    settings::OrigineCattura = settings::OrigineMultiMarker;
    SintoniaDaGraf = core::True;
    if (!analyzer)
        shell::ManualeDaSintonia = core::True;
    if (QTabWidget* tabs = core::mainwin::SSTabMode())
        tabs->setCurrentIndex(analyzer ? core::mainwin::TabAnalyzer : core::mainwin::TabManual);
    float punto = static_cast<float>(x);
    // After the tab change, so the capture runs with the chosen tab already current.
    CatturaParManAna(punto);
    if (platform::PictureBox* hint = mw::PictMouse(1))
        hint->hide();
    if (platform::PictureBox* lettura = mw::PictToolTipText())
        lettura->hide();
}

std::vector<QLabel*> SimboliDet(int d) {
    std::vector<QLabel*> out;
    if (!detValido(d))
        return out;
    // `piazzati` counts instance 0, so instance m is at m - 1 among the loaded ones. Labels
    // already destroyed are left out, so the result can be shorter than the count.
    for (int m = 0; m < piazzati[size_t(d)]; ++m) {
        QLabel* s =
            m == 0 ? (*mw::LBSymbol[size_t(d)])(0) : caricati[size_t(d)][size_t(m - 1)].data();
        if (s != nullptr)
            out.push_back(s);
    }
    return out;
}

} // namespace graph
