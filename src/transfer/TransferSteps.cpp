#include "transfer/TransferSteps.h"

#include "main_window/LogLine.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "state/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>

namespace transfer {

QString desktopPath(const QString& folder, const QString& name)
{
    const QChar separator = Module1::isWindowsEdition() ? QLatin1Char('\\') : QLatin1Char('/');
    return folder + separator + name;
}

QString resolvedPath(const QString& path)
{
    if (!Module1::isWindowsEdition())
        return path;
    QString native = path;
    return native.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool itemAt(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

void logFinished(const QString& name)
{
    writeLogLine(QStringLiteral("Transfer von ") + name + QStringLiteral(" beendet ."),
                 QStringLiteral("Transfer of  ") + name + QStringLiteral(" is finished ."));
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

std::optional<QString> writeDesktopFile(const QString& path,
                                        const std::function<bool(QFileDevice& out, QString* reason)>& fill,
                                        const std::function<void()>& beforeCommit)
{
    // A link is replaced as a link: the new file is made under a name of its
    // own beside it, one no file has, and then renamed over the link itself.
    const bool link = QFileInfo(path).isSymLink();
    QString target = path;
    if (link) {
        const QFileInfo info(path);
        const QString stem = info.dir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".new-") +
                                                 QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-'));
        int n = 0;
        do {
            target = stem + QString::number(n++);
        } while (QFileInfo(target).exists() || QFileInfo(target).isSymLink());
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    QString reason;
    // Whatever is buffered goes out before the file may count as whole: a
    // full disk shows here, not after the success line.
    if (!fill(out, &reason) || !out.flush()) {
        out.cancelWriting();
        return reason.isEmpty() ? out.errorString() : reason;
    }
    if (beforeCommit)
        beforeCommit();
    if (!out.commit())
        return out.errorString();
    if (link) {
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(target).toStdString(), QFile::encodeName(path).toStdString(),
                                error);
        if (error) {
            QFile::remove(target);
            return QString::fromStdString(error.message());
        }
    }
    return std::nullopt;
}

}  // namespace transfer
