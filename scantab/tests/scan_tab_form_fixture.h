#pragma once

// The cell editor window over the scan-table test window: a program folder of its own, a table
// of used rows shown in the Sweep grid, the window opened for a cell as the grid opens it, and
// its controls found by name.

#include "core/globals.h"
#include "core/keypad.h"
#include "platform/named_children.h"
#include "platform/xp_controls.h"
#include "scantab/cell_editors.h"
#include "scantab/grid_fill.h"
#include "scantab/scan_tab_form.h"
#include "scantab/scan_tab_form_window.h"
#include "scantab/tests/scan_tab_grid_fixture.h"
#include "tables/lim_fac_rec.h"
#include "tables/limit_list.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace scantab::testing {

/// Answers the keypad with a scripted value, or no value.
class ScriptedKeypad : public core::Keypad {
public:
    core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
        layouts.push_back(layoutCode);
        return answer;
    }
    core::KeypadEntry answer;
    std::vector<int16_t> layouts;
};

class ScanTabFormTest : public ScanTabGridTest {
protected:
    void SetUp() override {
        ScanTabGridTest::SetUp();
        core::g::ParStandRec.NomeScanTab = QStringLiteral("Prova.EST");
        core::g::ElencoLimiti = {QStringLiteral("NONE")};
        QDir().mkpath(base() + "Panels");
    }
    void TearDown() override {
        core::setKeypad(nullptr);
        ScanTabGridTest::TearDown();
    }

    static QString base() { return core::g::DirBase; }
    FlexGrid& archivio() { return *win->gridArchiveScanTab; }

    /// The Sweep grid (and the archive's) filled from the table.
    void riempi() {
        ScanTabGridTest::riempi();
        CompilaGridScanTab(archivio(), FrameArchivio, win->window, ColoreSelRigaArchivio());
    }

    /// Opens the window on cell (line, col) of the Sweep grid, as the grid's editor placement
    /// does, or of the archive grid in its view mode.
    ScanTabFormWindow& apri(int line, int col, bool daArchivio = false) {
        if (griglia().Cols() < 13)
            riempi();
        win->setTab(daArchivio ? core::mainwin::TabSweepsArchive : core::mainwin::TabSweep);
        FlexGrid& g = daArchivio ? archivio() : griglia();
        g.SetRow(line);
        g.SetCol(col);
        FrmCellaDaGrid = !daArchivio;
        ApriFinestraCellaScanTab(g, *win->tabs, *win->frames[daArchivio ? 0 : 1], win->window);
        ScanTabFormWindow* f = FinestraScanTabForm();
        EXPECT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible());
        return *f;
    }

    template <class T> static T* c(const char* nome, int indice = -1) {
        return qobject_cast<T*>(
            platform::FindNamedChild(*FinestraScanTabForm(), nome, indice, &T::staticMetaObject));
    }

    /// Enter on a control of the page, as the operator presses it.
    static void invio(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
    /// The operator's click on a check box or option, on its indicator.
    static void clic(QAbstractButton* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    /// The window loses the activation to another window.
    static void disattiva() {
        QEvent e(QEvent::WindowDeactivate);
        QApplication::sendEvent(FinestraScanTabForm(), &e);
    }
    /// The operator leaves a box for another control of the page.
    static void lascia(QWidget* w) {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    }
    /// Types into a text box: its whole text replaced by the keys.
    static void digita(XPText* box, const QString& testo) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, testo);
    }

    /// A limit file of Limits/ with its linear flag, 1,972 bytes.
    void limite(const QString& nome, bool lineare) {
        tables::LimFacRec rec;
        rec.Freq[0] = 150000.0f;
        rec.Liv[0] = 6600;
        rec.Lineare = lineare ? 1 : 0;
        scriviFile("Limits/" + nome + ".VSL", tables::ScriviLimFacRec(rec));
        core::g::ElencoLimiti << nome;
    }
    void scriviFile(const QString& relativo, const QByteArray& dati) {
        QDir().mkpath(QFileInfo(base() + relativo).path());
        QFile f(base() + relativo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }
    QByteArray fileTabella() const {
        QFile f(core::g::DirBase + "Panels/Prova.EST");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace scantab::testing
