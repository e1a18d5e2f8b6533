#pragma once
// The context actions of the pane lists, written once for both panes: the
// dispatch of a picked caption, the lookup of the file it is about, and one
// routine per action. Where the panes differ, the routine reads its row of
// the context profile (ContextProfile.h).

#include "file_actions/ContextProfile.h"
#include "main_window/Window1.h"
#include "state/Module1.h"

#include <QString>

#include <functional>
#include <optional>

namespace file_actions {

// The actions, in the order their captions are tested.
enum class ContextAction { Info, Delete, Rename, Print, Protect, OpenAscii, OpenHex };

// The action a caption names, German or English whatever `Language` holds,
// letter case ignored; nothing for any other text.
std::optional<ContextAction> contextActionOf(const QString& caption);

// Which block of the dispatch the pane's drive popup selects.
enum class ContextBlock {
    None,     // a drive popup text that names no block
    Desktop,  // "Intern HD"
    Device,   // "PC-1600 X:", "PC-1600 S1:", "PC-1600 S2:"
};

// What a pick is about.
struct ContextFile {
    Module1::PaneId pane = Module1::PaneId::Quelle;
    ContextBlock block = ContextBlock::None;
    Module1::DriveCode drive = Module1::DriveCode::S1;  // only in the device block
    qint64 row = 0;       // the highest selected row; 0 when none is selected
    QString rowText;      // column 0 of that row; empty when the list has no row
    qint64 entryIndex = 0;  // device block: the last entry whose name field equals the row text; 0 for none
};

// The chosen row, the block and, in the device block, the file lookup:
// Module1::protect is set False, then True when an entry whose name field
// equals the row text holds ",P".
ContextFile lookUpChosenFile(Window1& w, Module1::PaneId pane);

// The pane lists' context-menu handler: looks up the chosen file and runs
// the action the caption names. Gives the handler's result: false when an
// action stopped early, true otherwise.
bool runContextAction(Window1& w, Module1::PaneId pane, const QString& caption);

// --- The actions. Each gives the handler's result. ---

// The Info box of the entry: name field, saved-at text, protect flag, size.
bool showInfo(const ContextFile& file);
// Delete: on the desktop the pane's delete routine and the pane rebuild; on
// a device drive the refusals, the question, "DELETE", the booking, the
// lists, the log line and the pane rebuild.
bool deleteChosenFile(Window1& w, const ContextFile& file);
// Rename start: the old name recorded and the chosen row opened for editing.
bool startRenameOfChosenFile(Window1& w, const ContextFile& file);
// Print: the fetch, the page setup and printer dialogs, the pages.
bool printChosenFile(Window1& w, const ContextFile& file);
// Write-protect: the question, "SET", the entry rewritten, the log line,
// the pane rebuild.
bool toggleProtection(Window1& w, const ContextFile& file);
// Open ASCII: the fetch, the main control closed, the text in the editor.
bool openAscii(Window1& w, const ContextFile& file);
// Open HEX: the editor's save buttons disabled, the fetch, the hex view in
// the editor; the main control stays open.
bool openHex(Window1& w, const ContextFile& file);

// --- What the actions share ---

// A fetched file: the device's reply to "OUTCOPY", and whether it came
// whole (at least the bytes the entry stands for, and within its bounds).
struct FetchedText {
    QString text;
    bool whole = true;
};

// The context file fetch of the chosen file with the site's pauses and step
// verb: the size lookup, `afterSizeLookup` (Open HEX disables the editor's
// buttons there), the busy window, "OUTCOPY", the name, the drive line, the
// reply read with the receive progress, the closing pause, the busy window
// closed; a reply that did not come whole is reported then (box and log
// line: "<name> incomplete : ..."). Nothing when the port did not open, the
// line did not fall quiet after an earlier reply or write that did not end
// as it should, or a line did not go out; the failure has been shown then
// and the busy window is closed.
std::optional<FetchedText> fetchChosenFile(Window1& w, const ContextFile& file, const FetchSite& site,
                                           const std::function<void()>& afterSizeLookup = {});

// The profile row of the file's pane and drive.
const ContextProfile& profileOf(const ContextFile& file);

// The main control ready for an exchange (device::mainReady): false when
// the port did not open; the port-open message has been shown then.
bool portReady(Window1& w);

}  // namespace file_actions
