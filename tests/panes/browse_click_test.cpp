// A click in a pane list: the selected-size field, the other pane's
// selection, the quiet port reopen and the end of a pending rename view.

#include "browse_fixture.h"

#include "sim/VirtualLine.h"

#include <optional>

namespace browse_test {
namespace {

const QString kS1 = QStringLiteral("PC-1600 S1:");
const QString kS2 = QStringLiteral("PC-1600 S2:");
const QString kX = QStringLiteral("PC-1600 X:");
const QString kHd = QStringLiteral("Intern HD");

constexpr Qt::KeyboardModifiers kPlain{};
constexpr Qt::KeyboardModifiers kShift{Qt::ShiftModifier};
constexpr Qt::KeyboardModifiers kCtrl{Qt::ControlModifier};
constexpr Qt::KeyboardModifiers kMeta{Qt::MetaModifier};
constexpr Qt::KeyboardModifiers kShiftCtrl{Qt::ShiftModifier | Qt::ControlModifier};

// Rows 1 to 8 have sizes 10, 20, 40 ... 1280 on S1 (twice that on S2, three
// times on X); row 9 names two entries (1000, then 3000) and not a third one
// whose name differs in letter case only (5000): that is another file; row
// 10 names none.
const QStringList kDeviceRows = {"<--",          "A       .BAS", "B       .BAS", "C       .BAS",
                                 "D       .BAS", "E       .BAS", "F       .BAS", "G       .BAS",
                                 "H       .BAS", "DUP     .DAT", "NOENTRY .XXX"};

void setDeviceDrives()
{
    const std::pair<DriveCode, qint64> drives[] = {{DriveCode::S1, 1}, {DriveCode::S2, 2}, {DriveCode::X, 3}};
    for (auto [drive, factor] : drives) {
        QList<Entry> entries;
        qint64 size = 10;
        for (int row = 1; row <= 8; ++row, size *= 2)
            entries.append({kDeviceRows[row] + QStringLiteral(",  01.02.26 10:00\r"), size * factor});
        entries.append({QStringLiteral("DUP     .DAT,  01.02.26\r"), 1000 * factor});
        entries.append({QStringLiteral("DUP     .DAT,P 01.02.26\r"), 3000 * factor});
        entries.append({QStringLiteral("Dup     .Dat,  01.02.26\r"), 5000 * factor});
        BrowseFixture::setDrive(drive, entries);
    }
}

// Files of 100, 250, 500, 700, 1000, 2000 and 4000 bytes, two folders, and
// a row whose file is gone.
const QStringList kDesktopRows = {"<--",   "a.txt", "b.txt", "c.txt", "d_dir",   "e.txt",
                                  "f.txt", "g.txt", "h_dir", "i.txt", "gone.txt"};

void makeDesktopFolder(const BrowseFixture& f)
{
    const std::pair<const char*, qint64> files[] = {{"a.txt", 100},  {"b.txt", 250},  {"c.txt", 500},
                                                    {"e.txt", 700},  {"f.txt", 1000}, {"g.txt", 2000},
                                                    {"i.txt", 4000}};
    for (auto [name, size] : files)
        f.makeFile(QString::fromLatin1(name), size);
    f.makeFolder(QStringLiteral("d_dir"));
    f.makeFile(QStringLiteral("d_dir/inside.bin"), 9999);
    f.makeFolder(QStringLiteral("h_dir"));
}

struct SizeCase {
    const char* name;
    const char* osystem;
    QString drive;
    QList<int> selectedBefore;
    int clicked;
    Qt::KeyboardModifiers keys;
    const char* field;  // "keep": the field keeps its text
    std::optional<Qt::KeyboardModifiers> keysNow = std::nullopt;
};

const SizeCase kSizeCases[] = {
    // Device drives, plain click: the clicked row's last matching entry.
    {"plain", "Mac", kS1, {}, 2, kPlain, "20"},
    {"plain ignores the selection", "Mac", kS1, {1, 2}, 4, kPlain, "80"},
    {"plain on the back row", "Mac", kS1, {}, 0, kPlain, "0"},
    {"plain on a row without entry", "Mac", kS1, {}, 10, kPlain, "0"},
    {"plain on two equal names: the later entry", "Mac", kS1, {}, 9, kPlain, "3000"},
    {"plain on S2 reads S2", "Mac", kS2, {}, 2, kPlain, "40"},
    {"Control key of the Mac edition is a plain click", "Mac", kS1, {1, 2}, 4, kMeta, "80"},
    // Shift: from the highest selected row to the clicked row.
    {"shift down from the highest selected row", "Mac", kS1, {3, 5}, 8, kShift, "2400"},
    {"shift up from the highest selected row", "Mac", kS1, {5, 7}, 2, kShift, "1260"},
    {"shift between selected rows", "Mac", kS1, {3, 9}, 5, kShift, "6400"},
    {"shift on the highest selected row itself", "Mac", kS1, {3, 5}, 5, kShift, "160"},
    {"shift from the selected back row", "Mac", kS1, {0}, 4, kShift, "150"},
    {"shift without selection: the clicked row", "Mac", kS1, {}, 4, kShift, "80"},
    {"shift on X reads X", "Mac", kX, {3, 5}, 8, kShift, "7200"},
    // Toggle: the clicked row and the rows selected before.
    {"toggle adds the clicked row", "Mac", kS1, {1, 2}, 4, kCtrl, "110"},
    {"toggle on the back row", "Mac", kS1, {1, 2}, 0, kCtrl, "30"},
    {"toggle on the back row, nothing selected", "Mac", kS1, {}, 0, kCtrl, "0"},
    {"toggle on equal names counts the later entry", "Mac", kS1, {1}, 9, kCtrl, "3010"},
    {"selected equal names count both entries", "Mac", kS1, {9}, 1, kCtrl, "4010"},
    {"toggle takes a selected row out", "Mac", kS1, {1, 2}, 2, kCtrl, "10"},
    {"toggle on X reads X", "Mac", kX, {1, 2}, 4, kCtrl, "330"},
    {"shift and toggle key together", "Mac", kS1, {1}, 4, kShiftCtrl, "keep"},
    {"Win: Control click toggles", "Win", kS1, {1, 2}, 4, kCtrl, "110"},
    {"Win: Windows key alone", "Win", kS1, {1, 2}, 4, kMeta, "keep"},
    {"Win: plain", "Win", kS1, {}, 9, kPlain, "3000"},
    // Intern HD, plain click: the file's length, nothing for a folder.
    {"desktop plain on a file", "Mac", kHd, {}, 5, kPlain, "700"},
    {"desktop plain on a folder", "Mac", kHd, {}, 4, kPlain, ""},
    {"desktop plain on the back row", "Mac", kHd, {}, 0, kPlain, ""},
    {"desktop plain on a file that is gone", "Mac", kHd, {}, 10, kPlain, ""},
    {"desktop Control key of the Mac edition is plain", "Mac", kHd, {1}, 5, kMeta, "700"},
    // Intern HD, Shift: folders add nothing and never anchor a range.
    {"desktop shift from the highest selected file", "Mac", kHd, {2, 4}, 9, kShift, "8450"},
    {"desktop shift with only a folder selected", "Mac", kHd, {4}, 6, kShift, "1000"},
    {"desktop shift up to the back row", "Mac", kHd, {2}, 0, kShift, "350"},
    // Intern HD, toggle.
    {"desktop toggle adds a file", "Mac", kHd, {1, 2}, 3, kCtrl, "850"},
    {"desktop toggle on a folder", "Mac", kHd, {1, 2}, 4, kCtrl, "350"},
    {"desktop toggle on a folder, nothing selected", "Mac", kHd, {}, 4, kCtrl, "0"},
    {"desktop toggle takes a selected file out", "Mac", kHd, {1, 2}, 2, kCtrl, "100"},
    {"desktop shift and toggle key together", "Mac", kHd, {1}, 3, kShiftCtrl, "keep"},
    {"desktop OS key held when asked", "Mac", kHd, {1, 2}, 3, kPlain, "350", kCtrl},
    {"Win: desktop Control click toggles", "Win", kHd, {1, 2}, 3, kCtrl, "850"},
    {"Win: desktop Windows key alone", "Win", kHd, {1, 2}, 3, kMeta, "350"},
    {"Win: desktop Windows key on a selected file", "Win", kHd, {1, 2}, 2, kMeta, "350"},
    {"Win: desktop plain", "Win", kHd, {}, 5, kPlain, "700"},
};

TEST(BrowseClick, SelectedSizeFieldOverTheCases)
{
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel}) {
        BrowseFixture f;
        setDeviceDrives();
        makeDesktopFolder(f);
        Module1::pane(id).pfad = f.path();
        for (const SizeCase& c : kSizeCases) {
            SCOPED_TRACE(::testing::Message() << (id == PaneId::Quelle ? "Quelle: " : "Ziel: ") << c.name);
            Module1::OSystem = QString::fromLatin1(c.osystem);
            f.env.keyboard.setModifiersNow(c.keysNow);
            f.showDrive(id, c.drive);
            f.setRows(id, c.drive == kHd ? kDesktopRows : kDeviceRows);
            for (int row : c.selectedBefore)
                f.list(id).setSelected(row, true);
            f.pane(id).selectedSize.setText(QStringLiteral("keep"));

            f.click(id, c.clicked, c.keys);

            EXPECT_EQ(f.pane(id).selectedSize.text(), QString::fromLatin1(c.field));
        }
        // The other pane's field is written by its own clicks only.
        EXPECT_EQ(f.w.otherPane(id).selectedSize.text(), "");
    }
}

TEST(BrowseClick, ClickOnNothingCountsNothingAndShiftStopsAtTheLastRow)
{
    BrowseFixture f;
    setDeviceDrives();
    makeDesktopFolder(f);
    Module1::pane(Module1::PaneId::Quelle).pfad = f.path();
    const struct {
        QString drive;
        Qt::KeyboardModifiers keys;
        QList<int> selected;
        const char* field;
    } cases[] = {
        {kS1, kPlain, {}, "0"},
        {kS1, kShift, {7}, "5920"},   // rows 7 to 10: 640 + 1280 + 4000
        {kS1, kShift, {}, "0"},
        {kS1, kCtrl, {1}, "10"},
        {kHd, kPlain, {}, ""},
        {kHd, kShift, {7}, "6000"},   // rows 7 to 10: 2000 + 4000
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        f.showDrive(PaneId::Quelle, c.drive);
        f.setRows(PaneId::Quelle, c.drive == kHd ? kDesktopRows : kDeviceRows);
        for (int row : c.selected)
            f.list(PaneId::Quelle).setSelected(row, true);
        f.env.keyboard.setEventModifiers(c.keys);
        EXPECT_FALSE(f.w.ListboxQuelle_CellClick(-1, 0, 0, 0));
        EXPECT_EQ(f.w.TextFieldKBQuelle->text(), QString::fromLatin1(c.field));
    }
}

TEST(BrowseClick, DeselectsTheOtherPanesFilesButKeepsItsBackRow)
{
    BrowseFixture f;
    setDeviceDrives();
    for (PaneId id : {PaneId::Quelle, PaneId::Ziel})
        f.showDrive(id, kS1);

    f.setRows(PaneId::Ziel, kDeviceRows);
    f.select(PaneId::Ziel, {0, 2, 5, 10});
    f.setRows(PaneId::Quelle, kDeviceRows);
    f.click(PaneId::Quelle, 3);
    EXPECT_EQ(f.selectedRows(PaneId::Ziel), QList<int>{0});
    EXPECT_EQ(f.selectedRows(PaneId::Quelle), QList<int>{3});

    // A list redrawn without its back row: its file in row 0 is deselected
    // too, so that no file stays selected out of sight.
    f.setRows(PaneId::Quelle, kDeviceRows.mid(1));
    f.select(PaneId::Quelle, {0, 4});
    f.click(PaneId::Ziel, 2);
    EXPECT_EQ(f.selectedRows(PaneId::Quelle), QList<int>{});
    EXPECT_EQ(f.selectedRows(PaneId::Ziel), QList<int>{2});
}

TEST(BrowseClick, ReopensThePortQuietly)
{
    BrowseFixture f;
    setDeviceDrives();
    sim::Simulator sim;
    sim::VirtualLine line{sim, f.env.clock};
    line.attach(f.env.serialPorts, QStringLiteral("ttyS0"));
    const QStringList boxesBefore = f.env.dialogs.texts();
    QStringList trace;
    Module1::TestSerial1::setTrace([&](const Module1::TestSerial1&, const QString& op) { trace << op; });
    f.showDrive(PaneId::Quelle, kS1);
    f.setRows(PaneId::Quelle, kDeviceRows);

    // No port chosen: the port is left alone.
    f.click(PaneId::Quelle, 1);
    EXPECT_EQ(trace, QStringList{});

    // The control is not bound: the open fails, and it is bound for the
    // next click, whose open succeeds.
    Module1::SerialPortNummer = 0;
    f.click(PaneId::Quelle, 1);
    EXPECT_EQ(trace, (QStringList{"Open", "Bind 0"}));
    EXPECT_FALSE(f.w.TestSerial1.isOpen());
    trace.clear();
    f.click(PaneId::Quelle, 1);
    EXPECT_EQ(trace, QStringList{"Open"});
    EXPECT_TRUE(f.w.TestSerial1.isOpen());

    // A stored port beyond the system's ports: the click goes on.
    f.w.TestSerial1.Close();
    f.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);
    Module1::SerialPortNummer = 5;
    trace.clear();
    f.click(PaneId::Quelle, 2);
    EXPECT_EQ(trace, (QStringList{"Open", "Bind 5"}));
    EXPECT_EQ(f.w.TextFieldKBQuelle->text(), "20");
    EXPECT_EQ(f.env.dialogs.texts(), boxesBefore);
}

TEST(BrowseClick, TheQuietReopenFindsTheChosenPortByItsPlace)
{
    BrowseFixture f;
    setDeviceDrives();
    // Another serial device sorts in front of the chosen port.
    sim::Simulator otherSim;
    sim::VirtualLine other{otherSim, f.env.clock};
    other.attach(f.env.serialPorts, QStringLiteral("ttyACM0"));
    sim::Simulator sim;
    sim::VirtualLine line{sim, f.env.clock};
    line.attach(f.env.serialPorts, QStringLiteral("ttyS0"));
    const QStringList boxesBefore = f.env.dialogs.texts();
    QStringList trace;
    Module1::TestSerial1::setTrace([&](const Module1::TestSerial1&, const QString& op) { trace << op; });
    f.showDrive(PaneId::Quelle, kS1);
    f.setRows(PaneId::Quelle, kDeviceRows);
    Module1::SerialPortNummer = 0;
    Module1::SerialPortLocation = QStringLiteral("ttyS0");

    // The number follows the chosen port; the control is bound there and
    // opened, and the other device is never opened.
    f.click(PaneId::Quelle, 1);
    EXPECT_EQ(trace, (QStringList{"Bind 1", "Open"}));
    EXPECT_EQ(Module1::SerialPortNummer, 1);
    EXPECT_TRUE(line.isOpen());
    f.click(PaneId::Quelle, 1);
    EXPECT_TRUE(line.isOpen());
    EXPECT_FALSE(other.calls().contains(QStringLiteral("Open")));

    // The chosen port is gone and another device has its number: nothing is
    // opened or bound in its place, click after click, and no box shows.
    f.w.TestSerial1.Close();
    f.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);
    f.env.serialPorts.setPorts({{QStringLiteral("ttyACM0"), QStringLiteral("ttyACM0")}});
    trace.clear();
    f.click(PaneId::Quelle, 2);
    f.click(PaneId::Quelle, 2);
    EXPECT_EQ(trace, QStringList{});
    EXPECT_FALSE(other.calls().contains(QStringLiteral("Open")));
    EXPECT_EQ(f.w.TextFieldKBQuelle->text(), "20") << "the click goes on";
    EXPECT_EQ(f.env.dialogs.texts(), boxesBefore);
}

TEST(BrowseClick, PendingRenameIsGivenUpAndTheDeviceListRedrawn)
{
    BrowseFixture f;
    BrowseFixture::setDrive(DriveCode::S2, {{"ZED     .BAS,  01.02.26\r", 11},
                                            {"ALPHA   .TXT,  01.02.26\r", 22},
                                            {"MID     .DAT,P 01.02.26\r", 33}});
    f.showDrive(PaneId::Quelle, kS2);
    f.setRows(PaneId::Quelle, {"<--", "ALPHA   .TXT", "ZED     .BAS"});  // filtered, sorted
    f.select(PaneId::Quelle, {1, 2});
    f.w.Remove = 1;

    // A toggle click on row 2: the redraw leaves nothing selected, so the
    // row under the mouse in the redrawn list counts alone.
    f.click(PaneId::Quelle, 2, kCtrl);
    EXPECT_EQ(f.rows(PaneId::Quelle), (QStringList{"ZED     .BAS", "ALPHA   .TXT", "MID     .DAT"}));
    EXPECT_EQ(f.w.Remove, 0);
    EXPECT_EQ(f.w.TextFieldKBQuelle->text(), "33");

    // Pending on the desktop: only the mark goes.
    makeDesktopFolder(f);
    Module1::pane(Module1::PaneId::Ziel).pfad = f.path();
    f.showDrive(PaneId::Ziel, kHd);
    f.setRows(PaneId::Ziel, kDesktopRows);
    f.w.Remove = 1;
    f.click(PaneId::Ziel, 5);
    EXPECT_EQ(f.rows(PaneId::Ziel), kDesktopRows);
    EXPECT_EQ(f.w.Remove, 0);
    EXPECT_EQ(f.w.TextFieldKBZiel->text(), "700");

    // An empty drive leaves an empty list.
    BrowseFixture::setDrive(DriveCode::S2, {});
    f.w.Remove = 1;
    f.click(PaneId::Quelle, 0);
    EXPECT_EQ(f.rows(PaneId::Quelle), QStringList{});
    EXPECT_EQ(f.w.Remove, 0);
}

}  // namespace
}  // namespace browse_test
