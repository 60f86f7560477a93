#pragma once

// The Sweep tab's grid and its in-cell editors on the bare test window, their handlers
// connected, the current table saved as Panels/Prova.EST of a fresh program folder; clicks and
// keys go through QTest to the real widgets.

#include "core/globals.h"
#include "core/load_save_rec.h"
#include "core/scan_tab_rec.h"
#include "platform/flex_grid.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/grid_fill.h"
#include "scantab/main_grid.h"
#include "scantab/scan_tab_form.h"
#include "scantab/tests/scan_tab_test_window.h"
#include "shell/main_controls.h"
#include "shell/mode_calls.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace scantab::testing {

class GridEditingTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::ParStandRec.NomeScanTab = QStringLiteral("Prova.EST");
        core::g::NomeFileEPN = QStringLiteral("Untitled.EPN");
        core::g::ColoriFissiUI[4] = 0xFFFA96;
        core::g::ColoriFissiUI[5] = 0xFFFFBE;
        core::g::EstTabAutoApri.clear();
        core::g::NomeTabAutoApri.clear();
        EditorCellaAttivo = false;
        FrmCellaDaGrid = false;
        TDScanTabDaGrid = false;
        SoloLetturaDeviceMT = false;
        // The positioner window stands above the scan tables: a plain modal window in its place
        // tells what the grid handed it.
        shell::modeCalls().MostraFrmDevice = [this](QWidget& owner) {
            QDialog finestra(&owner);
            finestra.setObjectName("FrmDevice");
            soloLetturaDeviceMT = SoloLetturaDeviceMT;
            proprietarioFrmDevice = &owner;
            finestra.exec();
        };
        w = std::make_unique<ScanTabTestWindow>();
        CollegaControlliGriglie();
        w->window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w->window));
    }
    void TearDown() override {
        if (QWidget* form = ScanTabForm())
            form->hide();
        w.reset();
        shell::modeCalls().MostraFrmDevice = {};
    }

    core::ScanTabRangeRec& riga(int r) { return core::g::ScanTabRec.RigheScanTab[size_t(r)]; }
    /// A used row start-stop MHz with the row defaults and its automatic step, as a completed
    /// line leaves it.
    void rigaUsata(int r, double start, double stop, int16_t rbw = 2) {
        riga(r).FreqStartRiga = start;
        riga(r).FreqStopRiga = stop;
        riga(r).IndiceRBWRiga = rbw;
        riga(r).StepAuto = 1;
        riga(r).PreselRiga = 1;
        riga(r).MinAttRiga = 1;
        riga(r).DetectorRiga[0] = 1;
        riga(r).NomeTabFreqRiga = QStringLiteral("NONE");
        riga(r).NomeLimitRiga = QStringLiteral("NONE");
        riga(r).NomeLimit2Riga = QStringLiteral("NONE");
    }
    void riempi() { CompilaGridScanTab(grid(), FrameSweep, w->window, ColoreSelRiga()); }

    FlexGrid& grid() { return *w->gridScanTab; }
    XPText& testo() { return *w->tbCella; }
    XPCombo& combo() { return *w->cbxCella; }

    void click(FlexGrid& g, int linea, int colonna, Qt::MouseButton pulsante = Qt::LeftButton,
               Qt::KeyboardModifiers tasti = {}) {
        QTest::mouseClick(g.viewport(), pulsante, tasti, g.CellRect(linea, colonna).center());
    }
    /// Types into the editor the click on the cell placed, then Enter.
    void scriviCella(int linea, int colonna, const QString& testoCella) {
        click(grid(), linea, colonna);
        ASSERT_TRUE(testo().isVisible());
        testo().selectAll();
        QTest::keyClicks(&testo(), testoCella);
        QTest::keyClick(&testo(), Qt::Key_Return);
    }
    void posiziona(bool senzaFinestra = false) {
        PosizionaEditorCellaGrid(testo(), combo(), grid(), *w->tabs, *w->frames[1], w->window,
                                 senzaFinestra);
    }

    QString fileTabella() const { return dir.path() + "/Panels/Prova.EST"; }
    QByteArray bytesFile() const {
        QFile f(fileTabella());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    /// Closes the next modal window once it shows, after `esame` has looked at it; `modali`
    /// counts those seen. A window that should not come is closed all the same, never left
    /// blocking the test.
    void chiudiModale(std::function<void(QWidget&)> esame = {}) {
        QTimer::singleShot(0, &w->window, [this, esame] {
            if (QWidget* modale = QApplication::activeModalWidget()) {
                ++modali;
                if (esame)
                    esame(*modale);
                modale->close();
            }
        });
    }

    QTemporaryDir dir;
    std::unique_ptr<ScanTabTestWindow> w;
    int modali = 0;
    /// What the positioner window was given at its last opening.
    bool soloLetturaDeviceMT = false;
    QWidget* proprietarioFrmDevice = nullptr;
};

} // namespace scantab::testing
