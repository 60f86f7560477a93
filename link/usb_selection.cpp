/*
 * Lists the FTDI devices on the bus, narrows them to one and returns the known text its
 * description maps to. SelezionaDispositivoUSB drives the work: each attempt refills
 * DispositiviUSBRx with the descriptions DescrizioneAccettata passes, takes the single one or the
 * operator's SceltaUSBRx, and hands it to MappaDescrizioneUSB. The choice window reads the first
 * of those globals and writes the second, so the list must be filled before the window is shown.
 * An empty mapping uses up the attempt and leads to a new listing.
 */
#include "link/usb_selection.h"

#include "core/globals.h"
#include "core/startup.h"
#include "link/transport.h"
#include "link/usb_selection_form.h"
#include "link/waits.h"
#include "platform/dialogs.h"
#include "platform/win1252.h"

#include <QCoreApplication>
#include <ftdi.h>

namespace rxlink {

namespace {

std::function<UsbListing()> listerForTests;
std::function<void()> chooserForTests;
// Optional rather than a plain bool, so that a forced false (normal edition) differs from "not
// forced".
std::optional<bool> oemForTests;

// These labels both decide which edition accepts a device and serve as mapped results; the first
// is also the fallback of MappaDescrizioneUSB, so their order matters.
const QStringList kEtichetteOEM = {QStringLiteral("60 OEM"), QStringLiteral("OEM JN55F"),
                                   QStringLiteral("OEM KP3C")};
/// The normal edition's known devices, in the order it tries them.
const QStringList kDescrizioniNote = {
    QStringLiteral("VR41 / VX23"),        QStringLiteral("USB <-> Serial"),
    QStringLiteral("FT232R USB UART"),    QStringLiteral("Zorvik LT52"),
    QStringLiteral("Zorvik TQ60 (USB1)"), QStringLiteral("Zorvik TQ70 (USB1)")};
/// The devices the OEM edition maps to an OEM description.
const QStringList kDescrizioniOEM = {QStringLiteral("60 OEM"),
                                     QStringLiteral("VR41 / VX23"),
                                     QStringLiteral("USB <-> Serial"),
                                     QStringLiteral("FT232R USB UART"),
                                     QStringLiteral("OEM JN55F"),
                                     QStringLiteral("OEM KP3C"),
                                     QStringLiteral("Zorvik TQ60 (USB1)"),
                                     QStringLiteral("Zorvik TQ70 (USB1)")};

// Substring match, case-sensitive: extra text around a known description does not prevent a match,
// and an empty description matches none of the tables.
bool Contiene(const QString& descrizione, const QStringList& testi) {
    for (const QString& t : testi) {
        if (descrizione.contains(t))
            return true;
    }
    return false;
}

UsbListing Elenca() {
    return listerForTests ? listerForTests() : ElencaDispositiviFTDI();
}

void MostraScelta() {
    if (chooserForTests) {
        chooserForTests();
        return;
    }
    // Modal: exec returns only after the window has closed and stored the selected entry in
    // SceltaUSBRx.
    FrmSelectUSB form;
    form.exec();
}

} // namespace

bool EdizioneOEM() {
    if (oemForTests)
        return *oemForTests;
    return core::DetTitoloProgramma(QCoreApplication::applicationFilePath()) ==
           QStringLiteral("KALOEM");
}

bool DescrizioneAccettata(const QString& descrizione, bool edizioneOEM) {
    if (descrizione.isEmpty())
        return false;
    // An OEM label must be present for the OEM edition and absent for the normal one. "OEM JN55F"
    // gives true, so only the OEM edition takes it; "FT232R USB UART" gives false, so only the
    // normal one does. The normal edition thus also lists unknown devices, which the mapping later
    // turns away.
    return Contiene(descrizione, kEtichetteOEM) == edizioneOEM;
}

QString MappaDescrizioneUSB(const QString& descrizione, bool edizioneOEM) {
    if (!edizioneOEM) {
        // The table's text is returned, not the device's own, and the first entry contained in the
        // description wins.
        for (const QString& t : kDescrizioniNote) {
            if (descrizione.contains(t))
                return t;
        }
        return {};
    }
    if (!Contiene(descrizione, kDescrizioniOEM))
        return {};
    for (const QString& label : kEtichetteOEM) {
        if (descrizione.contains(label))
            return label;
    }
    // A listed device without an OEM label falls back to the first one: "FT232R USB UART" becomes
    // "60 OEM".
    return kEtichetteOEM.front();
}

UsbListing ElencaDispositiviFTDI() {
    UsbListing listing;
    ftdi_context* ctx = ftdi_new();
    if (!ctx) {
        listing.libraryAvailable = false;
        return listing;
    }
    ftdi_device_list* list = nullptr;
    // Vendor and product 0 make libftdi search for its default FTDI identifiers.
    const int count = ftdi_usb_find_all(ctx, &list, 0, 0);
    if (count < 0) {
        listing.countOk = false;
    } else {
        char description[256];
        for (ftdi_device_list* d = list; d; d = d->next) {
            // The buffer is shared by all the devices; emptying it keeps the previous description
            // from showing up under the next one.
            description[0] = '\0';
            if (ftdi_usb_get_strings(ctx, d->dev, nullptr, 0, description, sizeof description,
                                     nullptr, 0) < 0) {
                // An unreadable device keeps its place as an empty entry and does not fail the
                // listing.
                listing.descriptions.append(std::nullopt);
            } else {
                // The QByteArray constructor reads up to the terminator, so one is forced at the
                // end of the buffer.
                description[sizeof description - 1] = '\0';
                listing.descriptions.append(platform::FromAnsi(QByteArray(description)));
            }
        }
    }
    ftdi_list_free(&list);
    ftdi_free(ctx);
    return listing;
}

QString SelezionaDispositivoUSB(bool mostraMessaggi) {
    // Checked on entry, before the error flags are reset: an aborted call leaves both flags as
    // they were.
    if (core::g::AbortRx != 0)
        return {};
    const bool oem = EdizioneOEM();
    QString corrente;
    // Attempts 0 to 3 make four listings with three pauses between them. `corrente` lives outside
    // the loop, so the final message can name a device seen in an earlier attempt.
    for (int tentativo = 0;; ++tentativo) {
        ErroreAperturaCOM = core::False;
        ErroreAperturaUSB = core::False;
        const UsbListing listing = Elenca();
        if (!listing.libraryAvailable)
            return {};
        // When the count failed, DispositiviUSBRx keeps the previous listing and the attempt is
        // spent.
        if (listing.countOk) {
            DispositiviUSBRx.clear();
            for (const std::optional<QString>& d : listing.descriptions) {
                if (!d)
                    continue;
                // Set before the acceptance test, so that a rejected device can still be named in
                // the failure note.
                corrente = *d;
                if (DescrizioneAccettata(corrente, oem))
                    DispositiviUSBRx.append(corrente);
            }
            if (DispositiviUSBRx.size() == 1) {
                // Needed because `corrente` may by now hold a rejected device that was listed
                // after the accepted one.
                corrente = DispositiviUSBRx.front();
            } else if (DispositiviUSBRx.size() > 1) {
                // An earlier choice is reused without asking again. If the window leaves it empty,
                // nothing maps and the next attempt shows the window once more.
                if (SceltaUSBRx.isEmpty())
                    MostraScelta();
                corrente = SceltaUSBRx;
            }
            const QString mappata = MappaDescrizioneUSB(corrente, oem);
            if (!mappata.isEmpty())
                return mappata;
        }
        if (tentativo >= 3)
            break;
        // Delay returns at once while a TQ60 or TQ70 is identified; otherwise window events run
        // during the pause.
        Delay(0.4f);
    }
    const QString notaTrovato = corrente.isEmpty() ? QString()
                                                   : QStringLiteral("(Found a device named ''") +
                                                         corrente + QStringLiteral("'')");
    // A known receiver that the edition does not drive: the normal edition found an OEM one,
    // and says so with the found device in the note; the OEM edition fails silently.
    const bool ricevitoreNoto =
        Contiene(corrente, kDescrizioniNote) || Contiene(corrente, kEtichetteOEM);
    if (mostraMessaggi && (!ricevitoreNoto || !oem)) {
        platform::dialogs().MsgBox(
            QStringLiteral("Cannot find any Zorvik Veskor Receiver on the USB bus") +
                QLatin1Char('\r') + notaTrovato,
            platform::MsgButtons::OK, platform::MsgIcon::Critical, core::g::TitoloProgramma);
        // Set only together with the message: after a silent failure the empty result is the
        // caller's only sign.
        ErroreAperturaUSB = core::True;
    }
    return {};
}

void setUsbListerForTests(std::function<UsbListing()> lister) {
    listerForTests = std::move(lister);
}

void setUsbChooserForTests(std::function<void()> chooser) {
    chooserForTests = std::move(chooser);
}

void setEditionOemForTests(std::optional<bool> oem) {
    oemForTests = oem;
}

} // namespace rxlink
