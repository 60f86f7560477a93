// The TreeView stand-in: nodes numbered in creation order whatever their place in the tree, the
// neighbour reads (absent ones read as empty), the colours and selection, and the events, which
// come from the operator only and after the tree has moved its own selection.

#include "platform/ole_color.h"
#include "platform/picture_box.h"
#include "platform/tree_view.h"

#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

namespace platform {
namespace {

constexpr int32_t Blu = 0xFF0000;
constexpr int32_t Bianco = 0xFFFFFF;

/// Three roots, then their children: the order the archive's mast-table tree is built in.
struct Albero {
    QTreeWidget widget;
    TreeView& tv = TreeView::Of(widget);
    std::string eventi;

    Albero() {
        widget.resize(300, 400);
        tv.Add(0, "Envelope Measure");      // 1
        tv.Add(0, "Measure");               // 2
        const int pre = tv.Add(0, "Pre");   // 3
        const int m100 = tv.Add(pre, "M1"); // 4
        tv.Add(m100, "T. 000");             // 5
        tv.Add(m100, "T. 090");             // 6
        const int m150 = tv.Add(pre, "M2"); // 7
        tv.Add(m150, "T. 000");             // 8
        tv.Add(2, "Late child of Measure"); // 9
        for (int i = 1; i <= tv.Count(); ++i)
            tv.SetExpanded(i, true);
        QObject::connect(&tv, &TreeView::KeyUp, [this](int k, int s) {
            eventi += "KeyUp" + std::to_string(k) + "/" + std::to_string(s) + "@" +
                      std::to_string(tv.SelectedItem()) + " ";
        });
        QObject::connect(&tv, &TreeView::MouseUp, [this](int b, int s, double x, double y) {
            eventi += "MouseUp" + std::to_string(b) + "/" + std::to_string(s) + "@" +
                      std::to_string(tv.HitTest(x, y)) + " ";
        });
        QObject::connect(&tv, &TreeView::MouseMove, [this](int, int, double, double) {
            if (eventi.empty() || eventi.substr(eventi.size() - 5) != "Move ")
                eventi += "Move ";
        });
        widget.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&widget));
    }
    QPoint centro(int i) {
        QTreeWidgetItem* it = widget.findItems(tv.Text(i), Qt::MatchExactly | Qt::MatchRecursive)
                                  .value(i == 8 ? 1 : 0);
        return widget.visualItemRect(it).center();
    }
};

TEST(TreeViewTest, NodesKeepTheirCreationNumberAndNeighbours) {
    Albero a;
    EXPECT_EQ(a.tv.Count(), 9);
    // Node 9 was made last but stands under node 2.
    EXPECT_EQ(a.tv.Parent(9), 2);
    EXPECT_EQ(a.tv.Child(2), 9);
    EXPECT_EQ(a.tv.Root(8), 3);
    EXPECT_EQ(a.tv.Root(3), 3);
    EXPECT_EQ(a.tv.Parent(3), 0);
    EXPECT_EQ(a.tv.Next(4), 7);
    EXPECT_EQ(a.tv.Previous(7), 4);
    EXPECT_EQ(a.tv.Next(1), 2);
    EXPECT_EQ(a.tv.Previous(1), 0);
    EXPECT_EQ(a.tv.Next(7), 0);
    EXPECT_EQ(a.tv.Children(4), 2);
    EXPECT_EQ(a.tv.Children(5), 0);
    EXPECT_EQ(a.tv.Child(5), 0);
    // An index that names no node reads empty and writes nothing.
    for (int i : {0, -1, 10}) {
        EXPECT_EQ(a.tv.Text(i), QString());
        EXPECT_EQ(a.tv.Parent(i) + a.tv.Child(i) + a.tv.Next(i) + a.tv.Root(i), 0);
        EXPECT_FALSE(a.tv.Selected(i));
        a.tv.SetBackColor(i, Blu);
        a.tv.SetSelected(i, true);
    }
    EXPECT_EQ(a.tv.Add(12, "x"), 0);
    EXPECT_EQ(a.tv.Count(), 9);
    a.tv.Clear();
    EXPECT_EQ(a.tv.Count(), 0);
    EXPECT_EQ(a.widget.topLevelItemCount(), 0);
    EXPECT_EQ(a.tv.Add(0, "again"), 1);
}

TEST(TreeViewTest, ColoursAndSelectionAreTheNodesOwn) {
    Albero a;
    // Never coloured: the tree's window and text colours.
    EXPECT_EQ(a.tv.BackColor(5), QColorToOle(a.widget.palette().color(QPalette::Base)));
    EXPECT_EQ(a.tv.ForeColor(5), QColorToOle(a.widget.palette().color(QPalette::Text)));
    a.tv.SetBackColor(5, Blu);
    a.tv.SetForeColor(5, Bianco);
    EXPECT_EQ(a.tv.BackColor(5), Blu);
    EXPECT_EQ(a.tv.ForeColor(5), Bianco);
    a.tv.SetSelected(6, true);
    EXPECT_EQ(a.tv.SelectedItem(), 6);
    a.tv.SetSelected(8, true);
    EXPECT_EQ(a.tv.SelectedItem(), 8);
    EXPECT_FALSE(a.tv.Selected(6));
    a.tv.SetSelected(8, false);
    EXPECT_EQ(a.tv.SelectedItem(), 0);
    a.tv.SetImage(5, 12);
    EXPECT_EQ(a.tv.Image(5), 12);
    // What the program does raises no event.
    EXPECT_EQ(a.eventi, "");
}

TEST(TreeViewTest, KeyUpComesAfterTheTreeMovedItsSelection) {
    Albero a;
    a.widget.setFocus();
    a.tv.SetSelected(5, true);
    QTest::keyClick(&a.widget, Qt::Key_Down);
    // The selection was taken off the node: the key still moves on from it.
    a.tv.SetSelected(6, false);
    QTest::keyClick(&a.widget, Qt::Key_Down);
    QTest::keyClick(&a.widget, Qt::Key_Up, Qt::ShiftModifier);
    // Shift comes up after the arrow, as a key of its own.
    EXPECT_EQ(a.eventi, "KeyUp40/0@6 KeyUp40/0@7 KeyUp38/1@6 KeyUp16/0@6 ");
}

TEST(TreeViewTest, MouseUpComesAfterTheTreeSelectedTheNodeUnderThePointer) {
    Albero a;
    QTest::mouseMove(a.widget.viewport(), a.centro(6));
    QTest::mouseClick(a.widget.viewport(), Qt::LeftButton, {}, a.centro(6));
    EXPECT_EQ(a.tv.SelectedItem(), 6);
    QTest::mouseClick(a.widget.viewport(), Qt::RightButton, Qt::ControlModifier, a.centro(8));
    EXPECT_EQ(a.eventi, "Move MouseUp1/0@6 MouseUp2/2@8 ");
}

} // namespace
} // namespace platform
