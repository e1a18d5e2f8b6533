// The port chooser, Re-Scan and the seven line-setting popups: the order of
// the operations on the serial control, the port reopen after a baud change,
// the flow-control exclusivity, and the guards around rows and ports that
// are not there.
#include "MainWindowStart.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using main_window_testing::defaultSettings;
using main_window_testing::MainWindowStart;

// Collects the popup's rows in index order; a popup with no rows gives an empty list.
QStringList rowsOf(const Popup& popup)
{
    QStringList rows;
    for (qint64 i = 0; i < popup.ListCount(); ++i)
        rows << popup.List(i);
    return rows;
}

// A second simulated device on port 1 ("ttyS1").
struct SecondPort {
    // Attaching the line as "ttyS1" adds a second entry to the environment's port list, so a
    // window opened afterwards lists two ports.
    explicit SecondPort(MainWindowStart& start) : line(sim, start.env.clock)
    {
        line.attach(start.env.serialPorts, QStringLiteral("ttyS1"));
    }
    // Declared before line because line's constructor takes sim, and members are built in
    // declaration order; swapping them would hand line a simulator that is not yet built.
    sim::Simulator sim;
    sim::VirtualLine line;
};

// ---------------------------------------------------------------------------
// Line settings

TEST(LineSettings, PopupsShowTheStoredValuesAfterConstruction)
{
    MainWindowStart start;
    Window1& w = start.open();
    EXPECT_EQ(rowsOf(*w.PopupBaud), (QStringList{"38400", "19200", "9600", "4800", "2400", "1200", "600", "300"}));
    EXPECT_EQ(rowsOf(*w.PopupBits), (QStringList{"5", "6", "7", "8"}));
    EXPECT_EQ(rowsOf(*w.PopupParity), (QStringList{"No Parity", "Even Parity", "Odd Parity"}));
    EXPECT_EQ(rowsOf(*w.PopupStopBit), (QStringList{"1", "1.5", "2"}));
    for (Popup* p : {w.PopupDTR, w.PopupCTS, w.PopupXON})
        EXPECT_EQ(rowsOf(*p), (QStringList{"OFF", "ON"}));
    // The defaults: 9600, 8, none, 1, DTR off, CTS on, XON off.
    EXPECT_EQ(w.PopupBaud->Text(), "9600");
    EXPECT_EQ(w.PopupBits->Text(), "8");
    EXPECT_EQ(w.PopupParity->Text(), "No Parity");
    EXPECT_EQ(w.PopupStopBit->Text(), "1");
    EXPECT_EQ(w.PopupDTR->Text(), "OFF");
    EXPECT_EQ(w.PopupCTS->Text(), "ON");
    EXPECT_EQ(w.PopupXON->Text(), "OFF");
    // With Baudgeaendert false, building the window leaves no reopen due.
    EXPECT_FALSE(Module1::Baudgeaendert);
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
}

// Stored values that match no row leave each popup at ListIndex -1, and filling the popups does
// not overwrite BaudWert.
TEST(LineSettings, StoredValuesNoRowStandsForSelectNothing)
{
    MainWindowStart start;
    Module1::BaudWert = 1234;
    Module1::BitWert = 9;
    Module1::ParityWert = 3;
    Module1::StopBittWert = -1;
    Window1& w = start.open();
    for (Popup* p : {w.PopupBaud, w.PopupBits, w.PopupParity, w.PopupStopBit})
        EXPECT_EQ(p->ListIndex(), -1) << p->objectName().toStdString();
    EXPECT_EQ(Module1::BaudWert, 1234);

    // A later choice sets the rate and reopens nothing.
    start.takeOperations();
    w.PopupBaud->setListIndex(0);
    EXPECT_EQ(start.takeOperations(), QStringList{"Baud 38400"});
    EXPECT_EQ(Module1::BaudWert, 38400);
}

// With all three stored as on, opening the window ends with only XON on, both in the popups and in
// the stored flags.
TEST(LineSettings, StoredXonWithDtrEndsWithXonOnAndTheOthersOff)
{
    MainWindowStart start;
    Module1::DTRWert = true;
    Module1::CTSWert = true;
    Module1::XONWert = true;
    Window1& w = start.open();
    EXPECT_EQ(w.PopupXON->Text(), "ON");
    EXPECT_EQ(w.PopupDTR->Text(), "OFF");
    EXPECT_EQ(w.PopupCTS->Text(), "OFF");
    EXPECT_TRUE(Module1::XONWert);
    EXPECT_FALSE(Module1::DTRWert);
    EXPECT_FALSE(Module1::CTSWert);
}

TEST(LineSettings, ABaudChangeReopensThePortWithAllSevenSettings)
{
    MainWindowStart start;
    Window1& w = start.open();
    start.takeOperations();
    const qint64 t0 = start.env.clock.elapsedMs();

    w.PopupBaud->setListIndex(1);  // 19200

    // The new rate comes first, then close, bind to port 0, reset and open, and then all seven
    // line settings again; defaultSettings() lists them with the rate first, so only that entry is
    // replaced.
    QStringList expected = {"Baud 19200", "Close", "Bind 0", "Reset", "Open"};
    QStringList settings = defaultSettings();
    settings[0] = "Baud 19200";
    expected << settings;
    EXPECT_EQ(start.takeOperations(), expected);
    EXPECT_EQ(Module1::BaudWert, 19200);
    EXPECT_FALSE(Module1::Baudgeaendert);
    EXPECT_TRUE(start.line.isOpen());
    EXPECT_EQ(start.line.baud(), 19200);
    // The reopen does not wait on the simulated clock.
    EXPECT_EQ(start.env.clock.elapsedMs(), t0);  // no pause
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());

    // The handling for the stored rate's own row sets only the rate.
    w.PopupBaud_Change();
    EXPECT_EQ(start.takeOperations(), QStringList{"Baud 19200"});
}

TEST(LineSettings, AFailedReopenIsReportedOnceAndTheNextRateTriesAgain)
{
    // Runs once per Language value because the failure message text depends on it.
    for (const char* language : {"ger", "eng"}) {
        SCOPED_TRACE(language);
        MainWindowStart start;
        Module1::Language = QString::fromLatin1(language);
        Window1& w = start.open();
        // The next open of ttyS0 fails with error code 13, and that code ends the message.
        start.env.serialPorts.failOpen("ttyS0", 13);
        start.takeOperations();

        w.PopupBaud->setListIndex(3);  // 4800
        const QString expected = QLatin1String(language) == "ger" ? "Konnte Device nicht öffnen. Fehler 13"
                                                                   : "Could not open serial port. Error 13";
        EXPECT_EQ(start.env.dialogs.texts(), QStringList{expected});
        EXPECT_FALSE(w.TestSerial1.isOpen());
        // After this failed open no reopen stays due, yet the rate is stored and set on the
        // control, and the settings are still sent, ending with DTR.
        EXPECT_FALSE(Module1::Baudgeaendert);
        EXPECT_EQ(Module1::BaudWert, 4800);
        EXPECT_EQ(w.TestSerial1.baud(), 4800);
        EXPECT_TRUE(start.takeOperations().endsWith("DTR False"));

        // With the failure cleared, the next rate choice reopens the port at 9600.
        start.env.serialPorts.clearFailure("ttyS0");
        w.PopupBaud->setListIndex(2);  // 9600
        EXPECT_TRUE(w.TestSerial1.isOpen());
        EXPECT_EQ(start.line.baud(), 9600);
    }
}

TEST(LineSettings, AReopenOnAPortTheSystemNoLongerListsStaysDue)
{
    MainWindowStart start;
    Window1& w = start.open();
    // With an empty port list there is nothing to bind; the message reports error 0 in the German
    // text, and Baudgeaendert stays true so the reopen is still due.
    start.env.serialPorts.setPorts({});
    w.PopupBaud->setListIndex(0);
    EXPECT_EQ(start.env.dialogs.texts(), QStringList{"Konnte seriellen Port nicht öffnen !\rFehler 0"});
    EXPECT_TRUE(Module1::Baudgeaendert);
    EXPECT_FALSE(w.TestSerial1.isOpen());

    // Any further change tries the reopen again; with the port back it succeeds.
    start.line.attach(start.env.serialPorts, QStringLiteral("ttyS0"));
    start.takeOperations();
    // Row 2 of the bits popup is 7. The reopen follows that setting and resends the rate stored by
    // the earlier pick of row 0, which is 38400; only the first six operations are checked.
    w.PopupBits->setListIndex(2);
    EXPECT_EQ(start.takeOperations().mid(0, 6), (QStringList{"Bits 7", "Close", "Bind 0", "Reset", "Open", "Baud 38400"}));
    EXPECT_FALSE(Module1::Baudgeaendert);
    EXPECT_TRUE(w.TestSerial1.isOpen());
}

TEST(LineSettings, BitsParityAndStopBitsSetOnlyTheirSetting)
{
    // popup picks a popup member of the window, and global points at the stored value the pick
    // must change.
    struct Case {
        Popup* Window1::*popup;
        qint64 row;
        const char* operation;
        qint64* global;
        qint64 value;
    };
    // The row index is what gets stored and sent, not the row's text: stop bits row 1 reads "1.5"
    // but stores 1 and sends "Stop 1".
    const Case cases[] = {
        {&Window1::PopupBits, 0, "Bits 5", &Module1::BitWert, 5},
        {&Window1::PopupBits, 2, "Bits 7", &Module1::BitWert, 7},
        {&Window1::PopupParity, 1, "Parity 1", &Module1::ParityWert, 1},
        {&Window1::PopupParity, 2, "Parity 2", &Module1::ParityWert, 2},
        {&Window1::PopupStopBit, 1, "Stop 1", &Module1::StopBittWert, 1},
        {&Window1::PopupStopBit, 2, "Stop 2", &Module1::StopBittWert, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        MainWindowStart start;
        Window1& w = start.open();
        start.takeOperations();
        (w.*c.popup)->setListIndex(c.row);
        // A single operation shows that these settings never reopen the port, unlike a rate
        // change.
        EXPECT_EQ(start.takeOperations(), QStringList{c.operation});
        EXPECT_EQ(*c.global, c.value);
        EXPECT_TRUE(start.line.isOpen());
        EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
    }
}

TEST(LineSettings, FlowControlSwitchesExcludeEachOther)
{
    struct Case {
        const char* what;
        bool dtr, cts, xon;             // stored at start
        Popup* Window1::*popup;         // the popup chosen
        qint64 row;                     // 0 OFF, 1 ON
        QStringList operations;
        bool dtrAfter, ctsAfter, xonAfter;
    };
    // XON excludes DTR and CTS, but DTR and CTS do not exclude each other. Turning XON on while
    // both are on sends CTS False and DTR False twice each before XON True, and this exact order
    // is fixed here; turning an option off sends only its own setting.
    const Case cases[] = {
        {"XON on while DTR and CTS are on", true, true, false, &Window1::PopupXON, 1,
         {"CTS False", "DTR False", "CTS False", "DTR False", "XON True"}, false, false, true},
        {"DTR on while XON is on", false, false, true, &Window1::PopupDTR, 1,
         {"XON False", "XON False", "DTR True"}, true, false, false},
        {"CTS on while XON is on", false, false, true, &Window1::PopupCTS, 1,
         {"XON False", "XON False", "CTS True"}, false, true, false},
        {"DTR on while CTS is on: both stay on", false, true, false, &Window1::PopupDTR, 1,
         {"XON False", "DTR True"}, true, true, false},
        {"DTR off changes nothing else", true, true, false, &Window1::PopupDTR, 0, {"DTR False"}, false, true, false},
        {"CTS off changes nothing else", false, true, false, &Window1::PopupCTS, 0, {"CTS False"}, false, false, false},
        {"XON off changes nothing else", false, false, true, &Window1::PopupXON, 0, {"XON False"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowStart start;
        Module1::DTRWert = c.dtr;
        Module1::CTSWert = c.cts;
        Module1::XONWert = c.xon;
        Window1& w = start.open();
        start.takeOperations();

        (w.*c.popup)->setListIndex(c.row);

        EXPECT_EQ(start.takeOperations(), c.operations);
        EXPECT_EQ(Module1::DTRWert, c.dtrAfter);
        EXPECT_EQ(Module1::CTSWert, c.ctsAfter);
        EXPECT_EQ(Module1::XONWert, c.xonAfter);
        // The popup rows mirror the stored flags: row 1 for on, row 0 for off.
        EXPECT_EQ(w.PopupDTR->ListIndex(), c.dtrAfter ? 1 : 0);
        EXPECT_EQ(w.PopupCTS->ListIndex(), c.ctsAfter ? 1 : 0);
        EXPECT_EQ(w.PopupXON->ListIndex(), c.xonAfter ? 1 : 0);
        EXPECT_EQ(w.TestSerial1.dtr(), c.dtrAfter);
        EXPECT_EQ(w.TestSerial1.cts(), c.ctsAfter);
        EXPECT_EQ(w.TestSerial1.xon(), c.xonAfter);
        EXPECT_TRUE(start.line.isOpen());
    }
}

// ---------------------------------------------------------------------------
// Port chooser

TEST(PortChooser, FillsThePortsAndSelectsTheStoredOneWithoutActing)
{
    MainWindowStart start;
    SecondPort second(start);
    Module1::SerialPortNummer = 1;
    Window1& w = start.open();
    EXPECT_EQ(rowsOf(*w.SerAuswahl), (QStringList{"ttyS0", "ttyS1"}));
    EXPECT_EQ(w.SerAuswahl->ListIndex(), 1);
    // Anzahl keeps its starting value because the stored number only selects the row and runs no
    // pick.
    EXPECT_EQ(w.Anzahl, 1);  // only a pick sets it
    EXPECT_TRUE(second.line.isOpen());
}

TEST(PortChooser, AStoredNumberThatNamesNoRowSelectsNothing)
{
    // 1 and 2 lie beyond the single-port list and -1 names no row, so each leaves nothing selected
    // and Anzahl unchanged.
    for (const qint64 index : {qint64(1), qint64(2), qint64(-1)}) {
        SCOPED_TRACE(index);
        MainWindowStart start;
        Module1::SerialPortNummer = index;
        Window1& w = start.open();
        EXPECT_EQ(w.SerAuswahl->ListIndex(), -1);
        EXPECT_EQ(w.Anzahl, 1);
    }
}

TEST(PortChooser, APickClosesBindsStoresAndOpens)
{
    MainWindowStart start;
    SecondPort second(start);
    Window1& w = start.open();
    start.takeOperations();

    w.SerAuswahl->setListIndex(1);

    // A pick closes, resets, binds to the picked index and opens. Afterwards Anzahl is the picked
    // row plus one: row 1 gives 2 here, and the rescan's pick of row 0 gives 1.
    EXPECT_EQ(start.takeOperations(), (QStringList{"Close", "Reset", "Bind 1", "Open"}));
    EXPECT_EQ(Module1::SerialPortNummer, 1);
    EXPECT_EQ(w.Anzahl, 2);
    EXPECT_FALSE(start.line.isOpen());
    EXPECT_TRUE(second.line.isOpen());
    EXPECT_TRUE(start.env.dialogs.shown().isEmpty());

    // No row: nothing.
    w.SerAuswahl->setListIndex(-1);
    // Choosing no row records no operations, and the port opened before stays open.
    EXPECT_TRUE(start.takeOperations().isEmpty());
    EXPECT_TRUE(second.line.isOpen());
}

TEST(PortChooser, APickThatFailsIsReported)
{
    struct Case {
        const char* what;
        const char* language;
        bool vanished;            // the port left the system's list; else it does not open
        QStringList operations;
        QString message;
        qint64 portNumber;        // SerialPortNummer afterwards
    };
    // If the open fails, the control is closed and reset again, and the stored number is already
    // 1. If the port vanished, the sequence stops at the bind, and the number stays 0, with a
    // message that is the same in both languages.
    const QStringList notOpened = {"Close", "Reset", "Bind 1", "Open", "Close", "Reset"};
    const QStringList gone = {"Close", "Reset", "Bind 1"};
    const Case cases[] = {
        {"does not open", "ger", false, notOpened, "Konnte seriellen Port nicht öffnen !\rFehler 5", 1},
        {"does not open", "eng", false, notOpened, "Could not open serial port. Error 5", 1},
        {"vanished", "ger", true, gone, "Fehler !!!!!!", 0},
        {"vanished", "eng", true, gone, "Fehler !!!!!!", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / " + c.language);
        MainWindowStart start;
        SecondPort second(start);
        Module1::Language = QString::fromLatin1(c.language);
        Window1& w = start.open();
        // The system list loses ttyS1 while the chooser still shows it as row 1.
        if (c.vanished)
            start.env.serialPorts.setPorts({{"ttyS0", "ttyS0"}});
        else
            start.env.serialPorts.failOpen("ttyS1", 5);
        start.takeOperations();

        w.SerAuswahl->setListIndex(1);

        EXPECT_EQ(start.takeOperations(), c.operations);
        EXPECT_EQ(start.env.dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(Module1::SerialPortNummer, c.portNumber);
        EXPECT_EQ(w.Anzahl, 2);
        EXPECT_FALSE(w.TestSerial1.isOpen());
    }
}

TEST(PortChooser, OnAFirstRunAPickIsKeptForTheFirstInstallWithoutOpening)
{
    // The Unix-family edition keeps the pick; the "Win" edition's main window
    // opens anew after its dialog, so a pick there changes only the row.
    for (const char* edition : {"Mac", "Win"}) {
        SCOPED_TRACE(edition);
        MainWindowStart start;
        SecondPort second(start);
        Module1::OSystem = QString::fromLatin1(edition);
        Module1::ErstInstallFlag = true;
        Window1& w = start.open();
        start.takeOperations();

        w.SerAuswahl->setListIndex(1);

        // Only the "Mac" edition closes, resets and binds to the picked port, and it opens
        // nothing. In both editions FensterPlaziert stays false and no dialog appears.
        const bool kept = QLatin1String(edition) == "Mac";
        const QStringList operations = kept ? QStringList{"Close", "Reset", "Bind 1"} : QStringList{};
        EXPECT_EQ(start.takeOperations(), operations);
        EXPECT_EQ(Module1::SerialPortNummer, kept ? 1 : 0);
        EXPECT_EQ(w.Anzahl, kept ? 2 : 1);
        EXPECT_EQ(w.TestSerial1.boundLocation(), kept ? "ttyS1" : "ttyS0");
        EXPECT_FALSE(w.TestSerial1.isOpen());
        EXPECT_FALSE(Module1::FensterPlaziert);
        EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
    }
}

// ---------------------------------------------------------------------------
// Re-Scan and the connect button's press

TEST(ReScan, AfterThePortListChangedTheChooserShowsTheNewListAndPort0Opens)
{
    MainWindowStart start;
    Window1& w = start.open();
    EXPECT_EQ(rowsOf(*w.SerAuswahl), QStringList{"ttyS0"});
    // An adapter is plugged in; it sorts before the old port.
    SecondPort second(start);
    // The new list puts ttyACM0, paired with the location ttyS1 where the second simulated line is
    // attached, before ttyS0.
    start.env.serialPorts.setPorts({{"ttyACM0", "ttyS1"}, {"ttyS0", "ttyS0"}});
    start.takeOperations();

    w.PushButtonReScan->click();

    // The old row 0 is bound and stored first, then the pick of row 0.
    EXPECT_EQ(start.takeOperations(), (QStringList{"Close", "Reset", "Bind 0", "Close", "Reset", "Bind 0", "Open"}));
    EXPECT_EQ(rowsOf(*w.SerAuswahl), (QStringList{"ttyACM0", "ttyS0"}));
    EXPECT_EQ(w.SerAuswahl->ListIndex(), 0);
    EXPECT_EQ(Module1::SerialPortNummer, 0);
    EXPECT_EQ(w.Anzahl, 1);
    EXPECT_TRUE(second.line.isOpen());
    // Port 0 now means ttyACM0, so the second simulated line is open and the first is closed.
    EXPECT_FALSE(start.line.isOpen());
}

TEST(ReScan, RowsAndPortsThatAreNotThereSelectNothingAndDoNotCrash)
{
    struct Case {
        const char* what;
        QList<platform::PortInfo> ports;   // the system's list at the rescan
        QStringList operations;
        qint64 portNumber;
        qint64 selected;
    };
    // With no ports, only the stored row 1 is bound; nothing is selected or opened, and the number
    // stays 1. With one port, the old row 1 is bound first, then row 0 is picked and opened, and
    // the number becomes 0.
    const Case cases[] = {
        {"no ports at all", {}, {"Close", "Reset", "Bind 1"}, 1, -1},
        {"the old row is beyond the new list", {{"ttyS0", "ttyS0"}},
         {"Close", "Reset", "Bind 1", "Close", "Reset", "Bind 0", "Open"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowStart start;
        SecondPort second(start);
        Module1::SerialPortNummer = 1;
        Window1& w = start.open();
        start.env.serialPorts.setPorts(c.ports);
        start.takeOperations();

        w.PushButtonReScan_Action();

        EXPECT_EQ(start.takeOperations(), c.operations);
        EXPECT_EQ(Module1::SerialPortNummer, c.portNumber);
        EXPECT_EQ(w.SerAuswahl->ListIndex(), c.selected);
        // The chooser always ends with as many rows as the system lists.
        EXPECT_EQ(w.SerAuswahl->ListCount(), c.ports.size());
        EXPECT_TRUE(start.env.dialogs.shown().isEmpty());
    }
}

TEST(ReScan, OnlyInTheIdleStateAndDisabledByAnyPressOfConnect)
{
    // When the connect button shows any of these captions instead of its idle one, the rescan
    // records no operations.
    for (const char* caption : {"DISCONNECT", "ERST INSTALL", "FIRST INSTALL"}) {
        SCOPED_TRACE(caption);
        MainWindowStart start;
        Window1& w = start.open();
        w.PushButtonConnect->setText(QString::fromLatin1(caption));
        start.takeOperations();
        w.PushButtonReScan_Action();
        EXPECT_TRUE(start.takeOperations().isEmpty());
    }

    MainWindowStart start;
    Window1& w = start.open();
    EXPECT_TRUE(w.PushButtonReScan->isEnabled());
    // The mouse going down is enough, even when the press is not completed.
    QTest::mousePress(w.PushButtonConnect, Qt::LeftButton);
    EXPECT_FALSE(w.PushButtonReScan->isEnabled());
    EXPECT_FALSE(w.PushButtonConnect_MouseDown(0, 0));
    // Releasing outside the button's area completes no click, so no connect runs after the check.
    QTest::mouseRelease(w.PushButtonConnect, Qt::LeftButton, {}, QPoint(-5, -5));
}

// With the first-run flag and the "Win" edition, the rescan binds the stored row 1 but picks
// nothing. The chooser shows row 0, while SerialPortNummer stays 1 and the port stays closed.
TEST(ReScan, DuringTheFirstRunTheStoredPortIsTheRowFromBefore)
{
    MainWindowStart start;
    SecondPort second(start);
    Module1::ErstInstallFlag = true;
    Module1::OSystem = QStringLiteral("Win");
    Module1::SerialPortNummer = 1;
    Window1& w = start.open();
    start.takeOperations();

    w.PushButtonReScan_Action();

    EXPECT_EQ(start.takeOperations(), (QStringList{"Close", "Reset", "Bind 1"}));
    EXPECT_EQ(w.SerAuswahl->ListIndex(), 0);
    EXPECT_EQ(Module1::SerialPortNummer, 1);
    EXPECT_FALSE(w.TestSerial1.isOpen());
}

}  // namespace
