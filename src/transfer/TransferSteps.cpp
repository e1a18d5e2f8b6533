/*
 * Gathers the steps every transfer kind shares: desktop paths per edition and profile, the
 * bilingual log lines and boxes, the busy window's step text, and the one failure outcome. Reading
 * goes through openDesktopFile, which opens without blocking, accepts only what fstat shows as a
 * regular file, and hands the descriptor to a QFile. Writing goes through writeDesktopFile: fill
 * writes into a temporary file made beside the target, which is flushed, synced and renamed over
 * the path. Once the temporary exists, any failure unlinks it. Failure texts come from strerror or
 * from the QFile's errorString.
 */
#include "transfer/TransferSteps.h"

#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace transfer {

QString desktopPath(const QString& folder, const QString& name)
{
    // In the "Win" edition, folder "docs" and name "a.txt" give "docs\a.txt"; elsewhere they give
    // "docs/a.txt".
    const QChar separator = Module1::isWindowsEdition() ? QLatin1Char('\\') : QLatin1Char('/');
    return folder + separator + name;
}

namespace {

QString joined(bool withSlash, const QString& folder, const QString& name)
{
    // A true withSlash forces "/" in every edition; otherwise the edition decides through
    // desktopPath.
    return withSlash ? folder + QLatin1Char('/') + name : desktopPath(folder, name);
}

}  // namespace

QString desktopCopyPath(const EntryProfile& profile, const QString& folder, const QString& name)
{
    return joined(profile.desktopCopyJoinsWithSlash, folder, name);
}

QString downloadPath(const EntryProfile& profile, Module1::DriveCode from, const QString& folder, const QString& name)
{
    return joined(profile.downloadJoinsWithSlash[static_cast<int>(from)], folder, name);
}

QString resolvedPath(const QString& path)
{
    if (!Module1::isWindowsEdition())
        return path;
    QString native = path;
    // The replace works on the local copy, so "docs\a.txt" becomes "docs/a.txt" while the caller's
    // string is untouched.
    return native.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool itemAt(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; isSymLink still counts such a name
    // as taken.
    return info.exists() || info.isSymLink();
}

void logFinished(const QString& name, LogSteps steps)
{
    writeLogLine(QStringLiteral("Transfer von ") + name + QStringLiteral(" beendet ."),
                 QStringLiteral("Transfer of  ") + name + QStringLiteral(" is finished ."), steps);
}

void showCopyMessage(CopyMessage form, const QString& name, const QString& copy)
{
    // Unnamed puts "Datei"/"File" where the name would stand; the copy name is given in both
    // forms.
    const bool named = form == CopyMessage::Named;
    Module1::languageBox((named ? name : QStringLiteral("Datei")) + QStringLiteral(" schon vorhanden. Eine Kopie mit dem Namen ") +
                             copy + QStringLiteral(" wird erstellt . "),
                         (named ? name : QStringLiteral("File")) + QStringLiteral(" quite available. A copy with the name") +
                             copy + QStringLiteral(" is provided . "));
}

void showFloppyMotorBox(FloppyBox box, const QString& name)
{
    const QString n = Module1::lineEnd();
    const QString german = name + QStringLiteral(" wurde übertragen  .") + n + QStringLiteral("Erst OK drücken wenn der Motor") +
                           n + QStringLiteral("des Diskettenlaufwerks nicht mehr läuft.");
    switch (box) {
    case FloppyBox::None:
        return;
    case FloppyBox::InLanguage:
        Module1::languageBox(german, name + QStringLiteral(" was transferred .") + n + QStringLiteral("Press OK button if") +
                                         n + QStringLiteral("Engine of Discdrive is stoping ."));
        return;
    case FloppyBox::German:
        // This form bypasses languageBox, so the German text shows whatever language is set.
        platform::dialogs().message(german);
        return;
    }
}

void showNoFileBox(const QString& moreGerman, const QString& moreEnglish)
{
    Module1::languageBox(QStringLiteral("Keine Datei zum Übertragen .") + moreGerman,
                         QStringLiteral("No file for transferring .") + moreEnglish);
}

void removeLastRow(PaneList& list)
{
    if (list.ListCount() > 0)
        list.RemoveRow(list.ListCount() - 1);
}

void showTransferStep(const QString& name)
{
    WindowBusy& busy = instance<WindowBusy>();
    busy.Show();
    busy.BusyText->setText(QStringLiteral("Transfer ") + name + QStringLiteral(" ...."));
}

Outcome failed(const QString& name, const QString& reason)
{
    // An empty reason only skips the box; the log line is still written and the result is Failed.
    if (!reason.isEmpty())
        platform::dialogs().message(name + Module1::lineEnd() + reason);
    writeLogLine(QStringLiteral("Transfer von ") + name + QStringLiteral(" fehlgeschlagen ."),
                 QStringLiteral("Transfer of ") + name + QStringLiteral(" failed ."));
    return Outcome::Failed;
}

QString notSentReason()
{
    return Module1::inLanguage(QStringLiteral("Die serielle Schnittstelle nahm die Daten nicht an ."),
                               QStringLiteral("The serial port did not take the data ."));
}

namespace {

QString systemReason(int code)
{
    // strerror's text is in the local 8-bit encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(code));
}

// A new file under a name no item of the folder has, made by this call
// alone: its descriptor, or -1 with errno set.
int createTemporaryBeside(const QString& path, QByteArray* temporary)
{
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Up to 100 random eight-character names are tried, and only EEXIST moves on to the next.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = folder + "/.TalvorenPC-";
        for (int i = 0; i < 8; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
        // O_EXCL refuses any name already present, and O_NOFOLLOW refuses a link placed there.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Any other error ends the search at once, returning -1 with the open's errno.
        if (fd >= 0 || errno != EEXIST) {
            *temporary = name;
            return fd;
        }
    }
    return -1;
}

// The permissions of the regular file the write replaces, when one stands
// at the path (a link's target is not the file replaced).
std::optional<mode_t> replacedPermissions(const QString& path)
{
    struct stat s {};
    // lstat does not follow links, so a link or non-regular item lends no permissions.
    if (::lstat(QFile::encodeName(path).constData(), &s) != 0 || !S_ISREG(s.st_mode))
        return std::nullopt;
    return s.st_mode & 07777;
}

}  // namespace

DesktopOpen openDesktopFile(const QString& path, QFile& file, QString* reason)
{
    // Opened without waiting, so that a named pipe swapped in after the
    // listing cannot hold the program; then checked by what was opened.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // These errors mean nothing usable stands at the path, so the caller gets NotAFile with no
        // reason set.
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return DesktopOpen::NotAFile;
        *reason = systemReason(errno);
        return DesktopOpen::Failed;
    }
    struct stat s {};
    // A folder, pipe or device opened here is refused before any read could wait on it.
    if (::fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        ::close(fd);
        return DesktopOpen::NotAFile;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // After a successful open the QFile owns the descriptor through AutoCloseHandle; on failure it
    // is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *reason = file.errorString();
        return DesktopOpen::Failed;
    }
    return DesktopOpen::Opened;
}

std::optional<QString> writeDesktopFile(const QString& path,
                                        const std::function<bool(QFileDevice& out, QString* reason)>& fill)
{
    QByteArray temporary;
    const int fd = createTemporaryBeside(path, &temporary);
    if (fd < 0)
        return systemReason(errno);
    QFile out;
    // The QFile is closed before the unlink, so no descriptor stays open on the removed temporary.
    const auto fail = [&](const QString& reason) {
        out.close();
        ::unlink(temporary.constData());
        return std::optional<QString>(reason);
    };
    if (!out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(out.errorString());
    }
    // Without a replaced regular file, the new file keeps mode 0666 as masked by the umask.
    if (const std::optional<mode_t> mode = replacedPermissions(path))
        ::fchmod(fd, *mode);
    QString reason;
    // Whatever is buffered goes out, and onto the disk, before the file may
    // count as whole: a full disk shows here, not after the success line.
    if (!fill(out, &reason))
        return fail(reason.isEmpty() ? out.errorString() : reason);
    if (!out.flush())
        return fail(out.errorString());
    if (::fsync(fd) != 0)
        return fail(systemReason(errno));
    out.close();
    // The rename replaces whatever name stands at the path, a link too,
    // and never writes through it.
    if (::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        // errno is saved before unlink, which could overwrite it.
        const int code = errno;
        ::unlink(temporary.constData());
        return systemReason(code);
    }
    return std::nullopt;
}

}  // namespace transfer
