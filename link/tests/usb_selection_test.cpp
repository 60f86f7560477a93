/*
 * Checks how a USB device is found, chosen and opened, with scripted listings in place of the bus.
 * SelezionaDispositivoUSB lists the devices, keeps those the current edition knows, and returns
 * the one to open; with several it asks through the chooser, and with none it tries again before
 * it gives up. The lists, the choice and the error flags are globals shared by the selection, the
 * window and the transport. The last tests go through ApriPortaRx with the real USB transport and
 * through the window itself.
 */
#include "link/usb_selection.h"

#include "link/tests/transport_fixture.h"
#include "link/usb_selection_form.h"
#include "link/usb_transport.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/test_clock.h"
#include "platform/xp_button.h"
#include "platform/xp_list.h"

#include <gtest/gtest.h>

namespace rxlink {
namespace {

using platform::MsgResult;
using platform::testing::fakeDialogs;

class UsbSelection : public testing::TransportFixture {
protected:
    void SetUp() override {
        TransportFixture::SetUp();
        setUsbLister(nullptr);
        // Does what the selection window would do, leaving the operator's answer in SceltaUSBRx,
        // and counts how often it is asked.
        setUsbChooserForTests([this] {
            ++dialogs;
            SceltaUSBRx = choice;
        });
        // The 0.4 s pauses between attempts are skipped while a TQ is connected.
        core::g::IdentitaRxRec.ModelloTQ60 = core::True;
    }

    // The descriptions are captured by value because the lister runs later, once for each attempt,
    // when the caller's list may be gone.
    void devices(const QStringList& descriptions) {
        setUsbLister([this, descriptions] {
            ++listings;
            UsbListing l;
            for (const QString& d : descriptions)
                l.descriptions.append(d);
            return l;
        });
    }

    void setUsbLister(std::function<UsbListing()> lister) {
        setUsbListerForTests(std::move(lister));
    }

    int listings = 0;
    int dialogs = 0;
    QString choice;
};

// The edition decides which names count, and a known name is found inside a longer description:
// "My FT232R USB UART x" gives "FT232R USB UART". In each row one listing is enough and no
// question is asked.
TEST_F(UsbSelection, KnownDevicesMapToTheirDescription) {
    struct Case {
        bool oem;
        QString found;
        QString expected;
    };
    const Case cases[] = {
        {false, QStringLiteral("Zorvik TQ70 (USB1)"), QStringLiteral("Zorvik TQ70 (USB1)")},
        {false, QStringLiteral("My FT232R USB UART x"), QStringLiteral("FT232R USB UART")},
        {false, QStringLiteral("Zorvik LT52"), QStringLiteral("Zorvik LT52")},
        {true, QStringLiteral("VR41 / VX23"), QStringLiteral("60 OEM")}, // not listed, still mapped
        {true, QStringLiteral("OEM KP3C"), QStringLiteral("OEM KP3C")},
        {true, QStringLiteral("Zorvik TQ60 (USB1) OEM JN55F"), QStringLiteral("OEM JN55F")},
    };
    for (const Case& c : cases) {
        setEditionOemForTests(c.oem);
        devices({c.found});
        listings = 0;
        EXPECT_EQ(SelezionaDispositivoUSB(true), c.expected) << c.found.toStdString();
        EXPECT_EQ(listings, 1);
    }
    EXPECT_EQ(dialogs, 0);
}

// The OEM device is left out in the normal edition. Two devices remain, which is still more than
// one, so the chooser is called.
TEST_F(UsbSelection, SeveralDevicesAskOnceForTheRun) {
    devices({QStringLiteral("Zorvik TQ60 (USB1)"), QStringLiteral("OEM KP3C"),
             QStringLiteral("VR41 / VX23")});
    choice = QStringLiteral("VR41 / VX23");
    EXPECT_EQ(SelezionaDispositivoUSB(true), QStringLiteral("VR41 / VX23"));
    EXPECT_EQ(DispositiviUSBRx,
              QStringList({QStringLiteral("Zorvik TQ60 (USB1)"), QStringLiteral("VR41 / VX23")}));
    EXPECT_EQ(dialogs, 1);
    // The chosen device went away, two others remain: the choice stands, no second question.
    devices({QStringLiteral("Zorvik TQ60 (USB1)"), QStringLiteral("FT232R USB UART")});
    // The earlier choice is returned although it is no longer in the listing. A choice, once made,
    // is not checked against the devices present.
    EXPECT_EQ(SelezionaDispositivoUSB(true), QStringLiteral("VR41 / VX23"));
    EXPECT_EQ(dialogs, 1);
}

// Four listings are made before the search gives up. The normal edition then shows a message that
// also names an unsuitable device if there was one; the OEM row expects no message and a clear
// error flag.
TEST_F(UsbSelection, NoReceiverAfterFourAttempts) {
    struct Case {
        bool oem;
        QStringList found;
        QString message; ///< empty: no message
    };
    const QString brand = QStringLiteral("Cannot find any Zorvik Veskor Receiver on the USB bus");
    const Case cases[] = {
        {false, {}, brand + QLatin1Char('\r')},
        {false,
         {QStringLiteral("Webcam")},
         brand + QStringLiteral("\r(Found a device named ''Webcam'')")},
        {false,
         {QStringLiteral("OEM KP3C")},
         brand + QStringLiteral("\r(Found a device named ''OEM KP3C'')")},
        {true, {QStringLiteral("Zorvik LT52")}, {}},
    };
    for (const Case& c : cases) {
        setEditionOemForTests(c.oem);
        devices(c.found);
        listings = 0;
        ErroreAperturaUSB = 0;
        // Queued only for rows with a message, so that a box in the OEM row would not be expected.
        if (!c.message.isEmpty())
            fakeDialogs().expectMsgBox(c.message, MsgResult::OK);
        EXPECT_EQ(SelezionaDispositivoUSB(true), QString());
        EXPECT_EQ(listings, 4);
        EXPECT_EQ(ErroreAperturaUSB, c.message.isEmpty() ? core::False : core::True);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(fakeDialogs().calls().back().text, c.message);
        }
        fakeDialogs().verifyAllConsumed();
        fakeDialogs().clear();
        // Silent: nothing shown, the flag stays clear.
        EXPECT_EQ(SelezionaDispositivoUSB(false), QString());
        // In the rows with a message the call before left this flag True, so False shows that the
        // silent call clears it.
        EXPECT_EQ(ErroreAperturaUSB, core::False);
    }
}

TEST_F(UsbSelection, AttemptsArePacedOnOlderReceivers) {
    core::g::IdentitaRxRec.ModelloTQ60 = core::False;
    devices({});
    platform::testing::ClockWatch clock;
    EXPECT_EQ(SelezionaDispositivoUSB(false), QString());
    // Four attempts have three pauses of 0.4 s between them, 1.2 s in all. The limit leaves 50 ms
    // for timer tolerance.
    EXPECT_GE(clock.elapsedMs(), 1150);
    EXPECT_EQ(listings, 4);
}

// A missing library ends the search after one listing, and a set abort flag ends it before the
// first. A failed count, by contrast, is tried again.
TEST_F(UsbSelection, LibraryMissingAbortAndFailedCounts) {
    setUsbLister([this] {
        ++listings;
        UsbListing l;
        l.libraryAvailable = false;
        return l;
    });
    EXPECT_EQ(SelezionaDispositivoUSB(true), QString());
    EXPECT_EQ(listings, 1);

    core::g::AbortRx = core::True;
    devices({QStringLiteral("Zorvik TQ70 (USB1)")});
    listings = 0;
    EXPECT_EQ(SelezionaDispositivoUSB(true), QString());
    EXPECT_EQ(listings, 0);
    core::g::AbortRx = core::False;

    // A count that fails once, then a device whose description cannot be read beside a good one.
    setUsbLister([this] {
        UsbListing l;
        // False on the first listing and true from the second on. The first already carries the
        // good description, so the expected two listings show that a failed count makes the search
        // ignore it.
        l.countOk = ++listings > 1;
        l.descriptions = {std::nullopt, QStringLiteral("Zorvik TQ70 (USB1)")};
        return l;
    });
    EXPECT_EQ(SelezionaDispositivoUSB(true), QStringLiteral("Zorvik TQ70 (USB1)"));
    EXPECT_EQ(listings, 2);
}

TEST_F(UsbSelection, OpenOverUsbStopsWhenNoDeviceIsFound) {
    setTransportBackendForTests(nullptr); // the real USB link, with the scripted listing
    core::g::ParStandRec.LinkTypeRx = 1;
    // Makes the result independent of whether the driver is installed on the test machine, so that
    // the open gets as far as the listing.
    UsbTransport::setLibraryUsableForTests(true);
    devices({});
    fakeDialogs().expectMsgBox(QStringLiteral("Cannot find any Zorvik Veskor Receiver"),
                               MsgResult::OK);
    EXPECT_FALSE(ApriPortaRx(true));
    EXPECT_EQ(ErroreAperturaUSB, core::True);
    EXPECT_EQ(listings, 4);
    // The setting is static and the fixture does not undo it, so each test that uses it has to
    // withdraw it.
    UsbTransport::setLibraryUsableForTests(std::nullopt);
}

// AvvisoFTD2XXMostrato holds back repeated messages: the second open fails silently. Once the flag
// is cleared, even closing the port reports the missing library again, which is why another box is
// expected before ChiudiPortaRx.
TEST_F(UsbSelection, UnusableLibraryIsReportedOnceUntilTheFlagIsCleared) {
    setTransportBackendForTests(nullptr);
    core::g::ParStandRec.LinkTypeRx = 1;
    UsbTransport::setLibraryUsableForTests(false);
    devices({QStringLiteral("Zorvik TQ70 (USB1)")});
    fakeDialogs().expectMsgBox(
        QStringLiteral("Impossible to find FTD2XX.dll\rPlease install USB Driver"), MsgResult::OK);
    EXPECT_FALSE(ApriPortaRx(true));
    EXPECT_EQ(ErroreAperturaUSB, core::True);
    EXPECT_EQ(AvvisoFTD2XXMostrato, core::True);
    EXPECT_EQ(listings, 0);          // the open stops before the listing
    EXPECT_FALSE(ApriPortaRx(true)); // no second message
    AvvisoFTD2XXMostrato = core::False;
    fakeDialogs().expectMsgBox(QStringLiteral("Impossible to find FTD2XX.dll"), MsgResult::OK);
    ChiudiPortaRx();
    UsbTransport::setLibraryUsableForTests(std::nullopt);
}

TEST_F(UsbSelection, SelectWindowListsTheDevicesAndKeepsTheChoice) {
    // The list has to be filled before the window is built, because its rows are already there
    // after construction. The blanks around the first name are trimmed for display.
    DispositiviUSBRx = {QStringLiteral(" Zorvik TQ60 (USB1) "), QStringLiteral("VR41 / VX23")};
    FrmSelectUSB form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Select USB"));
    ASSERT_NE(form.Holtex1(), nullptr);
    EXPECT_EQ(form.Holtex1()->objectName(), QStringLiteral("Holtex1"));
    ASSERT_EQ(form.XPList1()->count(), 2);
    EXPECT_EQ(form.XPList1()->item(0)->text(), QStringLiteral("Zorvik TQ60 (USB1)"));
    EXPECT_TRUE(form.XPList1()->item(0)->isSelected());
    EXPECT_EQ(form.CMBExitSR()->text(), QStringLiteral("OK"));

    form.XPList1()->setCurrentRow(1);
    // Set to False first, so that True afterwards can only come from the click on OK, which also
    // stores the selected row as the choice.
    core::g::FlagChiusuraForm = core::False;
    form.CMBExitSR()->click();
    EXPECT_EQ(SceltaUSBRx, QStringLiteral("VR41 / VX23"));
    EXPECT_EQ(core::g::FlagChiusuraForm, core::True);
}

} // namespace
} // namespace rxlink
