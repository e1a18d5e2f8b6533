#pragma once
// The web services: the start-up downloads of the high-score list and the
// news file (with the start counter, the newer-version notice and the news
// display), and the high-score merge of the connect sequence.
//
// None of them tests the user's consent (ZRConnectionOK): the callers do.
// They are silent about transfer failures, and none of them throws: after
// each the caller goes on with its own work.

namespace web {

// Fetches the server's high-score list into MorvoHighScoreDataServ; the
// global is left empty when the transfer fails or the file is not a whole
// list.
void DoDownloadMorvoScore() noexcept;

// Fetches the news file into NewsData. After a successful transfer it
// counts this start on the server, shows the newer-version notice when the
// server names another version, and shows a news text not seen before,
// recording it in News/News.txt.
void DoDownloadNews() noexcept;

// Replaces the server's news file with NewsData.
void DoUploadNews() noexcept;

// Replaces the server's high-score list with MorvoHighScoreDataServ.
void DoUploadMorvoScore() noexcept;

// Merges the device's list (MorvoHighScoreDataLoc) into the server's list
// (MorvoHighScoreDataServ), keeps the nine best records there and uploads
// them. Without a device list it shows a message and changes nothing.
void DoShowBestMorvoScore() noexcept;

}  // namespace web
