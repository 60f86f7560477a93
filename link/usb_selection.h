#pragma once

// Which FTDI device the USB link opens: the devices present are listed, those of a receiver
// this edition drives are kept, the operator chooses when there are several, and the choice is
// mapped to the exact description the open asks for.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace rxlink {

/// Descriptions accepted by the last listing attempt, in device order.
inline QStringList DispositiviUSBRx;
/// The device the operator chose among several, trimmed; empty = no choice. Lives for the run;
/// the main window's Abort button clears it.
inline QString SceltaUSBRx;

/// What one listing of the FTDI devices found.
struct UsbListing {
    /// false: the library cannot be used (no libftdi context): no listing at all.
    bool libraryAvailable = true;
    /// false: the device count could not be read (this attempt fails).
    bool countOk = true;
    /// One entry per device; empty where its description could not be read.
    QList<std::optional<QString>> descriptions;
};

/// The description to open (one of the known texts), or "" when no acceptable device answered
/// within four attempts 0.4 s apart, `AbortRx` is set, or the library cannot be used. With
/// mostraMessaggi it reports a failure and sets `ErroreAperturaUSB`. Several accepted devices
/// and no choice yet show the window "Select USB".
QString SelezionaDispositivoUSB(bool mostraMessaggi);

/// The known description that the edition maps the found description to; "" when none.
QString MappaDescrizioneUSB(const QString& descrizione, bool edizioneOEM);
/// Whether the edition lists a device with this description.
bool DescrizioneAccettata(const QString& descrizione, bool edizioneOEM);

/// The FTDI devices present, through libftdi.
UsbListing ElencaDispositiviFTDI();

/// The OEM edition runs when the executable's upper-cased name is "KALOEM".
bool EdizioneOEM();

/// Tests only: the listing and the choice window are replaced (null restores the real ones).
/// The chooser gets `DispositiviUSBRx` and sets `SceltaUSBRx` as the window would.
void setUsbListerForTests(std::function<UsbListing()> lister);
void setUsbChooserForTests(std::function<void()> chooser);
/// Tests only: the edition, in place of the executable's name (empty restores it).
void setEditionOemForTests(std::optional<bool> oem);

} // namespace rxlink
