#pragma once
// What the context actions of the two panes differ in, as plain data: one
// row per pane and drive. The actions are written once; each reads its row
// and never asks which pane it runs for.

#include "file_actions/DeviceFileDelete.h"
#include "file_actions/Wording.h"
#include "main_window/LogLine.h"
#include "panes/PaneListing.h"
#include "protocol/FileFetch.h"
#include "state/Module1.h"

#include <QString>

#include <optional>

namespace file_actions {

// The pauses and the step verb of one context file fetch ("OUTCOPY").
struct FetchSite : device::FetchPauses {
    qint64 closing = 0;  // after the last read, before the busy window closes
    const char* verb = "";  // the step text's first words, blanks included
};

// The order of the write-protect toggle's last steps.
enum class ProtectFinish {
    PauseCloseRebuild,  // pause 100, busy window closed, panes rebuilt
    RebuildPauseClose,  // panes rebuilt, pause 100, busy window closed
};

struct ContextProfile {
    // --- Info ---
    TextMode infoMode = TextMode::Pair;
    const char* infoSavedAtEnglish = "";  // line 2's English label
    const char* infoSizeEnglish = "";     // line 4's English label
    bool infoHandledWithoutBox = false;   // the handler's result when no box is shown

    // --- Delete of a device file ---
    DeviceDeleteProfile deleting;

    // --- Rename start ---
    Wording renameRefusal;

    // --- Print ---
    Wording printDone;  // %1: the spaceless name
    LogSteps printLog;

    // --- Write-protect ---
    Wording protectRemoveQuestion;  // %1: the compact name
    Wording protectSetQuestion;
    Wording protectRemovedLog;
    Wording protectSetLog;
    LogSteps protectLog;
    ProtectFinish protectFinish = ProtectFinish::RebuildPauseClose;

    // --- The file fetches ---
    FetchSite printFetch;
    FetchSite openAsciiFetch;
    FetchSite openHexFetch;
};

// The row of a pane and a drive.
const ContextProfile& contextProfileOf(Module1::PaneId pane, Module1::DriveCode drive);

}  // namespace file_actions
