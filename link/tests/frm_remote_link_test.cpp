// The link-choice dialog over a scripted list of serial ports, never shown modally.

#include "core/command_line.h"
#include "core/globals.h"
#include "core/par_stand_file.h"
#include "link/frm_remote_link.h"
#include "link/testing/scripted_transport.h"
#include "link/transport.h"
#include "platform/xp_controls.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <memory>

namespace {

/// Notes the link type the options named at each close, to see which link was closed.
class RecordingTransport : public rxlink::testing::ScriptedTransport {
public:
    // The type is noted before the base class closes, so the list shows whether the dialog closed
    // the link before or after it changed the options.
    void close() override {
        typesAtClose.append(core::g::ParStandRec.LinkTypeRx);
        ScriptedTransport::close();
    }
    QList<int16_t> typesAtClose;
};

// Each test starts from an options file on disk that names serial port 1, so it can compare three
// things: the dialog, the options in memory and the bytes saved.
class FrmRemoteLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::g::Reset();
        core::ImpostaRigaComando({});
        ASSERT_TRUE(dir.isValid());
        core::g::DirBase = dir.path() + "/";
        core::g::NomeFileEPN = "Untitled.EPN";
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
        // Written before a dialog exists, because the tests compare this file after each choice
        // and expect Cancel to bring it back.
        core::SalvaFileEPN(optionsPath());
        // The dialog's closing of the link lands in the member below, where it is counted, and not
        // on a real port.
        rxlink::setTransportBackendForTests(&link);
        rxlink::FinestraOpzioniAperta = core::True;
    }
    // The backend is a member of the fixture, so it is unregistered before it is destroyed. The
    // dialog is destroyed later, along with the other members.
    void TearDown() override { rxlink::setTransportBackendForTests(nullptr); }

    QString optionsPath() const { return dir.path() + "/Panels/Untitled.EPN"; }
    QString snapshotPath() const { return dir.path() + "/Panels/TMP.TMP"; }
    /// LinkTypeRx and PortaCOM as the options file holds them.
    std::pair<int16_t, int16_t> savedLink() const {
        QFile f(optionsPath());
        // No test expects -99, so a file that cannot be opened shows up as a failed comparison.
        if (!f.open(QIODevice::ReadOnly))
            return {-99, -99};
        const QByteArray b = f.readAll();
        // Read as raw little-endian bytes at fixed offsets, not through the program's own loader,
        // so a change in the file's layout fails here too.
        return {qFromLittleEndian<int16_t>(b.constData() + 234),
                qFromLittleEndian<int16_t>(b.constData() + 236)};
    }

    void open(QList<rxlink::PortaSeriale> ports) {
        // The list is captured by value, so the dialog can ask for the ports after this call has
        // returned. When a dialog is already open, the new one is built before the old one is
        // deleted.
        form = std::make_unique<rxlink::FrmRemoteLink>(nullptr, [ports] { return ports; });
    }
    XPCombo* combo() const { return form->findChild<XPCombo*>("ComboPortDevice"); }
    XPButton* button(const char* name) const { return form->findChild<XPButton*>(name); }
    // The options share one object name and are told apart by their Index property: 0 is the
    // serial link, 1 is USB.
    XPOption* option(int index) const {
        for (auto* o : form->findChildren<XPOption*>("OptLink"))
            if (o->property("Index").toInt() == index)
                return o;
        return nullptr;
    }
    void pick(int index) {
        combo()->setCurrentIndex(index);
        // Qt emits activated only for a choice made by the user, so it is sent by hand after the
        // index is set.
        emit combo()->activated(index);
    }

    static rxlink::PortaSeriale port(int n, const char* description) {
        return {n, QString("/dev/ttyUSB%1").arg(n), description};
    }

    QTemporaryDir dir;
    RecordingTransport link;
    std::unique_ptr<rxlink::FrmRemoteLink> form;
};

// The list runs in reverse order of discovery, so COM7, found second, comes first, while the box
// shows COM1 because that is the saved port. The snapshot that Cancel relies on already exists
// once the dialog is built.
TEST_F(FrmRemoteLinkTest, ListsTheLastFoundPortFirstAndShowsTheCurrentOne) {
    open({port(1, "USB Serial"), port(7, "Bluetooth link")});
    EXPECT_TRUE(form->PorteTrovate());
    EXPECT_EQ(form->ListaPorteCOM(), QStringList({"Bluetooth link (COM7)", "USB Serial (COM1)"}));
    EXPECT_EQ(combo()->currentText(), "USB Serial (COM1)");
    EXPECT_TRUE(option(0)->isChecked());
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_FALSE(button("CMBCancel")->isEnabled());
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_TRUE(QFile::exists(snapshotPath()));
}

// Port 4 is not among 3 and 7, so the first entry, COM7, is taken and saved at once. That
// replacement does not count as a change by the user, hence the disabled Cancel.
TEST_F(FrmRemoteLinkTest, AMissingPortBecomesTheFirstListedWithoutEnablingCancel) {
    core::g::ParStandRec.PortaCOM = 4;
    open({port(3, "A"), port(7, "B")});
    EXPECT_EQ(combo()->currentText(), "B (COM7)");
    EXPECT_EQ(core::g::ParStandRec.PortaCOM, 7);
    EXPECT_EQ(savedLink(), std::make_pair(int16_t(0), int16_t(7)));
    EXPECT_FALSE(button("CMBCancel")->isEnabled());
}

TEST_F(FrmRemoteLinkTest, ChoosingAPortSavesItAndClosesTheLink) {
    open({port(1, "A"), port(7, "B")});
    // Counted after opening, so a close during the dialog's construction cannot satisfy the check
    // below.
    const int closes = link.closes();
    // Entry 0 is COM7, because the port found last is listed first.
    pick(0);
    EXPECT_EQ(core::g::ParStandRec.PortaCOM, 7);
    EXPECT_EQ(savedLink().second, 7);
    EXPECT_GT(link.closes(), closes) << "the next exchange opens the new port";
    EXPECT_TRUE(button("CMBCancel")->isEnabled());
}

// With real devices in the list the text is not an input: it returns to the selected entry and the
// port stays 1.
TEST_F(FrmRemoteLinkTest, TypedTextSnapsBackToTheCurrentEntry) {
    open({port(1, "A"), port(7, "B")});
    combo()->setEditText("COM3");
    EXPECT_EQ(combo()->currentText(), "A (COM1)");
    EXPECT_EQ(core::g::ParStandRec.PortaCOM, 1);
}

TEST_F(FrmRemoteLinkTest, WithoutDevicesTheBoxOffersNumbers) {
    core::g::ParStandRec.PortaCOM = 5;
    open({});
    EXPECT_FALSE(form->PorteTrovate());
    ASSERT_EQ(form->ListaPorteCOM().size(), 99);
    EXPECT_EQ(form->ListaPorteCOM().front(), "1");
    EXPECT_EQ(form->ListaPorteCOM().back(), "99");
    EXPECT_EQ(combo()->currentText(), "5");

    combo()->setEditText("12");
    EXPECT_EQ(core::g::ParStandRec.PortaCOM, 12) << "a typed number is taken";
    EXPECT_EQ(savedLink().second, 12);
    // Text that is not a number goes back to the last accepted value, 12, and not to the 5 the
    // dialog opened with.
    combo()->setEditText("x");
    EXPECT_EQ(combo()->currentText(), "12");
}

TEST_F(FrmRemoteLinkTest, UsbDisablesThePortBoxAndClosesTheSerialLinkFirst) {
    open({port(1, "A")});
    link.typesAtClose.clear();
    option(1)->click();
    EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 1);
    EXPECT_EQ(savedLink().first, 1);
    EXPECT_FALSE(combo()->isEnabled());
    // Exactly one close, seen while the type was still 0. Had the options changed first, the list
    // would hold 1.
    EXPECT_EQ(link.typesAtClose, QList<int16_t>{0}) << "the open serial port is the one closed";
    option(0)->click();
    EXPECT_TRUE(combo()->isEnabled());
    EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 0);
}

TEST_F(FrmRemoteLinkTest, DefaultIsUsbOnPortOne) {
    core::g::ParStandRec.PortaCOM = 7;
    open({port(7, "B")});
    button("CMBDefaultRemoteLinck")->click();
    EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 1);
    EXPECT_EQ(savedLink().first, 1);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(button("CMBCancel")->isEnabled());
}

TEST_F(FrmRemoteLinkTest, CancelAndTheCloseBoxRestoreTheOptions) {
    // Both ways out must undo the same changes. The options, the file and the flags are set again
    // here because SetUp runs once for the whole test.
    for (const bool closeBox : {false, true}) {
        core::g::ParStandRec.LinkTypeRx = 0;
        core::g::ParStandRec.PortaCOM = 1;
        core::SalvaFileEPN(optionsPath());
        core::g::FlagChiusuraForm = core::False;
        rxlink::FinestraOpzioniAperta = core::True;
        open({port(1, "A"), port(7, "B")});
        QSignalSpy closed(form.get(), &rxlink::FrmRemoteLink::Chiusa);
        pick(0);
        option(1)->click();
        // Makes sure both changes reached the file, since otherwise the restore below would prove
        // nothing.
        ASSERT_EQ(savedLink(), std::make_pair(int16_t(1), int16_t(7)));
        if (closeBox) {
            form->show(); // the close box acts on a window on screen
            form->close();
        } else
            button("CMBCancel")->click();
        EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 0) << closeBox;
        EXPECT_EQ(core::g::ParStandRec.PortaCOM, 1) << closeBox;
        EXPECT_EQ(savedLink(), std::make_pair(int16_t(0), int16_t(1))) << closeBox;
        EXPECT_EQ(form->result(), QDialog::Rejected);
        // One signal for either way out, so whoever waits for the dialog is told once.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
        EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
        EXPECT_FALSE(QFile::exists(snapshotPath()));
    }
}

TEST_F(FrmRemoteLinkTest, OkKeepsTheChoice) {
    open({port(1, "A"), port(7, "B")});
    option(1)->click();
    button("CMBOK")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(core::g::ParStandRec.LinkTypeRx, 1);
    EXPECT_EQ(savedLink().first, 1);
    // The snapshot is removed on OK as well, although nothing is restored from it.
    EXPECT_FALSE(QFile::exists(snapshotPath()));
    EXPECT_EQ(rxlink::FinestraOpzioniAperta, core::False);
}

// The number is read after the "(COM" mark and the text after it is ignored, so "X (COM12) extra"
// gives 12. Without the mark the result is 1, even for a bare "7"; with the mark but no digits it
// is 0.
TEST(FrmRemoteLinkPortNumber, FromTheEntry) {
    struct Case {
        const char* entry;
        int16_t port;
    };
    const Case cases[] = {
        {"USB Serial (COM5)", 5}, {"X (COM12) extra", 12}, {"no port", 1}, {"(COM)", 0}, {"7", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(rxlink::FrmRemoteLink::DeterminaNumComSel(c.entry), c.port) << c.entry;
}

} // namespace
