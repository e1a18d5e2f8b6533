// Open ASCII and Open HEX from the source pane's context menu: what the
// text editor shows and holds afterwards, and what becomes of the port.

#include "FetchFixture.h"

#include "editor/EditorWrite.h"
#include "file_actions/HexView.h"

namespace fetch_testing {
namespace {

constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;

// The row text of MORVO.DAT: the name padded to 8 characters, then the dot and the extension.
const QString kRow = QStringLiteral("MORVO   .DAT");

// The entry of the drive index whose name field is the row text.
QString entryOf(DriveCode drive, const QString& row)
{
    const Module1::DriveIndex& index = Module1::drive(drive);
    for (qint64 k = 1; k <= index.count; ++k) {
        if (index.entries.at(k).startsWith(row))
            return index.entries.at(k);
    }
    return QStringLiteral("(no entry)");
}

// --- Open ASCII ---

TEST(OpenAscii, TheEditorShowsTheFileUnderItsDriveAndName)
{
    FetchBench b;
    // Every byte value but CR and LF, which the text area keeps as line ends.
    QByteArray bytes;
    // 254 bytes: every value from 0 to 255 but 13 and 10.
    for (int v = 0; v < 256; ++v) {
        if (v != '\r' && v != '\n')
            bytes += static_cast<char>(v);
    }
    // The "P" in the tail makes Module1::protect true after the open.
    b.putFile(S1, "MORVO.DAT", bytes, ",P 12/13/26");
    // A later entry that holds the row text too gives the expected size.
    b.putFile(S1, "OTHER.DAT", QByteArray(480, 'o'), "  MORVO   .DAT");
    b.connectAndShow(S1);
    // Taken before the pick, so the check compares with the entry as the drive index held it.
    const QString entry = entryOf(S1, kRow);

    EXPECT_TRUE(b.pick(kRow, QStringLiteral("Öffnen ASCII")));

    WindowAscEdit* e = b.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isVisible());
    // The title is the drive, a colon and the name without the row's padding.
    EXPECT_EQ(e->windowTitle(), "S1:MORVO.DAT");
    EXPECT_EQ(e->TextAscEdit->font().family(), "New Courier");
    // deviceText reads the editor back as the device's characters; Latin-1 maps each byte to one
    // character, so all 254 values must come back unchanged.
    EXPECT_EQ(editor::deviceText(*e->TextAscEdit), QString::fromLatin1(bytes));
    EXPECT_EQ(Module1::NameIndexEdit, entry);
    EXPECT_TRUE(Module1::protect);
    EXPECT_EQ(Module1::AktFileGroesse, 480);
    // 254 bytes of 480 expected: a square for every 20 bytes.
    EXPECT_EQ(b.linesStartingWith("busy 13 "), (QStringList{"busy 13 Transfer MORVO   .DAT ...."}));
    // The port is handed over.
    EXPECT_FALSE(b.w->TestSerial1.isOpen());
    // After an ASCII open both save buttons are on.
    EXPECT_TRUE(e->PushButtonErsetzen->isEnabled());
    EXPECT_TRUE(e->PushButtonSichernUnter->isEnabled());
}

TEST(OpenAscii, LineEndsComeBackAsTheDeviceSentThem)
{
    FetchBench b;
    const QByteArray bytes = "10 PRINT \"A\"\r\n20 END\r\n";
    b.putFile(S2, "PROG.BAS", bytes);
    b.connectAndShow(S2);

    // The English caption on S2; the CR LF pairs must come back as pairs, not as single line ends.
    b.pick(QStringLiteral("PROG    .BAS"), QStringLiteral("Open ASCII"));

    ASSERT_NE(b.editor(), nullptr);
    EXPECT_EQ(b.editor()->windowTitle(), "S2:PROG.BAS");
    EXPECT_EQ(editor::deviceText(*b.editor()->TextAscEdit), QString::fromLatin1(bytes));
}

TEST(OpenAscii, ADeleteRightAfterItReachesTheDevice)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", "10 PRINT");
    b.putFile(S1, "KEEP.BAS", "20 END");
    b.connectAndShow(S1);
    b.pick(kRow, QStringLiteral("Open ASCII"));
    // Precondition: the Open ASCII has closed the port.
    ASSERT_FALSE(b.w->TestSerial1.isOpen());
    // Only the delete's traffic stays in the record.
    b.sim.clearRecord();

    // No click in a list between: the delete opens the main control itself.
    b.env.dialogs.answerYesNo(true);
    EXPECT_FALSE(b.pick(kRow, QStringLiteral("Delete")));

    EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
    // The delete sends its command, the name and the drive line, and the file is gone from the
    // simulated drive.
    EXPECT_EQ(shown(b.deviceLines()), shown({"DELETE", "MORVO.DAT", "S1:"}));
    EXPECT_EQ(b.sim.model().drive(S1).find("MORVO.DAT"), nullptr);
    EXPECT_TRUE(b.w->TestSerial1.isOpen());
}

TEST(OpenAscii, ASecondOpeningReusesTheEditor)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", "first file");
    b.putFile(S1, "NEXT.TXT", "second file");
    b.connectAndShow(S1);
    b.pick(kRow, QStringLiteral("Open ASCII"));
    WindowAscEdit* first = b.editor();
    ASSERT_NE(first, nullptr);
    // Text typed over the first file must be replaced by the second fetch, not kept.
    first->TextAscEdit->setPlainText(QStringLiteral("typed over"));

    b.pick(QStringLiteral("NEXT    .TXT"), QStringLiteral("Open ASCII"));

    EXPECT_EQ(b.editor(), first);
    EXPECT_EQ(first->windowTitle(), "S1:NEXT.TXT");
    EXPECT_EQ(b.editorText(), "second file");
    EXPECT_EQ(Module1::NameIndexEdit, entryOf(S1, QStringLiteral("NEXT    .TXT")));
    // Each open fetches with its own OUTCOPY, name and drive line.
    EXPECT_EQ(shown(b.deviceLines()), shown({"OUTCOPY", "MORVO.DAT", "S1:", "OUTCOPY", "NEXT.TXT", "S1:"}));
    // Counts the visible top-level WindowAscEdit widgets; only one may be there.
    qsizetype editors = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        editors += top->isVisible() && qobject_cast<WindowAscEdit*>(top) ? 1 : 0;
    EXPECT_EQ(editors, 1);
}

// --- Open HEX ---

TEST(OpenHex, TheEditorIsShownEmptyWithItsSaveButtonsOffBeforeTheFetch)
{
    FetchBench b;
    // Nine bytes: one full hex row of eight and a second row holding only the CR.
    b.putFile(S2, "MORVO.DAT", "ABCDEFGH\r");
    b.connectAndShow(S2);
    // A snapshot of the editor at the first write to the port; save and saveAs start true, so a
    // snapshot taken without an editor fails their checks as well.
    struct Seen {
        bool editor = false;
        bool visible = false;
        QString title;
        QString text;
        bool save = true;
        bool saveAs = true;
    };
    std::optional<Seen> atFirstWrite;
    // The trace sees each port operation; only the first one starting with "Write " is recorded,
    // before any of the file has come back.
    Module1::TestSerial1::setTrace([&](const Module1::TestSerial1&, const QString& op) {
        if (atFirstWrite || !op.startsWith(QLatin1String("Write ")))
            return;
        Seen s;
        if (WindowAscEdit* e = existing<WindowAscEdit>()) {
            s = {true, e->isVisible(), e->windowTitle(), e->TextAscEdit->toPlainText(),
                 e->PushButtonErsetzen->isEnabled(), e->PushButtonSichernUnter->isEnabled()};
        }
        atFirstWrite = s;
    });

    EXPECT_TRUE(b.pick(kRow, QStringLiteral("Open HEX")));
    // The trace is removed before the locals it captures go out of scope.
    Module1::TestSerial1::setTrace({});

    ASSERT_TRUE(atFirstWrite.has_value());
    EXPECT_TRUE(atFirstWrite->editor);
    EXPECT_TRUE(atFirstWrite->visible);
    EXPECT_EQ(atFirstWrite->title, "");
    EXPECT_EQ(atFirstWrite->text, "");
    EXPECT_FALSE(atFirstWrite->save);
    EXPECT_FALSE(atFirstWrite->saveAs);

    WindowAscEdit* e = b.editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "S2:MORVO.DAT");
    EXPECT_EQ(e->TextAscEdit->font().family(), "New Courier");
    // Each byte takes four characters, as "  41"; a row holds eight, then seven spaces and the
    // characters. The second row has one byte, so 7 * 4 blank columns and the 7-space gap stand
    // before the CR, shown as ".".
    const QString view = "  41  42  43  44  45  46  47  48       ABCDEFGH\r\n"
                         "  0D" +
                         QString(7 * 4 + 7, QLatin1Char(' ')) + ".\r\n";
    EXPECT_EQ(editor::deviceText(*e->TextAscEdit), view);
    EXPECT_EQ(Module1::NameIndexEdit, entryOf(S2, kRow));
    // After a hex fetch both save buttons stay off.
    EXPECT_FALSE(e->PushButtonErsetzen->isEnabled());
    EXPECT_FALSE(e->PushButtonSichernUnter->isEnabled());
}

TEST(OpenHex, ByteValuesInTheEditor)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", QByteArray("\x10\x1F\x20\x7F\x80\x81\xFF", 7));
    b.connectAndShow(S1);

    b.pick(kRow, QStringLiteral("Open HEX"));

    // 0x10, 0x1F, 0x81 and 0xFF show as ".", while 0x20, 0x7F and 0x80 appear as themselves; seven
    // bytes leave one 4-character column blank before the 7-space gap.
    const QString chars = QStringLiteral(".. ") + QChar(0x7F) + QChar(0x80) + QStringLiteral("..");
    EXPECT_EQ(editor::deviceText(*b.editor()->TextAscEdit),
              "  10  1F  20  7F  80  81  FF" + QString(4 + 7, QLatin1Char(' ')) + chars + "\r\n");
}

TEST(OpenHex, ThePortStaysOpenAndASecondFetchNeedsNoOpen)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", "first");
    b.putFile(S1, "NEXT.TXT", "second");
    b.connectAndShow(S1);
    // The count of Open calls on the line before the first hex open.
    const qsizetype opensBefore = b.line.calls().count("Open");

    b.pick(kRow, QStringLiteral("Open HEX"));
    EXPECT_TRUE(b.w->TestSerial1.isOpen());
    WindowAscEdit* first = b.editor();
    b.pick(QStringLiteral("NEXT    .TXT"), QStringLiteral("Open HEX"));

    // No Open for the second fetch: the port stayed open after the first.
    EXPECT_EQ(b.line.calls().count("Open"), opensBefore);
    EXPECT_TRUE(b.w->TestSerial1.isOpen());
    EXPECT_EQ(b.editor(), first);
    EXPECT_EQ(first->windowTitle(), "S1:NEXT.TXT");
    EXPECT_EQ(editor::deviceText(*first->TextAscEdit), file_actions::hexView(QStringLiteral("second")));
    EXPECT_EQ(shown(b.deviceLines()), shown({"OUTCOPY", "MORVO.DAT", "S1:", "OUTCOPY", "NEXT.TXT", "S1:"}));
}

TEST(OpenHex, AnOpenAsciiAfterItKeepsTheSaveButtonsOff)
{
    FetchBench b;
    b.putFile(S1, "MORVO.DAT", "text");
    b.connectAndShow(S1);
    b.pick(kRow, QStringLiteral("Open HEX"));

    // An ASCII open right after a hex one.
    b.pick(kRow, QStringLiteral("Open ASCII"));

    ASSERT_NE(b.editor(), nullptr);
    EXPECT_EQ(b.editorText(), "text");
    // The buttons switched off by the hex open are not switched back on.
    EXPECT_FALSE(b.editor()->PushButtonErsetzen->isEnabled());
    EXPECT_FALSE(b.editor()->PushButtonSichernUnter->isEnabled());
}

}  // namespace
}  // namespace fetch_testing
