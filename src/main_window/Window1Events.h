#pragma once
// What the main window's open and activate handlers share with their tests:
// the placement rule, the start-up downloads and the window's title.

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

// Where the main window's top-left corner goes on a screen: centred
// vertically; the left edge at 445 on a screen at most 1280 pixels wide,
// centred on a wider one. Halves are truncated toward zero.
QPoint mainWindowPlace(QSize screen, QSize window);

// The two start-up downloads the open handler runs, high-score list first,
// when the user allows web access. Tests put others in their place and
// restore the web services afterwards (resetStartDownloads).
struct StartDownloads {
    std::function<void()> highScores;
    std::function<void()> news;
};
StartDownloads& startDownloads();
void resetStartDownloads();

// The credit text after the edition name and four blanks in the title.
QString creditText();
