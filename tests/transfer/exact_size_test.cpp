// A file's size as the device reported it is exact: a reply that stops short
// of it did not come whole, in every fetch of a device file (the four entry
// points of a download, Open ASCII, Open HEX, Print). Only a size the program booked
// after its own write, what the file takes of the drive, may stand for up
// to 512 bytes fewer.

#include "EntryPointBench.h"

#include "editor/WindowAscEdit.h"
#include "file_actions/ContextActions.h"
#include "sim/DeviceModel.h"
#include "support/MainWindowDriving.h"
#include "support/TextPrinting.h"

namespace entry_point_testing {
namespace {

// How the user fetches a device file.
enum class Fetch { DropOnTarget, DropOnSource, RightKey, LeftKey, OpenAscii, OpenHex, Print };

const char* nameOf(Fetch fetch)
{
    switch (fetch) {
    case Fetch::DropOnTarget: return "drop on the target pane";
    case Fetch::DropOnSource: return "drop on the source pane";
    case Fetch::RightKey: return "right arrow";
    case Fetch::LeftKey: return "left arrow";
    case Fetch::OpenAscii: return "Open ASCII";
    case Fetch::OpenHex: return "Open HEX";
    case Fetch::Print: break;
    }
    return "Print";
}

bool isDownload(Fetch fetch)
{
    return fetch != Fetch::OpenAscii && fetch != Fetch::OpenHex && fetch != Fetch::Print;
}

// The origin pane shows S1: with the file and DATA.BAS (50 bytes), the
// destination pane a desktop folder that holds the user's own PROG.BAS.
struct ExactSize : RoleDrop {
    explicit ExactSize(Fetch how)
        : RoleDrop(how == Fetch::DropOnSource || how == Fetch::LeftKey ? Drop::OnSource : Drop::OnTarget), how(how)
    {
    }

    void setUp(const QByteArray& prog)
    {
        sim.model().drive(S1).addFile("DATA.BAS", kData);
        if (!prog.isEmpty())
            sim.model().drive(S1).addFile("PROG.BAS", prog);
        makeFile(destination, QStringLiteral("PROG.BAS"), kUsers);
        makeFile(destination, QStringLiteral("up.bas"), kUp);
        connect();
        show(origin, S1);
        show(destination, std::nullopt);
    }

    // The rows fetched as the user chose (a context action takes the first);
    // a download asks before it replaces the user's file.
    void fetch(const QStringList& rows, bool asked)
    {
        if (isDownload(how) && asked)
            env.dialogs.answerYesNo(true);
        switch (how) {
        case Fetch::DropOnTarget:
        case Fetch::DropOnSource:
            drop(rows);
            return;
        case Fetch::RightKey:
        case Fetch::LeftKey:
            copyByKey(rows);
            return;
        case Fetch::OpenAscii:
        case Fetch::OpenHex:
        case Fetch::Print:
            break;
        }
        PaneList& list = pane(origin).list;
        for (qint64 r = 0; r < list.ListCount(); ++r)
            list.setSelected(r, list.Cell(r, 0) == rows.value(0));
        record([&] { file_actions::runContextAction(*w, origin, nameOf(how)); });
    }

    const Fetch how;
    static inline const QByteArray kData = QByteArray(50, 'd');
    static inline const QByteArray kUp = QByteArray(1000, 'u');
    static inline const QByteArray kUsers = "the user's own PROG.BAS";
};

// A file of the device's own size whose reply stalls 8 s part-way: the
// fetch reads on until the line has been quiet 3 s, then reports the file
// incomplete. Nothing is written, the Save of what came is refused, and the
// drop or key copy of two files ends there: the rest of the reply cannot
// head the next file.
TEST(ExactSize, AReplyShortOfTheDevicesSizeIsIncompleteInEveryFetch)
{
    const struct {
        qsizetype size;
        qsizetype comes;
    } sizes[] = {{512, 100}, {1024, 600}};
    for (const Fetch how : {Fetch::DropOnTarget, Fetch::DropOnSource, Fetch::RightKey, Fetch::LeftKey,
                            Fetch::OpenAscii, Fetch::OpenHex, Fetch::Print}) {
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::string(nameOf(how)) + ", " + std::to_string(s.size) + " bytes");
            ExactSize f(how);
            const QByteArray prog = testing_support::byteValues(s.size);
            ASSERT_NO_FATAL_FAILURE(f.setUp(prog));
            f.sim.knobs().replyTo["OUTCOPY"].gapAfterBytes = s.comes;
            f.sim.knobs().replyTo["OUTCOPY"].gapMs = 8000;

            f.fetch({QStringLiteral("PROG    .BAS"), QStringLiteral("DATA    .BAS")}, isDownload(how));

            const QString report = QStringLiteral("PROG.BAS incomplete : %1 of %2 Bytes .").arg(s.comes).arg(s.size);
            EXPECT_EQ(f.boxes().last(), report);
            QStringList log = {"log " + report};
            if (isDownload(how))
                log << QStringLiteral("log Transfer of PROG.BAS failed .");
            EXPECT_EQ(shown(f.linesStartingWith("log ")), shown(log));
            EXPECT_EQ(shown(f.deviceLines()), shown({"OUTCOPY", "PROG.BAS", "S1:"}));
            EXPECT_EQ(f.file(f.destination, QStringLiteral("PROG.BAS")), ExactSize::kUsers);
            EXPECT_EQ(f.file(f.destination, QStringLiteral("DATA.BAS")), std::nullopt);
            EXPECT_TRUE(Module1::globals().lineUnsettled);
            if (how == Fetch::OpenAscii) {
                // What came is shown, but it never replaces the device's file.
                WindowAscEdit* editor = existing<WindowAscEdit>();
                ASSERT_NE(editor, nullptr);
                f.sim.clearRecord();
                f.record([&] { editor->PushButtonErsetzen_Action(); });
                EXPECT_EQ(f.boxes().last(), QStringLiteral("The File PROG.BAS was not read completely.\nOverwriting "
                                                           "is not possibly ."));
                EXPECT_TRUE(f.deviceLines().isEmpty()) << shown(f.deviceLines());
                EXPECT_EQ(f.sim.model().drive(S1).find("PROG.BAS")->bytes, prog);
            }
            EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
        }
    }
}

// The answer to the size query's "END" comes garbled ("0"): S1:'s maximum
// memory is taken for its free memory alone, 512 bytes, below the 20000
// bytes the device reported for PROG.BAS. The reply stalls 8 s after 5000
// bytes: that is still not the whole file, and the user's PROG.BAS stays.
TEST(ExactSize, AMaximumMemoryReadTooLowDoesNotShortenAReportedSize)
{
    for (const Fetch how : {Fetch::DropOnTarget, Fetch::OpenAscii}) {
        SCOPED_TRACE(nameOf(how));
        ExactSize f(how);
        f.sim.knobs().sizeAnswers["END"] = "0\r\n";
        f.sim.model().drive(S1).addFile("FILL.BAS", QByteArray(11000, 'f'));
        const QByteArray prog = testing_support::byteValues(20000);
        ASSERT_NO_FATAL_FAILURE(f.setUp(prog));
        ASSERT_EQ(Module1::drive(S1).status, 512);
        f.sim.knobs().replyTo["OUTCOPY"].gapAfterBytes = 5000;
        f.sim.knobs().replyTo["OUTCOPY"].gapMs = 8000;

        f.fetch({QStringLiteral("PROG    .BAS")}, isDownload(how));

        EXPECT_EQ(f.boxes().value(f.boxes().size() - 1), QStringLiteral("PROG.BAS incomplete : 5000 of 20000 Bytes ."));
        EXPECT_EQ(f.file(f.destination, QStringLiteral("PROG.BAS")), ExactSize::kUsers);
        EXPECT_TRUE(Module1::globals().lineUnsettled);
        if (how == Fetch::OpenAscii) {
            ASSERT_NE(existing<WindowAscEdit>(), nullptr);
            EXPECT_FALSE(existing<WindowAscEdit>()->textWhole());
        }
    }
}

// A size the program booked after its own upload is what the file takes of
// the drive: 1024 bytes for a file of 1000. The 1000 bytes of the reply are
// the whole file.
TEST(ExactSize, ABookedSizeStandsForUpTo512BytesFewer)
{
    for (const Fetch how :
         {Fetch::DropOnTarget, Fetch::DropOnSource, Fetch::RightKey, Fetch::LeftKey, Fetch::OpenAscii, Fetch::Print}) {
        SCOPED_TRACE(nameOf(how));
        ExactSize f(how);
        ASSERT_NO_FATAL_FAILURE(f.setUp({}));
        // up.bas goes up by the arrow key of the destination pane, then the
        // destination shows an empty folder.
        testing_support::copyByKey(*f.w, f.destination, {QStringLiteral("up.bas")});
        const Module1::DriveIndex& s1 = Module1::drive(S1);
        ASSERT_EQ(s1.sizes.value(device::rowLookup(s1, QStringLiteral("UP.BAS"))), 1024);
        QTemporaryDir empty;
        f.showDesktop(f.destination, empty.path());
        if (how == Fetch::Print) {
            f.env.dialogs.answerPrint(false);
            f.env.dialogs.answerPrint(false);
        }

        f.fetch({QStringLiteral("UP.BAS")}, false);

        EXPECT_TRUE(f.linesStartingWith("log UP.BAS incomplete").isEmpty()) << shown(f.transcript);
        if (isDownload(how)) {
            QFile file(QDir(empty.path()).filePath(QStringLiteral("UP.BAS")));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), ExactSize::kUp);
            EXPECT_EQ(f.linesStartingWith("log ").last(), QStringLiteral("log Transfer of  UP.BAS is finished ."));
        }
        if (how == Fetch::OpenAscii) {
            ASSERT_NE(existing<WindowAscEdit>(), nullptr);
            EXPECT_EQ(existing<WindowAscEdit>()->TextAscEdit->toPlainText().toLatin1(), ExactSize::kUp);
        }
        EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    }
}

}  // namespace
}  // namespace entry_point_testing
