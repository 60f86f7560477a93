#include "archive/view/connections.h"

#include "archive/main_window_controls.h"
#include "archive/tree/tree_clicks.h"
#include "archive/view/archive_combo.h"
#include "archive/view/compare_lock.h"
#include "archive/view/redo.h"
#include "platform/picture_box.h"
#include "platform/xp_check.h"
#include "scantab/main_window_controls.h"

#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace archive {

namespace {

/// The combo's keys: Enter confirms a typed name as a pick (the list is never added to), and
/// Delete goes to the key-down handler.
class TastiCBXArchivio final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* tasto = static_cast<QKeyEvent*>(event);
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            CBXSweepsArchiveClick();
            return true;
        }
        const auto codice = int16_t(platform::PictureBox::VbKeyCode(tasto->key()));
        const auto shift = int16_t(platform::PictureBox::VbShiftState(tasto->modifiers()));
        if (CBXSweepsArchiveKeyDown(codice, shift))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void CollegaControlliArchivio() {
    if (XPCombo* combo = mw::CBXSweepsArchive()) {
        combo->setInsertPolicy(QComboBox::NoInsert);
        // A typed name names a measure exactly: the combo neither completes nor matches it
        // in another letter case.
        if (QCompleter* completamento = combo->completer())
            completamento->setCaseSensitivity(Qt::CaseSensitive);
        QObject::connect(combo, &XPCombo::Click, combo, CBXSweepsArchiveClick);
        auto* tasti = new TastiCBXArchivio(combo);
        combo->installEventFilter(tasti);
        if (QLineEdit* testo = combo->lineEdit())
            testo->installEventFilter(tasti);
    }
    if (XPCheck* lock = scantab::mw::CHKLock())
        QObject::connect(lock, &XPCheck::Click, lock, CHKLockClick);
    if (XPButton* redo = mw::CMBRedoSweep())
        QObject::connect(redo, &XPButton::Click, redo, [] { RedoDaMeasureAScanTab(QString()); });
    CollegaTreeViewFileSweep();
}

} // namespace archive
