#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

// The window a box stands over and the control that had its keyboard focus:
// both get the keyboard back when the box is gone, whether or not the
// window system hands it back (the next keys go where the user was, never to
// the window's first control).
class KeyboardReturn {
public:
    KeyboardReturn() : window_(QApplication::activeWindow()), focus_(window_ ? window_->focusWidget() : nullptr) {}
    ~KeyboardReturn()
    {
        if (!window_ || !window_->isVisible())
            return;
        if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
            focus_->setFocus(Qt::ActiveWindowFocusReason);
        window_->activateWindow();
    }
    KeyboardReturn(const KeyboardReturn&) = delete;
    KeyboardReturn& operator=(const KeyboardReturn&) = delete;

    QWidget* window() const { return window_; }

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

void prepare(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(QString());
    box.setText(text);
}

}  // namespace

void RealDialogs::message(const QString& text)
{
    const KeyboardReturn keyboard;
    QMessageBox box(keyboard.window());
    prepare(box, text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool RealDialogs::askYesNo(const QString& text, bool questionIcon)
{
    const KeyboardReturn keyboard;
    QMessageBox box(keyboard.window());
    prepare(box, text);
    box.setIcon(questionIcon ? QMessageBox::Question : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

int RealDialogs::askButtons(const QString& text, const QStringList& captions)
{
    const KeyboardReturn keyboard;
    QMessageBox box(keyboard.window());
    prepare(box, text);
    QList<QAbstractButton*> buttons;
    for (const QString& caption : captions)
        buttons << box.addButton(caption, QMessageBox::AcceptRole);
    if (!buttons.isEmpty())
        box.setDefaultButton(static_cast<QPushButton*>(buttons.first()));
    box.exec();
    const qsizetype index = buttons.indexOf(box.clickedButton());
    return index < 0 ? 0 : static_cast<int>(index);
}

// The print dialogs stand on their own, without a parent window.
bool RealDialogs::pageSetup(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool RealDialogs::printDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace platform
