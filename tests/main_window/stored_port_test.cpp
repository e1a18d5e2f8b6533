// The chosen port is kept by its place in the system beside its number. The
// start, the close, a pick and the baud change's reopen find it by that
// place when another serial device sorts in front of it, and leave every
// other device alone when it is gone. A preferences file of older runs,
// without the place, keeps working by the number.
#include "MainWindowStart.h"

#include "state/App.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using main_window_testing::MainWindowStart;

const QString kPortMissing = QStringLiteral("Konnte seriellen Port nicht öffnen !");

// Another serial device on the system (a board that resets when its port is
// opened, say), on a virtual line of its own: a test sees whether it was
// ever opened or written to.
struct OtherDevice {
    explicit OtherDevice(MainWindowStart& start) : line(sim, start.env.clock)
    {
        line.attach(start.env.serialPorts, QStringLiteral("ttyACM0"));
    }
    qsizetype opens() const { return line.calls().count(QStringLiteral("Open")); }
    sim::Simulator sim;
    sim::VirtualLine line;
};

// The system's list in the given order; each port's name is its location.
void listPorts(MainWindowStart& start, const QStringList& locations)
{
    QList<platform::PortInfo> ports;
    for (const QString& location : locations)
        ports.append({location, location});
    start.env.serialPorts.setPorts(ports);
}

// A preferences file in German with the stored port number and, unless
// nullptr (a file of older runs), the port's location as the last line.
void writePreferences(qint64 port, const char* location)
{
    QString text = QStringLiteral(
                       "Pathsource=/home\nPathtarget=/home\nBaudWert=9600\nStopBittWert=0\nParityWert=0\n"
                       "BitWert=8\nXONWert=False\nCTSWert=True\nDTRWert=False\nSerialPort=%1\n"
                       "www.example.test Connection=False\nLanguage=ger\n")
                       .arg(port);
    if (location)
        text += QStringLiteral("SerialPortLocation=") + QString::fromUtf8(location) + "\n";
    QFile file(Preferences::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(StoredPort, TheStartAndTheCloseUseTheChosenPortWhereverTheSystemListsIt)
{
    struct Case {
        const char* what;
        const char* location;     // in the file; nullptr: a file of older runs
        qint64 storedPort;
        QStringList ports;        // the system's list, in its order
        qint64 port;              // SerialPortNummer after the start
        qint64 chooserRow;
        const char* gotQuit;      // the device opened at start and sent "QUIT" at close
        QStringList boxes;        // at start and at close
    };
    const Case cases[] = {
        {"the same list", "ttyS0", 0, {"ttyS0", "ttyACM0"}, 0, 0, "ttyS0", {}},
        {"another port sorted in front", "ttyS0", 0, {"ttyACM0", "ttyS0"}, 1, 1, "ttyS0", {}},
        {"the chosen port is gone", "ttyS0", 0, {"ttyACM0"}, 0, -1, nullptr, {kPortMissing, kPortMissing}},
        {"a file of older runs: the number", nullptr, 1, {"ttyACM0", "ttyS0"}, 1, 1, "ttyS0", {}},
        {"a file of older runs: the number, whatever it names", nullptr, 0, {"ttyACM0", "ttyS0"}, 0, 0, "ttyACM0",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowStart start;
        OtherDevice other(start);
        listPorts(start, c.ports);
        writePreferences(c.storedPort, c.location);
        App::Event_Open(QStringLiteral("Mac"));
        const QString chosen = QString::fromUtf8(c.location ? c.location : "");
        EXPECT_EQ(Module1::SerialPortLocation, chosen);

        Window1& w = start.open();

        EXPECT_EQ(Module1::SerialPortNummer, c.port);
        EXPECT_EQ(w.SerAuswahl->ListIndex(), c.chooserRow);
        const QString gotQuit = QString::fromUtf8(c.gotQuit ? c.gotQuit : "");
        EXPECT_EQ(start.line.isOpen(), gotQuit == "ttyS0");
        EXPECT_EQ(other.line.isOpen(), gotQuit == "ttyACM0");
        EXPECT_TRUE(Module1::FensterPlaziert);

        w.close();

        const QStringList quit{QStringLiteral("QUIT\r\n")};
        EXPECT_EQ(start.sim.writtenTexts(), gotQuit == "ttyS0" ? quit : QStringList());
        EXPECT_EQ(other.sim.writtenTexts(), gotQuit == "ttyACM0" ? quit : QStringList());
        EXPECT_EQ(other.opens(), gotQuit == "ttyACM0" ? 1 : 0);
        EXPECT_EQ(start.env.dialogs.texts(), c.boxes);
        EXPECT_EQ(close_sequence::quitRequested(), std::optional<int>(0));
        // The file keeps the number the port has now and its place; a gone
        // port keeps both, to be found again once it is back.
        const QStringList lines = start.preferencesText().split('\n');
        ASSERT_EQ(lines.size(), 14);
        EXPECT_EQ(lines.at(9), QStringLiteral("SerialPort=%1").arg(c.port));
        EXPECT_EQ(lines.at(12), "SerialPortLocation=" + chosen);
    }
}

TEST(StoredPort, APickKeepsThePortsPlaceForTheReopenAndTheClose)
{
    MainWindowStart start;
    OtherDevice other(start);
    listPorts(start, {"ttyACM0", "ttyS0"});
    Module1::SerialPortNummer = 0;  // no place kept: the number opens the other device
    Window1& w = start.open();
    ASSERT_TRUE(other.line.isOpen());

    w.SerAuswahl->setListIndex(1);
    EXPECT_EQ(Module1::SerialPortNummer, 1);
    EXPECT_EQ(Module1::SerialPortLocation, "ttyS0");
    EXPECT_TRUE(start.line.isOpen());
    EXPECT_FALSE(other.line.isOpen());

    // The other device moves behind the chosen port (the system lists the
    // ports anew): the reopen after a baud change follows the chosen port.
    listPorts(start, {"ttyS0", "ttyACM0"});
    start.takeOperations();
    w.PopupBaud->setListIndex(1);  // 19200
    EXPECT_EQ(start.takeOperations().mid(0, 5),
              (QStringList{"Baud 19200", "Close", "Bind 0", "Reset", "Open"}));
    EXPECT_EQ(Module1::SerialPortNummer, 0);
    EXPECT_TRUE(start.line.isOpen());
    EXPECT_EQ(start.line.baud(), 19200);

    w.close();
    EXPECT_EQ(start.sim.writtenTexts(), QStringList{"QUIT\r\n"});
    EXPECT_TRUE(other.sim.writtenTexts().isEmpty());
    EXPECT_EQ(other.opens(), 1) << "only the start opened it";
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
    const QStringList lines = start.preferencesText().split('\n');
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.at(9), "SerialPort=0");
    EXPECT_EQ(lines.at(12), "SerialPortLocation=ttyS0");
}

TEST(StoredPort, WhenTheChosenPortIsGoneTheReopenTouchesNoOtherPort)
{
    for (const char* language : {"ger", "eng"}) {
        SCOPED_TRACE(language);
        MainWindowStart start;
        OtherDevice other(start);
        Module1::Language = QString::fromLatin1(language);
        Module1::SerialPortLocation = QStringLiteral("ttyS0");
        Window1& w = start.open();
        ASSERT_TRUE(start.line.isOpen());
        start.env.dialogs = {};

        // The adapter is pulled out; the other device takes its number.
        listPorts(start, {"ttyACM0"});
        start.takeOperations();
        w.PopupBaud->setListIndex(1);

        EXPECT_EQ(start.takeOperations(), (QStringList{"Baud 19200", "Close"}));
        EXPECT_EQ(start.env.dialogs.texts(),
                  QStringList{QLatin1String(language) == "ger" ? kPortMissing
                                                               : QStringLiteral("Could not open serial port. Error ")});
        EXPECT_EQ(other.opens(), 0);
        EXPECT_TRUE(Module1::Baudgeaendert) << "the reopen stays due";
        EXPECT_EQ(Module1::SerialPortNummer, 0);

        // Plugged in again behind the other device: the next change reopens it.
        listPorts(start, {"ttyACM0", "ttyS0"});
        w.PopupBits->setListIndex(2);
        EXPECT_FALSE(Module1::Baudgeaendert);
        EXPECT_EQ(Module1::SerialPortNummer, 1);
        EXPECT_TRUE(start.line.isOpen());
        EXPECT_EQ(other.opens(), 0);
    }
}

}  // namespace
