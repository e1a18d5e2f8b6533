// A device that sends what it should not: cut or malformed status replies,
// replies that never end, huge and negative numbers, listing lines with
// control characters. The connect ends, in bounded time, and books only
// what the replies hold.

#include "ConnectFixture.h"

#include "main_window/LogLine.h"
#include "main_window/WindowLog.h"
#include "protocol/LineProtocol.h"
#include "state/Module1.h"

#include <limits>

namespace {

using sim::DriveCode;

class ConnectHostileTest : public connect_testing::ConnectTest {
protected:
    void connectWithStatus(const QByteArray& status)
    {
        sim.model().statusReplyOverride = status;
        startDeviceAndWait();
        press();
        EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
};

TEST_F(ConnectHostileTest, CutShortStatusRepliesFindNoDrives)
{
    for (const QByteArray& cut : {QByteArray("S11  S2"), QByteArray("S11  S21  X 1  "), QByteArray("S11  S21  X 1  S1:")}) {
        SCOPED_TRACE(cut.constData());
        Module1::resetToInitialValues();
        w.S1 = w.S2 = w.X_ = false;
        w.PushButtonConnect->setText(QStringLiteral("CONNECT"));
        sim.clearRecord();
        connectWithStatus(cut);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 0);
        // Nothing was queried: only the handshake went out.
        EXPECT_EQ(sim.writtenTexts().size(), 3);
    }
}

TEST_F(ConnectHostileTest, MissingAndDisorderedMarkersCutSoundSections)
{
    // X: before S1:, no S2: marker although the header names S2:.
    connectWithStatus("S11  S21  X 0  X:999*XX      .ZZZ\r\nS1:30000*A       .BAS\r\nB       .TXT\r\n   180");
    EXPECT_TRUE(w.S1 && w.S2 && !w.X_);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 30000);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 2);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[2], "B       .TXT");
    // S2: is present without a marker: empty, with the free memory it had.
    EXPECT_TRUE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, 0);
    // X: has a marker but no header flag: its free memory only.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).mem, 999);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).count, 0);
    // The sizes of A.BAS and B.TXT were asked for (the simulator has neither file).
    EXPECT_EQ(sim.takeProtocolErrors().size(), 2);
}

TEST_F(ConnectHostileTest, HugeAndNegativeNumbersSaturate)
{
    sim.addCommand({"INFO", false, 1, [](sim::Session& s, const QList<QByteArray>&) {
                        s.takeLines([](sim::Session& s, const QByteArray& line) {
                            s.reply(line == "END" ? "99999999999999999999999\r\n" : "-99999999999999999999999\r\n");
                            return line != "END";
                        });
                    }});
    connectWithStatus("S11  S20  X 0  S1:99999999999999999999*A       .BAS\r\nB       .BAS\r\n999999");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, std::numeric_limits<qint64>::max());
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], std::numeric_limits<qint64>::min());
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, std::numeric_limits<qint64>::max());
    EXPECT_EQ(w.Batterie, "999499");
    EXPECT_TRUE(Module1::DiskProtekt);
}

TEST_F(ConnectHostileTest, ListingLinesWithControlCharactersAreBookedButNeverSent)
{
    sim.model().drive(DriveCode::S1).addFile("OK.BAS", QByteArray(5, 'o'));
    sim.model().drive(DriveCode::S1).extraListingLines = {QByteArray("BAD\x01\x7f.X"), QByteArray("../../ETC.PAS"),
                                                          QByteArray("LF\nINJECT.X")};
    startDeviceAndWait();
    press();

    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 4);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[2], QString::fromLatin1("BAD\x01\x7f.X"));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[4], QString::fromLatin1("LF\nINJECT.X"));
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 5);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[2], 0);
    const QStringList written = sim.writtenTexts();
    EXPECT_EQ(written.mid(3, 4), (QStringList{"INFO\r\n", "S1:\r\n", "OK.BAS\r\n", "END\r\n"}));
}

// A device (or another device on the port) that never falls quiet: the
// read ends at the reply's byte bound, or at its line time plus 2 s, and the
// connect fails instead of parsing what came.
struct NeverQuiet {
    const char* what;
    QByteArray word;
    qint64 baud;
    qsizetype bound;
    bool atGreeting;
};

void PrintTo(const NeverQuiet& c, std::ostream* os) { *os << c.what; }

class NeverQuietTest : public connect_testing::ConnectTest, public ::testing::WithParamInterface<NeverQuiet> {};

TEST_P(NeverQuietTest, TheReadEndsWithinItsBoundAndNothingIsBooked)
{
    const NeverQuiet& c = GetParam();
    Module1::Language = QStringLiteral("eng");
    sim.knobs().pacing = true;
    sim.knobs().replyTo[c.word].endless = true;
    w.TestSerial1.setBaud(c.baud);
    startDeviceAndWait();
    const qint64 pressedAt = env.clock.elapsedMs();

    press();

    // Before the status reply the handshake takes some 2 s of pauses and
    // short answers.
    const qint64 bound = device::lineTimeMs(w.TestSerial1, c.bound) + device::kReplySlackMs;
    EXPECT_LE(env.clock.elapsedMs() - pressedAt, bound + 5000);
    const QString box = c.atGreeting ? device::wrongBaudMessage()
                                     : QStringLiteral("The reply of the PC-1600 does not end or is too long .");
    EXPECT_EQ(env.dialogs.texts(), QStringList{box});
    EXPECT_EQ(w.PushButtonConnect->text(), "CONNECT");
    EXPECT_TRUE(w.PopupBaud->isEnabled());
    // After the wrong-greeting box Re-Scan stays as that box leaves it.
    if (!c.atGreeting) {
        EXPECT_TRUE(w.PushButtonReScan->isEnabled());
    }
    EXPECT_FALSE(w.S1 || w.S2 || w.X_);
    EXPECT_EQ(w.PopupMenuQuelle->ListCount(), 1) << "no drive row";
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 0);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, 0);
    EXPECT_FALSE(logText().contains("All drive data")) << logText().toStdString();
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
    for (const QString& written : sim.writtenTexts())
        EXPECT_FALSE(written.startsWith("INFO")) << "no size query";
}

INSTANTIATE_TEST_SUITE_P(
    GreetingAndStatus, NeverQuietTest,
    ::testing::Values(NeverQuiet{"greeting9600", sim::Knobs::kGreeting, 9600, device::kShortAnswerBound, true},
                      NeverQuiet{"greeting1200", sim::Knobs::kGreeting, 1200, device::kShortAnswerBound, true},
                      NeverQuiet{"status9600", "TIME", 9600, device::kStatusReplyBound, false},
                      NeverQuiet{"status1200", "TIME", 1200, device::kStatusReplyBound, false}),
    [](const ::testing::TestParamInfo<NeverQuiet>& info) { return std::string(info.param.what); });

TEST_F(ConnectHostileTest, ADriveBooksAtMostTwoHundredFiftySixFiles)
{
    Module1::Language = QStringLiteral("eng");
    sim.model().drive(DriveCode::S1).maxMemory = 1 << 20;
    for (int i = 0; i < 300; ++i)
        sim.model().drive(DriveCode::S1).addFile(QStringLiteral("F%1.BAS").arg(i).toLatin1(), QByteArray(i, 'f'));
    startDeviceAndWait();
    press();
    ASSERT_EQ(Module1::drive(Module1::DriveCode::S1).count, 256);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).entries[130], "F129    .BAS");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[130], 129);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[256], 255);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 1 << 20);
    EXPECT_EQ(logText().count("S1: 44 entries left out (at most 256 per drive) ."), 1) << logText().toStdString();
    EXPECT_EQ(sim.writtenTexts().count("F256.BAS\r\n"), 0) << "no size query beyond the booked entries";
    EXPECT_EQ(sim.takeProtocolErrors().size(), 0);
}

TEST_F(ConnectHostileTest, BlankListingLinesAreNoFiles)
{
    sim.model().drive(DriveCode::S1).addFile("OK.BAS", QByteArray(5, 'o'));
    sim.model().drive(DriveCode::S1).extraListingLines = {QByteArray(), QByteArray("            "),
                                                          QByteArray("   \t  ")};
    startDeviceAndWait();
    press();

    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).sizes[1], 5);
    const QStringList written = sim.writtenTexts();
    EXPECT_EQ(written.mid(3, 4), (QStringList{"INFO\r\n", "S1:\r\n", "OK.BAS\r\n", "END\r\n"}));
    EXPECT_EQ(sim.takeProtocolErrors().size(), 0);
}

}  // namespace
