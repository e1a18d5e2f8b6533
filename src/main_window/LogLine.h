#pragma once
// The time stamp and the log line, used by every part of the program that
// works on files. They act on the one log window (Window_Log) and the shared
// time stamp Module1::AktZeit; none needs a main window.

#include "protocol/Wording.h"

#include <QDate>
#include <QString>
#include <QTime>

// "HH:MM:SS " on the 24-hour clock, each part two digits, one blank after.
QString timeStampOf(const QTime& time);
// "MM/DD": month first, each part two digits.
QString dateStampOf(const QDate& date);

// What DoAktTime stamps. The save-as window's stamp also sets the date.
enum class Stamp { Time, TimeAndDate };

// Reads the clock once and puts the time stamp into Module1::AktZeit (and,
// with Stamp::TimeAndDate, month and day into Module1::AktDatum).
void DoAktTime(Stamp what = Stamp::Time);

// The first line to show so that the newest line is in view, given the
// number of the line on which the end of the log lies.
int scrollPositionFor(int lastLine);

// Scrolls the log so that its newest line shows (creates the hidden log
// window when there is none).
void DoLogLastLine();

// The steps of a log line. Every line appends Module1::AktZeit + message +
// line end to the log; most writers take a fresh stamp first and scroll and
// redraw after, a few leave steps out.
struct LogSteps {
    bool stamp = true;   // DoAktTime first; false keeps the last stamp
    bool scroll = true;  // DoLogLastLine after
    bool redraw = true;  // the log window redrawn at once after
};

// One log line. Never shows the log window; creates it hidden when none
// exists.
void writeLogLine(const QString& message, LogSteps steps = {});

// A log line in the user's language: one stamp, then the German text when
// the language is German, the English one when it is English.
void writeLogLine(const QString& german, const QString& english, LogSteps steps = {});

// A box and a log line of the same text, in the user's language.
void showAndLog(const device::Wording& text);

// The whole log, each line ended by the edition's line end; empty when there
// is no log window.
QString logText();
