#pragma once
// The text editor: one device file's text (Open ASCII) or its hex view
// (Open HEX), with "Ersetzen" / "Save" (the file overwritten on the device),
// "Sichern unter" / "Save as" (the save-as window) and "Cancel".
//
// It exists once: Open ASCII and Open HEX fill it through prepareEditor and
// fillEditor, a second opening reuses it. The file's drive, its spaceless
// name and whether its text came whole are kept in the window; the title
// only shows them. Closing the window drops the text and gives back the
// serial port if its control holds it.

#include "main_window/ImplicitWindow.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

class WindowAscEdit : public ImplicitWindow<QMainWindow, WindowAscEdit> {
    Q_OBJECT
public:
    WindowAscEdit();
    ~WindowAscEdit() override;

    static constexpr int kWidth = 600;
    static constexpr int kHeight = 600;

    // Controls, in creation order.
    QPlainTextEdit* TextAscEdit = nullptr;
    QPushButton* PushButtonZurueck = nullptr;  // "PushButtonZurück"
    QPushButton* PushButtonSichernUnter = nullptr;
    QPushButton* PushButtonErsetzen = nullptr;
    Module1::TestSerial1 TestSerial1;

    // The file shown.
    Module1::DriveCode drive() const { return drive_; }
    QString fileName() const { return fileName_; }
    bool textWhole() const { return whole_; }
    void setFile(Module1::DriveCode drive, const QString& spacelessName, bool whole);

    void Event_Open();
    void PushButtonZurueck_Action();
    void PushButtonSichernUnter_Action();
    void PushButtonErsetzen_Action();
    // The editor windows' pane rebuild.
    void DoAktS1_S2_X();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    Module1::DriveCode drive_ = Module1::DriveCode::S1;
    QString fileName_;
    bool whole_ = true;
};

namespace editor {

// The first half of filling the editor: the window made or reused. A hex
// view disables both save buttons for the rest of the window's life.
WindowAscEdit& prepareEditor(bool hexView);

// The second half: title (drive line + spaceless name), font "New Courier",
// text, Module1::NameIndexEdit = the file's entry; the file's drive, name and
// whether the text came whole are kept for the writes.
void fillEditor(Module1::DriveCode drive, const QString& spacelessName, const QString& text, const QString& entry,
                bool whole);

}  // namespace editor
