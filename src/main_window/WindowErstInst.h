#pragma once
// The first-install dialogs. On the run that found no preferences file the
// main window's open handler shows one of them instead of opening the serial
// port: it tells the user why the device program QELM.BAS is needed and which
// set-up commands to type on the PC-1600, in German or in English.
//
// "OK" arms the first install (Module1::ErstInstallOK, and the connect
// button reads "ERST INSTALL" / "FIRST INSTALL"), but only while the main
// window is not connected; the other button declines.
//
// There is one dialog per edition: WindowErstInst for "Mac", WindowErstInstWin
// for "Win". Both are the same window; what differs between them (title,
// height, a few tops, the INIT buffer size and four lines of prose, and the
// "Win" dialog taking the main window away while it shows) is an Edition
// profile next to the window.

#include "main_window/ImplicitWindow.h"

#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <span>

class Window1;

class FirstInstallWindow : public QWidget {
    Q_OBJECT
public:
    // One line of an instruction text that an edition words its own way.
    struct LineOverride {
        bool english;            // which of the two texts
        int line;                // 1-based
        const char16_t* text;
    };

    // What tells the two dialogs apart.
    struct Edition {
        const char* objectName;
        const char16_t* osystem;          // the edition whose main window opens this dialog
        const char16_t* title;
        int height;                       // content height; the width is 578 for both
        int labelTop;                     // both labels
        int labelHeight;
        int buttonTop;                    // both buttons
        int initBuffer;                   // the buffer size in the INIT commands
        std::span<const LineOverride> overrides;
        // "Win": the open handler closes the main window (without the close
        // sequence) before it shows the dialog, and either button shows a new
        // main window. Otherwise the dialog stands beside the main window and
        // is redrawn at once when shown.
        bool replacesMainWindow;
    };

    static const Edition kMac;
    static const Edition kWin;

    static constexpr int kWidth = 578;
    static constexpr int kLabelFontPixels = 14;

    // The 28 lines of an edition's instruction text.
    static QStringList germanText(const Edition& edition);
    static QStringList englishText(const Edition& edition);

    const Edition& edition() const { return edition_; }

    // Controls, in creation order (the tab order is the same).
    QLabel* ErstInstTextGer = nullptr;
    QPushButton* PushButtonJa = nullptr;
    QPushButton* PushButtonNein = nullptr;
    QLabel* ErstInstTextEng = nullptr;

    void Event_Open();
    void PushButtonJa_Action();
    void PushButtonNein_Action();

protected:
    explicit FirstInstallWindow(const Edition& edition);

    void Layout();
    void CreateControls();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* addText(const char* name, const QStringList& lines);
    QPushButton* addButton(const char* name, int left, int width, const QString& caption);
    // The buttons' common steps: the dialog closes; in the "Win" edition a
    // new main window is shown afterwards.
    void closeDialog();
    void showMainWindowAgain();

    const Edition& edition_;
};

// Where a first-install dialog goes: its centre 345 pixels right of the main
// window's left edge (whatever the main window's width), centred vertically
// on the main screen. Halves are truncated toward zero; a screen lower than
// the dialog gives a negative top, which is kept.
QPoint firstInstallDialogPlace(int mainWindowLeft, int screenHeight, QSize dialog);

// The dialog of the "Mac" edition, beside the main window.
class WindowErstInst : public ImplicitWindow<FirstInstallWindow, WindowErstInst> {
    Q_OBJECT
public:
    WindowErstInst();
};

// The dialog of the "Win" edition, in place of the main window.
class WindowErstInstWin : public ImplicitWindow<FirstInstallWindow, WindowErstInstWin> {
    Q_OBJECT
public:
    WindowErstInstWin();
};
