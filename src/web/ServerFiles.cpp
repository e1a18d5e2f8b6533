/*
 * Reaches the server's files over SFTP with libcurl. Each download or upload reads the web
 * settings anew and, without them, returns CURLE_FAILED_INIT without trying. Otherwise prepare()
 * sets the account, address, time limits and host checks on one transfer, which is then performed.
 * serverFiles() hands out the server a ScopedServerFiles installed, or else a static
 * SftpServerFiles; each scope puts back the pointer it found, so nested scopes unwind in reverse
 * order.
 */
#include "web/ServerFiles.h"

#include "web/TransferCURL.h"
#include "web/WebSettings.h"

namespace web {

namespace {

// Returned when there are no usable settings: no transfer is tried.
constexpr int kNoSettings = CURLE_FAILED_INIT;

ServerFiles*& installed()
{
    // Null while no scope has installed a replacement.
    static ServerFiles* server = nullptr;
    return server;
}

// What every transfer sets: the account, the address, the time limits and
// the SSH checks. The address carries no secret; the account goes through
// its own options.
void prepare(TransferCURL& transfer, const WebSettings& settings, const QString& serverPath)
{
    transfer.setUserName(settings.user);
    transfer.setPassword(settings.password);
    transfer.setURL(QStringLiteral("sftp://%1:%2%3").arg(settings.host).arg(settings.port).arg(serverPath));
    transfer.setConnectTimeout(kConnectTimeoutSeconds);
    transfer.setTotalTimeout(kTotalTimeoutSeconds);
    transfer.restrictToSftpWithPassword();
    transfer.setHostKeySha256(settings.hostKeySha256);
}

}  // namespace

int SftpServerFiles::download(const QString& serverPath, QByteArray& data)
{
    // Emptied first so that every failure, early or late, leaves data empty.
    data.clear();
    const auto settings = readWebSettings();
    if (!settings)
        return kNoSettings;
    DownloadCURL transfer;
    prepare(transfer, *settings, serverPath);
    transfer.setCollect(true);
    transfer.setMaxDownloadBytes(kMaxDownloadBytes);
    const int code = transfer.perform();
    if (code == CURLE_OK)
        data = transfer.collectedData();
    return code;
}

int SftpServerFiles::upload(const QString& serverPath, const QByteArray& data)
{
    const auto settings = readWebSettings();
    if (!settings)
        return kNoSettings;
    UploadCURL transfer;
    transfer.setUploadData(data);
    prepare(transfer, *settings, serverPath);
    transfer.setUploadMode(true);
    return transfer.perform();
}

QString SftpServerFiles::downloadSite() const
{
    const auto settings = readWebSettings();
    // An empty text when the settings cannot be read.
    return settings ? settings->downloadSite : QString();
}

ServerFiles& serverFiles()
{
    static SftpServerFiles real;
    ServerFiles* server = installed();
    return server ? *server : real;
}

ScopedServerFiles::ScopedServerFiles(ServerFiles& replacement) : previous_(installed())
{
    installed() = &replacement;
}

ScopedServerFiles::~ScopedServerFiles()
{
    installed() = previous_;
}

}  // namespace web
