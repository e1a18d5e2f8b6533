// The chosen row's own file: a drive holds "ABC.BAS" and "abc.bas", two
// files whose names differ only in letter case. Every action on a row works
// on the entry equal to the row exactly, never on the other one.

#include "ContextFixture.h"

namespace context_testing {
namespace {

// The two sizes differ, so the booked size and the Info capacity show which of the two files an
// action used.
const QByteArray kUpperBytes = QByteArray("UPPER ") + QByteArray(94, 'U');   // 100 bytes
const QByteArray kLowerBytes = QByteArray("lower ") + QByteArray(2994, 'l');  // 3000 bytes

// A row shows the name field: the name padded to eight places, the dot, then the extension; these
// two rows differ only in letter case.
const QString kUpperRow = QStringLiteral("ABC     .BAS");
const QString kLowerRow = QStringLiteral("abc     .bas");

// Both files on S1, in this order, the source pane on S1, the row chosen.
void twoFilesOn(ContextBench& b, const QByteArray& upperTail, const QByteArray& lowerTail, const QString& row)
{
    // ABC.BAS is added first, so it is the drive's first entry.
    b.sim.model().drive(DriveCode::S1).addFile("ABC.BAS", kUpperBytes, upperTail);
    b.sim.model().drive(DriveCode::S1).addFile("abc.bas", kLowerBytes, lowerTail);
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    ASSERT_TRUE(b.sourceRows().contains(kUpperRow));
    ASSERT_TRUE(b.sourceRows().contains(kLowerRow));
    // indexOf matches case-sensitively, so exactly the row passed in is selected.
    b.selectRows({b.sourceRows().indexOf(row)});
}

// The files left on the simulated S1: name field and bytes.
QStringList filesLeft(ContextBench& b)
{
    // The name field and the first six content bytes, "UPPER " or "lower ", show which file's
    // content stayed under which name.
    QStringList files;
    for (const sim::DeviceFile& f : b.sim.model().drive(DriveCode::S1).files)
        files << QString::fromLatin1(f.nameField + " " + f.bytes.left(6));
    return files;
}

enum class Action { ContextDelete, SingleDelete, Rename, Info };

TEST(OwnEntry, EachActionWorksOnTheRowsOwnFile)
{
    const QString upperLeft = "ABC     .BAS UPPER ";
    const QString lowerLeft = "abc     .bas lower ";
    const struct {
        const char* what;
        Action action;
        QString row;
        // A tail starting ",P" marks its file protected; one starting ",  " leaves it unprotected.
        QByteArray upperTail;
        QByteArray lowerTail;
        // The lines the simulated device received; empty where the delete is refused before
        // anything is sent.
        QStringList wire;
        QStringList filesLeft;
        QStringList entriesLeft;  // name fields of S1's index
        QStringList boxes;
        // In the rename cases the typed "new.bas" reaches the device and the index as "NEW.BAS";
        // in the Info case the blank protect field and the capacity 100 come from the unprotected
        // 100-byte upper file, not from the protected lower one.
        QStringList log;
    } cases[] = {
        {"context delete of the upper-case row", Action::ContextDelete, kUpperRow, ",  12/13/26", ",  12/13/26",
         {"DELETE", "ABC.BAS", "S1:"}, {lowerLeft}, {kLowerRow}, {"ABC     .BAS Really delete ?"},
         {"Delete of ABC.BAS is finished ."}},
        {"context delete of the lower-case row", Action::ContextDelete, kLowerRow, ",  12/13/26", ",  12/13/26",
         {"DELETE", "abc.bas", "S1:"}, {upperLeft}, {kUpperRow}, {"abc     .bas Really delete ?"},
         {"Delete of abc.bas is finished ."}},
        {"the single delete of the upper-case row", Action::SingleDelete, kUpperRow, ",  12/13/26", ",  12/13/26",
         {"DELETE", "ABC.BAS", "S1:"}, {lowerLeft}, {kLowerRow}, {}, {"ABC.BAS deleting was successful ."}},
        {"the other file's protection does not refuse the row's delete", Action::SingleDelete, kUpperRow,
         ",  12/13/26", ",P 12/13/26", {"DELETE", "ABC.BAS", "S1:"}, {lowerLeft}, {kLowerRow}, {},
         {"ABC.BAS deleting was successful ."}},
        {"the row's own protection refuses it", Action::SingleDelete, kLowerRow, ",  12/13/26", ",P 12/13/26", {},
         {upperLeft, lowerLeft}, {kUpperRow, kLowerRow}, {"File protect .\nDelete not possibly ."}, {}},
        {"context rename of the upper-case row", Action::Rename, kUpperRow, ",  12/13/26", ",  12/13/26",
         {"RENAME", "ABC.BAS", "S1:", "NEW.BAS"}, {"NEW     .BAS UPPER ", lowerLeft}, {"NEW     .BAS", kLowerRow}, {},
         {"File ABC.BAS was renamed in NEW.BAS"}},
        {"context rename of the lower-case row", Action::Rename, kLowerRow, ",  12/13/26", ",  12/13/26",
         {"RENAME", "abc.bas", "S1:", "NEW.BAS"}, {upperLeft, "NEW     .BAS lower "}, {kUpperRow, "NEW     .BAS"}, {},
         {"File abc.bas was renamed in NEW.BAS"}},
        {"Info shows the row's own entry", Action::Info, kUpperRow, ",   12/01/26 08:00", ",P  12/02/26 09:00", {},
         {upperLeft, lowerLeft}, {kUpperRow, kLowerRow},
         {"Name                 :   ABC     .BAS\nSaved at             :    12/01/26 08:00\n"
          "protect              :    \nCapacity              :   100 KB"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ContextBench b;
        twoFilesOn(b, c.upperTail, c.lowerTail, c.row);
        // An ASSERT that fails inside twoFilesOn returns only from that helper, so the test has to
        // stop here itself.
        if (::testing::Test::HasFatalFailure())
            return;
        b.w->show();
        Module1::Language = QStringLiteral("eng");
        // Counted before the action, so that only the action's own log lines are compared.
        const qint64 logBefore = b.logLines().size();

        switch (c.action) {
        case Action::ContextDelete:
            // Presets Yes for the confirmation box that the context delete raises.
            b.env.dialogs.answerYesNo(true);
            b.pick("Delete");
            break;
        case Action::SingleDelete:
            b.w->DoDeleteFileQuelle();
            break;
        case Action::Rename:
            // The rename has to go through the picked entry before a name is typed; the ASSERT
            // stops the case if the pick fails.
            ASSERT_TRUE(b.pick("Rename"));
            b.typeAndCommit("new.bas");
            break;
        case Action::Info:
            b.pick("Info");
            break;
        }

        EXPECT_EQ(b.deviceLines(), c.wire);
        EXPECT_EQ(filesLeft(b), c.filesLeft);
        QStringList entries;
        for (const Entry& e : entriesOf(DriveCode::S1))
            entries << e.text.left(12);
        // Sorting drops the index order, so the comparison checks only which entries remain.
        entries.sort();
        QStringList expectedEntries = c.entriesLeft;
        expectedEntries.sort();
        EXPECT_EQ(entries, expectedEntries);
        EXPECT_EQ(b.boxes(), c.boxes);
        EXPECT_EQ(b.logLines().mid(logBefore), c.log);
        EXPECT_TRUE(b.sim.protocolErrors().isEmpty()) << b.sim.protocolErrors().join('\n').toStdString();
    }
}

// A delete books the occupied size of the row's own file back.
TEST(OwnEntry, TheDeleteBooksTheRowsOwnSize)
{
    ContextBench b;
    twoFilesOn(b, ",  12/13/26", ",  12/13/26", kUpperRow);
    if (::testing::Test::HasFatalFailure())
        return;
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::S1).mem;

    b.w->DoDeleteFileQuelle();

    // 100 bytes book one 512-byte block; the 3000-byte lower file would have booked 3072.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem - freeBefore, 512);
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"abc     .bas,  12/13/26", 3000}}));
}

}  // namespace
}  // namespace context_testing
