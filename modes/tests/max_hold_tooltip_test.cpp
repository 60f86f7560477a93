// The max-hold tooltip of the Manual bars: the distance of the max-hold line from limit lines
// 1 and 2, a limit without a value at the frequency, and the texts set on the bar and its line
// when the mouse moves over them.

#include "modes/tests/manual_fixture.h"

#include "link/vocabulary.h"
#include "modes/main_window_controls.h"
#include "modes/manual_bars.h"
#include "modes/manual_max_hold.h"
#include "platform/picture_box.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Shared by both kinds of test: passed directly to TestoTooltipMaxHold, and copied into DescrLimMa
// by the fixture. Index 0 is limit 1.
const std::array<QString, 2> kDescrizioni{QStringLiteral("EN 55011 A"),
                                          QStringLiteral("EN 55011 B")};

// The max hold is 58 in each case and the text gives max hold minus limit: 58 - 60 = "- 2.00", 58
// - 57.5 = "+ .50". A limit that is on but has no value still shows its description, without a
// distance.
TEST(TestoTooltipMaxHold, TellsHowFarTheMaxHoldLiesFromEachLimitOn) {
    const struct {
        const char* caso;
        std::array<bool, 2> on;
        std::array<float, 2> livelli;
        // The offset moves only the mark for "no value", not the distance. With 107, the level 200
        // is still a value and gives 58 - 200 = -142, while 270.83 = 163.83 + 107 counts as none.
        float offset;
        const char* atteso;
    } casi[] = {
        {"both", {true, true}, {60, 57.5f}, 0, "EN 55011 A, - 2.00 dB; EN 55011 B, + .50 dB"},
        {"limit 1", {true, false}, {60, 57.5f}, 0, "EN 55011 A, - 2.00 dB"},
        {"limit 2", {false, true}, {60, 57.5f}, 0, "EN 55011 B, + .50 dB"},
        {"on the limit", {true, false}, {58, 0}, 0, "EN 55011 A, .00 dB"},
        {"far above", {true, false}, {-12.25f, 0}, 0, "EN 55011 A, + 70.25 dB"},
        {"no value 1", {true, true}, {163.83f, 57.5f}, 0, "EN 55011 A; EN 55011 B, + .50 dB"},
        {"no value 2", {true, true}, {60, 300}, 0, "EN 55011 A, - 2.00 dB; EN 55011 B"},
        {"with the unit offset",
         {true, true},
         {200, 270.83f},
         107,
         "EN 55011 A, - 142.00 dB; EN 55011 B"},
        {"none on", {false, false}, {60, 57.5f}, 0, ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(modes::TestoTooltipMaxHold(58, c.on, c.livelli, kDescrizioni, c.offset),
                  QString::fromLatin1(c.atteso))
            << c.caso;
}

/// Bar 2 of a window: 360 pixels for 60 dB (100 dB at the top), its max-hold line at 58 dB.
class TTTLineMAXTest : public modes::testing::ManualTest {
protected:
    void SetUp() override {
        ManualTest::SetUp();
        barra = w.add<platform::PictureBox>("BarMeter", 2);
        // 360 pixels cover the 60 dB from 100 down to 40, so one dB is 6 pixels.
        barra->resize(50, 360);
        barra->Scale(0, 100, 10, 40);
        linea = new QLabel(barra);
        linea->setObjectName("LineMax");
        linea->setProperty("Index", 2);
        // The top edge carries the level: 252 / 6 = 42 dB below 100, which is 58 dB.
        linea->setGeometry(0, 252, 50, 3);
        modes::LivLimMa = {60, 57.5f};
        modes::DescrLimMa = kDescrizioni;
        // With a zero offset the limits 60 and 57.5 lie below 163.83 and count as values.
        rxlink::OffsetUnitaRx = {};
    }
    // These are globals that outlive the fixture, so they are emptied for the tests that follow.
    void TearDown() override {
        modes::LivLimMa = {};
        modes::DescrLimMa = {};
        ManualTest::TearDown();
    }

    platform::PictureBox* barra = nullptr;
    QLabel* linea = nullptr;
};

TEST_F(TTTLineMAXTest, TheBarAndItsLineTellTheLimitsAtTheLinesLevel) {
    auto& par = core::g::ParComuniRec;
    par.LimitOn[0] = 1;
    par.LimitOn[1] = 1;
    modes::TTTLineMAX(2);
    const QString atteso = QStringLiteral("EN 55011 A, - 2.00 dB; EN 55011 B, + .50 dB");
    EXPECT_EQ(linea->toolTip(), atteso);
    EXPECT_EQ(barra->toolTip(), atteso);

    // With both limits off the old text has to be replaced by an empty one, not left standing.
    par.LimitOn = {};
    modes::TTTLineMAX(2);
    EXPECT_EQ(linea->toolTip(), "") << "no limit on";
    EXPECT_EQ(barra->toolTip(), "");
}

TEST_F(TTTLineMAXTest, TheMouseMovingOverTheLineOrTheBarRefreshesTheText) {
    auto& par = core::g::ParComuniRec;
    par.LimitOn[1] = 1;
    // The handlers are connected once the bar and its line exist and before the first event is
    // sent.
    shell::modeCalls().CollegaControlliManual();
    // sendEvent delivers the move before it returns, so the tooltip can be checked on the next
    // line. The point (5, 1) lies inside the line's 3 pixels of height.
    const auto muovi = [](QWidget* sopra) {
        QMouseEvent evento(QEvent::MouseMove, QPointF(5, 1), sopra->mapToGlobal(QPointF(5, 1)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(sopra, &evento);
    };
    muovi(linea);
    EXPECT_EQ(linea->toolTip(), "EN 55011 B, + .50 dB");

    // The max hold has risen to 64 dB.
    linea->move(0, 216);
    // The line's top is now 216 / 6 = 36 dB below 100, so 64 - 57.5 = 6.5. A move over the bar
    // alone must refresh both widgets.
    muovi(barra);
    EXPECT_EQ(barra->toolTip(), "EN 55011 B, + 6.50 dB");
    EXPECT_EQ(linea->toolTip(), "EN 55011 B, + 6.50 dB");
}

} // namespace
