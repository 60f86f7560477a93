/*
 * Paints the mast and turntable picture afresh on each call and brings the position labels, and
 * the typed boxes when visible, up to date. Later figures cover earlier ones, so the drawing order
 * is the depth order: lower column, disc, scan sector, angle lines, scales, upper column. `ym` is
 * the height of the disc's centre, and `k` turns a difference in mast position into picture units.
 * The gradients go through `UltimoPerPixel`, whose last figure is drawn when its block ends.
 */
#include "masttable/run_window/positioner_picture.h"

#include "core/globals.h"
#include "core/number_text.h"
#include "masttable/run_window/frm_table_mast.h"
#include "masttable/run_window/motion_display.h"
#include "platform/picture_box.h"
#include "platform/xp_text.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace masttable {

namespace {

/// The picture's turn: this constant, not a longer form of two pi.
constexpr double GiroPict = 6.2831853;
// Height to width of the ellipses, which makes the disc look tilted. The angle lines use the same
// factor, or their ends would miss the rim.
constexpr double Aspetto = 0.55;
constexpr double InizioTacche = 350;
constexpr double MargineBase = 1200;
constexpr int SpessoreDisco = 150;

// Channels are floats because a gradient step is often less than one unit.
struct Colore {
    float r, g, b;
};

constexpr Colore Nero{0, 0, 0};
constexpr Colore Grigio{128, 128, 128};
constexpr Colore Contorno{50, 50, 50};
constexpr Colore Bianco{255, 255, 255};
constexpr Colore Rosso{255, 0, 0};
constexpr Colore Giallo{255, 255, 0};
constexpr Colore Blu{0, 0, 255};
constexpr Colore Ciano{0, 255, 255};

int Canale(float c) {
    // A gradient's last step may pass its end colour: the channel is held in range.
    return std::clamp(int(std::lround(c)), 0, 255);
}

// Red goes in the lowest byte, blue in the third: red gives 255, yellow 65535.
int32_t Ole(const Colore& c) {
    return Canale(c.r) | (Canale(c.g) << 8) | (Canale(c.b) << 16);
}

double Radianti(int16_t gradi) {
    return gradi * GiroPict / 360;
}

/// The full ellipse of radius `r` round (cx, cy) and the line from the centre to angle `a`.
void Raggio(platform::PictureBox& p, double cx, double cy, double r, int16_t a, int32_t ole) {
    p.Circle(cx, cy, r, ole, Aspetto);
    const double rad = Radianti(a);
    // The sine is subtracted since y grows downwards: 0 degrees points right and 90 up, ending
    // 0.55 `r` above the centre.
    p.Line(cx, cy, cx + r * std::cos(rad), cy - Aspetto * r * std::sin(rad), ole);
}

/// A mast mark: a black line with a grey one over it.
void Tacca(platform::PictureBox& p, double y, double w) {
    p.SetDrawWidth(3);
    p.Line(InizioTacche, y, w / 2.1, y, Ole(Nero));
    p.SetDrawWidth(1);
    p.Line(InizioTacche, y, w / 2.1, y, Ole(Grigio));
}

/// The figures of a gradient, drawn in order, that land on the same pixels as the next one
/// (radii or centres a fraction of a pixel apart) are covered by it whole: only the last of
/// each pixel step is drawn, in its own colour, so the picture is the same at a tenth of the
/// figures.
class UltimoPerPixel {
public:
    // With no scale width the factor is 0, so the values share pixel 0 and just the last figure is
    // drawn.
    UltimoPerPixel(const platform::PictureBox& p, std::function<void(double, int32_t)> disegna)
        : pixelPerUnita_(p.ScaleWidth() != 0 ? p.width() / p.ScaleWidth() : 0),
          disegna_(std::move(disegna)) {}
    // The last figure is still held when the loop ends and is drawn here, so the object must go
    // out of scope before the pen width or the layer changes.
    ~UltimoPerPixel() { Scarica(); }
    // A copy would draw the held figure a second time.
    UltimoPerPixel(const UltimoPerPixel&) = delete;
    UltimoPerPixel& operator=(const UltimoPerPixel&) = delete;

    void Aggiungi(double valore, int32_t ole) {
        const long pixel = std::lround(valore * pixelPerUnita_);
        // At 15 units a pixel, radii 0, 2, 4 and 6 round to pixel 0 and 8 to pixel 1, so the
        // arrival of 8 draws 6 alone.
        if (inAttesa_ && pixel != pixel_)
            Scarica();
        inAttesa_ = true;
        pixel_ = pixel;
        valore_ = valore;
        ole_ = ole;
    }

private:
    void Scarica() {
        if (inAttesa_)
            disegna_(valore_, ole_);
        inAttesa_ = false;
    }
    double pixelPerUnita_;
    std::function<void(double, int32_t)> disegna_;
    bool inAttesa_ = false;
    long pixel_ = 0;
    double valore_ = 0;
    int32_t ole_ = 0;
};

void Stampa(platform::PictureBox& p, double x, double y, const QString& testo) {
    p.SetCurrentX(x);
    p.SetCurrentY(y);
    p.Print(testo);
}

} // namespace

// Brings an angle into 1..360 by at most one turn, so the input must lie in -359..720. 370 gives
// 10, -10 gives 350, and 0 becomes 360.
int16_t NormalizzaAngoloPictMT(int16_t angolo) {
    if (angolo == 0)
        return 360;
    if (angolo > 360)
        return int16_t(angolo - 360);
    if (angolo < 0)
        return int16_t(angolo + 360);
    return angolo;
}

void DisegnaPictTableMast(float ym, int16_t targetTable, int16_t inizioSettore, int16_t fineSettore,
                          int16_t table, int16_t targetMast, int16_t inferiore, int16_t superiore,
                          int16_t mast, FrmTableMast& finestra, float k) {
    platform::PictureBox& p = *finestra.PictTableMast;
    const int16_t target = NormalizzaAngoloPictMT(targetTable);
    const int16_t inizio = NormalizzaAngoloPictMT(inizioSettore);
    const int16_t fine = NormalizzaAngoloPictMT(fineSettore);
    const int16_t mostrato = NormalizzaAngoloPictMT(table);
    p.Cls();
    const double w = p.ScaleWidth();
    const double h = p.ScaleHeight();
    const double cx = w / 2;
    const float r = float(w / 2.4);
    // The scale's numbers are printed from their top edge; half a text row more puts a mark level
    // with their middle.
    const double mezzaRiga = p.TextHeight(QString()) / 2;

    // A mark stands at an end of the range the mast is away from. The lower one is drawn before
    // the disc, which may cover it.
    if (mast > inferiore && inferiore < superiore)
        Tacca(p, h - MargineBase + mezzaRiga, w);

    // A wide black line under a narrower grey one gives an outlined column. This lower half comes
    // before the disc and so passes behind it.
    p.SetDrawWidth(6);
    p.Line(cx, ym, cx, h, Ole(Nero));
    p.SetDrawWidth(4);
    p.Line(cx, ym, cx, h, Ole(Grigio));

    p.SetDrawWidth(1);
    {
        UltimoPerPixel lato(
            p, [&](double i, int32_t ole) { p.Circle(cx, ym + i, r + 1, ole, Aspetto); });
        for (int i = 0; i <= SpessoreDisco; ++i) {
            // The side is shaded from 150 at the top edge down to 75 in the middle and back to 150
            // at the bottom.
            const float g = float(i < 75 ? 150 - i : i);
            lato.Aggiungi(i, Ole({g, g, g}));
        }
    }
    p.SetDrawWidth(2);
    p.Circle(cx, ym + SpessoreDisco, r + 1, Ole(Contorno), Aspetto);

    Colore c = Bianco;
    {
        p.SetDrawWidth(2);
        UltimoPerPixel piano(p, [&](double j, int32_t ole) { p.Circle(cx, ym, j, ole, Aspetto); });
        for (float j = 0; j <= r; j += 2) {
            // Each step adds its share of the way from white to red. With `r` 1700, green loses
            // 0.3 a step over 851 steps and ends just below 0, where `Canale` holds it.
            c.r += (Rosso.r - Bianco.r) / (r / 2);
            c.g += (Rosso.g - Bianco.g) / (r / 2);
            c.b += (Rosso.b - Bianco.b) / (r / 2);
            piano.Aggiungi(j, Ole(c));
        }
    }
    p.Circle(cx, ym, r + 1, Ole(Contorno), Aspetto);

    // Equal angles mean no sector; 0 and 360 both normalise to 360 and leave the disc plain as
    // well.
    if (inizio != fine) {
        c = Bianco;
        p.SetDrawWidth(2);
        UltimoPerPixel settore(p, [&](double raggio, int32_t ole) {
            p.Arc(cx, ym, raggio, ole, Radianti(inizio), Radianti(fine), Aspetto);
        });
        // The sector stays inside the 0.76 `r` circle and stops at 74 percent of the way to
        // yellow, with blue near 66.
        for (float raggio = 0; raggio <= 0.74f * r; raggio += 1) {
            c.r += (Giallo.r - Bianco.r) / r;
            c.g += (Giallo.g - Bianco.g) / r;
            c.b += (Giallo.b - Bianco.b) / r;
            settore.Aggiungi(raggio, Ole(c));
        }
    }

    p.SetDrawWidth(1);
    for (const int16_t a : {int16_t(90), int16_t(180), int16_t(270), int16_t(360)})
        Raggio(p, cx, ym, 0.76 * r, a, Ole(Grigio));

    // The target is a thin line and the position a thicker one drawn over it, so on arrival one
    // line remains.
    Raggio(p, cx, ym, 0.76 * r, target, Ole(Blu));
    p.SetDrawWidth(2);
    Raggio(p, cx, ym, 0.76 * r, mostrato, Ole(Blu));

    StampaTaccheTable(ym, r, p);
    StampaScalaMast(p, inferiore, superiore, k);

    // The upper half of the column comes after the disc and stands in front of it.
    p.SetDrawWidth(4);
    p.Line(cx, 0, cx, ym, Ole(Nero));
    p.SetDrawWidth(2);
    p.Line(cx, 0, cx, ym, Ole(Grigio));

    // The labels get the angles as passed in, so a table at 0 reads 0 although its line was drawn
    // for 360.
    VisualizzaPosizioniMT(finestra, mast, targetMast, table, targetTable);
    if (TargetDigitatiVisibili()) {
        finestra.TBMast->setText(core::Format(mast, QStringLiteral("000")));
        finestra.TBTable->setText(core::Format(table, QStringLiteral("000")));
    }

    if (mast < superiore && inferiore < superiore)
        Tacca(p, h - MargineBase - (superiore - inferiore) * k + mezzaRiga, w);

    // Near 90 degrees the position line lies behind the upper column; once the target is reached,
    // a cyan line on top makes it visible.
    if ((table == 89 || table == 90 || table == 91) && table == targetTable)
        p.Line(cx, ym, cx, ym - 700, Ole(Ciano));
}

// Angles run anticlockwise from 0 at the right. The 180 ends at a sixth of the width, between the
// inner circle and the rim.
void StampaTaccheTable(float ym, float r, platform::PictureBox& p) {
    const double w = p.ScaleWidth();
    Stampa(p, 0.85 * w, ym - p.TextHeight(QStringLiteral("0")) / 2, QStringLiteral("0"));
    const QString novanta = QStringLiteral("90");
    Stampa(p, w / 2 - p.TextWidth(novanta) / 2, ym - 4.7 * p.TextHeight(novanta), novanta);
    const QString centottanta = QStringLiteral("180");
    Stampa(p, w - 2 * double(r) - p.TextWidth(centottanta), ym - p.TextHeight(centottanta) / 2,
           centottanta);
    const QString duecentosettanta = QStringLiteral("270");
    Stampa(p, w / 2 - p.TextWidth(duecentosettanta) / 2, ym + 3.7 * p.TextHeight(duecentosettanta),
           duecentosettanta);
}

// Four places keep the digits of shorter numbers in line: 50 gets two blanks. A longer number is
// not cut.
QString TestoScalaMast(int16_t valore) {
    return QString::number(valore).rightJustified(4, QLatin1Char(' '));
}

void StampaScalaMast(platform::PictureBox& p, int16_t inferiore, int16_t superiore, float k) {
    const double base = p.ScaleHeight() - MargineBase;
    // With a single height the number is placed by its distance from 0: 100 at `k` 5 stands 500
    // above the base. With a range, the lower end itself sits on the base, and 100..400 puts the
    // upper number 1500 above it.
    if (superiore == inferiore) {
        Stampa(p, 0, base - inferiore * double(k), TestoScalaMast(inferiore));
        return;
    }
    Stampa(p, 0, base, TestoScalaMast(inferiore));
    Stampa(p, 0, base - (superiore - inferiore) * double(k), TestoScalaMast(superiore));
}

} // namespace masttable
