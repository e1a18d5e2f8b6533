#include "connect/HighScoreAtConnect.h"

#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/DeviceDelete.h"
#include "protocol/DeviceWrite.h"
#include "protocol/DriveIndex.h"
#include "protocol/FileFetch.h"
#include "protocol/LineProtocol.h"
#include "state/Language.h"
#include "state/Module1.h"
#include "web/HighScoreList.h"
#include "web/ServerFiles.h"
#include "web/WebServices.h"

#include <algorithm>
#include <optional>

namespace device {

namespace {

const QString kEntryName = QStringLiteral("MORVO   .DAT");
const QString kFileLine = QStringLiteral("MORVO.DAT");
const QString kDriveLine = QStringLiteral("S2:");
constexpr FetchPauses kListFetchPauses{
    .beforeOutcopy = 300, .afterOutcopy = 300, .afterName = 300, .afterDriveLine = 500, .poll = 500};
constexpr DeletePauses kListDeletePauses{.before = 150, .afterDelete = 150, .afterName = 300, .afterDriveLine = 1000};

using platform::pause;

// The whole bar set anew and shown.
void showBar(const QString& bar)
{
    instance<WindowBusy>().setBar(bar);
    reportStep();
}

// The position of the entry of S2: that is the game's list, searched in
// index order; 0 when there is none or the server's list is not loaded.
qsizetype listEntry()
{
    if (Module1::MorvoHighScoreDataServ.isEmpty())
        return 0;
    const Module1::DriveIndex& s2 = Module1::drive(Module1::DriveCode::S2);
    const qsizetype last = std::min<qsizetype>(s2.count, s2.entries.size() - 1);
    for (qsizetype i = 1; i <= last; ++i) {
        if (s2.entries.at(i).contains(kEntryName, Qt::CaseInsensitive))
            return i;
    }
    return 0;
}

bool userWantsTheGlobalList()
{
    return platform::dialogs().askYesNo(QStringLiteral("Morvo Highscoreliste auf S2: gefunden .") + Module1::lineEnd() +
                                            QStringLiteral("Soll die lokale Highscoreliste gegen die globale "
                                                           "Highscoreliste ersetzt werden ?"),
                                        false);
}

// The exchange's log lines keep the connect's time stamp.
constexpr LogSteps kKeepStamp{.stamp = false};

// The device's list, the file of S2:'s entry at `entry`, as the fetch
// brings it; nothing when the fetch could not be sent or its reply did not
// come whole or brought nothing, which has then been shown as the other
// fetches show it.
std::optional<QString> fetchDeviceList(Module1::TestSerial1& port, qsizetype entry)
{
    const Module1::DriveIndex& s2 = Module1::drive(Module1::DriveCode::S2);
    WindowBusy& busy = instance<WindowBusy>();
    busy.Show();
    busy.BusyText->setText(QStringLiteral("Transfer MORVO   .DAT  ...."));
    showBar(QString());
    FetchRequest request;
    request.name = kFileLine;
    request.drive = Module1::DriveCode::S2;
    request.pauses = kListFetchPauses;
    request.expected = s2.sizes.value(entry);
    request.least = leastFileBytes(s2, entry);
    request.linesSent = [] { showBar(busy_bar::highScoreFill(1)); };
    const Fetched list = fetchFile(port, request);
    switch (list.result) {
    case FetchResult::LineNotQuiet:
        showBar(busy_bar::highScoreFill(1));
        showLineNotQuiet();
        return std::nullopt;
    case FetchResult::NotSent:
        showBar(busy_bar::highScoreFill(1));
        showSerialPortError();
        return std::nullopt;
    case FetchResult::Incomplete:
    case FetchResult::Whole:
        break;
    }
    // A reply that did not come whole, or no reply at all: where S2:'s size
    // for the list was unreadable, an empty reply counts as whole.
    if (list.result == FetchResult::Incomplete || list.text.isEmpty()) {
        const Wording report =
            shortFetchWording(spacelessName(nameField(s2.entries.value(entry))), list.text.size(), request.expected);
        Module1::languageBox(report.german, report.english);
        writeLogLine(report.german, report.english, kKeepStamp);
        return std::nullopt;
    }
    return list.text;
}

// How far the device's list was replaced.
enum class Replaced {
    Not,          // "DELETE" did not go out: the device keeps its list
    DeletedOnly,  // the list was deleted, the new one never confirmed
    Whole,        // the device confirmed the new list with "COPYEND"
};

// The device's file deleted and the merged list written in its place.
Replaced replaceDeviceList(Module1::TestSerial1& port, const QString& list)
{
    if (sendDelete(port, kFileLine, Module1::DriveCode::S2, kListDeletePauses) != CommandSent::Sent)
        return Replaced::Not;
    showBar(busy_bar::highScoreFill(2));
    // The list goes in one write, however long, right after the drive line.
    CopyRequest r;
    r.name = kFileLine;
    r.drive = Module1::DriveCode::S2;
    r.payload = list;
    r.inChunks = false;
    r.pauses = {.beforeCopy = 100,
                .afterCopy = 100,
                .afterName = 200,
                .afterDriveLine = 100,
                .singleWrite = 0,
                .beforeChunk = 0,
                .copyEndPoll = 300};
    r.hooks.afterSingleWrite = [] { showBar(busy_bar::highScoreFill(3)); };
    r.hooks.afterPass = [] { showBar(busy_bar::completionFill()); };
    return writeFile(port, r) == CopyResult::Confirmed ? Replaced::Whole : Replaced::DeletedOnly;
}

// The exchange after the user's Yes. A fetch that failed ends it: the
// device keeps its list and nothing goes to the server.
void exchange(Module1::TestSerial1& port, qsizetype entry)
{
    const std::optional<QString> fetched = fetchDeviceList(port, entry);
    Module1::MorvoHighScoreDataLoc = fetched.value_or(QString());
    if (!fetched)
        return;
    web::DoShowBestMorvoScore();
    // No list on the device, or nothing whole to write: the device's file
    // stays as it is.
    if (!web::isWholeHighScoreList(Module1::MorvoHighScoreDataLoc.toLatin1()) ||
        !isWritableHighScoreList(Module1::MorvoHighScoreDataServ))
        return;
    const QString list = QStringLiteral("MORVO.BIN Highscore");
    switch (replaceDeviceList(port, Module1::MorvoHighScoreDataServ)) {
    case Replaced::Whole:
        writeLogLine(list + QStringLiteral(" wurde aktualisiert ."), list + QStringLiteral(" was updating ."), kKeepStamp);
        return;
    case Replaced::DeletedOnly: {
        // The device holds no list any more: its entry leaves S2:'s index,
        // and what it took is free again.
        bookDeleted(Module1::drive(Module1::DriveCode::S2), entry, EmptyFlags::SetWhenNoneLeft);
        const QString german = notConfirmedWording(NotConfirmedForm::Bare, QStringLiteral("Die neue Liste")).german;
        const QString english = notConfirmedWording(NotConfirmedForm::Bare, QStringLiteral("The new list")).english;
        writeLogLine(list + QStringLiteral(" wurde auf dem PC-1600 gelöscht . ") + german,
                     list + QStringLiteral(" was deleted on the PC-1600 . ") + english, kKeepStamp);
        return;
    }
    case Replaced::Not:
        break;
    }
    const Wording w = notConfirmedWording(NotConfirmedForm::Bare, list);
    writeLogLine(w.german, w.english, kKeepStamp);
}

void endStep(Window1& w)
{
    readyStep();
    pause(200);
    w.show();
    w.raise();
}

}  // namespace

bool isWritableHighScoreList(const QString& list)
{
    const QByteArray bytes = list.toLatin1();
    return web::isWholeHighScoreList(bytes) && bytes.size() <= web::kMaxDownloadBytes;
}

void exchangeHighScoresAtConnect(Window1& w)
{
    if (!Module1::ZRConnectionOK)
        return;
    busyStep(QStringLiteral("S2: Suche MORVO.DAT  ...."), QStringLiteral("S2: search MORVO.DAT  ...."),
             squares::twoMixed());
    pause(300);
    const qsizetype entry = listEntry();
    if (entry == 0)
        return;
    if (userWantsTheGlobalList())
        exchange(w.TestSerial1, entry);
    endStep(w);
}

}  // namespace device
