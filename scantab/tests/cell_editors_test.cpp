// The in-cell editors of the Sweep tab's grid: the editor each column gets and its place over
// the cell, the positioner window of the mast-table Ancillary cell, the opening of the cell
// editor window, the commit of a line with its entry line and saved file, and the store of an
// edit into the row.

#include "scantab/tests/grid_editing_fixture.h"

#include "link/rbw_names.h"
#include "scantab/rows.h"
#include "tables/grid_engine.h"

#include <QLabel>
#include <QScrollBar>

namespace scantab::testing {
namespace {

namespace twips = shell::twips;

using CellEditorsTest = GridEditingTest;

TEST_F(CellEditorsTest, EachColumnGetsItsEditorOverTheCell) {
    rigaUsata(0, 0.15, 30);
    riempi();
    struct Caso {
        int colonna;
        QWidget* editore;
        QString testoAtteso;
        int voci;
    };
    // Line 2 is the entry line: the combos show the defaults' choices.
    const Caso casi[] = {
        {1, &testo(), "", 0},    {6, &combo(), "1 MHz-C", 40}, {7, &combo(), "10", 6},
        {8, &combo(), "OFF", 2}, {9, &combo(), "ON", 2},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.colonna);
        click(grid(), 2, caso.colonna);
        ASSERT_TRUE(caso.editore->isVisible());
        EXPECT_EQ(ColEditorCella, caso.colonna);
        EXPECT_EQ(RigaEditorCella, 2);
        EXPECT_TRUE(caso.editore->hasFocus());
        if (caso.editore == &combo()) {
            EXPECT_EQ(combo().currentText(), caso.testoAtteso);
            EXPECT_EQ(combo().count(), caso.voci);
            EXPECT_EQ(ListaCBXCella.size(), caso.voci);
        } else {
            EXPECT_EQ(testo().text(), caso.testoAtteso);
        }
        // Twips over the cell; the pixels the widgets keep round them by up to half a pixel.
        int sinistra = grid().ColWidth(0);
        for (int c = grid().LeftCol(); c < caso.colonna; ++c)
            sinistra += grid().ColWidth(c);
        const int altezza = grid().RowHeight(2) - (caso.editore == &combo() ? 10 : 0);
        EXPECT_NEAR(twips::Left(caso.editore), twips::Left(&grid()) + sinistra + 25, 8);
        EXPECT_NEAR(twips::Top(caso.editore), twips::Top(&grid()) + 2 * grid().RowHeight(2) + 215,
                    8);
        EXPECT_NEAR(twips::Width(caso.editore), grid().ColWidth(caso.colonna) + 10, 8);
        EXPECT_NEAR(twips::Height(caso.editore), altezza, 8);
    }

    // On the used line the editors show the cell.
    click(grid(), 1, 6);
    EXPECT_EQ(combo().currentText(), "9 kHz-C");
    EXPECT_EQ(combo().currentIndex(), 2);
    click(grid(), 1, 2);
    EXPECT_EQ(testo().text(), "30");
    EXPECT_EQ(testo().selectedText(), "30");
}

TEST_F(CellEditorsTest, AnEditorOnACellScrolledOutOfViewHides) {
    for (int r = 0; r < 10; ++r)
        rigaUsata(r, 1 + r, 2 + r);
    riempi();
    const int visibili = tables::RigheVisibiliGrid(grid());
    ASSERT_GT(visibili, 2);
    ASSERT_LE(4 + visibili, 10);

    click(grid(), 1, 1);
    ASSERT_TRUE(testo().isVisible());
    // The operator scrolls the grid: the editor follows its cell out of view.
    grid().verticalScrollBar()->setValue(3);
    ASSERT_EQ(grid().TopRow(), 4);
    EXPECT_FALSE(testo().isVisible());
    EXPECT_EQ(ColEditorCella, 1);

    // Below the visible lines, and left of the first column shown.
    grid().SetRow(4 + visibili);
    grid().SetCol(7);
    posiziona();
    EXPECT_FALSE(combo().isVisible());
    grid().SetRow(4 + visibili - 1);
    posiziona();
    EXPECT_TRUE(combo().isVisible());

    twips::SetWidth(&grid(), 3000);
    ASSERT_TRUE(grid().SetLeftCol(3));
    grid().SetRow(5);
    grid().SetCol(2);
    posiziona();
    EXPECT_FALSE(testo().isVisible());
}

TEST_F(CellEditorsTest, MastTableAncillaryOfLineOneOpensThePositionerWindow) {
    core::g::ParComuniRec.Accessorio = 5;
    core::g::ParComuniRec.ModelloMT = 151;
    rigaUsata(0, 30, 300);
    rigaUsata(1, 300, 1000);
    riempi();
    grid().SetTextMatrix(2, 11, "stale");

    bool gridAbilitata = true;
    chiudiModale([&](QWidget&) { gridAbilitata = grid().isEnabled(); });
    click(grid(), 1, 11);
    EXPECT_EQ(modali, 1);
    EXPECT_FALSE(soloLetturaDeviceMT);
    EXPECT_EQ(proprietarioFrmDevice, &w->window);
    EXPECT_FALSE(gridAbilitata);
    EXPECT_TRUE(grid().isEnabled());
    EXPECT_EQ(grid().Col(), 1);
    // Every used line's Ancillary cell shows the mast table again.
    EXPECT_EQ(grid().TextMatrix(2, 11), "Table - Mast");
    EXPECT_TRUE(ScanTabForm() == nullptr || !ScanTabForm()->isVisible());

    // Line 2, and a scroll that only follows the cell of line 1, open nothing.
    chiudiModale();
    click(grid(), 2, 11);
    grid().SetRow(1);
    grid().SetCol(11);
    posiziona(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(modali, 1);
    EXPECT_TRUE(ScanTabForm() == nullptr || !ScanTabForm()->isVisible());
}

TEST_F(CellEditorsTest, TheCellEditorWindowOpensWithTheCellAndItsAnchor) {
    rigaUsata(0, 0.15, 30);
    rigaUsata(1, 30, 1000, 1);
    riempi();

    grid().SetRow(2);
    grid().SetCol(3);
    posiziona(true);
    EXPECT_TRUE(ScanTabForm() == nullptr || !ScanTabForm()->isVisible());

    click(grid(), 2, 12);
    ASSERT_NE(ScanTabForm(), nullptr);
    EXPECT_TRUE(ScanTabForm()->isVisible());
    EXPECT_TRUE(FrmCellaDaGrid);
    EXPECT_EQ(TitoloColCella, "Link");
    EXPECT_EQ(ColCellaScanTab, 12);
    EXPECT_EQ(RigaCellaScanTab, 1);
    EXPECT_EQ(ColGridFrmCella, 12);
    EXPECT_EQ(RigaGridFrmCella, 2);
    const QPoint angolo = grid().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(TopFrmCella, angolo.y() * twips::PerPixel - 50);
    int sinistra = 0;
    for (int c = 0; c < 12; ++c)
        sinistra += grid().ColWidth(c);
    EXPECT_EQ(LeftFrmCella, angolo.x() * twips::PerPixel + sinistra + 50);

    ScanTabForm()->hide();
    click(grid(), 1, 4);
    EXPECT_EQ(TitoloColCella, "Detector");
    EXPECT_EQ(RigaCellaScanTab, 0);
}

TEST_F(CellEditorsTest, StartAndStopTypedOnTheEntryLineCompleteAndSaveTheLine) {
    riempi();
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_FALSE(w->execute->isEnabled());

    scriviCella(1, 1, "0.15");
    EXPECT_EQ(grid().Col(), 2);
    EXPECT_FALSE(QFile::exists(fileTabella()));
    QTest::keyClicks(&testo(), "30");
    QTest::keyClick(&testo(), Qt::Key_Return);

    // The row takes the defaults, the bandwidth of its centre and the step of the bandwidth.
    const core::ScanTabRangeRec& r = riga(0);
    EXPECT_EQ(r.FreqStartRiga, 0.15);
    EXPECT_EQ(r.FreqStopRiga, 30);
    EXPECT_EQ(r.IndiceRBWRiga, 2);
    EXPECT_EQ(r.StepAuto, 1);
    EXPECT_DOUBLE_EQ(r.FreqStepRiga, 0.005);
    EXPECT_EQ(grid().TextMatrix(1, 6), "9 kHz-C");
    for (int c = 1; c <= 12; ++c)
        EXPECT_FALSE(grid().TextMatrix(1, c).isEmpty()) << c;

    // A new numbered entry line, the text box on its Start cell, the table on disk.
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(grid().TextMatrix(2, 0), "2");
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_TRUE(testo().isVisible());
    EXPECT_EQ(RigaEditorCella, 2);
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 1);
    EXPECT_EQ(core::g::ScanTabRec.RigheGrigliaScanTab, 1);
    EXPECT_TRUE(w->execute->isEnabled());
    // Saved when the line completed, before the entry line became the remembered cell.
    const QByteArray salvato = bytesFile();
    ASSERT_EQ(salvato.size(), core::ScanTabRec::Size);
    core::ScanTabRec atteso = core::g::ScanTabRec;
    atteso.RigaGrigliaScanTab = 0;
    atteso.RigheGrigliaScanTab = 2;
    EXPECT_EQ(salvato, core::ToBytes(atteso));
}

TEST_F(CellEditorsTest, ACommitOffTheLastLineSavesAndLeavesTheMoveToTheCaller) {
    rigaUsata(0, 0.15, 30);
    rigaUsata(1, 30, 1000, 1);
    riempi();
    grid().SetRow(1);
    grid().SetCol(1);
    grid().SetText("0.5");
    RiportaCellaInRigaScanTab(1, 0, "0.5", 0);

    EXPECT_EQ(AvanzaRigaCompletaGridScanTab(w->window, FrameSweep), -1);
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(core::ScanTabRecFromBytes(bytesFile()).RigheScanTab[0].FreqStartRiga, 0.5);

    // The entry line's Start alone is no complete line: nothing moves, nothing more is saved.
    QFile::remove(fileTabella());
    grid().SetRow(3);
    EXPECT_EQ(AvanzaRigaCompletaGridScanTab(w->window, FrameSweep), -1);
    EXPECT_FALSE(QFile::exists(fileTabella()));
}

TEST_F(CellEditorsTest, TheLastCellOfAFullTableWrapsToTheFirstLine) {
    for (int r = 0; r < 10; ++r)
        rigaUsata(r, 1 + r, 2 + r);
    riempi();
    ASSERT_EQ(grid().Rows(), 11);
    grid().SetRow(10);
    grid().SetCol(12);

    EXPECT_EQ(AvanzaRigaCompletaGridScanTab(w->window, FrameSweep), 0);
    EXPECT_EQ(grid().Rows(), 11);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_TRUE(testo().isVisible());
    EXPECT_EQ(core::g::ScanTabRec.RigaGrigliaScanTab, 0);

    // Any other column of the tenth line moves one column on. The text box that had the focus
    // leaves it to the combo and writes nothing into the combo's cell.
    ASSERT_TRUE(testo().hasFocus());
    grid().SetRow(10);
    grid().SetCol(7);
    EXPECT_EQ(AvanzaRigaCompletaGridScanTab(w->window, FrameSweep), 0);
    EXPECT_EQ(grid().Row(), 10);
    EXPECT_EQ(grid().Col(), 8);
    EXPECT_TRUE(combo().isVisible());
    EXPECT_FALSE(testo().isVisible());
    EXPECT_EQ(grid().TextMatrix(10, 8), "OFF");
    EXPECT_EQ(grid().TextMatrix(1, 1), "1");
    EXPECT_EQ(riga(9).PreampRiga, 0);
}

TEST_F(CellEditorsTest, AnEditStoresIntoTheRowAndKeepsTheAutomaticStep) {
    rigaUsata(0, 0.15, 30);
    riga(0).FreqStepRiga = 0.005;
    rigaUsata(1, 30, 1000, 1);
    riga(1).StepAuto = 0;
    riga(1).FreqStepRiga = 0.04;
    riga(2).FreqStopRiga = 5;

    struct Caso {
        int16_t colonna;
        int16_t riga;
        QString testo;
        int16_t valore;
        std::function<bool()> atteso;
    };
    const Caso casi[] = {
        // The 200 Hz filter's step: the row is not one of the FFT sweep.
        {6, 0, "", 3, [&] { return riga(0).IndiceRBWRiga == 3 && riga(0).FreqStepRiga == 0.0001; }},
        {1, 0, " 12abc", 0, [&] { return riga(0).FreqStartRiga == 12; }},
        {6, 0, "", 1, [&] { return riga(0).FreqStepRiga == 0.1; }},
        // A typed step stays.
        {6, 1, "", 5, [&] { return riga(1).IndiceRBWRiga == 5 && riga(1).FreqStepRiga == 0.04; }},
        {2, 1, "2000", 0,
         [&] { return riga(1).FreqStopRiga == 2000 && riga(1).FreqStepRiga == 0.04; }},
        {7, 1, "", 4, [&] { return riga(1).MinAttRiga == 4; }},
        {8, 1, "", 1, [&] { return riga(1).PreampRiga == 1; }},
        {9, 1, "", 0, [&] { return riga(1).PreselRiga == 0; }},
        // A blank Start or Stop of a used row keeps the value; of the entry row it stores 0.
        {1, 1, "  ", 0, [&] { return riga(1).FreqStartRiga == 30; }},
        {2, 0, "", 0, [&] { return riga(0).FreqStopRiga == 30; }},
        {2, 2, "", 0, [&] { return riga(2).FreqStopRiga == 0; }},
        {1, 2, "abc", 0, [&] { return riga(2).FreqStartRiga == 0; }},
        // Columns of the editor window and rows outside the table store nothing.
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(::testing::Message() << caso.colonna << " " << caso.riga << " '"
                                          << caso.testo.toStdString() << "'");
        RiportaCellaInRigaScanTab(caso.colonna, caso.riga, caso.testo, caso.valore);
        EXPECT_TRUE(caso.atteso());
    }
    // Columns of the editor window and rows outside the table store nothing.
    const core::ScanTabRec prima = core::g::ScanTabRec;
    RiportaCellaInRigaScanTab(3, 0, "5", 5);
    RiportaCellaInRigaScanTab(1, 10, "5", 0);
    RiportaCellaInRigaScanTab(1, -1, "5", 0);
    EXPECT_EQ(core::g::ScanTabRec, prima);

    EXPECT_EQ(TestoCellaFrequenza(1, 1, " "), "30");
    EXPECT_EQ(TestoCellaFrequenza(2, 2, ""), "");
    EXPECT_EQ(TestoCellaFrequenza(6, 1, ""), "");
}

TEST_F(CellEditorsTest, ANameThatIsNoFileOfPanelsSavesAsUntitled) {
    QDir().mkpath(dir.path() + "/Panels");
    QFile esistente(dir.path() + "/Panels/prova.est");
    ASSERT_TRUE(esistente.open(QIODevice::WriteOnly));
    esistente.close();
    struct Caso {
        QString nome;
        QString percorso;
    };
    const Caso casi[] = {
        {"  prova.EST ", "Panels/prova.est"},
        {"Altra.EST", "Panels/Altra.EST"},
        {"../fuori.EST", "Panels/Untitled.EST"},
        {QString(200, QChar(0)), "Panels/Untitled.EST"},
    };
    for (const Caso& caso : casi) {
        core::g::ParStandRec.NomeScanTab = caso.nome;
        EXPECT_EQ(PercorsoScanTabCorrente(), core::g::DirBase + caso.percorso);
    }
    core::g::ParStandRec.NomeScanTab = "Altra.EST ";
    SalvaScanTabCorrente();
    EXPECT_EQ(core::g::ParStandRec.NomeScanTab, "Altra.EST");
    EXPECT_TRUE(QFile::exists(dir.path() + "/Panels/Altra.EST"));
}

} // namespace
} // namespace scantab::testing
