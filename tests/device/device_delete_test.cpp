// The "DELETE" exchange against the simulated device on the virtual line:
// its lines, its pauses and where a failed line ends it; the booking of a
// delete in the drive indexes; the write-protected floppy's box.

#include "protocol/DeviceDelete.h"

#include "main_window/DeviceBoxes.h"
#include "protocol/DriveIndex.h"
#include "sim/VirtualLineTest.h"
#include "support/Recording.h"
#include "support/Transcripts.h"

#include <gtest/gtest.h>

namespace {

using Module1::DriveCode;
using testing_support::DriveEntry;
using testing_support::entriesOf;

class DeviceDeleteExchange : public sim_testing::VirtualLineTest {
protected:
    DeviceDeleteExchange()
    {
        // The simulated device gets one file on each drive so each case below can check that its
        // own file is gone.
        sim.model().setFloppyAttached(true);
        sim.model().drive(sim::DriveCode::S1).addFile("ALPHA.BAS", "10 END");
        sim.model().drive(sim::DriveCode::S2).addFile("MORVO.DAT", "scores");
        sim.model().drive(sim::DriveCode::X).addFile("BETA.TXT", "text");
        sim.start();
        readAfter(10);  // the greeting
        // The trace sees every operation of the serial control, but only writes are counted and
        // recorded, with "Write " and the two closing characters cut off. The failure is switched
        // on while the chosen write is traced, so that write fails yet still shows up in the
        // transcript.
        Module1::TestSerial1::setTrace([this](const Module1::TestSerial1&, const QString& operation) {
            if (!operation.startsWith(QLatin1String("Write ")))
                return;
            if (writes++ == failingWrite)
                line.setWritesFail(true);
            transcript << QStringLiteral("write ") + operation.mid(6).chopped(2);
        });
        // Puts the recording services in force, so each pause lands in the same transcript as the
        // writes, in call order.
        recorder.putInForce();
    }
    // The trace captures this fixture, so it is cleared before the fixture goes away.
    ~DeviceDeleteExchange() override { Module1::TestSerial1::setTrace({}); }

    QStringList filesOn(sim::DriveCode drive)
    {
        QStringList names;
        for (const sim::DeviceFile& f : sim.model().drive(drive).files)
            names << QString::fromLatin1(f.spacelessName());
        return names;
    }

    QStringList transcript;  // "pause <ms>" and "write <line>", in order
    int writes = 0;
    int failingWrite = -1;  // the write, counted from 0, from which on the line fails
    testing_support::RecordingServices recorder{env.clock, env.dialogs,
                                                [this](const QString& e) { transcript << e; }};
};

TEST_F(DeviceDeleteExchange, EachLineIsAWriteOfItsOwnFollowedByItsPause)
{
    const struct {
        const char* site;
        device::DeletePauses pauses;
        QString name;
        DriveCode drive;
        sim::DriveCode simDrive;
        QStringList expected;
    } cases[] = {
        {"a file action on a card", device::fileDeletePauses(300), "ALPHA.BAS", DriveCode::S1, sim::DriveCode::S1,
         {"pause 300", "write DELETE", "pause 300", "write ALPHA.BAS", "pause 300", "write S1:", "pause 300"}},
        {"a file action on the floppy", device::fileDeletePauses(3000), "BETA.TXT", DriveCode::X, sim::DriveCode::X,
         {"pause 300", "write DELETE", "pause 300", "write BETA.TXT", "pause 300", "write X:", "pause 3000"}},
        {"the high-score list", {150, 150, 300, 1000}, "MORVO.DAT", DriveCode::S2, sim::DriveCode::S2,
         {"pause 150", "write DELETE", "pause 150", "write MORVO.DAT", "pause 300", "write S2:", "pause 1000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        transcript.clear();
        // Each case checks the whole exchange and that the simulator really removed the file.
        EXPECT_EQ(device::sendDelete(serial, c.name, c.drive, c.pauses), device::CommandSent::Sent);
        EXPECT_EQ(transcript, c.expected);
        EXPECT_FALSE(filesOn(c.simDrive).contains(c.name));
    }
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
}

// The write, counted from 0, that fails, and what went before it.
struct FailedLine {
    int failing;
    QStringList expected;
};

// A case by the write that fails, its last line: "write ALPHA.BAS fails".
void PrintTo(const FailedLine& c, std::ostream* os)
{
    *os << c.expected.last().toStdString() << " fails";
}

class DeviceDeleteFailedLine : public DeviceDeleteExchange, public ::testing::WithParamInterface<FailedLine> {};

TEST_P(DeviceDeleteFailedLine, EndsTheExchangeWithoutItsPauseOrTheLinesAfterIt)
{
    failingWrite = GetParam().failing;
    // A failed write ends the exchange at once: NotSent comes back and the simulator's S1: keeps
    // its file.
    EXPECT_EQ(device::sendDelete(serial, QStringLiteral("ALPHA.BAS"), DriveCode::S1, device::fileDeletePauses(3000)),
              device::CommandSent::NotSent);
    EXPECT_EQ(transcript, GetParam().expected);
    EXPECT_EQ(filesOn(sim::DriveCode::S1), QStringList{"ALPHA.BAS"});
    EXPECT_TRUE(sim.protocolErrors().isEmpty());
}

// One case per write of the exchange, with the failing write last in its transcript.
INSTANTIATE_TEST_SUITE_P(
    EachLine, DeviceDeleteFailedLine,
    ::testing::Values(FailedLine{0, {"pause 300", "write DELETE"}},
                      FailedLine{1, {"pause 300", "write DELETE", "pause 300", "write ALPHA.BAS"}},
                      FailedLine{2, {"pause 300", "write DELETE", "pause 300", "write ALPHA.BAS", "pause 300",
                                     "write S1:"}}));

// Deleting S1:'s only file, with S2: listing no file but not marked empty and
// X: marked empty though it lists one.
TEST(DeviceDeleteBooking, TheFreedFileIsRemovedAndTheEmptyFlagsBookedAsAsked)
{
    const struct {
        device::EmptyFlags flags;
        bool s1Empty, s2Empty, xEmpty;
    } cases[] = {
        {device::EmptyFlags::SetWhenNoneLeft, true, false, true},
        {device::EmptyFlags::RecountEveryDrive, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        Module1::resetToInitialValues();
        Module1::DriveIndex& s1 = Module1::drive(DriveCode::S1);
        s1.status = 32768;
        // 31744 is the 32768-byte card less 1024 for the 1000-byte ALPHA.BAS. Booking the delete
        // gives those 1024 back, so mem returns to 32768.
        s1.mem = 31744;
        device::appendEntry(s1, QStringLiteral("ALPHA   .BAS,   12/13/26"), 1000, device::SizeSource::Device);
        Module1::drive(DriveCode::S2).empty = false;
        Module1::DriveIndex& x = Module1::drive(DriveCode::X);
        device::appendEntry(x, QStringLiteral("BETA    .TXT"), 512);
        x.empty = true;

        // Removes entry 1 from S1:'s index and books its memory.
        device::bookDeleted(s1, 1, c.flags);

        EXPECT_EQ(entriesOf(s1), QList<DriveEntry>());
        EXPECT_EQ(s1.mem, 32768);
        // SetWhenNoneLeft flags the emptied drive and leaves S2:'s and X:'s flags as they stood.
        // RecountEveryDrive sets each drive's flag from whether it lists a file, so S2: turns
        // empty and X: does not.
        EXPECT_EQ(s1.empty, c.s1Empty);
        EXPECT_EQ(Module1::drive(DriveCode::S2).empty, c.s2Empty);
        EXPECT_EQ(x.empty, c.xEmpty);
        // X:'s entry is kept in both cases; only its flag changes.
        EXPECT_EQ(x.count, 1);
    }
    // Module1 holds global state, so it is reset once more for the tests that follow.
    Module1::resetToInitialValues();
}

TEST(FloppyProtectedBox, GermanTextOrTheGivenEnglishWordingNoneInAnotherLanguage)
{
    const struct {
        const char* language;
        const char* english;
        QStringList boxes;
    } cases[] = {
        {"ger", device::kDiscProtect, {"Diskette ist schreibgeschützt ."}},
        {"ger", device::kDiskIsProtect, {"Diskette ist schreibgeschützt ."}},
        {"eng", device::kDiscProtect, {"Disc protect ."}},
        {"eng", device::kDiskIsProtect, {"Disk is protect. "}},
        {"fra", device::kDiscProtect, {}},
    };
    // The German text is the same whichever English wording is passed. English shows the passed
    // wording as it is, and any other language shows no box.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.english);
        // A fresh environment per case, so each case's boxes are recorded on their own.
        testing_support::TestEnvironment env;
        Module1::Language = QString::fromLatin1(c.language);
        device::showFloppyProtected(c.english);
        EXPECT_EQ(env.dialogs.texts(), c.boxes);
    }
}

}  // namespace
