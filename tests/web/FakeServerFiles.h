#pragma once
// A server held in memory, for the tests of what the web services do with
// the files; the SFTP transfers themselves are tested against OpenSSH.

#include "support/Doubles.h"
#include "web/ServerFiles.h"

#include <QList>
#include <QMap>

#include <optional>

namespace testing_support {

class FakeServerFiles : public web::ServerFiles {
public:
    struct Upload {
        QString path;
        QByteArray bytes;
        qsizetype boxesShownBefore;  // boxes already shown when it happened
    };

    // The dialogs whose count each upload records, so that a test can tell
    // whether an upload came before or after a box.
    explicit FakeServerFiles(const ScriptedDialogs* dialogs = nullptr) : dialogs_(dialogs) {}

    QMap<QString, QByteArray> files;
    // A transfer result code other than 0 makes every transfer fail.
    int failWith = 0;
    QList<Upload> uploads;
    int downloads = 0;

    int download(const QString& serverPath, QByteArray& data) override
    {
        ++downloads;
        data.clear();
        if (failWith != 0)
            return failWith;
        if (!files.contains(serverPath))
            return 78;  // the remote file is missing
        data = files.value(serverPath);
        return 0;
    }

    int upload(const QString& serverPath, const QByteArray& bytes) override
    {
        uploads.append({serverPath, bytes, dialogs_ ? dialogs_->shown().size() : 0});
        if (failWith != 0)
            return failWith;
        files[serverPath] = bytes;
        return 0;
    }

    QString downloadSite() const override { return QStringLiteral("www.example.org/talvoren"); }

private:
    const ScriptedDialogs* dialogs_;
};

}  // namespace testing_support
