// The limit marks of the Manual bars, from limit files in the program folder: the strips
// painted from each limit's level up in its colour with their tooltips, only limit 2, both,
// none, the bandwidths that read no QPeak or Rms-Avg, a frequency beyond the table, and the
// files that cannot give a level: one of the wrong length warns once (not at every re-scale)
// and neither it nor a missing file lends the slot's previous table.

#include "modes/tests/bar_meter_fixture.h"
#include "platform/testing/fake_dialogs.h"
#include "tables/lim_fac_rec.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using modes::testing::BarMeterTest;
using modes::testing::ColoreLimite1;
using modes::testing::ColoreLimite2;
using modes::testing::ColoreSfondoBarre;
using modes::testing::Rgb;
using platform::MsgResult;
using platform::testing::fakeDialogs;
namespace mw = modes::mw;

class BarLimitMarksTest : public BarMeterTest {
protected:
    void SetUp() override {
        BarMeterTest::SetUp();
        // 0 to 62 dB on the bars, at 10 MHz.
        core::g::ParComuniRec.RefLevel = -29;
        QDir(dir.path()).mkpath("Limits");
        // 40 dB at 1 MHz down to 20 dB at 100 MHz in log frequency: 30 dB at 10 MHz.
        ScriviLimite("Class A", {1e6f, 100e6f}, {4000, 2000});
        ScriviLimite("Flat", {1e6f, 100e6f}, {5033, 5033});
    }

    void ScriviLimite(const QString& nome, std::vector<float> freq, std::vector<int16_t> liv) {
        tables::LimFacRec rec;
        for (size_t i = 0; i < freq.size(); ++i) {
            rec.Freq[i] = freq[i];
            rec.Liv[i] = liv[i];
        }
        ScriviFile(nome, tables::ScriviLimFacRec(rec));
    }
    void ScriviFile(const QString& nome, const QByteArray& bytes) {
        QFile file(dir.path() + "/Limits/" + nome + ".VSL");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void Limiti(const char* primo, const char* secondo) {
        core::ParComuniRec& par = core::g::ParComuniRec;
        par.LimitOn[0] = primo ? 1 : 0;
        par.LimitOn[1] = secondo ? 1 : 0;
        // As a panel file holds them: blank-padded to 60 characters.
        par.NomeLimit[0] = QString::fromLatin1(primo ? primo : "").leftJustified(60);
        par.NomeLimit[1] = QString::fromLatin1(secondo ? secondo : "").leftJustified(60);
    }

    /// The layout and scale, then a redraw of bar `id` (the re-scale that paints the strips).
    void DisegnaBarra(int16_t id) {
        Disponi();
        float valore = 10;
        float precedente = 0;
        modes::DisegnaProrogressBar(valore, precedente, 10, id, 62, -30, 0, true, false);
    }

    static QRgb Striscia(platform::PictureBox* p, double livello) { return Colore(p, livello); }
};

TEST_F(BarLimitMarksTest, OnlyLimitTwoMarksBothStripsInItsColour) {
    Limiti(nullptr, "Flat");
    DisegnaBarra(0);
    platform::PictureBox* s = mw::BarLimS(0);
    platform::PictureBox* d = mw::BarLimD(0);
    EXPECT_FALSE(s->isHidden());
    EXPECT_FALSE(d->isHidden());
    for (platform::PictureBox* p : {s, d}) {
        EXPECT_EQ(Striscia(p, 55), Rgb(ColoreLimite2));
        EXPECT_EQ(Striscia(p, 61.5), Rgb(ColoreLimite2));
        EXPECT_EQ(Striscia(p, 48), Rgb(ColoreSfondoBarre));
        EXPECT_EQ(p->toolTip(), QStringLiteral("Flat, Level: 50.33 dB") + QChar(0xB5) + "V");
    }
    EXPECT_FLOAT_EQ(modes::LivLimMa[1], 50.33f);
    EXPECT_EQ(modes::DescrLimMa[1], QStringLiteral("Flat, 50.33 dB") + QChar(0xB5) + "V");
    EXPECT_EQ(core::g::ParComuniRec.NomeLimit[1], "Flat") << "the trimmed name is stored";
}

TEST_F(BarLimitMarksTest, BothLimitsMarkTheLeftStripWithLineOneAndTheRightWithLineTwo) {
    Limiti("Class A", "Flat");
    rxlink::OffsetUnitaRx.OffsetTotale = 0;
    DisegnaBarra(4);
    platform::PictureBox* s = mw::BarLimS(4);
    platform::PictureBox* d = mw::BarLimD(4);
    EXPECT_EQ(Striscia(s, 35), Rgb(ColoreLimite1));
    EXPECT_EQ(Striscia(s, 25), Rgb(ColoreSfondoBarre));
    EXPECT_EQ(Striscia(d, 35), Rgb(ColoreSfondoBarre));
    EXPECT_EQ(Striscia(d, 55), Rgb(ColoreLimite2));
    EXPECT_EQ(s->toolTip(), QStringLiteral("Class A, Level: 30.00 dB") + QChar(0xB5) + "V");
    EXPECT_EQ(d->toolTip(), QStringLiteral("Flat, Level: 50.33 dB") + QChar(0xB5) + "V");
    EXPECT_EQ(modes::DescrLimMa[0], QStringLiteral("Class A, 30.00 dB") + QChar(0xB5) + "V");
    // The bar between the strips is not recoloured.
    EXPECT_NE(Colore(mw::BarMeter(4), 55), Rgb(ColoreLimite1));
    EXPECT_NE(Colore(mw::BarMeter(4), 55), Rgb(ColoreLimite2));
}

TEST_F(BarLimitMarksTest, NoLimitHidesTheStripsAndEmptiesTheirTooltips) {
    Limiti("Class A", nullptr);
    DisegnaBarra(0);
    ASSERT_FALSE(mw::BarLimS(0)->toolTip().isEmpty());
    Limiti(nullptr, nullptr);
    DisegnaBarra(0);
    EXPECT_TRUE(mw::BarLimS(0)->isHidden());
    EXPECT_TRUE(mw::BarLimD(0)->isHidden());
    EXPECT_EQ(mw::BarLimS(0)->toolTip(), "");
    EXPECT_EQ(mw::BarLimD(0)->toolTip(), "");
    EXPECT_FLOAT_EQ(modes::LivLimMa[0], 30) << "a limit switched off keeps its last level";
}

TEST_F(BarLimitMarksTest, NoZoneWhereTheBandwidthReadsNoQPeakOrRmsAvg) {
    Limiti("Class A", "Flat");
    struct Case {
        int16_t codice;
        int16_t id;
        bool dipinta;
    };
    const Case cases[] = {
        {modes::testing::Cispr9kHz, 1, true},   {modes::testing::Cispr1MHz, 1, false},
        {modes::testing::Cispr1MHz, 4, true},   {modes::testing::Banda30kHz, 1, false},
        {modes::testing::Banda30kHz, 4, false}, {modes::testing::Banda30kHz, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.codice << ", bar " << c.id);
        rxlink::UltimoCodiceRBWRx = c.codice;
        DisegnaBarra(c.id);
        EXPECT_FALSE(mw::BarLimS(c.id)->isHidden());
        EXPECT_EQ(Striscia(mw::BarLimS(c.id), 40) == Rgb(ColoreLimite1), c.dipinta);
        EXPECT_EQ(Striscia(mw::BarLimD(c.id), 60) == Rgb(ColoreLimite2), c.dipinta);
    }
}

TEST_F(BarLimitMarksTest, BeyondTheTableTheLimitHasItsNameOnlyAndNoZone) {
    Limiti("Class A", nullptr);
    core::g::ParComuniRec.FreqMa = 150;
    DisegnaBarra(0);
    EXPECT_EQ(mw::BarLimS(0)->toolTip(), "Class A");
    EXPECT_EQ(modes::DescrLimMa[0], "Class A");
    EXPECT_EQ(Striscia(mw::BarLimS(0), 61), Rgb(ColoreSfondoBarre));
}

TEST_F(BarLimitMarksTest, AFileOfTheWrongLengthWarnsOnceAndLendsNoEarlierTable) {
    // The slot holds "Class A" from an earlier layout.
    Limiti("Class A", nullptr);
    DisegnaBarra(0);
    ASSERT_EQ(Striscia(mw::BarLimS(0), 40), Rgb(ColoreLimite1));

    ScriviFile("Short", QByteArray(1000, '\x01'));
    Limiti("Short", nullptr);
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
    // A layout of four bars and their re-scales, then a second's pulse on each.
    DisegnaBarra(0);
    for (int16_t id : {0, 1, 4, 5}) {
        float valore = 10;
        float precedente = 0;
        modes::DisegnaProrogressBar(valore, precedente, 10, id, 62, -30, 0, false, true);
    }
    EXPECT_EQ(fakeDialogs().calls().size(), 1) << "one warning for the file";
    EXPECT_EQ(mw::BarLimS(0)->toolTip(), "Short");
    EXPECT_EQ(modes::DescrLimMa[0], "Short");
    EXPECT_EQ(Striscia(mw::BarLimS(0), 40), Rgb(ColoreSfondoBarre)) << "not Class A's zone";
    EXPECT_EQ(Striscia(mw::BarLimS(0), 61), Rgb(ColoreSfondoBarre));
    EXPECT_FALSE(mw::BarLimS(0)->isHidden());

    // Another length is another file: one more warning.
    ScriviFile("Short", QByteArray(1001, '\x01'));
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
    DisegnaBarra(0);
    EXPECT_EQ(fakeDialogs().calls().size(), 2);

    // Mended, it gives its level; broken again, it warns again.
    ScriviLimite("Short", {1e6f, 100e6f}, {4500, 4500});
    DisegnaBarra(0);
    EXPECT_EQ(mw::BarLimS(0)->toolTip(),
              QStringLiteral("Short, Level: 45.00 dB") + QChar(0xB5) + "V");
    ScriviFile("Short", QByteArray(1001, '\x01'));
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
    DisegnaBarra(0);
    EXPECT_EQ(fakeDialogs().calls().size(), 3);
}

TEST_F(BarLimitMarksTest, AMissingFileGivesItsNameOnlyAndNoZone) {
    Limiti(nullptr, "Flat");
    DisegnaBarra(0);
    ASSERT_EQ(Striscia(mw::BarLimS(0), 55), Rgb(ColoreLimite2));

    Limiti(nullptr, "Gone");
    DisegnaBarra(0);
    EXPECT_TRUE(fakeDialogs().calls().isEmpty());
    EXPECT_EQ(mw::BarLimS(0)->toolTip(), "Gone");
    EXPECT_EQ(mw::BarLimD(0)->toolTip(), "Gone");
    EXPECT_EQ(modes::DescrLimMa[1], "Gone");
    EXPECT_EQ(Striscia(mw::BarLimD(0), 55), Rgb(ColoreSfondoBarre));
    EXPECT_GT(modes::LivLimMa[1], 160) << "no level, not the previous table's 50.33";
}

} // namespace
