/*
 * Gives a QTreeWidget stable node numbers and its own order of events. nodes_ holds the item
 * pointers in creation order and each item carries its number in a data role, so item() goes from
 * number to item and indexOf() goes back, with 0 for no node. Keys are watched on the tree, the
 * mouse on its viewport. For the mouse, eventFilter() has deliver() pass the event to the tree
 * before it emits the signal, so a handler finds the selection already made.
 */
#include "platform/tree_view.h"

#include "platform/ole_color.h"
#include "platform/picture_box.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QTreeWidget>

namespace platform {

namespace {

/// Where an item keeps its index.
constexpr int RuoloIndice = Qt::UserRole + 1;
constexpr int RuoloImmagine = Qt::UserRole + 2;
constexpr double TwipsPerPixel = PictureBox::TwipsPerPixel;

} // namespace

TreeView& TreeView::Of(QTreeWidget& tree) {
    if (auto* existing = tree.findChild<TreeView*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TreeView(tree);
}

TreeView::TreeView(QTreeWidget& tree) : QObject(&tree), tree_(tree) {
    tree.setSelectionMode(QAbstractItemView::SingleSelection);
    tree.setColumnCount(1);
    // The original's MouseMove comes with no button held too.
    tree.viewport()->setMouseTracking(true);
    tree.installEventFilter(this);
    tree.viewport()->installEventFilter(this);
    // Called although hideSelection_ starts as true, because the palette does not match it yet.
    SetHideSelection(true);
}

QTreeWidgetItem* TreeView::item(int i) const {
    return Exists(i) ? nodes_[size_t(i - 1)] : nullptr;
}

int TreeView::indexOf(const QTreeWidgetItem* it) const {
    return it ? it->data(0, RuoloIndice).toInt() : 0;
}

int TreeView::Add(int relative, const QString& text, int image) {
    QTreeWidgetItem* parent = nullptr;
    if (relative != 0) {
        parent = item(relative);
        if (!parent)
            return 0;
    }
    auto* nuovo = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree_);
    nuovo->setText(0, text);
    nodes_.push_back(nuovo);
    // After the push_back, Count() is the new item's own number: 1 for the first node.
    nuovo->setData(0, RuoloIndice, Count());
    SetImage(Count(), image);
    return Count();
}

void TreeView::Clear() {
    // The pointers go before their items are deleted, so nothing that runs during the clearing can
    // reach a dead item through item().
    nodes_.clear();
    tree_.clear();
}

QString TreeView::Text(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? it->text(0) : QString();
}

int TreeView::Image(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? it->data(0, RuoloImmagine).toInt() : 0;
}

void TreeView::SetImage(int i, int image) {
    QTreeWidgetItem* it = item(i);
    if (!it)
        return;
    // The number is stored even when no such picture exists, so that SetImageList can apply it
    // later. With an empty list, image 12 reads back as 12 and shows no icon.
    it->setData(0, RuoloImmagine, image);
    it->setIcon(0, image >= 1 && image <= pictures_.size() ? QIcon(pictures_[image - 1]) : QIcon());
}

int TreeView::Parent(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? indexOf(it->parent()) : 0;
}

int TreeView::Child(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it && it->childCount() > 0 ? indexOf(it->child(0)) : 0;
}

int TreeView::Children(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? it->childCount() : 0;
}

namespace {

/// The sibling `passo` places after the item; null for none.
QTreeWidgetItem* sibling(QTreeWidget& tree, const QTreeWidgetItem* it, int passo) {
    // child() and topLevelItem() return null outside the list, so a step to -1 or past the last
    // item needs no check. Top-level items have no parent item and are looked up in the tree.
    if (QTreeWidgetItem* parent = it->parent())
        return parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem*>(it)) + passo);
    return tree.topLevelItem(tree.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(it)) + passo);
}

} // namespace

int TreeView::Next(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? indexOf(sibling(tree_, it, 1)) : 0;
}

int TreeView::Previous(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it ? indexOf(sibling(tree_, it, -1)) : 0;
}

int TreeView::Root(int i) const {
    const QTreeWidgetItem* it = item(i);
    while (it && it->parent())
        it = it->parent();
    return indexOf(it);
}

bool TreeView::Expanded(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it && it->isExpanded();
}

void TreeView::SetExpanded(int i, bool expanded) {
    if (QTreeWidgetItem* it = item(i))
        it->setExpanded(expanded);
}

bool TreeView::Selected(int i) const {
    const QTreeWidgetItem* it = item(i);
    return it && it->isSelected();
}

void TreeView::SetSelected(int i, bool selected) {
    QTreeWidgetItem* it = item(i);
    if (!it)
        return;
    if (selected) {
        tree_.setCurrentItem(it);
        it->setSelected(true);
    } else {
        // The item stays current, so arrow keys carry on from it: with node 6 unselected, Down in
        // the test's tree goes to node 7.
        it->setSelected(false);
    }
}

int32_t TreeView::BackColor(int i) const {
    const QTreeWidgetItem* it = item(i);
    if (!it)
        return 0;
    const QVariant colore = it->data(0, Qt::BackgroundRole);
    return QColorToOle(colore.isValid() ? colore.value<QBrush>().color()
                                        : tree_.palette().color(QPalette::Base));
}

void TreeView::SetBackColor(int i, int32_t ole) {
    if (QTreeWidgetItem* it = item(i))
        it->setBackground(0, OleColorToQColor(ole));
}

int32_t TreeView::ForeColor(int i) const {
    const QTreeWidgetItem* it = item(i);
    if (!it)
        return 0;
    const QVariant colore = it->data(0, Qt::ForegroundRole);
    return QColorToOle(colore.isValid() ? colore.value<QBrush>().color()
                                        : tree_.palette().color(QPalette::Text));
}

void TreeView::SetForeColor(int i, int32_t ole) {
    if (QTreeWidgetItem* it = item(i))
        it->setForeground(0, OleColorToQColor(ole));
}

int TreeView::SelectedItem() const {
    const QList<QTreeWidgetItem*> scelti = tree_.selectedItems();
    return scelti.isEmpty() ? 0 : indexOf(scelti.first());
}

void TreeView::SetHideSelection(bool hide) {
    hideSelection_ = hide;
    QPalette p = tree_.palette();
    const QPalette::ColorGroup attivo = QPalette::Active;
    // Hiding recolours the Inactive group so that a selected row painted with it looks plain; the
    // selection itself stays and SelectedItem() still reports it. The colours come from the Active
    // group, which is left untouched, so passing false can bring the highlight back.
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               hide ? p.color(attivo, QPalette::Base) : p.color(attivo, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               hide ? p.color(attivo, QPalette::Text) : p.color(attivo, QPalette::HighlightedText));
    tree_.setPalette(p);
}

void TreeView::SetImageList(const QList<QPixmap>& pictures) {
    pictures_ = pictures;
    for (int i = 1; i <= Count(); ++i)
        SetImage(i, Image(i));
}

QRect TreeView::ItemRect(int i) const {
    QTreeWidgetItem* it = item(i);
    return it ? tree_.visualItemRect(it) : QRect();
}

int TreeView::HitTest(double x, double y) const {
    // itemAt() takes viewport pixels, and MouseMove and MouseUp measure from the same origin, so
    // their coordinates can be passed in unchanged.
    const QPoint pixel(int(x / TwipsPerPixel), int(y / TwipsPerPixel));
    return indexOf(tree_.itemAt(pixel));
}

bool TreeView::deliver(QObject* watched, QEvent* event) {
    // With the filter in place, sendEvent would come back into eventFilter() and recurse.
    // Reinstalling puts it in front again, as Qt runs the filter installed last first. The true
    // result keeps the tree from getting the event twice.
    watched->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);
    watched->installEventFilter(this);
    return true;
}

bool TreeView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (watched == &tree_) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A held key sends releases marked as auto-repeat; skipping them gives one KeyUp for
            // one physical release. No deliver() is needed, as the tree moves its selection on the
            // press.
            if (!key->isAutoRepeat())
                emit KeyUp(PictureBox::VbKeyCode(key->key()),
                           PictureBox::VbShiftState(key->modifiers()));
        }
        return false;
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        if (watched != tree_.viewport())
            return false;
        // The tree's own handling (its selection) comes before the handler's.
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QEvent::Type tipo = mouse->type();
        // A move has no button of its own, so the held ones are read; a released button is no
        // longer among those held, so button() names it.
        const int bottoni =
            PictureBox::VbButtons(tipo == QEvent::MouseMove ? mouse->buttons() : mouse->button());
        const int shift = PictureBox::VbShiftState(mouse->modifiers());
        const QPointF p = mouse->position() * TwipsPerPixel;
        deliver(watched, event);
        if (tipo == QEvent::MouseMove)
            emit MouseMove(bottoni, shift, p.x(), p.y());
        else
            emit MouseUp(bottoni, shift, p.x(), p.y());
        return true;
    }
    default:
        return false;
    }
}

} // namespace platform
