#pragma once
// The kinds of control the main window is made of, beyond Qt's own: the
// pane list, the picture well, the drag item that travels with a drag, and
// the separator line.


#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QAction;
class QMenu;
class QMimeData;

// What a drag carries: an ordered sequence of items, each with a rectangle
// and an optional text, and a current item.
//
// The drag start of a pane list receives a drag that holds the toolkit's own
// first item (no text) and adds one item per dragged row. A receiver gets
// exactly the items added by the drag start (or, for text from elsewhere,
// one item with that text), standing at the first one.
class DragItem {
public:
    DragItem() = default;
    // A received drag: one item per text, standing at the first.
    explicit DragItem(const QStringList& texts);

    // Adds an item and makes it the current one.
    void AddItem(qint64 left, qint64 top, qint64 width, qint64 height);
    void setText(const QString& text);

    QString Text() const;
    bool TextAvailable() const;
    // Moves to the next item; false when there is none.
    bool NextItem();

    // The texts of every item that carries text, in order.
    QStringList texts() const;

private:
    struct Item {
        QString text;
        bool hasText = false;
    };
    QVector<Item> items_;
    qint64 current_ = 0;
};

// The text style of one list cell, as the cell painting handler leaves it.
struct CellGraphics {
    QColor textColor;     // invalid: the list's own colour
    bool italic = false;
};

// The key text of a key event: the character typed, or for the navigation and
// editing keys their control character (left arrow 28, right arrow 29, up 30,
// down 31, Return 13, keypad Enter 3, Tab 9, Backspace 8, Delete 127,
// Escape 27, Home 1, End 4, Page Up 11, Page Down 12).
QString keyText(int key, const QString& typed);

// A pane list: one column of text rows, several rows selectable, rows dragged
// out as text, dropped rows accepted from the program's own pane lists once
// AcceptTextDrop was called, and a cell opened for editing by code only.
class PaneList : public QListWidget {
    Q_OBJECT
public:
    explicit PaneList(QWidget* parent = nullptr);

    qint64 ListCount() const { return count(); }
    // The text of a cell; while the row is being edited, the text typed so far.
    QString Cell(qint64 row, qint64 column) const;
    void setCell(qint64 row, qint64 column, const QString& text);
    bool Selected(qint64 row) const;
    void setSelected(qint64 row, bool selected);
    // Every row from `first` to the last loses its selection.
    void deselectFrom(qint64 first);
    // The selection index: the lowest selected row, -1 when none is selected.
    qint64 ListIndex() const;
    void AddRow(const QString& text);
    void InsertRow(qint64 row, const QString& text);
    void RemoveRow(qint64 row);
    void DeleteAllRows();
    // Makes a row the top row shown.
    void setScrollPosition(qint64 row);
    // Sorts the rows ascending by their text, letter case ignored; rows keep
    // their selected state.
    void Sort();
    // The row at a point of the list, -1 when there is none.
    qint64 RowFromXY(qint64 x, qint64 y) const;
    // Opens a cell for editing. The editor never writes its text into the
    // row: Return and Tab leave it open, Escape or the focus leaving it
    // close it and drop the text. Its text is read through Cell.
    void EditCell(qint64 row, qint64 column);
    // Closes the cell being edited, its text dropped; nothing when none is.
    void CloseCellEditor();
    // From now on the list accepts rows dropped from the program's pane lists.
    void AcceptTextDrop();
    bool acceptsTextDrop() const { return acceptsTextDrop_; }

    // Handlers, as the window binds them.
    std::function<void()> onDoubleClick;
    std::function<bool(qint64 row, qint64 column, qint64 x, qint64 y)> onCellClick;
    std::function<bool(DragItem& drag, qint64 row)> onDragRow;
    std::function<bool(QMenu& base, qint64 x, qint64 y)> onConstructContextualMenu;
    std::function<bool(QAction& hitItem)> onContextualMenuAction;
    std::function<bool(CellGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y)> onCellTextPaint;
    std::function<void()> onLostFocus;
    std::function<void(DragItem& item, qint64 action)> onDropObject;
    std::function<bool(qint64 row, qint64 column, const QString& key)> onCellKeyDown;
    std::function<bool(const QString& key)> onKeyDown;

    // The MIME type of rows dragged from a pane list, and the data of such a
    // drag from this list.
    static const QString rowsMimeType;
    QMimeData* rowsMimeData(const QStringList& texts) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    QStringList mimeTypes() const override;

private:
    friend class PaneListDelegate;
    bool acceptsDrag(const QDropEvent* event) const;
    // Runs the cell-click handler for a press on a row; true when it took the click.
    bool cellClickTaken(QMouseEvent* event);

    bool acceptsTextDrop_ = false;
    qint64 pressRow_ = -1;
    QPointer<QLineEdit> editor_;
    qint64 editRow_ = -1;
};

// A picture well: shows a picture, centred; optionally accepts dropped text.
class PictureWell : public QLabel {
    Q_OBJECT
public:
    explicit PictureWell(QWidget* parent = nullptr);

    QPixmap Image() const { return image_; }
    // A null picture shows none.
    void setImage(const QPixmap& picture);
    // From now on the well accepts dropped text.
    void AcceptTextDrop();
    bool acceptsTextDrop() const { return acceptsTextDrop_; }

    std::function<bool(qint64 x, qint64 y)> onMouseDown;
    // True refuses the drop.
    std::function<bool(qint64 x, qint64 y, DragItem& item, qint64 action)> onDragOver;
    std::function<void(DragItem& item, qint64 action)> onDragExit;
    std::function<void(DragItem& item, qint64 action)> onDropObject;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void dragOver(QDropEvent* event);

    QPixmap image_;
    bool acceptsTextDrop_ = false;
    QStringList hovering_;       // the items of the drag over the well
    qint64 hoveringAction_ = 0;
};

// A line of one pixel drawn between two points of the window.
class SeparatorLine : public QWidget {
    Q_OBJECT
public:
    SeparatorLine(QPoint from, QPoint to, QWidget* parent = nullptr);
    QPoint from() const { return from_; }
    QPoint to() const { return to_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
};
