#include "platform/Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform {

namespace {

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

void prepare(QMessageBox& box, const QString& text)
{
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(QString());
    box.setText(text);
}

}  // namespace

void RealDialogs::message(const QString& text)
{
    QMessageBox box(parentWindow());
    prepare(box, text);
    box.setIcon(QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool RealDialogs::askYesNo(const QString& text, bool questionIcon)
{
    QMessageBox box(parentWindow());
    prepare(box, text);
    box.setIcon(questionIcon ? QMessageBox::Question : QMessageBox::Information);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

int RealDialogs::askButtons(const QString& text, const QStringList& captions)
{
    QMessageBox box(parentWindow());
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
