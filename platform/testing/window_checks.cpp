/*
 * Measures the controls of a shown window and reports layout and accessibility faults as readable
 * lines; an empty list means that none was found. For captions, each control is turned into one
 * common form (text, font, box, alignment), the size its text needs is computed from the font, and
 * that size is held against the box and against whatever lies on top. Grid headings and cells go
 * through the same measurement. The other checks compare combo entries, positions and screen
 * reader names. Hidden controls are left out, so the window must be shown and laid out before it
 * is checked.
 */
#include "platform/testing/window_checks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace window_checks {

namespace {

// The program's classes, known by name: the picture box, the XP button (which breaks its
// caption at a CR) and the display controls, which draw their Caption centred.
constexpr const char* PictureClass = "platform::PictureBox";
// Matched with inherits(), which compares class names from the meta-object. A class renamed in the
// program must be renamed here too, or its controls are judged by the general rules.
constexpr const char* ButtonClass = "XPButton";
constexpr const char* DisplayControls[] = {"Holtex", "Dravin"};
// Splits alignment from the other text flags, since flags carries both in one int.
constexpr int AlignmentBits = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;

bool IsDisplayControl(const QWidget& w) {
    return std::any_of(std::begin(DisplayControls), std::end(DisplayControls),
                       [&](const char* name) { return w.inherits(name); });
}

/// A caption as its control draws it: the lines of text, the font, the box the control keeps
/// for it and how the text sits there.
struct Caption {
    QString text;
    QFont font;
    QRect box;
    // Holds alignment bits and, for wrapped text, Qt::TextWordWrap, which decides how the size is
    // measured.
    int flags = Qt::AlignLeft | Qt::AlignVCenter;
};

/// The text with its access-key marks taken out ("&&" shows one "&").
QString WithoutAccessKeys(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A mark before another character is skipped and that character is kept unseen, so "Save
        // && E&xit" becomes "Save & Exit". A mark at the very end has nothing to underline and is
        // dropped.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        plain += text[i];
    }
    return plain;
}

/// CR LF and CR as the control breaks them: a line break where `crBreaks`, else a blank.
QString Lines(QString text, bool crBreaks) {
    // Pairs go first; otherwise the CR of a CR LF would become a break or a blank of its own.
    // "A\r\nB" gives two lines either way, while "A\rB" gives two lines or "A B".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(QLatin1Char('\r'), crBreaks ? QLatin1Char('\n') : QLatin1Char(' '));
}

bool IsRichText(const QLabel& label) {
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

std::optional<Caption> CaptionOf(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        // Rich text is passed over because the measurement takes plain text and would count the
        // tags as letters.
        if (label->text().isEmpty() || IsRichText(*label))
            return std::nullopt;
        // The label's margin is not part of contentsRect, so it is taken off on each side here.
        const int margin = label->margin();
        const int wrap = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        return Caption{Lines(label->text(), false), label->font(),
                       label->contentsRect().adjusted(margin, margin, -margin, -margin),
                       int(label->alignment()) | wrap};
    }
    // Comes before the button test, so that these controls are judged by their Caption property
    // even if they are buttons as well.
    if (IsDisplayControl(w)) {
        // A control without a usable Font property is measured in its widget font.
        const QFont font =
            w.property("Font").canConvert<QFont>() ? w.property("Font").value<QFont>() : w.font();
        return Caption{Lines(WithoutAccessKeys(w.property("Caption").toString()), true), font,
                       w.rect(), Qt::AlignCenter};
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        const QStyle* s = w.style();
        // For check boxes and radio buttons only the left edge moves, past the indicator and its
        // gap. At 100 px wide, with an indicator of 13 and a gap of 6, 81 px remain for the text.
        QRect box = w.rect();
        if (qobject_cast<const QCheckBox*>(&w))
            box.setLeft(s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &w) +
                        s->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &w));
        else if (qobject_cast<const QRadioButton*>(&w))
            box.setLeft(s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &w) +
                        s->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &w));
        else if (qobject_cast<const QPushButton*>(&w)) {
            // The text keeps 2 px clear at each side and 1 px above and below: a button of 80 x 24
            // leaves 76 x 22. An icon 16 px wide then takes another 20, which leaves 56.
            box.adjust(2, 1, -2, -1);
            if (!button->icon().isNull())
                box.setLeft(box.left() + button->iconSize().width() + 4);
            // Push buttons return here because they centre their text, and only the class named
            // above breaks it at a CR.
            return Caption{Lines(WithoutAccessKeys(button->text()), w.inherits(ButtonClass)),
                           w.font(), box, Qt::AlignCenter};
        }
        return Caption{Lines(WithoutAccessKeys(button->text()), false), w.font(), box,
                       Qt::AlignLeft | Qt::AlignVCenter};
    }
    if (auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        // The title starts a little inside the frame's border and runs to its right edge.
        QStyleOptionGroupBox option;
        // initFrom fills in only the general state, so the title and the part asked for must be
        // set by hand before the style can place it.
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = w.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, frame);
        // The style sizes the title's rectangle from the title itself, so measuring against that
        // would prove little. A title starting at 8 in a frame 120 wide gets 112 px, and at least
        // one line of the font in height.
        const QRect box(title.left(), title.top(), w.width() - title.left(),
                        std::max(title.height(), QFontMetrics(w.font()).height()));
        return Caption{Lines(WithoutAccessKeys(frame->title()), false), w.font(), box,
                       Qt::AlignLeft | Qt::AlignTop};
    }
    // Other kinds of widget have no caption that is measured here.
    return std::nullopt;
}

/// Where the text lands in its box, at the size it needs.
QRect TextRect(const Caption& c, QSize needed) {
    // Only the alignment bits may go in, not the wrap flag. Text of 40 x 10 centred in a box of
    // 100 x 20 at the origin lands at 30,5.
    return QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(c.flags & AlignmentBits), needed,
                               c.box);
}

/// The size the caption needs, to the nearest pixel: a wrapped one at the box's width (a word
/// longer than the width makes it wider). The last line counts down to its baseline: a
/// descender may touch the edge.
QSize Needed(const Caption& c) {
    const QFontMetricsF metrics(c.font);
    const bool wraps = (c.flags & Qt::TextWordWrap) != 0;
    // Unwrapped text gets a width it will not reach, so that only its own line breaks start a new
    // line. A wrapped one gets at least 1 px, as margins can leave a box with no width or a
    // negative one.
    const qreal width = wraps ? std::max(1, c.box.width()) : qreal(1 << 20);
    const QRectF bounds = metrics.boundingRect(
        QRectF(0, 0, width, 1 << 20), (wraps ? Qt::TextWordWrap : 0) | Qt::AlignLeft, c.text);
    // A height of 15.6 with a descent of 3.2 gives 12.4, rounded to 12, so a box 12 px high is
    // enough.
    return {qRound(bounds.width()), qRound(bounds.height() - metrics.descent())};
}

QString Quoted(const QString& text) {
    QString shown = text;
    // Keeps each fault on one line of the test's output.
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

/// A visible control that lies over `area` of `w` (in w's coordinates): a child of w, or a
/// sibling stacked above it. The labels a picture lays over itself (its scales, its readouts)
/// are the picture's drawing, not controls.
const QWidget* CoveringControl(const QWidget& w, const QRect& area) {
    // Only direct children matter, since deeper ones are clipped to them. Names starting with qt_
    // belong to parts that Qt makes itself.
    for (const QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->objectName().startsWith(QLatin1String("qt_")) &&
            child->geometry().intersects(area))
            return child;
    const QWidget* parent = w.parentWidget();
    // A window has no siblings that could be stacked over it within a parent.
    if (!parent || w.isWindow())
        return nullptr;
    // Sibling geometry is in the parent's coordinates, so the area is moved there before it is
    // compared.
    const QRect inParent = area.translated(w.pos());
    const QObjectList& siblings = parent->children();
    // Qt keeps child widgets in stacking order with the topmost last, so only those after w can
    // cover it.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&w)) + 1; i < siblings.size(); ++i) {
        auto* above = qobject_cast<const QWidget*>(siblings[i]);
        // Widgets that let the mouse through are taken as overlays that only draw, and do not
        // count as covering.
        if (!above || above->isWindow() || !above->isVisible() ||
            above->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (qobject_cast<const QLabel*>(above) && parent->inherits(PictureClass))
            continue;
        if (above->geometry().intersects(inParent))
            return above;
    }
    return nullptr;
}

/// The faults of one caption: cut by its box, or covered.
void CheckCaption(const QWidget& w, const Caption& c, QStringList& faults) {
    // The tests form a chain, so a caption yields one fault at most: width first, then height, and
    // covering only for text that fits its box.
    const QSize needed = Needed(c);
    const QString name = w.objectName();
    if (needed.width() > c.box.width())
        faults << QStringLiteral("%1 %2: needs %3 px, has %4")
                      .arg(name, Quoted(c.text))
                      .arg(needed.width())
                      .arg(c.box.width());
    else if (needed.height() > c.box.height())
        faults << QStringLiteral("%1 %2: needs %3 px of height, has %4")
                      .arg(name, Quoted(c.text))
                      .arg(needed.height())
                      .arg(c.box.height());
    else if (const QWidget* over = CoveringControl(w, TextRect(c, needed)))
        faults << QStringLiteral("%1 %2: covered by %3")
                      .arg(name, Quoted(c.text),
                           over->objectName().isEmpty()
                               ? QString::fromLatin1(over->metaObject()->className())
                               : over->objectName());
}

/// The headings of a grid's two headers against their sections.
void CheckHeadings(const QTableView& grid, QStringList& faults) {
    const QAbstractItemModel* model = grid.model();
    // A grid without a model has no headings to ask for.
    if (!model)
        return;
    for (const QHeaderView* header : {grid.horizontalHeader(), grid.verticalHeader()}) {
        if (!header->isVisible())
            continue;
        // A heading that the grid paints over its header (a merged one) is its own drawing.
        const bool overlaid =
            std::any_of(grid.children().begin(), grid.children().end(), [&](const QObject* o) {
                // One visible overlay touching the header is enough to leave out the whole header,
                // not just the sections beneath it.
                auto* overlay = qobject_cast<const QWidget*>(o);
                return overlay && overlay != header && overlay->isVisible() &&
                       overlay->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                       overlay->geometry().intersects(header->geometry());
            });
        if (overlaid)
            continue;
        // Taken off on both sides: a section of 60 px with a margin of 4 leaves 52 for the text.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        // s is the logical section, which matches the model's column or row even after the user
        // has moved sections.
        for (int s = 0; s < header->count(); ++s) {
            if (header->isSectionHidden(s) || header->sectionSize(s) <= 0)
                continue;
            const QString text =
                model->headerData(s, header->orientation(), Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty())
                continue;
            // A model that gives no alignment yields 0 here, and the heading then counts as
            // unwrapped.
            const int align =
                model->headerData(s, header->orientation(), Qt::TextAlignmentRole).toInt();
            // The viewport position takes scrolling into account, so the rectangle lies where the
            // section is drawn now.
            const QRect section = header->orientation() == Qt::Horizontal
                                      ? QRect(header->sectionViewportPosition(s), 0,
                                              header->sectionSize(s), header->height())
                                      : QRect(0, header->sectionViewportPosition(s),
                                              header->width(), header->sectionSize(s));
            // Sections scrolled wholly out of view are skipped; one that shows in part is measured
            // at its full size.
            if (!header->viewport()->rect().intersects(section))
                continue;
            // The heading wraps only if the model's alignment asks for it. Without that, a heading
            // wider than its section is a fault even when the header is high enough for two lines.
            const Caption c{
                Lines(text, true), header->font(), section.adjusted(margin, 0, -margin, 0),
                (align & AlignmentBits) | (align & Qt::TextWordWrap) | Qt::AlignVCenter};
            const QSize needed = Needed(c);
            const QString where =
                QStringLiteral("%1 heading %2 %3")
                    .arg(grid.objectName())
                    .arg(header->orientation() == Qt::Horizontal ? QStringLiteral("column")
                                                                 : QStringLiteral("line"))
                    .arg(s + 1);
            // Width is judged before height, and one heading gives one fault at most.
            if (needed.width() > c.box.width())
                faults << QStringLiteral("%1 %2: needs %3 px, has %4")
                              .arg(where, Quoted(text))
                              .arg(needed.width())
                              .arg(c.box.width());
            else if (needed.height() > c.box.height())
                faults << QStringLiteral("%1 %2: needs %3 px of height, has %4")
                              .arg(where, Quoted(text))
                              .arg(needed.height())
                              .arg(c.box.height());
        }
    }
}

/// A mark that a picture does not show: the pictures park what they leave out beyond their
/// edges (the bar meters' unused scale labels, a max-hold line or a marker symbol whose level
/// lies off the scale). Only marks that take no input; a control is never parked.
bool ParkedOutOfView(const QWidget& w) {
    const QWidget* parent = w.parentWidget();
    const bool mark =
        qobject_cast<const QLabel*>(&w) || w.testAttribute(Qt::WA_TransparentForMouseEvents);
    // On a picture 200 px wide, a label starting at 250 is parked. One at 190 that is 20 wide
    // still touches the picture and goes on to be checked.
    return mark && parent && parent->inherits(PictureClass) &&
           !parent->rect().intersects(w.geometry());
}

/// What the control shows, in its parent's coordinates: a label's text on a picture, else the
/// whole control.
QRect ShownArea(const QWidget& w) {
    const auto* label = qobject_cast<const QLabel*>(&w);
    // A label on a picture is often larger than its text, and its empty part may hang over the
    // edge without harm. Everything else counts with its full geometry.
    if (!label || label->text().isEmpty() || !w.parentWidget() ||
        !w.parentWidget()->inherits(PictureClass))
        return w.geometry();
    const QRect text = QStyle::alignedRect(
        label->layoutDirection(), label->alignment(),
        QFontMetrics(label->font()).boundingRect(label->text()).size(), label->contentsRect());
    // Moved to the parent's coordinates and clipped to the label, since text beyond the label is
    // not drawn. A left-aligned text of 30 px in a label from 150 to 250 shows only up to 180,
    // inside a picture of 200.
    return text.translated(w.pos()) & w.geometry();
}

/// The caption a screen reader should say for the control; nothing when it shows none.
std::optional<QString> ShownText(const QWidget& w) {
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        // A label with a picture shows no text that could be compared.
        if (!label->pixmap().isNull() || label->text().isEmpty())
            return std::nullopt;
        // Rich text yields nothing, because its tags would never match what is read out.
        return IsRichText(*label) ? std::nullopt : std::optional(label->text());
    }
    if (IsDisplayControl(w)) {
        const QString caption = WithoutAccessKeys(w.property("Caption").toString());
        return caption.isEmpty() ? std::nullopt : std::optional(caption);
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(&w))
        return button->text().isEmpty() ? std::nullopt
                                        : std::optional(WithoutAccessKeys(button->text()));
    if (auto* frame = qobject_cast<const QGroupBox*>(&w))
        return frame->title().isEmpty() ? std::nullopt
                                        : std::optional(WithoutAccessKeys(frame->title()));
    // Reached only by a window that is none of the kinds above; its title stands for the caption.
    if (w.isWindow())
        return w.windowTitle().isEmpty() ? std::nullopt : std::optional(w.windowTitle());
    return std::nullopt;
}

/// Texts compared as a reader says them: access keys out, line breaks as blanks.
QString Spoken(const QString& text) {
    // simplified() also trims the ends and joins runs of blanks, so "Max\nhold" and "Max hold"
    // compare equal. Both sides of a comparison must pass through here.
    return WithoutAccessKeys(text).simplified();
}

/// A control a screen reader stops at that has no caption of its own to say.
bool WantsAName(const QWidget& w, QAccessible::Role role) {
    // Buttons are listed because one that shows only an icon has no caption to fall back on.
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
        return true;
    default:
        // The role does not settle it for a picture box, so the class decides.
        return w.inherits(PictureClass);
    }
}

} // namespace

// Searches all levels below the window but not the window itself. Comparing window() leaves out
// dialogs and popups that are children of this window yet stand on their own.
QList<const QWidget*> NamedVisibleControls(const QWidget& window) {
    QList<const QWidget*> controls;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (w->isVisible() && w->window() == &window && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(QLatin1String("qt_")) && !ParkedOutOfView(*w))
            controls << w;
    return controls;
}

QStringList CutCaptions(const QWidget& window) {
    QStringList faults;
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        // What sits directly in a tab bar is the bar's own, such as its scroll buttons, and is not
        // checked.
        if (!w->isVisible() || w->window() != &window || ParkedOutOfView(*w) ||
            qobject_cast<const QTabBar*>(w->parentWidget()))
            continue;
        // Headings are checked in addition to the caption test below, and only for a grid with a
        // name, since the faults are reported under it.
        if (auto* grid = qobject_cast<const QTableView*>(w); grid && !w->objectName().isEmpty())
            CheckHeadings(*grid, faults);
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // A caption of blanks alone shows nothing that could be cut.
        if (const std::optional<Caption> c = CaptionOf(*w); c && !c->text.trimmed().isEmpty())
            CheckCaption(*w, *c, faults);
    }
    return faults;
}

// Measures one row of the model against the present column widths and row height. A row outside
// the model gives an empty list, just as a row without faults does, so the caller must pass one
// that exists.
QStringList CutCells(const QTableView& grid, int row) {
    QStringList faults;
    const QAbstractItemModel* model = grid.model();
    if (!model || row < 0 || row >= model->rowCount())
        return faults;
    // The item view's text margin each side and the grid line.
    const int margin =
        2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex cell = model->index(row, c);
        const QString text = cell.data(Qt::DisplayRole).toString();
        // A hidden column has no width, so its text would otherwise count as cut.
        if (text.trimmed().isEmpty() || grid.isColumnHidden(c))
            continue;
        // The model may give a cell a font of its own, for instance a bold one, which needs more
        // room than the grid's.
        const QVariant font = cell.data(Qt::FontRole);
        // The text may wrap, so a long one mostly shows as too high; only a word longer than the
        // column makes it too wide. With a focus margin of 2 the sides take 2 * (2 + 1) + 1 = 7
        // px, so a column of 80 leaves 73.
        const Caption caption{Lines(text, true),
                              font.canConvert<QFont>() ? font.value<QFont>() : grid.font(),
                              QRect(0, 0, grid.columnWidth(c) - margin, grid.rowHeight(row)),
                              Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap};
        const QSize needed = Needed(caption);
        if (needed.width() > caption.box.width() || needed.height() > caption.box.height())
            faults << QStringLiteral("%1 line %2 column %3 %4: needs %5 x %6 px, has %7 x %8")
                          .arg(grid.objectName())
                          .arg(row + 1)
                          .arg(c)
                          .arg(Quoted(text))
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(caption.box.width())
                          .arg(caption.box.height());
    }
    return faults;
}

// Checks every entry and not just the chosen one, as the user may pick any of them. The measure is
// the closed box's text field, not the list that drops down.
QStringList CutComboEntries(const QWidget& window) {
    QStringList cut;
    for (const QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->window() != &window)
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // initFrom does not set these two, and the style uses them to place the text field.
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        const int has =
            combo->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                .width();
        const QFontMetrics metrics(combo->font());
        for (int i = 0; i < combo->count(); ++i) {
            const int needed = metrics.horizontalAdvance(combo->itemText(i));
            if (needed > has)
                cut << QStringLiteral("%1 %2: needs %3 px, has %4")
                           .arg(combo->objectName(), Quoted(combo->itemText(i)))
                           .arg(needed)
                           .arg(has);
        }
    }
    return cut;
}

QStringList ControlsOutside(const QWidget& window) {
    QStringList out;
    for (const QWidget* w : NamedVisibleControls(window)) {
        const QWidget* parent = w->parentWidget();
        // A parent named qt_ is one of Qt's own, such as a scroll area's viewport, whose contents
        // may rightly reach beyond it.
        if (!parent || parent->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QRect r = ShownArea(*w);
        // Held against the direct parent, not the window, since that is what clips the control.
        if (!parent->rect().contains(r))
            out << QStringLiteral("%1 in %2 (%3,%4 %5x%6 in %7x%8)")
                       .arg(w->objectName(), parent->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height())
                       .arg(parent->width())
                       .arg(parent->height());
    }
    return out;
}

// Reports only a window that lies partly on the screen. On one of 800 x 600, a frame of 200 x 100
// at 700,0 is a fault; at 900,0 it is taken as hidden on purpose.
QStringList WindowOffScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || !window.isVisible())
        return {};
    // Leaves out taskbars and the like, while the window counts with its title bar and borders.
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // A window parked wholly beyond the screen is one the program hides there.
    if (area.contains(frame) || !area.intersects(frame))
        return {};
    return {QStringLiteral("off the screen (%1,%2 %3x%4 on %5x%6)")
                .arg(frame.x())
                .arg(frame.y())
                .arg(frame.width())
                .arg(frame.height())
                .arg(area.width())
                .arg(area.height())};
}

// Compares what a screen reader is told with what the control shows. A matching caption settles
// the matter, and a control gives one fault at most.
QStringList AccessibleNameFaults(const QWidget& window) {
    QStringList faults;
    QList<const QWidget*> controls = NamedVisibleControls(window);
    // The window is not among its own children, so it is added by hand to have its title checked.
    if (window.isVisible() && !window.objectName().isEmpty())
        controls.prepend(&window);
    for (const QWidget* w : controls) {
        QAccessibleInterface* reader =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
        if (!reader)
            continue;
        // simplified() turns a CR into a blank, so the CR test below has to ask for the raw name
        // again.
        const QString name = Spoken(reader->text(QAccessible::Name));
        const std::optional<QString> shown = ShownText(*w);
        const QString control = w->objectName();
        // A reader says a CR as no break at all: a caption drawn on two lines reads on two.
        if (reader->text(QAccessible::Name).contains(QLatin1Char('\r'))) {
            faults
                << QStringLiteral("%1: reads a carriage return in %2").arg(control, Quoted(name));
            continue;
        }
        // Tested before the control name, so a button "Start" that shows "Start" is no fault.
        if (shown && Spoken(*shown) == name)
            continue;
        // A name equal to the object name is an identifier from the code, reported as such whether
        // or not the control shows a caption.
        if (!name.isEmpty() && name == control)
            faults << QStringLiteral("%1: reads its control name").arg(control);
        else if (shown)
            faults << QStringLiteral("%1: reads %2, shows %3")
                          .arg(control, Quoted(name), Quoted(Spoken(*shown)));
        else if (name.isEmpty() && WantsAName(*w, reader->role()))
            faults << QStringLiteral("%1: has no name").arg(control);
    }
    return faults;
}

} // namespace window_checks
