// The Prompt start, Ancillary and Link pages: the boxes each page keeps consistent, the lines
// and polarisations shown per ancillary device, and Enter from any of their controls.

#include "scantab/tests/scan_tab_form_fixture.h"

namespace {

using namespace scantab;
using namespace scantab::testing;

class SmallPagesTest : public ScanTabFormTest {
protected:
    XPCheck* linea(int i) { return c<XPCheck>("CHKLineSwitch", i); }
    XPCheck* antenna(int i) { return c<XPCheck>("CHKAntenna", i); }
    XPCheck* link(int i) { return c<XPCheck>("CHKLinkSweep", i); }
};

TEST_F(SmallPagesTest, APromptCanBeOnOnlyWithAText) {
    riga(0).PromptOnRiga = 1;
    // The outer blanks are there to be trimmed: the box shows the text without them.
    riga(0).TestoPromptRiga = QStringLiteral("   Turn the EUT on  ");
    apri(1, 10);
    auto* testo = c<XPText>("TBMsgBoxIniziale");
    auto* prompt = c<XPCheck>("CHKMsgBoxIniziale");
    EXPECT_EQ(testo->text(), "Turn the EUT on");
    EXPECT_TRUE(prompt->isChecked());

    // A text of blanks counts as none, so the tick goes by itself and a click cannot bring it
    // back.
    digita(testo, "   ");
    EXPECT_FALSE(prompt->isChecked()) << "only blanks";
    clic(prompt);
    EXPECT_FALSE(prompt->isChecked()) << "no text, no prompt";
    // The first visible character ticks the prompt again without a click.
    QTest::keyClicks(testo, "x");
    EXPECT_TRUE(prompt->isChecked());
    clic(prompt);
    EXPECT_FALSE(prompt->isChecked()) << "with a text the operator may switch it off";

    // Enter stores tick and text separately: the prompt is 0 while the text "x" is kept.
    invio(prompt);
    EXPECT_EQ(riga(0).PromptOnRiga, 0);
    EXPECT_EQ(riga(0).TestoPromptRiga, "x");
}

TEST_F(SmallPagesTest, TheLineBoxesFollowTheAncillaryDevice) {
    // One device code with the row's stored lines, the boxes expected to be enabled and the
    // caption of box 0.
    struct Case {
        int16_t codice;
        std::array<int16_t, 4> linee;
        std::array<bool, 4> abilitate;
        const char* captionN;
    };
    // With code 1 box 3 is disabled, and so is box 0 as its stored line is 0; the other codes
    // enable all four. Code 4 alone changes the first caption, to "W".
    for (const Case& k : {Case{1, {0, 1, 0, 0}, {false, true, true, false}, "N "},
                          Case{7, {1, 0, 0, 1}, {true, true, true, true}, "N "},
                          Case{2, {0, 0, 0, 0}, {true, true, true, true}, "N "},
                          Case{4, {1, 0, 0, 0}, {true, true, true, true}, "W"}}) {
        core::g::ParComuniRec.Accessorio = k.codice;
        riga(0).LineeRiga = k.linee;
        apri(1, 11);
        EXPECT_EQ(linea(0)->text(), k.captionN) << k.codice;
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(linea(i)->isVisible()) << k.codice;
            EXPECT_EQ(linea(i)->isChecked(), k.linee[size_t(i)] == 1) << k.codice << " " << i;
            EXPECT_EQ(linea(i)->isEnabled(), k.abilitate[size_t(i)]) << k.codice << " " << i;
        }
        EXPECT_FALSE(antenna(0)->isVisible());
        disattiva();
    }

    // A two-line LISN's N box can be cleared, and is then disabled.
    core::g::ParComuniRec.Accessorio = 1;
    riga(0).LineeRiga = {1, 1, 0, 0};
    apri(1, 11);
    clic(linea(0));
    EXPECT_FALSE(linea(0)->isChecked());
    EXPECT_FALSE(linea(0)->isEnabled());
    // The four-line LISN keeps it.
    core::g::ParComuniRec.Accessorio = 2;
    apri(1, 11);
    clic(linea(0));
    EXPECT_TRUE(linea(0)->isEnabled());
}

TEST_F(SmallPagesTest, TheAntennaPageKeepsOnePolarisation) {
    core::g::ParComuniRec.Accessorio = 3;
    // With neither polarisation stored, opening the page writes both into the row, before any
    // Enter.
    riga(0).PolarizzazioneRiga = {0, 0};
    apri(1, 11);
    EXPECT_EQ(riga(0).PolarizzazioneRiga, (std::array<int16_t, 2>{1, 1})) << "at once";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(linea(i)->isVisible());
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(antenna(i)->isVisible());
        EXPECT_TRUE(antenna(i)->isChecked());
        // The antenna boxes take the places of the first two line boxes, whose geometry can still
        // be read while they are hidden.
        EXPECT_EQ(antenna(i)->geometry().topLeft(), linea(i)->geometry().topLeft());
    }
    EXPECT_EQ(antenna(0)->text(), "Vertical");
    EXPECT_EQ(antenna(1)->text(), "Horizontal");

    // From {1, 1} this click leaves {0, 1}. Clearing the remaining one gives {1, 0}, so the pair
    // does not reach {0, 0}.
    clic(antenna(0));
    EXPECT_FALSE(antenna(0)->isChecked());
    EXPECT_TRUE(antenna(1)->isChecked());
    clic(antenna(1));
    EXPECT_TRUE(antenna(0)->isChecked()) << "the last one moves the tick to the other";
    EXPECT_FALSE(antenna(1)->isChecked());

    invio(antenna(0));
    EXPECT_EQ(riga(0).PolarizzazioneRiga, (std::array<int16_t, 2>{1, 0}));
}

TEST_F(SmallPagesTest, AtMostOneLinkIsTicked) {
    // The stored number is the box index plus one: 1 ticks box 0, 2 ticks box 1, and 0 stands for
    // no link.
    riga(0).LinkRiga = 1;
    apri(1, 12);
    EXPECT_TRUE(link(0)->isChecked());
    clic(link(1));
    EXPECT_FALSE(link(0)->isChecked());
    EXPECT_TRUE(link(1)->isChecked());
    // Unlike the polarisations, the last tick may be cleared, and Enter then stores 0.
    clic(link(1));
    EXPECT_FALSE(link(0)->isChecked());
    EXPECT_FALSE(link(1)->isChecked());
    invio(link(0));
    EXPECT_EQ(riga(0).LinkRiga, 0);

    // A value no link has leaves the boxes as the previous cell left them.
    riga(1).LinkRiga = 2;
    apri(2, 12);
    disattiva();
    riga(0).LinkRiga = 7;
    apri(1, 12);
    EXPECT_FALSE(link(0)->isChecked());
    EXPECT_TRUE(link(1)->isChecked());
}

TEST_F(SmallPagesTest, EnterInTheEmptyBoxesClosesTheWindow) {
    apri(1, 11);
    // Enter moves on to another cell, which may show the window again, so the column is checked
    // and not the visibility.
    invio(c<XPText>("TBVuoto2"));
    EXPECT_NE(ColCellaScanTab, 11) << "closed, and the next cell opened";
    apri(1, 3);
    invio(c<XPText>("TBVuoto1"));
    EXPECT_FALSE(FinestraScanTabForm()->isVisible());
}

TEST_F(SmallPagesTest, EveryCaptionFitsItsBox) {
    // Code 3 makes column 11 show the antenna boxes, so those captions are the ones measured.
    core::g::ParComuniRec.Accessorio = 3;
    for (int col : {3, 4, 10, 11, 12}) {
        ScanTabFormWindow& f = apri(1, col);
        for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->text().isEmpty())
                continue;
            // The caption needs its own width plus the tick mark and the gap between them, all in
            // the style's pixels.
            const int necessaria = b->fontMetrics().horizontalAdvance(b->text()) +
                                   b->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                   b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
            EXPECT_LE(necessaria, b->width())
                << b->objectName().toStdString() << " " << b->text().toStdString();
            EXPECT_LE(b->geometry().right(), b->parentWidget()->width());
        }
        for (XPFrame* frame : f.findChildren<XPFrame*>()) {
            if (!frame->isVisible())
                continue;
            // The 16 extra pixels leave room beside the title within the frame's border.
            EXPECT_LE(frame->fontMetrics().horizontalAdvance(frame->title()) + 16, frame->width())
                << frame->title().toStdString();
            EXPECT_LE(frame->geometry().bottom(), frame->parentWidget()->height())
                << frame->objectName().toStdString();
        }
        disattiva();
    }
}

} // namespace
