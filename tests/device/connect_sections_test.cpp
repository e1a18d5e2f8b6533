// The status reply's sections: which steps the connect shows for the
// markers the body holds, with their squares, and the bound below which a
// present drive's listing counts as empty.

#include "ConnectFixture.h"

#include "state/Module1.h"

namespace {

using sim::DriveCode;

// What a step appends to the bar.
const QString kOne = QString(QChar(0x25FC)) + QChar(0xFE0E);  // U+25FC U+FE0E
const QString kPlain = QChar(0x25FC) + kOne;                  // U+25FC U+25FC U+FE0E
const QString kMixed = kOne + QChar(0x25FC);                  // U+25FC U+FE0E U+25FC

struct SectionCase {
    const char* body;
    QStringList english;  // the steps after "Reading Files  ....", up to the first "File Infos"
    QStringList german;
    QStringList appended;  // what each of them appends to the bar
};

const SectionCase kSectionCases[] = {
    {"S1:1*S2:2*X:3*",
     {"S1: Files  ....", "S2: Files  ....", "X: Files  ...."},
     {"S1: Dateien  ....", "S2: Dateien  ....", "X: Dateien  ...."},
     {kPlain, kMixed, kMixed}},
    {"S1:1*S2:2*", {"S1: DSKF  ....", "S2: DSKF  ...."}, {"S1: DSKF  ....", "S2: DSKF  ...."}, {kPlain, kMixed}},
    {"S1:1*X:3*", {"S1: DSKF  ....", "X: DSKF  ...."}, {"S1: DSKF  ....", "X: DSKF  ...."}, {kPlain, kMixed}},
    {"S2:2*X:3*", {"S2: DSKF  ....", "X: DSKF  ...."}, {"S2: DSKF  ....", "X: DSKF  ...."}, {kMixed, kMixed}},
    {"S1:1*", {"S1: collating  ...."}, {"S1: sortieren  ...."}, {kOne}},
    {"S2:2*", {"S2: collating  ...."}, {"S2: sortieren  ...."}, {kPlain}},
    {"X:3*", {"X: collating  ...."}, {"X: sortieren  ...."}, {kPlain}},
    {"", {}, {}, {}},
};

void PrintTo(const SectionCase& c, std::ostream* os)
{
    *os << "body \"" << c.body << '"';
}

// The language by its text, not by where the text lies.
void PrintTo(const std::tuple<SectionCase, const char*>& c, std::ostream* os)
{
    PrintTo(std::get<0>(c), os);
    *os << ", " << std::get<1>(c);
}

class ConnectSectionsTest : public connect_testing::ConnectTest,
                            public ::testing::WithParamInterface<std::tuple<SectionCase, const char*>> {};

TEST_P(ConnectSectionsTest, TheMarkersFoundChooseTheSectionSteps)
{
    const auto& [c, language] = GetParam();
    Module1::Language = QString::fromLatin1(language);
    // No drive in the header: only the body's markers count here.
    sim.model().statusReplyOverride = QByteArray("S10  S20  X 0  ") + c.body + "   200";
    QList<QString> bars;
    device::setStepWatcher([&](const device::ShownStep& s) {
        steps.append({s.text, busy_bar::squareCount(s.bar), w.PushButtonConnect->text(), env.clock.elapsedMs()});
        bars << s.bar;
    });
    startDeviceAndWait();

    press();

    const QString reading = Module1::isEnglish() ? QStringLiteral("Reading Files  ....")
                                                 : QStringLiteral("Lese Dateien ein  ....");
    const qsizetype at = stepTexts().indexOf(reading);
    ASSERT_GE(at, 0);
    const QStringList expected = Module1::isEnglish() ? c.english : c.german;
    EXPECT_EQ(stepTexts().mid(at + 1, expected.size()), expected);
    QStringList appended;
    for (qsizetype i = 0; i < expected.size() && at + 1 + i < bars.size(); ++i)
        appended << bars.at(at + 1 + i).mid(bars.at(at + i).size());
    EXPECT_EQ(appended, c.appended);
    // Then the three drives' closing squares, none of them present.
    EXPECT_EQ(steps.size(), at + 1 + expected.size() + 3 + 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, QString::fromLatin1(c.body).contains("S1:") ? 1 : 0);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, QString::fromLatin1(c.body).contains("S2:") ? 2 : 0);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::X).mem, QString::fromLatin1(c.body).contains("X:") ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(EveryMarkerSet, ConnectSectionsTest,
                         ::testing::Combine(::testing::ValuesIn(kSectionCases), ::testing::Values("eng", "ger")));

class ConnectEmptyDriveTest : public connect_testing::ConnectTest {};

TEST_F(ConnectEmptyDriveTest, AListingOfNineCharactersIsEmptyOneOfTenIsSplit)
{
    // S1: lists 9 characters, S2: 10 (one line whose name the device answers).
    sim.model().drive(DriveCode::S2).extraListingLines = {"ABCDEFGH"};
    sim.model().statusReplyOverride = QByteArray("S11  S21  X 0  S1:4096*ABCDEFG\r\nS2:2048*ABCDEFGH\r\n   200");
    startDeviceAndWait();

    press();

    EXPECT_TRUE(Module1::drive(Module1::DriveCode::S1).empty);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).status, 4096);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).count, 0);
    EXPECT_FALSE(Module1::drive(Module1::DriveCode::S2).empty);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).count, 1);
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries[1], "ABCDEFGH");
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).status, 2048);
    // Only S2: was asked for sizes.
    EXPECT_EQ(sim.writtenTexts().mid(3), (QStringList{"INFO\r\n", "S2:\r\n", "ABCDEFGH\r\n", "END\r\n"}));
}

}  // namespace
