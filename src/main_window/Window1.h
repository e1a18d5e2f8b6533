#pragma once
// The main window. Its properties are the state that lives as long as the
// window does.

#include "state/TestSerial1.h"

#include <QMainWindow>
#include <QString>

class Window1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);

    // Properties
    qint64 Anzahl = 1;         // 1-based number of the chosen serial port
    bool S1 = false;           // drive S1: present
    bool S2 = false;           // drive S2: present
    bool X_ = false;           // floppy drive X: present
    QString DragQuelle;        // list the running drag began in
    QString Batterie;          // battery reading of the status reply
    qint64 RomVersion = 0;     // the device's answer to "ROM"
    qint64 Remove = 0;         // 1 while a rename from a context menu is pending
    QString RemoveNameNeu;     // new name of a committed rename
    qint64 Zeichenhoehe = 0;   // print font size in points
    qint64 ZeilenAnzahl = 0;   // printed lines per page

    // The window's serial control.
    Module1::TestSerial1 TestSerial1;
};
