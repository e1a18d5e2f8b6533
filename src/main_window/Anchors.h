#pragma once
// Keeps controls placed at pixel positions anchored to the edges of their
// window's content area. Each control keeps its distance to the edges it is
// anchored to: anchored right without left, it moves with the right edge;
// anchored top and bottom, its height follows the content's height; anchored
// bottom without top, it moves with the bottom edge. No control changes its
// width, and a height never goes below zero.

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QVector>

class QWidget;

enum class Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Edges, Edge)
Q_DECLARE_OPERATORS_FOR_FLAGS(Edges)

class Anchors : public QObject {
public:
    // The content area and the size it was laid out for.
    Anchors(QWidget* content, QSize laidOutSize);

    // Anchors a control at its present geometry, which counts as laid out.
    void add(QWidget* control, Edges edges);
    Edges edgesOf(const QWidget* control) const;

    // Places every control for the content area's present size.
    void apply();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QWidget> control;
        Edges edges;
        QRect laidOut;
    };
    QWidget* content_;
    QSize laidOutSize_;
    QVector<Entry> entries_;
};
