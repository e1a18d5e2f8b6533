#pragma once
// What a pane list shows: a device drive's name fields or a desktop folder's
// names, filtered by the pane's extension filter, under the back row; and the
// info list with a device drive's figures.
//
// These routines work on one pane's controls and globals. The pane rebuild,
// the drive popups, the volume popups and the folder navigation all list
// through them, each with its own listing profile.

#include "platform/Volumes.h"
#include "state/Module1.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PaneList;
class Popup;

namespace panes {

// The row above all file rows of a listed pane.
inline const QString kBackRow = QStringLiteral("<--");
// The drive code of a pane that shows the desktop's own disks, in every
// edition.
inline const QString kDesktopCode = QStringLiteral("Mac");
// The filter value that lets every name pass.
inline const QString kAllFiles = QStringLiteral("*.*");

// --- Extension filter ---

// How a desktop name is tested against a filter value such as ".bas".
enum class FilterTest {
    Contains,  // the name contains the filter text
    EndsWith,  // the name ends with the filter text
};

// True when the filter is "*.*" or the name passes the test, letter case
// ignored. The one-letter filters ".A", ".J" and ".P" always test the end of
// the name, so that ".A" does not take in ".ASC".
bool namePassesFilter(const QString& filter, const QString& name, FilterTest test = FilterTest::Contains);
// How a device entry is tested against a filter value such as ".bas".
enum class EntryTest {
    Contains,        // the whole entry (name field and tail) contains the filter text
    ExtensionField,  // characters 9 to 12 of the entry equal the filter
};

// A device directory entry: "*.*", or the entry passes the test, letter case
// ignored; the one-letter filters compare characters 9 to 12 without their
// trailing blanks (".A" lists "PROG    .A  ", not "TEXT    .ASC").
bool entryPassesFilter(const QString& filter, const QString& entry, EntryTest test = EntryTest::Contains);

// --- Device drives ---

// Puts a drive's entries in the order of the list rows made from them (their
// name fields, sorted). Row by row, the first entry not yet taken whose text
// contains the row text is taken, the search for each row starting after the
// entry taken for the row before, going round once. An entry moves with its
// size. When no entry is left for a row, the entries taken so far stand
// first in row order and the rest follow in their previous order: no entry
// and no size is ever lost. Rows beyond the drive's entries are ignored.
void sortIndexByRows(Module1::DriveIndex& index, const QStringList& rows);

// Lists every entry's name field into the list, sorts the list, and puts the
// index in the order of its rows (sortIndexByRows). The list is left holding
// all name fields, sorted and unfiltered.
void sortIndexAsListed(PaneList& list, Module1::DriveIndex& index);

// What a device listing does with a drive whose empty flag is set.
enum class EmptyDrive {
    LeaveList,    // the list keeps whatever rows it has
    BackRowOnly,  // the list shows the back row alone
};

// How a drive is listed into a pane list.
struct DeviceListing {
    EmptyDrive emptyDrive;
    EntryTest entryTest;
    bool backRow;  // the back row on top of the rows
};

// Lists a drive into a pane list: the entries are first put in the list's
// sorted order (sortIndexAsListed), then each entry that passes the filter
// gets its name field as a row, under the back row when the listing has one.
void fillDeviceList(PaneList& list, Module1::DriveIndex& index, const QString& filter, const DeviceListing& how);

// Who fills an info list. Each has its own rule for the floppy's maximum
// memory, for the protect row and for the language (a table beside
// fillInfoList); the protect row is worded by filler, pane and drive.
enum class InfoListFiller {
    PaneRebuild,     // X: at 62464; the protect row on X:
    DrivePopup,      // the same, with its own wording
    Delete,          // X: at its own maximum; the protect row on every drive
    TransferGerman,  // X: at its own maximum; no protect row; German rows in either language
    Transfer,        // X: at its own maximum; no protect row
    TextEditor,      // as the pane rebuild, its protect row worded by the text editor
    SaveAs,          // as the pane rebuild, its protect row worded by the save-as window
    ContextDelete,   // X: at its own maximum; the protect row on X: for the target pane only
    ContextDeleteGerman,  // X: at its own maximum; no protect row; German rows in either language
};

// Fills an info list with the drive's maximum memory, free memory and
// number of files, a protect row while the floppy disk is write-protected,
// each as the filler's rule says, and selects the free-memory row.
void fillInfoList(Popup& info, Module1::DriveCode drive, const Module1::DriveIndex& index, InfoListFiller filler,
                  Module1::PaneId pane);

// --- Desktop folders ---

// True in the two editions that have a path form ("Mac": shell paths,
// "Win": native paths); any other edition resolves no path.
bool editionHasPathForm();
// The items of the folder a pane path names, resolved in the edition's path
// form; nothing when it names no folder.
std::optional<QList<platform::FolderItem>> resolveFolder(const QString& path);

struct DesktopListing {
    bool foldersAlwaysListed;  // a folder gets a row whatever the filter
    FilterTest fileTest;       // how a name is tested against the filter
    bool sorted;               // rows sorted under the back row; otherwise the back row, then the folder's order
};

// Lists the pane's folder (its path and filter) into the list and refills
// the pane's PC folder index with every name of the folder, folders
// included, unfiltered, in the folder's order; names beginning with "." are
// neither indexed nor listed. False when the path names no folder: the list
// is then empty, without the back row, and the index is as it was.
bool listDesktopFolder(PaneList& list, Module1::PaneState& pane, const DesktopListing& how);

}  // namespace panes
