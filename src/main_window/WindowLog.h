#pragma once
// The log window: a small window beside the main window whose one text area
// holds the run's log, a time-stamped line per event. It exists once; naming
// it (instance<Window_Log>()) creates it hidden and empty, and closing it
// discards it with its lines. Writing a line never shows it.
//
// Where the platform has no menu bar shared by the whole application, the
// window shows the program's menu bar above the text area: the same menus
// and items as the main window's bar (mainMenuBar().barInside).

#include "main_window/ImplicitWindow.h"

#include <QPoint>
#include <QPlainTextEdit>
#include <QSize>
#include <QWidget>

#include <optional>

class Window_Log : public ImplicitWindow<QWidget, Window_Log> {
    Q_OBJECT
public:
    explicit Window_Log(QWidget* parent = nullptr);

    // The log. Read-only for the user; the log line routines append to it.
    QPlainTextEdit* TextField_Log = nullptr;

    // The content's size: the text area fills it.
    static constexpr int kWidth = 350;
    static constexpr int kHeight = 250;

protected:
    void changeEvent(QEvent* event) override;
};

// Where a new log window goes, worked out from the main screen's size and the
// main window's size (not its position): left of a centred main window when
// there is room, else at left 97 level with a centred main window's top.
// When both measures are equal the window keeps the platform's place (none).
std::optional<QPoint> logWindowPlace(QSize screen, QSize mainWindow);

// Redraws a window at once, inside a handler that holds the user-interface
// thread in blocking pauses: a newly shown window is first let onto the
// screen, then painted.
void redrawNow(QWidget& window);
