// Qt's own texts (the standard buttons of a message box) follow the
// program's language.

#include "state/App.h"
#include "state/Module1.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using testing_support::TestEnvironment;

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

QStringList yesNoCaptions(QMessageBox& box)
{
    QStringList captions;
    for (const QMessageBox::StandardButton which : {QMessageBox::Yes, QMessageBox::No}) {
        const QAbstractButton* button = box.button(which);
        captions << (button ? withoutMnemonic(button->text()) : QStringLiteral("<missing>"));
    }
    return captions;
}

// The captions a box with the standard buttons Yes and No gets now.
QStringList yesNoCaptionsNow()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return yesNoCaptions(box);
}

const QStringList german = {"Ja", "Nein"};
const QStringList english = {"Yes", "No"};

// Answers the language question from the test; the consent question is the
// real message box, whose buttons are read while it is open. It is answered No.
class RealConsentBox : public platform::Dialogs {
public:
    explicit RealConsentBox(int languageButton) : languageButton_(languageButton) {}

    void message(const QString& text) override { ADD_FAILURE() << "unexpected box: " << text.toStdString(); }
    bool askYesNo(const QString& text, bool questionIcon) override
    {
        QTimer::singleShot(0, [this] { readAndAnswer(); });
        return platform::RealDialogs().askYesNo(text, questionIcon);
    }
    int askButtons(const QString&, const QStringList&) override { return languageButton_; }
    bool pageSetup(QPrinter&) override { return false; }
    bool printDialog(QPrinter&) override { return false; }

    QStringList captions;

private:
    void readAndAnswer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(0, [this] { readAndAnswer(); });
            return;
        }
        captions = yesNoCaptions(*box);
        box->done(QMessageBox::No);
    }

    int languageButton_;
};

// Leaves Qt's texts in English for whatever runs after the test.
struct QtTextsBackToEnglish {
    ~QtTextsBackToEnglish()
    {
        Module1::Language = QStringLiteral("eng");
        App::applyLanguage();
    }
};

TEST(QtLanguage, ConsentQuestionButtonsFollowTheChosenLanguage)
{
    struct Case {
        int languageButton;  // 0 Deutsch, 1 English
        QStringList captions;
    };
    // German, then English (the translator goes again), then German again.
    const Case cases[] = {{0, german}, {1, english}, {0, german}};
    QtTextsBackToEnglish afterwards;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageButton == 0 ? "Deutsch" : "English");
        TestEnvironment env;
        RealConsentBox dialogs(c.languageButton);
        platform::Services services = platform::services();
        services.dialogs = &dialogs;
        platform::ScopedServices scope(services);

        App::Event_Open("Mac");

        EXPECT_EQ(dialogs.captions, c.captions);
        EXPECT_FALSE(Module1::ZRConnectionOK);
        EXPECT_EQ(yesNoCaptionsNow(), c.captions);
    }
}

TEST(QtLanguage, NormalStartFollowsTheFilesLanguage)
{
    struct Case {
        const char* written;
        QStringList captions;
    };
    const Case cases[] = {
        {"ger", german}, {"ENG", english}, {"fra", german}, {"eng", english}, {"GER", german},
    };
    QtTextsBackToEnglish afterwards;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        TestEnvironment env;
        QFile file(env.appFolder.file("QelmPref.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("Pathsource=/home\nPathtarget=/home\nBaudWert=9600\nStopBittWert=0\nParityWert=0\n"
                              "BitWert=8\nXONWert=False\nCTSWert=True\nDTRWert=False\nSerialPort=0\n"
                              "www.example.test Connection=False\nLanguage=") +
                   c.written + "\n");
        file.close();

        App::Event_Open("Mac");

        EXPECT_TRUE(env.dialogs.shown().isEmpty());
        EXPECT_EQ(yesNoCaptionsNow(), c.captions);
    }
}

TEST(QtLanguage, WithoutTheTranslationFileGermanKeepsQtsEnglishTexts)
{
    TestEnvironment env;
    QtTextsBackToEnglish afterwards;
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    Module1::Language = QStringLiteral("Ger");

    App::applyLanguage(empty.path());
    EXPECT_EQ(yesNoCaptionsNow(), english);

    App::applyLanguage();
    EXPECT_EQ(yesNoCaptionsNow(), german);

    // A German translation in force goes, even when none can replace it.
    App::applyLanguage(empty.path());
    EXPECT_EQ(yesNoCaptionsNow(), english);
}

}  // namespace
