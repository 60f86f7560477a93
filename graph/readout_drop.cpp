/*
 * Lets the marker readout box be dragged and writes it again where it is dropped. The mouse
 * signals of the box are turned into a drop point in the main picture's scale, which
 * MainPictDragDrop passes on as one or two passes of DragDropPictTTT. The `corrente` pass moves
 * the box, and each accepted pass rewrites its block through ScriviTTTMK. A scope object saves the
 * marker state shared with the rest of the graph and puts it back after each pass.
 */
#include "graph/readout_drop.h"

#include "core/globals.h"
#include "core/main_window.h"
#include "graph/main_window_controls.h"
#include "graph/marker_controls.h"
#include "graph/marker_readout.h"
#include "graph/picture_labels.h"
#include "graph/sweep_points.h"
#include "platform/picture_box.h"
#include "settings/rules/sweep_detectors.h"

#include <QApplication>
#include <QTabWidget>
#include <cmath>

namespace graph {

namespace {

bool confronto() {
    return settings::SweepLockTicked() && core::g::ConfrontoAttivo != 0;
}

/// What the rewrite must leave as it found it: the marker's point, the blocks' points, the
/// marked frequency and the tabs' captions.
class StatoLettura {
public:
    StatoLettura()
        : marker_(XMarkerSweep), blocchi_{XBloccoTTT[0], XBloccoTTT[1]}, freq_(FreqPuntoMK) {
        if (const QTabWidget* tabs = core::mainwin::SSTabMode())
            for (int i = 0; i < tabs->count(); ++i)
                titoli_ << tabs->tabText(i);
    }
    // Runs when the pass ends, after the rewrite. Captions are restored only for tabs that exist
    // both in the saved list and now.
    ~StatoLettura() {
        XMarkerSweep = marker_;
        XBloccoTTT[0] = blocchi_[0];
        XBloccoTTT[1] = blocchi_[1];
        FreqPuntoMK = freq_;
        if (QTabWidget* tabs = core::mainwin::SSTabMode())
            for (int i = 0; i < tabs->count() && i < titoli_.size(); ++i)
                tabs->setTabText(i, titoli_[i]);
    }
    // A copy would write the saved values back a second time, possibly over newer ones.
    StatoLettura(const StatoLettura&) = delete;
    StatoLettura& operator=(const StatoLettura&) = delete;

private:
    float marker_;
    float blocchi_[2];
    double freq_;
    QStringList titoli_;
};

/// The left-button drag of the box: a press, then a move past the drag distance, then the
/// release that drops it where the pointer is on the graph.
class TrascinaTTTMK final : public QObject {
public:
    // The box is the QObject parent, so this object is deleted with it and box_ stays valid for
    // the whole life of the object.
    explicit TrascinaTTTMK(platform::PictureBox* box) : QObject(box), box_(box) {
        connect(box, &platform::PictureBox::MouseDown, this,
                [this](int b, int, double x, double y) {
                    premuto_ = b == platform::VbLeftButton;
                    inMoto_ = false;
                    // The start is kept in pixels because startDragDistance is a pixel distance.
                    inizio_ = box_->ToPixels(x, y);
                });
        connect(box, &platform::PictureBox::MouseMove, this,
                [this](int b, int, double x, double y) {
                    // The distance is the sum of both axes: with a limit of 10, a move of 6 across
                    // and 4 down already starts the drag. Once started, it stays a drag even if
                    // the pointer comes back.
                    if (premuto_ && (b & platform::VbLeftButton) &&
                        (box_->ToPixels(x, y) - inizio_).manhattanLength() >=
                            QApplication::startDragDistance())
                        inMoto_ = true;
                });
        connect(box, &platform::PictureBox::MouseUp, this, [this](int, int, double x, double y) {
            // The outcome is taken before the flags are cleared, so a release ends the drag even
            // when nothing can be dropped.
            const bool lascia = premuto_ && inMoto_;
            premuto_ = inMoto_ = false;
            platform::PictureBox* pict = mw::MainPict();
            if (!lascia || !pict)
                return;
            // The point goes from box units to box pixels, then to picture pixels and picture
            // units. mapTo requires the picture to be an ancestor of the box.
            const QPointF suGrafico =
                pict->ToUser(box_->mapTo(pict, box_->ToPixels(x, y).toPoint()));
            MainPictDragDrop(float(suGrafico.x()), float(suGrafico.y()));
        });
    }

private:
    platform::PictureBox* box_;
    bool premuto_ = false;
    bool inMoto_ = false;
    QPointF inizio_;
};

} // namespace

void DragDropPictTTT(float x, float y, bool corrente, bool singola) {
    platform::PictureBox* box = mw::PictToolTipText();
    if (!box)
        return;
    const std::vector<SweepPointRec>& t =
        !singola && corrente ? core::g::PuntiSweep2 : core::g::PuntiSweep;
    // For an empty table the upper bound is -1, so every x is refused. The negated form also
    // refuses NaN.
    if (!(x >= 0 && x <= float(t.size()) - 1))
        return;
    // It must be a named local: a temporary would restore the state at once, before ScriviTTTMK
    // runs.
    const StatoLettura stato;
    // In a comparison each block has its own point; otherwise the marker's position serves.
    float punto = confronto() ? XBloccoTTT[corrente ? 0 : 1] : XMarkerSweep;
    if (corrente) {
        const double larghezza = LabelWidth(box);
        SetLabelLeft(box, x - larghezza / 2);
        // Half the height is added because the level scale grows upwards, which puts the box's
        // centre on the drop point.
        SetLabelTop(box, y + LabelHeight(box) / 2);
        // The box never covers the marker line it reads.
        const double sinistra = LabelLeft(box);
        // Dropped at x 100 with a width of 40, the box spans 80 to 120. A marker at 90 lies
        // inside, so the left edge moves to 30 and the right edge ends at 70, 20 units short of
        // the marker.
        if (sinistra < punto && punto < sinistra + larghezza)
            SetLabelLeft(box, punto - 20 - larghezza);
    }
    ScriviTTTMK(punto, corrente, singola, -1, true);
}

void MainPictDragDrop(float x, float y) {
    if (confronto()) {
        // The upper block goes first because it positions the box in which the lower one is then
        // written.
        DragDropPictTTT(x, y, true, false);
        DragDropPictTTT(x, y, false, false);
    } else {
        DragDropPictTTT(x, y, true, true);
    }
}

void CollegaTrascinamentoTTTMK() {
    // The box owns the new object. A second call would connect a second one, and each drop would
    // then be handled twice.
    if (platform::PictureBox* box = mw::PictToolTipText())
        new TrascinaTTTMK(box);
}

} // namespace graph
