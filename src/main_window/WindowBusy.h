#pragma once
// The busy window: a small window over the main window that shows, while an
// operation holds the user-interface thread, what is being done (BusyText)
// and how far it has got (Label1, a bar of blue squares). It exists once;
// naming it (instance<WindowBusy>()) creates it, placed and titled, after a
// 200 ms pause; Close discards it.
//
// A square is U+25FC; the progress routines and the completion fill write it
// with U+FE0E (text presentation) after it. The bar is the whole text of
// Label1 and is never capped: squares beyond the label's edge stay in the
// text unseen.

#include "main_window/ImplicitWindow.h"

#include <QFrame>
#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class WindowBusy : public ImplicitWindow<QWidget, WindowBusy> {
    Q_OBJECT
public:
    explicit WindowBusy(QWidget* parent = nullptr);

    QFrame* Rectangle1 = nullptr;  // the bar's track
    QLabel* Label1 = nullptr;      // the bar
    QLabel* BusyText = nullptr;    // the step text

    // Brings the window to the front and returns at once.
    void Show();
    // Sets the bar and redraws at once.
    void setBar(const QString& bar);
    // Appends squares to the bar and redraws at once.
    void appendToBar(const QString& squares);

    static constexpr int kWidth = 314;
    static constexpr int kHeight = 73;
};

// The busy window's place over the main window: centred across it, its own
// height below the main window's top.
QPoint busyWindowPlace(const QRect& mainWindow);

// The busy window's title for an edition ("Mac" or "Win"); other values keep
// the laid-out title.
QString busyWindowTitle(const QString& edition);

namespace busy_bar {

inline constexpr QChar Square{0x25FC};
inline constexpr QChar TextPresentation{0xFE0E};

// n squares, each with the text presentation selector (empty for n <= 0).
QString squares(qint64 n);
// The number of squares in a bar.
qint64 squareCount(const QString& bar);

// The fills that callers write.
QString startFill();           // one square
QString plainStartFill();      // one square without selector (delete, rename)
QString overwriteStartFill();  // two squares, the first without selector
QString connectEndFill();      // 24 squares, in the connect sequence's form
QString highScoreFill(int stage);  // 3, 6, 9 squares for stage 1, 2, 3
QString completionFill();      // 25 squares

// The send progress: squares for the running sum.
qint64 sendSquares(double pause);
// The amount the send progress adds per chunk for a payload of `chunks`
// full 512-byte chunks (at least one chunk is assumed).
double sendStep(qint64 chunks);
// The receive progress: squares for `received` characters of a file of
// `expectedSize` bytes.
qint64 receiveSquares(qint64 expectedSize, qint64 received);

}  // namespace busy_bar

// Send progress: adds one chunk's share to Module1::Pause and shows the bar.
void DoShowBusy();
// Receive progress: shows the bar for Module1::TransferTeile characters of
// Module1::AktFileGroesse.
void DoShowBusy2HD();
