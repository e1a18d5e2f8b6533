// The transfers as both drop entry points run them: a drop on the target
// pane and a drop on the source pane, side by side on the simulated device.
// One table holds every pair of drives; its rows give both entry points'
// values and differ only where the two entry points do.

#include "EntryPointBench.h"
#include "UploadTranscript.h"

#include "sim/DeviceModel.h"
#include "support/Files.h"

namespace entry_point_testing {
namespace {

// The origin holds PROG.BAS (1000 bytes) on its drive, or a.txt in its
// folder; the destination a file of the same name in its folder, and on a
// drive `mem` bytes free.
void setUp(RoleDrop& f, std::optional<DriveCode> from, std::optional<DriveCode> to, qint64 mem)
{
    sim::DeviceModel& model = f.sim.model();
    model.setFloppyAttached(true);
    for (DriveCode d : {S1, S2, X})
        model.drive(d).addFile(ownRow(d).remove(' ').toLatin1(), QByteArray(10, 'o'));
    if (from)
        model.drive(*from).addFile("PROG.BAS", kProg);
    else
        f.makeFile(f.origin, "a.txt", "aaa");
    if (!to)
        f.makeFile(f.destination, from ? "PROG.BAS" : "a.txt", "old");
    f.env.volumes.setListingOrder(f.folder(f.destination).path(), {"PROG.BAS", "PROG.COP", "a.txt", "a.COP"});
    ASSERT_NO_FATAL_FAILURE(f.connect());
    if (to)
        Module1::drive(*to).mem = mem;
    f.show(f.origin, from);
    f.show(f.destination, to);
}

// --- The table ---

enum class Kind { DesktopCopy, Upload, Download, DeviceCopy };

// What an entry point does where the two may differ.
struct Side {
    UploadValues upload;
    // Downloads: the pauses before "OUTCOPY", after it, after the name line
    // and after the drive line; the poll pause.
    std::array<qint64, 5> fetchPauses{};
    QString question;
    QString copyMessage;
    QString logged;  // the name the log line gives
    // The floppy-motor box, if any.
    QString floppyBox;
    // Device copies: the bar full before the target name goes out.
    bool fillBeforeTargetName = false;
    QString noRoom;  // the no-room box
};

struct Row {
    const char* name;
    Kind kind;
    std::optional<DriveCode> from;
    std::optional<DriveCode> to;
    bool noRoom;
    Side onTarget;
    Side onSource;
    qsizetype payload = 0;  // uploads: the bytes of a.txt
};

struct Case {
    Row row;
    Drop drop;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.row.name << ' ' << nameOf(c.drop);
}

// An upload's values.
Side uploading(std::array<qint64, 5> pauses, bool closesAfterSingleWrite = false)
{
    Side s;
    s.upload.pauses = pauses;
    s.upload.closesAfterSingleWrite = closesAfterSingleWrite;
    return s;
}

// A download's values.
Side fetching(std::array<qint64, 5> pauses, QString question, QString copyMessage, QString logged,
              QString floppyBox = {})
{
    Side s;
    s.fetchPauses = pauses;
    s.question = std::move(question);
    s.copyMessage = std::move(copyMessage);
    s.logged = std::move(logged);
    s.floppyBox = std::move(floppyBox);
    return s;
}

Side fillingBeforeTargetName()
{
    Side s;
    s.fillBeforeTargetName = true;
    return s;
}

// A device copy whose entry points differ at most in one text: the
// floppy-motor box, or with no room the no-room box.
Row deviceRow(const char* name, DriveCode from, DriveCode to, bool noRoom, QString onTarget, QString onSource)
{
    Side t;
    Side s;
    (noRoom ? t.noRoom : t.floppyBox) = std::move(onTarget);
    (noRoom ? s.noRoom : s.floppyBox) = std::move(onSource);
    return {name, Kind::DeviceCopy, from, to, noRoom, t, s};
}

const QString kNamedCopy = QStringLiteral("PROG.BAS quite available. A copy with the namePROG.COP is provided . ");
const QString kUnnamedCopy = QStringLiteral("File quite available. A copy with the namePROG.COP is provided . ");

// The rows in the order the routes are tested.
const Row kRows[] = {
    {"desktop to desktop", Kind::DesktopCopy, {}, {}, false, Side{}, Side{}},
    // Uploads: onto S1: a chunk every 100 ms; onto S2: a busy window made
    // and closed after a single write; onto X: a chunk every 700 ms.
    {"the desktop to S1:", Kind::Upload, {}, S1, false, uploading({300, 300, 300, 300, 700}),
     uploading({0, 150, 150, 1000, 100}), 513},
    {"the desktop to S2:", Kind::Upload, {}, S2, false, uploading({0, 150, 150, 500, 700}),
     uploading({0, 150, 150, 500, 700}, true), 512},
    {"the desktop to X:", Kind::Upload, {}, X, false, uploading({300, 300, 300, 300, 2000}),
     uploading({300, 300, 300, 300, 700}), 1025},
    // Downloads, a clash answered No.
    {"S2: to the desktop", Kind::Download, S2, {}, false,
     fetching({0, 150, 150, 1000, 100}, "PROG.BAS already exists. Overwriting ?", kNamedCopy, "PROG.COP"),
     fetching({0, 150, 150, 1000, 100}, "File quite available. Overwrite ?", kNamedCopy, "PROG.BAS")},
    {"S1: to the desktop", Kind::Download, S1, {}, false,
     fetching({300, 300, 300, 1000, 100}, "File quite available. Overwrite ?", kNamedCopy, "PROG.COP"),
     fetching({0, 150, 150, 1000, 100}, "File quite available. Overwrite ?", kUnnamedCopy, "PROG.COP")},
    {"X: to the desktop", Kind::Download, X, {}, false,
     fetching({300, 300, 300, 1500, 1500}, "PROG.BAS quite available. Overwrite ?", kNamedCopy, "PROG.COP"),
     fetching({300, 300, 300, 1500, 1500}, "PROG.BAS quite available. Overwrite ?", kUnnamedCopy, "PROG.COP",
              germanFloppyBox("PROG.COP"))},
    // Device copies.
    deviceRow("S2: to S2:", S2, S2, false, {}, {}),
    deviceRow("S2: to S1:", S2, S1, false, {}, {}),
    deviceRow("S2: to X:", S2, X, false, englishFloppyBox("PROG.BAS"), englishFloppyBox("PROG.BAS")),
    {"S1: to S1:", Kind::DeviceCopy, S1, S1, false, Side{}, fillingBeforeTargetName()},
    deviceRow("S1: to S2:", S1, S2, false, {}, {}),
    deviceRow("S1: to X:", S1, X, false, englishFloppyBox("PROG.BAS"), englishFloppyBox("PROG.BAS")),
    deviceRow("X: to X:", X, X, false, englishFloppyBox("PROG.COP"), germanFloppyBox("PROG.COP")),
    deviceRow("X: to S1:", X, S1, false, englishFloppyBox("PROG.BAS"), germanFloppyBox("PROG.BAS")),
    deviceRow("X: to S2:", X, S2, false, englishFloppyBox("PROG.BAS"), germanFloppyBox("PROG.BAS")),
    // No room: within one drive the copy name, between two the item.
    deviceRow("S2: to S2:, no room", S2, S2, true, "S2: full .\nPROG    .BAS cannot be saved.",
           "S2: No free memory .\nPROG.COPIt can not be stored."),
    deviceRow("S1: to X:, no room", S1, X, true, "X: full .\nPROG    .BAS cannot be saved.",
           "X: No free memory .\nPROG    .BASIt can not be stored."),
    deviceRow("X: to S2:, no room", X, S2, true, "S2: full .\nPROG    .BAS cannot be saved.",
           "S2: No free memory .\nPROG    .BASIt can not be stored."),
};

// The end of every drop here: the frame's tail (a busy window made to be
// closed unless one is open), the last rebuild, "Neu".
QStringList frameEnd(bool busyOpen)
{
    QStringList t{"pause 100"};
    if (!busyOpen)
        t << "busy 0 Working ...." << "pause 200";
    return t;
}

QStringList desktopCopy()
{
    QStringList t{"arrow running", "box File quite available. A copy with the namea.COP is provided . ",
                  "busy 0 Working ....", "pause 200", "dest <--|a.txt|a.COP", "busy 25 Transfer a.txt ....",
                  "log Transfer of  a.COP is finished .", "pause 100", "busy closed"};
    t << frameEnd(false) << "arrow at rest" << "dest <--|a.COP|a.txt" << "folder a.txt|a.COP";
    return t;
}

qint64 occupied(qsizetype bytes)
{
    return (bytes / 512 + 1) * 512;
}


QStringList upload(DriveCode to, const Side& s, qsizetype bytes)
{
    const QString free = QString::number(5000 - occupied(bytes));
    QStringList t{"arrow running", "dest <--|" + ownRow(to) + "|A.TXT"};
    t << uploadTranscript(to, s.upload, letters(bytes),
                          "Max. Speicher : " + maxMemory(to) + "|Freier Speicher: " + free + "|Anzahl Files    : 2");
    t << frameEnd(false) << "arrow at rest" << "dest <--|A.TXT|" + ownRow(to)
      << "info Max. Memory : " + (to == X ? QStringLiteral("62464") : maxMemory(to)) + "|Free Memory: " + free +
             "|Number of Files : 2";
    return t;
}

QStringList download(DriveCode from, const Side& s)
{
    const auto& p = s.fetchPauses;
    QStringList t{"arrow running", "dest <--|PROG.BAS|PROG    .BAS", "ask " + s.question, "box " + s.copyMessage,
                  "dest <--|PROG.BAS|PROG.COP", "folder PROG.BAS|PROG.COP", "busy 0 Working ....", "pause 200",
                  "busy 1 Transfer PROG    .BAS ...."};
    if (p[0] > 0)
        t << QStringLiteral("pause %1").arg(p[0]);
    t << "read 0" << "write OUTCOPY" << QStringLiteral("pause %1").arg(p[1]) << "write PROG.BAS"
      << QStringLiteral("pause %1").arg(p[2]) << "write " + device::driveLine(from) << QStringLiteral("pause %1").arg(p[3])
      << "read 1000" << QStringLiteral("pause %1").arg(p[4]) << "busy 25 Transfer PROG    .BAS ...." << "read 0";
    if (!s.floppyBox.isEmpty())
        t << "box " + s.floppyBox;
    t << "log Transfer of  " + s.logged + " is finished ." << "pause 200" << "busy closed" << "pause 200";
    t << frameEnd(false) << "arrow at rest";
    return t;
}

QStringList deviceCopy(DriveCode from, DriveCode to, const Side& s)
{
    const bool within = from == to;
    const QString rows = "<--|" + ownRow(to) + "|" + (within ? kItem + "|" : QString());
    const QString target = within ? QStringLiteral("PROG.COP") : QStringLiteral("PROG.BAS");
    // From the floppy onto S2: the device takes longer, and the frame's tail
    // closes the busy window.
    const bool slow = from == X && to == S2;
    const int files = within ? 3 : 2;
    QStringList t{"arrow running"};
    if (within)
        t << "box " + kNamedCopy;
    else
        t << "dest " + rows + kItem;
    t << "busy 0 Working ...." << "pause 200" << "busy 1 Transfer PROG    .BAS ...." << "pause 300" << "write INCOPY"
      << "pause 300" << "write PROG.BAS" << "pause 300" << "write " + device::driveLine(from) << "pause 300";
    if (s.fillBeforeTargetName)
        t << "busy 25 Transfer PROG    .BAS ....";
    t << "write " + target << "pause 300" << "write " + device::driveLine(to) << (slow ? "pause 700" : "pause 300");
    if (within)
        t << "dest " + rows + "PROG    .COP" << "origin " + ownRow(to) + "|" + kItem + "|PROG    .COP";
    t << QStringLiteral("info Max. Memory : %1|Free Memory: 3976|Number of Files : %2").arg(maxMemory(to)).arg(files);
    if (!s.fillBeforeTargetName)
        t << "busy 25 Transfer PROG    .BAS ....";
    if (!s.floppyBox.isEmpty())
        t << "box " + s.floppyBox;
    t << "log Transfer of  " + target + " is finished .";
    if (!slow)
        t << "pause 100" << "busy closed";
    t << frameEnd(slow) << "arrow at rest";
    // The rebuild lists the destination anew: the copy by its entry, and
    // the floppy at its fixed maximum.
    if (within)
        t << "origin " + rows + "PROG    .COP";
    else
        t << "dest " + rows + "PROG.BAS";
    if (to == X)
        t << QStringLiteral("info Max. Memory : 62464|Free Memory: 3976|Number of Files : %1").arg(files);
    return t;
}

QStringList noRoomCopy(DriveCode from, DriveCode to, const Side& s)
{
    QStringList t{"arrow running"};
    if (from == to)
        t << "box " + kNamedCopy;
    t << "box " + s.noRoom;
    // The copy's own end closes a busy window it never showed.
    const bool slow = from == X && to == S2;
    if (!slow)
        t << "pause 100" << "busy 0 Working ...." << "pause 200" << "busy closed";
    t << frameEnd(false) << "arrow at rest";
    return t;
}

QStringList expected(const Row& r, const Side& s)
{
    QStringList t;
    switch (r.kind) {
    case Kind::DesktopCopy: t = desktopCopy(); break;
    case Kind::Upload: t = upload(*r.to, s, r.payload); break;
    case Kind::Download: t = download(*r.from, s); break;
    case Kind::DeviceCopy: t = r.noRoom ? noRoomCopy(*r.from, *r.to, s) : deviceCopy(*r.from, *r.to, s); break;
    }
    t << "busy closed" << "pause 300" << "write Neu";
    return t;
}

class EntryPoints : public ::testing::TestWithParam<Case> {};

TEST_P(EntryPoints, RunEveryPairWithTheirOwnValues)
{
    const Row& r = GetParam().row;
    RoleDrop f(GetParam().drop);
    ASSERT_NO_FATAL_FAILURE(setUp(f, r.from, r.to, r.noRoom ? 999 : 5000));
    if (r.kind == Kind::Download)
        f.env.dialogs.answerYesNo(false);
    if (r.kind == Kind::Upload)
        f.makeFile(f.origin, "a.txt", letters(r.payload));
    const QList<Entry> before = r.to ? testing_support::entriesOf(*r.to) : QList<Entry>{};

    f.drop({r.from ? kItem : QStringLiteral("a.txt")});

    const Side& side = GetParam().drop == Drop::OnTarget ? r.onTarget : r.onSource;
    EXPECT_EQ(shown(f.transcript), shown(expected(r, side)));
    EXPECT_TRUE(f.env.dialogs.allAnswersUsed());
    switch (r.kind) {
    case Kind::DesktopCopy:
        EXPECT_EQ(f.file(f.destination, "a.COP"), "aaa");
        EXPECT_EQ(f.file(f.destination, "a.txt"), "old");
        break;
    case Kind::Upload: {
        // The index as the rebuild sorted it.
        EXPECT_EQ(testing_support::entriesOf(*r.to), QList<Entry>({{"A.TXT", occupied(r.payload)}}) + before);
        EXPECT_EQ(Module1::drive(*r.to).mem, 5000 - occupied(r.payload));
        const sim::DeviceFile* sent = f.sim.model().drive(*r.to).find("A.TXT");
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->bytes, letters(r.payload));
        break;
    }
    case Kind::Download:
        EXPECT_EQ(f.file(f.destination, "PROG.COP"), kProg);
        EXPECT_EQ(f.file(f.destination, "PROG.BAS"), "old");
        break;
    case Kind::DeviceCopy:
        if (r.noRoom) {
            EXPECT_EQ(testing_support::entriesOf(*r.to), before);
            EXPECT_EQ(Module1::drive(*r.to).mem, 999);
            break;
        }
        const QString entry = r.from == r.to ? QStringLiteral("PROG    .COP") : QStringLiteral("PROG.BAS");
        EXPECT_EQ(testing_support::entriesOf(*r.to), before + QList<Entry>({{entry, 1024}}));
        EXPECT_EQ(Module1::drive(*r.to).mem, 3976);
        const sim::DeviceFile* copy = f.sim.model().drive(*r.to).find(r.from == r.to ? "PROG.COP" : "PROG.BAS");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->bytes, kProg);
        break;
    }
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Row& r : kRows) {
        cases.push_back({r, Drop::OnTarget});
        cases.push_back({r, Drop::OnSource});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(BothDrops, EntryPoints, ::testing::ValuesIn(allCases()));

}  // namespace
}  // namespace entry_point_testing
