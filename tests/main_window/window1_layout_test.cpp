/*
 * Holds Window1 to a table of its widget controls, giving each one's object name, class,
 * rectangle, anchored edges and text in creation order. The first test checks the built window
 * against the table, and the resize test uses the same table to predict every control's rectangle
 * after a resize from its anchored edges. The other tests check fonts, colours, enabled and
 * visible states, the serial control's settings, the focus chain, the default button, the grouping
 * of each side's controls and globals into a Pane, and that closing deletes the window. Each test
 * creates a TestEnvironment first and takes the window from instance<Window1>().
 */
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using testing_support::TestEnvironment;

// A control held only at the left and top keeps its place, a right edge without the left moves it
// with the width, a bottom edge without the top moves it with the height, and top with bottom
// stretches its height. No set holds both left and right, so no width follows the window.
const Edges LT = Edge::Left | Edge::Top;
const Edges TR = Edge::Top | Edge::Right;
const Edges LTB = Edge::Left | Edge::Top | Edge::Bottom;
const Edges TRB = Edge::Top | Edge::Right | Edge::Bottom;
const Edges LB = Edge::Left | Edge::Bottom;

// One row of the table; an empty text means the control starts with no text, while nullptr means
// its text is not checked.
struct ControlCase {
    const char* name;
    const char* kind;  // class of the control
    QRect rect;
    Edges edges;
    const char* text;  // label text or button caption; nullptr when the control has none
};

// The fifty controls in creation order (the serial control, number 46, is no
// widget and is checked on its own).
const ControlCase controls[] = {
    {"SerAuswahl", "Popup", {23, 85, 215, 20}, LT, nullptr},
    {"PushButtonConnect", "QPushButton", {23, 126, 100, 20}, LT, "CONNECT"},
    {"PushButtonReScan", "QPushButton", {135, 126, 104, 20}, LT, "Re-Scan Serial"},
    {"LabelSeriellerPort", "QLabel", {23, 61, 162, 20}, LT, "Seriellen Port wählen"},
    {"LabelTalvorenPc", "QLabel", {23, 4, 179, 29}, LT, "TalvorenPC"},
    {"PopupBaud", "Popup", {418, 31, 95, 20}, TR, nullptr},
    {"LabelBaud", "QLabel", {344, 31, 62, 20}, TR, "Baud"},
    {"PopupBits", "Popup", {418, 62, 95, 20}, TR, nullptr},
    {"LabelBits", "QLabel", {344, 63, 62, 20}, TR, "Bits"},
    {"PopupParity", "Popup", {418, 93, 95, 19}, TR, nullptr},
    {"LabelParity", "QLabel", {336, 94, 70, 20}, TR, "Parity"},
    {"PopupStopBit", "Popup", {418, 126, 95, 20}, TR, nullptr},
    {"LabelStopBit", "QLabel", {344, 126, 62, 20}, TR, "Stop Bit"},
    {"PopupDTR", "Popup", {649, 31, 69, 20}, TR, nullptr},
    {"LabelDtr", "QLabel", {573, 32, 68, 20}, TR, "DTR / DSR"},
    {"PopupCTS", "Popup", {649, 60, 69, 20}, TR, nullptr},
    {"LabelCts", "QLabel", {573, 61, 68, 20}, TR, "CTS / RTS"},
    {"PopupXON", "Popup", {649, 94, 69, 20}, TR, nullptr},
    {"LabelXon", "QLabel", {564, 94, 77, 20}, TR, "XON / XOFF"},
    {"LabelQuelle", "QLabel", {135, 172, 87, 25}, LT, "Quelle"},
    {"LabelZiel", "QLabel", {519, 172, 90, 25}, TR, "Ziel"},
    {"Line1", "SeparatorLine", {20, 165, 691, 3}, {}, nullptr},
    {"PopupMenuZiel", "Popup", {419, 220, 110, 20}, TR, nullptr},
    {"LabelLaufwerkZiel", "QLabel", {434, 195, 122, 20}, TR, "Laufwerk Ziel"},
    {"PopupMenuQuelle", "Popup", {20, 220, 110, 20}, LT, nullptr},
    {"LabelLaufwerkQuelle", "QLabel", {20, 195, 100, 20}, LT, "Laufwerk Quelle"},
    {"ListboxQuelle", "PaneList", {23, 302, 318, 276}, LTB, nullptr},
    {"ListboxZiel", "PaneList", {400, 302, 318, 276}, TRB, nullptr},
    {"LabelLaufwerkInfoQuelle", "QLabel", {218, 195, 100, 20}, LT, "Laufwerk Info"},
    {"LabelLaufwerkInfoZiel", "QLabel", {634, 195, 91, 20}, TR, "Laufwerk Info"},
    {"PopupMenuInfoQuelle", "Popup", {142, 220, 178, 20}, LT, nullptr},
    {"PopupMenuInfoZiel", "Popup", {540, 220, 178, 20}, TR, nullptr},
    {"PopupMenuExtQuelle", "Popup", {20, 535, 90, 70}, LTB, nullptr},
    {"PopupMenuExtZiel", "Popup", {628, 535, 90, 70}, TRB, nullptr},
    {"TextFieldKBQuelle", "QLineEdit", {250, 250, 70, 21}, LT, ""},
    {"TextFieldKBZiel", "QLineEdit", {648, 250, 70, 21}, TR, ""},
    {"LabelSelectKbZiel", "QLabel", {581, 250, 59, 20}, TR, "Select.KB"},
    {"LabelSelectKbQuelle", "QLabel", {179, 252, 59, 20}, LT, "Select.KB"},
    {"ImageWell1", "PictureWell", {260, 55, 43, 72}, LT, nullptr},
    {"LabelBatterie", "QLabel", {248, 31, 67, 21}, LT, "Batterie"},
    {"PopupMenuVolumeQuelle", "Popup", {20, 278, 300, 20}, LT, nullptr},
    {"PopupMenuVolumeZiel", "Popup", {418, 278, 300, 20}, TR, nullptr},
    {"LabelRom", "QLabel", {255, 126, 55, 20}, LT, ""},
    {"PopupMenuDruck", "Popup", {649, 126, 69, 20}, TR, nullptr},
    {"LabelDruck", "QLabel", {525, 126, 119, 20}, TR, "Druck Höhe/Zeilen"},
    {"ImageWell2", "PictureWell", {353, 334, 44, 35}, LT, nullptr},
    {"ImageWell3", "PictureWell", {353, 302, 44, 35}, LT, nullptr},
    {"LabelDateimanager", "QLabel", {23, 30, 195, 20}, LT, "der PC-1600 Dateimanager"},
    {"ImageWellTrash", "PictureWell", {350, 523, 44, 55}, LB, nullptr},
};

// Searches all descendants of the content widget by object name and gives nullptr when there is no
// such widget.
QWidget* control(Window1& w, const char* name) { return w.content()->findChild<QWidget*>(QLatin1String(name)); }

TEST(Window1Layout, EveryControlHasItsNameKindGeometryAnchorsAndText)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();
    // The laid-out content size, to which the resize test later returns.
    ASSERT_EQ(w.content()->size(), QSize(746, 625));

    // The controls are the content's direct children, in creation order.
    QStringList created;
    // children() keeps insertion order; keeping only widgets leaves the controls in the order they
    // were created.
    for (QObject* child : w.content()->children())
        if (child->isWidgetType())
            created << child->objectName();
    QStringList expected;
    for (const ControlCase& c : controls)
        expected << QLatin1String(c.name);
    EXPECT_EQ(created, expected);

    for (const ControlCase& c : controls) {
        SCOPED_TRACE(c.name);
        QWidget* widget = control(w, c.name);
        ASSERT_NE(widget, nullptr);
        // The class name must match exactly, so a subclass of the expected class fails.
        EXPECT_STREQ(widget->metaObject()->className(), c.kind);
        EXPECT_EQ(widget->geometry(), c.rect);
        EXPECT_EQ(w.anchors().edgesOf(widget), c.edges);
        // Every control lies wholly inside the content area at the laid-out size.
        EXPECT_TRUE(w.content()->rect().contains(widget->geometry()));
        // Labels with text must show it as plain text on one line; LabelRom's empty text is
        // checked like any other.
        if (auto* label = qobject_cast<QLabel*>(widget); label && c.text) {
            EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            EXPECT_FALSE(label->wordWrap());
        }
        // Buttons and fields always have text in the table, so their checks need no nullptr test.
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        }
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            EXPECT_EQ(field->text(), QString::fromUtf8(c.text));
        }
    }
    // The members are the named controls.
    EXPECT_EQ(control(w, "ListboxQuelle"), w.ListboxQuelle);
    EXPECT_EQ(control(w, "PopupMenuExtZiel"), w.PopupMenuExtZiel);
    EXPECT_EQ(control(w, "ImageWellTrash"), w.ImageWellTrash);
    EXPECT_EQ(control(w, "Line1"), w.Line1);

    // The lowest edge is the extension filters', 20 pixels above the bottom.
    int lowest = 0;
    // QRect::bottom() is top + height - 1, so adding 1 gives the lower edge: the extension filters
    // reach 535 + 70 = 605, below the lists and the trash at 302 + 276 = 523 + 55 = 578, and 625 -
    // 605 = 20.
    for (const ControlCase& c : controls)
        lowest = std::max(lowest, c.rect.bottom() + 1);
    EXPECT_EQ(lowest, 605);
}

TEST(Window1Layout, ControlSettingsAsLaidOut)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();

    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowTitle().isEmpty());
    // The window offers minimize and close but no maximize.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.content()->minimumSize(), QSize(64, 64));
    EXPECT_EQ(w.content()->maximumSize(), QSize(32000, 32000));

    // Fonts and colours of the header and the pane headings.
    EXPECT_EQ(w.LabelTalvorenPc->font().pixelSize(), 22);
    EXPECT_TRUE(w.LabelTalvorenPc->font().bold());
    EXPECT_EQ(w.LabelTalvorenPc->palette().color(QPalette::WindowText), QColor(66, 66, 66));
    EXPECT_EQ(w.LabelDateimanager->palette().color(QPalette::WindowText), QColor(121, 121, 121));
    EXPECT_EQ(w.LabelBaud->palette().color(QPalette::WindowText), QColor(Qt::black));
    for (QLabel* heading : {w.LabelQuelle, w.LabelZiel}) {
        EXPECT_EQ(heading->font().pixelSize(), 16);
        EXPECT_TRUE(heading->alignment() & Qt::AlignHCenter);
    }
    EXPECT_FALSE(w.LabelSeriellerPort->font().bold());

    // Alignments that differ between the twins.
    EXPECT_TRUE(w.LabelLaufwerkInfoQuelle->alignment() & Qt::AlignRight);
    EXPECT_TRUE(w.LabelLaufwerkInfoZiel->alignment() & Qt::AlignLeft);
    for (QLabel* right : {w.LabelBaud, w.LabelBits, w.LabelParity, w.LabelStopBit, w.LabelDtr, w.LabelCts, w.LabelXon})
        EXPECT_TRUE(right->alignment() & Qt::AlignRight) << right->objectName().toStdString();
    for (QLabel* centred : {w.LabelBatterie, w.LabelRom})
        EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter) << centred->objectName().toStdString();

    // The connect button is the default button.
    EXPECT_TRUE(w.PushButtonConnect->isDefault());

    // The info lists start disabled with no row selected; all else enabled.
    EXPECT_FALSE(w.PopupMenuInfoQuelle->isEnabled());
    EXPECT_FALSE(w.PopupMenuInfoZiel->isEnabled());
    EXPECT_TRUE(w.PopupMenuQuelle->isEnabled());

    // Selected-size fields.
    for (QLineEdit* field : {w.TextFieldKBQuelle, w.TextFieldKBZiel}) {
        EXPECT_TRUE(field->isReadOnly());
        EXPECT_TRUE(field->alignment() & Qt::AlignRight);
        EXPECT_TRUE(field->hasFrame());
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(field->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // Pane lists.
    for (PaneList* list : {w.ListboxQuelle, w.ListboxZiel}) {
        EXPECT_EQ(list->ListCount(), 0);
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        EXPECT_TRUE(list->dragEnabled());
        EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // Picture wells: initial pictures and visibility.
    EXPECT_EQ(w.ImageWell1->Image().cacheKey(), Batterie_00().cacheKey());
    EXPECT_EQ(w.ImageWell2->Image().cacheKey(), left_().cacheKey());
    EXPECT_EQ(w.ImageWell3->Image().cacheKey(), right().cacheKey());
    EXPECT_EQ(w.ImageWellTrash->Image().cacheKey(), trash().cacheKey());
    EXPECT_TRUE(w.ImageWell1->isVisible());
    EXPECT_TRUE(w.ImageWellTrash->isVisible());
    // The arrow wells start hidden while the battery and trash wells are shown.
    EXPECT_FALSE(w.ImageWell2->isVisible());
    EXPECT_FALSE(w.ImageWell3->isVisible());

    // The separator falls by two pixels from left to right.
    EXPECT_EQ(w.Line1->from(), QPoint(20, 165));
    EXPECT_EQ(w.Line1->to(), QPoint(710, 167));

    // The serial control: laid-out line settings, no port bound.
    EXPECT_FALSE(w.TestSerial1.isBound());
    EXPECT_FALSE(w.TestSerial1.isOpen());
    EXPECT_EQ(w.TestSerial1.baud(), 9600);
    EXPECT_EQ(w.TestSerial1.bits(), 8);
    EXPECT_EQ(w.TestSerial1.parity(), 0);
    EXPECT_EQ(w.TestSerial1.stop(), 0);
    EXPECT_FALSE(w.TestSerial1.xon());
    EXPECT_FALSE(w.TestSerial1.cts());
    EXPECT_FALSE(w.TestSerial1.dtr());

    // Properties.
    EXPECT_EQ(w.Anzahl, 1);
    EXPECT_TRUE(w.DragQuelle.isEmpty());
    EXPECT_EQ(w.Remove, 0);
}

TEST(Window1Layout, ResizingKeepsEachControlAtItsAnchoredEdges)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();
    // The frame is the window size minus the content size, so resizing to a content size plus the
    // frame gives exactly that content size.
    const QSize frame = w.size() - w.content()->size();

    // Predicts each control's rectangle from its laid-out one: right-only anchors move by dx,
    // bottom-only by dy, and top with bottom grows the height by dy, never below zero.
    auto expectPlaced = [&](int dx, int dy) {
        for (const ControlCase& c : controls) {
            SCOPED_TRACE(c.name);
            const QWidget* widget = control(w, c.name);
            QRect r = c.rect;
            if (c.edges.testFlag(Edge::Right) && !c.edges.testFlag(Edge::Left))
                r.translate(dx, 0);
            if (c.edges.testFlag(Edge::Bottom) && !c.edges.testFlag(Edge::Top))
                r.translate(0, dy);
            if (c.edges.testFlag(Edge::Top) && c.edges.testFlag(Edge::Bottom))
                r.setHeight(std::max(0, r.height() + dy));
            EXPECT_EQ(widget->geometry(), r);
        }
    };

    w.resize(QSize(846, 705) + frame);
    ASSERT_EQ(w.content()->size(), QSize(846, 705));
    expectPlaced(100, 80);
    // The gap between the pane lists grows; the source pane stays.
    EXPECT_EQ(w.ListboxZiel->x() - (w.ListboxQuelle->x() + w.ListboxQuelle->width()), 159);
    // Anchored at top and bottom, the list grows by dy: 276 + 80 = 356.
    EXPECT_EQ(w.ListboxQuelle->height(), 356);
    // The trash, held at the bottom only, moves down by 80: 523 + 80 = 603.
    EXPECT_EQ(w.ImageWellTrash->y(), 603);

    // Smaller than laid out: the heights that follow the window stop at zero.
    w.resize(QSize(300, 200) + frame);
    ASSERT_EQ(w.content()->size(), QSize(300, 200));
    expectPlaced(-446, -425);
    EXPECT_EQ(w.ListboxQuelle->height(), 0);

    // Back at the laid-out size, everything is where it was laid out.
    w.resize(QSize(746, 625) + frame);
    expectPlaced(0, 0);

    // A well whose size a handler changed keeps that size when the window
    // is resized.
    w.ImageWellTrash->resize(44, 50);
    w.resize(QSize(746, 645) + frame);
    EXPECT_EQ(w.ImageWellTrash->geometry(), QRect(350, 543, 44, 50));
}

TEST(Window1Layout, OverlappingFilterAndListStayUsable)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();

    // The filter's drop-down sits at the bottom of its area, below the list;
    // the part of its area over the list's corner leaves clicks to the list.
    struct Point {
        QPoint at;
        QWidget* owner;
    };
    // The filter's area runs from y 535 to 604 and the list's from 302 to 577: points at 540 and
    // 575 lie in both and must reach the list, while 595 lies below the list and reaches the
    // filter.
    const Point points[] = {
        {{60, 540}, w.ListboxQuelle},
        {{60, 575}, w.ListboxQuelle},
        {{60, 595}, w.PopupMenuExtQuelle},
        {{680, 540}, w.ListboxZiel},
        {{680, 595}, w.PopupMenuExtZiel},
    };
    for (const Point& p : points) {
        QWidget* hit = w.content()->childAt(p.at);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(hit == p.owner || p.owner->isAncestorOf(hit))
            << p.at.x() << "," << p.at.y() << " hit " << hit->objectName().toStdString();
    }
}

TEST(Window1Layout, FocusFollowsTheCreationOrder)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();

    // The controls that take the keyboard focus, in creation order.
    const QStringList expected = {
        "SerAuswahl", "PushButtonConnect", "PushButtonReScan", "PopupBaud", "PopupBits", "PopupParity",
        "PopupStopBit", "PopupDTR", "PopupCTS", "PopupXON", "PopupMenuZiel", "PopupMenuQuelle",
        "ListboxQuelle", "ListboxZiel", "PopupMenuExtQuelle", "PopupMenuExtZiel", "TextFieldKBQuelle",
        "TextFieldKBZiel", "PopupMenuVolumeQuelle", "PopupMenuVolumeZiel", "PopupMenuDruck",
    };
    // Starts at the combo box inside SerAuswahl, which takes the focus for it, and follows
    // nextInFocusChain until it returns there. Each enabled, visible widget that accepts tab focus
    // is traced up to its direct child of the content, and repeats in a row are dropped so a
    // control with several focusable parts counts once. The limit of 100 stops a chain that never
    // returns to the start.
    QStringList chain;
    QWidget* start = w.SerAuswahl->comboBox();
    QWidget* next = start;
    do {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
            QWidget* owner = next;
            while (owner->parentWidget() != w.content())
                owner = owner->parentWidget();
            if (chain.isEmpty() || chain.last() != owner->objectName())
                chain << owner->objectName();
        }
        next = next->nextInFocusChain();
    } while (next != start && chain.size() < 100);
    EXPECT_EQ(chain, expected);
}

TEST(Window1Layout, ReturnPressesTheDefaultButton)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();
    int presses = 0;
    QObject::connect(w.PushButtonConnect, &QPushButton::clicked, [&] { ++presses; });

    // Sent to the window rather than the button, Return must press the default button; once the
    // button is disabled it is not pressed.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&w, &enter);
    EXPECT_EQ(presses, 1);

    w.PushButtonConnect->setEnabled(false);
    QApplication::sendEvent(&w, &enter);
    EXPECT_EQ(presses, 1);
}

TEST(Window1Layout, PanesGroupEachSidesControlsAndGlobals)
{
    TestEnvironment env;
    Window1& w = instance<Window1>();

    // A Pane bundles one side's controls with its global state; the source side has the left arrow
    // well and its pictures.
    const Window1::Pane quelle = w.pane(Module1::PaneId::Quelle);
    EXPECT_EQ(&quelle.list, w.ListboxQuelle);
    EXPECT_EQ(&quelle.drive, w.PopupMenuQuelle);
    EXPECT_EQ(&quelle.info, w.PopupMenuInfoQuelle);
    EXPECT_EQ(&quelle.extension, w.PopupMenuExtQuelle);
    EXPECT_EQ(&quelle.volume, w.PopupMenuVolumeQuelle);
    EXPECT_EQ(&quelle.selectedSize, w.TextFieldKBQuelle);
    EXPECT_EQ(&quelle.arrow, w.ImageWell2);
    EXPECT_EQ(quelle.arrowPicture().cacheKey(), left_().cacheKey());
    EXPECT_EQ(quelle.arrowPictureRunning().cacheKey(), left_inv().cacheKey());
    // The pane's state refers to the same object as Module1's pane, so changes through either are
    // seen by both.
    EXPECT_EQ(&quelle.state.pfad, &Module1::pane(Module1::PaneId::Quelle).pfad);

    // otherPane of the source side gives the target side with the right arrow and its pictures.
    const Window1::Pane ziel = w.otherPane(Module1::PaneId::Quelle);
    EXPECT_EQ(ziel.id, Module1::PaneId::Ziel);
    EXPECT_EQ(&ziel.list, w.ListboxZiel);
    EXPECT_EQ(&ziel.drive, w.PopupMenuZiel);
    EXPECT_EQ(&ziel.info, w.PopupMenuInfoZiel);
    EXPECT_EQ(&ziel.extension, w.PopupMenuExtZiel);
    EXPECT_EQ(&ziel.volume, w.PopupMenuVolumeZiel);
    EXPECT_EQ(&ziel.selectedSize, w.TextFieldKBZiel);
    EXPECT_EQ(&ziel.arrow, w.ImageWell3);
    EXPECT_EQ(ziel.arrowPicture().cacheKey(), right().cacheKey());
    EXPECT_EQ(ziel.arrowPictureRunning().cacheKey(), right_inv().cacheKey());
    EXPECT_EQ(&ziel.state.pfad, &Module1::pane(Module1::PaneId::Ziel).pfad);
}

TEST(Window1Layout, ClosingDiscardsTheWindow)
{
    TestEnvironment env;
    Window1* first = &instance<Window1>();
    // Closing succeeds and existing<Window1>() is null at once, while the widget itself is deleted
    // later.
    EXPECT_TRUE(first->close());
    EXPECT_EQ(existing<Window1>(), nullptr);
    // Running the deferred deletions removes the closed window before instance<Window1>() builds a
    // new one, which starts with empty lists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Window1& second = instance<Window1>();
    EXPECT_EQ(second.ListboxQuelle->ListCount(), 0);
}

}  // namespace
