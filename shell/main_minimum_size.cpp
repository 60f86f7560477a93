#include "shell/main_minimum_size.h"

#include "shell/main_controls.h"

#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace shell {

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int FrmPositionCount = 5;
/// The graph's smallest height: its scale and a few divisions stay readable.
constexpr int AltezzaMinimaGraficoTwips = 2250;

int inTwips(int pixels) {
    return pixels * TwipsPerPixel;
}

int stripHeightTwips(const QWidget* w) {
    const auto* tab = qobject_cast<const QTabWidget*>(w);
    return tab ? inTwips(tab->tabBar()->sizeHint().height()) : 0;
}

} // namespace

QSize DimensioneMinimaMain(const QWidget& form) {
    const QWidget* modo = FindControl(form, "SSTabMode");
    const QWidget* comuni = FindControl(form, "SSTabComuni");
    const QWidget* posCom = FindControl(form, "FrmPosCom");
    const QWidget* exit = FindControl(form, "CMBExit");
    if (!modo || !comuni || !posCom || !exit)
        return {};
    int frameTwips = 0;
    for (int i = 0; i < FrmPositionCount; ++i)
        if (const QWidget* frame = FindControl(form, "FrmPosition", i))
            frameTwips = std::max(frameTwips, inTwips(frame->width()));
    // The layout's margins: the mode tabs are W - column - 300 wide, the column H - Tc - 550
    // high with the Exit button 100 above its foot, the graph H - mode tabs - Tm - 600 high.
    const int larghezza = inTwips(comuni->width()) + 300 + frameTwips;
    const int colonna = inTwips(posCom->y() + posCom->height() + exit->height()) + 100;
    const int altezza = std::max(colonna + stripHeightTwips(comuni) + 550,
                                 inTwips(modo->height()) + stripHeightTwips(modo) + 600 +
                                     AltezzaMinimaGraficoTwips);
    // W and H are outer sizes; the window's own area is what lies inside its frame.
    const QSize cornice = form.frameGeometry().size() - form.size();
    return QSize((larghezza + TwipsPerPixel - 1) / TwipsPerPixel,
                 (altezza + TwipsPerPixel - 1) / TwipsPerPixel) -
           cornice;
}

} // namespace shell
