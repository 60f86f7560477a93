// The controls of `FrmColors`: the group frames with their labels, swatches in a "Screen" and a
// "BMP" column, the grid-type options and the buttons.

#include "core/number_text.h"
#include "platform/xp_controls.h"
#include "shell/colours/frm_colors.h"
#include "shell/main_controls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace shell {

namespace {

constexpr int LarghezzaCampione = 40;
constexpr int AltezzaCampione = 18;

/// A plain label; every "Det" caption is replaced when the window shows the record.
QLabel* etichetta(QWidget* contenitore, const char* nome, const QString& testo, int indice = -1) {
    return NameControl(new QLabel(testo, contenitore), nome, indice);
}

/// A group frame whose rows are a label and its swatches in the columns 1 ("Screen") and 2
/// ("BMP"); row 0 holds the column headings.
QGridLayout* gruppo(XPFrame* frame, int& schermo, int& bmp, bool conBmp = true) {
    // The two counters are shared by all groups, so headings are numbered in order of creation.
    // The Manual group takes a "Screen" number but no "BMP" number, and the two then drift apart:
    // the Limits headings get 6 and 5, the Analyzer ones 7 and 6. Moving a group therefore
    // renumbers the headings after it.
    auto* grid = new QGridLayout(frame);
    grid->addWidget(etichetta(frame, "LBScreen", QStringLiteral("Screen"), schermo++), 0, 1);
    if (conBmp)
        grid->addWidget(etichetta(frame, "LBBMP", QStringLiteral("BMP"), bmp++), 0, 2);
    return grid;
}

XPFrame* cornice(QWidget* contenitore, const char* nome, const QString& titolo, int indice = -1) {
    return NameControl(new XPFrame(titolo, contenitore), nome, indice);
}

} // namespace

// The name and index given here are the link to the rest of the window: painting finds the swatch
// by them, and the event filter uses them to choose the field to edit.
XPFrame* FrmColors::creaCampione(QWidget* contenitore, const Campione& c, int indice) {
    auto* campione = new XPFrame(contenitore);
    NameControl(campione, c.nome, c.elementi > 1 ? indice : -1);
    // Said as the colour picker it opens is titled, with the row among several of a set.
    QString nome = QString::fromLatin1(c.titolo) + nomiSetColori_[SetDelCampione(c, indice)];
    // For limit item 13 the set is 13 / 10 = 1 and the row 13 % 10 + 1 = 4, which gives "Limit BMP
    // 4". Fields of two elements have one row per set and need no number.
    if (c.elementi > 2)
        nome += QLatin1Char(' ') + core::StrInt(indice % (c.elementi / 2) + 1);
    campione->setAccessibleName(nome);
    campione->setFixedSize(LarghezzaCampione, AltezzaCampione);
    // Without this Qt would not paint the palette's window colour, which is how the sample shows
    // its colour.
    campione->setAutoFillBackground(true);
    campione->setCursor(Qt::PointingHandCursor);
    campione->installEventFilter(this);
    return campione;
}

// Runs once from the constructor, before the record is shown, because that step looks up the
// labels, frames, swatches and options made here by name.
void FrmColors::creaControlli() {
    // The comparison is case sensitive, so the swatch names used below must match the table letter
    // for letter ("FRMcolorLimit", but "FrmMaxHoldAn"). A name that is not found yields the first
    // table entry.
    const auto campione = [](const char* nome) -> const Campione& {
        for (const Campione& c : Campioni())
            if (qstrcmp(c.nome, nome) == 0)
                return c;
        return Campioni().front();
    };
    int schermo = 0;
    int bmp = 0;
    auto* frmColor = cornice(this, "FrmColor", QStringLiteral("Color"));
    auto* colonne = new QHBoxLayout(frmColor);
    auto* sinistra = new QVBoxLayout;
    auto* destra = new QVBoxLayout;
    colonne->addLayout(sinistra);
    colonne->addLayout(destra);

    // Detectors of the reference and of the compared measure.
    auto* frmDet = cornice(frmColor, "FrmColorDet", QStringLiteral("Detectors"));
    auto* detLayout = new QHBoxLayout(frmDet);
    const struct {
        const char* frame;
        const char* titolo;
        const char* label;
        const char* swatch;
    } misure[] = {
        {"FrmColorRefMeas", "Reference measure", "LBColorDetRefMeas", "FrmColorDetRefMeas"},
        {"FrmColorCompMeas", "Compare measure", "LBColorDetCompMeas", "FrmColorDetCompMeas"}};
    for (const auto& m : misure) {
        auto* frame = cornice(frmDet, m.frame, QString::fromLatin1(m.titolo));
        QGridLayout* grid = gruppo(frame, schermo, bmp);
        for (int d = 0; d < 6; ++d) {
            grid->addWidget(
                etichetta(frame, m.label, QStringLiteral("Det") + core::StrInt(d + 1), d), d + 1,
                0);
            // The screen and picture colours of a detector lie 6 elements apart, half of the 12 in
            // the field. The third detector, d = 2, uses items 2 and 8, both in grid row 3.
            grid->addWidget(creaCampione(frame, campione(m.swatch), d), d + 1, 1);
            grid->addWidget(creaCampione(frame, campione(m.swatch), d + 6), d + 1, 2);
        }
        detLayout->addWidget(frame);
    }
    sinistra->addWidget(frmDet);

    // The graph of the archive, the Sweep and the Analyzer.
    auto* frmGrid = cornice(frmColor, "FRMGridBGLB", QStringLiteral("Archive - Sweep - Analyzer"));
    QGridLayout* gridBG = gruppo(frmGrid, schermo, bmp);
    // Adds a row for a field of two elements, where item 0 is the screen colour and item 1 the
    // picture colour. The label gets no index, as each of these names occurs once.
    const auto riga = [&](QGridLayout* grid, QWidget* frame, int r, const char* label,
                          const char* testo, const char* swatch) {
        grid->addWidget(etichetta(frame, label, QString::fromLatin1(testo)), r, 0);
        grid->addWidget(creaCampione(frame, campione(swatch), 0), r, 1);
        grid->addWidget(creaCampione(frame, campione(swatch), 1), r, 2);
    };
    riga(gridBG, frmGrid, 1, "LBBackGroundGrid", "BackGround", "FrmBackGroundGrid");
    riga(gridBG, frmGrid, 2, "LBColorLabelsGrid", "Grid Labels", "FRMColorLabelsGrid");
    const char* const tipi[] = {"Continuous Grid", "Dotted Grid"};
    for (int t = 0; t < 2; ++t) {
        // The option stands beside the frame of its grid type, whose title says it.
        auto* opt = NameControl(new XPOption(frmGrid), "OPTtypeGrid", t);
        opt->setAccessibleName(QString::fromLatin1(tipi[t]));
        // The type is captured by value because the handler runs long after the loop variable has
        // gone.
        connect(opt, &XPOption::Click, this, [this, t] { OPTtypeGridClick(t); });
        // The order of appending matters: position 0 must be the continuous grid and 1 the dotted
        // one, since the stored grid type is used directly as an index into this list.
        optTypeGrid_.append(opt);
        // The index is what abilitaFrameGriglia looks for. The option is a child of the outer
        // frame and not of this one, so it can still be clicked while this frame is disabled;
        // disabling a Qt widget disables its children too.
        auto* frame = cornice(frmGrid, "FrmGridType", QString::fromLatin1(tipi[t]), t);
        QGridLayout* grid = gruppo(frame, schermo, bmp);
        // Only the continuous grid has sub grid colours, so the dotted frame gets a single row.
        if (t == 0) {
            riga(grid, frame, 1, "LBColorLineGrid", "Grid", "FRMColorLineGrid");
            riga(grid, frame, 2, "LBColorLineSubGrid", "Sub Grid", "FRMColorLineSubGrid");
        } else {
            riga(grid, frame, 1, "LBColorLineGridTrat", "Grid", "FRMColorLineGridTrat");
        }
        // Rows 0 to 2 already hold the headings, the background and the labels, so the two types
        // take rows 3 and 4. The frame spans columns 1 and 2, under both headings.
        gridBG->addWidget(opt, 3 + t, 0, Qt::AlignTop);
        gridBG->addWidget(frame, 3 + t, 1, 1, 2);
    }
    destra->addWidget(frmGrid);

    // The Manual view: one column only.
    auto* frmManual = cornice(frmColor, "FRMColorManual", QStringLiteral("Manual"));
    QGridLayout* gridMa = gruppo(frmManual, schermo, bmp, false);
    const struct {
        const char* label;
        const char* testo;
        const char* swatch;
    } manual[] = {{"LBBackGroundMa", "Manual BackGround", "FrmBackGroundMa"},
                  {"LBColorLabelsMa", "Manual Labels", "FRMColorLabelsMa"},
                  {"LBcolorBarMeterMa", "Manual Bar Meter", "FRMColorBarMeterMa"}};
    for (int r = 0; r < 3; ++r) {
        gridMa->addWidget(
            etichetta(frmManual, manual[r].label, QString::fromLatin1(manual[r].testo)), r + 1, 0);
        // These fields have one element, so the 0 is not stored on the swatch, which is left
        // without an index.
        gridMa->addWidget(creaCampione(frmManual, campione(manual[r].swatch), 0), r + 1, 1);
    }
    destra->addWidget(frmManual);

    // Limits 1 to 5: screen items 0-4, picture items 10-14.
    auto* frmLimits = cornice(frmColor, "FrmColorLimits", QStringLiteral("Limits"));
    QGridLayout* gridLim = gruppo(frmLimits, schermo, bmp);
    for (int k = 0; k < 5; ++k) {
        gridLim->addWidget(
            etichetta(frmLimits, "LBColorLimit", QStringLiteral("Limit ") + core::StrInt(k + 1), k),
            k + 1, 0);
        // The sets are 10 items apart although only five limits are shown. Limit 3, k = 2, edits
        // items 2 and 12, while items 5 to 9 and 15 to 19 get no swatch.
        gridLim->addWidget(creaCampione(frmLimits, campione("FRMcolorLimit"), k), k + 1, 1);
        gridLim->addWidget(creaCampione(frmLimits, campione("FRMcolorLimit"), k + 10), k + 1, 2);
    }
    sinistra->addWidget(frmLimits);
    sinistra->addStretch();

    auto* frmAnalyzer = cornice(frmColor, "FrmColorAnalyzer", QStringLiteral("Analyzer"));
    // The grid needs no variable of its own because the frame it was created on owns it.
    riga(gruppo(frmAnalyzer, schermo, bmp), frmAnalyzer, 1, "LBMaxHoldAn", "Max Hold",
         "FrmMaxHoldAn");
    destra->addWidget(frmAnalyzer);
    destra->addStretch();

    auto* pulsanti = new QHBoxLayout;
    const struct {
        const char* nome;
        const char* testo;
        void (FrmColors::*click)();
    } bottoni[] = {{"CMBOK", "OK", &FrmColors::CMBOKClick},
                   {"CMBCancel", "Cancel", &FrmColors::CMBCancelClick},
                   {"CMBDefaultColor", "Default", &FrmColors::CMBDefaultColorClick},
                   {"CMBLoadColor", "Load", &FrmColors::CMBLoadColorClick},
                   {"CMBSaveColor", "Save", &FrmColors::CMBSaveColorClick}};
    // The "CMBCancel" entry must keep its name: it is how the loop finds the button to remember,
    // and the line after the loop uses that pointer without a test.
    for (const auto& b : bottoni) {
        auto* button = NameControl(new XPButton(QString::fromLatin1(b.testo), this), b.nome);
        connect(button, &XPButton::Click, this, b.click);
        pulsanti->addWidget(button);
        if (qstrcmp(b.nome, "CMBCancel") == 0)
            cmbCancel_ = button;
    }
    // Nothing differs from the opening yet, and the constructor does not run the comparison that
    // would set this state. The first colour or grid type change brings it up to date.
    cmbCancel_->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frmColor);
    layout->addLayout(pulsanti);
}

} // namespace shell
