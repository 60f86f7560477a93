// Entering the Sweeps Archive on the running program: with no measure the archive controls
// hide and only the import items are offered; with one the measure is loaded and drawn, the
// menus follow it and the link is closed; the Redo button follows the recorded release and
// sub-range; a folder that is no measure is left alone.

#include "archive/tests/archive_mode_fixture.h"
#include "core/par_comuni_rec.h"
#include "link/main_window_controls.h"
#include "modes/main_window_controls.h"
#include "program_tests/program_fixture.h"
#include "program_tests/record_layouts.h"
#include "settings/main_window_controls.h"
#include "sweep/view/view_controls.h"

#include <QRandomGenerator>

namespace archive::testing {
namespace {

namespace eam = program_tests::eam;

bool abilitato(QAction* voce) {
    return voce && voce->isEnabled();
}

bool visibile(QWidget* w) {
    return w && w->isVisible();
}

class ArchiveEntryTest : public ArchiveModeTest {};

TEST_F(ArchiveEntryTest, AnEmptyArchiveHidesTheArchiveControlsAndOffersTheImports) {
    ASSERT_NO_FATAL_FAILURE(entra());

    EXPECT_EQ(ArchivioVuoto, core::True);
    EXPECT_EQ(corrente(), "Untitled.EST");
    for (QWidget* w : std::initializer_list<QWidget*>{
             lock(), combo(), scantab::mw::GridArchiveScanTab(), mw::FrmWorst(), mw::CMBRedoSweep(),
             mw::LBSweepArchive(), settings::mw::FrmPosCom()})
        EXPECT_FALSE(visibile(w)) << w->objectName().toStdString();
    EXPECT_EQ(mw::LBSweepArchive()->property("Caption").toString(), "");

    EXPECT_TRUE(abilitato(mw::MNUImportExport(0)));
    EXPECT_FALSE(abilitato(mw::MNUImportExport(1)));
    EXPECT_TRUE(abilitato(mw::MNUImportExport(2)));
    EXPECT_TRUE(abilitato(mw::MNURetrieve()));
    EXPECT_TRUE(abilitato(mw::MNUCorrel()));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(abilitato(modes::mw::MNUSaveAs(i))) << i;
        EXPECT_FALSE(abilitato(sweep::mw::MNUReport(i))) << i;
    }
    EXPECT_TRUE(abilitato(modes::mw::MNUSaveImage()));
    EXPECT_TRUE(abilitato(modes::mw::MNUSsaveClipboard()));
    EXPECT_TRUE(abilitato(mw::mnuHeaderTitle()));
    EXPECT_TRUE(abilitato(mw::mnuTestComment()));
    EXPECT_FALSE(abilitato(mw::mnuScrollSize()));
    EXPECT_FALSE(abilitato(settings::mw::MNUZoomMode(0)));
    EXPECT_FALSE(abilitato(settings::mw::MNUZoomMode(1)));
    EXPECT_FALSE(abilitato(settings::mw::MNUorderForDate()));
    EXPECT_TRUE(abilitato(settings::mw::MNUOverwriteWarning()));
    EXPECT_TRUE(abilitato(settings::mw::MNUCheckSweepArchiveSize()));
    EXPECT_TRUE(abilitato(mw::MNUZF27OpMet()));
    EXPECT_FALSE(abilitato(mw::MNUMastTableAnMa()));
    EXPECT_FALSE(abilitato(mw::MNUIEC()));
    EXPECT_FALSE(abilitato(mw::MNUInsertionLoss()));
    for (int i : {0, 2, 3}) {
        EXPECT_FALSE(rxlink::mw::MNUPreAmpTQ70(i)->isVisible()) << i;
        EXPECT_FALSE(abilitato(rxlink::mw::MNUPreAmpTQ70(i))) << i;
    }
    EXPECT_FALSE(abilitato(rxlink::mw::MNUPreAmpTQ70(1)));
    EXPECT_FALSE(rxlink::mw::MNUPreAmpTQ70(2)->isChecked());
    // An empty frame: the grid drawn, no trace.
    EXPECT_TRUE(registro.perColore.isEmpty());
    EXPECT_GT(PixelDi(grafico(), core::g::ParStandRec.ColoreGriglia[0]), 100);
}

TEST_F(ArchiveEntryTest, AMeasureIsLoadedAndDrawnWithItsMenusAndTheLinkClosed) {
    misuraSemplice("Motor");
    ASSERT_NO_FATAL_FAILURE(entra());

    EXPECT_EQ(ArchivioVuoto, 0);
    EXPECT_EQ(corrente(), "Motor.EST");
    EXPECT_EQ(combo()->currentText(), "Motor");
    for (QWidget* w : std::initializer_list<QWidget*>{
             lock(), combo(), scantab::mw::GridArchiveScanTab(), mw::FrmWorst(), mw::CMBRedoSweep(),
             settings::mw::FrmPosCom()})
        EXPECT_TRUE(visibile(w)) << w->objectName().toStdString();
    EXPECT_TRUE(lock()->isEnabled());
    EXPECT_FALSE(lock()->isChecked());
    EXPECT_EQ(lock()->text(), "Compared");
    EXPECT_TRUE(mw::CMBRedoSweep()->isEnabled());
    EXPECT_EQ(scantab::mw::GridArchiveScanTab()->TextMatrix(1, 1).toDouble(), 1.0);
    EXPECT_EQ(scantab::mw::GridArchiveScanTab()->TextMatrix(1, 2).toDouble(), 100.0);

    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(abilitato(mw::MNUImportExport(i))) << i;
        EXPECT_TRUE(abilitato(modes::mw::MNUSaveAs(i))) << i;
    }
    // The report windows need a limit line, which this measure has none of.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(abilitato(sweep::mw::MNUReport(i))) << i;
    EXPECT_TRUE(abilitato(mw::MNURetrieve()));
    EXPECT_TRUE(abilitato(mw::MNUCorrel()));
    EXPECT_TRUE(abilitato(settings::mw::MNUorderForDate()));
    EXPECT_TRUE(abilitato(settings::mw::MNUOverwriteWarning()));
    EXPECT_TRUE(abilitato(mw::MNUZF27OpMet()));
    // Not a TQ70 measure.
    EXPECT_FALSE(abilitato(rxlink::mw::MNUPreAmpTQ70(1)));
    EXPECT_FALSE(rxlink::mw::MNUPreAmpTQ70(3)->isVisible());
    EXPECT_FALSE(rxlink::mw::MNUPreAmpTQ70(2)->isVisible());

    // Peak and Avg drawn in the first colour set, one segment a point after the first; an
    // 80 dB window holds their levels.
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(3), 99));
    ASSERT_NO_FATAL_FAILURE(ScegliDinamica(QStringLiteral("80")));
    EXPECT_GT(PixelDi(grafico(), coloreRif(0)), 50);
    EXPECT_TRUE(rxlink::LinkClosedByProgram());
    // Nothing more goes to the receiver while the archive is shown.
    const qsizetype comandi = sim.receivedCommands().size();
    QTest::qWait(300);
    EXPECT_EQ(sim.receivedCommands().size(), comandi);
}

TEST_F(ArchiveEntryTest, ATq70MeasureOffersThePulseGeneratorAndShowsItsDisplayItemDisabled) {
    misuraSemplice("Tq70", -8000, [](Header& h) { h.par.i16(eam::ModelloMisura, 26); });
    ASSERT_NO_FATAL_FAILURE(entra());
    ASSERT_EQ(corrente(), "Tq70.EST");
    EXPECT_TRUE(abilitato(rxlink::mw::MNUPreAmpTQ70(1)));
    EXPECT_TRUE(rxlink::mw::MNUPreAmpTQ70(3)->isVisible());
    EXPECT_FALSE(abilitato(rxlink::mw::MNUPreAmpTQ70(3)));
    EXPECT_FALSE(rxlink::mw::MNUPreAmpTQ70(2)->isVisible());
    EXPECT_FALSE(abilitato(rxlink::mw::MNULowDistNois(0)));
    EXPECT_FALSE(abilitato(rxlink::mw::MNULowDistNois(1)));
}

TEST_F(ArchiveEntryTest, RedoIsOfferedOnlyForAWrittenReleaseAndAnOrdinarySweep) {
    misuraSemplice("Alpha");
    misuraSemplice("Beta", -8000, [](Header& h) {
        // Never written: characters of code 0.
        for (int i = 0; i < 30; i += 2)
            h.par.i16(eam::ReleaseSWMisura + i, 0);
    });
    misuraSemplice("Gamma", -8000, [](Header& h) { h.par.i16(eam::SubRangeMisura, 2); });
    ASSERT_NO_FATAL_FAILURE(entra());
    scegli("Alpha");
    ASSERT_EQ(corrente(), "Alpha.EST");
    EXPECT_TRUE(mw::CMBRedoSweep()->isEnabled());
    scegli("Gamma");
    ASSERT_EQ(corrente(), "Gamma.EST");
    EXPECT_FALSE(mw::CMBRedoSweep()->isEnabled());
    scegli("Beta");
    ASSERT_EQ(corrente(), "Beta.EST");
    EXPECT_FALSE(mw::CMBRedoSweep()->isEnabled());
    // Every one drawn all the same.
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
}

TEST_F(ArchiveEntryTest, AFolderOfAnotherMeasuresHeaderAndARandomHeaderChangeNoArchiveFile) {
    misuraSemplice("Motor");
    // Another measure's header, in a folder of its own name.
    ASSERT_TRUE(QDir().mkpath(sweep() + "Copy"));
    ASSERT_TRUE(Scrivi(sweep() + "Copy/Motor.ZEH", Leggi(sweep() + "Motor/Motor.ZEH")));
    ASSERT_TRUE(Scrivi(sweep() + "Copy/Motor.RS0", RecordRS(puntiSemplici(-7000))));
    // A header of random bytes, of the header's size, with results of random bytes.
    QRandomGenerator caso(30);
    QByteArray casuale(Header({}).bytes().size(), '\0');
    for (char& c : casuale)
        c = char(caso.bounded(256));
    QByteArray risultati(12 * 50 + 5, '\0');
    for (char& c : risultati)
        c = char(caso.bounded(256));
    ASSERT_TRUE(QDir().mkpath(sweep() + "Random"));
    ASSERT_TRUE(Scrivi(sweep() + "Random/Random.ZEH", casuale));
    ASSERT_TRUE(Scrivi(sweep() + "Random/Random.RS0", risultati));
    const QMap<QString, QByteArray> prima = Impronte(sweep());

    ASSERT_NO_FATAL_FAILURE(entra());
    QStringList voci;
    for (int i = 0; i < combo()->count(); ++i)
        voci << combo()->itemText(i);
    EXPECT_EQ(voci, QStringList({"Motor", "Random"}));
    scegli("Motor");
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    scegli("Random");
    EXPECT_EQ(corrente(), "Random.EST");
    scegli("Motor");
    EXPECT_TRUE(registro.disegnatoPer(coloreRif(0), 99));
    EXPECT_EQ(Impronte(sweep()), prima);
}

} // namespace
} // namespace archive::testing
