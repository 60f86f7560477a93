// The limit and factor selections of the common column: the frame `FRMFactors` with its rows
// of check box, combo and value label and the factor sum, the frame `FRMLimits` with its rows
// of check box and combo framed by the two colour marks, and the archive's `FRMMultiMarker`.

#include "core/number_text.h"
#include "platform/control_registry.h"
#include "platform/xp_controls.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"

#include <QLabel>

namespace shell {

namespace {

constexpr int FactorRows = 6;
/// Rows 4 and 5 are never filled.
constexpr int FactorRowsInUse = 4;
constexpr int LimitRows = 5;
/// The colour marks of the factor combos are items 100 + row of `ShapeCBXLim`.
constexpr int FirstFactorMark = 100;

/// A label control showing `caption`; a plain label where the label library is missing.
QWidget* label(QWidget* container, const char* name, const QString& caption, int left, int top,
               int width, int index = -1) {
    QWidget* control = platform::CreateControl("Pro_Holtex.Holtex", container);
    if (control) {
        control->setProperty("Caption", caption);
    } else {
        control = new QLabel(caption, container);
    }
    NameControl(control, name, index);
    twips::Move(control, left, top, width, 255);
    return control;
}

ShapeControl* shape(QWidget* container, const char* name, int index, const QWidget* framed,
                    int margin, int widthMargin, int heightMargin) {
    auto* mark = NameControl(new ShapeControl(container), name, index);
    twips::Move(mark, twips::Left(framed) - margin, twips::Top(framed) - heightMargin / 2,
                twips::Width(framed) + widthMargin, twips::Height(framed) + heightMargin);
    // Behind the control it frames.
    mark->lower();
    return mark;
}

void createFactors(QWidget* column) {
    auto* factors = new XPFrame(QStringLiteral("Factors"), column);
    Placed(factors, "FRMFactors", 50, 3995, 2225, 1550);
    for (int i = 0; i < FactorRows; ++i) {
        const int top = 225 + 330 * i;
        auto* on = Placed(new XPCheck(factors), "ChkFact", 100, top + 30, 255, 255, i);
        on->setAccessibleName(QStringLiteral("Factor ") + core::StrInt(i + 1));
        auto* combo = Placed(new XPCombo(factors), "ComboFact", 400, top, 1775, 315, i);
        QWidget* value = label(factors, "Factlev", QStringLiteral("...."), 2250, top + 30, 1300, i);
        shape(factors, "ShapeCBXLim", FirstFactorMark + i, combo, 30, 50, 40)->hide();
        if (i >= FactorRowsInUse) {
            on->hide();
            combo->hide();
            value->hide();
        }
    }
    Placed(new XPCheck(factors), "ChkSommaFact", 100, 1600, 255, 255)
        ->setAccessibleName(QStringLiteral("Global"));
    label(factors, "LBGlobal", QStringLiteral("Global"), 400, 1550, 1775);
    label(factors, "LBSommaFactlev", QStringLiteral("...."), 2250, 1550, 1300);
}

void createLimits(QWidget* column) {
    auto* limits = new XPFrame(QStringLiteral("Limits"), column);
    Placed(limits, "FRMLimits", 50, 5565, 2225, 2205);
    for (int i = 0; i < LimitRows; ++i) {
        const int top = 240 + 400 * i;
        auto* on = Placed(new XPCheck(limits), "ChkLimit", 100, top + 30, 225, 255, i);
        on->setAccessibleName(QStringLiteral("Limit ") + core::StrInt(i + 1));
        auto* combo = Placed(new XPCombo(limits), "ComboLimit", 400, top, 1750, 315, i);
        shape(limits, "ShapeCBXLim", i, combo, 30, 60, 60);
        shape(limits, "ShapeCHKLim", i, on, 20, 40, 60);
    }
    Placed(new XPFrame(QStringLiteral("Multi Marker"), column), "FRMMultiMarker", 2300, 5565, 1350,
           2205);
}

} // namespace

void CreateLimitFactorSelections(MainForm& form) {
    QWidget* column = FindControl(form, "FrmPosCom");
    createFactors(column);
    createLimits(column);
}

} // namespace shell
