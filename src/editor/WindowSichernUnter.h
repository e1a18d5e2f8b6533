#pragma once
// The save-as window: a name for the text editor's text, saved on the
// edited file's drive with "OK", or "Cancel", which closes it together with
// the editor. Its serial control TestSerial2 holds the port only while a
// save runs or after a save that was refused; closing the window gives the
// port back.

#include "main_window/ImplicitWindow.h"
#include "state/TestSerial1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <optional>

class WindowSichernUnter : public ImplicitWindow<QWidget, WindowSichernUnter> {
    Q_OBJECT
public:
    WindowSichernUnter();
    ~WindowSichernUnter() override;

    static constexpr int kWidth = 266;
    static constexpr int kHeight = 122;

    // Controls, in creation order.
    QLabel* LabelSeriellerPort = nullptr;
    QLineEdit* TextFieldSichUnt = nullptr;
    QPushButton* PushButtonOk = nullptr;
    QPushButton* PushButtonChancel = nullptr;
    Module1::TestSerial1 TestSerial2;

    void Event_Open();
    void PushButtonOk_Action();
    void PushButtonChancel_Action();
    // A failed write of TestSerial2: a beep and the serial error message.
    void TestSerial2_Error();
    void DoAktS1_S2_X();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The end of a save as, written or cancelled: the port given up, the
    // busy window closed, the panes rebuilt, both editor windows closed.
    void finish();
};

namespace editor {

// The first save-as name rule the typed name breaks, as its German and
// English message; nothing when it passes: more than 12 characters, no ".",
// the first "." at position 10 or later, more than 3 characters after it.
struct NameRefusal {
    QString german;
    QString english;
};
std::optional<NameRefusal> brokenNameRule(const QString& typed);

}  // namespace editor
