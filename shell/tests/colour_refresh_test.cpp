// The main window shows a colour change at once: by tab, what is drawn again here, which
// request the running mode gets, and the colour of the limit marks.

#include "core/globals.h"
#include "core/par_stand_file.h"
#include "shell/colours/colour_calls.h"
#include "shell/colours/colour_refresh.h"
#include "shell/colours/redraw_requests.h"
#include "shell/main_controls.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"
#include "shell/sweep_entry.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using shell::CampoColore;

/// What one refresh did.
struct Effetti {
    // The order of the fields matters: the tables below fill them by position. The first five
    // count calls, the last three hold the redraw requests as the refresh left them.
    int cornice = 0;
    int archivio = 0;
    int readout = 0;
    int grafico = 0;
    int manual = 0;
    int16_t griglia = 0;
    int16_t hold = 0;
    int16_t riordino = 0;
    bool operator==(const Effetti&) const = default;
};

// Lets a failed comparison print each effect by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Effetti& e) {
    return os << "frame " << e.cornice << " archive " << e.archivio << " readout " << e.readout
              << " graph " << e.grafico << " manual " << e.manual << " grid " << e.griglia
              << " hold " << e.hold << " bars " << e.riordino;
}

// Replaces the drawing calls with counters, so a refresh can be judged by what it asked for
// without anything being drawn. Each test picks a tab, changes a colour and compares the collected
// effects.
class ColourRefreshTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override { core::CaricaFileEPN(core::g::DirBase + "Panels/Untitled.EPN"); }
    void SetUp() override {
        MainFormTest::SetUp();
        // Set after the base set-up, so these counters replace whatever it left in the hooks.
        shell::sweepEntryHooks().DisegnaScalaGrafSweep = [this](float, float, QWidget* pict) {
            ++fatto.cornice;
            EXPECT_EQ(pict, shell::FindControl(*form, "MainPict"));
        };
        shell::colourRefreshCalls().RidisegnaSweepArchivio =
            [this](int16_t, const QString&, int16_t, int16_t) { ++fatto.archivio; };
        // Besides counting, checks that a colour refresh passes True for both arguments.
        shell::colourRefreshCalls().ColoraTTTMultiMK = [this](int16_t primo, int16_t singolo) {
            ++fatto.readout;
            EXPECT_EQ(primo, core::True);
            EXPECT_EQ(singolo, core::True);
        };
        shell::modeCalls().ImpostaColoriGrafico = [this] { ++fatto.grafico; };
        shell::modeCalls().ImpostaColoriManual = [this] { ++fatto.manual; };
    }
    // The hooks and requests are global and the counters capture this fixture, so they must be
    // emptied before it is destroyed. The base goes first, while the counters can still be called.
    void TearDown() override {
        MainFormTest::TearDown();
        shell::sweepEntryHooks() = {};
        shell::colourRefreshCalls() = {};
        shell::modeCalls() = {};
        shell::RichiestaRidisegnoGriglia = 0;
        shell::RichiestaRidisegnoHold = 0;
        shell::RichiestaRiordinoMa = 0;
        shell::NomeMisuraLock.clear();
        shell::RicaricaHeaderLock = 0;
    }

    /// The tab without the tab change's handler, which would enter the mode.
    void tab(int t) {
        const QSignalBlocker blocker(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(t);
        // Cleared after the switch, together with the requests, so that each case starts from zero
        // and sees only its own refresh.
        fatto = {};
        shell::RichiestaRidisegnoGriglia = 0;
        shell::RichiestaRidisegnoHold = 0;
        shell::RichiestaRiordinoMa = 0;
    }
    // Joins the counted calls with the current global requests; it clears nothing, so it can be
    // read more than once.
    Effetti effetti() const {
        Effetti e = fatto;
        e.griglia = shell::RichiestaRidisegnoGriglia;
        e.hold = shell::RichiestaRidisegnoHold;
        e.riordino = shell::RichiestaRiordinoMa;
        return e;
    }
    // Gives the colour of one limit mark, after checking that border and fill agree. A missing
    // mark fails the test and gives -1, which keeps the null pointer from being used.
    int marca(const char* nome, int k) const {
        QWidget* shape = shell::FindControl(*form, nome, k);
        EXPECT_NE(shape, nullptr) << nome << k;
        if (!shape)
            return -1;
        EXPECT_EQ(shape->property("BorderColor"), shape->property("FillColor"));
        return shape->property("FillColor").toInt();
    }

    Effetti fatto;
};

TEST_F(ColourRefreshTest, OneChangeRefreshesByTabAndSet) {
    constexpr int16_t T = core::True;
    struct Caso {
        int tab;
        CampoColore campo;
        int indice;
        Effetti atteso;
    };
    // Read each expected row as frame, archive, readout, graph, manual, grid, hold, bars. An empty
    // row means no effect at all. The index can decide the outcome: on tab 0, limit 2 draws the
    // archive once, while limit 12 does nothing.
    const Caso casi[] = {
        // Picture-set colours refresh nothing, on any tab.
        {0, CampoColore::SfondoGrafico, 1, {}},
        {1, CampoColore::Griglia, 1, {}},
        {2, CampoColore::EtichetteGrafico, 1, {}},
        {3, CampoColore::MaxHoldAn, 1, {}},
        {0, CampoColore::Limit, 12, {}},
        // The screen background.
        {0, CampoColore::SfondoGrafico, 0, {1, 1, 1, 0, 0, 0, 0, 0}},
        {1, CampoColore::SfondoGrafico, 0, {1, 0, 0, 0, 0, 0, 0, 0}},
        {2, CampoColore::SfondoGrafico, 0, {0, 0, 0, 1, 0, T, 0, 0}},
        {3, CampoColore::SfondoGrafico, 0, {}},
        {2, CampoColore::SottoGriglia, 0, {0, 0, 0, 1, 0, T, 0, 0}},
        // The grid type only raises the Analyzer request.
        {2, CampoColore::TipoGriglia, 1, {0, 0, 0, 0, 0, T, 0, 0}},
        {0, CampoColore::TipoGriglia, 1, {1, 1, 0, 0, 0, 0, 0, 0}},
        // Max hold: nothing on the Analyzer tab, the Manual view on the Manual tab.
        {2, CampoColore::MaxHoldAn, 0, {}},
        {3, CampoColore::MaxHoldAn, 0, {0, 0, 0, 0, 1, 0, 0, T}},
        // Detector colours refresh whatever their set.
        {0, CampoColore::DetRif, 7, {0, 1, 1, 0, 0, 0, 0, 0}},
        {3, CampoColore::DetConfronto, 9, {0, 0, 0, 0, 0, 0, 0, T}},
        {1, CampoColore::DetRif, 0, {}},
        // Limits: the marks everywhere, the archive drawn again, the Manual bars reordered.
        {0, CampoColore::Limit, 2, {0, 1, 0, 0, 0, 0, 0, 0}},
        {3, CampoColore::Limit, 2, {0, 0, 0, 0, 0, 0, 0, T}},
        // The Manual colours, on the Manual tab only.
        {3, CampoColore::BarMeterMa, 0, {0, 0, 0, 0, 1, 0, 0, T}},
        {2, CampoColore::SfondoMa, 0, {}},
        {4, CampoColore::SfondoGrafico, 0, {}},
    };
    for (const Caso& c : casi) {
        // Must come before the refresh, as it also wipes the effects of the previous case.
        tab(c.tab);
        shell::AggiornaColoreCambiato(*form, c.campo, c.indice);
        EXPECT_EQ(effetti(), c.atteso)
            << "tab " << c.tab << " field " << int(c.campo) << " index " << c.indice;
    }
}

TEST_F(ColourRefreshTest, LimitChangeRecoloursItsMarksOnEveryTab) {
    auto& colori = core::g::ParStandRec.ColoreLimit;
    for (int t = 0; t <= 4; ++t) {
        tab(t);
        // The tab number makes the colour differ on each pass, so a mark left over from the
        // previous tab cannot match: tab 2 expects 0x123458, tab 1 left 0x123457.
        colori[3] = 0x123456 + t;
        shell::AggiornaColoreCambiato(*form, CampoColore::Limit, 3);
        EXPECT_EQ(marca("ShapeCHKLim", 3), 0x123456 + t) << t;
        EXPECT_EQ(marca("ShapeCBXLim", 3), 0x123456 + t) << t;
    }
    // A limit without marks on the window is passed over.
    colori[7] = 0x00FF00;
    // There is no mark to compare here; the check is that the call returns normally.
    shell::AggiornaColoreCambiato(*form, CampoColore::Limit, 7);
}

TEST_F(ColourRefreshTest, WholeSchemeByTab) {
    auto& par = core::g::ParStandRec;
    // The low byte of these colours is red, so 0x0000FF must reach the palette as QColor(255, 0,
    // 0).
    par.ColoreSfondoGrafico[0] = 0x0000FF;
    // Five different greys, 0x010101 to 0x050505, so a mark matches only when it took the colour
    // of its own index.
    for (int k = 0; k < 5; ++k)
        par.ColoreLimit[k] = 0x010101 * (k + 1);
    // Gives one character per limit, C where the mark has its scheme colour and a dash where not:
    // "CC---" means that only the first two were coloured.
    const auto marcheColorate = [&] {
        QString esito;
        for (int k = 0; k < 5; ++k)
            esito += marca("ShapeCBXLim", k) == par.ColoreLimit[k] ? 'C' : '-';
        return esito;
    };

    // The Sweep tab has to be tried first: the next pass colours marks 0 and 1, and they would no
    // longer read as untouched.
    tab(1);
    shell::ImpostaColori(*form);
    EXPECT_EQ(effetti(), (Effetti{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(marcheColorate(), "-----") << "the Sweep tab leaves the marks alone";
    EXPECT_EQ(shell::FindControl(*form, "MainPict")->palette().color(QPalette::Window),
              QColor(255, 0, 0));

    tab(0);
    shell::ImpostaColori(*form);
    EXPECT_EQ(effetti(), (Effetti{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(marcheColorate(), "CC---") << "only limits 0 and 1";

    // Switched on before the Analyzer pass, which expects the hold request next to the grid one.
    core::g::ParComuniRec.HoldWhenDone = 1;
    tab(2);
    shell::ImpostaColori(*form);
    EXPECT_EQ(effetti(), (Effetti{0, 0, 0, 1, 0, core::True, core::True, 0}));

    tab(3);
    shell::ImpostaColori(*form);
    EXPECT_EQ(effetti(), (Effetti{0, 0, 0, 0, 1, 0, 0, core::True}));

    // A tab outside the four modes must cause no call and no request.
    tab(4);
    shell::ImpostaColori(*form);
    EXPECT_EQ(effetti(), Effetti{});
}

TEST_F(ColourRefreshTest, ArchiveRedrawReadsTheLockedHeaderOnceWhenAsked) {
    tab(0);
    QDir().mkpath(core::g::DirBase + "Sweep/Locked");
    // The name carries a trailing space on purpose, while the folder and the expected header file
    // have none, so the test also covers the trimming of the name.
    shell::NomeMisuraLock = "Locked ";
    shell::RicaricaHeaderLock = core::True;
    shell::AggiornaColoreCambiato(*form, CampoColore::DetRif, 0);
    // The reader creates a missing header: proof that it was read, under its name.
    EXPECT_TRUE(QFileInfo::exists(core::g::DirBase + "Sweep/Locked/Locked.ZEH"));
    // The refresh lowers the request after reading, so a further redraw does not read the header
    // again unless asked.
    EXPECT_EQ(shell::RicaricaHeaderLock, core::False);
    EXPECT_TRUE(QFileInfo::exists(core::g::DirBase + "Panels/Untitled.EAM"));
    EXPECT_EQ(effetti(), (Effetti{0, 1, 1, 0, 0, 0, 0, 0}));
}

} // namespace
