/*
 * Places anchored controls again whenever the content area is resized. Each placement starts from
 * the rectangle the control had when it was added, plus the difference between the present and the
 * laid-out content size, so repeated resizes do not add up.
 */
#include "main_window/Anchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

Anchors::Anchors(QWidget* content, QSize laidOutSize)
    : QObject(content), content_(content), laidOutSize_(laidOutSize)
{
    // The filter on the content area is what makes every resize call apply().
    content_->installEventFilter(this);
}

void Anchors::add(QWidget* control, Edges edges)
{
    entries_.append({control, edges, control->geometry()});
}

Edges Anchors::edgesOf(const QWidget* control) const
{
    for (const Entry& e : entries_)
        if (e.control == control)
            return e.edges;
    // An unknown control gets empty flags.
    return {};
}

void Anchors::apply()
{
    // Negative when the content is smaller than laid out. Laid out 400 wide, now 350: dx is -50,
    // so a right-anchored control laid out at x 300 goes to 250.
    const int dx = content_->width() - laidOutSize_.width();
    const int dy = content_->height() - laidOutSize_.height();
    for (const Entry& e : entries_) {
        // QPointer becomes null once its control is deleted; the entry stays but is skipped.
        if (!e.control)
            continue;
        QRect r = e.control->geometry();
        int x = e.laidOut.x();
        int y = e.laidOut.y();
        if (e.edges.testFlag(Edge::Right) && !e.edges.testFlag(Edge::Left))
            x += dx;
        if (e.edges.testFlag(Edge::Bottom) && !e.edges.testFlag(Edge::Top))
            y += dy;
        int height = r.height();
        if (e.edges.testFlag(Edge::Top) && e.edges.testFlag(Edge::Bottom))
            height = std::max(0, e.laidOut.height() + dy);
        e.control->setGeometry(x, y, r.width(), height);
    }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == content_ && event->type() == QEvent::Resize)
        apply();
    // The resize is never consumed; the content still gets it.
    return QObject::eventFilter(watched, event);
}
