/*
 * Turns a caption with an icon key into an action's text and icon, and drives a window's progress
 * bar. The setters for the remote and insertion-loss menus choose a caption from the current
 * settings and hand it to SetMenuCaption. They read the settings only when called, so a changed
 * setting shows after the next call.
 */
#include "core/menu_icons.h"

#include "core/globals.h"
#include "core/image_list.h"

#include <QAction>
#include <QIcon>
#include <QProgressBar>
#include <QWidget>

namespace core {

MenuCaption SplitMenuCaption(const QString& caption) {
    const qsizetype bar = caption.indexOf(QStringLiteral("|#"));
    if (bar < 0)
        return {caption, {}};
    // The + 2 skips both separator characters: "Remote|#s_Key20" has them at 6, so the key starts
    // at 8.
    return {caption.left(bar), caption.mid(bar + 2)};
}

void SetMenuCaption(QAction& action, const QString& caption) {
    const MenuCaption parts = SplitMenuCaption(caption);
    action.setText(parts.text);
    action.setProperty("IconKey", parts.iconKey);
    const QPixmap picture = ImageList1Picture(parts.iconKey);
    // The empty QIcon clears a picture left by an earlier caption.
    action.setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

void SettaIconaMNURemote(QAction& mnuRemoteLink) {
    SetMenuCaption(mnuRemoteLink, g::ParStandRec.LinkTypeRx != 0
                                      ? QStringLiteral("Remote|#s_Key20")
                                      : QStringLiteral("Remote|#s_Key19"));
}

void SettaIconaMNUInsLoss(QAction& mnuInsertionLoss) {
    SetMenuCaption(mnuInsertionLoss, g::ParComuniRec.InsertionLoss == 1
                                         ? QStringLiteral("Insertion Loss|#s_Key36")
                                         : QStringLiteral("Insertion Loss|#s_Key35"));
}

void AggiornaBarPnl(QWidget& form, QProgressBar& barPnl, const QString& caption, int32_t value,
                    int32_t maximum) {
    if (value == 0) {
        barPnl.setMinimum(0);
        barPnl.setMaximum(maximum);
        barPnl.setValue(0);
        barPnl.setVisible(true);
        form.setWindowTitle(caption);
    }
    barPnl.setValue(value);
    // Only a value equal to maximum hides the bar; with maximum 0 the starting call already does.
    if (value == maximum)
        barPnl.setVisible(false);
}

void AggiornaBarPnl(QWidget& form, const QString& caption, int32_t value, int32_t maximum) {
    auto* barPnl = form.findChild<QProgressBar*>(QStringLiteral("BarPnl"));
    if (!barPnl) {
        qWarning("AggiornaBarPnl: window %s has no BarPnl", qPrintable(form.objectName()));
        return;
    }
    AggiornaBarPnl(form, *barPnl, caption, value, maximum);
}

} // namespace core
