// The device model's reply forms, which the connect tests read back.

#include "sim/DeviceModel.h"

#include <gtest/gtest.h>

namespace {

using sim::DeviceModel;
using sim::DriveCode;

TEST(DeviceModelTest, NameFieldsArePaddedAsTheDeviceListsThem)
{
    // A field is eight characters of name, a dot and three of extension, padded with spaces.
    // Longer parts are cut, so ABCDEFGHIJ.TEXT gives ABCDEFGH.TEX, and a name without a dot gets a
    // blank extension.
    const struct {
        QByteArray name;
        QByteArray field;
    } cases[] = {
        {"MORVO.DAT", "MORVO   .DAT"},
        {"A.B", "A       .B  "},
        {"ABCDEFGHIJ.TEXT", "ABCDEFGH.TEX"},
        {"NODOT", "NODOT   .   "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::nameFieldOf(c.name), c.field) << c.name.constData();

    // A DeviceFile holds its name field, its tail and its bytes. A tail of ,P or ,p marks it
    // write-protected, while a comma followed by a date does not.
    sim::DeviceFile file{"MORVO   .DAT", ",P", {}};
    EXPECT_EQ(file.spacelessName(), "MORVO.DAT");
    EXPECT_TRUE(file.writeProtected());
    EXPECT_TRUE((sim::DeviceFile{"A       .B  ", ",p", {}}.writeProtected()));
    EXPECT_FALSE((sim::DeviceFile{"A       .B  ", ", 12/13", {}}.writeProtected()));
}

TEST(DeviceModelTest, FilesOccupyWholeBlocksWithOneMoreWhenFull)
{
    // Sizes round up to 512-byte blocks, and an exact multiple still takes one more block, so 512
    // takes 1024.
    const qint64 cases[][2] = {{0, 512}, {1, 512}, {511, 512}, {512, 1024}, {1023, 1024}, {1024, 1536}};
    for (const auto& c : cases)
        EXPECT_EQ(sim::occupiedSize(c[0]), c[1]) << c[0];
}

TEST(DeviceModelTest, DriveLinesNameTheThreeDrivesOnly)
{
    EXPECT_EQ(sim::driveOfLine("S1:"), DriveCode::S1);
    EXPECT_EQ(sim::driveOfLine("S2:"), DriveCode::S2);
    EXPECT_EQ(sim::driveOfLine("X:"), DriveCode::X);
    // Matching is exact. Lower case, a missing colon, a trailing space or CR, and the empty line
    // all give no drive.
    for (const QByteArray bad : {"s1:", "S1", "S1: ", "X:\r", ""})
        EXPECT_FALSE(sim::driveOfLine(bad).has_value()) << bad.constData();
}

TEST(DeviceModelTest, StatusReplyCarriesHeaderSectionsAndBatteryField)
{
    DeviceModel model;
    model.drive(DriveCode::S1).addFile("MORVO.DAT", QByteArray(10, 'x'), ",P");
    model.drive(DriveCode::S1).addFile("GAME.BAS", QByteArray(600, 'y'));

    const QByteArray reply = model.statusReply();
    // S1's free figure is 32768 minus the occupied sizes (512 for 10 bytes, 1024 for 600), which
    // gives 31232. Each file line is its name field, then its tail, then CR LF.
    EXPECT_EQ(reply,
              "S11  S21  X 0  "
              "S1:31232*MORVO   .DAT,P\r\nGAME    .BAS\r\n"
              "S2:32768*"
              "   200");
    // Offsets 2, 7 and 12 hold the one-character header fields for S1, S2 and X.
    EXPECT_EQ(reply.at(2), '1');
    EXPECT_EQ(reply.at(7), '1');
    EXPECT_EQ(reply.at(12), '0');
    EXPECT_EQ(model.identifyReply(), "0\r\n");
    EXPECT_EQ(model.romReply(), "130\r\n");
    EXPECT_TRUE(model.greeting.toUpper().contains("SHA"));
}

TEST(DeviceModelTest, FloppyAndWriteProtectedDiskShowInIdentifyAndStatus)
{
    DeviceModel model;
    model.drive(DriveCode::S2).present = false;
    model.setFloppyAttached(true);
    model.diskWriteProtected = true;
    model.battery = 185;

    EXPECT_EQ(model.identifyReply(), "8\r\n");
    // With S2 absent, its header field reads 0 and its section is left out. The attached floppy
    // adds an X: section.
    EXPECT_EQ(model.statusReply(), "S11  S20  X 1  S1:32768*X:65536*   685");
}

TEST(DeviceModelTest, HostileLinesAndOverridesReachTheReplyVerbatim)
{
    DeviceModel model;
    model.drive(DriveCode::S1).extraListingLines << "../../ETC.PAS" << QByteArray("BAD\x01\x7f.X") << "";
    model.drive(DriveCode::S1).freeMemoryOverride = 7;
    // Extra lines, even an empty one, are copied as given between the drive's free figure and the
    // next section. The free figure itself is replaced by the override.
    EXPECT_TRUE(model.statusReply().contains(QByteArray("S1:7*../../ETC.PAS\r\nBAD\x01\x7f.X\r\n\r\nS2:")));
    // Listed lines are not files, so find does not return them.
    EXPECT_EQ(model.drive(DriveCode::S1).find("../../ETC.PAS"), nullptr);

    // A status reply override replaces the whole reply, headers and all.
    model.statusReplyOverride = QByteArray("garbage");
    EXPECT_EQ(model.statusReply(), "garbage");
}

}  // namespace
