// The frame of a drop on the target pane: the drops that copy nothing, the
// tail after each item, the end of the batch with "Neu", a transfer that
// ends the drop, and a device drive marked empty that gets its first files.

#include "DesktopFixture.h"

namespace desktop_drop_testing {
namespace {

using DropFrame = DesktopDropTest;

using testing_support::selectedRowsOf;

// What a desktop copy and its tail show at their pauses: the busy window
// made (200), the copy's own 100, the tail's 100 with no busy window, and
// the busy window made again to be closed (200).
QList<Moment> desktopCopyMoments(const QStringList& rows, bool arrowRunning)
{
    return {{200, rows, true, arrowRunning},
            {100, rows, true, arrowRunning},
            {100, rows, false, arrowRunning},
            {200, rows, true, arrowRunning}};
}

TEST_F(DropFrame, DropsThatCopyNothingOnlyDeselect)
{
    makeFile(from, "a.txt", "a");
    makeFile(from, "b.txt", "b");
    makeFile(to, "x.txt", "x");
    makeFile(to, "y.txt", "y");
    const struct {
        const char* name;
        QString dragBeganIn;
        QStringList items;
        QList<int> sourceSelected;
        QList<int> targetSelected;
    } cases[] = {
        // The first item is one of the target's rows: rows 1.. lose their selection.
        {"own list", "ListboxZiel", {"X.TXT", "a.txt"}, {0, 1, 2}, {0}},
        {"own list, first item not listed there", "ListboxZiel", {"a.txt", "x.txt"}, {0, 1, 2}, {0, 1, 2}},
        {"back row first", "ListboxQuelle", {"<--", "a.txt"}, {1, 2}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.DoAktS1_S2_X();
        for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
            for (int r = 0; r < 3; ++r)
                list(id).setSelected(r, true);
        }
        pane(PaneId::Ziel).arrow.setImage(trash());  // any touch of the arrow well shows
        const QStringList sourceRows = rows(PaneId::Quelle);
        const QStringList targetRows = rows(PaneId::Ziel);
        ASSERT_EQ(targetRows, (QStringList{"<--", "x.txt", "y.txt"}));

        dropFrom(c.dragBeganIn, c.items);

        EXPECT_EQ(selectedRowsOf(list(PaneId::Quelle)), c.sourceSelected);
        EXPECT_EQ(selectedRowsOf(list(PaneId::Ziel)), c.targetSelected);
        EXPECT_EQ(rows(PaneId::Quelle), sourceRows);
        EXPECT_EQ(rows(PaneId::Ziel), targetRows);
        EXPECT_TRUE(samePicture(pane(PaneId::Ziel).arrow.Image(), trash()));
        EXPECT_EQ(w.DragQuelle, c.dragBeganIn);
        EXPECT_EQ(namesIn(to), (QStringList{"x.txt", "y.txt"}));
        EXPECT_TRUE(env.clock.pauses().isEmpty());
        EXPECT_TRUE(writes().isEmpty());
        EXPECT_TRUE(boxes().isEmpty());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

TEST_F(DropFrame, EachItemHasItsTailAndTheBatchEndsWithOneNeu)
{
    for (const char* name : {"a.txt", "c.txt", "d.txt"})
        makeFile(from, name, name);
    makeFile(to, "b.txt", "b");
    w.DoAktS1_S2_X();
    WatchingClock& clock = watch();

    drop({"a.txt", "c.txt", "d.txt"});

    // Each item's rows: the listing of the rebuild after the item before,
    // with the item's provisional row at the end.
    QList<Moment> expected;
    expected << desktopCopyMoments({"<--", "b.txt", "a.txt"}, true)
             << desktopCopyMoments({"<--", "a.txt", "b.txt", "c.txt"}, false)
             << desktopCopyMoments({"<--", "a.txt", "b.txt", "c.txt", "d.txt"}, false)
             << Moment{300, {"<--", "a.txt", "b.txt", "c.txt", "d.txt"}, false, false};
    EXPECT_EQ(clock.moments, expected);
    const QList<sim::HostWrite> sent = sim.writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].bytes, "Neu\r\n");
    EXPECT_EQ(sent[0].atMs, 3 * 600 + 300);

    EXPECT_TRUE(samePicture(pane(PaneId::Ziel).arrow.Image(), right()));
    EXPECT_EQ(namesIn(to), (QStringList{"a.txt", "b.txt", "c.txt", "d.txt"}));
    EXPECT_EQ(logLines(), (QStringList{"Transfer von a.txt beendet .", "Transfer von c.txt beendet .",
                                       "Transfer von d.txt beendet ."}));
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST_F(DropFrame, AnItemThatEndsTheDropEndsItThere)
{
    makeFile(from, "a.txt", "a");
    makeFile(from, "c.txt", "c");
    ASSERT_TRUE(QDir(from.path()).mkdir("sub"));
    makeFile(to, "b.txt", "b");
    const struct {
        const char* name;
        QStringList items;
        QStringList copied;
        QStringList targetRows;  // as the last rebuild listed them
        bool arrowRunning;
        QList<int> sourceSelected;  // the first item's rebuild listed the source anew
        qint64 pausedMs;
    } cases[] = {
        {"on the first item", {"sub", "a.txt"}, {"b.txt"}, {"<--", "b.txt"}, true, {0, 1, 2, 3}, 0},
        {"on the second item", {"a.txt", "sub", "c.txt"}, {"a.txt", "b.txt"}, {"<--", "a.txt", "b.txt"}, false, {},
         600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pathIn(to, "a.txt"));
        w.DoAktS1_S2_X();
        for (int r = 0; r < 4; ++r)
            list(PaneId::Quelle).setSelected(r, true);
        sim.clearRecord();
        env.dialogs = {};
        const qint64 start = env.clock.elapsedMs();

        drop(c.items);

        EXPECT_EQ(namesIn(to), c.copied);
        EXPECT_EQ(rows(PaneId::Ziel), c.targetRows);
        EXPECT_TRUE(samePicture(pane(PaneId::Ziel).arrow.Image(), c.arrowRunning ? right_inv() : right()));
        EXPECT_EQ(selectedRowsOf(list(PaneId::Quelle)), c.sourceSelected);
        EXPECT_EQ(env.clock.elapsedMs() - start, c.pausedMs);
        EXPECT_EQ(boxes(), QStringList{"Keine Datei zum Übertragen ."});
        EXPECT_TRUE(writes().isEmpty());
    }
}

TEST_F(DropFrame, ADeviceDriveMarkedEmptyIsListedOnlyAtTheEnd)
{
    makeFile(from, "a.bas", "10 PRINT");
    makeFile(from, "b.bas", "20 END");
    sim.model().drive(DriveCode::S1).present = true;
    sim.model().drive(DriveCode::S1).maxMemory = 20000;
    for (DriveCode d : {DriveCode::S1, DriveCode::S2}) {
        Module1::DriveIndex& index = Module1::drive(d);
        index.empty = true;
        index.mem = 20000;
        index.status = 20000;
    }
    showDevice(PaneId::Ziel, DriveCode::S1);
    list(PaneId::Ziel).DeleteAllRows();  // as choosing the empty drive leaves it
    WatchingClock& clock = watch();

    drop({"a.bas", "b.bas"});

    // During the drop the rebuilds leave the list as the uploads left it.
    QList<QStringList> shown;
    for (const Moment& m : clock.moments) {
        if (shown.isEmpty() || shown.last() != m.rows)
            shown << m.rows;
    }
    EXPECT_EQ(shown, (QList<QStringList>{{"A.BAS"}, {"A.BAS", "B.BAS"}, {"<--", "A.BAS", "B.BAS"}}));
    EXPECT_EQ(clock.moments.last().ms, 300);
    EXPECT_FALSE(Module1::drive(DriveCode::S1).empty);
    EXPECT_TRUE(Module1::drive(DriveCode::S2).empty);  // still no file
    EXPECT_EQ(rows(PaneId::Ziel), (QStringList{"<--", "A.BAS", "B.BAS"}));
    ASSERT_FALSE(writes().isEmpty());
    EXPECT_EQ(writes().last(), "Neu\r\n");
    EXPECT_EQ(writes().count("Neu\r\n"), 1);
}

}  // namespace
}  // namespace desktop_drop_testing
