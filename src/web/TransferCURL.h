#pragma once
// One SFTP transfer over libcurl's easy interface: the object owns one easy
// handle for one transfer; nothing of it outlives the transfer.
//
// Data is moved as bytes: the upload data is served by the read callback
// byte for byte, and the collected data is every byte the write callback
// received, in order.

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

namespace web {

class TransferCURL {
public:
    TransferCURL();
    virtual ~TransferCURL();
    TransferCURL(const TransferCURL&) = delete;
    TransferCURL& operator=(const TransferCURL&) = delete;

    void setURL(const QString& url);
    void setUserName(const QString& name);
    void setPassword(const QString& password);
    void setConnectTimeout(long seconds);
    void setTotalTimeout(long seconds);
    void setUploadMode(bool on);
    void setUploadData(const QByteArray& data);
    void setCollect(bool on);
    QByteArray collectedData() const { return collected_; }

    // The SSH side: only SFTP, only password authentication, and only a
    // server whose host key has this SHA-256 fingerprint (base64).
    void restrictToSftpWithPassword();
    void setHostKeySha256(const QString& fingerprint);

    // A download larger than this is abandoned (the transfer fails).
    void setMaxDownloadBytes(qint64 bytes);

    // Runs the whole transfer; libcurl's result code, CURLE_OK on success.
    int perform();

private:
    static size_t onWrite(char* data, size_t size, size_t count, void* self);
    static size_t onRead(char* buffer, size_t size, size_t count, void* self);

    CURL* handle_ = nullptr;
    bool optionFailed_ = false;
    QByteArray uploadData_;
    qsizetype uploadOffset_ = 0;
    bool collect_ = false;
    QByteArray collected_;
    qint64 maxDownloadBytes_ = -1;

    template <typename T>
    void set(CURLoption option, T value);
};

// The transfer object of the downloads.
class DownloadCURL : public TransferCURL {};

// The transfer object of the uploads.
class UploadCURL : public TransferCURL {};

}  // namespace web
