#pragma once
// A real SFTP server for the web tests: OpenSSH's sshd on 127.0.0.1 and a
// free high port, with a configuration of its own, a fresh ed25519 host key
// and one account that may only log in with its password, only for SFTP,
// shut into a folder of its own whose tree holds /QELM/.
//
// The account (a system user) is shared by every test process on the
// machine: it is made once, under a file lock, with a random password kept
// in a folder only root can read. Each server has its own folder and port,
// so tests may run in parallel. Starting needs root (sshd's chroot and the
// account); where that is not possible start() gives the reason, which the
// tests report when they skip.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testing_support {

class SftpServer {
public:
    // Starts a server; nothing and the reason when it cannot.
    static std::unique_ptr<SftpServer> start(QString* reason);
    ~SftpServer();
    SftpServer(const SftpServer&) = delete;
    SftpServer& operator=(const SftpServer&) = delete;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    quint16 port() const { return port_; }
    QString user() const { return user_; }
    QString password() const { return password_; }
    // The host key's SHA-256 fingerprint as "ssh-keygen -lf" prints it,
    // without "SHA256:".
    QString hostKeySha256() const { return fingerprint_; }

    // The files of the server folder /QELM/. A file put there belongs to
    // the account, as an uploaded one would.
    void putFile(const QString& name, const QByteArray& bytes) const;
    QByteArray fileBytes(const QString& name) const;
    bool hasFile(const QString& name) const;
    void removeFile(const QString& name) const;

    // The web settings file's text for this server.
    QByteArray settingsText() const;

    // What sshd wrote, for a failing test's report.
    QString log() const;

    // Writes a web settings file into a folder, readable by its owner only.
    static void writeSettingsFile(const QString& folder, const QByteArray& text);

    // A port on 127.0.0.1 on which nothing listens just now.
    static quint16 freePort();

private:
    SftpServer() = default;
    QString qelmPath(const QString& name) const;

    std::unique_ptr<QTemporaryDir> dir_;
    QProcess sshd_;
    quint16 port_ = 0;
    QString user_;
    QString password_;
    QString fingerprint_;
    unsigned accountUid_ = 0;
    unsigned accountGid_ = 0;
};

}  // namespace testing_support
