#include "file_actions/ContextProfile.h"

#include "platform/Services.h"
#include "state/Language.h"

#include <array>

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;
using panes::InfoListFiller;

constexpr LogSteps kScrolledAndRedrawn{};
constexpr LogSteps kScrolledOnly{true, true, false};
constexpr LogSteps kNeitherScrolledNorRedrawn{true, false, false};

// --- Texts shared by several rows ---

constexpr const char* kInfoSavedAtX = "File saved at       :   ";
constexpr const char* kInfoSizeX = "Filesize               :   ";
constexpr const char* kInfoSavedAtCard = "Saved at             :   ";
constexpr const char* kInfoSizeCard = "Capacity              :   ";

constexpr Wording kDeleteRefusalProtect{"Datei ist schreibgeschützt.\nLöschen nicht möglich .",
                                        "File protect .\nDelete not possibly ."};
constexpr Wording kDeleteQuestionRealy{"%1 wirklich löchen ?", "%1 realy delete ?"};
constexpr Wording kDeleteAbortedUncompletedly{"Löschen von %1 abgebrochen .", "File %1 delete uncompletedly ."};
constexpr Wording kDeleteDoneSuccessful{"Löschen von %1 beendet .", "%1 deleting was successful ."};

constexpr Wording kDeleteRefusalGerman{"Datei ist schreibgeschützt.\nLöschen nicht möglich .", "", TextMode::German};
constexpr Wording kDeleteQuestionGerman{"%1 wirklich löchen ?", "", TextMode::German};
constexpr Wording kDeleteAbortedGerman{"Löschen von %1 abgebrochen .", "", TextMode::German};
constexpr Wording kDeleteDoneGerman{"Löschen von %1 beendet .", "", TextMode::German};

constexpr Wording kRenameRefusalProtect{"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .",
                                        "File protect .\nRename not possibly ."};

constexpr Wording kPrintDone{"Druck von %1 beendet .", "Printing %1 are successful ."};
constexpr Wording kPrintDoneGerman{"Druck von %1 beendet .", "", TextMode::German};

constexpr Wording kProtectRemoveQuestion{"%1 Schreibschutz entfernen ?", "%1 protect remove ?"};
constexpr Wording kProtectSetQuestion{"%1 Schreibschutz setzen ?", "%1 protect activating ?"};
constexpr Wording kProtectRemovedLog{"Schreibschutz %1 enfernt .", "protect %1 removed ."};
constexpr Wording kProtectSetLog{"Schreibschutz %1 gesetzt .", "protect %1 activated ."};

constexpr Wording kProtectDeletingQuestion{"%1 Schreibschutz entfernen ?", "%1 protect deleting ?"};
constexpr Wording kProtectSetQuestionGerman{"%1 Schreibschutz setzen ?", "", TextMode::German};
constexpr Wording kProtectRemovedLogGerman{"Schreibschutz %1 enfernt .", "", TextMode::German};
constexpr Wording kProtectSetLogGerman{"Schreibschutz %1 gesetzt .", "", TextMode::German};

constexpr const char* kTransfer = "Transfer ";
constexpr const char* kTransferWide = "Transfer  ";

// The rows by drive: S1:, S2:, X:.
using DriveRows = std::array<ContextProfile, 3>;

const DriveRows& sourceRows()
{
    static const DriveRows rows = [] {
        ContextProfile x;
        x.infoMode = TextMode::Pair;
        x.infoSavedAtEnglish = kInfoSavedAtX;
        x.infoSizeEnglish = kInfoSizeX;
        x.infoHandledWithoutBox = false;
        x.deleteRefusal = kDeleteRefusalProtect;
        x.deleteQuestion = kDeleteQuestionRealy;
        x.deleteAborted = kDeleteAbortedUncompletedly;
        x.deleteDone = kDeleteDoneSuccessful;
        x.deleteLog = kScrolledAndRedrawn;
        x.deleteFinalPauseMs = 3000;
        x.deleteInfoRows = InfoListFiller::ContextDelete;
        x.renameRefusal = kRenameRefusalProtect;
        x.printDone = kPrintDone;
        x.printLog = kScrolledAndRedrawn;
        x.protectRemoveQuestion = kProtectRemoveQuestion;
        x.protectSetQuestion = kProtectSetQuestion;
        x.protectRemovedLog = kProtectRemovedLog;
        x.protectSetLog = kProtectSetLog;
        x.protectLog = kScrolledAndRedrawn;
        x.protectFinish = ProtectFinish::PauseCloseRebuild;
        x.printFetch = {300, 300, 300, 3000, 2000, 100, kTransferWide};
        x.openAsciiFetch = {std::nullopt, 150, 150, 5500, 2800, 100, kTransfer};
        x.openHexFetch = {300, 300, 300, 5500, 2800, 100, kTransferWide};

        ContextProfile s2 = x;
        s2.infoSavedAtEnglish = kInfoSavedAtCard;
        s2.infoSizeEnglish = kInfoSizeCard;
        s2.deleteFinalPauseMs = 300;
        s2.protectFinish = ProtectFinish::RebuildPauseClose;
        s2.printFetch = {300, 300, 300, 1500, 500, 100, kTransferWide};
        s2.openAsciiFetch = {std::nullopt, 150, 150, 1000, 200, 100, kTransferWide};
        s2.openHexFetch = {300, 300, 300, 1000, 200, 100, kTransferWide};

        ContextProfile s1 = s2;
        s1.infoHandledWithoutBox = true;
        s1.deleteRefusal = {"Datei ist schreibgeschützt.\nLöschen nicht möglich .",
                            "File is write protect.\nDelete not possible ."};
        s1.deleteQuestion = {"%1 wirklich löschen ?", "%1 Really delete ?"};
        s1.deleteAborted = {"Löschen von %1 abgebrochen .", "Delete of %1 aborted ."};
        s1.deleteDone = {"Löschen von %1 beendet .", "Delete of %1 is finished ."};
        s1.renameRefusal = {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .",
                            "File is write protect.\nRename not possibly ."};
        s1.openAsciiFetch.verb = kTransfer;
        s1.openHexFetch = {300, 300, 300, 1500, 500, 100, kTransferWide};
        return DriveRows{s1, s2, x};
    }();
    return rows;
}

const DriveRows& targetRows()
{
    static const DriveRows rows = [] {
        ContextProfile x = sourceRows()[static_cast<int>(DriveCode::X)];
        x.deleteLog = kScrolledOnly;
        x.renameRefusal = {"Datei ist Schreibgeschützt.\nUmbenennen nicht möglich .", "File protect .\nRename not possibly ."};
        x.printLog = kNeitherScrolledNorRedrawn;
        x.protectRemoveQuestion = kProtectDeletingQuestion;
        x.protectRemovedLog = kProtectRemovedLogGerman;
        x.protectSetLog = kProtectSetLogGerman;
        x.protectLog = kNeitherScrolledNorRedrawn;
        x.protectFinish = ProtectFinish::RebuildPauseClose;
        x.openAsciiFetch.verb = kTransferWide;
        x.openHexFetch = {std::nullopt, 150, 150, 5500, 2800, 100, kTransferWide};

        ContextProfile s2 = x;
        s2.infoMode = TextMode::German;
        s2.infoSavedAtEnglish = kInfoSavedAtCard;
        s2.infoSizeEnglish = kInfoSizeCard;
        s2.deleteRefusal = kDeleteRefusalGerman;
        s2.deleteQuestion = kDeleteQuestionGerman;
        s2.deleteAborted = kDeleteAbortedGerman;
        s2.deleteDone = kDeleteDoneGerman;
        s2.deleteLog = kNeitherScrolledNorRedrawn;
        s2.deleteFinalPauseMs = 300;
        s2.deleteInfoRows = InfoListFiller::ContextDeleteGerman;
        s2.renameRefusal = {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .", "", TextMode::German};
        s2.printDone = kPrintDoneGerman;
        s2.protectSetQuestion = kProtectSetQuestionGerman;
        s2.printFetch = {300, 300, 300, 1500, 500, 100, kTransferWide};
        s2.openAsciiFetch = {std::nullopt, 150, 150, 1000, 200, 100, kTransferWide};
        s2.openHexFetch = {std::nullopt, 150, 150, 1000, 200, 100, kTransferWide};

        ContextProfile s1 = s2;
        s1.protectSetQuestion = kProtectSetQuestion;
        s1.openAsciiFetch.verb = kTransfer;
        return DriveRows{s1, s2, x};
    }();
    return rows;
}

// The wording's text before the name is put in, or nothing.
std::optional<QString> chosenTemplate(const Wording& wording)
{
    const QString german = QString::fromUtf8(wording.german);
    if (wording.mode == TextMode::German)
        return german;
    return Module1::chosenText(german, QString::fromUtf8(wording.english));
}

}  // namespace

std::optional<QString> wordingText(const Wording& wording, const QString& name)
{
    const std::optional<QString> text = chosenTemplate(wording);
    if (!text)
        return std::nullopt;
    // The name is put in last and never read again: a "%1" or a line break
    // in a name stays as it is.
    QStringList parts = text->split(QStringLiteral("%1"));
    for (QString& part : parts)
        part.replace(QLatin1Char('\n'), Module1::lineEnd());
    return parts.join(name);
}

void wordingBox(const Wording& wording, const QString& name)
{
    if (const std::optional<QString> text = wordingText(wording, name))
        platform::dialogs().message(*text);
}

void wordingLog(const Wording& wording, const QString& name, LogSteps steps)
{
    const std::optional<QString> text = wordingText(wording, name);
    if (steps.stamp)
        DoAktTime();
    steps.stamp = false;
    if (text)
        writeLogLine(*text, steps);
    else
        writeLogLine(QString(), QString(), steps);
}

const ContextProfile& contextProfileOf(PaneId pane, DriveCode drive)
{
    const DriveRows& rows = pane == PaneId::Quelle ? sourceRows() : targetRows();
    return rows[static_cast<int>(drive)];
}

}  // namespace file_actions
