// The web services against a real OpenSSH server on loopback: the files
// move byte for byte, and every failure leaves the globals empty, uploads
// nothing and shows nothing.

#include "support/SftpServer.h"
#include "support/TestEnvironment.h"
#include "web/HighScoreList.h"
#include "web/ServerFiles.h"
#include "web/WebServices.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

using testing_support::SftpServer;
using testing_support::TestEnvironment;

namespace {

// 256 bytes, more than the 171 of nine records, so the downloads keep it and the merge treats it
// as a whole list.
QByteArray everyByteValue()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

class SftpTransferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A single sshd serves the whole suite. When it can't start, start() returns null and
        // fills skipReason_, and every test skips in SetUp.
        server_ = SftpServer::start(&skipReason_).release();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

    // Tests also call SetUp once per case, so the settings file and both server files are restored
    // to known contents after earlier cases changed them.
    void SetUp() override
    {
        if (!server_)
            GTEST_SKIP() << "no SFTP server: " << skipReason_.toStdString();
        env.reset();  // the previous one puts its services back first
        env = std::make_unique<TestEnvironment>();
        QDir(env->appFolder.path()).mkpath(QStringLiteral("News"));
        Module1::QELMVersion = QStringLiteral("1059u_mg");
        SftpServer::writeSettingsFile(env->appFolder.path(), server_->settingsText());
        server_->putFile(QStringLiteral("MORVO.DAT"), everyByteValue());
        server_->putFile(QStringLiteral("QELM.txt"), kNewsFile);
    }

    void TearDown() override
    {
        // The sshd log is printed only on failure, where it can show why a login or transfer was
        // refused.
        if (HasFailure() && server_)
            std::cerr << "sshd said:\n" << server_->log().toStdString() << std::endl;
        env.reset();
    }

    QString recordPath() const { return env->appFolder.file(QStringLiteral("News/News.txt")); }

    // Both start-up downloads, on globals that hold something, fail with the
    // code (or any code but 0), leave their globals empty, count nothing on
    // the server and show nothing.
    static constexpr int kAnyFailure = -1;
    void expectDownloadsLeaveNothing(int code)
    {
        const QByteArray newsBefore = server_->fileBytes(QStringLiteral("QELM.txt"));
        Module1::MorvoHighScoreDataServ = QStringLiteral("stale");
        Module1::NewsData = QStringLiteral("stale");

        QByteArray data = "stale";
        // A direct download checks the result code and that the buffer was cleared, before the
        // start-up downloads, which show no code, run.
        const int result = web::serverFiles().download(web::kMorvoServerPath, data);
        if (code == kAnyFailure)
            EXPECT_NE(result, CURLE_OK);
        else
            EXPECT_EQ(result, code);
        EXPECT_TRUE(data.isEmpty());
        web::DoDownloadMorvoScore();
        web::DoDownloadNews();

        EXPECT_TRUE(Module1::MorvoHighScoreDataServ.isEmpty());
        EXPECT_TRUE(Module1::NewsData.isEmpty());
        EXPECT_TRUE(env->dialogs.shown().isEmpty());
        EXPECT_FALSE(QFile::exists(recordPath()));
        // An unchanged news file shows that no counted copy was uploaded.
        EXPECT_EQ(server_->fileBytes(QStringLiteral("QELM.txt")), newsBefore);
    }

    static inline SftpServer* server_ = nullptr;
    static inline QString skipReason_;
    // The edition's counter is mg, so a counted start turns 41 into 42. The Version marker equals
    // the edition's number, so no notice appears.
    const QByteArray kNewsFile = "mg:41%wg:7%me:0%we:3%\r\nNews: Treffen am 3.5.\r\nVersion:1059\r\n";
    std::unique_ptr<TestEnvironment> env;
};

TEST_F(SftpTransferTest, BothFilesComeDownByteForByte)
{
    web::DoDownloadMorvoScore();
    EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), everyByteValue());
    EXPECT_EQ(Module1::MorvoHighScoreDataServ.size(), 256);

    // Without the markers the news file is only fetched: nothing counted.
    server_->putFile(QStringLiteral("QELM.txt"), everyByteValue() + everyByteValue());
    web::DoDownloadNews();
    EXPECT_EQ(Module1::NewsData.toLatin1(), everyByteValue() + everyByteValue());
    EXPECT_EQ(server_->fileBytes(QStringLiteral("QELM.txt")), everyByteValue() + everyByteValue());

    QByteArray news = "stale";
    server_->putFile(QStringLiteral("QELM.txt"), QByteArray());
    EXPECT_EQ(web::serverFiles().download(web::kNewsServerPath, news), 0);
    // An empty remote file is a successful transfer with an empty result.
    EXPECT_TRUE(news.isEmpty());
    EXPECT_TRUE(env->dialogs.shown().isEmpty());
}

TEST_F(SftpTransferTest, BothFilesGoUpByteForByte)
{
    // Reversed bytes differ from the file already on the server, so a match proves the upload
    // wrote them.
    QByteArray reversed = everyByteValue();
    std::reverse(reversed.begin(), reversed.end());
    Module1::MorvoHighScoreDataServ = QString::fromLatin1(reversed);
    web::DoUploadMorvoScore();
    EXPECT_EQ(server_->fileBytes(QStringLiteral("MORVO.DAT")), reversed);

    Module1::NewsData = QString::fromLatin1(everyByteValue() + "\r\n\n\r");
    web::DoUploadNews();
    EXPECT_EQ(server_->fileBytes(QStringLiteral("QELM.txt")), everyByteValue() + "\r\n\n\r");

    // An upload replaces the whole file, a shorter text included.
    Module1::NewsData.clear();
    web::DoUploadNews();
    EXPECT_TRUE(server_->hasFile(QStringLiteral("QELM.txt")));
    EXPECT_TRUE(server_->fileBytes(QStringLiteral("QELM.txt")).isEmpty());
    EXPECT_TRUE(env->dialogs.shown().isEmpty());
}

TEST_F(SftpTransferTest, TheNewsStartIsCountedOnTheServer)
{
    web::DoDownloadNews();

    EXPECT_EQ(server_->fileBytes(QStringLiteral("QELM.txt")),
              "mg:42%wg:7%me:0%we:3%\r\nNews: Treffen am 3.5.\r\nVersion:1059\r\n");
    EXPECT_EQ(env->dialogs.texts(), QStringList{QStringLiteral("News: Treffen am 3.5.\r\n")});
    QFile record(recordPath());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(record.readAll(), "News: Treffen am 3.5.\r\n");
}

TEST_F(SftpTransferTest, TheMergedListReachesTheServer)
{
    web::DoDownloadMorvoScore();
    // Bytes 17 and 18 are the first record's score, 0xffff, so that record stays first after the
    // merge.
    QByteArray device(171, '\0');
    device[17] = static_cast<char>(0xff);
    device[18] = static_cast<char>(0xff);  // 65535 beats every server score
    Module1::MorvoHighScoreDataLoc = QString::fromLatin1(device);

    web::DoShowBestMorvoScore();

    const QByteArray expected = web::mergeHighScoreLists(device, everyByteValue());
    EXPECT_EQ(expected.left(19), device.left(19));
    EXPECT_EQ(server_->fileBytes(QStringLiteral("MORVO.DAT")), expected);
    EXPECT_EQ(Module1::MorvoHighScoreDataServ.toLatin1(), expected);
}

// Each failure: the downloads leave their globals empty, the news is
// neither counted nor shown, and the uploads change nothing on the server.
TEST_F(SftpTransferTest, AFailedTransferLeavesNothingBehind)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;  // libcurl's result
    };
    // The settings text must contain each replaced piece, such as "password=", "user=", the port
    // line or the host key, or the case changes nothing.
    const auto settingsWith = [this](const QByteArray& from, const QByteArray& to) {
        SftpServer::writeSettingsFile(env->appFolder.path(), server_->settingsText().replace(from, to));
    };
    // It has the same form as the server's fingerprint, base64 of a SHA-256 without padding, but
    // it belongs to no key the server holds.
    const QByteArray otherKey =
        QCryptographicHash::hash("another server", QCryptographicHash::Sha256).toBase64(QByteArray::OmitTrailingEquals);
    const Case cases[] = {
        {"wrong password", [&] { settingsWith("password=", "password=x"); }, CURLE_LOGIN_DENIED},
        {"wrong host key", [&] { settingsWith(server_->hostKeySha256().toLatin1(), otherKey); },
         CURLE_PEER_FAILED_VERIFICATION},
        {"server down",
         [&] {
             settingsWith("port=" + QByteArray::number(server_->port()),
                          "port=" + QByteArray::number(SftpServer::freePort()));
         },
         CURLE_COULDNT_CONNECT},
        {"wrong account", [&] { settingsWith("user=", "user=x"); }, CURLE_LOGIN_DENIED},
        {"no settings file", [&] { QFile::remove(env->appFolder.file(QStringLiteral("QelmWeb.txt"))); },
         CURLE_FAILED_INIT},
        {"settings others can read",
         [&] {
             QFile(env->appFolder.file(QStringLiteral("QelmWeb.txt")))
                 .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
         },
         CURLE_FAILED_INIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp comes before arrange, so each case changes a freshly written settings file.
        SetUp();
        c.arrange();
        expectDownloadsLeaveNothing(c.code);

        // "garbage" would show up on the server if either upload got through.
        Module1::MorvoHighScoreDataServ = QStringLiteral("garbage");
        Module1::NewsData = QStringLiteral("garbage");
        web::DoUploadMorvoScore();
        web::DoUploadNews();
        EXPECT_EQ(server_->fileBytes(QStringLiteral("MORVO.DAT")), everyByteValue());
        EXPECT_EQ(server_->fileBytes(QStringLiteral("QELM.txt")), kNewsFile);
        EXPECT_TRUE(env->dialogs.shown().isEmpty());
        env.reset();
    }
}

TEST_F(SftpTransferTest, AMissingOrOversizedFileIsNotFetched)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"missing",
         [] {
             server_->removeFile(QStringLiteral("QELM.txt"));
             server_->removeFile(QStringLiteral("MORVO.DAT"));
         }},
        {"larger than 1 MiB",
         [] {
             // This file has both markers and a newer version, so fetching it would count a start
             // and show a notice; the test expects neither.
             server_->putFile(QStringLiteral("QELM.txt"), "mg:1%News x Version:1060" + QByteArray(1024 * 1024, 'x'));
             // One byte more than 1 MiB.
             server_->putFile(QStringLiteral("MORVO.DAT"), QByteArray(1024 * 1024 + 1, '\x7f'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.arrange();
        expectDownloadsLeaveNothing(kAnyFailure);
        env.reset();
    }
}

// A server that takes the connection and then says nothing: the download
// gives up after the connect limit of 10 seconds.
TEST(SftpSilentServer, ADownloadGivesUpAfterTheConnectLimit)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    // Port 0 left by the zero-initialization lets the kernel pick a free port, which getsockname
    // then reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    ASSERT_EQ(::listen(listener, 4), 0);  // the kernel completes the handshake; no one answers

    TestEnvironment env;
    // The server never speaks, so the connection never reaches the host-key check, and any key in
    // this form serves.
    SftpServer::writeSettingsFile(
        env.appFolder.path(), "host=127.0.0.1\nport=" + QByteArray::number(ntohs(address.sin_port))
                                  + "\nusep=a\nvjalxqyd=e\ntyiszhg=S8O7kn8M+IzRGOWcCcIC/vok2JBV+3YeAon3zUaqY6V\n");
    Module1::MorvoHighScoreDataServ = QStringLiteral("stale");

    QElapsedTimer timer;
    timer.start();
    web::DoDownloadMorvoScore();
    const qint64 elapsed = timer.elapsed();
    ::close(listener);

    EXPECT_TRUE(Module1::MorvoHighScoreDataServ.isEmpty());
    // Between 9 and 20 seconds shows that the download waited for the limit rather than failing at
    // once, and did not hang far past it.
    EXPECT_GE(elapsed, 9000);
    EXPECT_LT(elapsed, 20000);
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
}

}  // namespace
