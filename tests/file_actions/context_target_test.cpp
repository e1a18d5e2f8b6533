// The context actions of the target pane, side by side with the source
// pane's: the same routines, with the texts, log steps, pauses and step
// orders of each pane and drive. The main window is connected to the
// simulated device on the virtual line.

#include "PaneContextBench.h"

#include "editor/WindowAscEdit.h"
#include "main_window/WindowBusy.h"
#include "panes/BrowsingRows.h"

#include <QFile>
#include <QPushButton>

#include <optional>
#include <tuple>

namespace {

using context_testing::PaneContextBench;
using delete_testing::StoredFile;
using Module1::DriveCode;
using Module1::PaneId;

// Every value other than `Quelle` counts as the target pane.
const char* paneName(PaneId id) { return id == PaneId::Quelle ? "Quelle" : "Ziel"; }
// Every drive other than X and S1 is named "S2". The tests also build the expected write line,
// such as "S1:", from this name.
const char* driveName(DriveCode d) { return d == DriveCode::X ? "X" : d == DriveCode::S1 ? "S1" : "S2"; }

// A text as the user is shown it: German and English under the language
// tests, or German only (english null) whatever `Language` holds.
struct Said {
    const char* german;
    const char* english = nullptr;
};

// When the text has no English, the German text is returned for any language. When it has both,
// "ger" and "eng" choose one, and any other language such as "fra" gives no text, so no box is
// expected.
std::optional<QString> textFor(const Said& said, const QString& language)
{
    if (!said.english)
        return QString::fromUtf8(said.german);
    if (language == QLatin1String("ger"))
        return QString::fromUtf8(said.german);
    if (language == QLatin1String("eng"))
        return QString::fromUtf8(said.english);
    return std::nullopt;
}

// A box text, or none.
QStringList boxFor(const Said& said, const QString& language, const char* kind = "box ")
{
    const std::optional<QString> text = textFor(said, language);
    return text ? QStringList{QString::fromLatin1(kind) + *text} : QStringList{};
}

// --- The rows of both panes ---

struct TextRow {
    // One text expected for a pane and drive; the tables hold one row for each of the six pairs.
    PaneId pane;
    DriveCode drive;
    Said said;
};

// `scrolled` and `redrawn` are what the log is expected to do after the line is written.
// `expectLog` checks them only when a line is expected.
struct LogRow {
    PaneId pane;
    DriveCode drive;
    Said said;
    bool scrolled;
    bool redrawn;
};

// A linear search by pane and drive. A pair that is missing records a failure and returns the
// first row, so the calling test still runs on to its other checks.
template <typename Row, size_t N>
const Row& rowOf(const Row (&rows)[N], PaneId pane, DriveCode drive)
{
    for (const Row& r : rows) {
        if (r.pane == pane && r.drive == drive)
            return r;
    }
    ADD_FAILURE() << "no row";
    return rows[0];
}

// These short aliases keep the rows of each table on one line.
constexpr PaneId Q = PaneId::Quelle;
constexpr PaneId Z = PaneId::Ziel;
constexpr DriveCode X = DriveCode::X;
constexpr DriveCode S1 = DriveCode::S1;
constexpr DriveCode S2 = DriveCode::S2;

// The Info box of "MORVO   .DAT,  12/13/26", 100 bytes.
constexpr const char* kInfoGerman =
    "Name                 :   MORVO   .DAT\nGespeichert am  :   12/13/26\nSchreibschutz    :    \n"
    "Größe                 :   100 KB";
// X: uses "File saved at" and "Filesize", while the cards S1: and S2: use "Saved at" and
// "Capacity". The German box is the same on every drive.
constexpr const char* kInfoEnglishX =
    "Name                 :   MORVO   .DAT\nFile saved at       :   12/13/26\nprotect              :    \n"
    "Filesize               :   100 KB";
constexpr const char* kInfoEnglishCard =
    "Name                 :   MORVO   .DAT\nSaved at             :   12/13/26\nprotect              :    \n"
    "Capacity              :   100 KB";

// `resultWithoutBox` is the result of the Info pick when no box is shown, that is, in a language
// with no texts. Only the source pane on S1: returns true then.
struct InfoRow {
    PaneId pane;
    DriveCode drive;
    Said said;
    bool resultWithoutBox;
};
// On the target pane, S1: and S2: have only German info texts, so those two show the German box in
// every language.
const InfoRow kInfo[] = {
    {Q, X, {kInfoGerman, kInfoEnglishX}, false},
    {Q, S1, {kInfoGerman, kInfoEnglishCard}, true},
    {Q, S2, {kInfoGerman, kInfoEnglishCard}, false},
    {Z, X, {kInfoGerman, kInfoEnglishX}, false},
    {Z, S1, {kInfoGerman}, false},
    {Z, S2, {kInfoGerman}, false},
};

// The delete refusal is the same German text everywhere. The English text on S1: of the source
// pane differs from the other drives.
const TextRow kDeleteRefusal[] = {
    {Q, X, {"Datei ist schreibgeschützt.\nLöschen nicht möglich .", "File protect .\nDelete not possibly ."}},
    {Q, S1, {"Datei ist schreibgeschützt.\nLöschen nicht möglich .", "File is write protect.\nDelete not possible ."}},
    {Q, S2, {"Datei ist schreibgeschützt.\nLöschen nicht möglich .", "File protect .\nDelete not possibly ."}},
    {Z, X, {"Datei ist schreibgeschützt.\nLöschen nicht möglich .", "File protect .\nDelete not possibly ."}},
    {Z, S1, {"Datei ist schreibgeschützt.\nLöschen nicht möglich ."}},
    {Z, S2, {"Datei ist schreibgeschützt.\nLöschen nicht möglich ."}},
};

// The target pane on X: writes "Schreibgeschützt" with a capital S, so its refusal text does not
// match the source pane's.
const TextRow kRenameRefusal[] = {
    {Q, X, {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .", "File protect .\nRename not possibly ."}},
    {Q, S1, {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .", "File is write protect.\nRename not possibly ."}},
    {Q, S2, {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich .", "File protect .\nRename not possibly ."}},
    {Z, X, {"Datei ist Schreibgeschützt.\nUmbenennen nicht möglich .", "File protect .\nRename not possibly ."}},
    {Z, S1, {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich ."}},
    {Z, S2, {"Datei ist schreibgeschützt.\nUmbenennen nicht möglich ."}},
};

// The question shows the padded name. Only the source pane on S1: has its own German and English
// text, and the target pane's cards ask in German only.
const TextRow kDeleteQuestion[] = {
    {Q, X, {"MORVO   .DAT wirklich löchen ?", "MORVO   .DAT realy delete ?"}},
    {Q, S1, {"MORVO   .DAT wirklich löschen ?", "MORVO   .DAT Really delete ?"}},
    {Q, S2, {"MORVO   .DAT wirklich löchen ?", "MORVO   .DAT realy delete ?"}},
    {Z, X, {"MORVO   .DAT wirklich löchen ?", "MORVO   .DAT realy delete ?"}},
    {Z, S1, {"MORVO   .DAT wirklich löchen ?"}},
    {Z, S2, {"MORVO   .DAT wirklich löchen ?"}},
};

// The aborted line shows the padded name. On the target pane, X: scrolls the log without redrawing
// it, and the cards do neither.
const LogRow kDeleteAborted[] = {
    {Q, X, {"Löschen von MORVO   .DAT abgebrochen .", "File MORVO   .DAT delete uncompletedly ."}, true, true},
    {Q, S1, {"Löschen von MORVO   .DAT abgebrochen .", "Delete of MORVO   .DAT aborted ."}, true, true},
    {Q, S2, {"Löschen von MORVO   .DAT abgebrochen .", "File MORVO   .DAT delete uncompletedly ."}, true, true},
    {Z, X, {"Löschen von MORVO   .DAT abgebrochen .", "File MORVO   .DAT delete uncompletedly ."}, true, false},
    {Z, S1, {"Löschen von MORVO   .DAT abgebrochen ."}, false, false},
    {Z, S2, {"Löschen von MORVO   .DAT abgebrochen ."}, false, false},
};

// The done line shows the bare name, unlike the aborted line.
const LogRow kDeleteDone[] = {
    {Q, X, {"Löschen von MORVO.DAT beendet .", "MORVO.DAT deleting was successful ."}, true, true},
    {Q, S1, {"Löschen von MORVO.DAT beendet .", "Delete of MORVO.DAT is finished ."}, true, true},
    {Q, S2, {"Löschen von MORVO.DAT beendet .", "MORVO.DAT deleting was successful ."}, true, true},
    {Z, X, {"Löschen von MORVO.DAT beendet .", "MORVO.DAT deleting was successful ."}, true, false},
    {Z, S1, {"Löschen von MORVO.DAT beendet ."}, false, false},
    {Z, S2, {"Löschen von MORVO.DAT beendet ."}, false, false},
};

// The info list the delete leaves, for 2 files and 31232 bytes free of
// 32768 on S1: and S2:; X: at its own maximum.
struct InfoListRow {
    PaneId pane;
    DriveCode drive;
    // When set, the delete's info list is German whatever the language; this holds only for the
    // target pane's cards.
    bool germanOnly;
};
const InfoListRow kDeleteInfoList[] = {
    {Q, X, false}, {Q, S1, false}, {Q, S2, false}, {Z, X, false}, {Z, S1, true}, {Z, S2, true},
};

// Printing scrolls and redraws the log only from the source pane.
const LogRow kPrintDone[] = {
    {Q, X, {"Druck von MORVO.DAT beendet .", "Printing MORVO.DAT are successful ."}, true, true},
    {Q, S1, {"Druck von MORVO.DAT beendet .", "Printing MORVO.DAT are successful ."}, true, true},
    {Q, S2, {"Druck von MORVO.DAT beendet .", "Printing MORVO.DAT are successful ."}, true, true},
    {Z, X, {"Druck von MORVO.DAT beendet .", "Printing MORVO.DAT are successful ."}, false, false},
    {Z, S1, {"Druck von MORVO.DAT beendet ."}, false, false},
    {Z, S2, {"Druck von MORVO.DAT beendet ."}, false, false},
};

// Only the target pane on S2: asks in German alone, so it still asks the question under "fra".
const TextRow kProtectSetQuestion[] = {
    {Q, X, {"SECOND.DAT Schreibschutz setzen ?", "SECOND.DAT protect activating ?"}},
    {Q, S1, {"SECOND.DAT Schreibschutz setzen ?", "SECOND.DAT protect activating ?"}},
    {Q, S2, {"SECOND.DAT Schreibschutz setzen ?", "SECOND.DAT protect activating ?"}},
    {Z, X, {"SECOND.DAT Schreibschutz setzen ?", "SECOND.DAT protect activating ?"}},
    {Z, S1, {"SECOND.DAT Schreibschutz setzen ?", "SECOND.DAT protect activating ?"}},
    {Z, S2, {"SECOND.DAT Schreibschutz setzen ?"}},
};

// The target pane asks "protect deleting" in English where the source pane asks "protect remove".
const TextRow kProtectRemoveQuestion[] = {
    {Q, X, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect remove ?"}},
    {Q, S1, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect remove ?"}},
    {Q, S2, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect remove ?"}},
    {Z, X, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect deleting ?"}},
    {Z, S1, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect deleting ?"}},
    {Z, S2, {"SECOND.DAT Schreibschutz entfernen ?", "SECOND.DAT protect deleting ?"}},
};

// On the target pane the setting's log line is German on every drive and in every language.
const LogRow kProtectSetLog[] = {
    {Q, X, {"Schreibschutz SECOND.DAT gesetzt .", "protect SECOND.DAT activated ."}, true, true},
    {Q, S1, {"Schreibschutz SECOND.DAT gesetzt .", "protect SECOND.DAT activated ."}, true, true},
    {Q, S2, {"Schreibschutz SECOND.DAT gesetzt .", "protect SECOND.DAT activated ."}, true, true},
    {Z, X, {"Schreibschutz SECOND.DAT gesetzt ."}, false, false},
    {Z, S1, {"Schreibschutz SECOND.DAT gesetzt ."}, false, false},
    {Z, S2, {"Schreibschutz SECOND.DAT gesetzt ."}, false, false},
};

const LogRow kProtectRemovedLog[] = {
    {Q, X, {"Schreibschutz SECOND.DAT enfernt .", "protect SECOND.DAT removed ."}, true, true},
    {Q, S1, {"Schreibschutz SECOND.DAT enfernt .", "protect SECOND.DAT removed ."}, true, true},
    {Q, S2, {"Schreibschutz SECOND.DAT enfernt .", "protect SECOND.DAT removed ."}, true, true},
    {Z, X, {"Schreibschutz SECOND.DAT enfernt ."}, false, false},
    {Z, S1, {"Schreibschutz SECOND.DAT enfernt ."}, false, false},
    {Z, S2, {"Schreibschutz SECOND.DAT enfernt ."}, false, false},
};

// The write-protect toggle's last steps: the panes rebuilt while the busy
// window is still shown, before the last pause; or the last pause, the busy
// window closed, then the rebuild.
struct FinishRow {
    // `rebuildFirst` is true when the panes are rebuilt while the busy window is still shown. Only
    // the source pane on X: closes the window first.
    PaneId pane;
    DriveCode drive;
    bool rebuildFirst;
};
const FinishRow kProtectFinish[] = {
    {Q, X, false}, {Q, S1, true}, {Q, S2, true}, {Z, X, true}, {Z, S1, true}, {Z, S2, true},
};

// --- The bench of one pane, drive and language ---

constexpr const char* kMorvo = "MORVO   .DAT";
// LOCKED.DAT is put on the drive with ",P", so it is the protected file that every delete and
// rename refuses.
constexpr const char* kLocked = "LOCKED  .DAT";
// SECOND.DAT is the file whose flag is toggled, set first and then removed.
constexpr const char* kSecond = "SECOND  .DAT";

// Each bench holds three files: MORVO.DAT with 100 bytes, LOCKED.DAT with 50 bytes and protected,
// and SECOND.DAT with 20 bytes. The drive's maximum is 32768, and one pane shows the drive in one
// language.
class CaseBench : public PaneContextBench {
public:
    CaseBench(PaneId pane, DriveCode drive, const char* language) : pane_(pane), drive_(drive)
    {
        putFiles(drive, {{"MORVO.DAT", 100}, {"LOCKED.DAT", 50, ",P 12/13/26"}, {"SECOND.DAT", 20}});
        // The maximum is set on the simulated drive before the connect, so the program's drive
        // state holds it.
        sim.model().drive(drive).maxMemory = 32768;
        connect();
        Module1::Language = QString::fromLatin1(language);
        show(pane, drive);
        watchLog();
        watchRebuilds(pane);
    }
    // Picks the caption for the row with this text, it alone selected.
    bool pickFor(const char* rowText, const QString& caption)
    {
        // A row that is missing gives -1, which the expectation flags before the selection.
        const qsizetype row = rows(pane_).indexOf(QString::fromLatin1(rowText));
        EXPECT_GE(row, 0) << "no row " << rowText;
        selectOnly(pane_, {row});
        return pick(pane_, caption);
    }
    QStringList said() const
    {
        // The boxes come first and the questions after them, which is the order that `boxFor`
        // results are compared in.
        QStringList shown = linesStartingWith(QStringLiteral("box "));
        shown << linesStartingWith(QStringLiteral("ask"));
        return shown;
    }
    QStringList written() const { return linesStartingWith(QStringLiteral("write ")); }

    PaneId pane_;
    DriveCode drive_;
};

// A log line as its row says, with the steps that follow it.
void expectLog(const CaseBench& b, const LogRow& row, const QString& language)
{
    const std::optional<QString> text = textFor(row.said, language);
    EXPECT_EQ(b.logged(), text ? QStringList{*text} : QStringList{});
    if (!text)
        return;
    EXPECT_EQ(b.logScrolled(), row.scrolled) << "scrolled";
    EXPECT_EQ(b.logRedrawn(), row.redrawn) << "redrawn";
}

// Each case is one pane, one drive and one language from "ger", "eng" and "fra".
class BothPanes : public ::testing::TestWithParam<std::tuple<PaneId, DriveCode, const char*>> {};

TEST_P(BothPanes, EachActionShowsAndLogsItsPanesTexts)
{
    const auto [pane, drive, lang] = GetParam();
    const QString language = QString::fromLatin1(lang);
    CaseBench b(pane, drive, lang);
    // The entries are listed in the order LOCKED, MORVO, SECOND, not in the order `putFiles` gave
    // them. MORVO.DAT and SECOND.DAT are dated but have a blank at the flag.
    ASSERT_EQ(testing_support::entriesOf(drive),
              (QList<testing_support::DriveEntry>{{"LOCKED  .DAT,P 12/13/26", 50},
                                                  {"MORVO   .DAT,  12/13/26", 100},
                                                  {"SECOND  .DAT,  12/13/26", 20}}));

    // Info: the box, or none.
    {
        SCOPED_TRACE("Info");
        const InfoRow& row = rowOf(kInfo, pane, drive);
        const bool result = b.pickFor(kMorvo, QStringLiteral("Info"));
        const QStringList box = boxFor(row.said, language);
        EXPECT_EQ(b.said(), box);
        // A box makes the Info pick return false. Without a box, for example on the source pane's
        // S1: in "fra", the table's value is used, which there is true.
        EXPECT_EQ(result, box.isEmpty() ? row.resultWithoutBox : false);
        EXPECT_TRUE(b.written().isEmpty());
    }
    // Delete and Rename of a write-protected file: the refusal only.
    {
        SCOPED_TRACE("Delete refusal");
        EXPECT_FALSE(b.pickFor(kLocked, QStringLiteral("Delete")));
        EXPECT_EQ(b.said(), boxFor(rowOf(kDeleteRefusal, pane, drive).said, language));
        EXPECT_TRUE(b.written().isEmpty());
        EXPECT_TRUE(b.logged().isEmpty());
    }
    {
        SCOPED_TRACE("Rename refusal");
        EXPECT_FALSE(b.pickFor(kLocked, QStringLiteral("Rename")));
        EXPECT_EQ(b.said(), boxFor(rowOf(kRenameRefusal, pane, drive).said, language));
        // `Remove` stays 0, so the refused rename started no edit of the row.
        EXPECT_EQ(b.w->Remove, 0);
    }
    // Delete answered No: the question and the aborted line.
    const QStringList question = boxFor(rowOf(kDeleteQuestion, pane, drive).said, language, "ask-plain ");
    {
        SCOPED_TRACE("Delete No");
        // An answer is queued only when a question is expected, because `allAnswersUsed` at the
        // end fails on any answer left over.
        if (!question.isEmpty())
            b.env.dialogs.answerYesNo(false);
        EXPECT_FALSE(b.pickFor(kMorvo, QStringLiteral("Delete")));
        EXPECT_EQ(b.said(), question);
        EXPECT_TRUE(b.written().isEmpty());
        if (!question.isEmpty())
            expectLog(b, rowOf(kDeleteAborted, pane, drive), language);
        else
            EXPECT_TRUE(b.logged().isEmpty());
    }
    // Print into a PDF file: the log line after the first page.
    {
        SCOPED_TRACE("Print");
        // The PDF goes into a temporary folder, and the checks then confirm that the printer
        // dialog's answers were used and the file was written.
        QTemporaryDir out;
        b.env.dialogs.answerPrint(true);
        b.env.dialogs.answerPrintToPdf(out.filePath(QStringLiteral("job.pdf")));
        EXPECT_FALSE(b.pickFor(kMorvo, QStringLiteral("Print")));
        EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
        EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("job.pdf"))));
        expectLog(b, rowOf(kPrintDone, pane, drive), language);
    }
    // Delete answered Yes: the file goes, the info list and the done line.
    if (!question.isEmpty()) {
        SCOPED_TRACE("Delete Yes");
        b.env.dialogs.answerYesNo(true);
        EXPECT_FALSE(b.pickFor(kMorvo, QStringLiteral("Delete")));
        EXPECT_EQ(b.said(), question);
        // The delete writes "DELETE", the bare name and the drive line. It writes no flag line,
        // unlike the toggle.
        EXPECT_EQ(b.written(), (QStringList{"write DELETE", "write MORVO.DAT",
                                            QStringLiteral("write %1:").arg(driveName(drive))}));
        expectLog(b, rowOf(kDeleteDone, pane, drive), language);
        // The delete's own info list, before the rebuild replaced it.
        const qint64 free = Module1::drive(drive).mem;
        const qint64 max = Module1::drive(drive).status;
        // German is used either because the row says so or because the language is "ger". English
        // is used otherwise, including "fra".
        const bool german = rowOf(kDeleteInfoList, pane, drive).germanOnly || language == QLatin1String("ger");
        const QStringList infoRows =
            german ? QStringList{QStringLiteral("Max. Speicher : %1").arg(max), QStringLiteral("Freier Speicher: %1").arg(free),
                                 QStringLiteral("Anzahl Files    : 2")}
                   : QStringList{QStringLiteral("Max. Memory : %1").arg(max), QStringLiteral("Free Memory: %1").arg(free),
                                 QStringLiteral("Number of Files : 2")};
        ASSERT_FALSE(b.infoFills().isEmpty());
        // `infoFills` keeps every fill in order, so the first one is the delete's own list, as it
        // was before the rebuild wrote another.
        EXPECT_EQ(b.infoFills().first(), infoRows);
    }
    // The write-protect toggle, set and then removed.
    {
        SCOPED_TRACE("protect set");
        const QStringList setQuestion = boxFor(rowOf(kProtectSetQuestion, pane, drive).said, language, "ask-plain ");
        if (!setQuestion.isEmpty())
            b.env.dialogs.answerYesNo(true);
        const bool result = b.pickFor(kSecond, QStringLiteral("protect"));
        EXPECT_EQ(b.said(), setQuestion);
        // With no question, the toggle does nothing and returns true. The `return` ends the test
        // there, so the removal and the final answer check do not run.
        if (setQuestion.isEmpty()) {
            EXPECT_TRUE(result);
            EXPECT_TRUE(b.written().isEmpty());
            return;
        }
        EXPECT_FALSE(result);
        // The setting writes "P" as its fourth line.
        EXPECT_EQ(b.written(), (QStringList{"write SET", "write SECOND.DAT", QStringLiteral("write %1:").arg(driveName(drive)),
                                                   "write P"}));
        expectLog(b, rowOf(kProtectSetLog, pane, drive), language);
        const QList<qint64> pauses = b.pickPauses();
        ASSERT_GE(pauses.size(), 6);
        // The last six pauses are 300 ms before each of the four writes, 1000 ms and 100 ms.
        EXPECT_EQ(pauses.mid(pauses.size() - 6), (QList<qint64>{300, 300, 300, 300, 1000, 100}));
        ASSERT_FALSE(b.rebuilds().isEmpty());
        const bool rebuildFirst = rowOf(kProtectFinish, pane, drive).rebuildFirst;
        EXPECT_EQ(b.rebuilds().first().busyShown, rebuildFirst);
        // Where the rebuild comes first, every pause but the last 100 ms comes before it;
        // otherwise all of them do. With seven recorded pauses, that is 6 or 7.
        EXPECT_EQ(b.rebuilds().first().pausesBefore, rebuildFirst ? pauses.size() - 1 : pauses.size());
        EXPECT_EQ(existing<WindowBusy>(), nullptr);
    }
    {
        SCOPED_TRACE("protect removed");
        const QStringList removeQuestion = boxFor(rowOf(kProtectRemoveQuestion, pane, drive).said, language, "ask-plain ");
        if (!removeQuestion.isEmpty())
            b.env.dialogs.answerYesNo(true);
        // The German caption is picked whatever the language, so it picks the same toggle as
        // "protect".
        const bool result = b.pickFor(kSecond, QStringLiteral("Schreibschutz"));
        EXPECT_EQ(b.said(), removeQuestion);
        // With no question the test ends here. For the target pane on S2: under "fra", the setting
        // asked in German but the removal asks nothing.
        if (removeQuestion.isEmpty()) {
            EXPECT_TRUE(result);
            EXPECT_TRUE(b.written().isEmpty());
            return;
        }
        EXPECT_FALSE(result);
        EXPECT_EQ(b.written(), (QStringList{"write SET", "write SECOND.DAT", QStringLiteral("write %1:").arg(driveName(drive)),
                                                   "write  "}));
        expectLog(b, rowOf(kProtectRemovedLog, pane, drive), language);
        const bool rebuildFirst = rowOf(kProtectFinish, pane, drive).rebuildFirst;
        ASSERT_FALSE(b.rebuilds().isEmpty());
        EXPECT_EQ(b.rebuilds().first().busyShown, rebuildFirst);
    }
    EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
}

// For example, the target pane on S1: in French prints as "Ziel_S1_fra".
std::string caseName(const BothPanes::ParamType& c)
{
    return std::string(paneName(std::get<0>(c))) + "_" + driveName(std::get<1>(c)) + "_" + std::get<2>(c);
}

}  // namespace

// A case prints as its name, in a failure and in the test's listing. The
// printer stands beside the pane and drive types, where the test framework
// looks for it.
namespace Module1 {
static void PrintTo(const std::tuple<PaneId, DriveCode, const char*>& c, std::ostream* os)
{
    *os << caseName(c);
}
}  // namespace Module1

namespace {

// 2 panes × 3 drives × 3 languages give 18 cases, each named by `caseName`.
INSTANTIATE_TEST_SUITE_P(ContextTwins, BothPanes,
                         ::testing::Combine(::testing::Values(PaneId::Quelle, PaneId::Ziel),
                                            ::testing::Values(DriveCode::X, DriveCode::S1, DriveCode::S2),
                                            ::testing::Values("ger", "eng", "fra")),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace

// --- Transcripts of the target pane ---

namespace transcripts {

using context_testing::PaneContextBench;

// A bench with MORVO.DAT (100 bytes) and SECOND.DAT on a drive shown in a
// pane, the language set after the connect.
class DriveBench : public PaneContextBench {
public:
    // For X: the floppy is attached before the files are added. MORVO.DAT holds 100 bytes unless
    // the test passes other contents, and both files have an unprotected dated tail.
    DriveBench(PaneId pane, DriveCode drive, const char* language, const QByteArray& morvo = QByteArray(100, 'x'))
        : pane_(pane)
    {
        if (drive == DriveCode::X)
            sim.model().setFloppyAttached(true);
        sim.model().drive(drive).addFile("MORVO.DAT", morvo, ",  12/13/26");
        sim.model().drive(drive).addFile("SECOND.DAT", QByteArray(20, 'y'), ",  12/13/26");
        sim.model().drive(drive).maxMemory = 32768;
        connect();
        Module1::Language = QString::fromLatin1(language);
        show(pane, drive);
        watchLog();
        watchRebuilds(pane);
    }
    bool pickMorvo(const QString& caption)
    {
        // Only MORVO's row is selected. The row is looked up by its padded name.
        selectOnly(pane_, {rows(pane_).indexOf(QString::fromLatin1(kMorvo))});
        return pick(pane_, caption);
    }
    PaneId pane_;
};

TEST(TargetTranscript, DeleteOnS1AsksAndLogsInGermanWithTheSourcesLinesAndPauses)
{
    // These are filled inside the block, so the target bench is destroyed before the source bench
    // is built, and only its writes and pauses remain for the comparison.
    QStringList targetWrites;
    QList<qint64> targetPauses;
    {
        DriveBench b(Z, S1, "eng");
        b.env.dialogs.answerYesNo(true);
        EXPECT_FALSE(b.pickMorvo(QStringLiteral("Delete")));

        // "step 1" comes before the writes and "step 25" comes after the last pause. On S1: that
        // pause is 300 ms.
        const QStringList expected{
            "ask-plain MORVO   .DAT wirklich löchen ?",
            "open",
            "pause 200",
            "step 1 Delete MORVO.DAT ....",
            "pause 300", "write DELETE", "pause 300", "write MORVO.DAT", "pause 300", "write S1:", "pause 300",
            "step 25 Delete MORVO.DAT ....",
        };
        ASSERT_GE(b.transcript.size(), expected.size());
        EXPECT_EQ(b.transcript.mid(0, expected.size()), expected) << b.transcript.join('\n').toStdString();
        EXPECT_EQ(b.transcript.mid(b.transcript.size() - 2), (QStringList{"pause 100", "busy closed"}));
        EXPECT_EQ(b.logged(), QStringList{"Löschen von MORVO.DAT beendet ."});
        EXPECT_FALSE(b.logScrolled());
        EXPECT_FALSE(b.logRedrawn());
        // The bar's first fill is a single square.
        EXPECT_EQ(b.bars.value(0), QStringLiteral("◼"));
        EXPECT_EQ(testing_support::entriesOf(S1), (QList<testing_support::DriveEntry>{{"SECOND  .DAT,  12/13/26", 20}}));
        // 32768 − 32256 = 512 bytes remain booked for the one 20-byte file that is left, and the
        // count drops to 1.
        EXPECT_EQ(b.infoFills().value(0), (QStringList{"Max. Speicher : 32768", "Freier Speicher: 32256",
                                                       "Anzahl Files    : 1"}));
        targetWrites = b.linesStartingWith("write ");
        targetPauses = b.pickPauses();
    }
    // The source pane: the same lines and pauses, its own texts.
    DriveBench s(Q, S1, "eng");
    s.env.dialogs.answerYesNo(true);
    EXPECT_FALSE(s.pickMorvo(QStringLiteral("Delete")));
    EXPECT_EQ(s.transcript.value(0), QStringLiteral("ask-plain MORVO   .DAT Really delete ?"));
    // The source pane sends the same lines with the same pauses, but asks and logs in its own
    // English texts.
    EXPECT_EQ(s.linesStartingWith("write "), targetWrites);
    EXPECT_EQ(s.pickPauses(), targetPauses);
    EXPECT_EQ(s.logged(), QStringList{"Delete of MORVO.DAT is finished ."});
    EXPECT_TRUE(s.logScrolled());
}

TEST(TargetTranscript, DeleteOnXAsksAndLogsInTheUsersLanguageAndScrolls)
{
    DriveBench b(Z, X, "eng");
    b.env.dialogs.answerYesNo(true);
    // The German caption picks the same delete as "Delete".
    EXPECT_FALSE(b.pickMorvo(QStringLiteral("Löschen")));

    // On X: the pause after the drive line is 3000 ms, where on S1: it is 300 ms.
    const QStringList expected{
        "ask-plain MORVO   .DAT realy delete ?",
        "open",
        "pause 200",
        "step 1 Delete MORVO.DAT ....",
        "pause 300", "write DELETE", "pause 300", "write MORVO.DAT", "pause 300", "write X:", "pause 3000",
        "step 25 Delete MORVO.DAT ....",
    };
    ASSERT_GE(b.transcript.size(), expected.size());
    EXPECT_EQ(b.transcript.mid(0, expected.size()), expected) << b.transcript.join('\n').toStdString();
    EXPECT_EQ(b.transcript.mid(b.transcript.size() - 2), (QStringList{"pause 100", "busy closed"}));
    EXPECT_EQ(b.logged(), QStringList{"MORVO.DAT deleting was successful ."});
    EXPECT_TRUE(b.logScrolled());
    EXPECT_FALSE(b.logRedrawn());
}

TEST(TargetTranscript, WriteProtectOnS2AsksInGermanThenInEnglishAndLogsInGerman)
{
    DriveBench b(Z, S2, "eng");
    b.watchRebuilds(Z);

    b.env.dialogs.answerYesNo(true);
    EXPECT_FALSE(b.pickMorvo(QStringLiteral("protect")));
    // The setting question is in German even though the language is "eng". The step text is in
    // English.
    const QStringList setting{
        "ask-plain MORVO.DAT Schreibschutz setzen ?",
        "open",
        "pause 200",
        "step 25 Set protect MORVO.DAT ....",
        "pause 300", "write SET", "pause 300", "write MORVO.DAT", "pause 300", "write S2:", "pause 300", "write P",
        "pause 1000",
    };
    ASSERT_GE(b.transcript.size(), setting.size());
    EXPECT_EQ(b.transcript.mid(0, setting.size()), setting) << b.transcript.join('\n').toStdString();
    EXPECT_EQ(b.transcript.mid(b.transcript.size() - 2), (QStringList{"pause 100", "busy closed"}));
    EXPECT_EQ(b.logged(), QStringList{"Schreibschutz MORVO.DAT gesetzt ."});
    EXPECT_FALSE(b.logScrolled());
    EXPECT_FALSE(b.logRedrawn());
    ASSERT_FALSE(b.rebuilds().isEmpty());
    EXPECT_TRUE(b.rebuilds().first().busyShown);  // the rebuild, then the pause, then the close
    // Entry 1 of S2: is MORVO.DAT. After the setting it has "P" right after the comma.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries.value(1), QStringLiteral("MORVO   .DAT,P 12/13/26"));

    b.env.dialogs.answerYesNo(true);
    EXPECT_FALSE(b.pickMorvo(QStringLiteral("Schreibschutz")));
    // The removal question is in English, as "protect deleting", and the log line is in German.
    const QStringList removal{
        "ask-plain MORVO.DAT protect deleting ?",
        "open",
        "pause 200",
        "step 25 Delete protect MORVO.DAT ....",
        "pause 300", "write SET", "pause 300", "write MORVO.DAT", "pause 300", "write S2:", "pause 300", "write  ",
        "pause 1000",
    };
    ASSERT_GE(b.transcript.size(), removal.size());
    EXPECT_EQ(b.transcript.mid(0, removal.size()), removal) << b.transcript.join('\n').toStdString();
    EXPECT_EQ(b.transcript.mid(b.transcript.size() - 2), (QStringList{"pause 100", "busy closed"}));
    EXPECT_EQ(b.logged(), QStringList{"Schreibschutz MORVO.DAT enfernt ."});
    ASSERT_FALSE(b.rebuilds().isEmpty());
    EXPECT_TRUE(b.rebuilds().first().busyShown);
    // The second toggle brings the entry back to the blank at the flag.
    EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).entries.value(1), QStringLiteral("MORVO   .DAT,  12/13/26"));
    EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
}

// The fetch of Open ASCII and Open HEX: its pauses (the busy window's
// opening first, the closing pause last) and its step text, for a file of
// 1000 bytes that arrives in two chunks: the first 50 ms before the first
// read, the second 100 ms later, within the shortest poll pause.
struct FetchRow {
    PaneId pane;
    DriveCode drive;
    const char* caption;
    const char* step;
    QList<qint64> pauses;
};
// Open HEX from the source pane makes eight pauses instead of seven, with an extra 300 ms before
// the poll pauses. S1: then polls at 1500 and 500 ms, where S2: uses 1000 and 200 ms.
const FetchRow kFetches[] = {
    {Q, X, "Open ASCII", "Transfer MORVO   .DAT ....", {200, 150, 150, 5500, 2800, 2800, 100}},
    {Q, S1, "Open ASCII", "Transfer MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
    {Q, S2, "Open ASCII", "Transfer  MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
    {Z, X, "Open ASCII", "Transfer  MORVO   .DAT ....", {200, 150, 150, 5500, 2800, 2800, 100}},
    {Z, S1, "Open ASCII", "Transfer MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
    {Z, S2, "Open ASCII", "Transfer  MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
    {Q, X, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 300, 300, 300, 5500, 2800, 2800, 100}},
    {Q, S1, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 300, 300, 300, 1500, 500, 500, 100}},
    {Q, S2, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 300, 300, 300, 1000, 200, 200, 100}},
    {Z, X, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 150, 150, 5500, 2800, 2800, 100}},
    {Z, S1, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
    {Z, S2, "Open HEX", "Transfer  MORVO   .DAT ....", {200, 150, 150, 1000, 200, 200, 100}},
};

TEST(TargetTranscript, OpenAsciiAndOpenHexFetchWithTheirPanesPausesAndStepVerb)
{
    for (const FetchRow& row : kFetches) {
        SCOPED_TRACE(std::string(paneName(row.pane)) + " " + driveName(row.drive) + " " + row.caption);
        DriveBench b(row.pane, row.drive, "eng", QByteArray(1000, 'h'));
        sim::ReplyShape twoChunks;
        // The fourth pause from the end is the one before the first read. For the row {200, 150,
        // 150, 5500, 2800, 2800, 100} that is 5500, so the first chunk arrives after 5450 ms.
        twoChunks.latencyMs = row.pauses.at(row.pauses.size() - 4) - 50;  // the pause before the first read
        // 500 of the 1000 bytes come first, and the rest come 100 ms later. Every poll pause in
        // the table is at least 200 ms, so the rest is there by the next read.
        twoChunks.gapAfterBytes = 500;
        twoChunks.gapMs = 100;
        // The shape applies to the device's reply to "OUTCOPY", the first line of the fetch.
        b.sim.knobs().replyTo[QByteArrayLiteral("OUTCOPY")] = twoChunks;

        EXPECT_TRUE(b.pickMorvo(QString::fromLatin1(row.caption)));
        EXPECT_EQ(b.pickPauses(), row.pauses);
        EXPECT_EQ(b.linesStartingWith("step ").value(0), QStringLiteral("step 1 ") + QString::fromLatin1(row.step));
        EXPECT_EQ(b.linesStartingWith("write "),
                  (QStringList{"write OUTCOPY", "write MORVO.DAT", QStringLiteral("write %1:").arg(driveName(row.drive))}));
        // No pause stands between the first square and "OUTCOPY" but the site's own.
        const qsizetype outcopy = b.transcript.indexOf(QStringLiteral("write OUTCOPY"));
        const qsizetype step = b.transcript.indexOf(QStringLiteral("step 1 ") + QString::fromLatin1(row.step));
        EXPECT_EQ(b.transcript.mid(step + 1, outcopy - step - 1),
                  row.pauses.size() == 8 ? QStringList{"pause 300"} : QStringList{});
        const WindowAscEdit* editor = existing<WindowAscEdit>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("%1:MORVO.DAT").arg(driveName(row.drive)));
        const bool hex = QByteArray(row.caption) == "Open HEX";
        // The replace button of the editor is enabled only when the editor is opened by Open
        // ASCII.
        EXPECT_EQ(editor->PushButtonErsetzen->isEnabled(), !hex);
        EXPECT_EQ(b.w->TestSerial1.isOpen(), hex);  // Open ASCII hands the port over
    }
}

}  // namespace transcripts

namespace rows {

using transcripts::DriveBench;

// These are the device menu's captions in order, as the real menu's list is compared with them.
const QStringList kSevenCaptions{"Info", "Delete", "Rename", "Print", "protect", "Open ASCII", "Open HEX"};

// No device action runs while the chosen row names no entry.
void expectNothingRuns(DriveBench& b, const char* where)
{
    const QList<testing_support::DriveEntry> before = testing_support::entriesOf(S1);
    const qint64 freeBefore = Module1::drive(Module1::DriveCode::S1).mem;
    for (const QString& caption : kSevenCaptions) {
        SCOPED_TRACE(std::string(where) + ": " + caption.toStdString());
        // When no action runs, the pick returns true.
        EXPECT_TRUE(b.pick(Z, caption));
        EXPECT_EQ(b.transcript, QStringList{});  // nothing sent, no box, no pause, no log line
        EXPECT_EQ(testing_support::entriesOf(S1), before);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, freeBefore);
        EXPECT_EQ(b.w->Remove, 0);
        EXPECT_EQ(existing<WindowAscEdit>(), nullptr);
    }
    EXPECT_TRUE(b.sim.writtenTexts().isEmpty());
}

TEST(TargetEntryNumberZero, TheBackRowAndAnEmptyListRunNoAction)
{
    DriveBench b(Z, S1, "eng");
    ASSERT_EQ(b.rows(Z).value(0), panes::kBackRow);
    // An empty selection leaves row 0, the back row, as the chosen row.
    b.selectOnly(Z, {});  // row 0, the back row, is the chosen row
    expectNothingRuns(b, "the back row");

    // With every row gone, there is no row left for the actions to use.
    b.list(Z).DeleteAllRows();
    expectNothingRuns(b, "an empty list");
}

// A desktop folder with the files A.TXT ... F.TXT.
QString putDesktopFiles(const QTemporaryDir& dir)
{
    // Six files plus the back row give the seven rows that the desktop test expects.
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT", "D.TXT", "E.TXT", "F.TXT"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text\r\n");
    }
    return dir.path();
}

TEST(TargetDesktop, DeleteTakesTheLowestSelectedRowAndRenameTheHighest)
{
    PaneContextBench b;
    b.showDesktop(Z, putDesktopFiles(b.desk));
    QStringList rows = b.rows(Z);
    ASSERT_EQ(rows.size(), 7);
    ASSERT_EQ(rows.value(0), panes::kBackRow);

    // With rows 2 and 5 selected, the delete removes only row 2 and asks nothing, and the list
    // drops to six rows.
    b.selectOnly(Z, {2, 5});
    EXPECT_TRUE(b.pick(Z, QStringLiteral("Löschen")));
    EXPECT_EQ(b.linesStartingWith("ask"), QStringList{});
    EXPECT_FALSE(QFile::exists(b.desk.filePath(rows[2])));
    EXPECT_TRUE(QFile::exists(b.desk.filePath(rows[5])));
    rows = b.rows(Z);
    ASSERT_EQ(rows.size(), 6);

    b.selectOnly(Z, {2, 5});
    EXPECT_TRUE(b.pick(Z, QStringLiteral("Rename")));
    EXPECT_EQ(b.w->Remove, 1);
    // The rename takes row 5 of the new list. Its old name goes to `RemoveNameAlt`, and only the
    // target pane edits a row.
    EXPECT_EQ(Module1::RemoveNameAlt, rows[5]);
    EXPECT_EQ(b.editedRow(Z), 5);
    EXPECT_EQ(b.editedRow(Q), -1);
}

// Open ASCII from a pane, the text edited, Save answered Yes: the lines the
// device received for the save and the file it then holds.
struct Saved {
    // These are the lines the device received for the save without their line ends, the file's
    // bytes afterwards, the drive's entries and the boxes the save showed.
    QStringList lines;
    QByteArray file;
    QList<testing_support::DriveEntry> entries;
    QStringList boxes;
};

Saved openEditAndSave(PaneId pane)
{
    // MORVO.DAT starts out holding the single line "10 PRINT" with CR LF.
    DriveBench b(pane, S1, "eng", "10 PRINT\r\n");
    EXPECT_TRUE(b.pickMorvo(QStringLiteral("Öffnen ASCII")));
    WindowAscEdit* editor = existing<WindowAscEdit>();
    if (!editor) {
        ADD_FAILURE() << "no editor window";
        return {};
    }
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("S1:MORVO.DAT"));
    // The editor keeps the full entry text, with the name padded and the date, as the file it
    // edits.
    EXPECT_EQ(Module1::NameIndexEdit, QStringLiteral("MORVO   .DAT,  12/13/26"));
    // The new text has LF line ends, and the saved file holds them as CR LF.
    editor->TextAscEdit->setPlainText(QStringLiteral("10 PRINT\n20 END\n"));
    // The record is cleared here, and the count of earlier boxes is kept, so the result holds the
    // save's lines and boxes only.
    b.sim.clearRecord();
    const qsizetype boxesBefore = b.boxes().size();
    b.env.dialogs.answerYesNo(true);
    // The test calls the replace button's action directly, and the queued Yes answers the
    // overwrite question.
    editor->PushButtonErsetzen_Action();
    EXPECT_TRUE(b.env.dialogs.allAnswersUsed());
    // When the device no longer has the file, the result holds empty bytes.
    const sim::DeviceFile* file = b.sim.model().drive(S1).find("MORVO.DAT");
    return {testing_support::withoutLineEnds(b.sim.writtenTexts()), file ? file->bytes : QByteArray(),
            testing_support::entriesOf(S1), b.boxes().mid(boxesBefore)};
}

TEST(TargetOpenAscii, TheEditorsSaveWritesTheFileAsFromTheSourcePane)
{
    const Saved target = openEditAndSave(Z);
    const Saved source = openEditAndSave(Q);
    // The target pane's save writes the same lines, file, entries and box as the source pane's.
    EXPECT_EQ(target.file, QByteArray("10 PRINT\r\n20 END\r\n"));
    EXPECT_EQ(target.boxes, QStringList{"S1:MORVO.DAT really overwrite ?"});
    EXPECT_EQ(target.lines, source.lines);
    EXPECT_EQ(target.file, source.file);
    EXPECT_EQ(target.entries, source.entries);
    EXPECT_EQ(target.boxes, source.boxes);
}

TEST(TargetMenu, TheRealMenuOfTheTargetListRunsADeviceAndADesktopAction)
{
    PaneContextBench b;
    b.putFiles(S1, {{"MORVO.DAT", 100}});
    b.sim.model().drive(S1).maxMemory = 32768;
    b.connect();
    b.show(Z, S1);
    b.w->show();
    const qint64 row = b.rows(Z).indexOf(QString::fromLatin1(kMorvo));
    b.selectOnly(Z, {row});
    // `pickFromMenu` returns the captions the real menu offered. For a device drive these are all
    // seven.
    EXPECT_EQ(b.pickFromMenu(Z, QStringLiteral("Info"), row), kSevenCaptions);
    // The Info box here shows the German texts.
    EXPECT_EQ(b.linesStartingWith("box "), QStringList{QStringLiteral("box ") + QString::fromUtf8(kInfoGerman)});

    b.showDesktop(Z, putDesktopFiles(b.desk));
    // The text of row 3 is kept before the delete, because the rows after it move up once it is
    // gone.
    const QString third = b.rows(Z).value(3);
    b.selectOnly(Z, {3});
    // On the desktop, the real menu offers only Delete and Rename.
    EXPECT_EQ(b.pickFromMenu(Z, QStringLiteral("Delete"), 3), (QStringList{"Delete", "Rename"}));
    EXPECT_FALSE(QFile::exists(b.desk.filePath(third)));
    EXPECT_EQ(b.rows(Z).size(), 6);
}

}  // namespace rows
