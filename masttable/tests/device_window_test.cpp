// The positioner window on the real main window: how it opens (from the menu, shortened in the
// Analyzer and Manual tabs, read-only from the archive), the address groups of each model, and
// what OK, Cancel and the close box keep.

#include "masttable/tests/device_window_fixture.h"

#include "core/panel_files.h"
#include "core/positioner_fields.h"
#include "platform/flex_grid.h"
#include "scantab/grid_fill.h"
#include "scantab/main_window_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTimer>

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

// Drives the positioner window as an operator would and checks the live record, the controls and
// the files under Panels. Tests of the window itself open it with apri, not modal, so each click
// can be checked at once. Tests that come through the menu or the archive grid get it modal: the
// opening call blocks, so a zero timer set beforehand acts on the window from inside its event
// loop and closes it. Edits reach ParComuniRec while the window is open, so the way of closing
// decides whether they stay. Each test starts from the fixture's EMCO 2090 configuration.
class DeviceWindow : public DeviceWindowTest {};

/// "name "caption": needs N px, has M" for every visible caption or combo entry wider than its
/// control, and "name in parent" for a control out of its container.
QStringList tagliati(const QWidget& finestra) {
    QStringList fuori;
    for (const QWidget* w : finestra.findChildren<QWidget*>()) {
        // Hidden controls are skipped, so a caller has to run this again for each model whose
        // groups it wants measured. Names starting with qt_ belong to Qt's own inner widgets.
        if (!w->isVisible() || w->objectName().isEmpty() || w->objectName().startsWith("qt_"))
            continue;
        // A widget's geometry is in its parent's coordinates, so it compares directly with the
        // parent's rect.
        const QWidget* contenitore = w->parentWidget();
        if (contenitore && !contenitore->rect().contains(w->geometry()))
            fuori << w->objectName() + " in " + contenitore->objectName();
        QStringList testi;
        // Pixels needed beside the text, and the width available for both. A 60 px caption with a
        // 13 px indicator and a 6 px gap needs 79 px.
        int extra = 0;
        int ha = w->width();
        if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
            testi << b->text();
            const QStyle* st = w->style();
            // Check boxes and radio buttons draw their indicator inside their own width; its size
            // comes from the style, so the result follows the style in use.
            if (qobject_cast<const QCheckBox*>(w))
                extra = st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                        st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
            else if (qobject_cast<const QRadioButton*>(w))
                extra = st->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
                        st->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
            else
                extra = 4;
        } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
            // The arrow and the frame take part of a combo, so the room for text is the edit field
            // as the style lays it out.
            QStyleOptionComboBox option;
            option.initFrom(c);
            ha = c->style()
                     ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c)
                     .width();
            // Every entry is measured, not just the current one, because any of them can be
            // picked.
            for (int i = 0; i < c->count(); ++i)
                testi << c->itemText(i);
        } else if (auto* l = qobject_cast<const QLabel*>(w)) {
            testi << l->text();
        } else if (w->property("Caption").isValid()) {
            // Reached by controls that are no Qt button, combo or label but carry their text in a
            // Caption property. A control without it has no text to measure and is checked for
            // position alone.
            testi << w->property("Caption").toString();
        }
        // The control's own font, since controls may differ from the window's.
        const QFontMetrics metriche(w->font());
        for (const QString& t : testi)
            if (metriche.horizontalAdvance(t) + extra > ha)
                fuori << QStringLiteral("%1 \"%2\": needs %3 px, has %4")
                             .arg(w->objectName(), t)
                             .arg(metriche.horizontalAdvance(t) + extra)
                             .arg(ha);
    }
    return fuori;
}

TEST_F(DeviceWindow, NoCaptionIsCutAndTheWindowFitsTheSmallestScreen) {
    // Written before the window loads. The contents are ten zero bytes; it is the long file name
    // that could overflow a list.
    for (const char* f : {"Limits/EN55022B Class B.VSL", "Limits/CISPR11.VSL"})
        scrivi(f, QByteArray(10, '\0'));
    apri();
    EXPECT_LE(finestra->width(), 1024);
    EXPECT_LE(finestra->height(), 768);
    // One model for each kind of address group: two GPIB addresses, Ethernet, and a single GPIB
    // address. Together they bring all the groups into view.
    for (const char* modello : {"EMCO 2090", "MATURO FCU", "MATURO MCU"}) {
        scegli(finestra->CBXModello, modello);
        const QStringList fuori = tagliati(*finestra);
        EXPECT_TRUE(fuori.isEmpty()) << modello << ":\n  " << fuori.join("\n  ").toStdString();
    }
}

TEST_F(DeviceWindow, WithNoPresetItCreatesUntitledFromTheLiveFields) {
    apri();
    EXPECT_EQ(elencoLoad(), QStringList{"Untitled"});
    EXPECT_EQ(finestra->TxtSave->text(), "Untitled");
    // The expected file is rebuilt from the live record over 584 zero bytes, so the comparison
    // covers the whole file and not just the fields on show.
    EXPECT_EQ(leggi("Panels/Untitled.DPT"),
              ToBytes(PresetDaParComuni(core::g::ParComuniRec, QByteArray(584, '\0'))));
    EXPECT_EQ(ultimoPreset(), "Untitled");
    EXPECT_EQ(finestra->CBXLoad->currentIndex(), -1) << "the load box works as a list of actions";
    // Nothing differs from the opening values yet, so there is nothing to cancel.
    EXPECT_FALSE(finestra->CMBCancel->isEnabled());
    EXPECT_EQ(finestra->windowTitle(), "Table - Mast");
    EXPECT_EQ(finestra->CBXModello->currentText(), "EMCO 2090");
    EXPECT_EQ(finestra->TxtMaxPosMast->text(), "400");
    EXPECT_EQ(finestra->TBRemotePortETHMast->text(), "4002");
    EXPECT_EQ(finestra->OPTDetector[4]->text(), "Rms-Avg");
}

class OpeningWithPresets : public DeviceWindowTest {
protected:
    // The fixture calls this before the main window is built, so the presets and the remembered
    // path are on disk by then.
    void prima() override {
        core::ParComuniRec p;
        configurazione(p);
        // Written in reverse order of name, so a list that kept the order of creation would fail
        // the sorted check.
        preset("Beta", p);
        preset("Alpha", p);
        // Slot 1 names a preset that was deleted.
        core::UltimiPercorsiRec r;
        // The fixture's ultimoPreset reads this slot back from bytes 300 to 599 of the file.
        r.Percorso[1] = "Gone";
        scrivi("Panels/Untitled.PTH", core::ToBytes(r));
    }
};

// Opening alone repairs the remembered name; no button is pressed before the file is read back.
TEST_F(OpeningWithPresets, ALastPresetThatIsGoneGivesTheFirstListedAndIsRewritten) {
    apri();
    EXPECT_EQ(elencoLoad(), (QStringList{"Alpha", "Beta"}));
    // The first of the files as the folder listed them, before the list was sorted.
    EXPECT_TRUE(finestra->TxtSave->text() == "Alpha" || finestra->TxtSave->text() == "Beta");
    EXPECT_EQ(ultimoPreset(), finestra->TxtSave->text());
}

TEST_F(OpeningWithPresets, TheReadOnlyViewClosedLeavesThePresetFilesAlone) {
    // No preset operation has filled the record in this run.
    const QByteArray alpha = leggi("Panels/Alpha.DPT");
    const QByteArray beta = leggi("Panels/Beta.DPT");
    // Set before apri, which loads the window, and cleared by the test itself because it is a
    // global.
    scantab::SoloLetturaDeviceMT = true;
    apri();
    finestra->close();
    scantab::SoloLetturaDeviceMT = false;
    EXPECT_EQ(leggi("Panels/Alpha.DPT"), alpha);
    EXPECT_EQ(leggi("Panels/Beta.DPT"), beta);
}

// Each model shows exactly one of the three kinds of group. One window serves all the rows, so a
// group left visible from the model before fails too.
TEST_F(DeviceWindow, EachModelShowsItsAddressGroups) {
    const struct {
        const char* modello;
        bool tavolaMast, singolo, ethernet;
    } casi[] = {
        {"MOCK", true, false, false},       {"EMCO 2090", true, false, false},
        {"MATURO MCU", false, true, false}, {"MATURO SCU", false, true, false},
        {"MATURO NCD", false, true, false}, {"MATURO FCU", false, false, true},
        {"CO2000", false, true, false},     {"CO3000", false, true, false},
        {"FC06_1", false, true, false},
    };
    apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.modello);
        scegli(finestra->CBXModello, c.modello);
        EXPECT_EQ(finestra->FraAddreaGPIBTable->isVisible(), c.tavolaMast);
        EXPECT_EQ(finestra->FraAddreaGPIBMast->isVisible(), c.tavolaMast);
        EXPECT_EQ(finestra->FraAddreaGPIBSingolo->isVisible(), c.singolo);
        EXPECT_EQ(finestra->FraEthernetTable->isVisible(), c.ethernet);
        EXPECT_EQ(finestra->FraEthernetMast->isVisible(), c.ethernet);
        // The stored model code is the base plus the entry's position in the combo, so reordering
        // the entries would change what saved codes mean.
        EXPECT_EQ(core::g::ParComuniRec.ModelloMT,
                  core::BaseIndiceDeviceMT + finestra->CBXModello->findText(c.modello));
    }
}

TEST_F(DeviceWindow, TheSCUDisablesTheMastAndTheNextModelLeavesItUnticked) {
    apri();
    scegli(finestra->CBXModello, "MATURO SCU");
    EXPECT_FALSE(finestra->ChkMastEnabled->isChecked());
    EXPECT_FALSE(finestra->ChkMastEnabled->isEnabled());
    EXPECT_EQ(core::g::ParComuniRec.MastAbilitato, 0);
    // The box can be used again but its tick is not restored: the fixture started with the mast
    // enabled, and the field stays at 0 after the SCU.
    scegli(finestra->CBXModello, "EMCO 2090");
    EXPECT_TRUE(finestra->ChkMastEnabled->isEnabled());
    EXPECT_FALSE(finestra->ChkMastEnabled->isChecked());
    EXPECT_EQ(core::g::ParComuniRec.MastAbilitato, 0);
}

TEST_F(DeviceWindow, CancelIsEnabledOnlyWhileSomethingDiffersFromTheOpening) {
    apri();
    EXPECT_FALSE(finestra->CMBCancel->isEnabled());
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    EXPECT_EQ(core::g::ParComuniRec.Polarizzazione, 1);
    EXPECT_TRUE(finestra->CMBCancel->isEnabled());
    // Going back to the first value disables Cancel again, so it follows a comparison of values
    // and not the mere fact of an edit.
    QTest::mouseClick(finestra->OptPolarity[0], Qt::LeftButton);
    EXPECT_FALSE(finestra->CMBCancel->isEnabled());
    // 300 is confirmed with Enter and 400 by leaving the box, so both ways of committing a typed
    // value must update the button.
    digita(finestra->TxtMaxPosMast, "300", Momento::Invio);
    EXPECT_TRUE(finestra->CMBCancel->isEnabled());
    digita(finestra->TxtMaxPosMast, "400", Momento::Fuoco);
    EXPECT_FALSE(finestra->CMBCancel->isEnabled());
}

TEST_F(DeviceWindow, OkTellsWhetherTheConfigurationLeftTheLastPresetAndSavesThePanel) {
    apri();
    // The window opened on "Untitled", just made from the live fields.
    QTest::mouseClick(finestra->CMBExitPT, Qt::LeftButton);
    // The live fields still equal the preset, so no change is reported, yet OK writes the panel
    // file all the same.
    EXPECT_EQ(shell::VariatoPresetMT, 0);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(leggi("Panels/Untitled.EAM").size(), core::ParComuniFileSize);

    apri();
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    QTest::mouseClick(finestra->CMBExitPT, Qt::LeftButton);
    // Polarisation is now 1 against 0 in the preset, so the configuration counts as having left
    // it.
    EXPECT_EQ(shell::VariatoPresetMT, core::True);
    EXPECT_EQ(core::g::ParComuniRec.Polarizzazione, 1);
    // The record is the live fields now; no preset file was written.
    EXPECT_EQ(core::g::PresetDPTRec.Polarizzazione, 1);
    EXPECT_EQ(PresetDPTFromBytes(leggi("Panels/Untitled.DPT")).Polarizzazione, 0);
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

TEST_F(DeviceWindow, CancelPutsTheOpeningValuesBackAndSavesThem) {
    apri();
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    digita(finestra->TxtMaxPosTable, "180", Momento::Invio);
    // An ASSERT, because the restored 359 below would prove nothing if the typed 180 had not
    // reached the record.
    ASSERT_EQ(core::g::ParComuniRec.LimiteTavola2, 180);
    QTest::mouseClick(finestra->CMBCancel, Qt::LeftButton);
    EXPECT_FALSE(finestra->isVisible());
    EXPECT_EQ(core::g::ParComuniRec.Polarizzazione, 0);
    EXPECT_EQ(core::g::ParComuniRec.LimiteTavola2, 359);
    EXPECT_EQ(core::g::ParComuniRec.SwingMaxTavola, 90);
    const QByteArray pannello = leggi("Panels/Untitled.EAM");
    ASSERT_EQ(pannello.size(), core::ParComuniFileSize);
    // MaxTable at 3,632 + 4 in the panel file.
    EXPECT_EQ(quint8(pannello[3636]) | (quint8(pannello[3637]) << 8), 359);
}

TEST_F(DeviceWindow, TheCloseBoxUndoesTheChangesAndWritesNoFile) {
    apri();
    // Read after apri, because opening with no preset is what creates the file.
    const QByteArray presetPrima = leggi("Panels/Untitled.DPT");
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    // The panel as it stands now: the close box leaves it.
    core::SalvaFileEAM(percorso("Panels/Untitled.EAM"));
    // This copy holds polarisation 1. Had the close box saved the restored 0, the bytes would
    // differ.
    const QByteArray pannelloPrima = leggi("Panels/Untitled.EAM");
    finestra->close();
    EXPECT_EQ(core::g::ParComuniRec.Polarizzazione, 0);
    EXPECT_EQ(leggi("Panels/Untitled.DPT"), presetPrima);
    EXPECT_EQ(leggi("Panels/Untitled.EAM"), pannelloPrima);
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

TEST_F(DeviceWindow, TheMenuInTheAnalyzerOpensItShortened) {
    auto* voce = form->findChild<QAction*>("MNUMastTableAnMa");
    ASSERT_NE(voce, nullptr);
    // The start values of the flags are the opposite of what the Analyzer should show, so a
    // callback that did not run cannot pass for a good result.
    struct Visto {
        bool prescan = true, measuring = true, device = false, load = false, save = false;
        int altezza = 0, okTop = 0, loadBottom = 0;
    } visto;
    // The Sweep tab comes second, so it also shows that the shortened form does not stick:
    // DeviceMTRidotto must go back to 0.
    for (int tab : {shell::testing::Analyzer, shell::testing::Sweep}) {
        SCOPED_TRACE(tab);
        {
            // Changes the tab without running the handlers tied to its signals; the block ends
            // with this scope, before the menu is used.
            const QSignalBlocker quiet(form->SSTabMode());
            form->SSTabMode()->setCurrentIndex(tab);
        }
        bool aperta = false;
        // Queued before the trigger, which does not return until the window closes.
        QTimer::singleShot(0, [&] {
            auto* f = dynamic_cast<FrmDevice*>(QApplication::activeModalWidget());
            // A failed ASSERT here leaves just the lambda; aperta then stays false and stops the
            // test after the trigger.
            ASSERT_NE(f, nullptr);
            aperta = true;
            visto.prescan = f->FraPrescan->isVisible();
            visto.measuring = f->FraMeasuring->isVisible();
            visto.device = f->findChild<QWidget*>("FraDevice")->isVisible();
            visto.load = f->FraLoad->isVisible();
            visto.save = f->FraSave->isVisible();
            visto.altezza = f->height();
            visto.okTop = f->CMBExitPT->geometry().top();
            visto.loadBottom = f->FraLoad->geometry().bottom() + 1;
            // Last, since it closes the window; the visibilities and positions must be read
            // before.
            QTest::mouseClick(f->CMBExitPT, Qt::LeftButton);
        });
        // Triggering a disabled action does nothing, so it is enabled first.
        voce->setEnabled(true);
        voce->trigger();
        ASSERT_TRUE(aperta);
        const bool ridotta = tab == shell::testing::Analyzer;
        EXPECT_EQ(visto.prescan, !ridotta);
        EXPECT_EQ(visto.measuring, !ridotta);
        EXPECT_TRUE(visto.device);
        EXPECT_TRUE(visto.load);
        EXPECT_TRUE(visto.save);
        EXPECT_EQ(shell::DeviceMTRidotto, ridotta ? core::True : 0);
        if (ridotta) {
            // At 15 twips to the pixel, 150 twips are 10 pixels.
            EXPECT_EQ(visto.okTop, visto.loadBottom + 10) << "150 twips below the Load group";
            EXPECT_EQ(visto.altezza, visto.okTop + 30 + 33);
        } else {
            EXPECT_EQ(visto.altezza, 560);
        }
    }
}

TEST_F(DeviceWindow, AChangedConfigurationInTheAnalyzerPlacesThePositionersAgain) {
    core::g::ParComuniRec.Accessorio = 5;
    // Gives the line switch a slot number that the queue entry can be recognised by.
    settings::TabIDParRx.IDParLineSwitch = 19;
    // Starts from an empty queue, so the single entry counted below comes from this change.
    settings::AzzeraCodaImpRx();
    {
        const QSignalBlocker quiet(form->SSTabMode());
        form->SSTabMode()->setCurrentIndex(shell::testing::Analyzer);
    }
    for (XPCheck* c : form->findChildren<XPCheck*>("CHKLineSwitch")) {
        // Blocked while the ticks are set, so that preparing the boxes queues no request of its
        // own. Just the box with Index 2 ends up ticked, which is the value expected in the queue.
        c->setBlocked(true);
        c->setChecked(c->property("Index").toInt() == 2);
        c->setBlocked(false);
    }
    QTimer::singleShot(0, [] {
        auto* f = dynamic_cast<FrmDevice*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        QTest::mouseClick(f->OptPolarity[1], Qt::LeftButton);
        QTest::mouseClick(f->CMBExitPT, Qt::LeftButton);
    });
    auto* voce = form->findChild<QAction*>("MNUMastTableAnMa");
    voce->setEnabled(true);
    voce->trigger();
    // An ASSERT, since the lines below read the first entry.
    ASSERT_EQ(settings::CodaImpRx.Conteggio, 1);
    EXPECT_EQ(settings::CodaImpRx.Voci[0].Slot, 19);
    EXPECT_EQ(settings::ValoreIntero(settings::CodaImpRx.Voci[0].Valore), 2);
    EXPECT_EQ(shell::RichiestaReinizMT, core::True);
    // The same click and OK outside the Analyzer set this to -1, as the test of OK shows; here the
    // flag stays at 0.
    EXPECT_EQ(shell::VariatoPresetMT, 0);
}

TEST_F(DeviceWindow, FromTheArchiveEverythingIsGreyedAndOnlyTheCloseBoxCloses) {
    // Two scan rows, 30 to 300 and 300 to 1000, give the archive grid something to show.
    auto& r = core::g::ScanTabRec.RigheScanTab;
    core::g::ParComuniRec.Accessorio = 5;
    for (int i = 0; i < 2; ++i) {
        r[size_t(i)].FreqStartRiga = i == 0 ? 30 : 300;
        r[size_t(i)].FreqStopRiga = i == 0 ? 300 : 1000;
        r[size_t(i)].IndiceRBWRiga = 2;
        r[size_t(i)].DetectorRiga[0] = 1;
        r[size_t(i)].NomeTabFreqRiga = r[size_t(i)].NomeLimitRiga = r[size_t(i)].NomeLimit2Riga =
            "NONE";
    }
    FlexGrid* archivio = scantab::mw::GridArchiveScanTab();
    ASSERT_NE(archivio, nullptr);
    scantab::CompilaGridScanTab(*archivio, scantab::FrameArchivio, *form,
                                scantab::ColoreSelRigaArchivio());
    // Column 11 is the cell clicked below; without this text the click would not be testing the
    // positioner window.
    ASSERT_EQ(archivio->TextMatrix(1, 11), "Table - Mast");

    // The grid must be on screen before a click at a cell's coordinates can land.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    const QByteArray pannelloPrima = leggi("Panels/Untitled.EAM");
    QStringList abilitati;
    QStringList etichetteNonGrigie;
    bool soloLettura = false;
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<FrmDevice*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        soloLettura = scantab::SoloLetturaDeviceMT;
        for (QWidget* c : f->findChildren<QWidget*>()) {
            // Texts are judged by their colour and the other controls by whether they are enabled,
            // so the two lists cover different widgets.
            if (c->property("Caption").isValid() || qobject_cast<QLabel*>(c)) {
                const QVariant colore = c->property("ColoreCaption");
                // 0x808080 has three equal components, so it is the same grey whichever order red
                // and blue are stored in. Widgets without the property are passed over.
                if (colore.isValid() && colore.toInt() != 0x808080)
                    etichetteNonGrigie << c->objectName();
            } else if (c->isEnabled() && !c->objectName().isEmpty()) {
                // Names are collected instead of asserting on each widget, so a failure lists all
                // the offenders at once.
                abilitati << c->objectName();
            }
        }
        EXPECT_FALSE(f->TimerLimitsNone->isActive());
        f->close();
    });
    // Brings the cell into the viewport first, so that the centre of its rectangle is a point that
    // can be clicked.
    archivio->scrollToItem(archivio->item(1, 11));
    QTest::mouseClick(archivio->viewport(), Qt::LeftButton, {}, archivio->CellRect(1, 11).center());
    EXPECT_TRUE(soloLettura);
    EXPECT_EQ(abilitati, QStringList{});
    EXPECT_EQ(etichetteNonGrigie, QStringList{});
    // The flag was true while the window was open and must be cleared by the time the click
    // returns, or the next opening would be read-only too.
    EXPECT_FALSE(scantab::SoloLetturaDeviceMT);
    EXPECT_EQ(leggi("Panels/Untitled.EAM"), pannelloPrima);
}

} // namespace
} // namespace masttable::testing
