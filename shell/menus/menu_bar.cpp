/*
 * Creates the File, Options and Tools menus with their items, submenus and separators, giving each
 * its name, caption and starting state. Small helpers do the work for one entry, and one function
 * per menu calls them in display order, so moving a call moves the item on screen. The menus own
 * what is added to them. No command is connected here: other code finds the items by name and
 * index, and some rules read their captions. Run it once per window, since a second call would
 * append three more menus.
 */
#include "shell/menus/menu_bar.h"

#include "core/menu_icons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace shell {

namespace {

// One value sets both enabling and visibility. `Nascosta` also leaves the item disabled, so
// showing it later takes both `setVisible(true)` and `setEnabled(true)`.
enum Stato { Abilitata, Disabilitata, Nascosta };
enum Spunta { Semplice, Spuntabile };

// Items that share a name are told apart by the "Index" property. A negative `indice` leaves the
// property off, which marks a single item; 0 is a real index.
QAction* voce(QMenu* menu, const char* nome, int indice, const QString& caption, Stato stato,
              Spunta spunta = Semplice) {
    auto* action = new QAction(menu);
    action->setObjectName(QString::fromLatin1(nome));
    if (indice >= 0)
        action->setProperty("Index", indice);
    core::SetMenuCaption(*action, caption);
    action->setCheckable(spunta == Spuntabile);
    action->setEnabled(stato == Abilitata);
    action->setVisible(stato != Nascosta);
    menu->addAction(action);
    return action;
}

// For an item that is not part of an array.
QAction* voce(QMenu* menu, const char* nome, const QString& caption, Stato stato,
              Spunta spunta = Semplice) {
    return voce(menu, nome, -1, caption, stato, spunta);
}

/// A submenu: its item in the parent menu carries the control's name.
QMenu* sottomenu(QMenu* menu, const char* nome, int indice, const QString& caption, Stato stato) {
    // The parent menu must be passed here: the highlight rules climb from a submenu to its top
    // menu through `parentWidget()`.
    auto* sub = new QMenu(menu);
    QAction* action = sub->menuAction();
    action->setObjectName(QString::fromLatin1(nome));
    if (indice >= 0)
        action->setProperty("Index", indice);
    core::SetMenuCaption(*action, caption);
    // Uses the text that `SetMenuCaption` left on the action, not the raw caption with its picture
    // key.
    sub->setTitle(action->text());
    action->setEnabled(stato == Abilitata);
    action->setVisible(stato != Nascosta);
    menu->addMenu(sub);
    return sub;
}

// Separators are named too, so that they can be looked up like the items.
void separatore(QMenu* menu, const char* nome) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QString::fromLatin1(nome));
}

// Here the name goes on the menu itself, whereas `sottomenu` puts it on the item. The caption goes
// to Qt unprocessed, so it must not carry a "|#" key. The menu bar becomes the parent, which is
// how the menu hooks recognise a top menu.
QMenu* menuPrincipale(QMainWindow& form, const char* nome, const QString& caption) {
    QMenu* menu = form.menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(nome));
    return menu;
}

// Shared by the report commands and the Auto Report ticks, so index i means the same report in
// both. The stored Auto Report setting is 1 + i, so reordering these texts changes what a saved
// value selects.
const char* const reports[] = {"Report 1 detector 2 limits", "Report 2 detectors 2 limits",
                               "Report 2 full detectors 2 limits"};

void menuFile(QMenu* m) {
    voce(m, "MNUSavePanel", QStringLiteral("Save Panel|#s_Key4"), Abilitata);
    voce(m, "MNUSaveImage", QStringLiteral("Save Image|#s_Key13"), Disabilitata);
    voce(m, "MNUSsaveClipboard", QStringLiteral("Save Clipboard|#s_Key11"), Disabilitata);
    voce(m, "MNUSaveAs", 0, QStringLiteral("Save As Text|#s_Key21"), Abilitata);
    voce(m, "MNUSaveAs", 1, QStringLiteral("Save As PDF|#s_Key32"), Abilitata);
    voce(m, "MNUSaveAs", 2, QStringLiteral("Save As RTF|#s_Key47"), Abilitata);
    separatore(m, "mnuFileSep1");
    // The index reaches the command as its argument: 0 import, 1 export, 2 the TQ70 file.
    voce(m, "MNUImportExport", 0, QStringLiteral("Import|#s_Key30"), Abilitata);
    voce(m, "MNUImportExport", 1, QStringLiteral("Export|#s_Key31"), Abilitata);
    voce(m, "MNUImportExport", 2, QStringLiteral("Import Measure TQ70|#s_Key30"), Abilitata);
    separatore(m, "mnuFileSep2");
    for (int i = 0; i < 3; ++i)
        voce(m, "MNUReport", i, QString::fromLatin1(reports[i]) + "|#s_Key1", Disabilitata);
    // The three items inside are enabled, but they cannot be reached until this parent item is
    // enabled. The same holds for Scroll Size in the Options menu.
    QMenu* auto_ =
        sottomenu(m, "MNUAutoSaveReport", -1, QStringLiteral("Auto Report|#s_Key46"), Disabilitata);
    for (int i = 0; i < 3; ++i)
        voce(auto_, "MNUAutoSaveRep", i, QString::fromLatin1(reports[i]), Abilitata, Spuntabile);
    voce(m, "MNUOpenPanel", QStringLiteral("Open Panel|#s_Key2"), Abilitata);
}

void menuOptions(QMenu* m) {
    voce(m, "MNUAspect", QStringLiteral("Aspect|#s_Key18"), Abilitata);
    voce(m, "MNUColors", QStringLiteral("Colors|#s_Key7"), Abilitata);
    // The caption has no picture key because the icon is set by a call of its own, which needs the
    // action that `voce` returns. Insertion Loss is done the same way.
    core::SettaIconaMNURemote(*voce(m, "MNURemoteLink", QStringLiteral("Remote"), Abilitata));
    voce(m, "MNUExport", QStringLiteral("Export Settings|#s_Key10"), Abilitata);
    core::SettaIconaMNUInsLoss(
        *voce(m, "MNUInsertionLoss", QStringLiteral("Insertion Loss"), Disabilitata));
    separatore(m, "mnuOptionsSep1");
    QMenu* scroll =
        sottomenu(m, "mnuScrollSize", -1, QStringLiteral("Scroll Size|#s_Key33"), Disabilitata);
    voce(scroll, "MNUSetpScrol", 0, QStringLiteral("X 1"), Abilitata, Spuntabile);
    voce(scroll, "MNUSetpScrol", 1, QStringLiteral("X 10"), Abilitata, Spuntabile);
    voce(scroll, "MNUSetpScrol", 2, QStringLiteral("X 100"), Abilitata, Spuntabile);
    voce(m, "MNUZoomMode", 0, QStringLiteral("Zoom Mode A"), Disabilitata, Spuntabile);
    voce(m, "MNUZoomMode", 1, QStringLiteral("Zoom Mode B"), Disabilitata, Spuntabile);
    separatore(m, "mnuOptionsSep2");
    voce(m, "MNUOverwriteWarning", QStringLiteral("Overwrite Warning"), Abilitata, Spuntabile);
    voce(m, "MNUorderForDate", QStringLiteral("Sort by date"), Abilitata, Spuntabile);
    voce(m, "MNUCheckSweepArchiveSize", QStringLiteral("Check Sweep Archive Size"), Disabilitata,
         Spuntabile);
    voce(m, "MNUSymbolOnPeaks", QStringLiteral("Symbols on peaks"), Abilitata, Spuntabile);
    QMenu* zf27 =
        sottomenu(m, "MNUZF27OpMet", -1, QStringLiteral("ZF27 Operation Method"), Abilitata);
    voce(zf27, "MNUZF27FFTSwept", 0, QStringLiteral("FFT"), Abilitata, Spuntabile);
    voce(zf27, "MNUZF27FFTSwept", 1, QStringLiteral("Swept"), Abilitata, Spuntabile);
    // Index 0 of `MNUPreAmpTQ70` is a submenu, while 1 to 3 below are plain items of the parent
    // menu; code that goes through the array meets both kinds.
    QMenu* preAmp = sottomenu(m, "MNUPreAmpTQ70", 0, QStringLiteral("Pre Amp TQ70"), Abilitata);
    // The pause rule of the Manual reading looks for the words "Low Distortion" and "Low Noise" in
    // these captions, so a reworded caption must be changed there as well.
    voce(preAmp, "MNULowDistNois", 0, QStringLiteral("Low Distortion"), Abilitata, Spuntabile);
    voce(preAmp, "MNULowDistNois", 1, QStringLiteral("Low Noise"), Abilitata, Spuntabile);
    voce(m, "MNUPreAmpTQ70", 1, QStringLiteral("Pulse Generator TQ70"), Abilitata);
    voce(m, "MNUPreAmpTQ70", 2, QStringLiteral("High Dynamic"), Abilitata, Spuntabile);
    voce(m, "MNUPreAmpTQ70", 3, QStringLiteral("Display TQ70 OFF"), Abilitata, Spuntabile);
}

void menuTools(QMenu* m) {
    voce(m, "MNUMakeLimits", QStringLiteral("Limits|#s_Key23"), Abilitata);
    voce(m, "MNUMakeFactors", QStringLiteral("Factors|#s_Key22"), Abilitata);
    voce(m, "MNUMakeTabFreq", QStringLiteral("Frequencies|#s_Key24"), Abilitata);
    // This caption, like Header Title, Test Comment and Info below, is among those the pause rule
    // looks for.
    voce(m, "MNUMastTableAnMa", QStringLiteral("Mast - Table|#s_Key37"), Abilitata);
    voce(m, "MNUMakeTabSubRange", QStringLiteral("Sub Range|#s_Key45"), Abilitata);
    voce(m, "MNUIEC", QStringLiteral("Test IEC 62493|#s_Key40"), Abilitata);
    separatore(m, "mnuToolsSep1");
    voce(m, "mnuHeaderTitle", QStringLiteral("Header Title|#s_Key28"), Abilitata);
    voce(m, "mnuTestComment", QStringLiteral("Test Comment|#s_Key29"), Abilitata);
    separatore(m, "mnuToolsSep2");
    voce(m, "MNURetrieve", QStringLiteral("Retrieve|#s_Key25"), Disabilitata);
    voce(m, "MNUCorrel", QStringLiteral("Correlation|#s_Key26"), Disabilitata);
    // The one item that starts hidden. It keeps its place in the menu, so showing it moves the
    // shown position of the items after it by one.
    voce(m, "MNUWaterfall", QStringLiteral("Open Waterfall|#s_Key41"), Nascosta);
    separatore(m, "mnuToolsSep3");
    voce(m, "MNUInfo", QStringLiteral("Info|#s_Key39"), Abilitata);
}

} // namespace

TopMenus SubClassMenuXP(QMainWindow& form) {
    TopMenus menus;
    // The top menus are created before any is filled, and this order is their order on the bar.
    // The returned pointers are not owned by the caller.
    menus.file = menuPrincipale(form, "MNUFile", QStringLiteral("File"));
    menus.options = menuPrincipale(form, "MNUOptions", QStringLiteral("Options"));
    menus.tools = menuPrincipale(form, "MNUTools", QStringLiteral("Tools"));
    menuFile(menus.file);
    menuOptions(menus.options);
    menuTools(menus.tools);
    return menus;
}

} // namespace shell
