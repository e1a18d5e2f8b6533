/*
 * Gives the save-as window its behaviour: the name rules, the window's construction and placement,
 * and the OK path that writes the text editor's text under a new name on the edited file's drive.
 * OK runs its refusals in a fixed order: edited file protected, text not storable, port not taken,
 * name rule broken, Latin-1 check failed, drive full, floppy limit, name already listed, floppy
 * protected. Each refusal returns with both windows left open. A confirmed write and Cancel both
 * end in finish. A write that fails restores the panes' snapshot and releases the port, but closes
 * neither window.
 */
#include "editor/WindowSichernUnter.h"

#include "editor/EditorWrite.h"
#include "editor/WindowAscEdit.h"
#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowErstInst.h"
#include "panes/PaneRebuild.h"
#include "platform/Services.h"
#include "protocol/DeviceDelete.h"
#include "protocol/DriveIndex.h"
#include "protocol/PortOwner.h"
#include "state/Language.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

namespace {

using Module1::DriveCode;

// The button is parented to the window, so Qt deletes it with the window.
QPushButton* addButton(QWidget* parent, const char* name, const QString& caption, QRect place)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(place);
    return button;
}

}  // namespace

namespace editor {

// The rules are tested in order and the first broken one is returned. For example, "ABCDEFGHI.TX"
// is 12 characters long and passes the length rule, but its dot is at index 9, so the stem rule
// refuses it. "AB.CDEF" passes the first three rules but has 4 characters after the dot.
std::optional<NameRefusal> brokenNameRule(const QString& typed)
{
    if (typed.size() > 12)
        return NameRefusal{QStringLiteral("Dateiname ist zu lang . "), QStringLiteral("Too long Filename ")};
    // Only the first dot counts, and any later dot is counted in the extension: "A.B.C" has 3
    // characters after index 1 and passes.
    const qsizetype dot = typed.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return NameRefusal{QStringLiteral("Name ohne Extentionpunkt ."), QStringLiteral("Name without extension point")};
    // The dot's index equals the stem's length, so stems of 9 or more characters are refused; an
    // empty stem such as ".TXT" passes.
    if (dot + 1 >= 10)
        return NameRefusal{QStringLiteral("Fehler. Name = 8 Zeichen + . Extention ."),
                           QStringLiteral("Error. Name = 8 letters + extension.")};
    // A name ending in its dot, such as "NAME.", has 0 extension characters and passes.
    if (typed.size() - dot - 1 > 3)
        return NameRefusal{QStringLiteral("Ententionsname zu lang ."), QStringLiteral("Name of extension too long")};
    return std::nullopt;
}

}  // namespace editor

// The constructor builds the controls at fixed places, sets TestSerial2's defaults, places the
// window and shows it, so constructing the window is enough to open it.
WindowSichernUnter::WindowSichernUnter() : ImplicitWindow(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("WindowSichernUnter"));
    // A title bar without window buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Rename"));
    setFixedSize(kWidth, kHeight);

    LabelSeriellerPort = new QLabel(QStringLiteral("Name :"), this);
    LabelSeriellerPort->setObjectName(QStringLiteral("LabelSeriellerPort"));
    LabelSeriellerPort->setTextFormat(Qt::PlainText);
    LabelSeriellerPort->setGeometry(33, 33, 50, 20);

    TextFieldSichUnt = new QLineEdit(this);
    TextFieldSichUnt->setObjectName(QStringLiteral("TextFieldSichUnt"));
    TextFieldSichUnt->setGeometry(95, 32, 142, 24);
    // The placeholder is only a hint: an empty field yields empty text, which brokenNameRule
    // refuses for lacking a dot.
    TextFieldSichUnt->setPlaceholderText(QStringLiteral("NONAME.TXT"));
    TextFieldSichUnt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    PushButtonOk = addButton(this, "PushButtonOk", QStringLiteral("OK"), QRect(33, 82, 80, 20));
    PushButtonChancel = addButton(this, "PushButtonChancel", QStringLiteral("Cancel"), QRect(157, 82, 80, 20));
    PushButtonOk->setDefault(true);
    connect(PushButtonOk, &QPushButton::clicked, this, [this] { PushButtonOk_Action(); });
    connect(PushButtonChancel, &QPushButton::clicked, this, [this] { PushButtonChancel_Action(); });

    // The layout's serial settings; the editor port set-up replaces them.
    TestSerial2.setBaud(9600);
    TestSerial2.setBits(8);
    TestSerial2.setParity(0);
    TestSerial2.setStop(0);
    TestSerial2.setCTS(true);
    TestSerial2.setXON(false);
    TestSerial2.setDTR(false);

    // The window is placed before show so that it appears at its place.
    Event_Open();
    show();
}

WindowSichernUnter::~WindowSichernUnter()
{
    // The port is also given back here, for a window destroyed without passing through closeEvent
    // or finish.
    device::release(TestSerial2);
}

void WindowSichernUnter::Event_Open()
{
    // Without a main window the window keeps Qt's placement; with one, only the position is
    // computed and the fixed size is kept.
    if (const Window1* main = existing<Window1>())
        setGeometry(QRect(
            firstInstallDialogPlace(main->geometry().x(), platform::screen().size().height(), QSize(kWidth, kHeight)),
            size()));
}

void WindowSichernUnter::keyPressEvent(QKeyEvent* event)
{
    // Return and Enter both act as OK, Escape acts as Cancel, and any other key goes to QWidget's
    // handling.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PushButtonOk_Action();
        return;
    case Qt::Key_Escape:
        PushButtonChancel_Action();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WindowSichernUnter::closeEvent(QCloseEvent* event)
{
    // The window system's close is the window's Cancel.
    if (event->spontaneous()) {
        event->ignore();
        PushButtonChancel_Action();
        return;
    }
    device::release(TestSerial2);
    ImplicitWindow::closeEvent(event);
}

void WindowSichernUnter::TestSerial2_Error()
{
    QApplication::beep();
    platform::dialogs().message(QStringLiteral("A serial port error occurred."));
}

void WindowSichernUnter::DoAktS1_S2_X()
{
    panes::editorPaneRebuild(panes::EditorWindow::SaveAs);
}

void WindowSichernUnter::finish()
{
    // The port is given back before the busy window closes, and this window closes before the
    // editor does.
    device::release(TestSerial2);
    platform::pause(100);
    editor::closeBusy();
    // The name is cleared so that the next save as does not start with the last one.
    Module1::SichUntNeuerName.clear();
    DoAktS1_S2_X();
    close();
    if (WindowAscEdit* textEditor = existing<WindowAscEdit>())
        textEditor->close();
}

void WindowSichernUnter::PushButtonChancel_Action()
{
    finish();
}

void WindowSichernUnter::PushButtonOk_Action()
{
    using editor::Writer;
    Window1* main = existing<Window1>();
    WindowAscEdit* textEditor = existing<WindowAscEdit>();
    // Without the main window or the editor, OK does nothing and the window stays open.
    if (!main || !textEditor)
        return;
    const DriveCode drive = textEditor->drive();
    Module1::DriveIndex& index = Module1::drive(drive);
    const QString n = Module1::lineEnd();

    // The edited file's protection as it is now; a file no longer listed
    // protects nothing.
    const qint64 b = editor::editedEntry(index, Module1::NameIndexEdit, textEditor->fileName());
    if (b != 0 && device::isWriteProtected(index.entries.at(b))) {
        Module1::languageBox(QStringLiteral("Datei ist schreibgeschützt.") + n + QStringLiteral("Speichern ist nicht möglich ."),
                             QStringLiteral("File protect .") + n + QStringLiteral("Writing is not possibly ."));
        return;
    }
    // The text is converted and checked before the port is taken, so a text that cannot be stored
    // never touches the port.
    const QString text = editor::deviceText(*textEditor->TextAscEdit);
    if (!editor::checkStorable(text))
        return;
    if (!device::takeForWrite(TestSerial2))
        return;

    const QString typed = TextFieldSichUnt->text();
    // The raw typed text is kept until the checks pass, then it is replaced by the upper-cased,
    // checked name.
    Module1::SichUntNeuerName = typed;
    if (const std::optional<editor::NameRefusal> refusal = editor::brokenNameRule(typed)) {
        Module1::languageBox(refusal->german, refusal->english);
        return;
    }
    const std::optional<QString> checked = device::checkedLatin1Name(device::upperCaseName(typed));
    if (!checked)
        return;
    const QString name = *checked;
    Module1::SichUntNeuerName = name;
    // The padded field is used both for the clash test and for the new dated entry.
    const QString field = device::paddedNameField(name);

    const qint64 length = text.size();
    // Space is tested on the occupied size derived from the text's character count, not on that
    // count itself.
    const qint64 occupied = device::occupiedSize(length);
    if (occupied > index.mem) {
        device::showDriveFull(device::DriveFullForm::ItemRunOnCouldNot, drive, name);
        return;
    }
    if (!device::checkFloppyLimit(drive, name, length))
        return;
    const QString spaceless = device::spacelessName(name);
    // Entry 0 is skipped, and the bound is the smaller of count and the last list index, so a
    // count above the list's size never reads past it. A name clashes on its padded field or on
    // its spaceless form.
    for (qint64 k = 1; k <= std::min<qint64>(index.count, index.entries.size() - 1); ++k) {
        const QString listed = device::nameField(index.entries.at(k));
        if (Module1::same(listed, field) || Module1::same(device::spacelessName(listed), spaceless)) {
            Module1::languageBox(QStringLiteral("Datei schon vorhanden ."), QStringLiteral("File already exists "));
            return;
        }
    }

    // The time is taken just before the write so that the new entry carries the save's own date,
    // hour and minute.
    DoAktTime(Stamp::TimeAndDate);
    const QString entry = device::datedEntry(field, Module1::AktDatum, Module1::Stunde, Module1::Minute);
    // Floppy protection is tested only for drive X, after every other check.
    if (drive == DriveCode::X && Module1::DiskProtekt) {
        device::showFloppyProtected(device::kDiskIsProtect);
        return;
    }

    // The panes are captured before anything is written so that fail can put them back as they
    // were.
    const editor::PaneSnapshot before(*main);
    const auto fail = [&](device::CopyResult written) {
        before.restore(*main);
        editor::closeBusy();
        if (written == device::CopyResult::LineNotQuiet)
            device::showLineNotQuiet();
        else
            editor::reportNotConfirmed(name);
        device::release(TestSerial2);
    };

    device::showStep(QStringLiteral("Transfer ") + name + QStringLiteral(" ...."), busy_bar::startFill());
    const device::CopyResult written = editor::writeText(
        TestSerial2, Writer::SaveAs, name, drive, text, device::newFileBooking(index, entry, occupied), [&] {
            index.empty = false;
            editor::showDriveInPanes(*main, drive, true);
        });
    // A write that never went out gets the beep and the serial message, then also fail's
    // not-confirmed report.
    if (written == device::CopyResult::NotSent)
        TestSerial2_Error();
    if (written != device::CopyResult::Confirmed) {
        fail(written);
        return;
    }
    // The log line is written only for a confirmed write, before finish closes the windows.
    writeLogLine(QStringLiteral("Die Datei ") + name + QStringLiteral(" wurde neu erstellt ."),
                 QStringLiteral("The File ") + name + QStringLiteral(" was new provided ."), LogSteps{true, true, false});
    finish();
}
