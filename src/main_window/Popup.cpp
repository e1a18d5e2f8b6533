/*
 * Wraps a QComboBox in a plain widget so that it behaves as a popup menu. Rows added or cleared by
 * the popup itself set quiet_, which keeps the combo's own index signals from reaching onChange;
 * selectionChanged passes every other index change on. An event filter on the combo offers each
 * mouse press to onMouseDown first, and each resize puts the combo at the bottom of the area and
 * masks the rest.
 */
#include "main_window/Popup.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QRegion>

namespace {
// The height of one row of controls; a taller popup draws its drop-down at
// this height.
constexpr int rowHeight = 20;
}  // namespace

Popup::Popup(QWidget* parent) : QWidget(parent), combo_(new QComboBox(this))
{
    combo_->setObjectName(QStringLiteral("comboBox"));
    combo_->setEditable(false);
    combo_->installEventFilter(this);
    setFocusProxy(combo_);
    connect(combo_, &QComboBox::currentIndexChanged, this, &Popup::selectionChanged);
}

void Popup::AddRow(const QString& text)
{
    const int before = combo_->currentIndex();
    quiet_ = true;
    combo_->addItem(text);
    // A combo box selects the first row added to it; a popup does not.
    if (combo_->currentIndex() != before)
        combo_->setCurrentIndex(before);
    quiet_ = false;
}

void Popup::DeleteAllRows()
{
    const bool hadSelection = combo_->currentIndex() >= 0;
    quiet_ = true;
    combo_->clear();
    quiet_ = false;
    // clear's own signal was silenced; the change is reported once, and only when a row had been
    // selected.
    if (hadSelection)
        selectionChanged(-1);
}

qint64 Popup::ListCount() const { return combo_->count(); }

QString Popup::List(qint64 row) const
{
    if (row < 0 || row >= combo_->count())
        return {};
    return combo_->itemText(static_cast<int>(row));
}

qint64 Popup::ListIndex() const { return combo_->currentIndex(); }

void Popup::setListIndex(qint64 row)
{
    // -1 is accepted and clears the selection; currentIndexChanged fires only when the index
    // differs, so setting the current row again runs no handler.
    if (row < -1 || row >= combo_->count())
        return;
    combo_->setCurrentIndex(static_cast<int>(row));
}

QString Popup::Text() const { return combo_->currentIndex() < 0 ? QString() : combo_->currentText(); }

void Popup::selectionChanged(int)
{
    if (quiet_)
        return;
    if (onChange)
        onChange();
}

void Popup::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeComboBox();
}

void Popup::placeComboBox()
{
    // Example: a popup 50 high gets the combo at y 30 and 20 high, masked to that rectangle so
    // clicks above it pass to what lies below; at 20 or less the combo fills the popup and no mask
    // is set.
    const int h = height() <= rowHeight ? height() : rowHeight;
    combo_->setGeometry(0, height() - h, width(), h);
    if (h == height())
        clearMask();
    else
        setMask(QRegion(combo_->geometry()));
}

bool Popup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo_ && event->type() == QEvent::MouseButtonPress && onMouseDown) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The press position is in the combo's coordinates; mapTo shifts it by the combo's offset
        // into the popup's coordinates.
        const QPoint p = combo_->mapTo(this, press->position().toPoint());
        if (onMouseDown(p.x(), p.y()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
