/*
 * Implements the test doubles behind the platform seams. The clocks record every pause asked for.
 * ScriptedDialogs records each box in shown_ before it takes the next queued answer. TempHome
 * swaps environment variables for its lifetime. The port and volume fakes apply the test's
 * settings first and fall back to the real platform for everything else.
 */
#include "support/Doubles.h"

#include "platform/RealSerialPorts.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QThread>

#include <gtest/gtest.h>

namespace testing_support {

VirtualClock::VirtualClock(QDateTime start) : start_(std::move(start)) {}

void VirtualClock::pause(qint64 ms)
{
    // Every pause is recorded as asked, but only a positive one moves virtual time on. A zero or
    // negative pause leaves now() unchanged.
    pauses_.append(ms);
    if (ms > 0)
        elapsed_ += ms;
}

QDateTime VirtualClock::now() const
{
    return start_.addMSecs(elapsed_);
}

void ScaledClock::pause(qint64 ms)
{
    pauses_.append(ms);
    // For example, 500 ms at factor 0.01 sleeps 5 ms. 50 ms at 0.01 gives 0.5, which truncates to
    // 0, so no sleep happens; the recorded pause stays unscaled.
    const auto scaled = static_cast<unsigned long>(static_cast<double>(ms) * factor_);
    if (scaled > 0)
        QThread::msleep(scaled);
}

void ScriptedDialogs::message(const QString& text)
{
    shown_.append({ShownDialog::Message, text, {}, false});
}

bool ScriptedDialogs::askYesNo(const QString& text, bool questionIcon)
{
    shown_.append({ShownDialog::YesNo, text, {}, questionIcon});
    // The box is recorded before the script is checked, so an unscripted box still appears in
    // shown() and texts().
    if (yesNo_.isEmpty()) {
        ADD_FAILURE() << "unscripted Yes/No box: " << text.toStdString();
        return false;
    }
    return yesNo_.takeFirst();
}

int ScriptedDialogs::askButtons(const QString& text, const QStringList& captions)
{
    shown_.append({ShownDialog::Buttons, text, captions, false});
    if (buttons_.isEmpty()) {
        ADD_FAILURE() << "unscripted button box: " << text.toStdString();
        return 0;
    }
    return buttons_.takeFirst();
}

void ScriptedDialogs::answerPrint(bool accept, std::function<void(QPrinter&)> onPrinter)
{
    print_.append({accept, std::move(onPrinter)});
}

void ScriptedDialogs::answerPrintToPdf(const QString& path)
{
    // Marked for the printer dialog only: if a page set-up dialog takes this answer,
    // answerPrintDialog adds a failure but still applies it.
    print_.append({true,
                   [path](QPrinter& printer) {
                       printer.setOutputFormat(QPrinter::PdfFormat);
                       printer.setOutputFileName(path);
                   },
                   true});
}

bool ScriptedDialogs::answerPrintDialog(ShownDialog::Kind kind, QPrinter& printer)
{
    // Keeps the printer's address and whether a painter was already active on it when the dialog
    // came up.
    shown_.append({kind, {}, {}, false, &printer, printer.paintingActive()});
    const char* what = kind == ShownDialog::PageSetup ? "page set-up dialog" : "print dialog";
    if (print_.isEmpty()) {
        ADD_FAILURE() << "unscripted " << what;
        return false;
    }
    // Page set-up and print dialogs draw from one queue, so answers must be scripted in the order
    // the dialogs appear.
    const PrintAnswer answer = print_.takeFirst();
    if (answer.printerDialogOnly && kind != ShownDialog::Print)
        ADD_FAILURE() << "the answer for the print dialog went to the " << what;
    if (answer.onPrinter)
        answer.onPrinter(printer);
    return answer.accept;
}

bool ScriptedDialogs::pageSetup(QPrinter& printer)
{
    return answerPrintDialog(ShownDialog::PageSetup, printer);
}

bool ScriptedDialogs::printDialog(QPrinter& printer)
{
    return answerPrintDialog(ShownDialog::Print, printer);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList texts;
    for (const ShownDialog& d : shown_)
        texts << d.text;
    return texts;
}

// dir_ is declared before path_, so the temporary folder exists before its path is copied.
TempAppFolder::TempAppFolder() : path_(dir_.path()) {}

TempHome::TempHome(const QString& below)
    : dir_(below + QStringLiteral("/talvoren-home-XXXXXX")),
      home_(qgetenv("HOME")), dataHome_(qgetenv("XDG_DATA_HOME")), hadDataHome_(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
{
    QDir(dir_.path()).mkdir(QStringLiteral("data"));
    qputenv("HOME", QFile::encodeName(dir_.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/data")));
}

TempHome::~TempHome()
{
    qputenv("HOME", home_);
    // An XDG_DATA_HOME that was unset before is unset again rather than left set to an empty
    // value.
    if (hadDataHome_)
        qputenv("XDG_DATA_HOME", dataHome_);
    else
        qunsetenv("XDG_DATA_HOME");
}

void TempHome::takeAwayTheTrash()
{
    QDir(dir_.path() + QStringLiteral("/data/Trash")).removeRecursively();
    // A plain file now takes the trash folder's name, so nothing can make the folder there.
    QFile(dir_.path() + QStringLiteral("/data/Trash")).open(QIODevice::WriteOnly);
}

std::unique_ptr<platform::SerialLine> FakeSerialPorts::open(const QString& location, int& errorCode)
{
    // A registered failure wins over registered lines and redirected paths. errorCode gets the
    // code the test gave.
    if (failures_.contains(location)) {
        errorCode = failures_.value(location);
        return nullptr;
    }
    if (lines_.contains(location)) {
        errorCode = 0;
        return lines_.value(location)();
    }
    platform::RealSerialPorts real;
    // Opens the path set by openAt, or the location itself when none was set.
    return real.open(paths_.value(location, location), errorCode);
}

std::optional<QList<platform::FolderItem>> FakeVolumes::folderItems(const QString& path) const
{
    std::optional<QList<platform::FolderItem>> items = Volumes::folderItems(standIns_.value(path, path));
    if (!items || !orders_.contains(path))
        return items;
    QList<platform::FolderItem> ordered;
    // Each named item is moved out of items into ordered, following the name list. Missing names
    // are skipped, and the rest keep the listing's order. For example, a,b,c with order c,x gives
    // c,a,b.
    for (const QString& name : orders_.value(path)) {
        for (qsizetype i = 0; i < items->size(); ++i) {
            if (items->at(i).name == name) {
                ordered.append(items->takeAt(i));
                break;
            }
        }
    }
    ordered.append(*items);
    return ordered;
}

}  // namespace testing_support
