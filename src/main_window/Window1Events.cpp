// The main window's own events: open, activate, minimise, restore, a mouse
// press and the close request.

#include "main_window/Window1Events.h"

#include "main_window/DeviceBoxes.h"
#include "main_window/FirstInstallDialogs.h"
#include "main_window/MainMenuBar.h"
#include "main_window/Pictures.h"
#include "main_window/Window1.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "protocol/SerialPortSteps.h"
#include "state/Language.h"
#include "state/Module1.h"
#include "web/WebServices.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>

#include <cmath>

// Worked example: on a 1920 by 1080 screen an 800 by 600 window goes to (560, 240); on a 1280 by
// 800 screen the left edge is 445 and the top is 100. When the window is taller than the screen
// the top goes negative: a height of 601 on a screen 500 high gives 250 - 300.5 = -50.5, which
// truncates to -50, not -51.
QPoint mainWindowPlace(QSize screen, QSize window)
{
    const double sw = screen.width();
    const double sh = screen.height();
    const double ww = window.width();
    const double wh = window.height();
    const int centredLeft = static_cast<int>(std::trunc(sw / 2 - ww / 2));
    const int centredTop = static_cast<int>(std::trunc(sh / 2 - wh / 2));
    return {sw <= 1280 ? 445 : centredLeft, centredTop};
}

// The function-local static is built on first use from the two web services. Tests swap its
// members through the returned reference, and the open handler calls whatever the members hold at
// that moment.
StartDownloads& startDownloads()
{
    static StartDownloads downloads{web::DoDownloadMorvoScore, web::DoDownloadNews};
    return downloads;
}

void resetStartDownloads()
{
    startDownloads() = {web::DoDownloadMorvoScore, web::DoDownloadNews};
}

QString creditText()
{
    return QStringLiteral("(c) 2026 the TalvorenPC developers");
}

namespace {

bool isMacEdition()
{
    return Module1::same(Module1::OSystem, QStringLiteral("Mac"));
}

// The captions the activate handler sets, in order: item, German, English.
// An item is a control of the window or an item or title of the menu bar.
struct Caption {
    const char* item;
    const char* german;
    const char* english;
};

// The activate handler walks this table in order. Two labels share the German and English texts
// "Laufwerk Info" and "Drive Info".
const Caption kCaptions[] = {
    {"PushButtonReScan", "Re-Scan Serial", "Re-Scan Serial"},
    {"LabelSeriellerPort", "Seriellen Port wählen", "Choose Serial Port"},
    {"LabelDruck", "Druck Höhe/Zeilen", "Print Height/Lines"},
    {"LabelQuelle", "Quelle", "Source"},
    {"LabelZiel", "Ziel", "Target"},
    {"LabelLaufwerkQuelle", "Laufwerk Quelle", "Source Drive"},
    {"LabelLaufwerkZiel", "Laufwerk Ziel", "Target Drive"},
    {"LabelLaufwerkInfoQuelle", "Laufwerk Info", "Drive Info"},
    {"LabelLaufwerkInfoZiel", "Laufwerk Info", "Drive Info"},
    {"LabelSelectKbQuelle", "Select.KB", "Select.KB"},
    {"LabelSelectKbZiel", "Select.KB", "Select.KB"},
    {"PreferencesUpdateserlauben", "Updates erlauben", "Enable Updates on"},
    {"PreferencesUpdatesverbieten", "Updates verbieten", "Enable Updates off"},
    {"PreferencesLogfensterEin", "Logfenster Ein", "Log On"},
    {"PreferencesLogFensterAus", "Logfenster Aus", "Log Off"},
    {"EditUndo", "Wiederrufen", "Undo"},
    {"EditMenu", "Bearbeiten", "Edit"},
    {"InfoMenu", "Info", "About"},
    {"PreferencesMenu", "Option", "Options"},
    {"InfoÜberTalvorenPC", "Über TalvorenPC", "About TalvorenPC"},
    {"LabelDateimanager", "der PC-1600 Dateimanager", "a PC-1600 Filemanager"},
    {"LabelBatterie", "Batterie", "Battery"},
};

// A menu-bar entry of that name takes precedence over a control of the same name. A name that is
// neither a menu entry nor a label or button is skipped without notice, because qobject_cast of a
// null pointer yields null.
void setCaption(QWidget& content, const QString& item, const QString& text)
{
    if (QAction* a = mainMenuBar().item(item)) {
        a->setText(text);
        return;
    }
    QObject* control = content.findChild<QObject*>(item);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

}  // namespace

void Window1::Event_Open()
{
    // Placement, by the window's laid-out size (the content area).
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    // The menu bar's hinted height is taken off, so the content area is what gets placed: a window
    // 620 high under a 20-pixel menu is placed as if it were 600 high.
    move(mainWindowPlace(platform::screen().size(), QSize(width(), height() - menuHeight)));
    // (The frame autosave name is a macOS matter; there is nothing to keep here.)

    Module1::pane(Module1::PaneId::Ziel).extention = QStringLiteral("*.*");
    Module1::pane(Module1::PaneId::Quelle).extention = QStringLiteral("*.*");

    // The folder News next to the application; anything of that name is left alone.
    const QString news = QDir(platform::appFolder().path()).filePath(QStringLiteral("News"));
    // If a file already carries the name News, no folder is made, and a failed mkdir is not
    // checked.
    if (!QFileInfo::exists(news))
        QDir().mkdir(news);

    ImageWell1->setImage(Batterie_00());

    // The high-score list is fetched before the news, and neither is fetched when ZRConnectionOK
    // is false.
    if (Module1::ZRConnectionOK) {
        startDownloads().highScores();
        startDownloads().news();
    }

    // The stored port: bound and configured, not yet opened. A chosen port
    // the system no longer lists is reported like one beyond the list, and
    // nothing is opened in its place.
    const bool listed = followStoredPort();
    const qint64 ports = platform::serialPorts().list().size();
    // The number may equal the count: with two ports listed, port 2 passes this test and port 3 is
    // reported missing.
    if (!listed || ports < Module1::SerialPortNummer) {
        showPortMissing();
    } else if (!TestSerial1.bindPort(Module1::SerialPortNummer)) {
        showPortFailure(TestSerial1.LastErrorCode());
        // Clearing the flag keeps the first-install dialog from opening over a port that could not
        // be bound.
        Module1::ErstInstallFlag = false;
        Module1::FensterPlaziert = true;
    } else {
        // The port is reset and configured here, but it is opened only in the else branch further
        // down.
        TestSerial1.Reset();
        applyLineSettings(TestSerial1);
    }

    if (Module1::ErstInstallFlag) {
        // First run: the first-install dialog instead of the port.
        Module1::LogFenster = true;
        // The two editions are checked separately. When OSystem matches neither, the flag stays
        // set and no dialog is shown.
        if (isMacEdition()) {
            firstRunPicks_ = true;
            showFirstInstallDialog(FirstInstallDialog::WindowErstInst);
            Module1::ErstInstallFlag = false;
        }
        if (Module1::isWindowsEdition()) {
            showFirstInstallDialog(FirstInstallDialog::WindowErstInstWin);
            Module1::ErstInstallFlag = false;
        }
    } else {
        // Open is tried only for a port the system listed.
        if (listed && !TestSerial1.Open())
            showPortFailure(TestSerial1.LastErrorCode());
        Module1::FensterPlaziert = true;
    }
    // Runs last, once the first-install and placement flags are settled.
    mainMenuBar().EnableMenuItems();
}

void Window1::Event_Activate()
{
    if (isMacEdition()) {
        LabelTalvorenPc->setText(QStringLiteral("TalvorenMac"));
        setWindowTitle(QStringLiteral("TalvorenMac    ") + creditText());
    }
    if (Module1::isWindowsEdition()) {
        LabelTalvorenPc->setText(QStringLiteral("TalvorenPC"));
        setWindowTitle(QStringLiteral("TalvorenPC    ") + creditText());
    }
    // When chosenText gives no value, the caption already set is left unchanged.
    for (const Caption& c : kCaptions) {
        if (const auto caption = Module1::chosenText(QString::fromUtf8(c.german), QString::fromUtf8(c.english)))
            setCaption(*content(), QString::fromUtf8(c.item), *caption);
    }
    // While the flag stays set, the Windows dialog is requested again on every activation.
    if (Module1::isWindowsEdition() && Module1::ErstInstallFlag)
        showFirstInstallDialog(FirstInstallDialog::WindowErstInstWin, true);
    mainMenuBar().EnableMenuItems();
}

void Window1::Event_Minimize()
{
    Window_Log& log = instance<Window_Log>();
    // A log window the user hid stays hidden; it is not brought up just to be minimised.
    if (log.isVisible())
        log.showMinimized();
}

void Window1::Event_Restore()
{
    Window_Log& log = instance<Window_Log>();
    if (log.isVisible()) {
        // showNormal undoes the minimise, and raise puts the log in front of the main window.
        log.showNormal();
        log.show();
        log.raise();
    }
}

bool Window1::Event_MouseDown(qint64, qint64)
{
    // Any mouse press in the main window brings the log back while the "Logfenster Ein" entry is
    // checked.
    if (mainMenuBar().item(QStringLiteral("PreferencesLogfensterEin"))->isChecked())
        instance<Window_Log>().show();
    return false;
}

bool Window1::Event_CancelClose(bool)
{
    DoAppClose();
    return false;
}

void Window1::closeWithoutCloseSequence()
{
    // FirstInstallWindow::Event_Open calls this for the edition that replaces the main window.
    // closed_ is set before close() runs.
    closed_ = true;
    close();
}
