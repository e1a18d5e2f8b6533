/*
 * Drives the busy window through a device sequence. showStep opens it with a text and a whole bar,
 * busyStep sets later texts and appends squares, and readyStep ends with the filled bar. Each of
 * them finishes with reportStep. reportStep hands the window's text and bar label to one watcher,
 * kept in a function-local static that setStepWatcher replaces.
 */
#include "main_window/BusySteps.h"

#include "main_window/WindowBusy.h"
#include "state/Language.h"
#include "state/Module1.h"

namespace device {

namespace {

StepWatcher& watcher()
{
    static StepWatcher w;
    return w;
}

// Built once here, then reused by the squares functions.
const QString kSquare = QString(busy_bar::Square);
const QString kSquareText = QString(busy_bar::Square) + busy_bar::TextPresentation;

}  // namespace

namespace squares {
QString one() { return kSquareText; }
QString twoPlain() { return kSquare + kSquareText; }
QString twoMixed() { return kSquareText + kSquare; }
QString twoFull() { return kSquareText + kSquareText; }
}  // namespace squares

void busyStep(const QString& german, const QString& english, const QString& squares)
{
    WindowBusy& busy = instance<WindowBusy>();
    // With a language other than German or English the old text stays, but the squares are still
    // appended.
    if (const auto text = Module1::chosenText(german, english))
        busy.BusyText->setText(*text);
    busy.appendToBar(squares);
    reportStep();
}

WindowBusy& showStep(const QString& text, const QString& bar)
{
    WindowBusy& busy = instance<WindowBusy>();
    busy.Show();
    busy.BusyText->setText(text);
    busy.setBar(bar);
    reportStep();
    return busy;
}

void setStepWatcher(StepWatcher w)
{
    watcher() = std::move(w);
}

void reportStep()
{
    if (!watcher())
        return;
    // Before any busy window exists, the watcher gets an empty step.
    const WindowBusy* busy = existing<WindowBusy>();
    watcher()(busy ? ShownStep{busy->BusyText->text(), busy->Label1->text()} : ShownStep{});
}

void readyStep()
{
    WindowBusy& busy = instance<WindowBusy>();
    if (const auto text = Module1::chosenText(QStringLiteral("Abgeschlossen  ...."), QStringLiteral("Ready  ....")))
        busy.BusyText->setText(*text);
    busy.setBar(busy_bar::connectEndFill());
    reportStep();
}

ChunkHook receiveProgress()
{
    return [](const QString& chunk) {
        // Counts the chunk's characters, then redraws the receive bar from the new total.
        Module1::TransferTeile += chunk.size();
        DoShowBusy2HD();
    };
}

}  // namespace device
