/*
 * Splits a raw payload into 512-character pieces, in order, using mid.
 */
#include "protocol/SendPieces.h"

namespace device {

QStringList cutIntoSendPieces(const QString& payload)
{
    if (payload.size() <= kSendPieceBytes)
        return {payload};
    QStringList pieces;
    const qsizetype full = payload.size() / kSendPieceBytes;
    for (qsizetype i = 0; i < full; ++i)
        pieces << payload.mid(i * kSendPieceBytes, kSendPieceBytes);
    // This last piece is always appended: 1024 characters give two full pieces and an empty third.
    pieces << payload.mid(full * kSendPieceBytes);
    return pieces;
}

}  // namespace device
