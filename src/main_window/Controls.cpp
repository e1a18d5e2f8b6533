#include "main_window/Controls.h"

#include "main_window/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QBuffer>
#include <QDataStream>
#include <QDrag>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyledItemDelegate>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <utility>

// ---------------------------------------------------------------------------
// Drag items

DragItem::DragItem(const QStringList& texts)
{
    for (const QString& t : texts)
        items_.append({t, true});
}

void DragItem::AddItem(qint64, qint64, qint64, qint64)
{
    items_.append(Item{});
    current_ = items_.size() - 1;
}

void DragItem::setText(const QString& text)
{
    if (current_ < items_.size())
        items_[current_] = {text, true};
}

QString DragItem::Text() const { return current_ < items_.size() ? items_[current_].text : QString(); }

bool DragItem::TextAvailable() const { return current_ < items_.size() && items_[current_].hasText; }

bool DragItem::NextItem()
{
    if (current_ + 1 >= items_.size())
        return false;
    ++current_;
    return true;
}

QStringList DragItem::texts() const
{
    QStringList out;
    for (const Item& i : items_)
        if (i.hasText)
            out.append(i.text);
    return out;
}

// ---------------------------------------------------------------------------
// Drags and drops between the program's own controls

namespace {

// Marks rows dragged by this run of the program: another program cannot
// produce rows that a pane list takes for its own.
quint64 runToken()
{
    static const quint64 token = QRandomGenerator::global()->generate64();
    return token;
}

// One string of a drag's stream, refused when it claims more bytes than the
// stream still holds.
bool readBoundedString(QDataStream& in, QString* out)
{
    QIODevice* device = in.device();
    const qint64 at = device->pos();
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok || (bytes != 0xFFFFFFFFu && bytes > device->bytesAvailable()))
        return false;
    device->seek(at);
    in >> *out;
    return in.status() == QDataStream::Ok;
}

// The rows of a drag from one of this run's pane lists in the window of
// `context`: the list they came from and the rows' texts. False for
// anything else. The run's token is checked before anything else is read,
// and the row count is bounded by the origin list's rows, so no foreign
// drag makes the lists allocate.
bool readRows(const QMimeData* mime, const QWidget* context, const PaneList** origin, QStringList* texts)
{
    if (!mime || !context || !mime->hasFormat(PaneList::rowsMimeType))
        return false;
    QByteArray data = mime->data(PaneList::rowsMimeType);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    quint64 token = 0;
    in >> token;
    if (in.status() != QDataStream::Ok || token != runToken())
        return false;
    QString originName;
    if (!readBoundedString(in, &originName))
        return false;
    *origin = nullptr;
    for (const PaneList* list : context->window()->findChildren<PaneList*>())
        if (list->objectName() == originName)
            *origin = list;
    if (!*origin)
        return false;
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > quint64((*origin)->ListCount()))
        return false;
    texts->clear();
    for (quint32 i = 0; i < count; ++i) {
        QString text;
        if (!readBoundedString(in, &text))
            return false;
        texts->append(text);
    }
    return true;
}

qint64 dragAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return 1;
    case Qt::MoveAction: return 2;
    case Qt::LinkAction: return 3;
    default: return 0;
    }
}

// A drop made while a drag from this program still runs its own event loop
// is handled when that drag has ended: the pointer is then free for the
// message boxes the drop handlers show.
bool dragRunning = false;
std::function<void()> pendingDrop;

// When a drop from outside the program's own drags is handled.
enum class ForeignDrop {
    AtOnce,         // inside the drop event
    AfterTheEvent,  // once the drop event has returned, so the dragging program is not held by its questions
};

// Hands the dropped items to a control's drop handler.
template <typename Control>
void deliverDrop(Control* control, const QStringList& texts, qint64 action, ForeignDrop foreign)
{
    auto drop = [self = QPointer<Control>(control), texts, action] {
        if (self && self->onDropObject) {
            DragItem item(texts);
            self->onDropObject(item, action);
        }
    };
    if (dragRunning)
        pendingDrop = std::move(drop);
    else if (foreign == ForeignDrop::AfterTheEvent)
        QMetaObject::invokeMethod(control, std::move(drop), Qt::QueuedConnection);
    else
        drop();
}

}  // namespace

QString keyText(int key, const QString& typed)
{
    switch (key) {
    case Qt::Key_Left: return QString(QChar(28));
    case Qt::Key_Right: return QString(QChar(29));
    case Qt::Key_Up: return QString(QChar(30));
    case Qt::Key_Down: return QString(QChar(31));
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab: return QString(QChar(9));
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Delete: return QString(QChar(127));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Home: return QString(QChar(1));
    case Qt::Key_End: return QString(QChar(4));
    case Qt::Key_PageUp: return QString(QChar(11));
    case Qt::Key_PageDown: return QString(QChar(12));
    default: return typed;
    }
}

// ---------------------------------------------------------------------------
// Pane list

// Paints a pane list's cells in the style its painting handler leaves, and
// reports the keys typed into a cell being edited. The cell editor keeps its
// text to itself: the row never takes it, and only the key handler (or a
// redraw of the list) ends the editing, apart from Escape and the focus
// leaving the editor, which drop the text.
class PaneListDelegate : public QStyledItemDelegate {
public:
    explicit PaneListDelegate(PaneList* list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        CellGraphics g;
        const bool handled = list_->onCellTextPaint
            && list_->onCellTextPaint(g, index.row(), index.column(), opt.rect.x(), opt.rect.y());
        if (g.textColor.isValid()) {
            opt.palette.setColor(QPalette::Text, g.textColor);
            opt.palette.setColor(QPalette::HighlightedText, g.textColor);
        }
        if (g.italic)
            opt.font.setItalic(true);
        if (handled)
            opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            list_->editor_ = line;
            list_->editRow_ = index.row();
        }
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        if (list_->editor_ == editor) {
            list_->editor_ = nullptr;
            list_->editRow_ = -1;
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    // The row keeps its text whatever the editor holds.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && watched == list_->editor_.data()) {
            const auto* press = static_cast<QKeyEvent*>(event);
            const QString key = keyText(press->key(), press->text());
            if (!key.isEmpty() && list_->onCellKeyDown && list_->onCellKeyDown(list_->editRow_, 0, key))
                return true;
            // The handler ended the editing: the key has no editor left to go to.
            if (watched != list_->editor_.data())
                return true;
            switch (press->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                return true;  // neither commits nor leaves the cell
            default:
                break;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    PaneList* list_;
};

const QString PaneList::rowsMimeType = QStringLiteral("application/x-talvorenpc-rows");

PaneList::PaneList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDropIndicatorShown(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setItemDelegate(new PaneListDelegate(this));
}

QString PaneList::Cell(qint64 row, qint64 column) const
{
    if (column != 0 || row < 0 || row >= count())
        return {};
    if (editor_ && row == editRow_)
        return editor_->text();
    return item(static_cast<int>(row))->text();
}

void PaneList::setCell(qint64 row, qint64 column, const QString& text)
{
    if (column == 0 && row >= 0 && row < count())
        item(static_cast<int>(row))->setText(text);
}

bool PaneList::Selected(qint64 row) const
{
    return row >= 0 && row < count() && item(static_cast<int>(row))->isSelected();
}

void PaneList::setSelected(qint64 row, bool selected)
{
    if (row >= 0 && row < count())
        item(static_cast<int>(row))->setSelected(selected);
}

void PaneList::deselectFrom(qint64 first)
{
    for (qint64 row = std::max<qint64>(first, 0); row < count(); ++row)
        item(static_cast<int>(row))->setSelected(false);
}

qint64 PaneList::ListIndex() const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            return i;
    return -1;
}

void PaneList::AddRow(const QString& text) { addItem(text); }

void PaneList::InsertRow(qint64 row, const QString& text)
{
    insertItem(static_cast<int>(std::clamp<qint64>(row, 0, count())), text);
}

void PaneList::RemoveRow(qint64 row)
{
    if (row >= 0 && row < count())
        delete takeItem(static_cast<int>(row));
}

void PaneList::DeleteAllRows() { clear(); }

void PaneList::setScrollPosition(qint64 row)
{
    if (row >= 0 && row < count())
        scrollToItem(item(static_cast<int>(row)), QAbstractItemView::PositionAtTop);
}

void PaneList::Sort()
{
    struct Row {
        QString text;
        bool selected;
    };
    QVector<Row> rows;
    for (int i = 0; i < count(); ++i)
        rows.append({item(i)->text(), item(i)->isSelected()});
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    for (int i = 0; i < count(); ++i) {
        item(i)->setText(rows[i].text);
        item(i)->setSelected(rows[i].selected);
    }
}

qint64 PaneList::RowFromXY(qint64 x, qint64 y) const
{
    const QPoint p = viewport()->mapFrom(this, QPoint(static_cast<int>(x), static_cast<int>(y)));
    const QModelIndex index = indexAt(p);
    return index.isValid() ? index.row() : -1;
}

void PaneList::EditCell(qint64 row, qint64 column)
{
    if (column != 0 || row < 0 || row >= count())
        return;
    QListWidgetItem* cell = item(static_cast<int>(row));
    cell->setFlags(cell->flags() | Qt::ItemIsEditable);
    editItem(cell);
}

void PaneList::CloseCellEditor()
{
    if (editor_)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

void PaneList::AcceptTextDrop()
{
    acceptsTextDrop_ = true;
    setDragDropMode(QAbstractItemView::DragDrop);
    viewport()->setAcceptDrops(true);
}

void PaneList::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    pressRow_ = index.isValid() ? index.row() : -1;
    // A secondary click asks for the context menu and leaves the selection
    // as it is: the context actions work on the rows selected before.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (cellClickTaken(event)) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

bool PaneList::cellClickTaken(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid() || !onCellClick)
        return false;
    const QRect cell = visualRect(index);
    const QPoint p = event->position().toPoint();
    return onCellClick(index.row(), 0, p.x() - cell.x(), p.y() - cell.y());
}

void PaneList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click is a click of its own.
    if (cellClickTaken(event)) {
        event->accept();
        return;
    }
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

void PaneList::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const QPoint p = mapFromGlobal(event->globalPos());
    if (!onConstructContextualMenu || !onConstructContextualMenu(menu, p.x(), p.y()) || menu.isEmpty())
        return;
    QAction* hit = menu.exec(event->globalPos());
    if (hit && onContextualMenuAction)
        onContextualMenuAction(*hit);
}

void PaneList::focusOutEvent(QFocusEvent* event)
{
    QListWidget::focusOutEvent(event);
    // The focus stays with the list while its context menu is open, while
    // another window is active, and while one of its cells is edited.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (QWidget* now = QApplication::focusWidget(); now && isAncestorOf(now))
        return;
    if (onLostFocus)
        onLostFocus();
}

void PaneList::keyPressEvent(QKeyEvent* event)
{
    const QString key = keyText(event->key(), event->text());
    if (!key.isEmpty() && onKeyDown && onKeyDown(key)) {
        event->accept();
        return;
    }
    // A list of one column has nothing beside its rows: the horizontal
    // arrows move nothing (the view would make its first row current, and
    // select it, when no row is current).
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

// Typing a letter selects rows only through the key handler.
void PaneList::keyboardSearch(const QString&) {}

void PaneList::startDrag(Qt::DropActions)
{
    DragItem drag;
    drag.AddItem(0, 0, 0, 0);  // the toolkit's own first item, without text
    if (!onDragRow || !onDragRow(drag, pressRow_))
        return;
    auto* qdrag = new QDrag(this);
    qdrag->setMimeData(rowsMimeData(drag.texts()));
    dragRunning = true;
    qdrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    dragRunning = false;
    if (pendingDrop)
        std::exchange(pendingDrop, {})();
}

QStringList PaneList::mimeTypes() const { return {rowsMimeType}; }

QMimeData* PaneList::rowsMimeData(const QStringList& texts) const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << runToken() << objectName() << texts;
    auto* mime = new QMimeData;
    mime->setData(rowsMimeType, data);
    mime->setText(texts.join(QLatin1Char('\n')));
    return mime;
}

bool PaneList::acceptsDrag(const QDropEvent* event) const
{
    const PaneList* origin = nullptr;
    QStringList texts;
    if (!acceptsTextDrop_ || !readRows(event->mimeData(), this, &origin, &texts))
        return false;
    // Each dropped item names a row of the list it was dragged from.
    for (const QString& text : texts) {
        bool found = false;
        for (qint64 row = 0; row < origin->ListCount() && !found; ++row)
            found = origin->Cell(row, 0) == text;
        if (!found)
            return false;
    }
    return true;
}

void PaneList::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    QListWidget::dragEnterEvent(event);
    event->acceptProposedAction();
}

void PaneList::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    QListWidget::dragMoveEvent(event);
    event->acceptProposedAction();
}

void PaneList::dropEvent(QDropEvent* event)
{
    stopAutoScroll();
    setState(QAbstractItemView::NoState);
    viewport()->update();
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    const PaneList* origin = nullptr;
    QStringList texts;
    readRows(event->mimeData(), this, &origin, &texts);
    const qint64 action = dragAction(event->dropAction());
    event->acceptProposedAction();
    deliverDrop(this, texts, action, ForeignDrop::AtOnce);
}

// ---------------------------------------------------------------------------
// Picture well

PictureWell::PictureWell(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
}

void PictureWell::setImage(const QPixmap& picture)
{
    image_ = picture;
    if (picture.isNull())
        clear();
    else
        setPixmap(picture);
}

void PictureWell::AcceptTextDrop()
{
    acceptsTextDrop_ = true;
    setAcceptDrops(true);
}

void PictureWell::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseDown && onMouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

namespace {

// The items of a drag over a well: the rows of a drag from a pane list, or
// any other text as one item.
bool droppedTexts(const QMimeData* mime, const QWidget* well, QStringList* texts)
{
    const PaneList* origin = nullptr;
    if (readRows(mime, well, &origin, texts))
        return true;
    if (mime && mime->hasText()) {
        *texts = QStringList{mime->text()};
        return true;
    }
    return false;
}

}  // namespace

void PictureWell::dragOver(QDropEvent* event)
{
    QStringList texts;
    if (!acceptsTextDrop_ || !droppedTexts(event->mimeData(), this, &texts)) {
        event->ignore();
        return;
    }
    hovering_ = texts;
    hoveringAction_ = dragAction(event->dropAction());
    const QPoint p = event->position().toPoint();
    DragItem item(texts);
    if (onDragOver && onDragOver(p.x(), p.y(), item, hoveringAction_))
        event->ignore();
    else
        event->acceptProposedAction();
}

void PictureWell::dragEnterEvent(QDragEnterEvent* event) { dragOver(event); }

void PictureWell::dragMoveEvent(QDragMoveEvent* event) { dragOver(event); }

void PictureWell::dragLeaveEvent(QDragLeaveEvent* event)
{
    QLabel::dragLeaveEvent(event);
    DragItem item(hovering_);
    if (onDragExit)
        onDragExit(item, hoveringAction_);
}

void PictureWell::dropEvent(QDropEvent* event)
{
    QStringList texts;
    if (!acceptsTextDrop_ || !droppedTexts(event->mimeData(), this, &texts)) {
        event->ignore();
        return;
    }
    const qint64 action = dragAction(event->dropAction());
    event->acceptProposedAction();
    deliverDrop(this, texts, action, ForeignDrop::AfterTheEvent);
}

// ---------------------------------------------------------------------------
// Separator line

SeparatorLine::SeparatorLine(QPoint from, QPoint to, QWidget* parent)
    : QWidget(parent), from_(from), to_(to)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void SeparatorLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(from_ - pos(), to_ - pos());
}
