/*
 * Wraps one libcurl easy handle whose write and read callbacks point back at this object. Setters
 * go through set(), which only records a failed option, so that perform() can refuse the whole
 * transfer. When collecting is on, downloaded bytes gather in collected_ up to maxDownloadBytes_.
 * Uploads are fed from uploadData_ at an offset that perform() resets, so a second perform starts
 * again from the first byte.
 */
#include "web/TransferCURL.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace web {

namespace {

void initialiseLibcurlOnce()
{
    static std::once_flag once;
    // curl_global_init must run before any easy handle is made, and call_once keeps it to a single
    // run even across threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

TransferCURL::TransferCURL()
{
    initialiseLibcurlOnce();
    handle_ = curl_easy_init();
    // Without a handle no option is set, and perform() then returns CURLE_FAILED_INIT.
    if (!handle_)
        return;
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_NOPROGRESS, 1L);
    set(CURLOPT_VERBOSE, 0L);
    set(CURLOPT_WRITEFUNCTION, &TransferCURL::onWrite);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_READFUNCTION, &TransferCURL::onRead);
    set(CURLOPT_READDATA, static_cast<void*>(this));
}

TransferCURL::~TransferCURL()
{
    if (handle_)
        curl_easy_cleanup(handle_);
}

template <typename T>
void TransferCURL::set(CURLoption option, T value)
{
    if (!handle_ || curl_easy_setopt(handle_, option, value) != CURLE_OK)
        optionFailed_ = true;
}

// libcurl copies string options, so the temporary UTF-8 buffer may end with this statement.
void TransferCURL::setURL(const QString& url)
{
    set(CURLOPT_URL, url.toUtf8().constData());
}

void TransferCURL::setUserName(const QString& name)
{
    set(CURLOPT_USERNAME, name.toUtf8().constData());
}

void TransferCURL::setPassword(const QString& password)
{
    set(CURLOPT_PASSWORD, password.toUtf8().constData());
}

void TransferCURL::setConnectTimeout(long seconds)
{
    set(CURLOPT_CONNECTTIMEOUT, seconds);
}

void TransferCURL::setTotalTimeout(long seconds)
{
    set(CURLOPT_TIMEOUT, seconds);
}

void TransferCURL::setUploadMode(bool on)
{
    set(CURLOPT_UPLOAD, on ? 1L : 0L);
}

void TransferCURL::setUploadData(const QByteArray& data)
{
    // A new upload starts from the first byte, and the size tells libcurl the total in advance.
    uploadData_ = data;
    uploadOffset_ = 0;
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(uploadData_.size()));
}

void TransferCURL::setCollect(bool on)
{
    collect_ = on;
}

void TransferCURL::restrictToSftpWithPassword()
{
    set(CURLOPT_PROTOCOLS_STR, "sftp");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "sftp");
    set(CURLOPT_SSH_AUTH_TYPES, static_cast<long>(CURLSSH_AUTH_PASSWORD));
}

void TransferCURL::setHostKeySha256(const QString& fingerprint)
{
    set(CURLOPT_SSH_HOST_PUBLIC_KEY_SHA256, fingerprint.toLatin1().constData());
}

void TransferCURL::setMaxDownloadBytes(qint64 bytes)
{
    maxDownloadBytes_ = bytes;
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bytes));
}

int TransferCURL::perform()
{
    if (!handle_)
        return CURLE_FAILED_INIT;
    // A setting that did not take (a host-key check above all) means the
    // transfer would not be the one asked for: it is not made.
    if (optionFailed_)
        return CURLE_BAD_FUNCTION_ARGUMENT;
    collected_.clear();
    uploadOffset_ = 0;
    return curl_easy_perform(handle_);
}

size_t TransferCURL::onWrite(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<TransferCURL*>(self);
    const size_t bytes = size * count;
    if (!transfer->collect_)
        return bytes;
    // Compares the chunk against the room left under the limit; a negative limit turns the check
    // off. Example: limit 1048576, 1048000 collected, 1000 bytes arrive: 1000 > 576, so 0 is
    // returned.
    if (transfer->maxDownloadBytes_ >= 0
        && static_cast<qint64>(bytes) > transfer->maxDownloadBytes_ - transfer->collected_.size())
        return 0;  // abandons the transfer: CURLE_WRITE_ERROR
    transfer->collected_.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

size_t TransferCURL::onRead(char* buffer, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<TransferCURL*>(self);
    const qsizetype left = transfer->uploadData_.size() - transfer->uploadOffset_;
    // When nothing is left the chunk is 0, which tells libcurl the upload has ended.
    const qsizetype chunk = std::min<qsizetype>(left, static_cast<qsizetype>(size * count));
    if (chunk > 0) {
        std::memcpy(buffer, transfer->uploadData_.constData() + transfer->uploadOffset_, static_cast<size_t>(chunk));
        transfer->uploadOffset_ += chunk;
    }
    return static_cast<size_t>(chunk);
}

}  // namespace web
