// The texts of the connect: time argument, greeting, identify and ROM
// replies, the status reply and its listings, including what a hostile or
// broken device may send.

#include "protocol/StatusReply.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using device::DriveCode;

// The layout is the month without padding, then day and hour in two digits, a point, and minute
// and second in two digits. For example, 5 January 09:07:03 gives "1" "05" "09" "." "07" "03".
TEST(ConnectTextsTest, TimeArgumentIsMonthDayHourPointMinuteSecond)
{
    const struct {
        QDateTime at;
        QString argument;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 31), QTime(15, 30, 0)), "123115.3000"},
        {QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3)), "10509.0703"},
        {QDateTime(QDate(2026, 10, 1), QTime(0, 0, 0)), "100100.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device::timeArgument(c.at), c.argument);
}

// isGreeting accepts "SHA" as three adjacent characters in any letter case, anywhere in the text;
// "S H A" and "SH" fail.
TEST(ConnectTextsTest, GreetingNeedsSHAInARowInAnyCase)
{
    for (const char* yes : {"SHARP PC-1600", "xxshayy", "ShA", "\r\nSHA\r\n"})
        EXPECT_TRUE(device::isGreeting(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"S H A", "xxSH", "", "SH"})
        EXPECT_FALSE(device::isGreeting(QString::fromLatin1(no))) << no;
}

// The text must read as the number 8. Leading spaces or zeros and a zero fraction pass, while 80,
// 8.5, -8 and a leading letter do not.
TEST(ConnectTextsTest, OnlyExactlyEightIdentifiesTheFloppy)
{
    for (const char* yes : {"8\r\n", "08", "8", " 8", "8.0", "8.00\r\n"})
        EXPECT_TRUE(device::identifiesFloppy(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"80", "8.5", "", "x8", "-8", "0\r\n"})
        EXPECT_FALSE(device::identifiesFloppy(QString::fromLatin1(no))) << no;
}

// romNumber keeps the integer part, so "130.9" gives 130. Only 130 is labelled "Rom 1.3"; every
// other value, an empty or non-numeric reply included, gives "Rom 4/5".
TEST(ConnectTextsTest, RomLabelTellsOnly130Apart)
{
    EXPECT_EQ(device::romLabel(device::romNumber("130\r\n")), "Rom 1.3");
    EXPECT_EQ(device::romLabel(device::romNumber("130.9")), "Rom 1.3");
    for (const char* other : {"131", "", "ROM", "-130"})
        EXPECT_EQ(device::romLabel(device::romNumber(QString::fromLatin1(other))), "Rom 4/5") << other;
}

// A field above 500 has 500 taken off and flags the disk protected, with the result written
// without leading spaces: "   685" gives "185" and " 500.5" gives "0". A field of 500 or less, or
// one that is not a number, is kept exactly as sent and flags nothing.
TEST(ConnectTextsTest, BatteryFieldAndGauge)
{
    const struct {
        const char* field;
        const char* batterie;
        bool protectedDisk;
    } fields[] = {
        {"   685", "185", true}, {"   690", "190", true}, {"   691", "191", true}, {"   500", "   500", false},
        {"   501", "1", true},   {"   200", "   200", false}, {"", "", false},     {"abc", "abc", false},
        // The test is on the number itself: 500.5 lies above 500.
        {" 500.5", "0", true},   {"500.00", "500.00", false}, {"  -501", "  -501", false},
    };
    for (const auto& f : fields) {
        const auto b = device::readBatteryField(QString::fromLatin1(f.field));
        EXPECT_EQ(b.batterie, QString::fromLatin1(f.batterie)) << f.field;
        EXPECT_EQ(b.diskProtected, f.protectedDisk) << f.field;
    }
    const struct {
        qint64 v;
        std::optional<int> level;
    } levels[] = {
        {150, {}}, {151, 0},  {169, 0},   {170, {}}, {172, 20},  {175, {}}, {178, 40},  {180, {}},
        {183, 60}, {185, {}}, {187, 80},  {190, {}}, {191, 100}, {254, 100}, {255, {}}, {500, {}},
        {std::numeric_limits<qint64>::min(), {}}, {std::numeric_limits<qint64>::max(), {}},
    };
    // 151 and 169 give 0; 172, 178, 183 and 187 give 20, 40, 60 and 80; 191 and 254 give 100. The
    // bounds 150, 170, 175, 180, 185, 190 and 255, and the extremes of qint64, give no level.
    for (const auto& l : levels)
        EXPECT_EQ(device::batteryLevel(l.v), l.level) << l.v;
    // The reading as shown: a fraction lifts it above a band's lower bound.
    const struct {
        const char* batterie;
        std::optional<int> level;
    } shown[] = {
        {"190.5", 100}, {"190.0", {}}, {"170.5", 20}, {"150.1", 0}, {"254.9", 100}, {"255.0", {}},
        {"   172", 20}, {"185", {}},   {"", {}},      {"abc", {}},
    };
    // The text form compares the number with its fraction, so "190.5" passes the bound 190 that
    // "190.0" does not.
    for (const auto& s : shown)
        EXPECT_EQ(device::batteryLevel(QString::fromLatin1(s.batterie)), s.level) << s.batterie;
}

TEST(ConnectTextsTest, HugeAndNegativeBatteryReadingsSaturate)
{
    // 999999 is above 500, so 500 comes off, giving 999499.
    EXPECT_EQ(device::readBatteryField("999999").batterie, "999499");
    const auto huge = device::readBatteryField(QStringLiteral("99999999999999999999999"));
    EXPECT_TRUE(huge.diskProtected);
    // A number too large for qint64 is taken as its maximum before the 500 comes off.
    EXPECT_EQ(huge.batterie, QString::number(std::numeric_limits<qint64>::max() - 500));
    // A negative field is not above 500, so it does not flag protection.
    EXPECT_FALSE(device::readBatteryField("  -600").diskProtected);
}

// A status reply: 15 characters of header, the body, 6 of battery field.
QString reply(const QString& header, const QString& body, const QString& battery = QStringLiteral("   200"))
{
    // The 15-character header and the 6-character battery field frame the body that
    // parseStatusReply splits into sections.
    return header + body + battery;
}

// Each drive's present flag is a '1' at position 3, 8 or 13, counted from 1. Here "S11", "S21" and
// "X 1" mark S1:, S2: and X: present.
const QString kAll = QStringLiteral("S11  S21  X 1  ");

TEST(StatusReplyTest, HeaderMarksPresentDrivesAtPositions3And8And13Only)
{
    const auto r = device::parseStatusReply(reply(QStringLiteral("xx1xxxxxxxxxxxx"), {}));
    EXPECT_EQ(r.present, (std::array<bool, 3>{true, false, false}));
    // The other '1's in this header are ignored; only the 0s at positions 3 and 8 and the 1 at 13
    // count.
    const auto all = device::parseStatusReply(reply(QStringLiteral("110111101111111"), {}));
    EXPECT_EQ(all.present, (std::array<bool, 3>{false, false, true}));
}

TEST(StatusReplyTest, SectionsRunToTheNextMarkerOrTheEnd)
{
    const auto r = device::parseStatusReply(
        reply(kAll, QStringLiteral("S1:100*A       .BAS\r\nS2:200*X:300*B       .TXT\r\nZ")));
    ASSERT_TRUE(r.sections[0] && r.sections[1] && r.sections[2]);
    EXPECT_EQ(r.sections[0]->freeMemory, 100);
    EXPECT_EQ(r.sections[0]->listing, "A       .BAS\r\n");
    EXPECT_EQ(r.sections[1]->freeMemory, 200);
    EXPECT_EQ(r.sections[1]->listing, "");
    EXPECT_EQ(r.sections[2]->freeMemory, 300);
    // The last section runs to the very end of the body, its last character included.
    EXPECT_EQ(r.sections[2]->listing, "B       .TXT\r\nZ");
    EXPECT_EQ(r.batteryField, "   200");
    EXPECT_EQ(r.markersFound(), (QList<DriveCode>{DriveCode::S1, DriveCode::S2, DriveCode::X}));
}

TEST(StatusReplyTest, MarkersAreFoundInAnyLetterCaseAndAnyOrder)
{
    // Sections are filed by their marker, whatever order or letter case they come in.
    const auto r = device::parseStatusReply(reply(kAll, QStringLiteral("x:3*XX\r\ns2:2*SS\r\ns1:1*ONE")));
    ASSERT_TRUE(r.sections[0] && r.sections[1] && r.sections[2]);
    EXPECT_EQ(r.sections[0]->freeMemory, 1);
    EXPECT_EQ(r.sections[0]->listing, "ONE");
    EXPECT_EQ(r.sections[1]->listing, "SS\r\n");
    EXPECT_EQ(r.sections[2]->listing, "XX\r\n");
}

TEST(StatusReplyTest, ASectionWithoutStarGivesItsNumberAsFreeMemoryAndTheRestAsListing)
{
    // Without a '*', the leading digits after optional spaces give the free memory and what
    // follows is the listing. "junk" has no digits, so its free memory is 0.
    const auto r = device::parseStatusReply(reply(kAll, QStringLiteral("S1: 4096ABC\r\nS2:junk")));
    ASSERT_TRUE(r.sections[0] && r.sections[1]);
    EXPECT_EQ(r.sections[0]->freeMemory, 4096);
    EXPECT_EQ(r.sections[0]->listing, "ABC\r\n");
    EXPECT_EQ(r.sections[1]->freeMemory, 0);
    EXPECT_EQ(r.sections[1]->listing, "junk");
}

TEST(StatusReplyTest, ShortAndCutRepliesFindNothingOutsideThemselves)
{
    for (const char* text : {"", "1", "S1:", "S11  S21  X 1", "S11  S21  X 1  S1:", "S11  S21  X 1  S1:12"}) {
        const auto r = device::parseStatusReply(QString::fromLatin1(text));
        // However short the reply, the battery field is its last six characters, or all of it if
        // it is shorter.
        EXPECT_EQ(r.batteryField, QString::fromLatin1(text).right(6)) << text;
    }
    // Header cut by the battery field: position 13 lies in the battery field.
    const auto r = device::parseStatusReply(QStringLiteral("S11  S21  X 1  "));
    EXPECT_EQ(r.present, (std::array<bool, 3>{true, true, false}));
    EXPECT_TRUE(r.markersFound().isEmpty());
}

TEST(StatusReplyTest, HugeAndNegativeFreeMemorySaturate)
{
    const auto r = device::parseStatusReply(
        reply(kAll, QStringLiteral("S1:99999999999999999999999*S2:-99999999999999999999999*X:-5*")));
    // Free memory beyond qint64 clamps to its maximum or minimum instead of wrapping.
    EXPECT_EQ(r.sections[0]->freeMemory, std::numeric_limits<qint64>::max());
    EXPECT_EQ(r.sections[1]->freeMemory, std::numeric_limits<qint64>::min());
    EXPECT_EQ(r.sections[2]->freeMemory, -5);
    EXPECT_EQ(device::saturatingAdd(std::numeric_limits<qint64>::max(), 1), std::numeric_limits<qint64>::max());
    EXPECT_EQ(device::saturatingAdd(std::numeric_limits<qint64>::min(), -1), std::numeric_limits<qint64>::min());
    EXPECT_EQ(device::saturatingAdd(20480, 4096), 24576);
}

TEST(ListingTest, LinesEndAtCrWhichIsNotKept)
{
    const struct {
        const char* listing;
        QStringList entries;
    } cases[] = {
        {"A       .BAS,P\r\nB       .TXT\r\n", {"A       .BAS,P", "B       .TXT"}},
        {"LAST", {"LAST"}},                         // a last line without CR is one entry
        {"A\r\nTAIL", {"A", "TAIL"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"A\rB\r", {"A", "B"}},                     // a CR not followed by LF loses nothing
        {"A\x01\x7f\nB\r\n", {"A\x01\x7f\nB"}},     // control characters stay inside the entry
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(device::splitListing(QString::fromLatin1(c.listing)), c.entries) << c.listing;
}

TEST(ListingTest, AListingOfManyLinesIsSplitWhole)
{
    QString listing;
    for (int i = 0; i < 250; ++i)
        listing += QStringLiteral("F%1       .BAS\r\n").arg(i, 3, 10, QLatin1Char('0'));
    const QStringList entries = device::splitListing(listing);
    ASSERT_EQ(entries.size(), 250);
    EXPECT_EQ(entries.last(), "F249       .BAS");
}

}  // namespace
