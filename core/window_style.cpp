#include "core/window_style.h"

#include "core/globals.h"
#include "platform/ole_color.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cstring>

namespace core {

namespace {

constexpr int32_t Rgb(int r, int g, int b) {
    return r + 256 * g + 65536 * b;
}

struct OwnLabelColours {
    const char* name;
    int32_t begin;
    int32_t end;
};

// Labels that signal something keep their colours whatever the scheme.
constexpr OwnLabelColours ownLabelColours[] = {
    {"LBDelayCR", Rgb(192, 255, 192), Rgb(0, 192, 0)},
    {"LBErrore", Rgb(255, 0, 0), Rgb(255, 192, 192)},
    {"LBOverRange", Rgb(255, 0, 0), Rgb(255, 192, 192)},
    {"LbIECPF", Rgb(0, 0, 0), Rgb(0, 0, 0)},
};

bool isKind(const QWidget* w, const char* kind) {
    return std::strcmp(w->metaObject()->className(), kind) == 0;
}

void styleLabel(QWidget* label, const ParStandRec& s) {
    label->setProperty("Style", s.StileEtichette);
    int32_t begin = s.ColoreInizioEtichette;
    int32_t end = s.ColoreFineEtichette;
    bool own = false;
    for (const auto& entry : ownLabelColours) {
        if (label->objectName() == QLatin1String(entry.name)) {
            begin = entry.begin;
            end = entry.end;
            own = true;
        }
    }
    // Styles 0, 7 and 8 draw a plain label colour instead of a gradient.
    const bool plain = s.StileEtichette == 0 || s.StileEtichette == 7 || s.StileEtichette == 8;
    if (!plain) {
        label->setProperty("ColorBegin", begin);
        label->setProperty("ColorEnd", end);
    } else {
        label->setProperty("ColoreEtichetta", own ? begin : end);
    }
}

void styleControl(QWidget* w, const ParStandRec& s) {
    if (isKind(w, "XPButton")) {
        w->setProperty("ColorScheme", 1);
        w->setProperty("Style", s.StilePulsanti);
        w->setProperty("ColorBegin", s.ColoreInizioPulsanti);
        w->setProperty("ColorEnd", s.ColoreFinePulsanti);
    } else if (isKind(w, "XPOption") || isKind(w, "XPCheck") || isKind(w, "XPText") ||
               isKind(w, "XPFrame")) {
        w->setProperty("Style", s.StilePulsanti);
    } else if (isKind(w, "ProgBarXP")) {
        if (s.StilePulsanti == 0)
            w->setProperty("Style", 3);
        else if (s.StilePulsanti == 1)
            w->setProperty("Style", 1);
    } else if (isKind(w, "Holtex")) {
        styleLabel(w, s);
    }
}

} // namespace

void ImpostaAspettoForm(QWidget* window) {
    if (!window)
        return;
    const ParStandRec& s = g::ParStandRec;
    for (QWidget* w : window->findChildren<QWidget*>())
        styleControl(w, s);
}

void ImpostaColoreCaption(QWidget* etichetta, int32_t oleColor) {
    if (auto* semplice = qobject_cast<QLabel*>(etichetta)) {
        QPalette p = semplice->palette();
        p.setColor(QPalette::WindowText, platform::OleColorToQColor(oleColor));
        semplice->setPalette(p);
    } else {
        etichetta->setProperty("ColoreCaption", oleColor);
    }
}

} // namespace core
