#pragma once
// A long raw payload goes onto the line in send pieces, one write each, so
// that the device's receive buffer keeps up.

#include <QString>
#include <QStringList>

namespace device {

// The bytes that fit one send piece.
inline constexpr qsizetype kSendPieceBytes = 512;

// A raw payload of more than 512 bytes cut into send pieces: k = n / 512
// pieces of 512 bytes in order, then one piece with the remaining 0 to 511
// bytes, which is there even when empty, so k + 1 pieces in all. A payload
// of 512 bytes or less is one piece.
QStringList cutIntoSendPieces(const QString& payload);

}  // namespace device
