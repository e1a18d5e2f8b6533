/*
 * Starts a private sshd on loopback that serves only SFTP to one shared test account, chrooted
 * into a fresh temporary folder, and lets the test put, read and remove files in the account's
 * QELM folder behind it. start checks for root and sshd and prepares root's state folder. It then
 * makes or reuses the account and its password under a file lock, builds the chroot, makes a host
 * key and reads its SHA-256 fingerprint. Last, it tries up to eight ports until sshd's log says it
 * listens. The destructor stops sshd, and the temporary folder goes with dir_.
 */
#include "support/SftpServer.h"

#include "support/FileLock.h"
#include "web/WebSettings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace testing_support {

namespace {

// Root's own folder for what the test processes share: the lock that
// orders the account's set-up and the account's password.
const char* const kStateDir = "/run/talvoren-sftp-test";
const char* const kAccount = "talvorensftp";
const char* const kSshd = "/usr/sbin/sshd";
const char* const kPrivilegeSeparationDir = "/run/sshd";

// Runs a tool to its end; its exit code, or -1 when it did not run.
int runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {},
            QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A tool that does not start within 10 s counts as not run.
    if (!process.waitForStarted(10000))
        return -1;
    if (!input.isEmpty())
        process.write(input);
    // Closing the write channel after the input gives the tool its end of input, which chpasswd
    // needs before it acts.
    process.closeWriteChannel();
    // A tool still running after 30 s is killed and also gives -1.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(3000);
        return -1;
    }
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    // A crash gives -1, so callers that compare with 0 treat it as a failure.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool prepareStateDir(QString* reason)
{
    // EEXIST is accepted, so parallel processes and later runs share the folder.
    if (::mkdir(kStateDir, 0700) != 0 && errno != EEXIST) {
        *reason = QStringLiteral("cannot make %1").arg(QString::fromLatin1(kStateDir));
        return false;
    }
    struct stat info {};
    // lstat does not follow a link, so a link in the folder's place fails the S_ISDIR check. The
    // folder must be root's and writable by no one else, because the password file lives in it.
    if (::lstat(kStateDir, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != 0
        || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *reason = QStringLiteral("%1 is not a folder of root's own").arg(QString::fromLatin1(kStateDir));
        return false;
    }
    // sshd needs its privilege separation folder before it will start.
    if (::mkdir(kPrivilegeSeparationDir, 0755) != 0 && errno != EEXIST) {
        *reason = QStringLiteral("cannot make sshd's folder %1").arg(QString::fromLatin1(kPrivilegeSeparationDir));
        return false;
    }
    return true;
}

QString randomPassword()
{
    static const QString alphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789-.");
    QString password;
    for (int i = 0; i < 24; ++i)
        password += alphabet.at(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size())));
    return password;
}

// Makes the shared account when missing and gives its password; the lock
// keeps parallel test processes from making it twice or setting two
// passwords.
bool ensureAccount(QString* password, unsigned* uid, unsigned* gid, QString* reason)
{
    const QString stateDir = QString::fromLatin1(kStateDir);
    // The lock is held until the function returns, so the check, the useradd and the password are
    // one step for other test processes.
    FileLock lock(stateDir + QStringLiteral("/account.lock"));
    if (!lock.held()) {
        *reason = QStringLiteral("cannot lock the test account");
        return false;
    }
    const QString account = QString::fromLatin1(kAccount);
    bool made = false;
    if (!::getpwnam(kAccount)) {
        QString output;
        if (runTool(QStringLiteral("useradd"),
                    {QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"), QStringLiteral("/nonexistent"),
                     QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), QStringLiteral("--comment"),
                     QStringLiteral("TalvorenPC web tests"), account},
                    {}, &output)
            != 0) {
            *reason = QStringLiteral("useradd failed: %1").arg(output.trimmed());
            return false;
        }
        made = true;
    }
    QFile passwordFile(stateDir + QStringLiteral("/account.password"));
    QString kept;
    // A freshly made account always gets a new password, even when an old password file is left
    // over. Otherwise the kept one is reused.
    if (!made && passwordFile.open(QIODevice::ReadOnly)) {
        kept = QString::fromLatin1(passwordFile.readAll()).trimmed();
        passwordFile.close();
    }
    // Empty also when the file is missing, unreadable or blank.
    if (kept.isEmpty()) {
        kept = randomPassword();
        QString output;
        // chpasswd reads "account:password" with a newline from its input.
        if (runTool(QStringLiteral("chpasswd"), {}, (account + QLatin1Char(':') + kept + QLatin1Char('\n')).toLatin1(),
                    &output)
            != 0) {
            *reason = QStringLiteral("chpasswd failed: %1").arg(output.trimmed());
            return false;
        }
        // The comparison with kept.size() holds because each character is one byte. The file is
        // narrowed to owner-only before the password is written.
        if (!passwordFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || !passwordFile.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || passwordFile.write(kept.toLatin1()) != kept.size()) {
            *reason = QStringLiteral("cannot keep the test account's password");
            return false;
        }
        passwordFile.close();
    }
    // A second lookup covers an account just made by useradd and gives its uid and gid.
    const struct passwd* entry = ::getpwnam(kAccount);
    if (!entry) {
        *reason = QStringLiteral("the test account is missing after useradd");
        return false;
    }
    *password = kept;
    *uid = entry->pw_uid;
    *gid = entry->pw_gid;
    return true;
}

QString configText(const QString& dir, quint16 port)
{
    // %1 is the server's folder, %2 the port and %3 the account. sshd takes password logins for
    // that account alone, without PAM, and forces internal-sftp chrooted to the root folder.
    return QStringLiteral(
               "Port %2\n"
               "ListenAddress 127.0.0.1\n"
               "HostKey %1/hostkey\n"
               "PidFile none\n"
               "UsePAM no\n"
               "PasswordAuthentication yes\n"
               "KbdInteractiveAuthentication no\n"
               "PubkeyAuthentication no\n"
               "AuthorizedKeysFile none\n"
               "PermitRootLogin no\n"
               "AllowUsers %3\n"
               "Subsystem sftp internal-sftp\n"
               "ForceCommand internal-sftp\n"
               "ChrootDirectory %1/root\n"
               "AllowTcpForwarding no\n"
               "AllowAgentForwarding no\n"
               "X11Forwarding no\n"
               "PermitTTY no\n"
               "MaxStartups 100\n"
               "LogLevel INFO\n")
        .arg(dir)
        .arg(port)
        .arg(QString::fromLatin1(kAccount));
}

}  // namespace

quint16 SftpServer::freePort()
{
    // Binding to port 0 on loopback lets the kernel pick a free port. Once the socket closes,
    // another process can take the port, which is why start retries.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    // 0 when the socket cannot be made or bound.
    return port;
}

std::unique_ptr<SftpServer> SftpServer::start(QString* reason)
{
    if (::geteuid() != 0) {
        *reason = QStringLiteral("the SFTP server needs root (sshd's chroot and a test account)");
        return nullptr;
    }
    if (!QFileInfo(QString::fromLatin1(kSshd)).isExecutable()) {
        *reason = QStringLiteral("%1 is missing (install openssh-server)").arg(QString::fromLatin1(kSshd));
        return nullptr;
    }
    if (!prepareStateDir(reason))
        return nullptr;

    // Any early return from here on destroys the partly built server. Its destructor finds sshd
    // not running, and the temporary folder goes with dir_.
    std::unique_ptr<SftpServer> server(new SftpServer);
    server->user_ = QString::fromLatin1(kAccount);
    if (!ensureAccount(&server->password_, &server->accountUid_, &server->accountGid_, reason))
        return nullptr;

    // sshd wants every folder on the way to the chroot owned by root and
    // writable by no one else; the account owns only QELM inside it.
    server->dir_ = std::make_unique<QTemporaryDir>(QString::fromLatin1(kStateDir) + QStringLiteral("/server-XXXXXX"));
    if (!server->dir_->isValid()) {
        *reason = QStringLiteral("cannot make the server's folder");
        return nullptr;
    }
    const QString dir = server->dir_->path();
    const QString root = dir + QStringLiteral("/root");
    const QString qelm = root + QStringLiteral("/QELM");
    // dir and root stay root's with mode 0755, as the chroot requires. Only QELM is handed to the
    // account, so logins can write there.
    if (!QDir().mkpath(qelm) || ::chmod(QFile::encodeName(dir).constData(), 0755) != 0
        || ::chmod(QFile::encodeName(root).constData(), 0755) != 0
        || ::chown(QFile::encodeName(qelm).constData(), server->accountUid_, server->accountGid_) != 0
        || ::chmod(QFile::encodeName(qelm).constData(), 0755) != 0) {
        *reason = QStringLiteral("cannot prepare the server's folders");
        return nullptr;
    }

    QString output;
    // An ed25519 key with an empty passphrase, at the path the config's HostKey names.
    if (runTool(QStringLiteral("ssh-keygen"),
                {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"), QString(),
                 QStringLiteral("-C"), QStringLiteral("talvoren-test"), QStringLiteral("-f"),
                 dir + QStringLiteral("/hostkey")},
                {}, &output)
        != 0) {
        *reason = QStringLiteral("ssh-keygen failed: %1").arg(output.trimmed());
        return nullptr;
    }
    // The listing line reads like "256 SHA256:<hash> talvoren-test (ED25519)", so the fingerprint
    // is the second field.
    if (runTool(QStringLiteral("ssh-keygen"),
                {QStringLiteral("-l"), QStringLiteral("-E"), QStringLiteral("sha256"), QStringLiteral("-f"),
                 dir + QStringLiteral("/hostkey.pub")},
                {}, &output)
        != 0) {
        *reason = QStringLiteral("ssh-keygen -l failed: %1").arg(output.trimmed());
        return nullptr;
    }
    const QStringList fields = output.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 2 || !fields.at(1).startsWith(QStringLiteral("SHA256:"))) {
        *reason = QStringLiteral("unexpected fingerprint line: %1").arg(output.trimmed());
        return nullptr;
    }
    // mid(7) drops the seven characters of "SHA256:" and keeps the bare hash.
    server->fingerprint_ = fields.at(1).mid(7);

    // Another test process may take a free port first; then sshd cannot
    // listen and ends, and the next port is tried.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const quint16 port = freePort();
        QFile config(dir + QStringLiteral("/sshd_config"));
        // A zero port or an unwritable config ends start at once instead of trying the next port.
        if (port == 0 || !config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *reason = QStringLiteral("cannot write sshd's configuration");
            return nullptr;
        }
        config.write(configText(dir, port).toLatin1());
        config.close();

        // sshd writes its log into a file: a pipe that no one reads while a
        // test runs would fill up and stall the server.
        const QString logPath = dir + QStringLiteral("/sshd.log");
        // The old log is removed so that a "Server listening on" line from a failed attempt is not
        // read as success.
        QFile::remove(logPath);
        server->sshd_.setProcessChannelMode(QProcess::MergedChannels);
        server->sshd_.setStandardOutputFile(logPath);
        // -D keeps sshd in the foreground as QProcess's child, and -e sends its log to stderr,
        // which the merged channel writes into the log file.
        server->sshd_.start(QString::fromLatin1(kSshd),
                            {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config.fileName()});
        if (!server->sshd_.waitForStarted(10000)) {
            *reason = QStringLiteral("sshd did not start");
            return nullptr;
        }
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (server->log().contains(QStringLiteral("Server listening on"))) {
                server->port_ = port;
                return server;
            }
            // Waiting 50 ms for sshd to end paces the log checks. sshd ending, for instance when
            // the port was taken, breaks out to the next attempt.
            if (server->sshd_.waitForFinished(50))
                break;
        }
        // sshd is killed whether it hung silent or already ended, before the next port is tried.
        server->sshd_.kill();
        server->sshd_.waitForFinished(3000);
    }
    *reason = QStringLiteral("sshd did not listen: %1").arg(server->log().trimmed());
    // reason carries the last attempt's log.
    return nullptr;
}

SftpServer::~SftpServer()
{
    // terminate first; kill follows only when sshd has not ended within 3 s.
    if (sshd_.state() != QProcess::NotRunning) {
        sshd_.terminate();
        if (!sshd_.waitForFinished(3000)) {
            sshd_.kill();
            sshd_.waitForFinished(3000);
        }
    }
}

QString SftpServer::qelmPath(const QString& name) const
{
    // The name is joined as given, so a name with slashes reaches into subfolders.
    return dir_->path() + QStringLiteral("/root/QELM/") + name;
}

void SftpServer::putFile(const QString& name, const QByteArray& bytes) const
{
    const QString path = qelmPath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(bytes);
        file.close();
    }
    const QByteArray native = QFile::encodeName(path);
    // The file is written as root, then handed to the account with mode 0644 so that SFTP logins
    // can replace or remove it. The chown result is not checked.
    [[maybe_unused]] const int owned = ::chown(native.constData(), accountUid_, accountGid_);
    ::chmod(native.constData(), 0644);
}

QByteArray SftpServer::fileBytes(const QString& name) const
{
    QFile file(qelmPath(name));
    // A missing file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool SftpServer::hasFile(const QString& name) const
{
    return QFile::exists(qelmPath(name));
}

void SftpServer::removeFile(const QString& name) const
{
    QFile::remove(qelmPath(name));
}

QByteArray SftpServer::settingsText() const
{
    // Key=value lines. The three-argument arg fills %3, %4 and %5 in one pass.
    return QStringLiteral("host=%1\nport=%2\nuser=%3\npassword=%4\nhostkey=%5\n")
        .arg(host())
        .arg(port_)
        .arg(user_, password_, fingerprint_)
        .toUtf8();
}

QString SftpServer::log() const
{
    QFile file(dir_->path() + QStringLiteral("/sshd.log"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

void SftpServer::writeSettingsFile(const QString& folder, const QByteArray& text)
{
    QFile file(folder + QLatin1Char('/') + web::webSettingsFileName());
    // When the file cannot be opened, nothing is written and the caller is not told.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The mode is narrowed to owner-only before the text, with its password, is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
}

}  // namespace testing_support
