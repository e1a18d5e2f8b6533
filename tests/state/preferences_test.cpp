/*
 * Tests how preference text is parsed, written and read back, and how the program's start uses it:
 * asking for language and consent on a first run, reading the file on a normal start, and
 * reporting failed reads and writes. Each test builds a TestEnvironment, which supplies the
 * application folder, volumes and scripted dialogs. Each test also sets Module1 globals such as
 * OSystem, which pick the edition, its file name and its line end. Values is the record compared
 * throughout: parse turns text into it, applyToGlobals and valuesFromGlobals move it to and from
 * the globals, and save writes the globals out through PrefDat. sliceRead mirrors the older
 * reader, so written files are checked against both readers.
 */
#include "state/Preferences.h"

#include "state/App.h"
#include "state/Module1.h"
#include "state/ReadNumber.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace Preferences {
// Google Test finds this printer through the namespace of Values, so a failed comparison of two
// Values shows every field by name.
void PrintTo(const Values& v, std::ostream* os)
{
    *os << "{source=\"" << v.pathSource.toStdString() << "\" target=\"" << v.pathTarget.toStdString()
        << "\" baud=" << v.baud << " stop=" << v.stopBits << " parity=" << v.parity << " bits=" << v.dataBits
        << " xon=" << v.xon << " cts=" << v.cts << " dtr=" << v.dtr << " port=" << v.port
        << " consent=" << v.consent << " language=\"" << v.language.toStdString() << "\" location=\""
        << v.portLocation.toStdString() << "\"}";
}
}  // namespace Preferences

namespace {

using Preferences::Values;
using testing_support::ShownDialog;
using testing_support::TestEnvironment;

// A file that cannot be opened reads as the text <missing>, which no expected content equals. A
// missing file therefore fails the comparison visibly instead of matching an empty expectation.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// On failure the ASSERT_TRUE returns only from this helper, not from the calling test. The bytes
// are written as given, with no line-end conversion.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file as the close writes it for the "Mac" edition, one line per entry.
const char* const macFile =
    "Pathsource=/Volumes/Macintosh HD/Users/pc1600\n"
    "Pathtarget=/Volumes/Data/Programme\n"
    "BaudWert=4800\n"
    "StopBittWert=2\n"
    "ParityWert=1\n"
    "BitWert=7\n"
    "XONWert=True\n"
    "CTSWert=False\n"
    "DTRWert=True\n"
    "SerialPort=2\n"
    "www.example.test Connection=True\n"
    "Language=eng\n";

// The same file with the chosen port's location, as the close writes it now.
const QString macFileWithLocation = QString::fromUtf8(macFile) + "SerialPortLocation=/dev/ttyUSB0\n";

// These are the values macFile holds. portLocation keeps its default because macFile has no
// location line.
Values macFileValues()
{
    Values v;
    v.pathSource = "/Volumes/Macintosh HD/Users/pc1600";
    v.pathTarget = "/Volumes/Data/Programme";
    v.baud = 4800;
    v.stopBits = 2;
    v.parity = 1;
    v.dataBits = 7;
    v.xon = true;
    v.cts = false;
    v.dtr = true;
    v.port = 2;
    v.consent = true;
    v.language = "eng";
    return v;
}

// What a new file gives a key that is not there (the fake volumes' default
// folder is "/home").
Values newFileDefaults()
{
    // Only the paths are set. Every other field keeps its Values default, which parse must also
    // give for a missing key.
    Values v;
    v.pathSource = "/home";
    v.pathTarget = "/home";
    return v;
}

QString replaced(const char* text, const char* from, const char* to)
{
    // Every occurrence of from is replaced, so a pattern such as "\n" changes each line end in the
    // text.
    return QString::fromUtf8(text).replace(QString::fromUtf8(from), QString::fromUtf8(to));
}

// The text with every line's key in capitals and the values as they were.
QString keysInCapitals(const char* text)
{
    QStringList lines = QString::fromUtf8(text).split('\n');
    for (QString& line : lines) {
        const qsizetype equals = line.indexOf('=');
        // For "BaudWert=4800" equals is 8, giving "BAUDWERT=" + "4800". A line without '=' gets
        // -1, so left(0) is empty and mid(0) is the whole line, leaving it unchanged. This
        // includes the empty piece after the final LF, so join restores that line end.
        line = line.left(equals + 1).toUpper() + line.mid(equals + 1);
    }
    return lines.join('\n');
}

// Each case is a text to parse, plus the change that turns macFileValues into what that text must
// give.
struct ReaderCase {
    const char* name;
    QString text;
    std::function<void(Values&)> expect;  // changes the macFile values into the expected ones
};

TEST(PreferencesReader, ReadsEachLineByItsKey)
{
    TestEnvironment env;
    // The table pins the line reader's rules. A key counts only at the start of a line, in any
    // letter case, so key text inside a path or after a leading blank is not read. LF, CR LF and
    // CR all end lines. Numbers take their leading digits (9600.7 gives 9600, fast gives 0). A
    // flag is true when it contains True in any case. Consent looks at five characters and
    // language at three, with a character beyond 16 bits counting as one. The first of a repeated
    // key wins. A missing key takes the new-file value.
    const ReaderCase cases[] = {
        {"as written", macFile, [](Values&) {}},
        {"keys in capitals", keysInCapitals(macFile), [](Values&) {}},
        {"keys as the old reader searched them", replaced(macFile, "BaudWert=", "Baudwert="), [](Values&) {}},
        {"CR LF line ends", replaced(macFile, "\n", "\r\n"), [](Values&) {}},
        {"CR line ends", replaced(macFile, "\n", "\r"), [](Values&) {}},
        {"no line end after the last line", replaced(macFile, "Language=eng\n", "Language=eng"), [](Values&) {}},
        {"baud with a fraction", replaced(macFile, "BaudWert=4800", "BaudWert=9600.7"),
         [](Values& v) { v.baud = 9600; }},
        {"baud that is no number", replaced(macFile, "BaudWert=4800", "BaudWert=fast"),
         [](Values& v) { v.baud = 0; }},
        {"negative port", replaced(macFile, "SerialPort=2", "SerialPort=-1"), [](Values& v) { v.port = -1; }},
        {"untrue reads as true", replaced(macFile, "CTSWert=False", "CTSWert=untrue"),
         [](Values& v) { v.cts = true; }},
        {"yes reads as false", replaced(macFile, "XONWert=True", "XONWert=yes"), [](Values& v) { v.xon = false; }},
        {"1 reads as false", replaced(macFile, "DTRWert=True", "DTRWert=1"), [](Values& v) { v.dtr = false; }},
        {"TRUE in capitals", replaced(macFile, "CTSWert=False", "CTSWert=TRUE"), [](Values& v) { v.cts = true; }},
        {"consent true past five characters",
         replaced(macFile, "Connection=True", "Connection=FalseTrue"), [](Values& v) { v.consent = false; }},
        {"consent of another host", replaced(macFile, "www.example.test", "www.other-host.org"), [](Values&) {}},
        {"language in capitals", replaced(macFile, "Language=eng", "Language=ENG"),
         [](Values& v) { v.language = "ENG"; }},
        {"language written out", replaced(macFile, "Language=eng", "Language=english"), [](Values&) {}},
        {"two-letter language", replaced(macFile, "Language=eng", "Language=en"),
         [](Values& v) { v.language = "en"; }},
        {"other language", replaced(macFile, "Language=eng", "Language=fra"),
         [](Values& v) { v.language = "fra"; }},
        {"language with a character beyond 16 bits: three characters, none cut in half",
         replaced(macFile, "Language=eng", "Language=e\U0001F600g\U0001F600x"),
         [](Values& v) { v.language = QString::fromUtf8("e\U0001F600g"); }},
        {"language of such characters alone",
         replaced(macFile, "Language=eng", "Language=\U0001D11E\U0001D11E\U0001D11E\U0001D11E"),
         [](Values& v) { v.language = QString::fromUtf8("\U0001D11E\U0001D11E\U0001D11E"); }},
        {"path holding key text", replaced(macFile, "Users/pc1600", "Users/Language=x/BaudWert=1"),
         [](Values& v) { v.pathSource = "/Volumes/Macintosh HD/Users/Language=x/BaudWert=1"; }},
        {"path holding the consent key",
         replaced(macFile, "/Volumes/Data/Programme", "/Volumes/Data/x Connection=False"),
         [](Values& v) { v.pathTarget = "/Volumes/Data/x Connection=False"; }},
        {"empty line before the first", QString::fromUtf8("\n") + macFile, [](Values&) {}},
        {"blank before Pathsource=", QString::fromUtf8(" ") + macFile,
         [](Values& v) { v.pathSource = "/home"; }},
        {"empty path", replaced(macFile, "Pathtarget=/Volumes/Data/Programme", "Pathtarget="),
         [](Values& v) { v.pathTarget.clear(); }},
        {"missing baud line", replaced(macFile, "BaudWert=4800\n", ""), [](Values& v) { v.baud = 9600; }},
        {"missing consent line", replaced(macFile, "www.example.test Connection=True\n", ""),
         [](Values& v) { v.consent = false; }},
        {"missing language line", replaced(macFile, "Language=eng\n", ""), [](Values& v) { v.language = "ger"; }},
        {"a key twice: the first counts", replaced(macFile, "SerialPort=2\n", "SerialPort=2\nSerialPort=5\n"),
         [](Values&) {}},
        {"lines in another order",
         replaced(macFile, "BaudWert=4800\n", "") + "BaudWert=4800\n", [](Values&) {}},
        {"with the port's location", macFileWithLocation, [](Values& v) { v.portLocation = "/dev/ttyUSB0"; }},
        {"location key in capitals, CR LF line ends",
         QString(macFileWithLocation).replace("SerialPortLocation=", "SERIALPORTLOCATION=").replace("\n", "\r\n"),
         [](Values& v) { v.portLocation = "/dev/ttyUSB0"; }},
        {"location line first", "SerialPortLocation=/dev/ttyS1\n" + QString::fromUtf8(macFile),
         [](Values& v) { v.portLocation = "/dev/ttyS1"; }},
        {"empty location", QString::fromUtf8(macFile) + "SerialPortLocation=\n", [](Values&) {}},
    };
    // Each case starts from the macFile values and applies its own change, so a case names only
    // the fields its text alters.
    for (const ReaderCase& c : cases) {
        Values expected = macFileValues();
        c.expect(expected);
        EXPECT_EQ(Preferences::parse(c.text), expected) << c.name;
    }
    // When no key is found at all, every field takes the new-file value, and both paths take the
    // fake volumes' default folder.
    EXPECT_EQ(Preferences::parse(QString()), newFileDefaults()) << "empty text";
    EXPECT_EQ(Preferences::parse("garbage\nwithout keys"), newFileDefaults()) << "no keys";
}

TEST(PreferencesWriter, WritesTheTwelveLinesWithTheEditionsLineEnd)
{
    TestEnvironment env;
    Preferences::applyToGlobals(macFileValues());

    Module1::OSystem = "Mac";
    // Save rebuilds PrefDat from the globals, keeps the two path lines also in PrefDatSource and
    // PrefDatTarget, and writes PrefDat to the edition's file. The empty location line makes
    // thirteen lines in all.
    EXPECT_TRUE(Preferences::save());
    EXPECT_EQ(Module1::PrefDatSource, "Pathsource=/Volumes/Macintosh HD/Users/pc1600");
    EXPECT_EQ(Module1::PrefDatTarget, "Pathtarget=/Volumes/Data/Programme");
    const QString written = QString::fromUtf8(macFile) + "SerialPortLocation=\n";
    EXPECT_EQ(Module1::PrefDat, written);
    EXPECT_EQ(fileBytes(env.appFolder.file("QelmPref.txt")), written.toUtf8());

    // The Win edition writes the same lines to its own file name, with CR LF after each, and this
    // time with the location filled in.
    Module1::OSystem = "Win";
    Module1::SerialPortLocation = "/dev/ttyUSB0";
    EXPECT_TRUE(Preferences::save());
    EXPECT_EQ(fileBytes(env.appFolder.file("QelmPrefw.txt")),
              QString(macFileWithLocation).replace("\n", "\r\n").toUtf8());
    // A successful save shows no box.
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

TEST(PreferencesWriter, NeverWritesAPathWithALineBreak)
{
    TestEnvironment env;
    // The default folder is set so that the Mac edition's replacement path is known.
    env.volumes.setDefaultFolder("/Volumes/Macintosh HD/Users");
    Preferences::applyToGlobals(macFileValues());
    // These are paths with an LF or a CR, and a location with an LF. If written as they stand,
    // part of their text would start a line of its own and read as a key, such as Language=fra.
    Module1::pane(Module1::PaneId::Quelle).pfad = "/tmp/evil\nLanguage=fra";
    Module1::pane(Module1::PaneId::Ziel).pfad = "/tmp/also\revil";
    Module1::SerialPortLocation = "/dev/ttyUSB0\nLanguage=fra";

    for (const char* edition : {"Mac", "Win"}) {
        Module1::OSystem = edition;
        // buildPrefDatFromGlobals gives each path that holds a line break the edition's default
        // folder, and writes the location line empty. The text stays thirteen lines and its
        // language reads back as eng, not fra.
        Preferences::buildPrefDatFromGlobals();
        const QString folder = Preferences::defaultFolder();
        EXPECT_EQ(Module1::PrefDatSource, "Pathsource=" + folder) << edition;
        EXPECT_EQ(Module1::PrefDatTarget, "Pathtarget=" + folder) << edition;
        EXPECT_EQ(Module1::PrefDat.count(Module1::lineEnd()), 13) << edition;
        EXPECT_TRUE(Module1::PrefDat.endsWith("\nSerialPortLocation=" + Module1::lineEnd())) << edition;
        EXPECT_EQ(Preferences::parse(Module1::PrefDat).language, "eng") << edition;
        EXPECT_EQ(Preferences::parse(Module1::PrefDat).portLocation, "") << edition;
    }
    // The loop ends on the Win edition, whose default folder is C:\Users whatever the volumes say;
    // the Mac edition uses the volumes' folder.
    EXPECT_EQ(Preferences::defaultFolder(), "C:\\Users");
    Module1::OSystem = "Mac";
    EXPECT_EQ(Preferences::defaultFolder(), "/Volumes/Macintosh HD/Users");
}

// The reader the file format was first read with: each key is searched
// anywhere in the text, ignoring letter case, and the value is cut out
// between it and the next key by counting characters. Files the program
// writes must read the same with it as with the line reader.
Values sliceRead(const QString& d, bool windows)
{
    // L is the length of the line end, two characters for CR LF and one for LF. The path slices
    // subtract it to drop the line end before the next key.
    const qsizetype L = windows ? 2 : 1;
    // P gives a 1-based position, or 0 when the key is absent, and slice turns that back into a
    // 0-based mid.
    auto P = [&](const QString& key) { return d.indexOf(key, 0, Qt::CaseInsensitive) + 1; };
    auto slice = [&](qsizetype start, qsizetype n) { return d.mid(start - 1, n); };
    // between takes the text from just after key up to the next key, including the line end;
    // readLeadingNumber reads only the digits at its front.
    auto between = [&](const QString& key, const QString& next) {
        return slice(P(key) + key.size(), P(next) - P(key) - key.size());
    };
    // A flag is true for True anywhere in the slice, in any letter case, the same rule the line
    // reader keeps.
    auto flag = [](const QString& t) { return t.contains("True", Qt::CaseInsensitive); };
    const QString consent = Preferences::consentKey();
    Values v;
    // Pathsource= is assumed to open the text. For "Pathsource=/a\nPathtarget=", Pathtarget= is at
    // 15, so the value starts at 12 and runs 15 - 12 - 1 = 2 characters, giving "/a".
    v.pathSource = slice(P("Pathsource=") + 11, P("Pathtarget=") - 12 - L);
    v.pathTarget = slice(P("Pathtarget=") + 11, P("Baudwert=") - P("Pathtarget=") - 11 - L);
    v.baud = readLeadingNumber(between("Baudwert=", "StopBittWert="));
    v.stopBits = readLeadingNumber(between("StopBittWert=", "Paritywert="));
    v.parity = readLeadingNumber(between("Paritywert=", "Bitwert="));
    v.dataBits = readLeadingNumber(between("BitWert=", "XONWert="));
    v.xon = flag(between("XONWert=", "CTSWert="));
    v.cts = flag(between("CTSWert=", "DTRWert="));
    v.dtr = flag(between("DTRWert=", "SerialPort="));
    v.port = readLeadingNumber(between("SerialPort=", consent));
    // The consent key is 28 characters, so the five characters after it decide the flag: "True\n"
    // is true and "False" is false. Language takes exactly three characters after its key.
    v.consent = flag(slice(P(consent) + 28, 5));
    v.language = slice(P("Language=") + 9, 3);
    return v;
}

struct RoundTripCase {
    const char* edition;
    Values values;
};

TEST(PreferencesRoundTrip, TheStartReadsBackWhatTheCloseWrote)
{
    // These values stress the writer and both readers: non-ASCII letters, spaces, a trailing
    // blank, an equals sign in a path, a location holding a blank and an equals sign, a negative
    // port and a language in capitals.
    Values mac = macFileValues();
    mac.pathSource = QString::fromUtf8("/Volumes/Macintosh HD/Users/jürgen/PC 1600 Dateien");
    mac.pathTarget = QString::fromUtf8("/home/zoë/Überweisungen – alt/ ");
    Values win;
    win.pathSource = QString::fromUtf8("C:\\Users\\Zoë\\My Files");
    win.pathTarget = QString::fromUtf8("D:\\PC-1600 Programme\\Straße=1");
    win.baud = 300;
    win.stopBits = 1;
    win.parity = 2;
    win.dataBits = 5;
    win.port = 0;
    mac.portLocation = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A9 0=1-if00-port0";
    win.portLocation = "COM3";
    Values negative = macFileValues();
    negative.port = -1;
    negative.language = "ENG";
    // The Mac values are also written by the Win edition, with CR LF line ends.
    const RoundTripCase cases[] = {{"Mac", mac}, {"Win", win}, {"Win", mac}, {"Mac", negative}};

    for (const RoundTripCase& c : cases) {
        TestEnvironment env;
        Module1::OSystem = c.edition;
        Preferences::applyToGlobals(c.values);
        ASSERT_TRUE(Preferences::save()) << c.edition;
        // The file holds exactly PrefDat in UTF-8, with nothing added before or after it.
        const QByteArray written = fileBytes(Preferences::filePath());
        EXPECT_EQ(written, Module1::PrefDat.toUtf8()) << c.edition;

        // The globals are reset before the start, so every value checked afterwards must have come
        // from the file. Because the file exists, there is no dialog and no first-run flag.
        Module1::resetToInitialValues();
        App::Event_Open(c.edition);
        EXPECT_TRUE(env.dialogs.shown().isEmpty()) << c.edition;
        EXPECT_FALSE(Module1::ErstInstallFlag) << c.edition;
        EXPECT_EQ(Preferences::valuesFromGlobals(), c.values) << c.edition;
        EXPECT_EQ(Module1::PrefDat, QString::fromUtf8(written)) << c.edition;
        // The reader of older runs takes the twelve values and passes over the location.
        Values twelve = c.values;
        twelve.portLocation.clear();
        // The older reader sees the same twelve values, so the added location line does not
        // disturb it. It never reads the location, so that field is cleared in the expectation.
        EXPECT_EQ(sliceRead(Module1::PrefDat, Module1::isWindowsEdition()), twelve) << c.edition;
    }
}

TEST(PreferencesFile, ConsentKeyAndFileNamePerEdition)
{
    TestEnvironment env;
    // sliceRead relies on this length to find the consent value.
    EXPECT_EQ(Preferences::consentKey(), "www.example.test Connection=");
    EXPECT_EQ(Preferences::consentKey().size(), 28);
    // This spoken form is the host with a blank after each dot, as the English consent question
    // shows it.
    EXPECT_EQ(Preferences::webHostSpoken(), "www. example. test");
    Module1::OSystem = "Mac";
    EXPECT_EQ(Preferences::filePath(), env.appFolder.file("QelmPref.txt"));
    // Edition names compare regardless of letter case: WIN picks the Windows file name just as Win
    // does.
    Module1::OSystem = "WIN";
    EXPECT_EQ(Preferences::filePath(), env.appFolder.file("QelmPrefw.txt"));
}

// ---- The start

const char* const languageQuestion = "       Language  /  Spracheinstellung";

struct FirstRunCase {
    const char* edition;
    int languageButton;  // 0 Deutsch, 1 English
    bool consent;
    const char* consentText;
    const char* file;
    const char* folder;
    const char* language;
    const char* version;
};

TEST(AppStart, FirstRunAsksTwiceAndWritesANewFile)
{
    // With no file present, the start asks for the language and then for consent, in that order.
    // It then writes a new file of default values in the edition's line end, with both paths set
    // to the edition's default folder.
    const FirstRunCase cases[] = {
        {"Mac", 0, true,
         "Darf TalvorenPC Verbindung zu www.example.test herstellen ?\n"
         "(Kann später noch unter dem Menü Einstellungen geändert werden.)",
         "Pathsource=/Volumes/Macintosh HD/Users\nPathtarget=/Volumes/Macintosh HD/Users\nBaudWert=9600\n"
         "StopBittWert=0\nParityWert=0\nBitWert=8\nXONWert=False\nCTSWert=True\nDTRWert=False\nSerialPort=0\n"
         "www.example.test Connection=True\nLanguage=ger\nSerialPortLocation=\n",
         "/Volumes/Macintosh HD/Users", "ger", "1059u_mg"},
        {"Mac", 1, false,
         "TalvorenPC may build up connection to www. example. test ?\n"
         "(Can be also changed under the menu Settings)",
         "Pathsource=/Volumes/Macintosh HD/Users\nPathtarget=/Volumes/Macintosh HD/Users\nBaudWert=9600\n"
         "StopBittWert=0\nParityWert=0\nBitWert=8\nXONWert=False\nCTSWert=True\nDTRWert=False\nSerialPort=0\n"
         "www.example.test Connection=False\nLanguage=eng\nSerialPortLocation=\n",
         "/Volumes/Macintosh HD/Users", "eng", "1059u_me"},
        {"Win", 0, false,
         "Darf TalvorenPC Verbindung zu www.example.test herstellen ?\r\n"
         "(Kann später noch unter dem Menü Einstellungen geändert werden.)",
         "Pathsource=C:\\Users\r\nPathtarget=C:\\Users\r\nBaudWert=9600\r\nStopBittWert=0\r\nParityWert=0\r\n"
         "BitWert=8\r\nXONWert=False\r\nCTSWert=True\r\nDTRWert=False\r\nSerialPort=0\r\n"
         "www.example.test Connection=False\r\nLanguage=ger\r\nSerialPortLocation=\r\n",
         "C:\\Users", "ger", "1059u_wg"},
        {"Win", 1, true,
         "TalvorenPC may build up connection to www. example. test ?\r\n"
         "(Can be also changed under the menu Settings)",
         "Pathsource=C:\\Users\r\nPathtarget=C:\\Users\r\nBaudWert=9600\r\nStopBittWert=0\r\nParityWert=0\r\n"
         "BitWert=8\r\nXONWert=False\r\nCTSWert=True\r\nDTRWert=False\r\nSerialPort=0\r\n"
         "www.example.test Connection=True\r\nLanguage=eng\r\nSerialPortLocation=\r\n",
         "C:\\Users", "eng", "1059u_we"},
    };
    for (const FirstRunCase& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " " + c.language);
        TestEnvironment env;
        env.volumes.setDefaultFolder("/Volumes/Macintosh HD/Users");
        // The scripted answers are used in the order the boxes come. The button answer picks the
        // language (0 gives German text and ger, 1 gives English and eng), and the yes/no answer
        // sets consent.
        env.dialogs.answerButton(c.languageButton);
        env.dialogs.answerYesNo(c.consent);

        App::Event_Open(c.edition);

        const QList<ShownDialog>& shown = env.dialogs.shown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].kind, ShownDialog::Buttons);
        EXPECT_EQ(shown[0].text, languageQuestion);
        EXPECT_EQ(shown[0].captions, QStringList({"Deutsch", "English"}));
        EXPECT_EQ(shown[1].kind, ShownDialog::YesNo);
        EXPECT_EQ(shown[1].text, QString::fromUtf8(c.consentText));
        // The consent box is shown without the question icon.
        EXPECT_FALSE(shown[1].questionIcon);

        const QString fileName = Module1::isWindowsEdition() ? "QelmPrefw.txt" : "QelmPref.txt";
        EXPECT_EQ(fileBytes(env.appFolder.file(fileName)), QByteArray(c.file));
        // The preferences file is the only file the start creates in the application folder.
        EXPECT_EQ(QDir(env.appFolder.path()).entryList(QDir::Files), QStringList({fileName}));
        EXPECT_EQ(Module1::PrefDat, c.file);
        EXPECT_EQ(Module1::PrefDatSource, QString("Pathsource=") + c.folder);
        EXPECT_EQ(Module1::PrefDatTarget, QString("Pathtarget=") + c.folder);

        EXPECT_EQ(Module1::OSystem, c.edition);
        // The version string depends on both the edition and the chosen language, as the table
        // lists.
        EXPECT_EQ(Module1::QELMVersion, c.version);
        EXPECT_EQ(Module1::Language, c.language);
        EXPECT_EQ(Module1::ZRConnectionOK, c.consent);
        EXPECT_TRUE(Module1::ErstInstallFlag);
        // Both panes start with startFlag set and with the edition's default folder.
        EXPECT_TRUE(Module1::pane(Module1::PaneId::Quelle).startFlag);
        EXPECT_TRUE(Module1::pane(Module1::PaneId::Ziel).startFlag);
        EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, c.folder);
        EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, c.folder);
        EXPECT_EQ(Module1::BaudWert, 9600);
        EXPECT_EQ(Module1::StopBittWert, 0);
        EXPECT_EQ(Module1::ParityWert, 0);
        EXPECT_EQ(Module1::BitWert, 8);
        EXPECT_FALSE(Module1::XONWert);
        EXPECT_TRUE(Module1::CTSWert);
        EXPECT_FALSE(Module1::DTRWert);
        EXPECT_EQ(Module1::SerialPortNummer, 0);
    }
}

TEST(AppStart, TheLinuxBuildIsTheMacEditionWithItsDefaultFolder)
{
    TestEnvironment env;
    env.dialogs.answerButton(0);
    env.dialogs.answerYesNo(false);
    // Without an edition argument, the start takes buildOSystem's edition, Mac on this build, and
    // the fake volumes' default /home as its folder.
    App::Event_Open();
    EXPECT_EQ(App::buildOSystem(), "Mac");
    EXPECT_EQ(Module1::OSystem, "Mac");
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/home");
    EXPECT_TRUE(QFile::exists(env.appFolder.file("QelmPref.txt")));
}

struct LanguageCase {
    const char* written;
    const char* language;     // Language after the start
    const char* versionMac;
    const char* versionWin;
};

TEST(AppStart, NormalStartReadsTheFileAndChecksTheLanguage)
{
    // The language line is varied. The language keeps the file's first three characters when they
    // are ger or eng in any letter case, so english gives eng and ENG stays ENG. Anything else, or
    // an empty line, falls back to ger, and the version follows that language.
    const LanguageCase cases[] = {
        {"Language=ger", "ger", "1059u_mg", "1059u_wg"},
        {"Language=eng", "eng", "1059u_me", "1059u_we"},
        {"Language=ENG", "ENG", "1059u_me", "1059u_we"},
        {"Language=english", "eng", "1059u_me", "1059u_we"},
        {"Language=fra", "ger", "1059u_mg", "1059u_wg"},
        {"Language=en", "ger", "1059u_mg", "1059u_wg"},
        {"", "ger", "1059u_mg", "1059u_wg"},
    };
    for (const LanguageCase& c : cases) {
        for (const char* edition : {"Mac", "Win"}) {
            SCOPED_TRACE(std::string(edition) + " \"" + c.written + '"');
            TestEnvironment env;
            // Each edition's file is built with that edition's line end and file name.
            const QString le = Module1::same(edition, "Win") ? "\r\n" : "\n";
            const QString text = "Pathsource=/data/a b" + le + "Pathtarget=/data/c" + le + "BaudWert=2400" + le +
                                 "StopBittWert=0" + le + "ParityWert=2" + le + "BitWert=8" + le + "XONWert=False" +
                                 le + "CTSWert=False" + le + "DTRWert=True" + le + "SerialPort=1" + le +
                                 "www.example.test Connection=True" + le + c.written + le;
            writeBytes(env.appFolder.file(Module1::same(edition, "Win") ? "QelmPrefw.txt" : "QelmPref.txt"),
                       text.toUtf8());

            App::Event_Open(edition);

            EXPECT_TRUE(env.dialogs.shown().isEmpty());
            EXPECT_FALSE(Module1::ErstInstallFlag);
            EXPECT_TRUE(Module1::pane(Module1::PaneId::Quelle).startFlag && Module1::pane(Module1::PaneId::Ziel).startFlag);
            // PrefDat keeps the text exactly as read, even when Language was corrected from it.
            EXPECT_EQ(Module1::PrefDat, text);
            EXPECT_EQ(Module1::Language, c.language);
            EXPECT_EQ(Module1::QELMVersion, Module1::same(edition, "Win") ? c.versionWin : c.versionMac);
            EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, "/data/a b");
            EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, "/data/c");
            EXPECT_EQ(Module1::BaudWert, 2400);
            EXPECT_EQ(Module1::ParityWert, 2);
            EXPECT_TRUE(Module1::DTRWert);
            EXPECT_FALSE(Module1::CTSWert);
            EXPECT_EQ(Module1::SerialPortNummer, 1);
            EXPECT_TRUE(Module1::ZRConnectionOK);

            // The next close writes the checked language, and the port's
            // location line the file did not have (empty: no port was picked).
            EXPECT_EQ(Module1::SerialPortLocation, "");
            // Saving rebuilds PrefDat from the globals, so its last two lines are the checked
            // language and the empty location, in that order.
            ASSERT_TRUE(Preferences::save());
            EXPECT_TRUE(Module1::PrefDat.endsWith(QString("Language=") + c.language + le + "SerialPortLocation=" + le));
        }
    }
}

TEST(AppStart, ReadsUtf8WithOrWithoutByteOrderMark)
{
    TestEnvironment env;
    // The text starts with a UTF-8 byte order mark and holds invalid UTF-8 bytes in the target
    // path. The mark must not spoil the first key, and the bad bytes may only affect the tail of
    // that path.
    const QByteArray text = "Pathsource=/home/j\xc3\xbcrgen\nPathtarget=/x/\xff\xfe\nBaudWert=1200\n"
                            "www.example.test Connection=True\nLanguage=eng\n";
    writeBytes(env.appFolder.file("QelmPref.txt"), "\xef\xbb\xbf" + text);
    App::Event_Open("Mac");
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, QString::fromUtf8("/home/jürgen"));
    EXPECT_TRUE(Module1::pane(Module1::PaneId::Ziel).pfad.startsWith("/x/"));
    EXPECT_EQ(Module1::BaudWert, 1200);
    EXPECT_EQ(Module1::BitWert, 8) << "a missing key takes the value of a new file";
    EXPECT_TRUE(Module1::CTSWert);
    EXPECT_TRUE(Module1::ZRConnectionOK);
    EXPECT_EQ(Module1::QELMVersion, "1059u_me");
}

// After a failed read or write the start goes on with what a new file holds
// and the answers it has.
struct StartOutcome {
    bool firstRun;
    bool consent;
    const char* language;
    const char* version;
    const char* folder;
};

// Port settings and paths take the new-file values whether the start found no file or could not
// read one.
void expectStartedWithNewFileValues(const StartOutcome& expected)
{
    EXPECT_EQ(Module1::ErstInstallFlag, expected.firstRun);
    EXPECT_EQ(Module1::ZRConnectionOK, expected.consent);
    EXPECT_EQ(Module1::Language, expected.language);
    EXPECT_EQ(Module1::QELMVersion, expected.version);
    const char* folder = expected.folder;
    EXPECT_EQ(Module1::pane(Module1::PaneId::Quelle).pfad, folder);
    EXPECT_EQ(Module1::pane(Module1::PaneId::Ziel).pfad, folder);
    EXPECT_EQ(Module1::BaudWert, 9600);
    EXPECT_EQ(Module1::BitWert, 8);
    EXPECT_TRUE(Module1::CTSWert);
    EXPECT_EQ(Module1::SerialPortNummer, 0);
    EXPECT_TRUE(Module1::pane(Module1::PaneId::Quelle).startFlag && Module1::pane(Module1::PaneId::Ziel).startFlag);
}

// The last box shown is the failure message: what failed, the file, then the
// reason, each on a line of its own.
void expectFailureBox(const TestEnvironment& env, const QString& head, const QString& path)
{
    // On failure the ASSERT returns only from this helper, so the calling test still runs its
    // other checks.
    ASSERT_FALSE(env.dialogs.shown().isEmpty());
    const ShownDialog& box = env.dialogs.shown().last();
    const QString le = Module1::lineEnd();
    EXPECT_EQ(box.kind, ShownDialog::Message);
    EXPECT_TRUE(box.text.startsWith(head + le + path + le)) << box.text.toStdString();
    // Being longer than head and path means some reason text follows; its wording is not pinned.
    EXPECT_GT(box.text.size(), (head + le + path + le).size()) << "the reason follows";
}

TEST(AppStartFailures, MissingApplicationFolderReportsAndGoesOn)
{
    TestEnvironment env;
    // The application folder is pointed at a subfolder that does not exist, and the start must not
    // create it.
    const QString folder = env.appFolder.path() + "/gone";
    env.appFolder.setPath(folder);
    env.dialogs.answerButton(1);
    env.dialogs.answerYesNo(true);

    App::Event_Open("Win");

    // Three boxes are shown: the two first-run questions, then the failure. The run goes on with
    // the answers given, English and consent.
    EXPECT_EQ(env.dialogs.shown().size(), 3);
    expectFailureBox(env, "The preferences file could not be created:", folder + "/QelmPrefw.txt");
    EXPECT_FALSE(QFile::exists(folder));
    expectStartedWithNewFileValues({true, true, "eng", "1059u_we", "C:\\Users"});
}

TEST(AppStartFailures, ReadOnlyApplicationFolderReportsAndGoesOn)
{
    TestEnvironment env;
    const QString folder = env.appFolder.path();
    // The destructor restores the owner's write permission on every way out of the test, including
    // the skip and a failed assertion.
    struct RestorePermissions {
        QString folder;
        ~RestorePermissions()
        {
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    } restore{folder};
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Some users, such as root, can write into a folder without write permission. The probe
    // detects this and skips, because the failure could not happen.
    if (QFile probe(folder + "/probe"); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        GTEST_SKIP() << "this user may write into a read-only folder";
    }
    env.dialogs.answerButton(0);
    env.dialogs.answerYesNo(false);

    App::Event_Open("Mac");

    EXPECT_EQ(env.dialogs.shown().size(), 3);
    // The failure message is German because button 0 chose German for this run.
    expectFailureBox(env, "Die Einstellungsdatei konnte nicht angelegt werden:", folder + "/QelmPref.txt");
    expectStartedWithNewFileValues({true, false, "ger", "1059u_mg", "/home"});
}

TEST(AppStartFailures, UnreadableFileReportsAndStartsWithNewFileValues)
{
    TestEnvironment env;
    // A folder with the file's name makes the file exist but be unreadable, so the start takes the
    // normal path and fails at the read.
    ASSERT_TRUE(QDir(env.appFolder.path()).mkdir("QelmPref.txt"));

    App::Event_Open("Mac");

    EXPECT_EQ(env.dialogs.shown().size(), 1) << "no question on a normal start";
    expectFailureBox(env, "Die Einstellungsdatei konnte nicht gelesen werden:", env.appFolder.file("QelmPref.txt"));
    // The run is not a first run because the file existed; with nothing read, consent is off and
    // the language is ger.
    expectStartedWithNewFileValues({false, false, "ger", "1059u_mg", "/home"});
}

TEST(AppStartFailures, FailedSaveReportsInTheRunsLanguageAndKeepsWhatWasThere)
{
    TestEnvironment env;
    Module1::OSystem = "Mac";
    Module1::Language = "ENG";
    // The message language comes from the run's Language; ENG in capitals still gives the English
    // text.
    Module1::pane(Module1::PaneId::Quelle).pfad = Module1::pane(Module1::PaneId::Ziel).pfad = "/data";
    // The file's place is taken by a folder that holds something: it cannot
    // be replaced, and what is there stays.
    ASSERT_TRUE(QDir(env.appFolder.path()).mkpath("QelmPref.txt/inside"));
    EXPECT_FALSE(Preferences::save());
    expectFailureBox(env, "The preferences file could not be written:", env.appFolder.file("QelmPref.txt"));
    // The failed save leaves the folder and its contents in place.
    EXPECT_TRUE(QDir(env.appFolder.file("QelmPref.txt/inside")).exists());

    env.appFolder.setPath(env.appFolder.path() + "/gone");
    // A folder that does not exist fails the save too, adding exactly one more box.
    EXPECT_FALSE(Preferences::save());
    EXPECT_EQ(env.dialogs.shown().size(), 2);
}

}  // namespace
