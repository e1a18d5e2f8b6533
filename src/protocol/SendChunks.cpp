/*
 * Splits a raw payload into 512-character chunks, in order, using mid.
 */
#include "protocol/SendChunks.h"

namespace device {

QStringList cutIntoSendChunks(const QString& payload)
{
    if (payload.size() <= kSendChunkBytes)
        return {payload};
    QStringList chunks;
    const qsizetype full = payload.size() / kSendChunkBytes;
    for (qsizetype i = 0; i < full; ++i)
        chunks << payload.mid(i * kSendChunkBytes, kSendChunkBytes);
    // This last chunk is always appended: 1024 characters give two full chunks and an empty third.
    chunks << payload.mid(full * kSendChunkBytes);
    return chunks;
}

}  // namespace device
