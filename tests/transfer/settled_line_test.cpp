// The line after an exchange that did not end as it should: a write whose
// "COPYEND" came too late, on the simulated device. Its answer may still
// arrive; it must never confirm the next write, however the user starts the
// two (drop, arrow key, the text editor's overwrite).

#include "EntryPointBench.h"

#include "editor/WindowAscEdit.h"
#include "editor/WindowSichernUnter.h"
#include "file_actions/ContextActions.h"
#include "panes/Rename.h"
#include "sim/DeviceModel.h"
#include "support/TextPrinting.h"

#include <QLineEdit>
#include <QTest>

namespace entry_point_testing {
namespace {

// How the user starts a write onto X:.
enum class Write { Drop, Key, Overwrite };

const char* nameOf(Write write)
{
    switch (write) {
    case Write::Drop: return "drop";
    case Write::Key: return "key";
    case Write::Overwrite: break;
    }
    return "overwrite";
}

// The desktop's a.txt and b.txt go up; the device's OLD.TXT is overwritten
// in the editor.
struct Target {
    QString uploaded;  // the desktop file an upload sends
    QString name;      // the name on the device
};
const Target kFirst{QStringLiteral("a.txt"), QStringLiteral("A.TXT")};
const Target kSecond{QStringLiteral("b.txt"), QStringLiteral("B.TXT")};
const QString kOld = QStringLiteral("OLD.TXT");

// The editor opened on the file of the entry at `position`, as Open ASCII
// leaves it, and Save pressed and confirmed.
void overwriteInEditor(RoleDrop& f, DriveCode drive, const QString& name, qint64 position)
{
    f.w->TestSerial1.Close();
    editor::prepareEditor(false);
    editor::fillEditor(drive, name, QStringLiteral("new text"), Module1::drive(drive).entries.at(position), true);
    f.env.dialogs.answerYesNo(true);
    f.record([&] { existing<WindowAscEdit>()->PushButtonErsetzen_Action(); });
}

struct LateCopyEnd : RoleDrop {
    LateCopyEnd() : RoleDrop(Drop::OnTarget)
    {
        sim::DeviceModel& model = sim.model();
        model.setFloppyAttached(true);
        model.drive(X).addFile(kOld.toLatin1(), "old text\r\n");
        makeFile(origin, kFirst.uploaded, "first\r\n");
        makeFile(origin, kSecond.uploaded, "second\r\n");
        connect();
        show(origin, std::nullopt);
        show(destination, X);
    }

    // The write, as the user starts it; an overwrite replaces OLD.TXT.
    void start(Write write, const Target& target)
    {
        switch (write) {
        case Write::Drop:
            drop({target.uploaded});
            return;
        case Write::Key:
            copyByKey({target.uploaded});
            return;
        case Write::Overwrite:
            break;
        }
        const Module1::DriveIndex& x = Module1::drive(X);
        qint64 position = 0;
        for (qint64 i = 1; i <= x.count; ++i)
            position = device::nameField(x.entries.at(i)) == QStringLiteral("OLD     .TXT") ? i : position;
        ASSERT_GT(position, 0);
        overwriteInEditor(*this, X, kOld, position);
    }

    bool onDrive(const QString& name) const
    {
        const Module1::DriveIndex& x = Module1::drive(X);
        for (qint64 i = 1; i <= x.count; ++i) {
            if (device::spacelessName(device::nameField(x.entries.at(i))) == name)
                return true;
        }
        return false;
    }
};

// What the log says of a write the device never confirmed.
QString notConfirmed(Write write, const QString& name)
{
    if (write == Write::Overwrite)
        return "log The File " + kOld + " was deleted on the PC-1600 . The new text was not confirmed and stands only in "
               "the editor .";
    return "log " + name + " was not confirmed by the PC-1600 .";
}

// The first write's "COPYEND" comes just after its 30 s bound (the device
// answers once the payload has been quiet 3 s, then waits 28 s more); the
// device never answers the second write. Before the second write's first
// line the late answer is read off the line until it has been quiet 3 s.
TEST(SettledLine, ALateCopyEndNeverConfirmsTheNextWrite)
{
    const std::pair<Write, Write> cases[] = {
        {Write::Key, Write::Key},       {Write::Drop, Write::Key},   {Write::Key, Write::Drop},
        {Write::Overwrite, Write::Drop}, {Write::Drop, Write::Overwrite},
    };
    for (const auto& [first, second] : cases) {
        SCOPED_TRACE(std::string(nameOf(first)) + " then " + nameOf(second));
        LateCopyEnd f;
        f.sim.knobs().replyTo["COPY"].latencyMs = 28000;
        ASSERT_NO_FATAL_FAILURE(f.start(first, kFirst));
        EXPECT_EQ(f.linesStartingWith("log ").last(), notConfirmed(first, kFirst.name));

        f.sim.knobs().replyTo["COPY"].silent = true;
        f.sim.clearRecord();
        ASSERT_NO_FATAL_FAILURE(f.start(second, kSecond));

        EXPECT_EQ(f.linesStartingWith("log ").last(), notConfirmed(second, kSecond.name));
        EXPECT_FALSE(f.onDrive(kSecond.name));
        // The late answer is read, then 3 s of quiet, before the first line
        // of the second write.
        const QStringList before = f.transcriptBefore("write ");
        qint64 read = 0;
        for (const QString& line : before)
            read += line.startsWith("read ") ? line.mid(5).toLongLong() : 0;
        EXPECT_EQ(read, QByteArray("COPYEND\r\n").size());
        QStringList quiet;
        for (int i = 0; i < 30; ++i)
            quiet << "pause 100" << "read 0";
        EXPECT_EQ(shown(before.mid(before.size() - 60)), shown(quiet));
        EXPECT_EQ(f.deviceLines().value(0), second == Write::Overwrite ? "DELETE" : "COPY");
    }
}

// After a reply that never ends, no command goes out: each exchange reads
// the line for its 10 s, then shows that the line did not fall quiet and
// sends nothing.
TEST(SettledLine, ALineThatNeverFallsQuietGetsNoFurtherCommand)
{
    const QString quiet = QStringLiteral("The serial line did not fall quiet .");
    const QString prog = QStringLiteral("PROG    .BAS");
    // PROG.BAS chosen in the source pane's context menu, its question
    // answered Yes.
    const auto chosenAndAnswered = [&](const QString& caption) {
        return [&, caption](RoleDrop& f) {
            f.env.dialogs.answerYesNo(true);
            f.list(f.origin).setSelected(rowsOf(f.list(f.origin)).indexOf(prog), true);
            f.record([&] { file_actions::runContextAction(*f.w, f.origin, caption); });
        };
    };
    const struct {
        const char* name;
        std::optional<DriveCode> origin;       // the source pane's drive; none: a desktop folder
        std::function<void(RoleDrop&)> run;
        QString box;  // the last box: a question may come before it
        QString log;  // the last log line, if any
    } cases[] = {
        {"upload", std::nullopt, [](RoleDrop& f) { f.drop({QStringLiteral("a.txt")}); },
         "a.txt\n" + quiet, QStringLiteral("log Transfer of a.txt failed .")},
        {"device copy", S1, [&](RoleDrop& f) { f.drop({prog}); },
         "PROG.BAS\n" + quiet, QStringLiteral("log Transfer of PROG.BAS failed .")},
        {"delete", S1, chosenAndAnswered(QStringLiteral("Delete")), quiet, {}},
        {"write protection", S1, chosenAndAnswered(QStringLiteral("protect")), quiet, {}},
        {"rename", S1,
         [&](RoleDrop& f) {
             PaneList& list = f.list(f.origin);
             const qint64 position = device::rowLookup(Module1::drive(S1), prog);
             ASSERT_TRUE(panes::startRename(*f.w, f.origin, rowsOf(list).indexOf(prog),
                                            Module1::drive(S1).entries.at(position)));
             QLineEdit* editor = list.viewport()->findChild<QLineEdit*>();
             ASSERT_NE(editor, nullptr);
             editor->setText(QStringLiteral("NEW.BAS"));
             f.record([&] { QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier); });
         },
         quiet, {}},
        {"overwrite in the editor", S1,
         [&](RoleDrop& f) {
             overwriteInEditor(f, S1, QStringLiteral("PROG.BAS"), device::rowLookup(Module1::drive(S1), prog));
         },
         quiet, {}},
        {"save as in the editor", S1,
         [&](RoleDrop& f) {
             f.w->TestSerial1.Close();
             editor::prepareEditor(false);
             editor::fillEditor(S1, QStringLiteral("PROG.BAS"), QStringLiteral("new text"),
                                Module1::drive(S1).entries.at(device::rowLookup(Module1::drive(S1), prog)), true);
             existing<WindowAscEdit>()->PushButtonSichernUnter_Action();
             existing<WindowSichernUnter>()->TextFieldSichUnt->setText(QStringLiteral("NEW.BAS"));
             f.record([&] { existing<WindowSichernUnter>()->PushButtonOk_Action(); });
         },
         quiet, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RoleDrop f(Drop::OnTarget);
        f.sim.model().setFloppyAttached(true);
        f.sim.model().drive(S1).addFile("PROG.BAS", "10 PRINT\r\n");
        f.sim.model().drive(X).addFile("DISK.DAT", "disk");
        f.makeFile(f.origin, "a.txt", "aaa");
        ASSERT_NO_FATAL_FAILURE(f.connect());
        f.show(f.origin, c.origin);
        f.show(f.destination, X);
        const QList<Entry> entries = testing_support::entriesOf(S1);
        // A print of the floppy's file whose reply never ends.
        f.sim.knobs().replyTo["OUTCOPY"].endless = true;
        f.list(f.destination).setSelected(rowsOf(f.list(f.destination)).indexOf("DISK    .DAT"), true);
        f.record([&] { file_actions::runContextAction(*f.w, f.destination, QStringLiteral("Print")); });
        f.sim.clearRecord();
        const qint64 start = f.env.clock.elapsedMs();

        ASSERT_NO_FATAL_FAILURE(c.run(f));

        EXPECT_TRUE(f.deviceLines().isEmpty()) << shown(f.deviceLines());
        EXPECT_EQ(f.boxes().last(), c.box);
        if (!c.log.isEmpty()) {
            EXPECT_EQ(f.linesStartingWith("log ").last(), c.log);
        }
        EXPECT_EQ(testing_support::entriesOf(S1), entries);
        EXPECT_LT(f.env.clock.elapsedMs() - start, 12000);
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
}

}  // namespace
}  // namespace entry_point_testing
