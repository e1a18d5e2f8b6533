// A device that sends what it should not: cut or malformed status replies,
// replies that never end, huge and negative numbers, listing lines with
// control characters. The connect ends, in bounded time, and books only
// what the replies hold.

#include "ConnectFixture.h"

#include "main_window/LogLine.h"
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
        EXPECT_EQ(Module1::IndexS1Anzahl, 0);
        // Nothing was queried: only the handshake went out.
        EXPECT_EQ(sim.writtenTexts().size(), 3);
    }
}

TEST_F(ConnectHostileTest, MissingAndDisorderedMarkersCutSoundSections)
{
    // X: before S1:, no S2: marker although the header names S2:.
    connectWithStatus("S11  S21  X 0  X:999*XX      .ZZZ\r\nS1:30000*A       .BAS\r\nB       .TXT\r\n   180");
    EXPECT_TRUE(w.S1 && w.S2 && !w.X_);
    EXPECT_EQ(Module1::IndexS1Mem, 30000);
    EXPECT_EQ(Module1::IndexS1Anzahl, 2);
    EXPECT_EQ(Module1::IndexS1[2], "B       .TXT");
    // S2: is present without a marker: empty, with the free memory it had.
    EXPECT_TRUE(Module1::S2_Leer);
    EXPECT_EQ(Module1::IndexS2Mem, 0);
    // X: has a marker but no header flag: its free memory only.
    EXPECT_EQ(Module1::IndexXMem, 999);
    EXPECT_EQ(Module1::IndexXAnzahl, 0);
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
    EXPECT_EQ(Module1::IndexS1Mem, std::numeric_limits<qint64>::max());
    EXPECT_EQ(Module1::IndexS1Gr[1], std::numeric_limits<qint64>::min());
    EXPECT_EQ(Module1::IndexS1Status, std::numeric_limits<qint64>::max());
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

    EXPECT_EQ(Module1::IndexS1Anzahl, 4);
    EXPECT_EQ(Module1::IndexS1[2], QString::fromLatin1("BAD\x01\x7f.X"));
    EXPECT_EQ(Module1::IndexS1[4], QString::fromLatin1("LF\nINJECT.X"));
    EXPECT_EQ(Module1::IndexS1Gr[1], 5);
    EXPECT_EQ(Module1::IndexS1Gr[2], 0);
    const QStringList written = sim.writtenTexts();
    EXPECT_EQ(written.mid(3, 4), (QStringList{"INFO\r\n", "S1:\r\n", "OK.BAS\r\n", "END\r\n"}));
}

TEST_F(ConnectHostileTest, ANeverEndingStatusReplyEndsAtTheReadLimit)
{
    sim.knobs().replyTo["TIME"].endless = true;
    startDeviceAndWait();
    press();
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    // 1 MiB at one byte a millisecond at most, and then the size queries.
    EXPECT_LT(env.clock.elapsedMs(), 1100 * 1000);
    EXPECT_TRUE(w.S1 && w.S2);
    // S2:'s section runs to the end of the megabyte: one entry without CR,
    // whose name the device does not know.
    EXPECT_EQ(Module1::IndexS2Anzahl, 1);
    EXPECT_EQ(sim.takeProtocolErrors().size(), 1);
}

TEST_F(ConnectHostileTest, ANeverEndingGreetingEndsAtTheReadLimit)
{
    sim.knobs().replyTo[sim::Knobs::kGreeting].endless = true;
    startDeviceAndWait();
    press();
    EXPECT_EQ(w.PushButtonConnect->text(), "DISCONNECT");
    EXPECT_LT(env.clock.elapsedMs(), 4 * 1100 * 1000);
}

TEST_F(ConnectHostileTest, ADriveWithMoreThanAHundredFilesIsListedWhole)
{
    sim.model().drive(DriveCode::S1).maxMemory = 1 << 20;
    for (int i = 0; i < 130; ++i)
        sim.model().drive(DriveCode::S1).addFile(QStringLiteral("F%1.BAS").arg(i).toLatin1(), QByteArray(i, 'f'));
    startDeviceAndWait();
    press();
    ASSERT_EQ(Module1::IndexS1Anzahl, 130);
    EXPECT_EQ(Module1::IndexS1[130], "F129    .BAS");
    EXPECT_EQ(Module1::IndexS1Gr[130], 129);
    EXPECT_EQ(Module1::IndexS1Status, 1 << 20);
}

}  // namespace
