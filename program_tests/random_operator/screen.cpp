/*
 * Turns the driver's "screen" listing into a Screen and answers simple questions about it. Each
 * line is a kind, a blank and the rest; the kinds ParseScreen() knows fill the lists of windows,
 * menu entries and buttons or the file dialog, and a line of another kind becomes a Control.
 */
#include "program_tests/random_operator/screen.h"

namespace random_operator {

QList<Control> Screen::ofKind(const QString& kind) const {
    QList<Control> found;
    for (const Control& control : controls)
        if (control.kind == kind)
            found << control;
    return found;
}

// Popup entries and the buttons of boxes and dialogs are not searched.
bool Screen::shows(const QString& spec) const {
    for (const Control& control : controls)
        if (control.spec == spec)
            return true;
    return menuItems.contains(spec);
}

Screen ParseScreen(const QString& entries) {
    Screen screen;
    for (const QString& line : entries.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QString kind = line.section(QLatin1Char(' '), 0, 0);
        const QString rest = line.section(QLatin1Char(' '), 1);
        // "filedialog save /tmp/my data" gives save = true and the folder "/tmp/my data", blanks
        // kept. The "filefilter" and "proposed" lines add to that view, so they have to follow it;
        // without a dialog they fall through to the controls.
        if (kind == QLatin1String("window"))
            screen.windows << rest;
        else if (kind == QLatin1String("menu"))
            screen.menuItems << rest;
        else if (kind == QLatin1String("popup"))
            screen.popupItems << rest;
        else if (kind == QLatin1String("msgbox"))
            screen.messageButtons << rest;
        else if (kind == QLatin1String("push"))
            screen.dialogButtons << rest;
        else if (kind == QLatin1String("filedialog"))
            screen.fileDialog = FileDialogView{rest.section(QLatin1Char(' '), 0, 0) ==
                                                   QLatin1String("save"),
                                               rest.section(QLatin1Char(' '), 1),
                                               {},
                                               {}};
        else if (kind == QLatin1String("filefilter") && screen.fileDialog)
            screen.fileDialog->patterns = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (kind == QLatin1String("proposed") && screen.fileDialog)
            screen.fileDialog->proposed = rest;
        else
            screen.controls << Control{kind, rest.section(QLatin1Char(' '), 0, 0),
                                       rest.section(QLatin1Char(' '), 1)
                                           .split(QLatin1Char(' '), Qt::SkipEmptyParts)};
    }
    return screen;
}

} // namespace random_operator
