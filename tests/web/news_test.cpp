// The news file at start: the start counter, the newer-version notice and
// the news display, on a server held in memory.

#include "web/FakeServerFiles.h"

#include "support/TestEnvironment.h"
#include "web/NewsFile.h"
#include "web/ServerFiles.h"
#include "web/WebServices.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

using testing_support::FakeServerFiles;
using testing_support::TestEnvironment;

namespace {

// The site after "Download unter" is the fake server's downloadSite().
const QString kNotice =
    QStringLiteral("Eine neuere Version von TalvorenPC ist vorhanden .\nDownload unter www.example.org/talvoren");

class NewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module1::QELMVersion = QStringLiteral("1059u_mg");
        Module1::Language = QStringLiteral("ger");
        // The News folder must exist for the record file to be written; one test removes it on
        // purpose.
        QDir(env.appFolder.path()).mkpath(QStringLiteral("News"));
    }

    QString recordPath() const { return env.appFolder.file(QStringLiteral("News/News.txt")); }

    // nullopt when the record can't be opened, so a test can tell a missing record from an empty
    // one.
    std::optional<QByteArray> record() const
    {
        QFile file(recordPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }

    void writeRecord(const QByteArray& bytes) const
    {
        QFile file(recordPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void serve(const QByteArray& newsFile) { server.files[web::kNewsServerPath] = newsFile; }

    TestEnvironment env;
    FakeServerFiles server{&env.dialogs};
    web::ScopedServerFiles scope{server};
};

TEST_F(NewsTest, TheRunningEditionsCountGrowsAndNothingElseChanges)
{
    struct Case {
        const char* edition;
        QByteArray downloaded;
        std::optional<QByteArray> uploaded;  // nothing: no upload
    };
    // The texts after the counter line carry both markers in order, so each case is counted unless
    // its counter part is out of form.
    const QByteArray rest = "\r\nNews: neu\r\nVersion:1059\r\n";
    // These cases show how the counter is read. The counter that is raised matches the edition's
    // last two letters. No digits counts as 0. Leading zeros and trailing non-digits are dropped.
    // "=" works as well as ":". Upper-case names match. Only the first occurrence changes. An
    // overflowing number is clamped to the largest 64-bit value.
    const Case cases[] = {
        {"1059u_mg", "mg:41%wg:7%me:2%we:0%" + rest, "mg:42%wg:7%me:2%we:0%" + rest},
        {"1059u_wg", "mg:41%wg:7%me:2%we:0%" + rest, "mg:41%wg:8%me:2%we:0%" + rest},
        {"1059u_me", "mg:41%wg:7%me:2%we:0%" + rest, "mg:41%wg:7%me:3%we:0%" + rest},
        {"1059u_we", "mg:41%wg:7%me:2%we:0%" + rest, "mg:41%wg:7%me:2%we:1%" + rest},
        {"1059u_mg", "mg:%" + rest, "mg:1%" + rest},
        {"1059u_mg", "mg:007%" + rest, "mg:8%" + rest},
        {"1059u_mg", "mg:12abc%" + rest, "mg:13%" + rest},
        {"1059u_mg", "mg=9%" + rest, "mg=10%" + rest},
        {"1059u_mg", "MG:5%" + rest, "MG:6%" + rest},
        {"1059u_mg", "mg:1% xx mg:5%" + rest, "mg:2% xx mg:5%" + rest},
        {"1059u_mg", "mg:99999999999999999999%" + rest, "mg:9223372036854775807%" + rest},
        // Outside the file's form: nothing to count, nothing uploaded.
        {"1059u_mg", "wg:7%me:2%" + rest, std::nullopt},
        {"1059u_mg", "mg:41" + rest, std::nullopt},
        {"1059u_mg", "mg" + rest, std::nullopt},
        {"", "mg:41%" + rest, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition) + " / " + c.downloaded.toStdString());
        // Clearing uploads for each case means a size of 1 refers to this case only.
        server.uploads.clear();
        serve(c.downloaded);
        Module1::QELMVersion = QString::fromLatin1(c.edition);

        web::DoDownloadNews();

        if (c.uploaded) {
            ASSERT_EQ(server.uploads.size(), 1);
            EXPECT_EQ(server.uploads.at(0).path, web::kNewsServerPath);
            EXPECT_EQ(server.uploads.at(0).bytes, *c.uploaded);
            EXPECT_EQ(Module1::NewsData.toLatin1(), *c.uploaded);
        } else {
            EXPECT_TRUE(server.uploads.isEmpty());
            EXPECT_EQ(Module1::NewsData.toLatin1(), c.downloaded);
        }
    }
}

TEST_F(NewsTest, ATextWithoutBothMarkersInOrderIsNeitherCountedNorShown)
{
    // These texts have no text, no News marker, no Version marker, or the Version marker before
    // the News marker. Each must leave no upload, no box and no record, with the text still kept
    // in NewsData.
    const QByteArray texts[] = {
        "",
        "mg:41%\r\nNothing\r\nVersion:1060",
        "mg:41%\r\nNews: neu\r\n",
        "mg:41%\r\nVersion:1060\r\nNews: neu\r\n",
    };
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        server.uploads.clear();
        serve(text);

        web::DoDownloadNews();

        EXPECT_TRUE(server.uploads.isEmpty());
        EXPECT_TRUE(env.dialogs.shown().isEmpty());
        EXPECT_FALSE(record().has_value());
        EXPECT_EQ(Module1::NewsData.toLatin1(), text);
    }
}

TEST_F(NewsTest, TheMarkerSearchIgnoresLetterCase)
{
    serve("mg:41%\r\nNo NEWS here, a vERSION:1059 is out");

    web::DoDownloadNews();

    ASSERT_EQ(server.uploads.size(), 1);
    EXPECT_EQ(server.uploads.at(0).bytes, "mg:42%\r\nNo NEWS here, a vERSION:1059 is out");
    // The shown text starts at the News marker, so "No " is left out, and it ends just before the
    // Version marker, so "vERSION:1059 is out" is left out. The counter still rises.
    ASSERT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("NEWS here, a ")});
}

TEST_F(NewsTest, AnotherServerVersionBringsTheNoticeInTheUsersLanguage)
{
    struct Case {
        const char* language;
        const char* osystem;
        QByteArray versionPart;
        QStringList boxes;  // before the news box
    };
    const QString english =
        QStringLiteral("A newer Version of TalvorenPC is avaibily .\nDownload at www.example.org/talvoren");
    // These cases show when a notice appears. Extra text after "1059", or "2" between the word and
    // the colon, brings no notice. A space after the colon, a shorter number, or no colon does
    // bring one. "GER" counts as German. English has its own text. "win" uses CRLF. "fra" gets no
    // notice.
    const Case cases[] = {
        {"ger", "mac", "Version:1059", {}},
        {"ger", "mac", "VERSION:1059 beta", {}},
        {"ger", "mac", "Version 2:1059", {}},
        {"ger", "mac", "Version:1060", {kNotice}},
        {"ger", "mac", "Version:1058", {kNotice}},
        {"ger", "mac", "Version: 1059", {kNotice}},
        {"ger", "mac", "Version:105", {kNotice}},
        {"ger", "mac", "Version 1059", {kNotice}},
        {"GER", "mac", "Version:1060", {kNotice}},
        {"eng", "mac", "Version:1060", {english}},
        {"eng", "mac", "Version:1059", {}},
        {"ger", "win",
         "Version:1060",
         {QStringLiteral("Eine neuere Version von TalvorenPC ist vorhanden .\r\n"
                         "Download unter www.example.org/talvoren")}},
        {"fra", "mac", "Version:1060", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.osystem + " / " + c.versionPart.toStdString());
        // A fresh environment for each case keeps each case's box list on its own.
        TestEnvironment local;
        FakeServerFiles localServer{&local.dialogs};
        web::ScopedServerFiles localScope{localServer};
        QDir(local.appFolder.path()).mkpath(QStringLiteral("News"));
        Module1::QELMVersion = QStringLiteral("1059u_mg");
        Module1::Language = QString::fromLatin1(c.language);
        Module1::OSystem = QString::fromLatin1(c.osystem);
        localServer.files[web::kNewsServerPath] = "mg:1%News: neu " + c.versionPart;

        web::DoDownloadNews();

        QStringList expected = c.boxes;
        expected.append(QStringLiteral("News: neu "));
        EXPECT_EQ(local.dialogs.texts(), expected);
    }
}

TEST_F(NewsTest, ANewsTextIsShownOncePerRecord)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> recordBefore;  // nothing: no record yet
        bool shown;
        QByteArray recordAfter;
    };
    const QByteArray news = "News: Treffen am 3.5.\r\n";
    // A news text is shown only if the record doesn't already contain it, ignoring letter case.
    // When shown, it is added after the existing record.
    const Case cases[] = {
        {"no record", std::nullopt, true, news},
        {"empty record", QByteArray(), true, news},
        {"older news only", "News: alt\r\n", true, "News: alt\r\n" + news},
        {"already shown", "News: alt\r\n" + news, false, "News: alt\r\n" + news},
        {"shown in other letter case", "NEWS: TREFFEN AM 3.5.\r\n", false, "NEWS: TREFFEN AM 3.5.\r\n"},
        {"part of a longer news shown", "News: Treffen am 3.5.\r\nim Saal\r\n", false,
         "News: Treffen am 3.5.\r\nim Saal\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnvironment local;
        FakeServerFiles localServer{&local.dialogs};
        web::ScopedServerFiles localScope{localServer};
        QDir(local.appFolder.path()).mkpath(QStringLiteral("News"));
        Module1::QELMVersion = QStringLiteral("1059u_mg");
        const QString path = local.appFolder.file(QStringLiteral("News/News.txt"));
        if (c.recordBefore) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.recordBefore);
        }
        // The Version marker matches the edition's number, so no notice appears and the news is
        // the only box.
        localServer.files[web::kNewsServerPath] = "mg:1%" + news + "Version:1059";

        web::DoDownloadNews();

        EXPECT_EQ(local.dialogs.texts(), c.shown ? QStringList{QString::fromLatin1(news)} : QStringList{});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.recordAfter);
    }
}

TEST_F(NewsTest, ANewsPartOfTheMarkerWordAloneIsShownOnlyOnce)
{
    serve("mg:1%NewsVersion:1059");

    web::DoDownloadNews();
    web::DoDownloadNews();

    // The first run shows "News" and records it. The second finds it in the record and shows
    // nothing, and the record gets no second copy.
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("News")});
    EXPECT_EQ(record(), QByteArray("News"));
}

TEST_F(NewsTest, BytesBeyondAsciiReachTheRecordUnchanged)
{
    // The string splits after \xdf so that "e" is not read as part of a hex escape.
    const QByteArray news = "News: Gr\xfc\xdf" "e \x01\xff\r\n";
    serve("mg:1%" + news + "Version:1059");

    web::DoDownloadNews();
    web::DoDownloadNews();

    EXPECT_EQ(env.dialogs.texts(), QStringList{QString::fromLatin1(news)});
    EXPECT_EQ(record(), news);
    ASSERT_EQ(server.uploads.size(), 2);
    // The second upload says mg:3 because the fake server kept the first upload's mg:2 and served
    // it again.
    EXPECT_EQ(server.uploads.at(1).bytes, "mg:3%" + news + "Version:1059");
}

TEST_F(NewsTest, TheUploadComesBeforeTheNoticeAndTheNoticeBeforeTheNews)
{
    serve("mg:1%News: neu\nVersion:2000");

    web::DoDownloadNews();

    ASSERT_EQ(server.uploads.size(), 1);
    // Zero boxes before the upload means the counter is uploaded before the notice or the news
    // appears.
    EXPECT_EQ(server.uploads.at(0).boxesShownBefore, 0);
    EXPECT_EQ(env.dialogs.texts(), (QStringList{kNotice, QStringLiteral("News: neu\n")}));
}

TEST_F(NewsTest, AFailedDownloadCountsShowsAndRecordsNothing)
{
    serve("mg:1%News: neu\nVersion:2000");
    // Every fake transfer now returns 67, so the download fails.
    server.failWith = 67;
    Module1::NewsData = QStringLiteral("stale");

    web::DoDownloadNews();

    // One download shows that the failure is not retried.
    EXPECT_EQ(server.downloads, 1);
    EXPECT_TRUE(server.uploads.isEmpty());
    EXPECT_TRUE(Module1::NewsData.isEmpty());
    EXPECT_TRUE(env.dialogs.shown().isEmpty());
    EXPECT_FALSE(record().has_value());
}

TEST_F(NewsTest, AFailedUploadStillBringsTheNoticeAndTheNews)
{
    serve("mg:1%News: neu\nVersion:2000");
    struct FailingUploads : FakeServerFiles {
        using FakeServerFiles::FakeServerFiles;
        // The base call records the upload and stores the file, and then the result is replaced by
        // a failure code.
        int upload(const QString& path, const QByteArray& bytes) override
        {
            FakeServerFiles::upload(path, bytes);
            return 79;
        }
    } failing{&env.dialogs};
    // Copying files makes the failing server offer the same news. The single upload counted on
    // failing shows that the services use it.
    failing.files = server.files;
    web::ScopedServerFiles failingScope{failing};

    web::DoDownloadNews();

    EXPECT_EQ(failing.uploads.size(), 1);
    EXPECT_EQ(env.dialogs.texts(), (QStringList{kNotice, QStringLiteral("News: neu\n")}));
}

TEST_F(NewsTest, ARecordThatCannotBeWrittenDoesNotStopTheStart)
{
    // Without the News folder the record can't be written, yet the counter is uploaded and the
    // news still shown.
    QDir(env.appFolder.file(QStringLiteral("News"))).removeRecursively();
    serve("mg:1%News: neu\nVersion:1059");

    web::DoDownloadNews();

    EXPECT_EQ(server.uploads.size(), 1);
    EXPECT_EQ(env.dialogs.texts(), QStringList{QStringLiteral("News: neu\n")});
    EXPECT_FALSE(record().has_value());
}

}  // namespace
