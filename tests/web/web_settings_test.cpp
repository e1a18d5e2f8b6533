// The web settings file: what makes it usable, and that a file others can
// read is refused.

#include "support/TestEnvironment.h"
#include "web/WebSettings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The fingerprint has no "SHA256:" prefix and no trailing "=". The tests show the parser accepts
// it either with or without both.
const QByteArray kFingerprint = "Y5F3qp7T+WzFUHNcYmXF/zda5TUR+5WwRnu2oQrrI0E";

// Builds a file with all four required keys, each ending in a newline. Extra lines go after the
// hostkey line, so a case can add an optional or a bad key. The password holds a space, "=" and
// ":" to show that only the first "=" splits key from value.
QByteArray settings(const QByteArray& extra = {})
{
    return "host=sftp.example.org\nuser=me@example.org\npassword=pa ss=w:rd!\nhostkey=" + kFingerprint + "\n"
           + extra;
}

TEST(WebSettings, ReadsTheKeysOfAUsableFile)
{
    // CRLF endings, a "#" comment line, a blank line, an uppercase key and spaces around the key
    // and value must all be tolerated. The "SHA256:" prefix is stripped from the stored key.
    const auto read = web::parseWebSettings("# the maker's server\r\n\r\n  HOST = sftp.example.org \r\n"
                                            "user=me@example.org\r\npassword=pa ss=w:rd!\r\n"
                                            "hostkey=SHA256:" + kFingerprint + "\r\n");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->host, QStringLiteral("sftp.example.org"));
    // With no port line the port defaults to 22.
    EXPECT_EQ(read->port, 22);
    EXPECT_EQ(read->user, QStringLiteral("me@example.org"));
    EXPECT_EQ(read->password, QStringLiteral("pa ss=w:rd!"));
    EXPECT_EQ(read->hostKeySha256, QString::fromLatin1(kFingerprint));
    // With no download line the download site falls back to the host.
    EXPECT_EQ(read->downloadSite, QStringLiteral("sftp.example.org"));

    const auto more = web::parseWebSettings(settings("port=2222\ndownload=www.example.org/get\n"));
    ASSERT_TRUE(more.has_value());
    EXPECT_EQ(more->port, 2222);
    EXPECT_EQ(more->downloadSite, QStringLiteral("www.example.org/get"));

    // One trailing "=" of base64 padding is dropped, so the stored key equals the unpadded
    // fingerprint.
    const auto padded = web::parseWebSettings(settings().replace(kFingerprint, kFingerprint + "="));
    ASSERT_TRUE(padded.has_value());
    EXPECT_EQ(padded->hostKeySha256, QString::fromLatin1(kFingerprint));

    // A bracketed IPv6 literal is kept as written, brackets included. A ":" after a plain host
    // name is refused as a port, as the "host with a port" case below shows.
    const auto ipv6 = web::parseWebSettings(settings().replace("sftp.example.org", "[::1]"));
    ASSERT_TRUE(ipv6.has_value());
    EXPECT_EQ(ipv6->host, QStringLiteral("[::1]"));
}

TEST(WebSettings, AnIncompleteOrDoubtfulFileGivesNoSettings)
{
    struct Case {
        const char* name;
        QByteArray text;
    };
    // Each case differs from the usable file in one way only, so a wrongly accepted case points at
    // a single rule.
    const Case cases[] = {
        {"empty", ""},
        {"no host key", QByteArray(settings()).replace("hostkey=" + kFingerprint + "\n", "")},
        {"host key too short", QByteArray(settings()).replace(kFingerprint, kFingerprint.left(40))},
        {"host key not base64", QByteArray(settings()).replace(kFingerprint, kFingerprint.left(42) + "*")},
        {"host key of another hash", QByteArray(settings()).replace(kFingerprint, "MD5:" + kFingerprint)},
        {"no password", QByteArray(settings()).replace("password=pa ss=w:rd!\n", "")},
        {"no user", QByteArray(settings()).replace("user=me@example.org\n", "")},
        {"no host", QByteArray(settings()).replace("host=sftp.example.org\n", "")},
        {"host with a path", QByteArray(settings()).replace("sftp.example.org", "evil.org/x")},
        {"host with an account", QByteArray(settings()).replace("sftp.example.org", "x@evil.org")},
        {"host with a port", QByteArray(settings()).replace("sftp.example.org", "evil.org:23")},
        {"port zero", settings("port=0\n")},
        {"port too high", settings("port=65536\n")},
        {"port not a number", settings("port=22a\n")},
        {"unknown key", settings("pasword=typo\n")},
        {"line without =", settings("just text\n")},
        {"control character", QByteArray(settings()).replace("pa ss", QByteArray("pa\x01ss"))},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, since every case shares one assertion.
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(web::parseWebSettings(c.text).has_value());
    }
}

TEST(WebSettings, AFileOthersCanReachIsRefused)
{
    // The test environment supplies the app folder that readWebSettings is expected to read from.
    // The file is not created yet, so the first read must fail.
    testing_support::TestEnvironment env;
    const QString path = env.appFolder.file(web::webSettingsFileName());
    EXPECT_FALSE(web::readWebSettings().has_value());  // no file

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings());
    file.close();

    struct Case {
        mode_t mode;
        bool usable;
    };
    // Only owner-only modes are usable. Any read or write bit for group or others refuses the
    // file, even when the owner can read it.
    for (const Case c : {Case{0600, true}, Case{0400, true}, Case{0640, false}, Case{0604, false},
                         Case{0620, false}, Case{0602, false}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), c.mode), 0);
        EXPECT_EQ(web::readWebSettings().has_value(), c.usable);
    }

    // A folder of that name is no settings file.
    ASSERT_TRUE(QFile::remove(path));
    // A folder at the settings path gives no settings, even with owner-only permissions.
    ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0);
    EXPECT_FALSE(web::readWebSettings().has_value());
}

}  // namespace
