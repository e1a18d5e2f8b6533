// The upload of a desktop file to a device drive by a drop on the target
// pane, against the simulated device on the virtual line: the exact writes
// and pauses on each drive, the send progress, the booking, the info rows
// and the log; the refusals, the names, the COPYEND wait and the one
// failure path.

#include "TransferFixture.h"

#include <QFile>

#include <sys/stat.h>

#include <functional>
#include <tuple>

namespace {

using namespace transfer_testing;

// The COPY exchange's pauses on each drive, and the drive's figures after
// the connect with DATA.BAS (100 bytes, 512 occupied) on it.
struct DriveCase {
    DriveCode drive;
    const char* name;
    const char* driveLine;
    // The four pauses, in ms, before "COPY", after it, after the name and after the drive line. A
    // zero adds no pause to the transcript, because the wait lambda below records only positive
    // values.
    qint64 beforeCopy;
    qint64 afterCopy;
    qint64 afterName;
    qint64 afterDriveLine;
    // The pause before each chunk when the payload goes out in more than one write.
    qint64 beforeChunk;
    // The drive's size and what is left of it after the connect. DATA.BAS's 100 bytes occupy 512,
    // so 32768 leaves 32256 and 65536 leaves 65024.
    qint64 maxMemory;
    qint64 freeMemory;
};

// gtest prints the parameter by its drive name in failure messages and test names.
void PrintTo(const DriveCase& d, std::ostream* os)
{
    *os << d.name;
}

const DriveCase kS1{DriveCode::S1, "S1", "S1:", 300, 300, 300, 300, 700, 32768, 32256};
// S2 has no pause before "COPY", 150 ms after the command and the name, and a longer 500 ms pause
// after its drive line.
const DriveCase kS2{DriveCode::S2, "S2", "S2:", 0, 150, 150, 500, 700, 32768, 32256};
const DriveCase kX{DriveCode::X, "X", "X:", 300, 300, 300, 300, 2000, 65536, 65024};

struct SizeCase {
    qsizetype size;
    // A trailing 0 means an empty write follows the full chunks. The 1024-byte case writes 512,
    // 512 and then nothing.
    QList<qsizetype> writes;  // how the payload goes onto the line
    // The booking is (size / 512 + 1) * 512 in whole numbers. So 0 books 512, 512 books 1024, 513
    // books 1024 and 1024 books 1536.
    qint64 occupied;
    // Each chunk adds 24 divided by the count of whole 512-byte blocks. 513 has one block, so 24
    // and 48. 1024 has two, so 12, 24 and 36.
    QList<qint64> bars;       // the squares after each chunk
};

void PrintTo(const SizeCase& s, std::ostream* os)
{
    *os << s.size << " bytes";
}

// Sizes up to 512 go in one write and show no progress. Anything larger is sent in chunks inside a
// busy window.
const SizeCase kSizes[] = {
    {0, {0}, 512, {}},
    {512, {512}, 1024, {}},
    {513, {512, 1}, 1024, {24, 48}},
    {1024, {512, 512, 0}, 1536, {12, 24, 36}},
};

const QString kNoFile = QStringLiteral("No file for transferring .");
const QString kAlreadyThereBox = QStringLiteral("No file for transferring .\nFile already exists .");

// The floppy drive attached, and DATA.BAS (DATA, four blanks, .BAS) on every
// drive: "A.BAS" occurs in its entry, and a.bas must go up all the same.
class UploadTest : public TransferTest {
protected:
    UploadTest()
    {
        sim.model().setFloppyAttached(true);
        for (DriveCode d : device::kAllDrives)
            sim.model().drive(d).addFile("DATA.BAS", QByteArray(100, 'd'));
    }

    // A missing file yields a marker rather than an empty array. Without it, the 0-byte upload
    // would compare equal to nothing being stored.
    QByteArray deviceFile(DriveCode drive, const QByteArray& name)
    {
        const sim::DeviceFile* file = sim.model().drive(drive).find(name);
        return file ? file->bytes : QByteArray("(not on the device)");
    }
};

// --- Transcripts ---

class UploadTranscriptTest : public UploadTest,
                             public ::testing::WithParamInterface<std::tuple<DriveCase, SizeCase>> {};

// Rebuilds the whole expected exchange on a simulated clock, then compares it with what the
// virtual line recorded.
TEST_P(UploadTranscriptTest, WritesPausesProgressBookingInfoRowsAndLog)
{
    const auto& [d, s] = GetParam();
    const QByteArray content = allByteValues(s.size);
    addSourceFile(QStringLiteral("a.bas"), content);
    start(d.drive);

    drop({QStringLiteral("a.bas")});

    // The transcript the drive's pauses make.
    QList<QByteArray> writes;
    QList<qint64> times;
    QList<qint64> expectedPauses;
    // The expected clock in ms. The wait lambda advances it and the write lambda stamps writes
    // with it.
    qint64 t = 0;
    auto wait = [&](qint64 ms) {
        if (ms > 0) {
            expectedPauses << ms;
            t += ms;
        }
    };
    auto write = [&](const QByteArray& bytes) {
        writes << bytes;
        times << t;
    };
    wait(d.beforeCopy);
    write("COPY\r\n");
    wait(d.afterCopy);
    write("A.BAS\r\n");
    wait(d.afterName);
    write(QByteArray(d.driveLine) + "\r\n");
    wait(d.afterDriveLine);
    // With one entry in writes, the payload is a single write between two 300 ms pauses.
    if (s.writes.size() == 1) {
        // 512 bytes or less: one write between two pauses, no busy window.
        wait(300);
        write(content);
        wait(300);
    } else {
        wait(200);  // the busy window opens
        qsizetype from = 0;
        // A pause precedes every chunk, the empty trailing write included.
        for (qsizetype n : s.writes) {
            wait(d.beforeChunk);
            write(content.mid(from, n));
            from += n;
        }
    }
    // The time of the last payload write. For S1 with 0 bytes: 300+300+300+300 takes the drive
    // line to 1200, and the payload goes at 1500.
    const qint64 lastByte = times.last();
    wait(300);
    // The moment of booking and logging, 300 ms after the payload. That is 1800 in the S1 example
    // above, and firstReads must see the same time.
    const qint64 logAt = t;
    // The device confirms 3000 ms after the payload's last byte; the wait
    // reads every 100 ms until then, and once more after its poll pause.
    while (t < lastByte + 3000)
        wait(100);
    wait(500);
    wait(100);  // the item's tail; then no busy window is open, so one is made
    wait(200);  // to be closed
    wait(300);
    write("Neu\r\n");

    EXPECT_EQ(writtenBytes(), writes);
    EXPECT_EQ(writeTimes(), times);
    EXPECT_EQ(pauses(), expectedPauses);
    // Open, then "COPY", the name and the drive line. A Flush occurs only when the payload is
    // chunked. Then one write per payload entry plus one for "Neu", hence the loop's "<=".
    QStringList ops{"Open", "Write", "Write", "Write"};
    if (s.writes.size() > 1)
        ops << "Flush";
    for (qsizetype i = 0; i <= s.writes.size(); ++i)
        ops << "Write";
    EXPECT_EQ(serialOps, ops);

    // A chunked send first shows 0, then one bar value per chunk. A single write shows no steps at
    // all.
    QList<Step> shown;
    if (!s.bars.isEmpty())
        shown << Step{"Transfer a.bas ....", 0};
    for (qint64 bar : s.bars)
        shown << Step{"Transfer a.bas ....", bar};
    EXPECT_EQ(steps, shown);

    // Booked, shown and logged before the device has confirmed anything.
    ASSERT_EQ(firstReads.size(), 1);
    // The state captured at the COPYEND wait's first read, before any confirm has been read.
    const AtFirstRead& atWait = firstReads.first();
    EXPECT_EQ(atWait.atMs, logAt);
    // At this point the booking has appended A.BAS after the listed entry. The rebuild at the end
    // lists A.BAS first.
    EXPECT_EQ(entriesOf(atWait.drive(d.drive)), (QList<Entry>{{"DATA    .BAS", 100}, {"A.BAS", s.occupied}}));
    // For S1 at 513 bytes: 32256 - 1024 = 31232.
    EXPECT_EQ(atWait.drive(d.drive).mem, d.freeMemory - s.occupied);
    EXPECT_EQ(atWait.targetRows, (QStringList{"<--", "DATA    .BAS", "A.BAS"}));
    EXPECT_EQ(atWait.log, stampAt(logAt) + "Transfer of  A.BAS is finished .\n");
    ASSERT_FALSE(infoFills.isEmpty());
    // The info rows keep their German labels even when the language is English.
    EXPECT_EQ(infoFills.first(), (QStringList{"Max. Speicher : " + QString::number(d.maxMemory),
                                              "Freier Speicher: " + QString::number(d.freeMemory - s.occupied),
                                              "Anzahl Files    : 2"}))
        << "German in English too";

    // The end of the drop.
    EXPECT_EQ(boxes(), QStringList());
    // Nothing is logged after the wait, so the log is still the single line written at logAt.
    EXPECT_EQ(newLog(), atWait.log);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_EQ(targetRows(), (QStringList{"<--", "A.BAS", "DATA    .BAS"}));
    EXPECT_TRUE(arrowAtRest());
    EXPECT_EQ(entriesOf(d.drive), (QList<Entry>{{"A.BAS", s.occupied}, {"DATA    .BAS", 100}}));
    EXPECT_EQ(Module1::drive(d.drive).mem, d.freeMemory - s.occupied);
    // The device holds exactly the payload sent. For 0 bytes this works only because deviceFile
    // returns a marker when the file is missing.
    EXPECT_EQ(deviceFile(d.drive, "A.BAS"), content);
}

// Three drives times four sizes give twelve cases, named like "S1_513Bytes".
INSTANTIATE_TEST_SUITE_P(EveryDriveAndSize, UploadTranscriptTest,
                         ::testing::Combine(::testing::Values(kS1, kS2, kX), ::testing::ValuesIn(kSizes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param).size) + "Bytes";
                         });

// 9472 bytes is the floppy's limit, since 9473 is refused below. Setting DiskProtekt does not stop
// the upload.
TEST_F(UploadTest, TheFloppysLargestFileGoesIn19ChunksWhateverDiskProtektSays)
{
    const QByteArray content = allByteValues(9472);
    addSourceFile(QStringLiteral("big.bin"), content);
    start(DriveCode::X);
    Module1::DiskProtekt = true;  // as a connect leaves it for a protected disk

    drop({QStringLiteral("big.bin")});

    // "COPY", the name, the drive line, 18 full chunks and 256 bytes, "Neu".
    const QList<QByteArray> written = writtenBytes();
    // 18 * 512 = 9216 bytes, plus 256, makes 9472.
    ASSERT_EQ(written.size(), 3 + 19 + 1);
    EXPECT_EQ(written.mid(0, 3), (QList<QByteArray>{"COPY\r\n", "BIG.BIN\r\n", "X:\r\n"}));
    QByteArray payload;
    for (qsizetype i = 3; i < 3 + 19; ++i) {
        EXPECT_EQ(written.at(i).size(), i < 3 + 18 ? 512 : 256) << "write " << i;
        payload += written.at(i);
    }
    EXPECT_EQ(payload, content);
    EXPECT_EQ(written.last(), "Neu\r\n");
    // The four command pauses of 300 ms, then the 200 ms busy window. After that come 2000 ms
    // before each of X's 19 chunks.
    EXPECT_EQ(pauses().mid(0, 5), (QList<qint64>{300, 300, 300, 300, 200}));
    EXPECT_EQ(pauses().mid(5, 19), QList<qint64>(19, 2000));

    // The send progress: 24 / 18 a chunk falls just short of 24 after the
    // 18th chunk.
    ASSERT_EQ(steps.size(), 20);
    // Index 0 is the initial 0. After the 18th chunk, 18 steps of 24/18 land on 23, not 24. The
    // 19th chunk reaches 25.
    EXPECT_EQ(steps.at(18), (Step{"Transfer big.bin ....", 23}));
    EXPECT_EQ(steps.at(19), (Step{"Transfer big.bin ....", 25}));

    ASSERT_EQ(firstReads.size(), 1);
    // 9472 / 512 = 18, plus one block, gives 19 * 512 = 9728.
    EXPECT_EQ(entriesOf(firstReads.first().drive(DriveCode::X)).last(), (Entry{"BIG.BIN", 9728}));
    EXPECT_EQ(deviceFile(DriveCode::X, "BIG.BIN"), content);
    EXPECT_EQ(boxes(), QStringList());
}

// --- Free memory ---

TEST_F(UploadTest, FreeMemoryEqualToTheLengthIsEnoughAndTheBookingGoesBelowZero)
{
    addSourceFile(QStringLiteral("a.bas"), allByteValues(1000));
    start(DriveCode::S1);
    // Free memory exactly equals the file's length.
    Module1::drive(Module1::DriveCode::S1).mem = 1000;

    drop({QStringLiteral("a.bas")});

    EXPECT_EQ(namesSent(), QStringList{"A.BAS"});
    EXPECT_EQ(writtenTexts().last(), "Neu\r\n");
    ASSERT_EQ(firstReads.size(), 1);
    // The booking takes 1024 for 1000 bytes, so 1000 - 1024 = -24.
    EXPECT_EQ(firstReads.first().drive(DriveCode::S1).mem, -24);
    ASSERT_FALSE(infoFills.isEmpty());
    EXPECT_EQ(infoFills.first().value(1), "Freier Speicher: -24");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, -24);
    // After the rebuild the row is in English, with the same negative figure.
    EXPECT_EQ(rowsOf(*w->PopupMenuInfoZiel).value(1), "Free Memory: -24") << "the rebuild's row";
}

TEST_F(UploadTest, ADriveIndexGrowsBeyond100Entries)
{
    addSourceFile(QStringLiteral("a.bas"), allByteValues(10));
    start(DriveCode::S1);
    Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
    s1.count = 0;
    for (int i = 1; i <= 100; ++i)
        device::appendEntry(s1, QStringLiteral("F%1    .BAS").arg(i, 3, 10, QLatin1Char('0')), 100);
    w->DoAktS1_S2_X();
    beginRecord();

    drop({QStringLiteral("a.bas")});

    // 101 entries in all, and the new one is listed first.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 101);
    EXPECT_EQ(entriesOf(DriveCode::S1).first(), (Entry{"A.BAS", 512}));
    ASSERT_FALSE(infoFills.isEmpty());
    EXPECT_EQ(infoFills.first().value(2), "Anzahl Files    : 101");
    // The "<--" row plus 101 entries.
    EXPECT_EQ(targetRows().size(), 102);
    EXPECT_EQ(targetRows().value(1), "A.BAS");
    EXPECT_EQ(writtenTexts().last(), "Neu\r\n");
}

// --- Refusals that end the item: the items before and after go up ---

struct Refusal {
    const char* name;
    DriveCode drive;  // empty at the connect, so the rows stay as the drop leaves them
    const char* language;
    QString item;
    // A size of -2 creates nothing, so the name is dropped although no file is there.
    qsizetype size;      // -1: a folder; -2: nothing there; -3: a named pipe
    qint64 freeMemory;   // set after the connect; -1: as the connect read it
    QStringList boxes;
};

void PrintTo(const Refusal& c, std::ostream* os)
{
    *os << c.name;
}

// 9473 is one byte over the floppy's limit, and it brings two boxes: the size box, then "No file".
// A tab in a name is shown as "?".
const Refusal kRefusals[] = {
    {"Folder", DriveCode::S1, "eng", "docs", -1, -1, {kNoFile}},
    {"FileGoneSinceListed", DriveCode::S2, "ger", "gone.bas", -2, -1, {"Keine Datei zum Übertragen ."}},
    {"NamedPipe", DriveCode::S1, "eng", "pipe.bas", -3, -1, {kNoFile}},
    {"TooLargeForTheFloppy", DriveCode::X, "eng", "big.dat", 9473, -1,
     {"big.dat too large for transfer.\nMaximum = 9472 Bytes.", kNoFile}},
    {"TooLargeForTheFloppyGerman", DriveCode::X, "ger", "big.dat", 9473, -1,
     {"big.dat zu groß für Transfer.\nMax. Größe = 9472 Bytes.", "Keine Datei zum Übertragen ."}},
    // a.bas leaves 999 bytes free.
    {"FreeMemoryShortS1", DriveCode::S1, "eng", "big.dat", 1000, 1511, {"S1: full .\nbig.dat cannot be saved."}},
    {"FreeMemoryShortS2German", DriveCode::S2, "ger", "big.dat", 1000, 1511,
     {"S2: Voll .\nbig.dat kann nicht gespeichert werden."}},
    {"FreeMemoryShortX", DriveCode::X, "eng", "big.dat", 1000, 1511, {"X: full .\nbig.dat cannot be saved."}},
    {"NameBeyondLatin1", DriveCode::S1, "eng", "日本.bas", 10, -1, {"File name not allowed : 日本.BAS"}},
    {"NameWithBackslash", DriveCode::S1, "eng", "a\\b.bas", 10, -1, {"File name not allowed : A\\B.BAS"}},
    {"NameWithControlCharacter", DriveCode::S2, "ger", "tab\t.bas", 10, -1, {"Dateiname nicht erlaubt : TAB?.BAS"}},
};

// Built on TransferTest rather than UploadTest, so every drive is empty at the connect. The floppy
// is attached by hand.
class UploadRefusalTest : public TransferTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UploadRefusalTest, TheItemIsRefusedAndTheDropGoesOn)
{
    const Refusal& r = GetParam();
    Module1::Language = QString::fromLatin1(r.language);
    sim.model().setFloppyAttached(true);
    addSourceFile(QStringLiteral("a.bas"), allByteValues(10));
    addSourceFile(QStringLiteral("b.bas"), allByteValues(10));
    if (r.size == -1)
        addSourceFolder(r.item);
    else if (r.size == -3)
        ASSERT_EQ(::mkfifo(QFile::encodeName(source.filePath(r.item)).constData(), 0600), 0);
    else if (r.size >= 0)
        addSourceFile(r.item, allByteValues(r.size));
    start(r.drive);
    // Overrides the free memory the connect read, for the memory-short cases.
    if (r.freeMemory >= 0)
        Module1::drive(r.drive).mem = r.freeMemory;

    drop({QStringLiteral("a.bas"), r.item, QStringLiteral("b.bas")});

    EXPECT_EQ(boxes(), r.boxes);
    EXPECT_EQ(namesSent(), (QStringList{"A.BAS", "B.BAS"})) << "nothing of the refused item is sent";
    // Each of the two uploads writes "COPY", the name, the drive line and one 10-byte payload. One
    // "Neu" ends the drop.
    EXPECT_EQ(writtenTexts().size(), 2 * 4 + 1);
    EXPECT_EQ(writtenTexts().last(), "Neu\r\n");
    // The drive was empty, so the rebuilds leave its rows: the refused
    // item's row is gone by the time b.bas goes up.
    ASSERT_EQ(firstReads.size(), 2);
    // Only X's rows carry "<--" here.
    const QStringList rows = r.drive == DriveCode::X ? QStringList{"<--", "A.BAS", "B.BAS"}
                                                     : QStringList{"A.BAS", "B.BAS"};
    EXPECT_EQ(firstReads.at(1).targetRows, rows);
    // One log line for each uploaded item. The refused item logs nothing.
    EXPECT_EQ(newLog().count(QLatin1Char('\n')), 2) << newLog().toStdString();
    EXPECT_EQ(Module1::drive(r.drive).count, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryRefusal, UploadRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Already on the device: the drop ends ---

struct AlreadyThere {
    const char* name;
    QString item;
    QString uploadName;
    bool uploadedBefore;  // by an earlier drop, so the entry is a booked one
};

void PrintTo(const AlreadyThere& c, std::ostream* os)
{
    *os << c.name;
}

// DATA.BAS matches the listed entry "DATA    .BAS" without its blanks. The other two match an
// entry booked by an earlier drop.
const AlreadyThere kAlreadyThere[] = {
    {"ListedEntryWithoutBlanks", "data.bas", "DATA.BAS", false},
    {"LongNameUploadedBefore", "programlisting.txt", "PROGRAML.TXT", true},
    {"NameWithABlankUploadedBefore", "my long file.txt", "MY LONG .TXT", true},
};

class UploadAlreadyThereTest : public UploadTest, public ::testing::WithParamInterface<AlreadyThere> {};

TEST_P(UploadAlreadyThereTest, TheRowGoesAndTheDropEnds)
{
    const AlreadyThere& a = GetParam();
    addSourceFile(QStringLiteral("a.bas"), allByteValues(10));
    addSourceFile(a.item, allByteValues(700));
    addSourceFile(QStringLiteral("c.bas"), allByteValues(10));
    start(DriveCode::S1);
    QStringList rows{"<--", "A.BAS", "DATA    .BAS"};
    // A first drop books the item, so the second drop finds it as a booked entry.
    if (a.uploadedBefore) {
        drop({a.item});
        ASSERT_EQ(namesSent(), QStringList{a.uploadName});
        ASSERT_EQ(boxes(), QStringList());
        rows << a.uploadName;
        beginRecord();
    }
    const qint64 entriesBefore = Module1::drive(Module1::DriveCode::S1).count;

    drop({QStringLiteral("a.bas"), a.item, QStringLiteral("c.bas")});

    EXPECT_EQ(boxes(), QStringList{kAlreadyThereBox});
    EXPECT_EQ(namesSent(), QStringList{"A.BAS"});
    // "COPY", the name, the drive line and a.bas's payload. The refusal ends the drop before c.bas
    // and before "Neu".
    EXPECT_EQ(writtenTexts().size(), 4) << "no later item, no \"Neu\"";
    // Only a.bas was added. The duplicate booked nothing.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, entriesBefore + 1);
    EXPECT_EQ(targetRows(), rows) << "as a.bas's rebuild listed them; the provisional row is gone";
    EXPECT_TRUE(arrowAtRest()) << "set back by a.bas's rebuild";
    EXPECT_EQ(infoFills.size(), 2) << "a.bas's booking and its rebuild; no rebuild after the drop ended";
    EXPECT_EQ(newLog().count(QLatin1Char('\n')), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfEntry, UploadAlreadyThereTest, ::testing::ValuesIn(kAlreadyThere),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Upload names ---

TEST_F(UploadTest, TheUploadNameIsMadeFromTheItemText)
{
    // Item text and expected upload name. A part longer than eight characters before the dot is
    // cut to eight, as in PROGRAML.TXT, and ü keeps its case.
    const QList<std::pair<QString, QString>> names = {
        {"test.bas", "TEST.BAS"},
        {"abcdefgh.txt", "ABCDEFGH.TXT"},
        {"photo.jpeg", "PHOTO.JPEG"},
        {"programlisting.txt", "PROGRAML.TXT"},
        {"readme_version2", "README_V.ON2"},
        {"picture.bin123", "PICTURE..BIN"},
        {"robinson_diary.txt", "ROBINSON.BIN"},
        {"übung.bas", "üBUNG.BAS"},
        {"my long file.txt", "MY LONG .TXT"},
    };
    QStringList items;
    QStringList expected;
    for (const auto& [item, name] : names) {
        addSourceFile(item, allByteValues(20));
        items << item;
        expected << name;
    }
    start(DriveCode::S1);

    drop(items);

    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(namesSent(), expected);
    EXPECT_TRUE(writtenBytes().contains(QByteArray("\xFC" "BUNG.BAS\r\n"))) << "a Latin-1 letter goes as its byte";
    EXPECT_EQ(deviceFile(DriveCode::S1, "\xFC" "BUNG.BAS"), allByteValues(20));
    QStringList booked;
    for (const Entry& e : entriesOf(DriveCode::S1))
        booked << e.text;
    // The listed entry is dropped and both lists are sorted. Only which names were booked is
    // compared, not their order.
    booked.removeOne(QStringLiteral("DATA    .BAS"));
    booked.sort();
    expected.sort();
    EXPECT_EQ(booked, expected);
}

// --- The COPYEND wait ---

TEST_F(UploadTest, ACopyEndSplitByAGapIsFound)
{
    sim.knobs().replyTo["COPY"].gapAfterBytes = 4;  // "COPY", 800 ms, "END" CR LF
    sim.knobs().replyTo["COPY"].gapMs = 800;
    addSourceFile(QStringLiteral("a.bas"), allByteValues(10));
    start(DriveCode::S1);

    drop({QStringLiteral("a.bas")});

    EXPECT_EQ(boxes(), QStringList());
    // The payload at 1500, "COPY" 3000 ms later, "END" at 5300, read then;
    // the poll pause, the item's tail and the end: "Neu" at 6400.
    EXPECT_EQ(writtenTexts().last(), "Neu\r\n");
    // In the untouched exchange "Neu" comes at 5600. The 800 ms gap delays it by exactly that
    // much.
    EXPECT_EQ(writeTimes().last(), 6400);
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"A.BAS", 512}, {"DATA    .BAS", 100}}));
}

struct Unconfirmed {
    const char* name;
    const char* language;
    QString finished;
    QString notConfirmed;
};

void PrintTo(const Unconfirmed& c, std::ostream* os)
{
    *os << c.name;
}

const Unconfirmed kUnconfirmed[] = {
    {"English", "eng", "Transfer of  A.BAS is finished .", "A.BAS was not confirmed by the PC-1600 ."},
    {"German", "ger", "Transfer von A.BAS beendet .", "A.BAS wurde vom PC-1600 nicht bestätigt ."},
};

class UploadUnconfirmedTest : public UploadTest, public ::testing::WithParamInterface<Unconfirmed> {
protected:
    // a.bas went out at 1500 and was logged at 2100; the device never
    // confirms: after 30 s the booking is taken back and the drop ends.
    void expectTheUploadTakenBack()
    {
        const Unconfirmed& u = GetParam();
        // "COPY", the name, the drive line and a.bas's payload, and nothing after.
        EXPECT_EQ(writtenTexts().size(), 4) << "no b.bas, no \"Neu\"";
        EXPECT_EQ(boxes(), QStringList{u.notConfirmed});
        EXPECT_EQ(newLog(), stampAt(2100) + u.finished + "\n" + stampAt(2100 + 30000) + u.notConfirmed + "\n");
        // The first seven pauses are S1's four 300 ms pauses and three more of 300 ms around the
        // payload. Then 300 polls of 100 ms make the 30 s.
        EXPECT_EQ(pauses().mid(7), QList<qint64>(300, 100)) << "30 s on the clock, then nothing more";

        ASSERT_EQ(firstReads.size(), 1);
        // The booking was in place, with two entries, when the wait began.
        EXPECT_EQ(firstReads.first().drive(DriveCode::S1).count, 2);
        EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"DATA    .BAS", 100}}));
        // Free memory is back at the figure before the booking.
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 32256);
        ASSERT_GE(infoFills.size(), 2);
        // The second info fill shows the booking undone: one file and 32256 free.
        EXPECT_EQ(infoFills.at(1), (QStringList{"Max. Speicher : 32768", "Freier Speicher: 32256",
                                                "Anzahl Files    : 1"}));

        EXPECT_EQ(existing<WindowBusy>(), nullptr);
        EXPECT_EQ(targetRows(), (QStringList{"<--", "DATA    .BAS"})) << "both panes rebuilt";
        EXPECT_EQ(rowsOf(*w->ListboxQuelle), (QStringList{"<--", "a.bas", "b.bas"}));
    }

    void prepare()
    {
        Module1::Language = QString::fromLatin1(GetParam().language);
        // "COPY" gets no reply at all, so the wait can only time out.
        sim.knobs().replyTo["COPY"].silent = true;
        addSourceFile(QStringLiteral("a.bas"), allByteValues(10));
        addSourceFile(QStringLiteral("b.bas"), allByteValues(10));
        start(DriveCode::S1);
    }
};

TEST_P(UploadUnconfirmedTest, ACopyEndThatNeverComesUndoesTheBooking)
{
    prepare();

    drop({QStringLiteral("a.bas"), QStringLiteral("b.bas")});

    expectTheUploadTakenBack();
}

TEST_P(UploadUnconfirmedTest, AStaleCopyEndWaitingBeforeCopyIsNoConfirmation)
{
    prepare();
    // An answer to an earlier exchange arrives while the upload pauses
    // before "COPY".
    sim.sendUnasked(sim::kCopyEnd, 150);

    drop({QStringLiteral("a.bas"), QStringLiteral("b.bas")});

    expectTheUploadTakenBack();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, UploadUnconfirmedTest, ::testing::ValuesIn(kUnconfirmed),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The one failure path ---

struct Failure {
    const char* name;
    QString item;
    // Runs after the connect and before the drop, to make the failure happen.
    std::function<void(TransferTest&)> arrange;
    QStringList boxes;
    // The clock time of the single log line.
    qint64 failsAtMs;
    QStringList ops;
    QList<Step> steps;
};

void PrintTo(const Failure& c, std::ostream* os)
{
    *os << c.name;
}

const Failure kFailures[] = {
    {"PortDoesNotOpen", "a.bas",
     [](TransferTest& t) {
         // The port is closed, and its next open fails with error 2. The drop's own open is
         // therefore the first and failing op.
         t.w->TestSerial1.Close();
         t.env.serialPorts.failOpen(QStringLiteral("ttyS0"), 2);
     },
     {"Could not open serial port. Error 2"}, 0, {"Open"}, {}},
    {"WriteFails", "a.bas", [](TransferTest& t) { t.line.setWritesFail(true); },
     {"a.bas\nThe serial port did not take the data ."}, 300, {"Open", "Write", "Close"}, {}},
    {"WriteFailsAtTheFirstChunk", "a.bas",
     [](TransferTest& t) {
         // The Flush before a.bas's 1300-byte chunked payload turns writes off. The first chunk
         // then fails at 1200 (drive line done) + 200 (busy window) + 700 (S1's pause before a
         // chunk).
         t.onSerialOp = [&t](const QString& op) {
             if (op == QLatin1String("Flush"))
                 t.line.setWritesFail(true);
         };
     },
     {"a.bas\nThe serial port did not take the data ."}, 1200 + 200 + 700,
     {"Open", "Write", "Write", "Write", "Flush", "Write", "Close"}, {{"Transfer a.bas ....", 0}}},
    // A file of the system whose listed size (0) is not what a read yields.
    {"ReadYieldsAnotherByteCount", "status",
     [](TransferTest& t) {
         // A link to a system file whose listed size is 0 while a read returns bytes. The mismatch
         // is caught before any serial op.
         ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/status"), t.source.filePath(QStringLiteral("status"))));
     },
     {"status\nThe file changed while it was read ."}, 0, {}, {}},
};

class UploadFailureTest : public UploadTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(UploadFailureTest, OneBoxOneLogLineBothPanesRebuiltNothingBookedNoNeu)
{
    const Failure& f = GetParam();
    addSourceFile(QStringLiteral("a.bas"), allByteValues(1300));
    addSourceFile(QStringLiteral("b.bas"), allByteValues(10));
    start(DriveCode::S1);
    f.arrange(*this);
    // Drops what the connect and the arrange step recorded, such as the Close in PortDoesNotOpen.
    // Only the drop's ops are then compared.
    serialOps.clear();

    // b.bas would follow, but a failure ends the drop before it.
    drop({f.item, QStringLiteral("b.bas")});

    EXPECT_EQ(boxes(), f.boxes);
    EXPECT_EQ(newLog(), stampAt(f.failsAtMs) + "Transfer of " + f.item + " failed .\n");
    EXPECT_EQ(serialOps, f.ops) << "a failed write closes the control; nothing after it: no b.bas, no \"Neu\"";
    EXPECT_EQ(steps, f.steps);
    EXPECT_FALSE(writtenTexts().contains("Neu\r\n"));
    // Nothing stays booked: only the listed entry and the original free memory remain.
    EXPECT_EQ(entriesOf(DriveCode::S1), (QList<Entry>{{"DATA    .BAS", 100}}));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 32256);
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    EXPECT_EQ(targetRows(), (QStringList{"<--", "DATA    .BAS"})) << "both panes rebuilt";
    EXPECT_TRUE(arrowAtRest());
}

INSTANTIATE_TEST_SUITE_P(EveryFailure, UploadFailureTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
