/*
 * Holds, as one compile-time table, what the context file actions of the two panes differ in: the
 * wording of their boxes and log lines, their log steps, their delete settings and the pauses of
 * their file fetches. Named constants come first, so each table line reads as a row of short
 * names. The kRows lambda starts from default rows and fills them one field at a time, through the
 * two column helpers. contextProfileOf picks a row by pane and drive through rowOf. The actions
 * only read the rows, and nothing writes to the table after it is built.
 */
#include "file_actions/ContextProfile.h"

#include "platform/Services.h"
#include "state/Language.h"

#include <array>
#include <type_traits>

namespace file_actions {

namespace {

using Module1::DriveCode;
using Module1::PaneId;
using panes::InfoListFiller;

// A default-built LogSteps keeps the type's own defaults, and the other two set its three fields
// in declaration order, so the order of LogSteps' fields gives the meaning of each true and false
// here.
constexpr LogSteps kScrolledAndRedrawn{};
constexpr LogSteps kScrolledOnly{true, true, false};
constexpr LogSteps kNeitherScrolledNorRedrawn{true, false, false};

// Only the target pane's S1: and S2: rows take kGerman; those same two rows use the germanOnly
// wordings throughout.
constexpr TextMode kPair = TextMode::Pair;
constexpr TextMode kGerman = TextMode::German;

// Only the source pane's X: row finishes the protect toggle in the pause, close, rebuild order;
// every other row rebuilds first.
constexpr ProtectFinish kPauseCloseRebuild = ProtectFinish::PauseCloseRebuild;
constexpr ProtectFinish kRebuildPauseClose = ProtectFinish::RebuildPauseClose;

// Both X: rows get the 3000 setting, and all four card rows get 300.
constexpr device::DeletePauses kDeleteCard = device::fileDeletePauses(300);
constexpr device::DeletePauses kDeleteFloppy = device::fileDeletePauses(3000);
// Every row uses this flag and kSerialPortError, but they stay columns so that each field of
// DeviceDeleteProfile is set on a table line.
constexpr device::EmptyFlags kSetWhenNoneLeft = device::EmptyFlags::SetWhenNoneLeft;
constexpr SendFailureBox kSerialPortError = SendFailureBox::SerialPortError;

// The German filler goes to the target pane's S1: and S2: rows, and kDeleteRows to the other four.
constexpr InfoListFiller kDeleteRows = InfoListFiller::ContextDelete;
constexpr InfoListFiller kDeleteRowsGerman = InfoListFiller::ContextDeleteGerman;

// --- The texts ---

constexpr const char* kInfoSavedAtX = "File saved at       :   ";
// The X: rows label the second and fourth info lines with these file labels, and the card rows
// with the two below.
constexpr const char* kInfoSizeX = "Filesize               :   ";
constexpr const char* kInfoSavedAtCard = "Saved at             :   ";
constexpr const char* kInfoSizeCard = "Capacity              :   ";

// It shares the German text of kDeleteRefusalProtect and differs only in English; only the source
// pane's S1: row uses it.
constexpr Wording kDeleteRefusalWriteProtect{kDeleteRefusalProtect.german,
                                             "File is write protect.\nDelete not possible ."};
// Only the target pane's S1: and S2: rows use the germanOnly wordings built from a pair.
constexpr Wording kDeleteRefusalGerman = germanOnly(kDeleteRefusalProtect);

// The two questions differ only in spelling: kDeleteQuestionReally is used by the source pane's
// S1: row alone, and kDeleteQuestionRealy by the other rows that are not German-only.
constexpr Wording kDeleteQuestionRealy{"%1 wirklich löchen ?", "%1 realy delete ?"};
constexpr Wording kDeleteQuestionReally{"%1 wirklich löschen ?", "%1 Really delete ?"};
constexpr Wording kDeleteQuestionGerman = germanOnly(kDeleteQuestionRealy);

constexpr Wording kDeleteAbortedUncompletedly{"Löschen von %1 abgebrochen .", "File %1 delete uncompletedly ."};
// It keeps the German text of kDeleteAbortedUncompletedly with its own English; only the source
// pane's S1: row uses it.
constexpr Wording kDeleteAbortedOf{kDeleteAbortedUncompletedly.german, "Delete of %1 aborted ."};
constexpr Wording kDeleteAbortedGerman = germanOnly(kDeleteAbortedUncompletedly);

// It keeps the German text of kDeleteDoneSuccessful; only the source pane's S1: row uses it.
constexpr Wording kDeleteDoneFinished{kDeleteDoneSuccessful.german, "Delete of %1 is finished ."};
constexpr Wording kDeleteDoneGerman = germanOnly(kDeleteDoneSuccessful);

constexpr Wording kRenameRefusalProtect{"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .",
                                        "File protect .\nRename not possibly ."};
// Only the source pane's S1: row uses this English text.
constexpr Wording kRenameRefusalWriteProtect{kRenameRefusalProtect.german,
                                             "File is write protect.\nRename not possibly ."};
// It differs from kRenameRefusalProtect only in its German text's capital letter and keeps the
// same English; only the target pane's X: row uses it.
constexpr Wording kRenameRefusalCapital{"Datei ist Schreibgeschützt.\nUmbenennen nicht möglich .",
                                        kRenameRefusalProtect.english};
constexpr Wording kRenameRefusalGerman = germanOnly(kRenameRefusalProtect);

constexpr Wording kPrintDone{"Druck von %1 beendet .", "Printing %1 are successful ."};
constexpr Wording kPrintDoneGerman = germanOnly(kPrintDone);

constexpr Wording kProtectRemoveQuestion{"%1 Schreibschutz entfernen ?", "%1 protect remove ?"};
// All three target pane rows ask this English question, while the source rows ask
// kProtectRemoveQuestion.
constexpr Wording kProtectDeletingQuestion{kProtectRemoveQuestion.german, "%1 protect deleting ?"};
constexpr Wording kProtectSetQuestion{"%1 Schreibschutz setzen ?", "%1 protect activating ?"};
// Among the set questions, only the target pane's S2: row takes the German-only one.
constexpr Wording kProtectSetQuestionGerman = germanOnly(kProtectSetQuestion);
constexpr Wording kProtectRemovedLog{"Schreibschutz %1 enfernt .", "protect %1 removed ."};
// All three target rows, X: included, log with the German-only wordings, although the target X:
// row's other wordings are pairs.
constexpr Wording kProtectRemovedLogGerman = germanOnly(kProtectRemovedLog);
constexpr Wording kProtectSetLog{"Schreibschutz %1 gesetzt .", "protect %1 activated ."};
constexpr Wording kProtectSetLogGerman = germanOnly(kProtectSetLog);

constexpr const char* kTransfer = "Transfer ";
// This differs from kTransfer by one trailing blank, which the step text keeps, because verb is
// used blanks included.
constexpr const char* kTransferWide = "Transfer  ";

// --- The table ---

// The six rows: the source pane's S1:, S2:, X:, then the target pane's.
constexpr int kRowCount = 6;
using Rows = std::array<ContextProfile, kRowCount>;
// T is deduced from the member pointer alone, and each braced list then converts to an array of
// that T, so 300 fills a qint64 field and a string literal fills a const char* field.
template <class T>
using PerRow = std::type_identity_t<std::array<T, kRowCount>>;

// The row is the pane's base (0 for Quelle, else 3) plus the drive's number, so the table's column
// order relies on S1:, S2:, X: converting to 0, 1, 2. For example, the target pane's X: gives 3 +
// 2 = 5.
constexpr int rowOf(PaneId pane, DriveCode drive)
{
    return (pane == PaneId::Quelle ? 0 : 3) + static_cast<int>(drive);
}

// One field, its value in every row.
template <class T>
constexpr void column(Rows& rows, T ContextProfile::*field, const PerRow<T>& values)
{
    // The values are taken by position, so a table line must list them in the same pane and drive
    // order as the header comment above it.
    for (int i = 0; i < kRowCount; ++i)
        rows[i].*field = values[i];
}

// One field of a part of the row (a fetch, the delete), its value in every
// row. The field may be one the part takes from its base.
template <class S, class B, class T>
    requires std::is_base_of_v<B, S>
constexpr void column(Rows& rows, S ContextProfile::*part, T B::*field, const PerRow<T>& values)
{
    // This parses as (rows[i].*part).*field: the member pointer of base B is applied to the part
    // of type S, which the requires clause lets derive from B, so FetchSite can fill the fields of
    // its FetchPauses base.
    for (int i = 0; i < kRowCount; ++i)
        rows[i].*part.*field = values[i];
}

// Every field of every row, one line a field: two rows differ exactly where
// their columns on a line do.
constexpr Rows kRows = [] {
    using P = ContextProfile;
    using F = FetchSite;
    using D = DeviceDeleteProfile;
    // Each row starts value-initialized from ContextProfile's member defaults, and every field of
    // ContextProfile itself then gets a line. A line with fewer than six values still compiles and
    // leaves its last rows value-initialized, so every line must be padded to six.
    Rows r{};
    // clang-format off
    //                                                     source pane                                                                           target pane
    //                                                     S1:                         S2:                          X:                           S1:                         S2:                         X:
    column(r, &P::infoMode,                           {kPair,                      kPair,                       kPair,                       kGerman,                    kGerman,                    kPair});
    column(r, &P::infoSavedAtEnglish,                 {kInfoSavedAtCard,           kInfoSavedAtCard,            kInfoSavedAtX,               kInfoSavedAtCard,           kInfoSavedAtCard,           kInfoSavedAtX});
    column(r, &P::infoSizeEnglish,                    {kInfoSizeCard,              kInfoSizeCard,               kInfoSizeX,                  kInfoSizeCard,              kInfoSizeCard,              kInfoSizeX});
    // Only the source pane's S1: row returns true when the info handler shows no box.
    column(r, &P::infoHandledWithoutBox,              {true,                       false,                       false,                       false,                      false,                      false});

    column(r, &P::deleting, &D::refusal,              {kDeleteRefusalWriteProtect, kDeleteRefusalProtect,       kDeleteRefusalProtect,       kDeleteRefusalGerman,       kDeleteRefusalGerman,       kDeleteRefusalProtect});
    column(r, &P::deleting, &D::question,             {kDeleteQuestionReally,      kDeleteQuestionRealy,        kDeleteQuestionRealy,        kDeleteQuestionGerman,      kDeleteQuestionGerman,      kDeleteQuestionRealy});
    column(r, &P::deleting, &D::aborted,              {kDeleteAbortedOf,           kDeleteAbortedUncompletedly, kDeleteAbortedUncompletedly, kDeleteAbortedGerman,       kDeleteAbortedGerman,       kDeleteAbortedUncompletedly});
    column(r, &P::deleting, &D::done,                 {kDeleteDoneFinished,        kDeleteDoneSuccessful,       kDeleteDoneSuccessful,       kDeleteDoneGerman,          kDeleteDoneGerman,          kDeleteDoneSuccessful});
    // The target pane's S1: and S2: rows log with neither step, and its X: row scrolls only; all
    // source rows scroll and redraw.
    column(r, &P::deleting, &D::log,                  {kScrolledAndRedrawn,        kScrolledAndRedrawn,         kScrolledAndRedrawn,         kNeitherScrolledNorRedrawn, kNeitherScrolledNorRedrawn, kScrolledOnly});
    column(r, &P::deleting, &D::pauses,               {kDeleteCard,                kDeleteCard,                 kDeleteFloppy,               kDeleteCard,                kDeleteCard,                kDeleteFloppy});
    column(r, &P::deleting, &D::emptyFlags,           {kSetWhenNoneLeft,           kSetWhenNoneLeft,            kSetWhenNoneLeft,            kSetWhenNoneLeft,           kSetWhenNoneLeft,           kSetWhenNoneLeft});
    column(r, &P::deleting, &D::infoRows,             {kDeleteRows,                kDeleteRows,                 kDeleteRows,                 kDeleteRowsGerman,          kDeleteRowsGerman,          kDeleteRows});
    column(r, &P::deleting, &D::sendFailure,          {kSerialPortError,           kSerialPortError,            kSerialPortError,            kSerialPortError,           kSerialPortError,           kSerialPortError});
    // The busy window, the relisting and the row selection are the same in all six rows.
    column(r, &P::deleting, &D::busyWindow,           {true,                       true,                        true,                        true,                       true,                       true});
    column(r, &P::deleting, &D::relistRows,           {true,                       true,                        true,                        true,                       true,                       true});
    column(r, &P::deleting, &D::rowSelection,         {false,                      false,                       false,                       false,                      false,                      false});

    // The rename refusal follows the same split as the delete refusal, except that the target
    // pane's X: row takes the capital-letter variant.
    column(r, &P::renameRefusal,                      {kRenameRefusalWriteProtect, kRenameRefusalProtect,       kRenameRefusalProtect,       kRenameRefusalGerman,       kRenameRefusalGerman,       kRenameRefusalCapital});

    column(r, &P::printDone,                          {kPrintDone,                 kPrintDone,                  kPrintDone,                  kPrintDoneGerman,           kPrintDoneGerman,           kPrintDone});
    // Only the source pane's rows scroll and redraw after a print, and all three target rows do
    // neither.
    column(r, &P::printLog,                           {kScrolledAndRedrawn,        kScrolledAndRedrawn,         kScrolledAndRedrawn,         kNeitherScrolledNorRedrawn, kNeitherScrolledNorRedrawn, kNeitherScrolledNorRedrawn});

    column(r, &P::protectRemoveQuestion,              {kProtectRemoveQuestion,     kProtectRemoveQuestion,      kProtectRemoveQuestion,      kProtectDeletingQuestion,   kProtectDeletingQuestion,   kProtectDeletingQuestion});
    column(r, &P::protectSetQuestion,                 {kProtectSetQuestion,        kProtectSetQuestion,         kProtectSetQuestion,         kProtectSetQuestion,        kProtectSetQuestionGerman,  kProtectSetQuestion});
    column(r, &P::protectRemovedLog,                  {kProtectRemovedLog,         kProtectRemovedLog,          kProtectRemovedLog,          kProtectRemovedLogGerman,   kProtectRemovedLogGerman,   kProtectRemovedLogGerman});
    column(r, &P::protectSetLog,                      {kProtectSetLog,             kProtectSetLog,              kProtectSetLog,              kProtectSetLogGerman,       kProtectSetLogGerman,       kProtectSetLogGerman});
    // The protect log follows the same split as the print log.
    column(r, &P::protectLog,                         {kScrolledAndRedrawn,        kScrolledAndRedrawn,         kScrolledAndRedrawn,         kNeitherScrolledNorRedrawn, kNeitherScrolledNorRedrawn, kNeitherScrolledNorRedrawn});
    // The source pane's X: row alone pauses and closes the busy window before the panes are
    // rebuilt.
    column(r, &P::protectFinish,                      {kRebuildPauseClose,         kRebuildPauseClose,          kPauseCloseRebuild,          kRebuildPauseClose,         kRebuildPauseClose,         kRebuildPauseClose});

    column(r, &P::printFetch, &F::beforeOutcopy,      {300,                        300,                         300,                         300,                        300,                        300});
    column(r, &P::printFetch, &F::afterOutcopy,       {300,                        300,                         300,                         300,                        300,                        300});
    column(r, &P::printFetch, &F::afterName,          {300,                        300,                         300,                         300,                        300,                        300});
    // The X: rows wait 3000 after the drive line and poll every 2000, and the card rows wait 1500
    // and poll every 500; the other pauses are the same in every row.
    column(r, &P::printFetch, &F::afterDriveLine,     {1500,                       1500,                        3000,                        1500,                       1500,                       3000});
    column(r, &P::printFetch, &F::poll,               {500,                        500,                         2000,                        500,                        500,                        2000});
    column(r, &P::printFetch, &F::closing,            {100,                        100,                         100,                         100,                        100,                        100});
    column(r, &P::printFetch, &F::verb,               {kTransferWide,              kTransferWide,               kTransferWide,               kTransferWide,              kTransferWide,              kTransferWide});

    // The ASCII open sends without a pause before OUTCOPY in every row, and uses 150 after OUTCOPY
    // and after the name.
    column(r, &P::openAsciiFetch, &F::beforeOutcopy,  {0,                          0,                           0,                           0,                          0,                          0});
    column(r, &P::openAsciiFetch, &F::afterOutcopy,   {150,                        150,                         150,                         150,                        150,                        150});
    column(r, &P::openAsciiFetch, &F::afterName,      {150,                        150,                         150,                         150,                        150,                        150});
    // The X: rows wait 5500 after the drive line and poll every 2800, against 1000 and 200 for
    // card rows.
    column(r, &P::openAsciiFetch, &F::afterDriveLine, {1000,                       1000,                        5500,                        1000,                       1000,                       5500});
    column(r, &P::openAsciiFetch, &F::poll,           {200,                        200,                         2800,                        200,                        200,                        2800});
    column(r, &P::openAsciiFetch, &F::closing,        {100,                        100,                         100,                         100,                        100,                        100});
    // Unlike the other fetches, the verb varies here: the source S1:, source X: and target S1:
    // rows take the narrower kTransfer.
    column(r, &P::openAsciiFetch, &F::verb,           {kTransfer,                  kTransferWide,               kTransfer,                   kTransfer,                  kTransferWide,              kTransferWide});

    // The hex open splits by pane: the source rows use 300 before and after OUTCOPY and after the
    // name, and the target rows use 0 and 150, as the ASCII open does.
    column(r, &P::openHexFetch, &F::beforeOutcopy,    {300,                        300,                         300,                         0,                          0,                          0});
    column(r, &P::openHexFetch, &F::afterOutcopy,     {300,                        300,                         300,                         150,                        150,                        150});
    column(r, &P::openHexFetch, &F::afterName,        {300,                        300,                         300,                         150,                        150,                        150});
    // The source pane's S1: row waits 1500 and polls every 500, as its print fetch does, and the
    // source S2: row takes the card values of the ASCII open.
    column(r, &P::openHexFetch, &F::afterDriveLine,   {1500,                       1000,                        5500,                        1000,                       1000,                       5500});
    column(r, &P::openHexFetch, &F::poll,             {500,                        200,                         2800,                        200,                        200,                        2800});
    column(r, &P::openHexFetch, &F::closing,          {100,                        100,                         100,                         100,                        100,                        100});
    column(r, &P::openHexFetch, &F::verb,             {kTransferWide,              kTransferWide,               kTransferWide,               kTransferWide,              kTransferWide,              kTransferWide});
    // clang-format on
    return r;
}();

}  // namespace

// The reference points into kRows, which has static storage at namespace scope, so a caller may
// hold it for the rest of the program.
const ContextProfile& contextProfileOf(PaneId pane, DriveCode drive)
{
    return kRows[rowOf(pane, drive)];
}

}  // namespace file_actions
