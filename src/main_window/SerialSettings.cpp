// The serial port chooser, Re-Scan and the seven line-setting popups.

#include "main_window/DeviceBoxes.h"
#include "main_window/Window1.h"
#include "platform/Services.h"
#include "protocol/LineProtocol.h"
#include "protocol/SerialPortSteps.h"
#include "state/Module1.h"

#include <QPushButton>

#include <array>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Port chooser and Re-Scan

namespace {

void fillPortRows(Popup& chooser)
{
    for (const platform::PortInfo& port : platform::serialPorts().list())
        chooser.AddRow(port.name);
}

// The port the control was just bound to at the row becomes the chosen one:
// its number and where it sits in the system.
void storeChosenPort(const Module1::TestSerial1& port, qint64 row)
{
    Module1::SerialPortNummer = row;
    Module1::SerialPortLocation = port.boundLocation();
}

}  // namespace

void Window1::SerAuswahl_Open()
{
    fillPortRows(*SerAuswahl);
    // The chosen port's row, wherever the system lists it now. A chosen port
    // the system no longer lists, or a stored number that names no row,
    // selects nothing.
    SerAuswahl->setListIndex(followStoredPort() ? Module1::SerialPortNummer : -1);
}

void Window1::SerAuswahl_Change()
{
    const qint64 row = SerAuswahl->ListIndex();
    // Picks count once the window has opened, and on a first run, where the
    // first install goes to the chosen port.
    if (row == -1 || !(Module1::FensterPlaziert || firstRunPicks_))
        return;
    Anzahl = row + 1;
    TestSerial1.Close();
    TestSerial1.Reset();
    if (!TestSerial1.bindPort(row)) {
        // The row's port is gone from the system's list.
        platform::dialogs().message(QStringLiteral("Fehler !!!!!!"));
        return;
    }
    storeChosenPort(TestSerial1, row);
    if (!Module1::FensterPlaziert)
        return;  // first run: the first install opens the port
    if (TestSerial1.Open())
        return;
    showPortFailure(TestSerial1.LastErrorCode());
    TestSerial1.Close();
    TestSerial1.Reset();
}

bool Window1::PushButtonConnect_MouseDown(qint64, qint64)
{
    PushButtonReScan->setEnabled(false);
    return false;
}

void Window1::PushButtonReScan_Action()
{
    if (!Module1::same(PushButtonConnect->text(), QStringLiteral("CONNECT")))
        return;
    TestSerial1.Close();
    TestSerial1.Reset();
    // The row chosen before keeps the port only while the system still lists it.
    const qint64 before = SerAuswahl->ListIndex();
    if (before >= 0 && TestSerial1.bindPort(before))
        storeChosenPort(TestSerial1, before);
    SerAuswahl->DeleteAllRows();
    fillPortRows(*SerAuswahl);
    SerAuswahl->setListIndex(0);
}

// ---------------------------------------------------------------------------
// Line settings

namespace {

enum class Setting { Baud, Bits, Parity, StopBit, DTR, CTS, XON };

// One line setting: its popup, its rows and the value each stands for, its
// global, how the serial control takes it, and the switches it turns off
// when it is turned on.
struct LineSetting {
    Popup* Window1::*popup;
    std::vector<std::pair<const char*, qint64>> rows;
    qint64 (*get)();
    void (*set)(qint64 value);
    void (*apply)(Module1::TestSerial1& port, qint64 value);
    std::vector<Setting> turnsOff;
};

const std::vector<std::pair<const char*, qint64>> kSwitchRows = {{"OFF", 0}, {"ON", 1}};
constexpr qint64 kOffRow = 0;

const LineSetting& lineSetting(Setting which)
{
    using Port = Module1::TestSerial1;
    static const std::array<LineSetting, 7> settings = {{
        {&Window1::PopupBaud,
         {{"38400", 38400}, {"19200", 19200}, {"9600", 9600}, {"4800", 4800}, {"2400", 2400}, {"1200", 1200},
          {"600", 600}, {"300", 300}},
         [] { return Module1::BaudWert; }, [](qint64 v) { Module1::BaudWert = v; },
         [](Port& p, qint64 v) { p.setBaud(v); }, {}},
        {&Window1::PopupBits, {{"5", 5}, {"6", 6}, {"7", 7}, {"8", 8}},
         [] { return Module1::BitWert; }, [](qint64 v) { Module1::BitWert = v; },
         [](Port& p, qint64 v) { p.setBits(v); }, {}},
        {&Window1::PopupParity, {{"No Parity", 0}, {"Even Parity", 1}, {"Odd Parity", 2}},
         [] { return Module1::ParityWert; }, [](qint64 v) { Module1::ParityWert = v; },
         [](Port& p, qint64 v) { p.setParity(v); }, {}},
        {&Window1::PopupStopBit, {{"1", 0}, {"1.5", 1}, {"2", 2}},
         [] { return Module1::StopBittWert; }, [](qint64 v) { Module1::StopBittWert = v; },
         [](Port& p, qint64 v) { p.setStop(v); }, {}},
        {&Window1::PopupDTR, kSwitchRows,
         [] { return qint64(Module1::DTRWert); }, [](qint64 v) { Module1::DTRWert = v != 0; },
         [](Port& p, qint64 v) { p.setDTR(v != 0); }, {Setting::XON}},
        {&Window1::PopupCTS, kSwitchRows,
         [] { return qint64(Module1::CTSWert); }, [](qint64 v) { Module1::CTSWert = v != 0; },
         [](Port& p, qint64 v) { p.setCTS(v != 0); }, {Setting::XON}},
        {&Window1::PopupXON, kSwitchRows,
         [] { return qint64(Module1::XONWert); }, [](qint64 v) { Module1::XONWert = v != 0; },
         [](Port& p, qint64 v) { p.setXON(v != 0); }, {Setting::CTS, Setting::DTR}},
    }};
    return settings[static_cast<size_t>(which)];
}

// Adds the rows and selects the stored value's row; a value no row stands
// for selects nothing.
void fillLineSetting(Window1& w, Setting which)
{
    const LineSetting& s = lineSetting(which);
    Popup& popup = *(w.*s.popup);
    for (const auto& [text, value] : s.rows)
        popup.AddRow(QString::fromLatin1(text));
    for (size_t row = 0; row < s.rows.size(); ++row) {
        if (s.get() == s.rows[row].second) {
            popup.setListIndex(static_cast<qint64>(row));
            break;
        }
    }
}

// Closes the port, binds it to the stored port, resets and opens it, and
// sets all seven settings anew. A stored port the system does not list is
// reported; the reopen stays due then, and the next change tries again.
void reopenPort(Module1::TestSerial1& port)
{
    port.Close();
    if (!followStoredPort()) {
        showPortMissing();
        return;
    }
    if (!port.bindPort(Module1::SerialPortNummer)) {
        showPortFailure(port.LastErrorCode());
        return;
    }
    port.Reset();
    device::openWithReport(port);
    applyLineSettings(port);
    Module1::Baudgeaendert = false;
}

// A setting's change handling: the global takes the chosen row's value and
// the control the global; a switch turned on turns the others it excludes
// off, control first, then their popups (whose own handling runs at once).
void changeLineSetting(Window1& w, Setting which)
{
    const LineSetting& s = lineSetting(which);
    Popup& popup = *(w.*s.popup);
    const qint64 row = popup.ListIndex();
    if (row < 0 || row >= static_cast<qint64>(s.rows.size()))
        return;
    if (which == Setting::Baud) {
        // A reopen is due when the stored rate is one of the rows and
        // another row was chosen.
        Module1::Baudgeaendert = false;
        for (size_t r = 0; r < s.rows.size(); ++r)
            if (s.get() == s.rows[r].second && static_cast<qint64>(r) != row)
                Module1::Baudgeaendert = true;
    }
    const qint64 value = s.rows[static_cast<size_t>(row)].second;
    s.set(value);
    if (value != 0) {
        for (Setting off : s.turnsOff)
            lineSetting(off).apply(w.TestSerial1, 0);
        for (Setting off : s.turnsOff)
            (w.*lineSetting(off).popup)->setListIndex(kOffRow);
    }
    s.apply(w.TestSerial1, s.get());
    if (Module1::Baudgeaendert)
        reopenPort(w.TestSerial1);
}

}  // namespace

void Window1::PopupBaud_Open() { fillLineSetting(*this, Setting::Baud); }
void Window1::PopupBaud_Change() { changeLineSetting(*this, Setting::Baud); }
void Window1::PopupBits_Open() { fillLineSetting(*this, Setting::Bits); }
void Window1::PopupBits_Change() { changeLineSetting(*this, Setting::Bits); }
void Window1::PopupParity_Open() { fillLineSetting(*this, Setting::Parity); }
void Window1::PopupParity_Change() { changeLineSetting(*this, Setting::Parity); }
void Window1::PopupStopBit_Open() { fillLineSetting(*this, Setting::StopBit); }
void Window1::PopupStopBit_Change() { changeLineSetting(*this, Setting::StopBit); }
void Window1::PopupDTR_Open() { fillLineSetting(*this, Setting::DTR); }
void Window1::PopupDTR_Change() { changeLineSetting(*this, Setting::DTR); }
void Window1::PopupCTS_Open() { fillLineSetting(*this, Setting::CTS); }
void Window1::PopupCTS_Change() { changeLineSetting(*this, Setting::CTS); }
void Window1::PopupXON_Open() { fillLineSetting(*this, Setting::XON); }
void Window1::PopupXON_Change() { changeLineSetting(*this, Setting::XON); }
