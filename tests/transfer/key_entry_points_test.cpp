// Downloads and device copies as the drop on the target pane and both arrow
// keys run them, side by side on the simulated device. One table holds every
// pair of drives; its rows give each entry point's values and differ only
// where the entry points do. A key copy shows no busy window, so its
// transcript also shows what the copy leaves in both lists until the one
// rebuild at the end.

#include "KeyPressBench.h"

#include "sim/DeviceModel.h"
#include "support/Files.h"

namespace entry_point_testing {
namespace {

const QString kNamedCopy = QStringLiteral("PROG.BAS quite available. A copy with the namePROG.COP is provided . ");
const QString kUnnamedCopy = QStringLiteral("File quite available. A copy with the namePROG.COP is provided . ");

// --- The entry points ---

enum class Entry { DropOnTarget, RightKey, LeftKey };

const char* nameOf(Entry e)
{
    switch (e) {
    case Entry::DropOnTarget: return "dropped on the target pane";
    case Entry::RightKey: return "by the right arrow";
    case Entry::LeftKey: break;
    }
    return "by the left arrow";
}

// The item copied by the entry point: dropped, or by key.
void copyItem(RoleDrop& f, Entry e)
{
    if (e == Entry::DropOnTarget)
        f.drop({kItem});
    else
        pressCopyKey(f, {kItem});
}

// The origin's drive holds PROG.BAS (1000 bytes); the destination's folder
// a file of the same name, or its drive `mem` bytes free.
void setUp(RoleDrop& f, DriveCode from, std::optional<DriveCode> to, qint64 mem)
{
    sim::DeviceModel& model = f.sim.model();
    model.setFloppyAttached(true);
    for (DriveCode d : {S1, S2, X})
        model.drive(d).addFile(ownRow(d).remove(' ').toLatin1(), QByteArray(10, 'o'));
    model.drive(from).addFile("PROG.BAS", kProg);
    if (!to)
        f.makeFile(f.destination, "PROG.BAS", "old");
    f.env.volumes.setListingOrder(f.folder(f.destination).path(), {"PROG.BAS", "PROG.COP"});
    ASSERT_NO_FATAL_FAILURE(f.connect());
    if (to)
        Module1::drive(*to).mem = mem;
    f.show(f.origin, from);
    f.show(f.destination, to);
}

// --- The table ---

// What an entry point does where the three may differ.
struct Side {
    bool busy = false;  // a busy window, and the drop's tail after the item
    // Downloads: the pauses before "OUTCOPY", after it, after the name line
    // and after the drive line; the poll pause.
    std::array<qint64, 5> fetchPauses{300, 300, 300, 1500, 1500};
    QString question;
    QString logged;  // the name the log line gives
    // Both kinds.
    QString copyMessage;
    QString floppyBox;
    // Device copies.
    qint64 lastPause = 300;  // after the target drive line
    QString noRoom;
};

struct Row {
    const char* name;
    DriveCode from;
    std::optional<DriveCode> to;  // none: the desktop
    bool noRoom;
    Side drop;
    Side right;
    Side left;
};

struct Case {
    Row row;
    Entry entry;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.row.name << ' ' << nameOf(c.entry);
}

Side dropDownload(std::array<qint64, 5> pauses, QString question, QString logged)
{
    Side s;
    s.busy = true;
    s.fetchPauses = pauses;
    s.question = std::move(question);
    s.copyMessage = kNamedCopy;
    s.logged = std::move(logged);
    return s;
}

Side keyDownload(QString copyMessage, QString logged, QString floppyBox = {})
{
    Side s;
    s.question = QStringLiteral("PROG.BAS quite available. Overwrite ?");
    s.copyMessage = std::move(copyMessage);
    s.logged = std::move(logged);
    s.floppyBox = std::move(floppyBox);
    return s;
}

// A device copy: its copy message within one drive, and its floppy-motor
// box or, with no room, its no-room box.
Side copying(bool busy, bool noRoom, QString copyMessage, QString box, qint64 lastPause = 300)
{
    Side s;
    s.busy = busy;
    s.copyMessage = std::move(copyMessage);
    (noRoom ? s.noRoom : s.floppyBox) = std::move(box);
    s.lastPause = lastPause;
    return s;
}

// Between two drives: the drop's box in the user's language, the keys' in
// German; from the floppy onto S2: the drop waits 700 ms.
Row between(const char* name, DriveCode from, DriveCode to)
{
    const bool floppy = from == X || to == X;
    const QString target = QStringLiteral("PROG.BAS");
    return {name,
            from,
            to,
            false,
            copying(true, false, {}, floppy ? englishFloppyBox(target) : QString(), from == X && to == S2 ? 700 : 300),
            copying(false, false, {}, floppy ? germanFloppyBox(target) : QString()),
            copying(false, false, {}, floppy ? germanFloppyBox(target) : QString())};
}

// Within one drive: the left arrow names no file in its copy message on S1:
// and S2:.
Row within(const char* name, DriveCode drive)
{
    const QString box = drive == X ? germanFloppyBox("PROG.COP") : QString();
    return {name,
            drive,
            drive,
            false,
            copying(true, false, kNamedCopy, drive == X ? englishFloppyBox("PROG.COP") : QString()),
            copying(false, false, kNamedCopy, box),
            copying(false, false, drive == X ? kNamedCopy : kUnnamedCopy, box)};
}

// No room: the drop names the item on its own line; the keys between two
// drives too, in their own words; within one drive the copy name, which the
// left arrow's English runs on in one line with the item.
Row noRoom(const char* name, DriveCode from, DriveCode to, QString drop, QString right, QString left)
{
    const QString copy = from == to ? kNamedCopy : QString();
    return {name,
            from,
            to,
            true,
            copying(true, true, copy, std::move(drop)),
            copying(false, true, copy, std::move(right)),
            copying(false, true, from == to ? kUnnamedCopy : QString(), std::move(left))};
}

const Row kRows[] = {
    // Downloads, a clash answered No.
    {"S2: to the desktop", S2, {}, false,
     dropDownload({0, 150, 150, 1000, 100}, "PROG.BAS already exists. Overwriting ?", "PROG.COP"),
     keyDownload(kNamedCopy, "PROG.BAS"), keyDownload(kNamedCopy, "PROG.BAS")},
    {"S1: to the desktop", S1, {}, false,
     dropDownload({300, 300, 300, 1000, 100}, "File quite available. Overwrite ?", "PROG.COP"),
     keyDownload(kNamedCopy, "PROG.COP"), keyDownload(kNamedCopy, "PROG.COP")},
    {"X: to the desktop", X, {}, false,
     dropDownload({300, 300, 300, 1500, 1500}, "PROG.BAS quite available. Overwrite ?", "PROG.COP"),
     keyDownload(kUnnamedCopy, "PROG.COP", germanFloppyBox("PROG.COP")),
     keyDownload(kUnnamedCopy, "PROG.COP", germanFloppyBox("PROG.COP"))},
    // Device copies.
    within("S1: to S1:", S1),
    within("S2: to S2:", S2),
    within("X: to X:", X),
    between("S1: to S2:", S1, S2),
    between("S2: to S1:", S2, S1),
    between("S1: to X:", S1, X),
    between("S2: to X:", S2, X),
    between("X: to S1:", X, S1),
    between("X: to S2:", X, S2),
    noRoom("S2: to S2:, no room", S2, S2, "S2: full .\nPROG    .BAS cannot be saved.",
           "S2: No free memory .\nPROG.COPIt can not be stored.",
           "S2: No free memory .PROG.COPPROG    .BASIt can not be stored."),
    noRoom("S1: to X:, no room", S1, X, "X: full .\nPROG    .BAS cannot be saved.",
           "X: No free memory .\nPROG    .BASIt can not be stored.",
           "X: No free memory .\nPROG    .BASIt can not be stored."),
    noRoom("X: to S2:, no room", X, S2, "S2: full .\nPROG    .BAS cannot be saved.",
           "S2: No free memory .\nPROG    .BASIt can not be stored.",
           "S2: No free memory .\nPROG    .BASIt can not be stored."),
};

// --- The transcripts ---

// The busy window a drop shows for the item.
QStringList busyFor(const Side& s)
{
    return s.busy ? QStringList{"busy 0 Working ....", "pause 200", "busy 1 Transfer PROG    .BAS ...."} : QStringList{};
}

// After the item: the drop's tail (a busy window made to be closed unless one
// is open), then the destination's arrow at rest.
QStringList itemEnd(const Side& s, bool busyOpen)
{
    QStringList t;
    if (s.busy) {
        t << "pause 100";
        if (!busyOpen)
            t << "busy 0 Working ...." << "pause 200";
    }
    return t << "arrow at rest";
}

QStringList download(DriveCode from, const Side& s)
{
    const auto& p = s.fetchPauses;
    QStringList t{"arrow running", "dest <--|PROG.BAS|PROG    .BAS", "ask " + s.question, "box " + s.copyMessage,
                  "dest <--|PROG.BAS|PROG.COP", "folder PROG.BAS|PROG.COP"};
    t << busyFor(s);
    if (p[0] > 0)
        t << QStringLiteral("pause %1").arg(p[0]);
    t << "read 0" << "write OUTCOPY" << QStringLiteral("pause %1").arg(p[1]) << "write PROG.BAS"
      << QStringLiteral("pause %1").arg(p[2]) << "write " + device::driveLine(from) << QStringLiteral("pause %1").arg(p[3])
      << "read 1000" << QStringLiteral("pause %1").arg(p[4]);
    if (s.busy)
        t << "busy 25 Transfer PROG    .BAS ....";
    t << "read 0";
    if (!s.floppyBox.isEmpty())
        t << "box " + s.floppyBox;
    const QString log = "log Transfer of  " + s.logged + " is finished .";
    if (s.busy)
        return t << log << "pause 200" << "busy closed" << "pause 200" << itemEnd(s, false);
    // The log line shows at the end pause, after the arrow comes to rest.
    return t << itemEnd(s, false) << log;
}

QStringList deviceCopy(DriveCode from, DriveCode to, const Side& s)
{
    const bool within = from == to;
    const QString rows = "<--|" + ownRow(to) + "|" + (within ? kItem + "|" : QString());
    const QString target = within ? QStringLiteral("PROG.COP") : QStringLiteral("PROG.BAS");
    const int files = within ? 3 : 2;
    const QString info =
        QStringLiteral("info Max. Memory : %1|Free Memory: 3976|Number of Files : %2").arg(maxMemory(to)).arg(files);
    // The lists as the copy leaves them: within one drive the copy row added
    // and the origin drawn from the drive index, without back row.
    QStringList listed;
    if (within)
        listed << "dest " + rows + "PROG    .COP" << "origin " + ownRow(to) + "|" + kItem + "|PROG    .COP";
    listed << info;

    QStringList t{"arrow running"};
    if (within)
        t << "box " + s.copyMessage;
    else
        t << "dest " + rows + kItem;
    t << busyFor(s) << "pause 300" << "write INCOPY" << "pause 300" << "write PROG.BAS" << "pause 300"
      << "write " + device::driveLine(from) << "pause 300" << "write " + target << "pause 300"
      << "write " + device::driveLine(to) << QStringLiteral("pause %1").arg(s.lastPause);
    // Without a box or a busy window nothing shows the lists before the end.
    const bool seenBeforeEnd = s.busy || !s.floppyBox.isEmpty();
    if (seenBeforeEnd)
        t << listed;
    if (s.busy)
        t << "busy 25 Transfer PROG    .BAS ....";
    if (!s.floppyBox.isEmpty())
        t << "box " + s.floppyBox;
    const QString log = "log Transfer of  " + target + " is finished .";
    // From the floppy onto S2: the drop's tail closes the busy window.
    const bool ownEnd = s.busy && s.lastPause == 300;
    if (s.busy)
        t << log;
    if (ownEnd)
        t << "pause 100" << "busy closed";
    t << itemEnd(s, s.busy && !ownEnd);
    // The rebuild lists the destination anew: the copy by its entry, and
    // the floppy at its fixed maximum.
    if (within) {
        if (!seenBeforeEnd)
            t << "dest " + rows + "PROG    .COP";
        t << "origin " + rows + "PROG    .COP";
    } else {
        t << "dest " + rows + "PROG.BAS";
    }
    if (to == X)
        t << QStringLiteral("info Max. Memory : 62464|Free Memory: 3976|Number of Files : %1").arg(files);
    else if (!seenBeforeEnd)
        t << info;
    if (!s.busy)
        t << log;
    return t;
}

QStringList noRoomCopy(DriveCode from, DriveCode to, const Side& s)
{
    QStringList t{"arrow running"};
    if (from == to)
        t << "box " + s.copyMessage;
    t << "box " + s.noRoom;
    // The drop's copy closes a busy window it never showed, unless the frame's
    // tail does so.
    if (s.busy && !(from == X && to == S2))
        t << "pause 100" << "busy 0 Working ...." << "pause 200" << "busy closed";
    return t << itemEnd(s, false);
}

QStringList expected(const Row& r, const Side& s)
{
    QStringList t = !r.to       ? download(r.from, s)
                    : r.noRoom ? noRoomCopy(r.from, *r.to, s)
                               : deviceCopy(r.from, *r.to, s);
    if (s.busy)
        t << "busy closed";
    return t << "pause 300" << "write Neu";
}

class KeyEntryPoints : public ::testing::TestWithParam<Case> {};

TEST_P(KeyEntryPoints, RunEveryPairWithTheirOwnValues)
{
    const Row& r = GetParam().row;
    const Entry entry = GetParam().entry;
    RoleDrop f(entry == Entry::LeftKey ? Drop::OnSource : Drop::OnTarget);
    ASSERT_NO_FATAL_FAILURE(setUp(f, r.from, r.to, r.noRoom ? 999 : 5000));
    if (!r.to)
        f.env.dialogs.answerYesNo(false);
    const QList<testing_support::DriveEntry> before = r.to ? testing_support::entriesOf(*r.to)
                                                           : QList<testing_support::DriveEntry>{};

    copyItem(f, entry);

    const Side& side = entry == Entry::DropOnTarget ? r.drop : entry == Entry::RightKey ? r.right : r.left;
    EXPECT_EQ(shown(f.transcript), shown(expected(r, side)));
    EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    if (!r.to) {
        EXPECT_EQ(f.file(f.destination, "PROG.COP"), kProg);
        EXPECT_EQ(f.file(f.destination, "PROG.BAS"), "old");
        return;
    }
    if (r.noRoom) {
        EXPECT_EQ(testing_support::entriesOf(*r.to), before);
        EXPECT_EQ(Module1::drive(*r.to).mem, 999);
        return;
    }
    const bool within = r.from == *r.to;
    const QString entryText = within ? QStringLiteral("PROG    .COP") : QStringLiteral("PROG.BAS");
    EXPECT_EQ(testing_support::entriesOf(*r.to), before + QList<testing_support::DriveEntry>({{entryText, 1024}}));
    EXPECT_EQ(Module1::drive(*r.to).mem, 3976);
    const sim::DeviceFile* copy = f.sim.model().drive(*r.to).find(within ? "PROG.COP" : "PROG.BAS");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->bytes, kProg);
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Row& r : kRows) {
        for (Entry e : {Entry::DropOnTarget, Entry::RightKey, Entry::LeftKey})
            cases.push_back({r, e});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DropAndKeys, KeyEntryPoints, ::testing::ValuesIn(allCases()));

}  // namespace
}  // namespace entry_point_testing
