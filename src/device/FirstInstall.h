#pragma once
// The first install of the device program QELM.BAS, sent raw over the line.

#include <QString>
#include <QStringList>

class Window1;

namespace device {

// Sends the device program and takes the button back to "CONNECT".
//
// The program is the file QELM.BAS in the folder QELM next to the
// application, sent whole and unchanged on the main window's serial control,
// which is bound, reset, configured and opened again from the stored line
// settings first. Up to 512 bytes go in one write between two 300 ms pauses;
// a longer program goes in send pieces, each after 500 ms, with the busy
// window and the send progress. Nothing is read from the device.
//
// Without a readable program file, or without an open port, nothing is sent
// and the log says the install was not executed. Whatever happened, the
// install ends idle: caption "CONNECT", neither first-run mark set.
void DoFirstInstall(Window1& w);

// The bytes that fit one send piece.
inline constexpr qsizetype kSendPieceBytes = 512;

// A raw payload of more than 512 bytes cut into send pieces: k = n / 512
// pieces of 512 bytes in order, then one piece with the remaining 0 to 511
// bytes, which is there even when empty, so k + 1 pieces in all. A payload
// of 512 bytes or less is one piece.
QStringList cutIntoSendPieces(const QString& payload);

}  // namespace device
