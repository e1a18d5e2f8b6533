/*
 * Checks a Popup's selection bookkeeping, its change handler, its mouse-down hook and its layout
 * when it is taller than one row. Recorded wraps a popup whose onChange appends ListIndex() to a
 * list. Each case can therefore compare the final selection and text with the sequence of indexes
 * the handler saw. Each test makes a TestEnvironment before any popup.
 */
#include "main_window/Popup.h"
#include "support/TestEnvironment.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::TestEnvironment;

// A popup with three rows and a change handler that records the selected row
// it sees each time it runs.
struct Recorded {
    Popup popup;
    QList<qint64> seen;
    Recorded()
    {
        popup.resize(100, 20);
        // The handler reads ListIndex() while it runs, so seen holds the selection as it stood
        // during each change. The lambda captures this, so it is tied to this Recorded object.
        popup.onChange = [this] { seen << popup.ListIndex(); };
    }
    void fill()
    {
        for (const char* row : {"OFF", "ON", "AUTO"})
            popup.AddRow(QString::fromLatin1(row));
    }
};

struct PopupCase {
    const char* what;
    std::function<void(Recorded&)> script;
    qint64 listIndex;           // selected row afterwards
    QList<qint64> changes;      // the selected row each change handling saw
    const char* text;           // Text afterwards
};

TEST(Popup, BehavesAsThePopupMenuHandlersExpect)
{
    TestEnvironment env;
    // Each script runs on a fresh Recorded. For example, the missing-row case calls
    // setListIndex(2), which records {2}, then setListIndex(3) on a three-row popup, which keeps 2
    // and records nothing.
    const PopupCase cases[] = {
        {"adding rows selects nothing", [](Recorded& r) { r.fill(); }, -1, {}, ""},
        {"selecting in code runs the change handling at once",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(1); }, 1, {1}, "ON"},
        {"selecting a row of an empty popup does nothing",
         [](Recorded& r) { r.popup.setListIndex(0); }, -1, {}, ""},
        {"selecting a row the popup does not have does nothing",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(2); r.popup.setListIndex(3); }, 2, {2}, "AUTO"},
        {"selecting the selected row again changes nothing",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(0); r.popup.setListIndex(0); }, 0, {0}, "OFF"},
        {"row -1 takes the selection away and is reported",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(1); r.popup.setListIndex(-1); }, -1, {1, -1}, ""},
        {"adding a row keeps the selection",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(2); r.popup.AddRow("MORE"); }, 2, {2}, "AUTO"},
        {"removing all rows of a selected popup is a change to -1",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(0); r.popup.DeleteAllRows(); }, -1, {0, -1}, ""},
        {"removing all rows of an unselected popup is no change",
         [](Recorded& r) { r.fill(); r.popup.DeleteAllRows(); }, -1, {}, ""},
        {"rows added after removing all select nothing",
         [](Recorded& r) { r.fill(); r.popup.setListIndex(1); r.popup.DeleteAllRows(); r.fill(); }, -1, {1, -1}, ""},
        {"the user's pick runs the change handling",
         [](Recorded& r) {
             r.fill();
             r.popup.setListIndex(0);
             // Down from row 0 moves the combo box to row 1 as a user pick would, so the handler
             // sees 1 after the 0 from the selection in code.
             QTest::keyClick(r.popup.comboBox(), Qt::Key_Down);
         },
         1, {0, 1}, "ON"},
    };
    for (const PopupCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Recorded per case keeps rows and recorded changes from carrying over between
        // cases.
        Recorded r;
        c.script(r);
        EXPECT_EQ(r.popup.ListIndex(), c.listIndex);
        EXPECT_EQ(r.seen, c.changes);
        EXPECT_EQ(r.popup.Text(), QString::fromLatin1(c.text));
    }
}

TEST(Popup, RowsAndTheirTexts)
{
    TestEnvironment env;
    Recorded r;
    r.fill();
    EXPECT_EQ(r.popup.ListCount(), 3);
    EXPECT_EQ(r.popup.List(0), "OFF");
    EXPECT_EQ(r.popup.List(2), "AUTO");
    // Indexes outside the rows, above or below, give empty text.
    EXPECT_EQ(r.popup.List(3), "");
    EXPECT_EQ(r.popup.List(-1), "");
}

TEST(Popup, ChangeHandlingNestsInsideTheCaller)
{
    TestEnvironment env;
    // Turning one popup on turns another off, whose handling runs before the
    // first handler's next step.
    Popup on, off;
    for (Popup* p : {&on, &off}) {
        p->AddRow("OFF");
        p->AddRow("ON");
    }
    // This selection happens before onChange is set, so it never reaches steps.
    off.setListIndex(1);
    QStringList steps;
    off.onChange = [&] { steps << "off " + off.Text(); };
    on.onChange = [&] {
        steps << "on begins";
        off.setListIndex(0);
        steps << "on ends";
    };
    on.setListIndex(1);
    // This order holds only if setListIndex runs the handler at once, nested inside the caller's
    // handler.
    EXPECT_EQ(steps, (QStringList{"on begins", "off OFF", "on ends"}));
}

TEST(Popup, MouseDownRunsWhileDisabledAndCanTakeThePress)
{
    TestEnvironment env;
    Recorded r;
    r.fill();
    // Disabling shows that onMouseDown still gets the press. The handler enables the popup again,
    // and its return value decides whether the press is taken.
    r.popup.setEnabled(false);
    QList<QPoint> presses;
    bool take = false;
    r.popup.onMouseDown = [&](qint64 x, qint64 y) {
        presses << QPoint(int(x), int(y));
        r.popup.setEnabled(true);
        return take;
    };
    QTest::mousePress(r.popup.comboBox(), Qt::LeftButton, {}, QPoint(10, 5));
    ASSERT_EQ(presses.size(), 1);
    EXPECT_EQ(presses[0], QPoint(10, 5));
    EXPECT_TRUE(r.popup.isEnabled());
    QTest::mouseRelease(r.popup.comboBox(), Qt::LeftButton, {}, QPoint(10, 5));
    // The first press returned false, so the combo box opened its list; closing it lets the second
    // press start from the same state.
    r.popup.comboBox()->hidePopup();

    take = true;
    QTest::mousePress(r.popup.comboBox(), Qt::LeftButton, {}, QPoint(12, 6));
    EXPECT_EQ(presses.size(), 2);
    // With take true the handler still runs, so there are two presses, but the list view never
    // opens.
    EXPECT_FALSE(r.popup.comboBox()->view()->isVisible());
}

TEST(Popup, TallPopupDrawsItsDropDownAtTheBottom)
{
    TestEnvironment env;
    Popup tall;
    tall.setGeometry(0, 0, 90, 70);
    tall.show();
    // At 70 high the 20-high combo box sits at y = 70 - 20 = 50. The mask covers only that strip,
    // so (10,10) falls outside it and (10,60) inside.
    EXPECT_EQ(tall.comboBox()->geometry(), QRect(0, 50, 90, 20));
    EXPECT_FALSE(tall.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(tall.mask().contains(QPoint(10, 60)));

    tall.resize(90, 10);
    // Below 20 high, the combo box fills the whole 10-pixel height from y 0.
    EXPECT_EQ(tall.comboBox()->geometry(), QRect(0, 0, 90, 10));

    Popup normal;
    normal.setGeometry(0, 0, 95, 19);
    normal.show();
    // At 19 high nothing is shifted: the combo box takes the full geometry.
    EXPECT_EQ(normal.comboBox()->geometry(), QRect(0, 0, 95, 19));
}

}  // namespace
