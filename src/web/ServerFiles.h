#pragma once
// The maker's server as the web services see it: two files that are fetched
// whole and replaced whole. The real server is reached over SFTP with the
// settings of the web settings file (WebSettings.h); tests put a fake in
// its place.

#include <QByteArray>
#include <QString>

namespace web {

// The server's files.
inline const QString kMorvoServerPath = QStringLiteral("/QELM/MORVO.DAT");
inline const QString kNewsServerPath = QStringLiteral("/QELM/QELM.txt");

// Time limits of every transfer, in seconds: to get connected, and in all.
constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 60;
// A server file larger than this is not fetched.
constexpr qint64 kMaxDownloadBytes = 1024 * 1024;

class ServerFiles {
public:
    virtual ~ServerFiles() = default;
    // Fetches a server file whole. Gives libcurl's result code (0 on
    // success); data holds the file's bytes on success and is empty
    // otherwise.
    virtual int download(const QString& serverPath, QByteArray& data) = 0;
    // Replaces a server file whole with the bytes. Gives libcurl's result
    // code.
    virtual int upload(const QString& serverPath, const QByteArray& data) = 0;
    // The web address where the maker offers the program.
    virtual QString downloadSite() const = 0;
};

// The real server over SFTP. The settings file is read anew for every
// transfer; without usable settings every transfer fails.
class SftpServerFiles : public ServerFiles {
public:
    int download(const QString& serverPath, QByteArray& data) override;
    int upload(const QString& serverPath, const QByteArray& data) override;
    QString downloadSite() const override;
};

// The server in force: the real one unless a test installed another.
ServerFiles& serverFiles();

// Installs a server for a scope (a test) and puts the previous one back.
class ScopedServerFiles {
public:
    explicit ScopedServerFiles(ServerFiles& replacement);
    ~ScopedServerFiles();
    ScopedServerFiles(const ScopedServerFiles&) = delete;
    ScopedServerFiles& operator=(const ScopedServerFiles&) = delete;

private:
    ServerFiles* previous_;
};

}  // namespace web
