#pragma once
// A long raw payload goes onto the line in send chunks, one write each, so
// that the device's receive buffer keeps up.

#include <QString>
#include <QStringList>

namespace device {

// The bytes that fit one send chunk.
inline constexpr qsizetype kSendChunkBytes = 512;

// A raw payload of more than 512 bytes cut into send chunks: k = n / 512
// chunks of 512 bytes in order, then one chunk with the remaining 0 to 511
// bytes, which is there even when empty, so k + 1 chunks in all. A payload
// of 512 bytes or less is one chunk.
QStringList cutIntoSendChunks(const QString& payload);

}  // namespace device
