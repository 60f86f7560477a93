#pragma once

// The positioner window over the real main window, offscreen, with every subsystem's calls
// installed as the program installs them; the operator's typing, Enter, focus changes and the
// keypad reach its real boxes. Files are written from the layouts by hand.

#include "app/install_calls.h"
#include "core/globals.h"
#include "core/keypad.h"
#include "core/ultimi_percorsi.h"
#include "masttable/device_window/frm_device.h"
#include "masttable/presets/preset_dpt.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/xp_controls.h"
#include "scantab/main_grid.h"
#include "shell/mode_calls.h"
#include "shell/tests/main_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace masttable::testing {

/// The keypad as the operator would leave it: a value, or none.
class TastieraProva : public core::Keypad {
public:
    core::KeypadEntry Show(int16_t layoutCode, QWidget*) override {
        layout = layoutCode;
        ++aperture;
        return valore;
    }
    core::KeypadEntry valore;
    int16_t layout = -1;
    int aperture = 0;
};

class DeviceWindowTest : public shell::testing::MainFormTest {
protected:
    void beforeWindow() override {
        app::InstallCalls();
        scantab::SoloLetturaDeviceMT = false;
        shell::DeviceMTRidotto = 0;
        shell::VariatoPresetMT = 0;
        core::g::PresetDPTRec = {};
        core::g::UltimiPercorsiRec = {};
        configurazione(core::g::ParComuniRec);
        prima();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainFormTest::SetUp());
        core::setKeypad(&tastiera);
    }
    void TearDown() override {
        finestra.reset();
        core::setKeypad(nullptr);
        platform::testing::fakeDialogs().verifyAllConsumed();
        MainFormTest::TearDown();
    }
    /// What a test writes before the window is built (its files).
    virtual void prima() {}

    /// A valid configuration: an EMCO 2090 at 4 and 5, the table 0..359, the mast 100..400.
    static void configurazione(core::ParComuniRec& p) {
        p.ModelloMT = 151;
        p.LimiteTavola1 = 0;
        p.LimiteTavola2 = 359;
        p.MastAbilitato = 1;
        p.LimiteMast1 = 100;
        p.LimiteMast2 = 400;
        p.IndirizzoGPIB = {4, 5};
        p.Polarizzazione = 0;
        p.PassoTavola = 30;
        p.PassoMast = 50;
        p.NumFrequenzeMT = 10;
        p.NomeLimitMT = QString("NONE").leftJustified(60);
        p.SwingMaxTavola = 90;
        p.SwingPassoTavola = 10;
        p.SwingMaxMast = 100;
        p.SwingPassoMast = 20;
        p.DetectorPrescan = {1, 0, 0, 0, 0, 0};
        p.HoldTimeMT = 100;
        p.IndirizzoSingolo = 7;
        p.PortaETHTavola = 4001;
        p.IPTavola = {127, 0, 0, 1};
        p.PortaETHMast = 4002;
        p.IPMast = {127, 0, 0, 1};
    }

    /// Builds and loads the window, shown and active but not modal, so that the test acts on it
    /// step by step.
    void apri() {
        finestra = std::make_unique<FrmDevice>(form.get());
        finestra->Carica();
        finestra->show();
        finestra->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(finestra.get()));
    }

    enum class Momento { Invio, Fuoco, Tastiera };
    /// Types `testo` over the box's text and checks it the way `momento` says; the keypad, when
    /// it is the way, writes `testo` itself.
    void digita(QLineEdit* box, const QString& testo, Momento momento) {
        box->setFocus();
        QApplication::processEvents();
        if (momento == Momento::Tastiera) {
            tastiera.valore = {false, testo.toFloat()};
            QTest::mouseDClick(box, Qt::LeftButton);
            return;
        }
        box->selectAll();
        QTest::keyClicks(box, testo);
        if (momento == Momento::Invio)
            QTest::keyClick(box, Qt::Key_Return);
        else
            altroFuoco(box);
    }
    /// The focus goes to a box of the window that no case types into.
    void altroFuoco(QWidget* da) {
        QWidget* altro = da == finestra->TBNumStepFT
                             ? static_cast<QWidget*>(finestra->TxtAddrSingolo)
                             : finestra->TBNumStepFT;
        altro->setFocus();
        QApplication::processEvents();
    }

    template <class T> T* controllo(const char* nome, int indice = -1) const {
        for (T* c : finestra->findChildren<T*>(nome))
            if (indice < 0 || c->property("Index").toInt() == indice)
                return c;
        ADD_FAILURE() << "no control " << nome << " " << indice;
        return nullptr;
    }

    QString percorso(const QString& relativo) const { return dir.path() + '/' + relativo; }
    void scrivi(const QString& relativo, const QByteArray& byte) {
        QDir().mkpath(QFileInfo(percorso(relativo)).path());
        QFile f(percorso(relativo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(byte);
    }
    QByteArray leggi(const QString& relativo) const {
        QFile f(percorso(relativo));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    /// A preset file of `p`'s positioner fields, written by the layout's own writer.
    void preset(const QString& nome, const core::ParComuniRec& p) {
        scrivi("Panels/" + nome + ".DPT", ToBytes(PresetDaParComuni(p, QByteArray(584, '\0'))));
    }
    /// Slot 1 of the remembered paths, as the file holds it.
    QString ultimoPreset() const { return leggi("Panels/Untitled.PTH").mid(300, 300).trimmed(); }
    QStringList elencoLoad() const {
        QStringList voci;
        for (int i = 0; i < finestra->CBXLoad->count(); ++i)
            voci << finestra->CBXLoad->itemText(i);
        return voci;
    }
    /// The operator picks `nome` in the combo (the entry already shown included).
    static void scegli(XPCombo* combo, const QString& nome) {
        const int i = combo->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        combo->setCurrentIndex(i);
        emit combo->activated(i);
    }

    TastieraProva tastiera;
    std::unique_ptr<FrmDevice> finestra;
};

} // namespace masttable::testing
