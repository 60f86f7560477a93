#pragma once

// The main window's menu bar: File, Options and Tools with every item under its control name
// (and "Index" for the items of an array), its caption and picture, and its state before any
// mode is entered. The commands are connected by the menus' own files.

class QMainWindow;
class QMenu;

namespace shell {

struct TopMenus {
    QMenu* file = nullptr;
    QMenu* options = nullptr;
    QMenu* tools = nullptr;
};

/// `SubClassMenuXP`: builds the whole tree in menu order, separators included, on the window's
/// menu bar; the pictures come from `ImageList1` through the captions' "|#" keys.
TopMenus SubClassMenuXP(QMainWindow& form);

} // namespace shell
