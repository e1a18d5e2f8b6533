// The upload by arrow key, toward either pane, beside the upload by a drop
// on the target pane: one table of each drive's values for both, the exact
// writes and pauses of payloads around the 512-byte chunk size, the
// booking, the German info rows, the log line and the COPYEND wait; a key
// copy never makes a busy window. Refusals in the middle of a batch.

#include "EntryPointBench.h"
#include "UploadTranscript.h"

#include "sim/DeviceModel.h"

#include <tuple>

namespace entry_point_testing {
namespace {

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;
constexpr DriveCode X = DriveCode::X;

// How a copy starts: which pane receives it, and by drop or by key.
struct EntryPoint {
    const char* name;
    Drop toward;
    bool byKey;
};

const EntryPoint kEntryPoints[] = {
    {"DropOnTarget", Drop::OnTarget, false},
    {"RightArrow", Drop::OnTarget, true},
    {"LeftArrow", Drop::OnSource, true},
};

void PrintTo(const EntryPoint& e, std::ostream* os)
{
    *os << e.name;
}

void copy(RoleDrop& f, const EntryPoint& e, const QStringList& items)
{
    if (e.byKey)
        f.copyByKey(items);
    else
        f.drop(items);
}

// A drive's values: by drop onto the target pane, and by either key (the
// "COPY" lines 300 ms apart, nothing after the drive line but the
// payload's own pause, no flush, no busy window, no progress).
struct DriveRow {
    const char* name;
    DriveCode drive;
    UploadValues drop;
    UploadValues key;
    QString ownRow;  // the file the drive holds before
    qint64 maxMemory;
};

void PrintTo(const DriveRow& d, std::ostream* os)
{
    *os << d.name;
}

const UploadValues kKeyValues = {{300, 300, 300, 0, 700}, false};

const DriveRow kDrives[] = {
    {"S1", S1, {{300, 300, 300, 300, 700}}, kKeyValues, "ONE     .TXT", 32768},
    {"S2", S2, {{0, 150, 150, 500, 700}}, kKeyValues, "ONE     .TXT", 32768},
    {"X", X, {{300, 300, 300, 300, 2000}}, {{300, 300, 300, 0, 2000}, false}, "ONE     .TXT", 65536},
};

constexpr qint64 kFree = 5000;

qint64 occupied(qsizetype bytes)
{
    return (bytes / 512 + 1) * 512;
}

class KeyUploadTranscript
    : public ::testing::TestWithParam<std::tuple<DriveRow, qsizetype, EntryPoint>> {};

TEST_P(KeyUploadTranscript, WritesPausesBookingInfoRowsLogAndCopyEnd)
{
    const auto& [d, size, e] = GetParam();
    RoleDrop f(e.toward);
    f.sim.model().setFloppyAttached(true);
    f.sim.model().drive(d.drive).addFile("ONE.TXT", QByteArray(10, 'o'));
    const QByteArray content = letters(size);
    f.makeFile(f.origin, "a.txt", content);
    ASSERT_NO_FATAL_FAILURE(f.connect());
    Module1::drive(d.drive).mem = kFree;
    f.show(f.origin, std::nullopt);
    f.show(f.destination, d.drive);

    int flushes = 0;
    Module1::TestSerial1::setTrace([&flushes](const Module1::TestSerial1&, const QString& op) {
        flushes += op == QLatin1String("Flush");
    });

    copy(f, e, {"a.txt"});

    EXPECT_EQ(flushes, !e.byKey && size > 512 ? 1 : 0) << "the drop flushes before its chunks";
    const QString free = QString::number(kFree - occupied(size));
    const UploadValues& values = e.byKey ? d.key : d.drop;
    QStringList expected;
    if (!e.byKey)
        expected << "arrow running";
    expected << "dest <--|" + d.ownRow + "|A.TXT";
    expected << uploadTranscript(d.drive, values, content,
                                 QStringLiteral("Max. Speicher : %1|Freier Speicher: %2|Anzahl Files    : 2")
                                     .arg(d.maxMemory)
                                     .arg(free));
    // The drop's tail closes a busy window it makes; the key copy has none.
    if (!e.byKey)
        expected << "pause 100" << "busy 0 Working ...." << "pause 200" << "arrow at rest";
    expected << "dest <--|A.TXT|" + d.ownRow
             << QStringLiteral("info Max. Memory : %1|Free Memory: %2|Number of Files : 2")
                    .arg(d.drive == X ? 62464 : d.maxMemory)
                    .arg(free);
    if (!e.byKey)
        expected << "busy closed";
    expected << "pause 300" << "write Neu";
    EXPECT_EQ(shown(f.transcript), shown(expected));
    if (e.byKey) {
        EXPECT_EQ(f.linesStartingWith("busy"), QStringList()) << "no busy window made";
    }

    EXPECT_EQ(f.boxes(), QStringList());
    EXPECT_EQ(testing_support::entriesOf(d.drive), (QList<Entry>{{"A.TXT", occupied(size)}, {d.ownRow, 10}}));
    EXPECT_EQ(Module1::drive(d.drive).mem, kFree - occupied(size));
    const sim::DeviceFile* sent = f.sim.model().drive(d.drive).find("A.TXT");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->bytes, content);
    EXPECT_TRUE(f.sim.protocolErrors().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryDriveSizeAndEntryPoint, KeyUploadTranscript,
                         ::testing::Combine(::testing::ValuesIn(kDrives), ::testing::Values(0, 512, 513, 1024),
                                            ::testing::ValuesIn(kEntryPoints)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "Bytes_" +
                                    std::get<2>(info.param).name;
                         });

// b.bas cannot be sent: its row goes, its boxes show, and the batch goes on
// with the other files (by key the last first).
TEST(KeyUploadRefusal, AFileThatCannotBeSentMidBatchIsRefusedAndTheBatchGoesOn)
{
    const struct {
        const char* name;
        DriveCode drive;
        QStringList boxes;
    } cases[] = {
        // Reading it fails: the memory at offset 0 of the process is mapped
        // nowhere.
        {"cannot be read", S1, {"No file for transferring ."}},
        {"too large for the floppy", X,
         {"b.bas too large for transfer.\nMaximum = 9472 Bytes.", "No file for transferring ."}},
    };
    for (const auto& c : cases) {
        for (const EntryPoint& e : kEntryPoints) {
            SCOPED_TRACE(std::string(c.name) + ", " + e.name);
            RoleDrop f(e.toward);
            f.sim.model().setFloppyAttached(true);
            f.sim.model().drive(c.drive).addFile("ONE.TXT", "one");
            f.makeFile(f.origin, "a.bas", "a");
            if (c.drive == X)
                f.makeFile(f.origin, "b.bas", letters(9473));
            else
                ASSERT_TRUE(QFile::link("/proc/self/mem", f.folder(f.origin).filePath("b.bas")));
            f.makeFile(f.origin, "c.bas", "c");
            f.env.volumes.setListingOrder(f.folder(f.origin).path(), {"a.bas", "b.bas", "c.bas"});
            ASSERT_NO_FATAL_FAILURE(f.connect());
            f.show(f.origin, std::nullopt);
            f.show(f.destination, c.drive);

            copy(f, e, {"a.bas", "b.bas", "c.bas"});

            EXPECT_EQ(f.boxes(), c.boxes);
            const QStringList sent = e.byKey ? QStringList{"C.BAS", "A.BAS"} : QStringList{"A.BAS", "C.BAS"};
            QStringList lines;
            for (const QString& name : sent)
                lines << "COPY" << name << device::driveLine(c.drive) << name.left(1).toLower();
            lines << "Neu";
            EXPECT_EQ(shown(f.deviceLines()), shown(lines));
            EXPECT_EQ(shown(f.linesStartingWith("log ")),
                      shown({"log Transfer of  " + sent[0] + " is finished .",
                             "log Transfer of  " + sent[1] + " is finished ."}));
            EXPECT_EQ(shown(f.rows(f.destination)), shown({"<--", "A.BAS", "C.BAS", "ONE     .TXT"}));
        }
    }
}

}  // namespace
}  // namespace entry_point_testing
