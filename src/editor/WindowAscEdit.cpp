/*
 * Runs the text editor window for one device file. Cancel, Escape and the window system's close
 * shut it; "Save as" hands over to the save-as window; "Save" (Ersetzen) rewrites the file on the
 * device by sending "DELETE" and then "COPY" with the overwrite pauses. fillEditor must set the
 * drive, name and completeness first, and Module1::NameIndexEdit keeps the file's entry so that
 * the overwrite can find it again in the index. The window's own serial control takes the line for
 * the write and releases it when the write ends, when the window closes and when it is destroyed.
 */
#include "editor/WindowAscEdit.h"

#include "editor/EditorWrite.h"
#include "editor/WindowSichernUnter.h"
#include "file_actions/DeviceFileDelete.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/MainMenuBar.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowErstInst.h"
#include "panes/PaneRebuild.h"
#include "platform/Services.h"
#include "protocol/DeviceDelete.h"
#include "protocol/DriveIndex.h"
#include "protocol/PortOwner.h"
#include "state/Language.h"

#include <QCloseEvent>
#include <QFont>
#include <QMenuBar>
#include <QResizeEvent>
#include <QKeyEvent>

namespace {

using Module1::DriveCode;

// Makes a button whose object name is the given name and whose parent is the given widget.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

// The font the editor shows a file in; where the system has no "New
// Courier", a fixed-pitch font stands in.
QFont editorFont()
{
    // The style hint lets a monospace font be used where this family is missing.
    QFont font(QStringLiteral("New Courier"));
    font.setStyleHint(QFont::Monospace);
    return font;
}

}  // namespace

WindowAscEdit::WindowAscEdit() : ImplicitWindow(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowAscEdit"));
    // A title bar with the maximise button only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(QString());
    mainMenuBar().setBarOf(*this);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    setCentralWidget(content);

    TextAscEdit = new QPlainTextEdit(content);
    TextAscEdit->setObjectName(QStringLiteral("TextAscEdit"));
    TextAscEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextAscEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TextAscEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextAscEdit->setTabChangesFocus(false);
    QPalette colours = TextAscEdit->palette();
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Base, Qt::white);
    TextAscEdit->setPalette(colours);

    // The captions start in German, except Cancel; Event_Open sets both write captions for the
    // language in use.
    PushButtonZurueck = addButton(content, "PushButtonZurück", QStringLiteral("Cancel"));
    PushButtonSichernUnter = addButton(content, "PushButtonSichernUnter", QStringLiteral("Sichern unter"));
    PushButtonErsetzen = addButton(content, "PushButtonErsetzen", QStringLiteral("Ersetzen"));
    // Cancel is the default button.
    PushButtonZurueck->setDefault(true);
    connect(PushButtonZurueck, &QPushButton::clicked, this, [this] { PushButtonZurueck_Action(); });
    connect(PushButtonSichernUnter, &QPushButton::clicked, this, [this] { PushButtonSichernUnter_Action(); });
    connect(PushButtonErsetzen, &QPushButton::clicked, this, [this] { PushButtonErsetzen_Action(); });

    // The layout's serial settings; the editor port set-up replaces them.
    TestSerial1.setBaud(9600);
    TestSerial1.setBits(8);
    TestSerial1.setParity(0);
    TestSerial1.setStop(0);
    TestSerial1.setCTS(true);
    TestSerial1.setXON(false);
    TestSerial1.setDTR(false);

    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    // The menu bar's height is added so that the content area starts at kWidth by kHeight.
    resize(kWidth, kHeight + (menuBar() ? menuBar()->sizeHint().height() : 0));
    placeControls();

    Event_Open();
    show();
}

WindowAscEdit::~WindowAscEdit()
{
    device::release(TestSerial1);
}

void WindowAscEdit::placeControls()
{
    const QWidget* content = centralWidget();
    // Without a central widget, the layout size is used.
    const int w = content ? content->width() : kWidth;
    const int h = content ? content->height() : kHeight;
    // The text area is tied to all four edges, the buttons to the right and
    // bottom edges, as laid out at 600 x 600.
    TextAscEdit->setGeometry(0, 0, w, h - (kHeight - 557));
    PushButtonZurueck->setGeometry(w - (kWidth - 500), h - (kHeight - 569), 80, 20);
    PushButtonSichernUnter->setGeometry(w - (kWidth - 388), h - (kHeight - 569), 100, 20);
    PushButtonErsetzen->setGeometry(w - (kWidth - 296), h - (kHeight - 569), 80, 20);
}

void WindowAscEdit::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    placeControls();
}

void WindowAscEdit::Event_Open()
{
    if (const Window1* main = existing<Window1>()) {
        // The window is placed from the main window's x position and the screen height; without a
        // main window it keeps the place it has.
        const QPoint place =
            firstInstallDialogPlace(main->geometry().x(), platform::screen().size().height(), QSize(kWidth, kHeight));
        setGeometry(QRect(place, size()));
    }
    // The two language checks are independent: when neither language applies, the captions set in
    // the constructor stay.
    if (Module1::isEnglish()) {
        PushButtonSichernUnter->setText(QStringLiteral("Save as"));
        PushButtonErsetzen->setText(QStringLiteral("Save"));
    }
    if (Module1::isGerman()) {
        PushButtonSichernUnter->setText(QStringLiteral("Sichern unter"));
        PushButtonErsetzen->setText(QStringLiteral("Ersetzen"));
    }
}

void WindowAscEdit::setFile(DriveCode drive, const QString& spacelessName, bool whole)
{
    // The overwrite reads these three fields, so they must be set before Save is pressed.
    drive_ = drive;
    fileName_ = spacelessName;
    whole_ = whole;
}

void WindowAscEdit::keyPressEvent(QKeyEvent* event)
{
    // "Cancel" is the window's cancel button: Escape presses it. Return is
    // left to the text area, where it types a line end.
    if (event->key() == Qt::Key_Escape) {
        PushButtonZurueck_Action();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void WindowAscEdit::closeEvent(QCloseEvent* event)
{
    // The window system's close is the window's Cancel.
    if (event->spontaneous()) {
        event->ignore();
        PushButtonZurueck_Action();
        return;
    }
    device::release(TestSerial1);
    ImplicitWindow::closeEvent(event);
}

void WindowAscEdit::PushButtonZurueck_Action()
{
    close();
}

void WindowAscEdit::PushButtonSichernUnter_Action()
{
    // The control is released first, so that the save-as window can take the line for its own
    // write.
    device::release(TestSerial1);
    WindowSichernUnter& saveAs = instance<WindowSichernUnter>();
    saveAs.show();
    saveAs.raise();
}

void WindowAscEdit::DoAktS1_S2_X()
{
    // Rebuilds the panes for the text editor through panes::editorPaneRebuild.
    panes::editorPaneRebuild(panes::EditorWindow::TextEditor);
}

void WindowAscEdit::PushButtonErsetzen_Action()
{
    using editor::Writer;
    Window1* main = existing<Window1>();
    // Without a main window, Save does nothing.
    if (!main)
        return;
    const DriveCode drive = drive_;
    const QString name = fileName_;
    Module1::DriveIndex& index = Module1::drive(drive);
    const QString n = Module1::lineEnd();

    // The file's entry and its protection as they are now.
    const qint64 b = editor::editedEntry(index, Module1::NameIndexEdit, name);
    // Each refusal below shows its box and stops before the line is taken, in this order: entry
    // not found, write-protected, file read only in part.
    if (b == 0) {
        Module1::languageBox(QStringLiteral("Datei ") + name + QStringLiteral(" nicht gefunden .") + n +
                                 QStringLiteral("Überschreiben nicht möglich ."),
                             QStringLiteral("File ") + name + QStringLiteral(" not found .") + n +
                                 QStringLiteral("Overwriting is not possibly ."));
        return;
    }
    if (device::isWriteProtected(index.entries.at(b))) {
        Module1::languageBox(QStringLiteral("Datei ist schreibgeschützt.") + n + QStringLiteral("Überschreiben nicht möglich ."),
                             QStringLiteral("File protect .") + n + QStringLiteral("Overwriting is not possibly ."));
        return;
    }
    if (!whole_) {
        Module1::languageBox(QStringLiteral("Die Datei ") + name + QStringLiteral(" wurde nicht vollständig gelesen.") + n +
                                 QStringLiteral("Überschreiben nicht möglich ."),
                             QStringLiteral("The File ") + name + QStringLiteral(" was not read completely.") + n +
                                 QStringLiteral("Overwriting is not possibly ."));
        return;
    }
    const QString text = editor::deviceText(*TextAscEdit);
    if (!editor::checkStorable(text) || !device::checkedName(name))
        return;

    // takeForWrite shows the port-open failure itself.
    if (!device::takeForWrite(TestSerial1))
        return;
    const QString title = device::driveLine(drive) + name;
    if (!platform::dialogs().askYesNo(
            Module1::inLanguage(title + QStringLiteral(" wirklich überschreiben ?"), title + QStringLiteral(" really overwrite ?")),
            false)) {
        // On No, the save-as window and the busy window close and nothing is sent.
        if (WindowSichernUnter* saveAs = existing<WindowSichernUnter>())
            saveAs->close();
        editor::closeBusy();
        return;
    }

    // Every character is known to fit one byte here, so the length in characters is the length in
    // bytes.
    const qint64 length = text.size();
    const qint64 occupied = device::occupiedSize(length);
    // The old file is deleted first, so the new size only has to fit into what the old entry takes
    // plus the drive's free memory.
    if (occupied > device::takenSize(index, b) + index.mem) {
        device::showDriveFull(device::DriveFullForm::ItemRunOn, drive, name);
        return;
    }
    if (!device::checkFloppyLimit(drive, name, length))
        return;
    // A protected floppy (drive X with DiskProtekt) refuses the write before anything is sent.
    if (drive == DriveCode::X && Module1::DiskProtekt) {
        device::showFloppyProtected();
        return;
    }

    // Until "DELETE" went out the device holds the old file: a failure
    // leaves the index and the panes as they were. From then on the old
    // file is gone whatever became of the new text, which the editor keeps.
    const editor::PaneSnapshot before(*main);
    const auto failBeforeDelete = [&](device::CommandSent sent) {
        before.restore(*main);
        editor::closeBusy();
        device::showNotSent(sent, [&] { editor::reportNotConfirmed(name); });
        device::release(TestSerial1);
    };
    const auto failAfterDelete = [&] {
        // After "DELETE" the old entry is booked as deleted and the panes are redrawn with their
        // rows.
        device::bookDeleted(index, b, device::EmptyFlags::SetWhenNoneLeft);
        editor::showDriveInPanes(*main, drive, true);
        editor::closeBusy();
        editor::reportDeletedNotWritten(name);
        device::release(TestSerial1);
    };

    device::showStep(file_actions::deleteStepText(name), busy_bar::startFill());
    // A "DELETE" that did not go out leaves the device, the index and the panes as they were.
    if (const device::CommandSent sent = device::sendDelete(
            TestSerial1, name, drive, device::fileDeletePauses(editor::pausesOf(Writer::Overwrite).afterDeleteDriveLine));
        sent != device::CommandSent::Sent) {
        failBeforeDelete(sent);
        return;
    }
    device::showStep(QStringLiteral("Transfer ") + name + QStringLiteral(" ...."), busy_bar::overwriteStartFill());
    // What the old file took back, the new text's size booked; entry and
    // count stay.
    if (editor::writeText(TestSerial1, Writer::Overwrite, name, drive, text, device::rewriteBooking(index, b, occupied),
                          [&] { editor::showDriveInPanes(*main, drive, false); }) != device::CopyResult::Confirmed) {
        failAfterDelete();
        return;
    }
    // The success line goes to the log only once "COPY" was confirmed.
    writeLogLine(QStringLiteral("Die Datei ") + name + QStringLiteral(" wurde überschrieben ."),
                 QStringLiteral("The File ") + name + QStringLiteral(" was overwritten ."), LogSteps{true, true, false});

    // On success the line is released, the busy and save-as windows close, the pending save-as
    // name is cleared, and the editor closes.
    device::release(TestSerial1);
    editor::closeBusy();
    if (WindowSichernUnter* saveAs = existing<WindowSichernUnter>())
        saveAs->close();
    Module1::SichUntNeuerName.clear();
    close();
}

namespace editor {

// A hex view turns off both write buttons, so its text can never be written back.
WindowAscEdit& prepareEditor(bool hexView)
{
    WindowAscEdit& window = instance<WindowAscEdit>();
    if (hexView) {
        window.PushButtonErsetzen->setEnabled(false);
        window.PushButtonSichernUnter->setEnabled(false);
    }
    return window;
}

void fillEditor(DriveCode drive, const QString& spacelessName, const QString& text, const QString& entry, bool whole)
{
    WindowAscEdit& window = instance<WindowAscEdit>();
    // The file is set before the window is shown, so Save always acts on the file shown; the title
    // is the drive line followed by the name.
    window.setFile(drive, spacelessName, whole);
    window.setWindowTitle(device::driveLine(drive) + spacelessName);
    window.TextAscEdit->setFont(editorFont());
    window.TextAscEdit->setPlainText(text);
    // The entry kept here is the one that editedEntry looks for when Save is pressed.
    Module1::NameIndexEdit = entry;
    window.show();
    window.raise();
}

}  // namespace editor
