#include "main_window/WindowErstInst.h"

#include "main_window/Window1.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "state/Language.h"
#include "state/Module1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

// The lines the "Win" dialog words its own way; every other line is shared.
constexpr FirstInstallWindow::LineOverride kWinLines[] = {
    {false, 26, u"wählen mit dem der PC-1600 verbunden ist."},
    {true, 5, u"a basic program (QELM. BAS) must be transferred and started on PC-1600."},
    {true, 26, u"After you close the window at OK, CHOOSE the SERIAL PORT"},
    {true, 27, u"of the PC/Mac where PC-1600 is connected."},
};

// The four commands that make the PC-1600 wait on its port for the program
// text. The German INIT line ends in " (ENTER)", the English one does not.
QStringList setupCommands(const QString& port, int initBuffer, const QString& initEnd)
{
    return {
        QStringLiteral("SETCOM \"%1\",9600,8,N,1,N,N  (ENTER)").arg(port),
        QStringLiteral("PCONSOLE \"%1\",255,2 (ENTER)").arg(port),
        QStringLiteral("INIT \"%1\",%2%3").arg(port).arg(initBuffer).arg(initEnd),
        QStringLiteral("LOAD \"%1\" (ENTER)").arg(port),
    };
}

// Both ports' commands with the word between them.
QStringList bothPorts(int initBuffer, const QString& initEnd, const QString& orWord)
{
    return setupCommands(QStringLiteral("COM1:"), initBuffer, initEnd) + QStringList{QString(), orWord, QString()}
        + setupCommands(QStringLiteral("COM2:"), initBuffer, initEnd);
}

QStringList withOverrides(QStringList lines, const FirstInstallWindow::Edition& edition, bool english)
{
    for (const FirstInstallWindow::LineOverride& o : edition.overrides)
        if (o.english == english)
            lines[o.line - 1] = QString::fromUtf16(o.text);
    return lines;
}

// The main window whose open handler shows the dialog (a window is named
// from the moment it is being made).
Window1& mainWindow()
{
    return instance<Window1>();
}

}  // namespace

const FirstInstallWindow::Edition FirstInstallWindow::kMac = {
    "WindowErstInst", u"mac", u"QELM.BAS Instalation (Mac)", 618, -7, 549, 546, 2048, {}, false,
};

const FirstInstallWindow::Edition FirstInstallWindow::kWin = {
    "WindowErstInstWin", u"win", u"QELM.BAS Instalation (Win)", 632, 20, 536, 568, 2024, kWinLines, true,
};

QPoint firstInstallDialogPlace(int mainWindowLeft, int screenHeight, QSize dialog)
{
    const double left = mainWindowLeft + 345 - dialog.width() / 2.0;
    const double top = screenHeight / 2.0 - dialog.height() / 2.0;
    return {static_cast<int>(std::trunc(left)), static_cast<int>(std::trunc(top))};
}

QStringList FirstInstallWindow::germanText(const Edition& edition)
{
    const QStringList lines = QStringList{
        QStringLiteral("Erstinstallation:"),
        QString(),
        QStringLiteral("Um TalvorenPC zusammen mit dem Sharp PC-1600 benutzen zu können,"),
        QStringLiteral("muß ein Basic Programm (QELM.BAS) auf dem PC-1600 übertragen und "),
        QStringLiteral("gestartet werden."),
        QString(),
        QStringLiteral("Es muss eine Verbindung via RS-232 Anschlußkabel am PC-1600"),
        QStringLiteral("(COM1:) oder (COM2:) und einem PC / Mac vorhanden sein."),
        QString(),
        QStringLiteral("Am PC-1600 jetzt folgende Zeilen im RUN Mode für eine Verbindung"),
        QStringLiteral("über COM1: oder COM2: eingeben und mit ENTER bestätigen:"),
        QString(),
    } + bothPorts(edition.initBuffer, QStringLiteral(" (ENTER)"), QStringLiteral("oder"))
        + QStringList{
            QString(),
            QStringLiteral("Nach Verlassen des Fensters mit OK erst den SERIELLEN PORT des PC/Mac "),
            QStringLiteral("WÄHLEN mit dem der PC-1600 verbunden ist."),
            QString(),
            QStringLiteral("Anschließend den Button ERST INSTALL drücken ."),
        };
    return withOverrides(lines, edition, false);
}

QStringList FirstInstallWindow::englishText(const Edition& edition)
{
    const QStringList lines = QStringList{
        QStringLiteral("First installation:"),
        QString(),
        QString(),
        QStringLiteral("To be able to use TalvorenPC together with Sharp PC-1600, "),
        QStringLiteral("a basic program (QELM. BAS) must transfer and started on PC-1600."),
        QString(),
        QStringLiteral("It has to do a connection via RS-232 connecting lead (COM1:) "),
        QStringLiteral("or (COM2:) in PC-1600 and exist a PC / Mac."),
        QString(),
        QStringLiteral("For a \"COM1:\" connection or"),
        QStringLiteral("for a \"COM2:\" connection"),
        QStringLiteral("now set PC-1600 in RUN MODE and type in:"),
        QString(),
    } + bothPorts(edition.initBuffer, QString(), QStringLiteral("or"))
        + QStringList{
            QString(),
            QStringLiteral("After you close the window with OK, CHOOSE the SERIAL PORT "),
            QStringLiteral("of the PC / Mac  with PC-1600 is connected."),
            QStringLiteral("Then push the button FIRST INSTALL ."),
        };
    return withOverrides(lines, edition, true);
}

FirstInstallWindow::FirstInstallWindow(const Edition& edition) : QWidget(nullptr, Qt::Window), edition_(edition)
{
    Layout();
    CreateControls();
}

void FirstInstallWindow::Layout()
{
    setObjectName(QLatin1String(edition_.objectName));
    setWindowTitle(QString::fromUtf16(edition_.title));
    // A title bar without frame buttons: only the dialog's own two buttons
    // close it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kWidth, edition_.height);
}

void FirstInstallWindow::CreateControls()
{
    ErstInstTextGer = addText("ErstInstTextGer", germanText(edition_));
    PushButtonJa = addButton("PushButtonJa", 268, 120, QStringLiteral("OK"));
    PushButtonJa->setDefault(true);
    PushButtonNein = addButton("PushButtonNein", 419, 125, QStringLiteral("Nicht übertragen"));
    ErstInstTextEng = addText("ErstInstTextEng", englishText(edition_));
    connect(PushButtonJa, &QPushButton::clicked, this, &FirstInstallWindow::PushButtonJa_Action);
    connect(PushButtonNein, &QPushButton::clicked, this, &FirstInstallWindow::PushButtonNein_Action);
}

QLabel* FirstInstallWindow::addText(const char* name, const QStringList& lines)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(34, edition_.labelTop, 510, edition_.labelHeight);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // The lines break where the text breaks them, nowhere else.
    label->setWordWrap(false);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A label that starts above the dialog's top keeps its first line in view.
    label->setContentsMargins(0, std::max(0, -edition_.labelTop), 0, 0);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // 14 points at the 72 points per inch the layout was drawn for; all 28
    // lines fit the label's rectangle in height. A system font wider than the
    // one the layout was drawn with is narrowed until the longest line fits.
    QFont font = label->font();
    font.setPixelSize(kLabelFontPixels);
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, QFontMetrics(font).horizontalAdvance(line));
    if (widest > label->width())
        font.setStretch(label->width() * 100 / widest);
    label->setFont(font);
    label->setText(lines.join(QLatin1Char('\n')));
    return label;
}

QPushButton* FirstInstallWindow::addButton(const char* name, int left, int width, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, edition_.buttonTop, width, 20);
    return button;
}

void FirstInstallWindow::Event_Open()
{
    if (!Module1::same(Module1::OSystem, QString::fromUtf16(edition_.osystem)))
        return;

    Window1& main = mainWindow();
    setGeometry(QRect(firstInstallDialogPlace(main.geometry().x(), platform::screen().size().height(), size()), size()));
    // (The frame autosave name is a macOS matter; there is nothing to keep here.)

    if (const auto declining = Module1::chosenText(QStringLiteral("Nicht übertragen"), QStringLiteral("Not transfering"))) {
        ErstInstTextGer->setVisible(Module1::isGerman());
        ErstInstTextEng->setVisible(Module1::isEnglish());
        PushButtonJa->setText(QStringLiteral("OK"));
        PushButtonNein->setText(*declining);
    }

    if (edition_.replacesMainWindow) {
        main.closeWithoutCloseSequence();
        show();
    } else {
        show();
        redrawNow(*this);
    }
}

void FirstInstallWindow::PushButtonJa_Action()
{
    // The dialog stands beside the main window: a user whose PC-1600 already
    // runs the device program may have connected meanwhile. Then OK only
    // closes it: an armed install would turn DISCONNECT into the install's
    // caption and send the program into the running one.
    if (const Window1* main = existing<Window1>(); main && main->Connected()) {
        closeDialog();
        return;
    }
    Module1::ErstInstallOK = true;
    closeDialog();
    if (const auto caption = Module1::chosenText(QStringLiteral("ERST INSTALL"), QStringLiteral("FIRST INSTALL")))
        instance<Window1>().PushButtonConnect->setText(*caption);
    showMainWindowAgain();
}

void FirstInstallWindow::PushButtonNein_Action()
{
    Module1::ErstInstallOK = false;
    closeDialog();
    showMainWindowAgain();
}

void FirstInstallWindow::closeDialog()
{
    close();
}

void FirstInstallWindow::showMainWindowAgain()
{
    if (edition_.replacesMainWindow)
        instance<Window1>().show();
}

void FirstInstallWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PushButtonJa->click();
        return;
    case Qt::Key_Escape:
        PushButtonNein->click();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void FirstInstallWindow::closeEvent(QCloseEvent* event)
{
    // The window system's close (a key or a menu of the desktop) is refused:
    // the dialog ends by its buttons alone.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

WindowErstInst::WindowErstInst() : ImplicitWindow(kMac)
{
    Event_Open();
    show();
}

WindowErstInstWin::WindowErstInstWin() : ImplicitWindow(kWin)
{
    Event_Open();
    show();
}
