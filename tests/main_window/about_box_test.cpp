// The about box: ten lines in the user's language, one box per choice of
// the Info item.
#include "MainWindowStart.h"

#include "main_window/AboutBox.h"
#include "main_window/MainMenuBar.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using main_window_testing::MainWindowStart;

// aboutText must split on the edition's own line end into exactly ten lines. The second, fourth
// and eighth lines are empty and the fifth and sixth hold text. The ninth and tenth hold the
// maker's mail and web site.
TEST(AboutBox, TenLinesJoinedByTheEditionsLineEnd)
{
    // The Mac editions expect "\n" and the Win edition "\r\n", whatever the language.
    struct Case {
        const char* osystem;
        const char* version;
        AboutLanguage language;
        const char* lineEnd;
        const char* line3;
        const char* line7;
    };
    const Case cases[] = {
        {"Mac", "1059u_me", AboutLanguage::English, "\n", "Drive and Filemanger for Sharp PC-1600",
         "Run up Windows 7 and OS X up 10.7"},
        {"Mac", "1059u_mg", AboutLanguage::German, "\n", "Dateimanger für den Sharp PC-1600",
         "Lauffähig ab Windows 7 und OS X ab 10.7"},
        {"Win", "1059u_we", AboutLanguage::English, "\r\n", "Drive and Filemanger for Sharp PC-1600",
         "Run up Windows 7 and OS X up 10.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        testing_support::TestEnvironment env;
        Module1::OSystem = QString::fromLatin1(c.osystem);
        Module1::QELMVersion = QString::fromLatin1(c.version);
        const QString text = aboutText(c.language);
        // A trailing line end would add an empty eleventh piece after the split, so this backs the
        // count of ten.
        EXPECT_FALSE(text.endsWith(QString::fromLatin1(c.lineEnd)));
        const QStringList lines = text.split(QString::fromLatin1(c.lineEnd));
        ASSERT_EQ(lines.size(), 10);
        // The first line quotes the version string unchanged, as in "Version 1059u_me / 32Bit".
        EXPECT_EQ(lines[0], QStringLiteral("Version %1 / 32Bit").arg(c.version));
        EXPECT_EQ(lines[2], QString::fromUtf8(c.line3));
        EXPECT_EQ(lines[6], QString::fromUtf8(c.line7));
        for (int empty : {1, 3, 7})
            EXPECT_TRUE(lines[empty].isEmpty());
        for (int named : {4, 5})
            EXPECT_FALSE(lines[named].isEmpty());
        EXPECT_TRUE(lines[8].contains(makerMail()));
        EXPECT_TRUE(lines[9].contains(makerWebSite()));
        // Splitting on "\n" would leave a stray '\r' unnoticed, so those editions are also checked
        // for having none at all.
        if (QLatin1String(c.lineEnd) == "\n") {
            EXPECT_FALSE(text.contains('\r'));
        }
    }
}

TEST(AboutBox, TheInfoItemShowsOneBoxInTheUsersLanguage)
{
    // For "fra" the expected list stays empty, so only German and English users get a box.
    for (const char* language : {"ger", "eng", "fra"}) {
        SCOPED_TRACE(language);
        MainWindowStart start;
        Module1::Language = QString::fromLatin1(language);
        Module1::QELMVersion = QStringLiteral("1059u_mg");
        Window1& w = start.open();
        mainMenuBar().item("InfoÜberTalvorenPC")->trigger();
        QStringList expected;
        if (QLatin1String(language) == "ger")
            expected << aboutText(AboutLanguage::German);
        if (QLatin1String(language) == "eng")
            expected << aboutText(AboutLanguage::English);
        EXPECT_EQ(start.env.dialogs.texts(), expected);
        // The handler reports true for every language, even when it shows no box.
        EXPECT_TRUE(w.InfoUeberTalvorenPC_Action());
    }
}

TEST(AboutBox, OnlyTheMainWindowThatExistsAnswersTheItem)
{
    // A main window that closed and still waits to be deleted shows no box.
    MainWindowStart start;
    // The closed window still waits for deletion, yet existing<Window1>() already returns null,
    // and the item must then show nothing.
    Window1& first = start.open();
    first.close();
    ASSERT_EQ(existing<Window1>(), nullptr);
    mainMenuBar().item("InfoÜberTalvorenPC")->trigger();
    EXPECT_TRUE(start.env.dialogs.texts().isEmpty());

    // A fresh main window made here answers the same item with exactly one box.
    instance<Window1>();
    mainMenuBar().item("InfoÜberTalvorenPC")->trigger();
    EXPECT_EQ(start.env.dialogs.texts().size(), 1);
}

}  // namespace
