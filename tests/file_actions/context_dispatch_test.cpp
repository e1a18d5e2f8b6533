// The source pane's context menu: which file a pick is about, which block
// and action run, and the handler's result.

#include "ContextFixture.h"

#include <functional>

namespace context_testing {
namespace {

const QList<StoredFile> kFiles = {
    {"MORVO.DAT", 100},
    {"PROG.BAS", 511},
    {"TEXT.TXT", 1024},
};
// The rows the source pane must show after onS1: the back row first, then the four files in name
// order, each as an eight-character name field, a dot and a three-character extension. README's
// field has no dot and shows as it was stored. Rows 1 to 4 are what the cases below select.
const QStringList kS1Rows = {"<--", "MORVO   .DAT", "PROG    .BAS", "README      ", "TEXT    .TXT"};

// The bench connected with the four files on S1: and the source pane on S1:.
void onS1(ContextBench& b)
{
    // The sizes of kFiles come back in the Info boxes, e.g. TEXT.TXT's 1024 as "Capacity : 1024
    // KB".
    b.putFiles(DriveCode::S1, kFiles);
    // A name field without ".".
    b.sim.model().drive(DriveCode::S1).files.append({"README      ", ",  12/13/26", QByteArray(512, 'x')});
    b.connect();
    b.show(PaneId::Quelle, DriveCode::S1);
    // ASSERT_EQ only returns from onS1. Each caller therefore checks HasFatalFailure before going
    // on with a listing that does not match.
    ASSERT_EQ(b.sourceRows(), kS1Rows);
}

// Each case builds its own bench and checks two things. First it runs lookUpChosenFile alone. Then
// it runs the full pick through the handler, which must reach the same protect flag through its
// own lookup and leave the list, the device and the window untouched.
TEST(ContextDispatch, ChosenFileBlockActionAndResult)
{
    // In the matched cases, entryIndex counts the drive's entries from 1 (the third setIndex entry
    // is 3), and 0 stands for no entry found. In these cases, result is true exactly where no
    // action ran and no box appeared. boxes lists the message boxes in the order shown.
    struct Case {
        const char* what;
        std::function<void(ContextBench&)> arrange;
        QString caption;
        // The file the pick is about.
        file_actions::ContextBlock block;
        qint64 row;
        QString rowText;
        qint64 entryIndex;
        bool protect;
        // What the handler did.
        bool result;
        QStringList boxes;
    };
    using file_actions::ContextBlock;
    // The Info box for TEXT.TXT. The name appears as the row shows it, the date as stored after
    // the comma, and the size in KB. The protect field stays blank because no ",p" was stored.
    const QString infoOfText = QStringLiteral(
        "Name                 :   TEXT    .TXT\nSaved at             :   12/13/26\nprotect              :    \n"
        "Capacity              :   1024 KB");
    const Case cases[] = {
        {"nothing selected under the back row: no action",
         [](ContextBench& b) { onS1(b); }, "Info", ContextBlock::Device, 0, "<--", 0, false, true, {}},
        {"the back row alone selected: no action",
         [](ContextBench& b) {
             onS1(b);
             // The back row alone counts as nothing chosen. The lookup stays on row 0 and finds no
             // entry, so Delete asks nothing.
             b.selectRows({0});
         },
         "Delete", ContextBlock::Device, 0, "<--", 0, false, true, {}},
        {"back row and row 4 selected: row 4",
         [](ContextBench& b) {
             onS1(b);
             // The back row is passed over, so row 4 is chosen even though row 0 is also selected.
             b.selectRows({0, 4});
         },
         "Info", ContextBlock::Device, 4, "TEXT    .TXT", 4, false, false, {infoOfText}},
        {"rows 1 and 4 selected: the highest",
         [](ContextBench& b) {
             onS1(b);
             // Of two file rows, the higher one is chosen. The lower-case caption "info" still
             // names Info.
             b.selectRows({1, 4});
         },
         "info", ContextBlock::Device, 4, "TEXT    .TXT", 4, false, false, {infoOfText}},
        {"two entries of one name field, only the first with \",p\": the last one, protected",
         [](ContextBench& b) {
             onS1(b);
             // MORVO's name field appears twice in the index. Size and date come from the last
             // match, entry 3 (700 KB), while the ",p" on the first match still sets protect to
             // true. Yet the box's protect field stays blank.
             ContextBench::setIndex(DriveCode::S1, {{"MORVO   .DAT,p  01/02/26", 100},
                                                    {"PROG    .BAS,   12/13/26", 511},
                                                    {"MORVO   .DAT,  03/04/26", 700}});
             b.selectRows({1});
         },
         "Info", ContextBlock::Device, 1, "MORVO   .DAT", 3, true, false,
         {"Name                 :   MORVO   .DAT\nSaved at             :   03/04/26\nprotect              :    \n"
          "Capacity              :   700 KB"}},
        {"an entry that differs from the row in letter case only is another file: its \",p\" does not count",
         [](ContextBench& b) {
             onS1(b);
             // Here the first entry differs only in case and counts as another file. Its ",p" is
             // ignored and protect stays false, while the row still matches entry 3.
             ContextBench::setIndex(DriveCode::S1, {{"morvo   .dat,p  01/02/26", 100},
                                                    {"PROG    .BAS,   12/13/26", 511},
                                                    {"MORVO   .DAT,  03/04/26", 700}});
             b.selectRows({1});
         },
         "Info", ContextBlock::Device, 1, "MORVO   .DAT", 3, false, false,
         {"Name                 :   MORVO   .DAT\nSaved at             :   03/04/26\nprotect              :    \n"
          "Capacity              :   700 KB"}},
        {"a row that differs only in letter case finds its entry",
         [](ContextBench& b) {
             onS1(b);
             // The row comparison ignores case. "morvo   .dat" finds entry 1, and the box shows
             // the stored upper-case name.
             b.setSourceRows({"<--", "morvo   .dat"});
             b.selectRows({1});
         },
         "INFO", ContextBlock::Device, 1, "morvo   .dat", 1, false, false,
         {"Name                 :   MORVO   .DAT\nSaved at             :   12/13/26\nprotect              :    \n"
          "Capacity              :   100 KB"}},
        {"a row no entry's name field equals: no action",
         [](ContextBench& b) {
             onS1(b);
             // A row that is only a prefix of a name field matches nothing, so the whole field
             // must be equal.
             b.setSourceRows({"<--", "MORVO   .DA"});
             b.selectRows({1});
         },
         "Info", ContextBlock::Device, 1, "MORVO   .DA", 0, false, true, {}},
        {"a list without back row, nothing selected: row 0 is the first file",
         [](ContextBench& b) {
             onS1(b);
             // Without a back row and with nothing selected, row 0 is a file row. The lookup takes
             // MORVO as entry 1.
             b.setSourceRows(kS1Rows.mid(1));
         },
         "Info", ContextBlock::Device, 0, "MORVO   .DAT", 1, false, false,
         {"Name                 :   MORVO   .DAT\nSaved at             :   12/13/26\nprotect              :    \n"
          "Capacity              :   100 KB"}},
        {"a list with no row at all: no action",
         [](ContextBench& b) {
             onS1(b);
             // An empty list still gives row 0 with empty text and no entry. Delete then does
             // nothing.
             b.setSourceRows({});
         },
         "Delete", ContextBlock::Device, 0, "", 0, false, true, {}},
        {"a caption of no action: nothing",
         [](ContextBench& b) {
             onS1(b);
             // The lookup still finds row 1's file, but "Infos" names no action, so pick returns
             // true and shows nothing.
             b.selectRows({1});
         },
         "Infos", ContextBlock::Device, 1, "MORVO   .DAT", 1, false, true, {}},
        {"the German caption while the language is English runs the same action",
         [](ContextBench& b) {
             onS1(b);
             b.selectRows({2});
             // One No is queued for the delete question, so nothing is deleted. allAnswersUsed
             // below proves the question was asked. Its English wording follows the language
             // setting, not the German caption.
             b.env.dialogs.answerYesNo(false);
         },
         "Löschen", ContextBlock::Device, 2, "PROG    .BAS", 2, false, false, {"PROG    .BAS Really delete ?"}},
        {"the English caption while the language is German runs the same action",
         [](ContextBench& b) {
             onS1(b);
             // With the language set to "ger", the question comes in German although the caption
             // was English.
             Module1::Language = QStringLiteral("ger");
             b.selectRows({2});
             b.env.dialogs.answerYesNo(false);
         },
         "delete", ContextBlock::Device, 2, "PROG    .BAS", 2, false, false, {"PROG    .BAS wirklich löschen ?"}},
        {"desktop pane and a device caption: nothing",
         [](ContextBench& b) {
             // A desktop pane gives the Desktop block with no drive entry. Info is not among the
             // desktop menu's items (Delete and Rename only, see the last test), so nothing
             // happens.
             b.showDesktop(PaneId::Quelle, b.desk.path());
             b.setSourceRows({"<--", "a.txt"});
             b.selectRows({1});
         },
         "Info", ContextBlock::Desktop, 1, "a.txt", 0, false, true, {}},
        {"a drive popup that shows no row: no block",
         [](ContextBench& b) {
             onS1(b);
             b.selectRows({1});
             // A list index of -1 empties the drive popup's text. The lookup then gives block None
             // and empty row text, though row 1 stays selected.
             b.w->pane(PaneId::Quelle).drive.setListIndex(-1);
             ASSERT_EQ(b.w->pane(PaneId::Quelle).drive.Text(), "");
         },
         "Info", ContextBlock::None, 1, "", 0, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ContextBench b;
        c.arrange(b);
        // A fatal ASSERT inside arrange only leaves the lambda, so the test must stop here itself.
        if (::testing::Test::HasFatalFailure())
            return;
        const QStringList rowsBefore = b.sourceRows();

        // Preset to the opposite of the expected value, so the protect check after the lookup only
        // passes if the lookup writes it.
        Module1::protect = !c.protect;  // the lookup sets it afresh
        const file_actions::ContextFile file = file_actions::lookUpChosenFile(*b.w, PaneId::Quelle);
        EXPECT_EQ(file.pane, PaneId::Quelle);
        EXPECT_EQ(file.block, c.block);
        if (c.block == ContextBlock::Device) {
            EXPECT_EQ(file.drive, DriveCode::S1);
        }
        EXPECT_EQ(file.row, c.row);
        EXPECT_EQ(file.rowText, c.rowText);
        EXPECT_EQ(file.entryIndex, c.entryIndex);
        if (c.block == ContextBlock::Device) {
            EXPECT_EQ(Module1::protect, c.protect);
        }

        // Reset before the pick, so the handler's own lookup is what sets protect again.
        Module1::protect = !c.protect;
        EXPECT_EQ(b.pick(c.caption), c.result);
        EXPECT_EQ(b.boxes(), c.boxes);
        EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
        if (c.block == ContextBlock::Device)
            EXPECT_EQ(Module1::protect, c.protect) << "the handler's own lookup";
        else
            EXPECT_EQ(Module1::protect, !c.protect) << "the desktop and no block leave it alone";
        // No case may reach the device, pause, show a busy step, change the rows or set Remove.
        EXPECT_TRUE(b.deviceLines().isEmpty());
        EXPECT_TRUE(b.pauses().isEmpty());
        EXPECT_TRUE(b.linesStartingWith("step").isEmpty());
        EXPECT_EQ(b.sourceRows(), rowsBefore);
        EXPECT_EQ(b.w->Remove, 0);
    }
}

// Every caption of both languages names its action; letter case is ignored.
TEST(ContextDispatch, CaptionsOfBothLanguages)
{
    using file_actions::ContextAction;
    // Captions map to actions regardless of letter case ("LÖSCHEN", "open hex"), and Info is one
    // word in both languages. Empty, partial and trailing-space captions map to nullopt.
    const struct {
        const char* caption;
        std::optional<ContextAction> action;
    } cases[] = {
        {"Info", ContextAction::Info},
        {"Löschen", ContextAction::Delete},      {"Delete", ContextAction::Delete},
        {"Umbenennen", ContextAction::Rename},   {"Rename", ContextAction::Rename},
        {"Drucken", ContextAction::Print},       {"Print", ContextAction::Print},
        {"Schreibschutz", ContextAction::Protect}, {"protect", ContextAction::Protect},
        {"Öffnen ASCII", ContextAction::OpenAscii}, {"Open ASCII", ContextAction::OpenAscii},
        {"Öffnen HEX", ContextAction::OpenHex},  {"Open HEX", ContextAction::OpenHex},
        {"LÖSCHEN", ContextAction::Delete},      {"open hex", ContextAction::OpenHex},
        {"", std::nullopt},                      {"Open", std::nullopt},
        {"Delete ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        // fromUtf8 keeps the umlauts of the German captions intact.
        EXPECT_EQ(file_actions::contextActionOf(QString::fromUtf8(c.caption)), c.action);
    }
}

// The real list opens its real context menu; the picked item runs on the
// chosen file.
TEST(ContextDispatch, RealMenuOfTheSourceListRunsThePickedItem)
{
    ContextBench b;
    onS1(b);
    if (::testing::Test::HasFatalFailure())
        return;
    // The window is shown before the real context menu is opened on it.
    b.w->show();
    b.selectRows({3});

    const QStringList offered = b.pickFromMenu("Info", 3);

    // A device pane in English offers all seven actions, in this order.
    EXPECT_EQ(offered, (QStringList{"Info", "Delete", "Rename", "Print", "protect", "Open ASCII", "Open HEX"}));
    EXPECT_EQ(b.boxes(),
              QStringList{"Name                 :   README      \nSaved at             :   12/13/26\n"
                          "protect              :    \nCapacity              :   512 KB"});
    EXPECT_TRUE(b.deviceLines().isEmpty());
    // Picking from the menu does not clear or move the selection, so Info runs on the selected
    // README.
    EXPECT_EQ(b.selectedTexts(PaneId::Quelle), QStringList{"README      "}) << "the menu keeps the selection";
}

TEST(ContextDispatch, RealMenuOfADesktopListDeletesTheLowestSelectedFile)
{
    ContextBench b;
    // Opening each file WriteOnly creates it empty in the desktop folder.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(b.desk.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    b.showDesktop(PaneId::Quelle, b.desk.path());
    ASSERT_EQ(b.sourceRows(), (QStringList{"<--", "a.txt", "b.txt", "c.txt"}));
    b.w->show();
    // Rows 1 and 3 are selected. Unlike the device pane, where the highest row wins, Delete here
    // removes a.txt, the lowest.
    b.selectRows({1, 3});

    const QStringList offered = b.pickFromMenu("Delete", 3);

    EXPECT_EQ(offered, (QStringList{"Delete", "Rename"}));
    EXPECT_FALSE(QFile::exists(b.desk.filePath("a.txt")));
    EXPECT_TRUE(QFile::exists(b.desk.filePath("c.txt")));
    // After the deletion the list is read again and a.txt is gone, while c.txt is untouched.
    EXPECT_EQ(b.sourceRows(), (QStringList{"<--", "b.txt", "c.txt"}));
    EXPECT_TRUE(b.boxes().isEmpty()) << "no question on the desktop";
}

}  // namespace
}  // namespace context_testing
