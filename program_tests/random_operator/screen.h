#pragma once

// What the operator can reach at one moment, as the driver's "screen" lists it.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace random_operator {

/// A shown, enabled control: its kind ("button", "check", "option", "box", "combo", "tabs",
/// "grid", "tree", "list", "slider", "widget"), the name an act finds it by, and the rest of
/// its entry (a combo's count, a grid's lines and columns, the enabled tabs ...).
struct Control {
    QString kind;
    QString spec;
    QStringList extra;
};

struct FileDialogView {
    bool save = false;
    QString folder;
    /// The filters' patterns ("*.TXT"), and the name the dialog proposes.
    QStringList patterns;
    QString proposed;
};

struct Screen {
    QStringList windows;
    QStringList menuItems;
    QStringList popupItems;
    QStringList messageButtons;
    QStringList dialogButtons;
    std::optional<FileDialogView> fileDialog;
    QList<Control> controls;

    QList<Control> ofKind(const QString& kind) const;
    bool shows(const QString& spec) const;
    bool modal() const { return !messageButtons.isEmpty() || fileDialog.has_value(); }
};

/// The driver's answer to "screen", without its "ok ".
Screen ParseScreen(const QString& entries);

} // namespace random_operator
