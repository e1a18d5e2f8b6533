// The frame of a copy by arrow key, for both keys: the batches that copy
// nothing, the order of the items, the end of the batch, the empty flags,
// an early end, the item limit and the failures.

#include "KeyFixture.h"

namespace key_copy_testing {
namespace {

using KeyFrame = KeyCopyTest;

TEST_F(KeyFrame, BatchesThatCopyNothing)
{
    for (const KeyDirection& d : kDirections) {
        makeFile(folderOf(d.origin), "a.txt", "a");
        makeFile(folderOf(d.origin), "b.txt", "b");
        makeFile(folderOf(d.destination), "x.txt", "x");
    }
    const struct {
        const char* name;
        QList<int> originSelected;
        QList<int> destinationSelected;
        QList<int> originAfter;
        QList<int> destinationAfter;
    } cases[] = {
        {"a destination row selected", {1, 2}, {1}, {1, 2}, {1}},
        {"the destination's back row selected", {1, 2}, {0}, {1, 2}, {0}},
        {"no origin row selected", {}, {}, {}, {}},
        {"only the back row selected", {0}, {}, {}, {}},
    };
    for (const KeyDirection& d : kDirections) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            listAnew();
            selectRows(d.origin, c.originSelected);
            selectRows(d.destination, c.destinationSelected);
            const QStringList originRows = rows(d.origin);
            const QStringList destinationRows = rows(d.destination);
            const QStringList destinationNames = namesIn(folderOf(d.destination));

            copyBy(d);

            EXPECT_EQ(selectedRows(d.origin), c.originAfter);
            EXPECT_EQ(selectedRows(d.destination), c.destinationAfter);
            EXPECT_EQ(rows(d.origin), originRows);
            EXPECT_EQ(rows(d.destination), destinationRows);
            EXPECT_EQ(namesIn(folderOf(d.destination)), destinationNames);
            EXPECT_EQ(listings(), 0);
            EXPECT_TRUE(writes().isEmpty());
            EXPECT_TRUE(env.clock.pauses().isEmpty());
            EXPECT_TRUE(boxes().isEmpty());
        }
    }
}

// Back row, a.txt, c.txt and d.txt selected: the back row is no item, d.txt
// is worked first and a.txt last; the provisional rows stand in that order
// until the one rebuild at the end, then 300 ms and "Neu".
TEST_F(KeyFrame, ItemsAreWorkedFromTheLastToTheFirstWithOneRebuild)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFiles(folderOf(d.origin), {"a.txt", "b.txt", "c.txt", "d.txt"});
        makeFile(folderOf(d.destination), "A.TXT", "old");  // a.txt clashes
        listAnew();
        selectRows(d.origin, {0, 1, 3, 4});

        copyBy(d);

        const int destination = static_cast<int>(d.destination);
        ASSERT_EQ(atBoxes.size(), 1);
        EXPECT_EQ(atBoxes[0].text, "File quite available. A copy with the namea.COP is provided . ");
        // The box comes once a.txt's provisional row went for the copy name.
        EXPECT_EQ(atBoxes[0].rows[destination], (QStringList{"<--", "A.TXT", "d.txt", "c.txt"}));
        EXPECT_FALSE(atBoxes[0].busy);
        EXPECT_EQ(newLogLines(), (QStringList{"Transfer of  d.txt is finished .", "Transfer of  c.txt is finished .",
                                           "Transfer of  a.COP is finished ."}));
        EXPECT_EQ(namesIn(folderOf(d.destination)), (QStringList{"A.TXT", "a.COP", "c.txt", "d.txt"}));
        EXPECT_EQ(contentOf(folderOf(d.destination), "a.COP"), "a.txt");
        EXPECT_EQ(listings(), 2);  // both panes, once
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "a.COP", "A.TXT", "c.txt", "d.txt"}));
        EXPECT_EQ(env.clock.pauses(), QList<qint64>{300});
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

// Only row 0 is the back row: a desktop file named "<--" lists further down,
// and selected it is an item like any other, alone or with others. The
// destination's back row shows its name, so it takes the copy name.
TEST_F(KeyFrame, AFileNamedLikeTheBackRowIsCopied)
{
    const struct {
        const char* name;
        QStringList selected;
        QStringList copied;
    } cases[] = {
        {"alone", {"<--"}, {"<--.COP"}},
        {"with another file", {"<--", "a.txt"}, {"<--.COP", "a.txt"}},
    };
    for (const KeyDirection& d : kDirections) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            freshFolders();
            makeFiles(folderOf(d.origin), {"<--", "a.txt"});
            listAnew();
            const QStringList originRows = rows(d.origin);
            ASSERT_EQ(originRows.count("<--"), 2);
            for (const QString& name : c.selected)
                selectRows(d.origin, {static_cast<int>(originRows.lastIndexOf(name))});

            copyBy(d);

            EXPECT_EQ(boxes(), QStringList{"File quite available. A copy with the name<--.COP is provided . "});
            EXPECT_EQ(namesIn(folderOf(d.destination)), c.copied);
            EXPECT_EQ(contentOf(folderOf(d.destination), "<--.COP"), "<--");
            EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
        }
    }
}

// Every item refused: the batch still ends with the deselection of the
// destination's rows from row 1 (row 0 keeps its state), the rebuild, 300 ms
// and "Neu". S1: stays empty, so the rebuild leaves its list as it stands.
TEST_F(KeyFrame, TheEndDeselectsTheDestinationFromRowOne)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFile(folderOf(d.origin), "a.bas", QByteArray(100, 'a'));
        makeFile(folderOf(d.origin), "b.bas", QByteArray(100, 'b'));
        showEmptyS1(d.destination, 10, {"<--", "X.BAS", "Y.BAS"});
        listAnew();
        selectRows(d.origin, {1, 2});
        // The user selects every destination row while the first refusal shows.
        onBox = [&](const QString&) { selectRows(d.destination, {0, 1, 2, 3}); };

        copyBy(d);

        EXPECT_EQ(boxes(), (QStringList{"S1: full .\nb.bas cannot be saved.", "S1: full .\na.bas cannot be saved."}));
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "X.BAS", "Y.BAS"}));
        EXPECT_EQ(selectedRows(d.destination), QList<int>{0});
        EXPECT_TRUE(Module1::drive(DriveCode::S1).empty);
        EXPECT_EQ(listings(), 1);  // the origin's folder
        EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
        onBox = {};
    }
}

// A drive marked empty that gets its first file is listed by the rebuild
// at the end; a drive that still holds none stays marked.
TEST_F(KeyFrame, ADriveThatGetsItsFirstFileIsNoLongerMarkedEmpty)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFile(folderOf(d.origin), "a.bas", "10 PRINT");
        showEmptyS1(d.destination, 20000, {});
        listAnew();
        selectRows(d.origin, {1});

        copyBy(d);

        EXPECT_FALSE(Module1::drive(DriveCode::S1).empty);
        EXPECT_TRUE(Module1::drive(DriveCode::S2).empty);
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "A.BAS"}));
        ASSERT_FALSE(writes().isEmpty());
        EXPECT_EQ(writes().last(), "Neu\r\n");
    }
}

// The second of three items is on the drive already: the first stays booked,
// the third is not worked, and neither a rebuild nor "Neu" follows.
TEST_F(KeyFrame, AnEarlyEndStopsTheBatchWhereItIs)
{
    for (const KeyDirection& d : kDirections) {
        SCOPED_TRACE(d.name);
        freshFolders();
        makeFiles(folderOf(d.origin), {"b.bas", "c.bas", "d.bas"});
        showEmptyS1(d.destination, 20000, {});
        Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
        s1.empty = false;
        device::bookWritten(s1, QStringLiteral("C.BAS"), 512);
        listAnew();
        ASSERT_EQ(rows(d.destination), (QStringList{"<--", "C.BAS"}));
        selectRows(d.origin, {1, 2, 3});

        copyBy(d);

        EXPECT_EQ(s1.count, 2);
        EXPECT_EQ(s1.entries[2], "D.BAS");
        EXPECT_EQ(boxes(), QStringList{"No file for transferring .\nFile already exists ."});
        EXPECT_EQ(rows(d.destination), (QStringList{"<--", "C.BAS", "D.BAS"}));
        EXPECT_EQ(selectedRows(d.origin), (QList<int>{1, 2, 3}));
        EXPECT_EQ(listings(), 0);
        const QStringList sent = writes();
        EXPECT_TRUE(sent.contains("D.BAS\r\n"));
        EXPECT_FALSE(sent.contains("C.BAS\r\n"));
        EXPECT_FALSE(sent.contains("B.BAS\r\n"));
        EXPECT_FALSE(sent.contains("Neu\r\n"));
    }
}

// 120 items are all worked (the back row is no item); 121 are refused before
// anything happens.
TEST_F(KeyFrame, AtMost120ItemsGoInOneBatch)
{
    const struct {
        const char* name;
        int files;
        bool backRowToo;
        bool copied;
    } cases[] = {
        {"120 files and the back row", 120, true, true},
        {"121 files", 121, false, false},
    };
    for (const KeyDirection& d : kDirections) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ", " + c.name);
            freshFolders();
            QStringList names;
            for (int i = 0; i < c.files; ++i) {
                names << QStringLiteral("f%1.txt").arg(i, 3, 10, QLatin1Char('0'));
                makeFile(folderOf(d.origin), names.last(), names.last().toLatin1());
            }
            listAnew();
            for (int r = c.backRowToo ? 0 : 1; r <= c.files; ++r)
                list(d.origin).setSelected(r, true);
            const QStringList destinationRows = rows(d.destination);

            copyBy(d);

            if (c.copied) {
                EXPECT_EQ(namesIn(folderOf(d.destination)), names);
                EXPECT_EQ(contentOf(folderOf(d.destination), "f000.txt"), "f000.txt");
                EXPECT_EQ(newLogLines().size(), 120);
                EXPECT_TRUE(boxes().isEmpty());
                EXPECT_EQ(writes(), QStringList{"Neu\r\n"});
            } else {
                EXPECT_EQ(boxes(), QStringList{"Too many files selected. At most 120 at a time ."});
                EXPECT_TRUE(namesIn(folderOf(d.destination)).isEmpty());
                EXPECT_EQ(rows(d.destination), destinationRows);
                EXPECT_EQ(listings(), 0);
                EXPECT_TRUE(writes().isEmpty());
                EXPECT_TRUE(newLogLines().isEmpty());
            }
        }
    }
}

TEST_F(KeyFrame, TheRefusalOfTooManyFilesInGerman)
{
    Module1::Language = QStringLiteral("ger");
    for (int i = 0; i < 121; ++i)
        makeFile(from, QStringLiteral("f%1").arg(i), "x");
    listAnew();
    for (int r = 1; r <= 121; ++r)
        list(PaneId::Quelle).setSelected(r, true);

    w.DoDropToZiel();

    EXPECT_EQ(boxes(), QStringList{"Zu viele Dateien ausgewählt. Höchstens 120 auf einmal ."});
}

}  // namespace
}  // namespace key_copy_testing
