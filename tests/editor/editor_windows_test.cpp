// The text editor and the save-as window as the user meets them: place,
// captions, keys and clicks, the hex view's disabled buttons, and the bytes
// 0x80 to 0xFF written back as they came.

#include "EditorBench.h"

#include "editor/EditorWrite.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

namespace {

using namespace editor_testing;

// The close a window system asks for (its title bar's button, a key of the
// desktop).
void closeFromWindowSystem(QWidget& window)
{
    // A close event as a window system sends it: marked spontaneous, so the window handles it as
    // its title bar's button or a desktop key and not as a call to close() from the program.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // Delivered at once through the application's notify, so the window's close handling has run
    // before this function returns and the test can look for the window straight after.
    QApplication::instance()->notify(&window, &close);
}

// Each test gets its own bench, with PROG.BAS (ten bytes with CR LF) on an S1: of 4096 bytes; the
// tests that need the device's index call connect() themselves.
class EditorWindowsTest : public ::testing::Test, public EditorBench {
protected:
    EditorWindowsTest()
    {
        // The third argument comes back after the padded name in the drive's entry, as in "PROG
        // .BAS,  12/13/26".
        sim.model().drive(DriveCode::S1).addFile("PROG.BAS", "10 PRINT\r\n", ",  12/13/26");
        sim.model().drive(DriveCode::S1).maxMemory = 4096;
    }
};

TEST_F(EditorWindowsTest, PlacedBesideTheMainWindowAndCentredOnTheScreen)
{
    env.screen.setSize(QSize(1920, 1080));
    w->setGeometry(QRect(QPoint(100, 30), w->size()));
    ASSERT_EQ(w->geometry().x(), 100);

    WindowAscEdit& e = editor::prepareEditor(false);
    EXPECT_EQ(e.geometry().topLeft(), QPoint(145, 240));
    EXPECT_EQ(e.centralWidget()->size(), QSize(600, 600));
    // The text area takes the full width and leaves a 43-pixel strip below it, where the three
    // buttons sit at y 569.
    EXPECT_EQ(e.TextAscEdit->geometry(), QRect(0, 0, 600, 557));
    EXPECT_EQ(e.PushButtonZurueck->geometry(), QRect(500, 569, 80, 20));
    EXPECT_EQ(e.PushButtonSichernUnter->geometry(), QRect(388, 569, 100, 20));
    EXPECT_EQ(e.PushButtonErsetzen->geometry(), QRect(296, 569, 80, 20));
    // The object name keeps the umlaut while the member is spelled PushButtonZurueck, so a lookup
    // by object name must use the umlaut.
    EXPECT_EQ(e.findChild<QPushButton*>(QStringLiteral("PushButtonZurück")), e.PushButtonZurueck);
    EXPECT_EQ(e.menuBar()->objectName(), "MainMenuBar");

    // Tied to the edges: the text area grows, the buttons keep their corner.
    e.resize(e.width() + 100, e.height() + 50);
    // Growing the window by 100 x 50 grows the text area by the same (600 x 557 to 700 x 607) and
    // moves the button by the same (500, 569 to 600, 619), so its distance to the right and bottom
    // edges stays.
    EXPECT_EQ(e.TextAscEdit->geometry(), QRect(0, 0, 700, 607));
    EXPECT_EQ(e.PushButtonZurueck->geometry(), QRect(600, 619, 80, 20));

    e.PushButtonSichernUnter_Action();
    ASSERT_NE(saveAsWindow(), nullptr);
    EXPECT_EQ(saveAsWindow()->geometry(), QRect(312, 479, 266, 122));
}

TEST_F(EditorWindowsTest, CaptionsFollowTheLanguageWhereTheyShould)
{
    // Each pass ends with Cancel, which closes both windows, so the next pass's prepareEditor
    // builds a fresh editor with captions in the new language.
    for (const char* language : {"eng", "ger"}) {
        SCOPED_TRACE(language);
        Module1::Language = QString::fromLatin1(language);
        const bool english = Module1::isEnglish();
        WindowAscEdit& e = editor::prepareEditor(false);
        EXPECT_EQ(e.PushButtonErsetzen->text(), english ? "Save" : "Ersetzen");
        EXPECT_EQ(e.PushButtonSichernUnter->text(), english ? "Save as" : "Sichern unter");
        EXPECT_EQ(e.PushButtonZurueck->text(), "Cancel");
        e.PushButtonSichernUnter_Action();
        WindowSichernUnter& s = *saveAsWindow();
        EXPECT_EQ(s.windowTitle(), "Rename");
        EXPECT_EQ(s.LabelSeriellerPort->text(), "Name :");
        // The field starts empty; NONAME.TXT is only the grey placeholder and is never taken as
        // the typed name.
        EXPECT_EQ(s.TextFieldSichUnt->text(), "");
        EXPECT_EQ(s.TextFieldSichUnt->placeholderText(), "NONAME.TXT");
        EXPECT_EQ(s.PushButtonOk->text(), "OK");
        EXPECT_EQ(s.PushButtonChancel->text(), "Cancel");
        s.PushButtonChancel_Action();
        ASSERT_EQ(editorWindow(), nullptr);
    }
}

TEST_F(EditorWindowsTest, FillingShowsTheFileAndAHexViewDisablesSavingForTheWindowsLife)
{
    connect();
    const QString entry = Module1::drive(Module1::DriveCode::S1).entries.at(1);
    editor::prepareEditor(false);
    editor::fillEditor(DriveCode::S1, QStringLiteral("PROG.BAS"), QStringLiteral("10 PRINT\r\n"), entry, true);
    WindowAscEdit* first = editorWindow();
    EXPECT_EQ(first->windowTitle(), "S1:PROG.BAS");
    EXPECT_EQ(first->TextAscEdit->font().family(), "New Courier");
    EXPECT_EQ(first->TextAscEdit->font().styleHint(), QFont::Monospace);
    EXPECT_EQ(first->TextAscEdit->toPlainText(), "10 PRINT\n");
    // The entry's whole text is kept, not only the name, for Save to find the file again in the
    // index.
    EXPECT_EQ(Module1::NameIndexEdit, entry);
    EXPECT_TRUE(first->PushButtonErsetzen->isEnabled());

    // Open HEX shows the window before its fetch, with both buttons off.
    editor::prepareEditor(true);
    // Open HEX reuses the window that is already there, and from then on both saving buttons stay
    // off.
    EXPECT_EQ(editorWindow(), first) << "one window, reused";
    EXPECT_FALSE(first->PushButtonErsetzen->isEnabled());
    EXPECT_FALSE(first->PushButtonSichernUnter->isEnabled());
    // Filling with the hex text turns neither button back on.
    editor::fillEditor(DriveCode::S1, QStringLiteral("PROG.BAS"), QStringLiteral("31 30 20 ..."), entry, true);
    // A later Open ASCII into the same window leaves them off.
    editor::prepareEditor(false);
    editor::fillEditor(DriveCode::S1, QStringLiteral("PROG.BAS"), QStringLiteral("10 PRINT\r\n"), entry, true);
    EXPECT_FALSE(first->PushButtonErsetzen->isEnabled());
    EXPECT_FALSE(first->PushButtonSichernUnter->isEnabled());

    // Only Cancel ends the window's life; the window built after it starts with both buttons on
    // again.
    first->PushButtonZurueck_Action();
    ASSERT_EQ(editorWindow(), nullptr);
    WindowAscEdit& fresh = editor::prepareEditor(false);
    EXPECT_TRUE(fresh.PushButtonErsetzen->isEnabled());
    EXPECT_TRUE(fresh.PushButtonSichernUnter->isEnabled());
}

TEST_F(EditorWindowsTest, TypedTextKeysAndClickedButtons)
{
    connect();
    openEditor(DriveCode::S1, 1, QString());
    WindowAscEdit& e = *editorWindow();
    e.TextAscEdit->setFocus();
    QTest::keyClicks(e.TextAscEdit, QStringLiteral("10 PRINT"));
    // Return in the text area types a line end and does not press a default button, which the
    // check below confirms.
    QTest::keyClick(e.TextAscEdit, Qt::Key_Return);
    QTest::keyClick(e.TextAscEdit, Qt::Key_Tab);
    QTest::keyClicks(e.TextAscEdit, QStringLiteral("20 END"));
    EXPECT_EQ(editorWindow(), &e) << "Return types a line end";
    // deviceText gives the typed LF as CR LF and keeps the Tab as it was.
    EXPECT_EQ(editor::deviceText(*e.TextAscEdit), "10 PRINT\r\n\t20 END");

    QTest::mouseClick(e.PushButtonSichernUnter, Qt::LeftButton);
    ASSERT_NE(saveAsWindow(), nullptr);
    WindowSichernUnter& s = *saveAsWindow();
    s.TextFieldSichUnt->setFocus();
    QTest::keyClicks(s.TextFieldSichUnt, QStringLiteral("noext"));
    QTest::keyClick(s.TextFieldSichUnt, Qt::Key_Return);  // Return is OK
    // A name without a point is refused with a box, and the save-as window stays open for the
    // Escape below.
    EXPECT_EQ(boxes(), QStringList{"Name without extension point"});
    QTest::keyClick(s.TextFieldSichUnt, Qt::Key_Escape);  // Escape is Cancel
    EXPECT_EQ(saveAsWindow(), nullptr);
    EXPECT_EQ(editorWindow(), nullptr);

    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT"));
    QTest::keyClick(editorWindow()->TextAscEdit, Qt::Key_Escape);
    EXPECT_EQ(editorWindow(), nullptr) << "Escape is the editor's Cancel";

    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT"));
    QTest::mouseClick(editorWindow()->PushButtonZurueck, Qt::LeftButton);
    EXPECT_EQ(editorWindow(), nullptr);

    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT"));
    QTest::mouseClick(editorWindow()->PushButtonSichernUnter, Qt::LeftButton);
    QTest::mouseClick(saveAsWindow()->PushButtonChancel, Qt::LeftButton);
    EXPECT_EQ(saveAsWindow(), nullptr);
    EXPECT_EQ(editorWindow(), nullptr);
    // The one box is the refusal at the name without extension; nothing reached the device in any
    // of these closes.
    EXPECT_EQ(boxes().size(), 1);
    EXPECT_TRUE(sim.writtenTexts().isEmpty());
}

TEST_F(EditorWindowsTest, TheWindowSystemsCloseIsTheWindowsCancel)
{
    connect();
    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT"));
    editorWindow()->PushButtonSichernUnter_Action();
    closeFromWindowSystem(*saveAsWindow());
    EXPECT_EQ(saveAsWindow(), nullptr);
    // The same holds for the close from the window system.
    EXPECT_EQ(editorWindow(), nullptr) << "the save-as window's Cancel closes the editor too";

    openEditor(DriveCode::S1, 1, QStringLiteral("10 PRINT"));
    closeFromWindowSystem(*editorWindow());
    EXPECT_EQ(editorWindow(), nullptr);
    // Closing the editor from the window system leaves no busy window behind.
    EXPECT_EQ(existing<WindowBusy>(), nullptr);
}

TEST_F(EditorWindowsTest, Bytes0x80To0xFFAreWrittenBackUnchanged)
{
    connect();
    QByteArray bytes;
    // All 128 bytes from 0x80 to 0xFF in order; fromLatin1 maps each to the character of the same
    // code, U+0080 to U+00FF.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    // The text already carries CR LF, so the bytes on the device must equal these bytes exactly,
    // line ends included.
    bytes += "\r\n10 PRINT \xa0\xa0\r\n";
    openEditor(DriveCode::S1, 1, QString::fromLatin1(bytes));

    pressSave();

    EXPECT_EQ(deviceBytes(DriveCode::S1, "PROG.BAS"), bytes);
}

}  // namespace
