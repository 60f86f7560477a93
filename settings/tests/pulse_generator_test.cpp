/*
 * Drives the pulse generator window as an operator would, by picking, typing and clicking, then
 * checks what was queued, what the shared record ParComuniRec holds and what the window shows. The
 * fixture fills the record before the window opens, because the window takes its first display
 * from it. Tests mostly open the window through a helper that also empties the queue, so that what
 * they compare comes from their own actions. Slots are compared by their names in TabIDParRx, so
 * the same Manual numbering serves the Analyzer test too.
 */
#include "core/globals.h"
#include "core/main_window.h"
#include "core/number_text.h"
#include "platform/xp_controls.h"
#include "settings/pulse_generator/frm_gen_pul_tq7.h"
#include "settings/pulse_generator/pulse_generator_values.h"
#include "settings/tests/settings_fixture.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace settings::testing {
namespace {

using Voce = std::pair<int16_t, int16_t>;
using namespace core::mainwin;

/// The window opened over a test main window in the Analyzer or Manual tab, where every change
/// is queued for the running mode.
class PulseGenerator : public SettingsTest {
protected:
    // The base SetUp resets the records, the queue and the slot numbers, so it has to run before
    // the numbering and the record values set here, which it would otherwise wipe.
    void SetUp() override {
        SettingsTest::SetUp();
        rfOut = w.add<XPOption>("OptRFOut");
        rfOut->setAutoExclusive(false);
        timer = new QTimer(&w.window);
        timer->setObjectName("TimerLoopRead");
        core::mainwin::Register(&w.window);
        NumeraSlotManual();
        auto& par = core::g::ParComuniRec;
        par.GeneratoreImpulsi = 1;
        par.BandaGenImp = genpul::BandaA;
        // ParGenImp1 is the position in the frequency list and ParGenImp3 the frequency in Hz; in
        // band A position 0 is 100 Hz, so the two agree. ParGenImp4 is the attenuation the box
        // shows on opening.
        par.ParGenImp1 = 0;
        par.ParGenImp3 = 100;
        par.ParGenImp4 = 10;
    }
    // Deletions posted with deleteLater normally wait for the event loop. Sending them here
    // finishes them while the main window is still registered, so that no old window is left for
    // the next test to find.
    void TearDown() override {
        ChiudiFrmGenPulTQ7();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::mainwin::Unregister(&w.window);
        SettingsTest::TearDown();
    }

    // The tab is set first because it decides how the window opens: greyed in the sweeps archive,
    // for instance. Opening can queue an entry of its own, so the queue is emptied before the test
    // goes on.
    FrmGenPulTQ7& Apri(int tab) {
        w.setTab(tab);
        MostraFrmGenPulTQ7(false);
        FrmGenPulTQ7* f = IstanzaFrmGenPulTQ7();
        EXPECT_NE(f, nullptr);
        AzzeraCodaImpRx();
        return *f;
    }
    // Finds a control of the open window by object name; a negative `indice` takes the first
    // match, otherwise the Index property must match too. The window must already be open. A
    // control that is not found fails the test and gives null.
    template <class T> T* C(const char* nome, int indice = -1) {
        for (T* c : IstanzaFrmGenPulTQ7()->findChildren<T*>(nome))
            if (indice < 0 || c->property("Index").toInt() == indice)
                return c;
        ADD_FAILURE() << nome;
        return nullptr;
    }
    // The density may be shown by a plain QLabel or by a control that keeps its text in the
    // Caption property, so both are read.
    QString Densita() {
        QWidget* l = C<QWidget>("LBSpecDensity");
        auto* semplice = qobject_cast<QLabel*>(l);
        return semplice ? semplice->text() : l->property("Caption").toString();
    }
    /// The operator types `testo` into the combo's or the box's line and presses Enter.
    static void Digita(QLineEdit* riga, const QString& testo) {
        // Selecting the old text first makes the typed text replace it instead of being added to
        // it.
        riga->selectAll();
        QTest::keyClicks(riga, testo);
        QTest::keyClick(riga, Qt::Key_Return);
    }
    QLineEdit* RigaFreqRip() { return C<XPCombo>("CBXFreqRip")->lineEdit(); }

    XPOption* rfOut = nullptr;
    QTimer* timer = nullptr;
};

TEST_F(PulseGenerator, BandChoiceQueuesTheBandAndShowsItsDefaults) {
    Apri(TabManual);
    EXPECT_EQ(C<XPCombo>("CBXBandTQ")->currentText(), "A");
    EXPECT_EQ(Densita(), QString::fromUtf8("135 dB\u00B5V / MHz"));

    Scegli(C<XPCombo>("CBXBandTQ"), "B");
    // The band is queued as a number, 1 for B. The exact comparison also shows that refilling the
    // frequency list and its default queues nothing more.
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParBandaTQ70, 1}}));
    EXPECT_EQ(C<XPCombo>("CBXFreqRip")->currentText(), "100");
    EXPECT_EQ(Elenco(C<XPCombo>("CBXFreqRip")), genpul::ElencoBanda(genpul::BandaB));
    EXPECT_EQ(Densita(), QString::fromUtf8("103 dB\u00B5V / MHz"));

    // Band A's default: the list position and the value both 100 Hz.
    core::g::ParComuniRec.ParGenImp3 = 37;
    Scegli(C<XPCombo>("CBXBandTQ"), "A");
    // The 37 set above is not the default, so finding 100 here proves that picking the band wrote
    // it.
    EXPECT_EQ(core::g::ParComuniRec.ParGenImp1, 0);
    EXPECT_EQ(core::g::ParComuniRec.ParGenImp3, 100);
    EXPECT_EQ(C<XPCombo>("CBXFreqRip")->currentText(), "100");

    // A typed band name that is neither A nor B gives the stored band back.
    QTest::keyClicks(C<XPCombo>("CBXBandTQ")->lineEdit(), "Z");
    EXPECT_EQ(C<XPCombo>("CBXBandTQ")->currentText(), "A");
}

TEST_F(PulseGenerator, RepetitionFrequencyIsClampedAndQueued) {
    Apri(TabAnalyzer);
    // The rows run in order on one window. Frequencies are held between 1 and 10000, a comma
    // counts as the decimal sign, and 7,6 rounds to 8. Text without a number brings back the value
    // in force, so "fast" depends on the row before it for its 8, and still queues it.
    const struct {
        const char* digitato;
        const char* mostrato;
        int16_t hz;
    } casi[] = {{"20000", "10000", 10000},
                {"0", "1", 1},
                {"60", "60", 60},
                {"7,6", "8", 8},
                {"fast", "8", 8}};
    for (const auto& c : casi) {
        AzzeraCodaImpRx();
        Digita(RigaFreqRip(), c.digitato);
        EXPECT_EQ(C<XPCombo>("CBXFreqRip")->currentText(), c.mostrato) << c.digitato;
        EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParFreqRipTQ70, c.hz}})) << c.digitato;
        EXPECT_EQ(core::g::ParComuniRec.ParGenImp3, c.hz) << c.digitato;
    }
    // The position dates from the 60 Hz row: the later 8 is not in the list and leaves it as it
    // was.
    EXPECT_EQ(core::g::ParComuniRec.ParGenImp1, 1) << "60 Hz is the list's second entry";
    EXPECT_EQ(ConservaTracce, core::True);

    // Enter applied it: the focus loss that follows does not apply it again.
    AzzeraCodaImpRx();
    Digita(RigaFreqRip(), "25");
    QFocusEvent uscita(QEvent::FocusOut);
    QCoreApplication::sendEvent(C<XPCombo>("CBXFreqRip"), &uscita);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParFreqRipTQ70, 25}}));
    // Typed and left without Enter: the focus loss applies it.
    QTest::keyClicks(RigaFreqRip(), "0");
    QCoreApplication::sendEvent(C<XPCombo>("CBXFreqRip"), &uscita);
    // Nothing was selected this time, so the 0 is added to the 25 and the line reads 250. The
    // entry for 25 is still in the queue, hence the look at the last one alone.
    EXPECT_EQ(Coda().back(), (Voce{TabIDParRx.IDParFreqRipTQ70, 250}));
}

TEST_F(PulseGenerator, IsolatedPulseAndThenANumberAgain) {
    Apri(TabManual);
    auto* isolato = C<XPButton>("CMBIsolatePulseTQ");
    EXPECT_FALSE(isolato->isEnabled());
    Scegli(C<XPCombo>("CBXFreqRip"), "Isolated Pulse");
    EXPECT_TRUE(isolato->isEnabled());
    // The single pulse has a slot of its own, IDParFreqRip2TQ70, apart from the one that carries
    // numeric frequencies.
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParFreqRip2TQ70, 0}}));
    EXPECT_TRUE(genpul::ImpulsoIsolatoScelto(core::g::ParComuniRec));
    isolato->click();
    // The queue was not emptied after the choice, so the two entries are the choice and the
    // button's pulse.
    EXPECT_EQ(CodaImpRx.Conteggio, 2);

    // A typed frequency off the list leaves the single pulse, so that it is not sent as one.
    AzzeraCodaImpRx();
    Digita(RigaFreqRip(), "37");
    EXPECT_FALSE(isolato->isEnabled());
    EXPECT_FALSE(genpul::ImpulsoIsolatoScelto(core::g::ParComuniRec));
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParFreqRipTQ70, 37}}));
}

TEST_F(PulseGenerator, AttenuationIsClampedAndQueued) {
    Apri(TabManual);
    auto* box = C<XPText>("TBAttenuatorTQ");
    EXPECT_EQ(box->text(), "10");
    EXPECT_EQ(box->backColor(), int(0x80000005)) << "the window's own write marks nothing";
    // The attenuation is held between 0 and 40 and rounded to a whole number, 12,6 giving 13.
    // Unlike the frequency, text without a number becomes 0 rather than the previous value.
    const struct {
        const char* digitato;
        const char* mostrato;
    } casi[] = {{"55", "40"}, {"word", "0"}, {"12,6", "13"}, {"-3", "0"}};
    for (const auto& c : casi) {
        AzzeraCodaImpRx();
        Digita(box, c.digitato);
        EXPECT_EQ(box->text(), c.mostrato) << c.digitato;
        EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParAttGenPulTQ70, int16_t(core::Val(c.mostrato))}}));
        EXPECT_EQ(box->backColor(), int(0x80000005));
    }
    // With the single pulse chosen its button is the window's first one: Enter in the box
    // still sets the attenuation alone, and sends no pulse.
    Scegli(C<XPCombo>("CBXFreqRip"), "Isolated Pulse");
    // Removes the entry that the choice itself queued, so that a pulse sent by Enter would show up
    // as an extra one.
    AzzeraCodaImpRx();
    Digita(box, "7");
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParAttGenPulTQ70, 7}}));
    EXPECT_TRUE(IstanzaFrmGenPulTQ7()->isVisible());
}

TEST_F(PulseGenerator, SwitchingOnTurnsTheRFOutputOff) {
    core::g::ParComuniRec.GeneratoreImpulsi = 0;
    w.setTab(TabManual);
    ASSERT_FALSE(timer->isActive());
    // Opened directly rather than through Apri, which would empty the queue and with it the entry
    // checked next.
    MostraFrmGenPulTQ7(false);
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParGenPulTQ70, 0}})) << "opened off, it says so";
    EXPECT_TRUE(timer->isActive()) << "the Manual reading runs again";
    EXPECT_EQ(FrmGenPulTQ7Mostrata(), core::True);
    EXPECT_EQ(FinestraGenPulAperta, core::True);

    AzzeraCodaImpRx();
    // Ticked beforehand so that switching the generator on has something to turn off. The
    // switch-on is queued first, then the attenuation of 10 from the record.
    rfOut->setChecked(true);
    C<XPCheck>("OptGenPulseTQ")->click();
    EXPECT_EQ(Coda(), (Voci{{TabIDParRx.IDParGenPulTQ70, 1}, {TabIDParRx.IDParAttGenPulTQ70, 10}}));
    EXPECT_FALSE(rfOut->isChecked());

    // The main window's RF output switched on unticks the box without a queued change.
    AzzeraCodaImpRx();
    AzzeraOptGenPulseTQ();
    EXPECT_FALSE(C<XPCheck>("OptGenPulseTQ")->isChecked());
    EXPECT_EQ(CodaImpRx.Conteggio, 0);

    ChiudiFrmGenPulTQ7();
    EXPECT_EQ(FrmGenPulTQ7Mostrata(), core::False);
    EXPECT_EQ(FinestraGenPulAperta, core::False);
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

TEST_F(PulseGenerator, TheSweepsArchiveShowsEverythingGreyedAndSendsNothing) {
    core::g::ParComuniRec.GeneratoreImpulsi = 0;
    Apri(TabSweepsArchive);
    EXPECT_EQ(CodaImpRx.Conteggio, 0);
    // The names belong to controls of different types, so they are looked up as plain QWidget. A
    // widget also reports itself disabled when its parent is.
    for (const char* nome :
         {"FraGenPulse", "FraFreqRip", "FRMBand", "FRMAttenuator", "FrsSpecDensity",
          "OptGenPulseTQ", "CBXBandTQ", "CBXFreqRip", "CMBIsolatePulseTQ", "TBAttenuatorTQ"})
        EXPECT_FALSE(C<QWidget>(nome)->isEnabled()) << nome;
    EXPECT_TRUE(C<QWidget>("CMBExitSR")->isEnabled());
    EXPECT_FALSE(QFile::exists(dir.path() + "/Panels/Untitled.EAM")) << "nothing saved";
}

} // namespace
} // namespace settings::testing
