// The Detector page's two limit lists with real limit files of Limits/: the fill, a chosen or
// typed name, the row's flag following the list, and linear limits kept away from the smart
// detector; and the reader that loads a limit into a table of the caller's own.

#include "scantab/tests/scan_tab_form_fixture.h"

#include <QFileInfo>
#include <cstring>

namespace {

using namespace scantab;
using namespace scantab::testing;
using platform::MsgResult;
using platform::testing::fakeDialogs;

class LimitListsTest : public ScanTabFormTest {
protected:
    XPCombo* prima() { return c<XPCombo>("ComboBoxLimits"); }
    XPCheck* spuntaPrima() { return c<XPCheck>("CHKLimits"); }
    XPCombo* seconda() { return c<XPCombo>("ComboBoxLimitsDSD"); }
    XPCheck* spuntaSeconda() { return c<XPCheck>("CHKLimitsDSD"); }
    XPCheck* smart() { return c<XPCheck>("CHKSmart"); }
    static void scegli(XPCombo* combo, const QString& nome) {
        combo->setCurrentIndex(combo->findText(nome));
    }
};

TEST_F(LimitListsTest, TheListsShowTheRowsLimitsWhileTheirFilesExist) {
    limite("Zeta", false);
    limite("Class B", false);
    riga(0).LimitOnRiga = 1;
    riga(0).NomeLimitRiga = QStringLiteral("Class B");
    riga(0).Limit2OnRiga = 1;
    riga(0).NomeLimit2Riga = QStringLiteral("Gone");
    apri(1, 4);
    QStringList voci;
    for (int i = 0; i < prima()->count(); ++i)
        voci << prima()->itemText(i);
    EXPECT_EQ(voci, (QStringList{"NONE", "Class B", "Zeta"})) << "sorted after NONE";
    EXPECT_EQ(prima()->currentText(), "Class B");
    EXPECT_TRUE(spuntaPrima()->isChecked());
    // The second limit's file has gone: "NONE" and off, in the row at once.
    EXPECT_EQ(seconda()->currentText(), "NONE");
    EXPECT_FALSE(spuntaSeconda()->isChecked());
    EXPECT_EQ(riga(0).NomeLimit2Riga, "NONE");
    EXPECT_EQ(riga(0).Limit2OnRiga, 0);
}

TEST_F(LimitListsTest, ChoosingANameSetsTheFlagAndNoneClearsIt) {
    limite("EN55022", false);
    apri(1, 4);
    scegli(prima(), "EN55022");
    EXPECT_TRUE(spuntaPrima()->isChecked());
    EXPECT_EQ(riga(0).LimitOnRiga, 1);
    scegli(seconda(), "EN55022");
    EXPECT_EQ(riga(0).Limit2OnRiga, 1);
    scegli(prima(), "NONE");
    EXPECT_FALSE(spuntaPrima()->isChecked());
    EXPECT_EQ(riga(0).LimitOnRiga, 0);

    // A limit cannot be on without a name.
    clic(spuntaPrima());
    EXPECT_FALSE(spuntaPrima()->isChecked());
}

TEST_F(LimitListsTest, ATypedNameNotInTheListBringsBackTheRowsLimit) {
    limite("EN55022", false);
    riga(0).NomeLimitRiga = QStringLiteral("EN55022");
    apri(1, 4);
    QTest::keyClicks(prima(), "x");
    EXPECT_EQ(prima()->currentText(), "EN55022");
    EXPECT_TRUE(spuntaPrima()->isChecked());
    EXPECT_EQ(riga(0).LimitOnRiga, 1);

    QFile::remove(base() + "Limits/EN55022.VSL");
    QTest::keyClicks(prima(), "y");
    EXPECT_EQ(prima()->currentText(), "NONE");
    EXPECT_FALSE(spuntaPrima()->isChecked());
    EXPECT_EQ(riga(0).NomeLimitRiga, "NONE");
    EXPECT_EQ(riga(0).LimitOnRiga, 0);
}

TEST_F(LimitListsTest, ALinearFirstLimitSwitchesTheSmartDetectorOff) {
    limite("Linear", true);
    limite("Log", false);
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 0, 0, 1, 0, 0};
    core::g::LimFacTab[1].Liv[0] = 4242;
    apri(1, 4);
    ASSERT_TRUE(smart()->isChecked());
    scegli(prima(), "Linear");
    EXPECT_FALSE(smart()->isChecked());
    EXPECT_FALSE(smart()->isEnabled());
    EXPECT_FALSE(c<XPText>("TBMargin")->isEnabled()) << "the page takes its plain shape";
    EXPECT_TRUE(c<XPFrame>("FRMCustomLimitsDSD")->isVisible());

    clic(spuntaPrima());
    EXPECT_TRUE(smart()->isEnabled()) << "unticked, the limit no longer matters";
    clic(spuntaPrima());
    EXPECT_FALSE(smart()->isEnabled());
    scegli(prima(), "Log");
    EXPECT_TRUE(smart()->isEnabled());
    // The graphs' limit line 1 is not the page's to load.
    EXPECT_EQ(core::g::LimFacTab[1].Liv[0], 4242);
}

TEST_F(LimitListsTest, ALinearSecondLimitIsRefusedOnlyWithTheDoubleSmartDetector) {
    limite("Linear", true);
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 1, 0, 1, 0, 0};
    riga(0).NomeLimit2Riga = QStringLiteral("NONE");
    apri(1, 4);
    fakeDialogs().expectMsgBox("Linear limit not suitable with smart detector", MsgResult::OK);
    scegli(seconda(), "Linear");
    EXPECT_EQ(fakeDialogs().calls().back().icon, platform::MsgIcon::Exclamation);
    EXPECT_FALSE(spuntaSeconda()->isChecked());
    EXPECT_EQ(seconda()->currentText(), "NONE") << "back to the row's name";
    EXPECT_TRUE(smart()->isChecked());

    // Without the smart detector the same limit is taken.
    riga(0).SmartDetRiga = 0;
    apri(1, 4);
    scegli(seconda(), "Linear");
    EXPECT_TRUE(spuntaSeconda()->isChecked());
    EXPECT_EQ(riga(0).Limit2OnRiga, 1);
}

TEST_F(LimitListsTest, LimitFilesOfOtherFormsAndLengths) {
    // The older form (1,262 bytes) is converted in place, and read.
    QByteArray vecchio(tables::LimFacRec::SizeVecchio, '\0');
    const float f = 30.0e6f;
    std::memcpy(vecchio.data(), &f, 4);
    scriviFile("Limits/Old.VSL", vecchio);
    tables::LimFacRec tabella;
    tabella.Lineare = 1;
    EXPECT_TRUE(tables::LeggiTabellaLimFac(base() + "Limits/Old.VSL", tabella));
    EXPECT_EQ(QFileInfo(base() + "Limits/Old.VSL").size(), 1972);
    EXPECT_EQ(tabella.Freq[0], 30.0e6f);
    EXPECT_EQ(tabella.Lineare, 0);

    // A missing file leaves the table quietly; another length after the warning.
    EXPECT_FALSE(tables::LeggiTabellaLimFac(base() + "Limits/None.VSL", tabella));
    EXPECT_EQ(tabella.Freq[0], 30.0e6f);
    scriviFile("Limits/Bad.VSL", QByteArray(1971, '\1'));
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
    EXPECT_FALSE(tables::LeggiTabellaLimFac(base() + "Limits/Bad.VSL", tabella));
    EXPECT_EQ(fakeDialogs().calls().back().title, "Loading " + base() + "Limits/Bad.VSL");
    EXPECT_EQ(tabella.Freq[0], 30.0e6f);

    // On the page a ticked limit of the wrong length warns, and is no linear limit.
    core::g::ElencoLimiti << "Bad";
    riga(0).SmartDetRiga = 1;
    riga(0).DetectorRiga = {1, 0, 1, 0, 0, 0};
    apri(1, 4);
    fakeDialogs().expectMsgBox("This file is not as expected", MsgResult::OK);
    scegli(prima(), "Bad");
    EXPECT_TRUE(spuntaPrima()->isChecked());
    EXPECT_TRUE(smart()->isChecked());
    EXPECT_TRUE(smart()->isEnabled());
}

TEST_F(LimitListsTest, AnEmptyLimitListShowsNone) {
    core::g::ElencoLimiti.clear();
    apri(1, 4);
    QTest::keyClicks(prima(), "abc");
    EXPECT_EQ(prima()->currentText(), "NONE");
}

} // namespace
