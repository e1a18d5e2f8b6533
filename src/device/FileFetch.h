#pragma once
// The reading of a device file sent in answer to "OUTCOPY": read until quiet
// with the receive progress; a reply that stops short of the bytes its
// entry stands for is read on until the line has been quiet for a while.

#include "device/LineProtocol.h"
#include "state/TestSerial1.h"

namespace device {

// A reply shorter than expected goes on being read until it has been quiet
// this long.
inline constexpr qint64 kShortReplyQuietMs = 3000;

// Reads a file's bytes: read-until-quiet with `poll` and the receive
// progress (Module1::TransferTeile grows by each piece, then DoShowBusy2HD)
// after each non-empty read; while fewer than `least` bytes have come,
// reading goes on poll by poll until kShortReplyQuietMs have passed without
// a byte. The reply is bounded by fileFetchBound of the larger of
// `expected` and `least`, and the whole reading by that bound's line time
// plus kReplySlackMs; it is incomplete when it reached either bound.
Reply readFileReply(Module1::TestSerial1& port, qint64 poll, qint64 expected, qint64 least);

}  // namespace device
