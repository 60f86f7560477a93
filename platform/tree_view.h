#pragma once

// Stand-in for the Common Controls TreeView over a QTreeWidget, in the program's vocabulary:
// the Nodes collection numbered from 1 in creation order (Add, Clear, Count), the node properties
// (Text, Image, Parent, Child, Children, Next, Previous, Root, Expanded, Selected, BackColor,
// ForeColor) and the tree's (SelectedItem, HideSelection, ImageList, HitTest). A node is named
// by its index; an index that names no node reads as the empty value (0, "", false) and writes
// nothing, as the program's reads of absent neighbours are ignored.
//
// Nodes are added and cleared through the stand-in only, so that its numbering stays the tree's.
// Its events come from the operator alone: KeyUp after the tree has moved its selection for a
// key, MouseMove and MouseUp after the tree has handled the pointer (its own selection made).

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace platform {

class TreeView : public QObject {
    Q_OBJECT

public:
    /// The stand-in of `tree`, made on first use and kept as the tree's child.
    static TreeView& Of(QTreeWidget& tree);

    QTreeWidget& Tree() const { return tree_; }

    int Count() const { return int(nodes_.size()); }
    /// Adds a node as the last child of node `relative`, or at the top level for 0; its index,
    /// or 0 when `relative` names no node.
    int Add(int relative, const QString& text, int image = 0);
    void Clear();

    bool Exists(int i) const { return i >= 1 && i <= Count(); }
    QString Text(int i) const;
    int Image(int i) const;
    void SetImage(int i, int image);
    /// 0 for a root.
    int Parent(int i) const;
    /// The first child; 0 for none.
    int Child(int i) const;
    int Children(int i) const;
    /// The next and the previous sibling; 0 for none.
    int Next(int i) const;
    int Previous(int i) const;
    /// The top-level node above node i (i itself for a root).
    int Root(int i) const;
    bool Expanded(int i) const;
    void SetExpanded(int i, bool expanded);
    bool Selected(int i) const;
    /// Selecting makes the node the tree's current one; unselecting leaves the tree without a
    /// selected node (the keys still move from the node).
    void SetSelected(int i, bool selected);
    /// OLE colours; a node never coloured has the tree's window and text colours.
    int32_t BackColor(int i) const;
    void SetBackColor(int i, int32_t ole);
    int32_t ForeColor(int i) const;
    void SetForeColor(int i, int32_t ole);

    /// The selected node; 0 for none.
    int SelectedItem() const;
    /// True (the original's default) hides the selection while the tree has no focus.
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    /// The pictures the nodes' Image indexes name: index 1 is the first.
    void SetImageList(const QList<QPixmap>& pictures);
    /// The node at (x, y) in twips of the tree; 0 for none.
    int HitTest(double x, double y) const;
    /// Node i's row in the tree's viewport, in pixels; empty while it is not shown.
    QRect ItemRect(int i) const;

signals:
    void KeyUp(int keyCode, int shift);
    /// Buttons held (`VbButton` bits), shift state, position in twips of the tree.
    void MouseMove(int button, int shift, double x, double y);
    /// The button released.
    void MouseUp(int button, int shift, double x, double y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TreeView(QTreeWidget& tree);
    QTreeWidgetItem* item(int i) const;
    int indexOf(const QTreeWidgetItem* item) const;
    /// The tree handles the event first; true when it did.
    bool deliver(QObject* watched, QEvent* event);

    QTreeWidget& tree_;
    std::vector<QTreeWidgetItem*> nodes_;
    QList<QPixmap> pictures_;
    bool hideSelection_ = true;
};

} // namespace platform
