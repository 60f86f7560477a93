#pragma once

// The program started as it runs, with every subsystem's calls installed, and the operator on
// the Sweep tab; scan-table files of Panels/ written and read back whole.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/scan_tab_rec.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "shell/tests/main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace scantab::testing {

using shell::testing::AttesaMs;

class SweepTabTest : public shell::testing::ProgramStartTest {
protected:
    void SetUp() override {
        ProgramStartTest::SetUp();
        app::InstallCalls();
        QDir().mkpath(panels());
    }
    void TearDown() override {
        platform::testing::fakeDialogs().verifyAllConsumed();
        ProgramStartTest::TearDown();
    }

    /// Starts the program with `nome` as the current table and enters the Sweep tab by a click
    /// on its tab.
    void entraInSweep(const QString& nome) {
        avvia([nome] { core::g::ParStandRec.NomeScanTab = nome + ".EST"; });
        clickTab(shell::testing::Sweep);
        ASSERT_TRUE(QTest::qWaitFor([this] { return tabAttivo(shell::testing::Sweep); }, AttesaMs));
    }

    QString panels() const { return dir.path() + "/Panels/"; }
    QString file(const QString& nome) const { return panels() + nome + ".EST"; }

    void scrivi(const QString& nome, const core::ScanTabRec& tabella) const {
        QFile f(file(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(core::ToBytes(tabella));
    }
    QByteArray bytes(const QString& nome) const {
        QFile f(file(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    core::ScanTabRec leggi(const QString& nome) const {
        return core::ScanTabRecFromBytes(bytes(nome));
    }

    /// A table whose first row starts at `start` MHz: the tables of a test tell apart by it.
    static core::ScanTabRec tabella(double start, int16_t modoWorst = 0, int32_t numWorst = 1) {
        core::ScanTabRec t;
        t.RigheScanTab[0].FreqStartRiga = start;
        t.RigheScanTab[0].FreqStopRiga = 30;
        t.ModoWorstLine = modoWorst;
        t.NumWorstLine = numWorst;
        return t;
    }

    template <class T> T* c(const char* nome, int indice = -1) const {
        for (T* w : main->findChildren<T*>(QString::fromLatin1(nome)))
            if (indice < 0 || w->property("Index").toInt() == indice)
                return w;
        return nullptr;
    }
    XPCombo* lista() const { return c<XPCombo>("CBXScanTab"); }
    QLineEdit* testoLista() const { return lista()->lineEdit(); }

    /// Runs the events until `condizione` holds (the list's 1 ms timers among them).
    static bool attendi(const std::function<bool()>& condizione) {
        return QTest::qWaitFor(condizione, AttesaMs);
    }
};

} // namespace scantab::testing
