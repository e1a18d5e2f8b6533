#include "main_window/WindowBusy.h"

#include "main_window/Window1.h"
#include "main_window/WindowLog.h"
#include "platform/Services.h"
#include "state/Module1.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

const QString kLayoutTitle = QStringLiteral("PC-1600  <--->  PC / Mac");

// The bar's label. Its text holds every square; it draws only the head that
// can reach its right edge, so a bar of a great many squares (more data than
// a small file's size promised) costs no more to draw than a full one.
class BarLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Every character that can be seen is at least one pixel wide.
        const QString head = text().left(2 * width());
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, head);
    }
};

void setTextColour(QLabel& label, const QColor& colour)
{
    QPalette colours = label.palette();
    colours.setColor(QPalette::WindowText, colour);
    label.setPalette(colours);
}

template <typename Label = QLabel>
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const QColor& colour)
{
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setAttribute(Qt::WA_TranslucentBackground);
    setTextColour(*label, colour);
    return label;
}

}  // namespace

WindowBusy::WindowBusy(QWidget* parent) : ImplicitWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("WindowBusy"));
    // A frame of its own kind: a title, no window buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kLayoutTitle);
    setFixedSize(kWidth, kHeight);

    Rectangle1 = new QFrame(this);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    Rectangle1->setGeometry(20, 40, 274, 13);
    Rectangle1->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: white; border: 1px solid black; }"));

    // The bar stands over the track, a little wider and taller than it.
    Label1 = makeLabel<BarLabel>(this, "Label1", QRect(22, 36, 274, 20), QColor(0, 0, 255));
    BusyText = makeLabel(this, "BusyText", QRect(20, 12, 274, 20), Qt::black);
    BusyText->setText(QStringLiteral("Working ...."));

    // Open: placement over the main window as it stands now, the title of
    // the edition, and a pause for the window to come up.
    if (const QWidget* main = existing<Window1>())
        setGeometry(QRect(busyWindowPlace(main->geometry()), size()));
    setWindowTitle(busyWindowTitle(Module1::OSystem));
    show();
    redrawNow(*this);
    platform::clock().pause(200);
}

void WindowBusy::Show()
{
    show();
    raise();
}

void WindowBusy::setBar(const QString& bar)
{
    Label1->setText(bar);
    redrawNow(*this);
}

void WindowBusy::appendToBar(const QString& squares)
{
    setBar(Label1->text() + squares);
}

QPoint busyWindowPlace(const QRect& mainWindow)
{
    const double left = mainWindow.x() + mainWindow.width() / 2.0 - WindowBusy::kWidth / 2.0;
    return QPoint(static_cast<int>(std::trunc(left)), mainWindow.y() + WindowBusy::kHeight);
}

QString busyWindowTitle(const QString& edition)
{
    QString title = kLayoutTitle;
    if (Module1::same(edition, QStringLiteral("Mac")))
        title = QStringLiteral("PC-1600 <---> Mac");
    if (Module1::same(edition, QStringLiteral("Win")))
        title = QStringLiteral("PC-1600 <---> PC");
    return title;
}

namespace busy_bar {

namespace {

QString repeated(const QString& unit, qint64 times)
{
    return times > 0 ? unit.repeated(times) : QString();
}

const QString kSV = QString(Square) + TextPresentation;

}  // namespace

QString squares(qint64 n)
{
    return repeated(kSV, n);
}

qint64 squareCount(const QString& bar)
{
    return bar.count(Square);
}

QString startFill()
{
    return squares(1);
}

QString plainStartFill()
{
    return QString(Square);
}

QString overwriteStartFill()
{
    return QString(Square) + kSV;
}

QString connectEndFill()
{
    return repeated(kSV + Square, 12);
}

QString highScoreFill(int stage)
{
    return repeated(kSV + Square + Square, stage);
}

QString completionFill()
{
    return squares(25);
}

double sendStep(qint64 chunks)
{
    return 24.0 / static_cast<double>(std::max<qint64>(chunks, 1));
}

qint64 sendSquares(double pause)
{
    return static_cast<qint64>(std::floor(pause));
}

qint64 receiveSquares(qint64 expectedSize, qint64 received)
{
    // A file under 24 bytes (or no size known) still takes a step of one
    // character per square.
    const auto step = std::max<qint64>(static_cast<qint64>(std::trunc(static_cast<double>(expectedSize) / 24.0)), 1);
    return static_cast<qint64>(std::floor(static_cast<double>(received) / static_cast<double>(step))) + 1;
}

}  // namespace busy_bar

void DoShowBusy()
{
    Module1::Pause = Module1::Pause + busy_bar::sendStep(Module1::TransferTeile);
    instance<WindowBusy>().setBar(busy_bar::squares(busy_bar::sendSquares(Module1::Pause)));
}

void DoShowBusy2HD()
{
    instance<WindowBusy>().setBar(
        busy_bar::squares(busy_bar::receiveSquares(Module1::AktFileGroesse, Module1::TransferTeile)));
}
