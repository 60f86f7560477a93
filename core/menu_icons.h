#pragma once

// Menu captions with icon keys, "Remote|#s_Key19": the text before "|" is shown, the key after
// "#" names the picture of `ImageList1` beside it. Every menu sets its captions through
// SetMenuCaption. Also the generic progress display on a window's `BarPnl`.

#include <QString>
#include <cstdint>

class QAction;
class QProgressBar;
class QWidget;

namespace core {

struct MenuCaption {
    QString text;
    /// The key after "|#"; empty when the caption has none.
    QString iconKey;
};

/// Splits a caption at "|#"; a caption without it is all text.
MenuCaption SplitMenuCaption(const QString& caption);

/// Sets the action's text to the caption's text and its icon to the picture of the caption's
/// key; no icon when the caption has no key or the key is unknown. The key is kept in the
/// action's dynamic property "IconKey".
void SetMenuCaption(QAction& action, const QString& caption);

/// `MNURemoteLink`: "Remote|#s_Key20" (USB) when `LinkTypeRx` is not 0, else
/// "Remote|#s_Key19" (serial port).
void SettaIconaMNURemote(QAction& mnuRemoteLink);

/// `MNUInsertionLoss`: "Insertion Loss|#s_Key36" when insertion loss is on (1) in the general
/// settings, else "Insertion Loss|#s_Key35".
void SettaIconaMNUInsLoss(QAction& mnuInsertionLoss);

/// Progress on a window's bar: value 0 starts it (range 0 to maximum, shown, the window's
/// caption set); every call sets the value; reaching maximum hides the bar.
void AggiornaBarPnl(QWidget& form, QProgressBar& barPnl, const QString& caption, int32_t value,
                    int32_t maximum);
/// The same on the window's child named "BarPnl"; a window without one keeps its caption and
/// gets a warning.
void AggiornaBarPnl(QWidget& form, const QString& caption, int32_t value, int32_t maximum);

} // namespace core
