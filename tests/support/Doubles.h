#pragma once
// Test doubles of the platform seams.

#include "platform/Services.h"

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QPrinter;

namespace testing_support {

// A clock that does not sleep: a pause moves virtual time on and is recorded.
class VirtualClock : public platform::Clock {
public:
    explicit VirtualClock(QDateTime start = QDateTime(QDate(2026, 12, 13), QTime(14, 30, 5)));
    void pause(qint64 ms) override;
    QDateTime now() const override;

    // Virtual milliseconds since the clock was made.
    qint64 elapsedMs() const { return elapsed_; }
    // Moves time on without a pause (something else took that long).
    void advance(qint64 ms) { elapsed_ += ms; }
    const QList<qint64>& pauses() const { return pauses_; }
    void clearPauses() { pauses_.clear(); }

private:
    QDateTime start_;
    qint64 elapsed_ = 0;
    QList<qint64> pauses_;
};

// A clock that really sleeps, each pause shortened by a factor, for tests
// over a pseudo-terminal. The pauses asked for are recorded unscaled.
class ScaledClock : public platform::Clock {
public:
    explicit ScaledClock(double factor) : factor_(factor) {}
    void pause(qint64 ms) override;
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    const QList<qint64>& pauses() const { return pauses_; }

private:
    double factor_;
    QList<qint64> pauses_;
};

// One box the program showed.
struct ShownDialog {
    enum Kind { Message, YesNo, Buttons, PageSetup, Print };
    Kind kind;
    QString text;
    QStringList captions;   // Buttons
    bool questionIcon = false;  // YesNo
    const QPrinter* printer = nullptr;  // PageSetup, Print: the printer the dialog was given
    bool printerPainting = false;       // PageSetup, Print: a painter was already drawing on it
};

// Boxes answered from a script. A box with no answer left fails the test and
// gets No / the first button / Cancel.
class ScriptedDialogs : public platform::Dialogs {
public:
    void answerYesNo(bool yes) { yesNo_.append(yes); }
    void answerButton(int index) { buttons_.append(index); }
    // The next page set-up or printer dialog, in the order they come: OK
    // (true) or Cancel. `onPrinter` runs on the dialog's printer before the
    // answer (a page set-up that turns the page, say).
    void answerPrint(bool accept, std::function<void(QPrinter&)> onPrinter = {});
    // The printer dialog: OK, with the job going into a PDF file at the path.
    void answerPrintToPdf(const QString& path);

    void message(const QString& text) override;
    bool askYesNo(const QString& text, bool questionIcon) override;
    int askButtons(const QString& text, const QStringList& captions) override;
    bool pageSetup(QPrinter& printer) override;
    bool printDialog(QPrinter& printer) override;

    const QList<ShownDialog>& shown() const { return shown_; }
    QStringList texts() const;
    // True when every scripted answer was used.
    bool allAnswersUsed() const { return yesNo_.isEmpty() && buttons_.isEmpty() && print_.isEmpty(); }

private:
    struct PrintAnswer {
        bool accept;
        std::function<void(QPrinter&)> onPrinter;
        bool printerDialogOnly = false;
    };
    bool answerPrintDialog(ShownDialog::Kind kind, QPrinter& printer);

    QList<ShownDialog> shown_;
    QList<bool> yesNo_;
    QList<int> buttons_;
    QList<PrintAnswer> print_;
};

// The application folder as a fresh temporary folder.
class TempAppFolder : public platform::AppFolder {
public:
    TempAppFolder();
    QString path() const override { return path_; }
    // Points the program at another folder (one that does not exist, say).
    void setPath(const QString& path) { path_ = path; }
    QString file(const QString& name) const { return path_ + QLatin1Char('/') + name; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// HOME and XDG_DATA_HOME on a fresh temporary folder for the scope's life,
// so that the desktop's trash is the test's own: what a desktop delete puts
// there stays inside the test's folders. The folder lies in the temporary
// folder, or below the one given.
class TempHome {
public:
    explicit TempHome(const QString& below = QDir::tempPath());
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    // Where the trash keeps the items it holds.
    QString trashFiles() const { return dir_.path() + QStringLiteral("/data/Trash/files"); }
    // The system has no trash the user can use: the place for one is taken
    // by a file, so a trashed item cannot go anywhere.
    void takeAwayTheTrash();

private:
    QTemporaryDir dir_;
    QByteArray home_;
    QByteArray dataHome_;
    bool hadDataHome_ = false;
};

// A port list the test sets. Opening goes to a line the test registered for
// the location (a virtual line), else to the real system (a pseudo-terminal).
class FakeSerialPorts : public platform::SerialPorts {
public:
    using LineFactory = std::function<std::unique_ptr<platform::SerialLine>()>;

    void setPorts(const QList<platform::PortInfo>& ports) { ports_ = ports; }
    void addPort(const QString& name, const QString& location) { ports_.append({name, location}); }
    void registerLine(const QString& location, LineFactory factory) { lines_[location] = std::move(factory); }
    // Opening the location opens the system's port at `path` instead: a
    // pseudo-terminal stands in for an adapter at that place, and another
    // one for the adapter plugged in again.
    void openAt(const QString& location, const QString& path) { paths_[location] = path; }
    // The next opens of a location fail with the code.
    void failOpen(const QString& location, int code) { failures_[location] = code; }
    void clearFailure(const QString& location) { failures_.remove(location); }

    QList<platform::PortInfo> list() const override { return ports_; }
    std::unique_ptr<platform::SerialLine> open(const QString& location, int& errorCode) override;

private:
    QList<platform::PortInfo> ports_;
    QMap<QString, LineFactory> lines_;
    QMap<QString, QString> paths_;
    QMap<QString, int> failures_;
};

// A volume list the test sets, in the form the test chooses (the macOS
// "/Volumes/" form unless told otherwise). Folders are the real file
// system's; a test can stand a real folder in for a path that does not exist
// here ("/Volumes/Data", "C:\\") and fix the order a folder lists its items in.
class FakeVolumes : public platform::Volumes {
public:
    void setVolumes(const QList<platform::Volume>& volumes) { volumes_ = volumes; }
    void setDefaultFolder(const QString& folder) { default_ = folder; }
    void setForm(platform::VolumeForm form) { form_ = form; }
    // The path lists the real folder.
    void standIn(const QString& path, const QString& realFolder) { standIns_[path] = realFolder; }
    // The folder at the path lists these names first, in this order (names
    // it does not hold are left out), then its other items.
    void setListingOrder(const QString& path, const QStringList& names) { orders_[path] = names; }

    QList<platform::Volume> list() const override { return volumes_; }
    QString defaultFolder() const override { return default_; }
    platform::VolumeForm form() const override { return form_; }
    std::optional<QList<platform::FolderItem>> folderItems(const QString& path) const override;

private:
    QList<platform::Volume> volumes_;
    QString default_ = QStringLiteral("/home");
    platform::VolumeForm form_ = platform::VolumeForm::MacVolumes;
    QMap<QString, QString> standIns_;
    QMap<QString, QStringList> orders_;
};

class FakeScreen : public platform::Screen {
public:
    QSize size() const override { return size_; }
    void setSize(QSize size) { size_ = size; }

private:
    QSize size_{1920, 1080};
};

}  // namespace testing_support
