#pragma once
// The high-score exchange at the end of the connect: the MORVO list on the
// device's drive S2: merged with the server's list.

#include "protocol/DeviceWrite.h"  // kCopyEndBoundMs, the longest the device may take to confirm the list

#include <QString>

class Window1;

namespace device {

// Runs while web access is allowed (Module1::ZRConnectionOK), after the
// connect's log line and before its end.
//
// It looks for "MORVO   .DAT" among the entries of S2: (only while the
// server's list is loaded) and asks whether the local list is to be
// replaced by the global one. On Yes it fetches the device's list with
// "OUTCOPY", has the web services merge it with the server's list (and
// upload the result), then deletes the device's file and writes the merged
// list back with "COPY", and waits for the device's "COPYEND".
//
// A fetch that could not be sent, or whose reply did not come whole, is
// shown as the other fetches show it (a reply cut short with its log line,
// under the connect's time stamp) and ends the exchange: the merge is not
// run, nothing is uploaded and nothing on the device changes.
//
// The device's file is deleted only when the fetch brought a whole list and
// the list to write is a whole list too; the wait for "COPYEND" ends after
// 30 s on the clock, and a list the device did not confirm is logged as
// such, never as updated. The drive index of S2: is not changed.
void exchangeHighScoresAtConnect(Window1& w);

// True for a list that may be written to the device: nine whole records,
// and no larger than a server list can be.
bool isWritableHighScoreList(const QString& list);

}  // namespace device
