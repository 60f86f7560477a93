// The presets in the positioner window: applied from the Load list (an older model numbering,
// a vanished or damaged file), deleted (the first, the third, the only one), and the live
// configuration saved under a typed name, with its question, its filter and a blank name.

#include "masttable/tests/device_window_fixture.h"

#include "core/panel_files.h"

namespace masttable::testing {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

/// The presets Alpha (polarisation vertical), Beta (horizontal, the MATURO FCU at 10.0.0.9) and
/// Gamma (the mast 200..300), and slot 1 on Alpha.
class PresetWindow : public DeviceWindowTest {
protected:
    // All three presets start from one configuration and differ in a few fields, so a value seen
    // later tells which preset was applied: model 155 is Beta's, an upper mast limit of 300
    // Gamma's. Tests that need a further preset write it before apri().
    void prima() override {
        core::ParComuniRec p;
        configurazione(p);
        alpha = p;
        preset("Alpha", alpha);
        beta = p;
        beta.ModelloMT = 155;
        beta.Polarizzazione = 1;
        beta.IPTavola = {10, 0, 0, 9};
        beta.PortaETHTavola = 5025;
        preset("Beta", beta);
        gamma = p;
        gamma.LimiteMast1 = 200;
        gamma.LimiteMast2 = 300;
        preset("Gamma", gamma);
        core::UltimiPercorsiRec r;
        // The last preset used is remembered in slot 1; the window shows it in TxtSave when it
        // opens.
        r.Percorso[1] = "Alpha";
        scrivi("Panels/Untitled.PTH", core::ToBytes(r));
    }
    core::ParComuniRec alpha, beta, gamma;
};

TEST_F(PresetWindow, APresetChosenAppliesWholeShowsItAndSavesThePanel) {
    apri();
    EXPECT_EQ(elencoLoad(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(finestra->TxtSave->text(), "Alpha");
    scegli(finestra->CBXLoad, "Beta");
    const auto& par = core::g::ParComuniRec;
    EXPECT_EQ(par.ModelloMT, 155);
    EXPECT_EQ(par.IPTavola, (std::array<int16_t, 4>{10, 0, 0, 9}));
    EXPECT_EQ(finestra->CBXModello->currentText(), "MATURO FCU");
    EXPECT_TRUE(finestra->FraEthernetTable->isVisible());
    EXPECT_EQ(finestra->TBRemoteHostETHTable[0]->text(), "10");
    EXPECT_EQ(finestra->TBRemotePortETHTable->text(), "5025");
    EXPECT_TRUE(finestra->OptPolarity[1]->isChecked());
    EXPECT_EQ(finestra->TxtSave->text(), "Beta");
    EXPECT_EQ(ultimoPreset(), "Beta");
    // The list goes back to no selection once the preset is applied; the name in use is shown by
    // TxtSave.
    EXPECT_EQ(finestra->CBXLoad->currentIndex(), -1);
    EXPECT_TRUE(finestra->CMBCancel->isEnabled());
    const QByteArray pannello = leggi("Panels/Untitled.EAM");
    ASSERT_EQ(pannello.size(), core::ParComuniFileSize);
    // The low byte of a 16-bit field. 155 lies above 127, so without the cast a signed char would
    // give -101.
    EXPECT_EQ(quint8(pannello[3632]), 155) << "ModelloMT at 3,632";
    EXPECT_EQ(quint8(pannello[4342]), 10) << "IPTable (0) at 4,342";

    // Cancel goes back to Alpha's values and saves them.
    QTest::mouseClick(finestra->CMBCancel, Qt::LeftButton);
    EXPECT_EQ(par.ModelloMT, 151);
    EXPECT_EQ(quint8(leggi("Panels/Untitled.EAM")[3632]), 151);
}

TEST_F(PresetWindow, AnOlderModelNumberIsRenumberedWhenThePresetIsApplied) {
    core::ParComuniRec vecchio = alpha;
    vecchio.ModelloMT = 54; // the 50-based numbering's CO2000
    preset("Old", vecchio);
    apri();
    scegli(finestra->CBXLoad, "Old");
    EXPECT_EQ(core::g::ParComuniRec.ModelloMT, 156);
    EXPECT_EQ(finestra->CBXModello->currentText(), "CO2000");
    EXPECT_TRUE(finestra->FraAddreaGPIBSingolo->isVisible());
    // The saved panel holds the new number, so the old one does not come back with it.
    EXPECT_EQ(quint8(leggi("Panels/Untitled.EAM")[3632]), 156);
}

TEST_F(PresetWindow, ADamagedPresetIsToldAndChangesNothing) {
    scrivi("Panels/Short.DPT", QByteArray(100, '\x07'));
    apri();
    // Writes the live fields out first, so that the comparison at the end has a panel file to hold
    // against.
    core::SalvaFileEAM(percorso("Panels/Untitled.EAM"));
    const QByteArray pannello = leggi("Panels/Untitled.EAM");
    const core::ParComuniRec vivo = core::g::ParComuniRec;
    fakeDialogs().expectMsgBox("Damaged preset file: not loaded", MsgResult::OK);
    scegli(finestra->CBXLoad, "Short");
    // Compared as presets with an empty reserve, which leaves out whatever does not belong to the
    // positioner.
    EXPECT_TRUE(StessiCampiDeviceMT(PresetDaParComuni(core::g::ParComuniRec, {}),
                                    PresetDaParComuni(vivo, {})));
    EXPECT_EQ(leggi("Panels/Untitled.EAM"), pannello);
    EXPECT_EQ(finestra->TxtSave->text(), "Alpha");
    EXPECT_EQ(ultimoPreset(), "Alpha");
    EXPECT_EQ(leggi("Panels/Short.DPT"), QByteArray(100, '\x07'));
}

TEST_F(PresetWindow, AVanishedPresetIsMadeFromTheLiveFields) {
    apri();
    // Removed after the list was filled, so Gamma is still offered though its file is gone.
    ASSERT_TRUE(QFile::remove(percorso("Panels/Gamma.DPT")));
    scegli(finestra->CBXLoad, "Gamma");
    // 400 is Alpha's limit; Gamma's own 300 went with its file.
    EXPECT_EQ(core::g::ParComuniRec.LimiteMast2, 400) << "nothing changed";
    EXPECT_EQ(leggi("Panels/Gamma.DPT"),
              ToBytes(PresetDaParComuni(core::g::ParComuniRec, QByteArray(584, '\0'))));
}

TEST_F(PresetWindow, DeletingSelectsTheNeighbourTheListAndTheLastNameAgree) {
    // The rows build on one another, in one window. Alpha is first, so the one after it takes its
    // place; Gamma is then last, so the one before it does; Beta is the only one left, so an
    // Untitled preset is made. Another order of the rows would need other expected results.
    const struct {
        const char* cancellato;
        const char* selezionato;
        QStringList resto;
    } casi[] = {
        {"Alpha", "Beta", {"Beta", "Gamma"}},
        {"Gamma", "Beta", {"Beta"}},
        {"Beta", "Untitled", {"Untitled"}},
    };
    apri();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.cancellato);
        // The name in the box decides what is deleted; without this line the second pass would
        // delete Beta, which the first one selected.
        finestra->TxtSave->setText(c.cancellato);
        fakeDialogs().expectMsgBox(
            QString("Are you sure you want to delete ") + c.cancellato + " ?", MsgResult::OK);
        QTest::mouseClick(finestra->CMBDeleteFileParMT, Qt::LeftButton);
        EXPECT_EQ(leggi(QString("Panels/") + c.cancellato + ".DPT"), "(missing)");
        EXPECT_EQ(elencoLoad(), c.resto);
        EXPECT_EQ(finestra->TxtSave->text(), c.selezionato);
        EXPECT_EQ(ultimoPreset(), c.selezionato);
        EXPECT_FALSE(finestra->CMBCancel->isEnabled()) << "the new starting point of Cancel";
    }
    // Beta, the FCU, was selected and applied; deleting it, the last one, keeps its values.
    EXPECT_EQ(core::g::ParComuniRec.ModelloMT, 155);
    // The new Untitled file is made from the live values, so it carries Beta's model.
    EXPECT_EQ(PresetDPTFromBytes(leggi("Panels/Untitled.DPT")).ModelloMT, 155);

    // Cancel of the question deletes nothing.
    fakeDialogs().expectMsgBox("Are you sure you want to delete Untitled ?", MsgResult::Cancel);
    QTest::mouseClick(finestra->CMBDeleteFileParMT, Qt::LeftButton);
    EXPECT_EQ(elencoLoad(), QStringList{"Untitled"});
}

TEST_F(PresetWindow, ANewNameIsSavedWithoutAQuestionAndListed) {
    apri();
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    digita(finestra->TxtSave, "Chamber A", Momento::Invio);
    // The new name is sorted in between Beta and Gamma, not appended.
    EXPECT_EQ(elencoLoad(), (QStringList{"Alpha", "Beta", "Chamber A", "Gamma"}));
    EXPECT_EQ(PresetDPTFromBytes(leggi("Panels/Chamber A.DPT")).Polarizzazione, 1);
    EXPECT_EQ(ultimoPreset(), "Chamber A");
    EXPECT_EQ(core::g::PresetDPTRec.Polarizzazione, 1);

    // Leaving the box with the same name, blanks and case aside, saves nothing.
    QFile::remove(percorso("Panels/Chamber A.DPT"));
    // The file removed above is the probe: had leaving the box saved anything, it would be there
    // again.
    finestra->TxtSave->setFocus();
    finestra->TxtSave->setText(" chamber a ");
    altroFuoco(finestra->TxtSave);
    EXPECT_EQ(leggi("Panels/Chamber A.DPT"), "(missing)");
}

TEST_F(PresetWindow, AnExistingPresetWithOtherValuesAsksAndNoLeavesEverything) {
    apri();
    QTest::mouseClick(finestra->OptPolarity[1], Qt::LeftButton);
    const QByteArray gamma = leggi("Panels/Gamma.DPT");
    const PresetDPTRec record = core::g::PresetDPTRec;
    fakeDialogs().expectMsgBox("Gamma already exists.\rReplace it?", MsgResult::No);
    digita(finestra->TxtSave, "Gamma", Momento::Invio);
    EXPECT_EQ(fakeDialogs().calls().last().buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(leggi("Panels/Gamma.DPT"), gamma);
    EXPECT_EQ(core::g::PresetDPTRec, record);
    EXPECT_EQ(finestra->TxtSave->text(), "Alpha");

    // Yes writes the live values; a preset equal to them is rewritten without a question.
    fakeDialogs().expectMsgBox("Gamma already exists.\rReplace it?", MsgResult::Yes);
    digita(finestra->TxtSave, "Gamma", Momento::Fuoco);
    EXPECT_EQ(PresetDPTFromBytes(leggi("Panels/Gamma.DPT")).Polarizzazione, 1);
    // Gamma had 300: the whole preset is replaced by the live values, not just the changed
    // polarisation.
    EXPECT_EQ(PresetDPTFromBytes(leggi("Panels/Gamma.DPT")).MaxMast, 400);
    EXPECT_EQ(ultimoPreset(), "Gamma");
    digita(finestra->TxtSave, "Gamma", Momento::Invio);
    // Still two: the third save, of values equal to the file's, asked nothing.
    EXPECT_EQ(fakeDialogs().calls().size(), 2);
}

TEST_F(PresetWindow, ABlankNameIsRefusedAndTheLastNameComesBack) {
    apri();
    // Taken after apri(), so that files written on opening do not count as a difference.
    const QStringList prima = QDir(percorso("Panels")).entryList(QDir::Files);
    for (Momento m : {Momento::Invio, Momento::Fuoco}) {
        digita(finestra->TxtSave, "   ", m);
        EXPECT_EQ(finestra->TxtSave->text(), "Alpha");
        EXPECT_EQ(ultimoPreset(), "Alpha");
        EXPECT_EQ(QDir(percorso("Panels")).entryList(QDir::Files), prima);
        // The listing above leaves out hidden files, and on Unix a name starting with a dot is
        // hidden, so this file has to be asked for by name.
        EXPECT_EQ(leggi("Panels/.DPT"), "(missing)");
    }
}

TEST_F(PresetWindow, TheNameLosesTheCharactersNoFileNameTakesAndTheCaretStays) {
    apri();
    finestra->TxtSave->setFocus();
    finestra->TxtSave->setText("Ch");
    finestra->TxtSave->setCursorPosition(2);
    QTest::keyClicks(finestra->TxtSave, "a/m");
    EXPECT_EQ(finestra->TxtSave->text(), "Cham");
    EXPECT_EQ(finestra->TxtSave->cursorPosition(), 4);
    finestra->TxtSave->setCursorPosition(2);
    // Replacing the text of a line edit sends the caret to its end, so a filter that does so has
    // to put it back at 2, where the refused key was typed.
    QTest::keyClicks(finestra->TxtSave, "*");
    EXPECT_EQ(finestra->TxtSave->text(), "Cham");
    EXPECT_EQ(finestra->TxtSave->cursorPosition(), 2);
    // The first key replaces the selected "Cham", so only the 18 letters typed remain and the 17
    // characters between them are dropped.
    finestra->TxtSave->selectAll();
    QTest::keyClicks(finestra->TxtSave, "a.b,c+d[e]f\\g/h|i=j*k^l:m;n<o>p?q\"r");
    EXPECT_EQ(finestra->TxtSave->text(), "abcdefghijklmnopqr");
    EXPECT_EQ(finestra->TxtSave->maxLength(), 196);
}

} // namespace
} // namespace masttable::testing
