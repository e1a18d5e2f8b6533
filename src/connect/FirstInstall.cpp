#include "connect/FirstInstall.h"

#include "main_window/BusySteps.h"
#include "main_window/DeviceBoxes.h"
#include "main_window/LogLine.h"
#include "main_window/Window1.h"
#include "main_window/WindowBusy.h"
#include "platform/Services.h"
#include "protocol/LineProtocol.h"
#include "protocol/SerialPortSteps.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace device {

namespace {

constexpr qint64 kSingleWritePauseMs = 300;
constexpr qint64 kChunkPauseMs = 500;
// What the port-open failure report shows when the stored port is not in the
// system's list: the code of an open without a port.
constexpr qint64 kNoPortErrorCode = 1;

// The program file, read whole; nothing when the folder QELM, the file
// QELM.BAS in it, or its bytes cannot be had.
std::optional<QByteArray> readProgramFile()
{
    QDir folder(platform::appFolder().path());
    if (!folder.cd(QStringLiteral("QELM")))
        return std::nullopt;
    const QFileInfo info(folder, QStringLiteral("QELM.BAS"));
    if (!info.isFile())
        return std::nullopt;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void logNotExecuted(LogSteps steps = {})
{
    writeLogLine(QStringLiteral("Instalation von QELM.BAS wurde nicht ausgeführt ."),
                 QStringLiteral("Installation of QELM.BAS was not executed ."), steps);
}

// The main window's control bound to the stored port, reset, given the
// stored line settings and opened. False (after the port-open failure
// report) when the port is not in the system's list or does not open.
bool setUpPort(Module1::TestSerial1& port)
{
    port.Close();
    const bool bound = followStoredPort() && port.bindPort(Module1::SerialPortNummer);
    port.Reset();
    applyLineSettings(port);
    if (bound)
        return openWithReport(port);
    showOpenFailure(kNoPortErrorCode);
    return false;
}

// In send chunks, with the busy window and the send progress. False when a
// write failed (the chunks after it are not sent) or the bytes did not all
// leave the port.
bool sendInChunks(Module1::TestSerial1& port, const QString& program)
{
    const QStringList chunks = cutIntoSendChunks(program);
    Module1::TransferTeile = chunks.size() - 1;
    Module1::Pause = 0.0;
    WindowBusy& busy = instance<WindowBusy>();
    busy.BusyText->setText(QStringLiteral("Transfer  ...."));
    busy.Show();
    reportStep();
    bool sent = true;
    for (const QString& chunk : chunks) {
        platform::pause(kChunkPauseMs);
        if (!sendRaw(port, chunk)) {
            sent = false;
            break;
        }
        port.Poll();
        DoShowBusy();
        reportStep();
    }
    const bool drained = port.XmitWait();
    if (WindowBusy* shown = existing<WindowBusy>())
        shown->close();
    return sent && drained;
}

bool sendProgram(Module1::TestSerial1& port, const QString& program)
{
    if (program.size() > kSendChunkBytes)
        return sendInChunks(port, program);
    platform::pause(kSingleWritePauseMs);
    const bool sent = sendRaw(port, program);
    platform::pause(kSingleWritePauseMs);
    // A program held back by flow control has not reached the device.
    return sent && port.XmitWait();
}

// Where the install always ends: idle, the first install no longer armed.
void endIdle(Window1& w)
{
    Module1::ErstInstallFlag = false;
    w.PushButtonConnect->setText(QStringLiteral("CONNECT"));
    Module1::ErstInstallOK = false;
}

}  // namespace

void DoFirstInstall(Window1& w)
{
    Module1::TestSerial1& port = w.TestSerial1;

    const std::optional<QByteArray> program = readProgramFile();
    if (!program) {
        DoAktTime();
        const QString n = Module1::lineEnd();
        Module1::languageBox(QStringLiteral("Keine Datei zum Übertragen .") + n + QStringLiteral("Ordner QELM mit QELM.BAS fehlt ."),
                       QStringLiteral("No file for transferring .") + n +
                           QStringLiteral("Folder QELM and QELM.BAS is missing ."));
        logNotExecuted({.stamp = false});
        endIdle(w);
        return;
    }

    // Nothing goes to a port that did not open.
    if (!setUpPort(port)) {
        logNotExecuted();
        endIdle(w);
        return;
    }

    writeLogLine(QStringLiteral("Übertragung von QELM.BAS startet ."),
                 QStringLiteral("Installation of QELM.BAS is starting ."));
    if (!sendProgram(port, QString::fromLatin1(*program))) {
        logNotExecuted();
        endIdle(w);
        return;
    }

    const QString n = Module1::lineEnd();
    Module1::languageBox(QStringLiteral("Fertig übertragen .") + n + QStringLiteral("Jetzt QELM.BAS mit RUN starten.") + n +
                       QStringLiteral("Mit CONNECT die Verbindung starten."),
                   QStringLiteral("Transfer completely .") + n + QStringLiteral("Now type RUN and start QELM.BAS") + n +
                       QStringLiteral("Press CONNECT and connection is starting."));
    writeLogLine(QStringLiteral("QELM.BAS wurde übertragen ."), QStringLiteral("QELM.BAS was transfered ."));
    endIdle(w);
}

}  // namespace device
