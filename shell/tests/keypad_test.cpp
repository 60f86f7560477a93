/*
 * Checks the on-screen numeric keypad, from its text rules up to the frequency box of the real
 * main window. The first tests need no window: they edit the typed text, scale it by a unit key
 * and map physical keys to actions. The window tests open the keypad through core, in a call that
 * blocks in a modal loop, so the key presses are queued before the call and the box and exit flags
 * are checked after it. The last test follows an entry from a double click into the parameter
 * record and the pending queue, then clears the installed calls and globals.
 */
#include "core/globals.h"
#include "core/keypad.h"
#include "core/main_window.h"
#include "core/text_entry.h"
#include "platform/xp_button.h"
#include "platform/xp_text.h"
#include "settings/entry_fields/entry_field_calls.h"
#include "settings/entry_fields/entry_fields.h"
#include "settings/queue/pending_queue.h"
#include "settings/upper_calls.h"
#include "shell/keypad/frm_keyboard.h"
#include "shell/keypad/keypad_entry.h"
#include "shell/main_form.h"
#include "shell/mode_calls.h"
#include "shell/tests/installed_calls.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using namespace shell::keypad;

enum class Tasto { Back, PiuMeno, Cifra0, Cifra5, Cifra7, Virgola };

void Premi(NumeroDigitato& n, Tasto t) {
    switch (t) {
    case Tasto::Back:
        TastoBack(n);
        break;
    case Tasto::PiuMeno:
        TastoPiuMeno(n);
        break;
    case Tasto::Cifra0:
        TastoCifra(n, 0);
        break;
    case Tasto::Cifra5:
        TastoCifra(n, 5);
        break;
    case Tasto::Cifra7:
        TastoCifra(n, 7);
        break;
    case Tasto::Virgola:
        TastoVirgola(n);
        break;
    }
}

// The text keeps a point at its end even when none was typed, so the flag decides where a digit
// goes. "-7." with the flag off and a 5 becomes "-75."; "7." with the flag on becomes "7.5".
TEST(KeypadText, EachKeyChangesTheLabelAsTyped) {
    struct Caso {
        const char* prima;
        bool punto;
        Tasto tasto;
        const char* dopo;
        bool puntoDopo;
    };
    // Back removes what was typed last: with the flag on, "12." loses the typed point and keeps
    // its digits, while with the flag off "125." loses the 5. When no digit is left the text falls
    // back to "0.", without a sign.
    const Caso casi[] = {
        {"125.", false, Tasto::Back, "12.", false},
        {"1.", false, Tasto::Back, "0.", false},
        {"12.", true, Tasto::Back, "12.", false},
        {"7.5", true, Tasto::Back, "7.", true},
        {"-5.", false, Tasto::Back, "0.", false},
        {"12.", false, Tasto::PiuMeno, "-12.", false},
        {"-12.", false, Tasto::PiuMeno, "12.", false},
        {"0.", false, Tasto::PiuMeno, "0.", false},
        // The sign keeps the decimal part and the point mode, and never adds a second point.
        {"7.5", true, Tasto::PiuMeno, "-7.5", true},
        {"-0.25", true, Tasto::PiuMeno, "0.25", true},
        {"0.", false, Tasto::Cifra0, "0.", false},
        {"0.", false, Tasto::Cifra7, "7.", false},
        {"7.", true, Tasto::Cifra5, "7.5", true},
        {"-7.", false, Tasto::Cifra5, "-75.", false},
        {"12.", false, Tasto::Virgola, "12.", true},
    };
    for (const Caso& c : casi) {
        NumeroDigitato n{c.prima, c.punto};
        Premi(n, c.tasto);
        EXPECT_EQ(n.Testo.toStdString(), c.dopo) << c.prima;
        EXPECT_EQ(n.PuntoDigitato, c.puntoDopo) << c.prima;
    }
}

// The arguments are the text, the kind of entry and the index of the unit key. For kind 0, key 1
// divides by a thousand (125 gives 0.125) and key 0 by a million; for kind 1, key 1 multiplies by
// a thousand (1.5 gives 1500). An empty result is kept for entries that have no value, so -1 needs
// no special reading.
TEST(KeypadText, UnitKeysScaleToTheWorkingUnit) {
    EXPECT_EQ(ValoreScalato("125.", 0, 1), 0.125f);
    EXPECT_EQ(ValoreScalato("125.", 0, 0), 0.000125f);
    EXPECT_EQ(ValoreScalato("1.5", 1, 1), 1500.0f);
    EXPECT_EQ(ValoreScalato("-1.", 2, 0), -1.0f) << "-1 is a value like any other";
    EXPECT_EQ(ValoreScalato("5.", 1, 2), std::nullopt) << "a hidden key has no divisor";
    EXPECT_EQ(ValoreScalato("5.", 9, 0), std::nullopt);
    // Sixty nines are about 1e60, while a single-precision number ends near 3.4e38.
    EXPECT_EQ(ValoreScalato(QString(60, '9') + ".", 4, 0), std::nullopt)
        << "beyond a Single: no value";
}

TEST(KeypadText, PhysicalKeysByKind) {
    EXPECT_EQ(AzionePerTasto(0, 101).azione, Azione::Cifra);
    EXPECT_EQ(AzionePerTasto(0, 101).indice, 5);
    EXPECT_EQ(AzionePerTasto(4, 190).azione, Azione::Virgola);
    EXPECT_EQ(AzionePerTasto(4, 27).azione, Azione::Exit);
    // For a unit the index is that of the unit key, and it depends on the kind: Enter, 13, means
    // key 2 for kind 0 but key 0 for kind 1. A letter with no unit in that kind does nothing, and
    // neither does Enter for an unknown kind.
    const struct {
        int16_t tipo;
        int key;
        Azione azione;
        int indice;
    } casi[] = {{0, 'K', Azione::Unita, 1},   {0, 13, Azione::Unita, 2},
                {1, 'S', Azione::Unita, 1},   {1, 13, Azione::Unita, 0},
                {2, 'D', Azione::Unita, 0},   {6, 'C', Azione::Unita, 0},
                {4, 'D', Azione::Nessuna, 0}, {9, 13, Azione::Nessuna, 0}};
    for (const auto& c : casi) {
        const AzioneTasto a = AzionePerTasto(c.tipo, c.key);
        EXPECT_EQ(a.azione, c.azione) << c.tipo << " " << c.key;
        EXPECT_EQ(a.indice, c.indice) << c.tipo << " " << c.key;
    }
}

/// Runs `passi` on the keypad once it is shown, from inside its modal loop.
void SulTastierino(const std::function<void(shell::FrmKeyboard&)>& passi) {
    // Must be called before the keypad is opened: the zero timer fires once the modal loop runs.
    // `passi` is captured by copy because this function has returned by then. The steps have to
    // close the keypad, or the call that opened it does not return.
    QTimer::singleShot(0, [passi] {
        auto* keypad = qobject_cast<shell::FrmKeyboard*>(QApplication::activeModalWidget());
        ASSERT_NE(keypad, nullptr) << "the keypad is shown modally";
        passi(*keypad);
    });
}

// Keys of a group share one object name and differ in their "Index" property; a negative `indice`
// takes the first match. Gives null when there is none.
XPButton* TastoDi(shell::FrmKeyboard& k, const char* nome, int indice = -1) {
    for (XPButton* b : k.findChildren<XPButton*>(nome))
        if (indice < 0 || b->property("Index").toInt() == indice)
            return b;
    return nullptr;
}

void Clicca(shell::FrmKeyboard& k, const char* nome, int indice = -1) {
    XPButton* b = TastoDi(k, nome, indice);
    ASSERT_NE(b, nullptr) << nome << " " << indice;
    // `click` works on a hidden button too, so visibility is checked first: the operator could not
    // press such a key. A failed ASSERT leaves this helper and not the test that called it.
    ASSERT_TRUE(b->isVisible()) << nome << " " << indice;
    b->click();
}

// A bare text box and the shell's keypad, without the main window. Core keeps a pointer to
// `tastiera`, so `TearDown` clears it before the member is destroyed.
class KeypadWindow : public ::testing::Test {
protected:
    void SetUp() override {
        core::setKeypad(&tastiera);
        box.setObjectName("TBFreqMa");
        box.setText("1");
        box.show();
    }
    void TearDown() override { core::setKeypad(nullptr); }

    shell::OnScreenKeypad tastiera;
    XPText box;
};

TEST_F(KeypadWindow, OneTwoFiveKHzWrites0125IntoTheBox) {
    // Set to False beforehand, so the True found at the end was set by the keypad.
    core::g::FlagChiusuraForm = core::False;
    std::vector<QString> visti;
    SulTastierino([&](shell::FrmKeyboard& k) {
        EXPECT_EQ(k.windowTitle(), "Keyboard");
        // Kind 0 has no negative entries, and its third unit key is moved to the place left by the
        // hidden sign key.
        EXPECT_FALSE(TastoDi(k, "CMBPiuMeno")->isVisible());
        EXPECT_EQ(TastoDi(k, "CMBUnitaM", 2)->pos(), TastoDi(k, "CMBPiuMeno")->pos())
            << "MHz takes the place of the sign key";
        for (int cifra : {1, 2, 5}) {
            Clicca(k, "CMBNumeri", cifra);
            visti.push_back(k.findChild<QLabel*>("LBValNum")->text());
        }
        EXPECT_EQ(TastoDi(k, "CMBUnitaM", 1)->text(), "kHz");
        Clicca(k, "CMBUnitaM", 1);
    });
    // Returns after the queued steps have closed the keypad, and true means that the box was
    // written. Here 125 on the kHz key is divided by 1000 and gives 0.125.
    EXPECT_TRUE(core::ApriKeyboardTB(box, 0));
    EXPECT_EQ(visti, (std::vector<QString>{"1.", "12.", "125."}));
    EXPECT_EQ(box.text(), "0.125");
    EXPECT_EQ(core::UscitaSenzaValore, core::False);
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

TEST_F(KeypadWindow, TimeInSecondsAndLevelByEnter) {
    // Typed on the physical keyboard: 1.5 followed by S is 1.5 * 1000 = 1500.
    SulTastierino([](shell::FrmKeyboard& k) {
        QTest::keyClick(&k, Qt::Key_1);
        QTest::keyClick(&k, Qt::Key_Period);
        QTest::keyClick(&k, Qt::Key_5);
        QTest::keyClick(&k, Qt::Key_S);
    });
    ASSERT_TRUE(core::ApriKeyboardTB(box, 1));
    EXPECT_EQ(box.text(), "1500");

    SulTastierino([](shell::FrmKeyboard& k) {
        // Kind 2 takes negative levels, so the sign key shows, and the second unit key is hidden.
        EXPECT_TRUE(TastoDi(k, "CMBPiuMeno")->isVisible());
        EXPECT_EQ(TastoDi(k, "CMBUnitaM", 0)->text(), QString::fromUtf8("dB(\u00B5V)"));
        EXPECT_FALSE(TastoDi(k, "CMBUnitaM", 1)->isVisible());
        Clicca(k, "CMBNumeri", 1);
        Clicca(k, "CMBPiuMeno");
        // Enter lands on the focused unit key; the keypad takes it, the button does not.
        ASSERT_EQ(k.focusWidget(), TastoDi(k, "CMBUnitaM", 0));
        QTest::keyClick(k.focusWidget(), Qt::Key_Return);
    });
    ASSERT_TRUE(core::ApriKeyboardTB(box, 2));
    EXPECT_EQ(box.text(), "-1") << "an entry of -1 is a value";
    EXPECT_EQ(core::ValoreTastiera, -1.0f);
    // The keypad's value is -1 after an exit without an entry as well. This flag is what tells the
    // two apart.
    EXPECT_EQ(core::UscitaSenzaValore, core::False);
}

TEST_F(KeypadWindow, ClearExitEscapeAndTheCloseBoxLeaveTheBox) {
    // In each of the three rounds a 3 is typed first, so there is something that could wrongly
    // reach the box; the text must stay 12.5 through all of them.
    box.setText("12.5");
    SulTastierino([](shell::FrmKeyboard& k) {
        Clicca(k, "CMBNumeri", 3);
        Clicca(k, "CMBCanc");
        EXPECT_EQ(k.findChild<QLabel*>("LBValNum")->text(), "0.");
        Clicca(k, "CMBExit");
    });
    EXPECT_FALSE(core::ApriKeyboardTB(box, 0));

    SulTastierino([](shell::FrmKeyboard& k) {
        Clicca(k, "CMBNumeri", 3);
        QTest::keyClick(&k, Qt::Key_Escape);
    });
    EXPECT_FALSE(core::ApriKeyboardTB(box, 6));

    SulTastierino([](shell::FrmKeyboard& k) {
        Clicca(k, "CMBNumeri", 3);
        k.close();
    });
    EXPECT_FALSE(core::ApriKeyboardTB(box, 7));
    EXPECT_EQ(box.text(), "12.5");
    EXPECT_EQ(core::UscitaSenzaValore, core::True);
    EXPECT_EQ(core::ValoreTastiera, -1.0f);
}

/// The keypad on the main window's Manual frequency box, as the program installs both.
TEST(KeypadOnTheMainWindow, OneTwoFiveKHzWrites0125IntoTBFreqMa) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    core::g::Reset();
    core::g::DirBase = dir.path() + "/";
    core::g::NomeFileEPN = "Untitled.EPN";
    // The queue is emptied, its slots numbered and the calls installed before the form is built,
    // as building it connects the entry boxes.
    settings::AzzeraCodaImpRx();
    settings::NumeraSlotManual();
    shell::testing::InstallCallsUpToShell();
    // The window registers itself and connects its entry boxes.
    auto form = std::make_unique<shell::MainForm>(nullptr);
    auto* box = form->findChild<XPText*>("TBFreqMa");
    ASSERT_NE(box, nullptr);

    SulTastierino([](shell::FrmKeyboard& k) {
        for (int cifra : {1, 2, 5})
            Clicca(k, "CMBNumeri", cifra);
        Clicca(k, "CMBUnitaM", 1);
    });
    // The signal does not return until the keypad has closed, so the queued steps have run by the
    // next line.
    emit box->DblClick();
    EXPECT_EQ(box->text(), "0.125");
    // 0.125 is a power of two and exact in float and double, so an exact comparison holds although
    // the keypad works in single precision.
    EXPECT_EQ(core::g::ParComuniRec.FreqMa, 0.125);
    // An ASSERT, because the next checks read the first entry of the queue.
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, settings::TabIDParRx.IDParFrequenzaMa);
    // `std::get` throws if the entry holds another type, so this checks that the value was queued
    // as a double as well as its amount.
    EXPECT_EQ(std::get<double>(settings::CodaImpRx.Voci[0].Valore), 0.125);
    // The keypad applied it: leaving the box does not apply it again.
    emit box->LostFocus();
    EXPECT_EQ(settings::CodaImpRx.Conteggio, 1);

    // The form goes first, while the keypad and the calls it uses are still in place. This test
    // has no fixture, so it clears by hand the globals that later tests would otherwise inherit.
    form.reset();
    core::setKeypad(nullptr);
    settings::entryFieldCalls() = {};
    settings::upperCalls() = {};
    shell::modeCalls() = {};
    core::g::Reset();
}

} // namespace
