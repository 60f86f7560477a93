/*
 * Wraps the evaluation grids in a scroll area that follows its frame and sizes its content to the
 * grids. CreateClickGridStack hands out only the content widget; the frame owns the area and the
 * area owns the content. An event filter on the frame moves the area, and filters on the grids,
 * installed as each one is added, resize the content.
 */
#include "shell/click_grid_stack.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollArea>
#include <algorithm>

namespace shell {
namespace {

class ClickGridStack : public QScrollArea {
public:
    explicit ClickGridStack(QWidget* frame) : QScrollArea(frame), frame_(frame) {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setWidgetResizable(false);
        // The frame's border and caption show through.
        viewport()->setAutoFillBackground(false);
        auto* content = new QWidget;
        setWidget(content);
        // After setWidget, which paints the content's background.
        content->setAutoFillBackground(false);
        content->installEventFilter(this);
        frame->installEventFilter(this);
        place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == frame_) {
            if (event->type() == QEvent::Resize || event->type() == QEvent::ContentsRectChange)
                place();
            return false;
        }
        if (watched == widget()) {
            // A grid can still be under construction here, so it is only given the filter; its
            // later move, resize or show brings it into the size.
            if (event->type() == QEvent::ChildAdded)
                if (auto* grid = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
                    grid->installEventFilter(this);
            return false;
        }
        // Only the grids reach this point. fit() resizes the content, whose own events ended
        // above, so it does not set itself off again.
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        fit();
    }

private:
    /// The frame's whole width, below its caption: a grid scrolled up slides under the caption.
    void place() {
        const int top = frame_->contentsRect().top();
        setGeometry(0, top, frame_->width(), std::max(0, frame_->height() - top));
    }

    /// As wide as the view, as tall as the view or the lowest grid shown.
    void fit() {
        QWidget* content = widget();
        int bottom = 0;
        // bottom() is the last row inside: a grid at 300, 200 high, gives 499, hence the + 1.
        // isHidden() asks about the grid's own state, so hiding the tab around it does not shrink
        // the content.
        for (const QWidget* w : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden())
                bottom = std::max(bottom, w->geometry().bottom() + 1);
        content->resize(viewport()->width(), std::max(viewport()->height(), bottom));
    }

    QWidget* frame_;
};

} // namespace

QWidget* CreateClickGridStack(QWidget* frmTab) {
    auto* stack = new ClickGridStack(frmTab);
    return stack->widget();
}

} // namespace shell
