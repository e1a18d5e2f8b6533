// The four transfers of the web services: each moves one server file whole
// between the server and its String global, byte for byte (character n of
// the global is byte n).

#include "web/WebServices.h"

#include "state/Module1.h"
#include "web/HighScoreList.h"
#include "web/ServerTransfers.h"
#include "web/ServerFiles.h"

#include <QByteArray>

namespace web {

// Shared with DoDownloadNews, which looks at the result code.
int downloadInto(const QString& serverPath, QString& target)
{
    QByteArray data;
    const int code = serverFiles().download(serverPath, data);
    target = code == 0 ? QString::fromLatin1(data) : QString();
    return code;
}

void DoDownloadMorvoScore() noexcept
{
    try {
        downloadInto(kMorvoServerPath, Module1::MorvoHighScoreDataServ);
        // A cut or damaged list is no list: it is never merged, uploaded
        // or written to the device.
        if (!isWholeHighScoreList(Module1::MorvoHighScoreDataServ.toLatin1()))
            Module1::MorvoHighScoreDataServ.clear();
    } catch (...) {
        Module1::MorvoHighScoreDataServ.clear();
    }
}

void DoUploadNews() noexcept
{
    try {
        serverFiles().upload(kNewsServerPath, Module1::NewsData.toLatin1());
    } catch (...) {
    }
}

void DoUploadMorvoScore() noexcept
{
    try {
        serverFiles().upload(kMorvoServerPath, Module1::MorvoHighScoreDataServ.toLatin1());
    } catch (...) {
    }
}

}  // namespace web
