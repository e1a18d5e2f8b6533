/*
 * Builds the main window and turns its Qt events into the window's Event_ methods. The constructor
 * first lays out the frame and content area, then creates every control through helpers that name
 * it, place it, register its anchor edges and bind its callbacks to the window's methods. Open
 * handlers are only queued in openHandlers_ in creation order, and they run after the last control
 * exists and before Event_Open. The destructor clears each callback before the children are
 * deleted, since every callback holds a raw pointer to this window. pane() bundles one side's
 * controls and state for the routines shared by both panes.
 */
#include "main_window/Window1.h"

#include "main_window/MainMenuBar.h"
#include "main_window/Pictures.h"
#include "main_window/WindowErstInst.h"
#include "protocol/PortOwner.h"

#include <QApplication>
#include <QCloseEvent>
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
// The window

namespace {

// The size the control rectangles are laid out in. The anchors take it as their reference, and
// Layout sizes the window to it plus the menu bar's height.
constexpr QSize contentSize(746, 625);

// Edge sets handed to the anchors with each control. Left-side controls use LT and right-side ones
// TR. The pane lists and the lower wells and popups add Bottom (LTB, TRB, LB).
const Edges LT = Edge::Left | Edge::Top;
const Edges TR = Edge::Top | Edge::Right;
const Edges LTB = Edge::Left | Edge::Top | Edge::Bottom;
const Edges TRB = Edge::Top | Edge::Right | Edge::Bottom;
const Edges LB = Edge::Left | Edge::Bottom;

// Wraps a member function pointer into a std::function bound to the window, so a control's
// callback calls the named Window1 method and returns its result. The raw window pointer is why
// the destructor must clear these callbacks.
template <typename R, typename... A>
std::function<R(A...)> handler(Window1* window, R (Window1::*method)(A...))
{
    // Arguments are forwarded as declared, so reference parameters such as DragItem& or QMenu&
    // reach the method as the same object.
    return [window, method](A... args) { return (window->*method)(std::forward<A>(args)...); };
}

}  // namespace

// The handlers of one pane list.
struct Window1::PaneListHandlers {
    // bindPaneList reads these members, and CreateControls fills them by position in this order. A
    // new handler must go in at the same place in the struct and in both initialiser lists.
    void (Window1::*Open)();
    void (Window1::*DoubleClick)();
    bool (Window1::*CellClick)(qint64, qint64, qint64, qint64);
    bool (Window1::*DragRow)(DragItem&, qint64);
    bool (Window1::*ConstructContextualMenu)(QMenu&, qint64, qint64);
    bool (Window1::*ContextualMenuAction)(QAction&);
    bool (Window1::*CellTextPaint)(CellGraphics&, qint64, qint64, qint64, qint64);
    void (Window1::*LostFocus)();
    void (Window1::*DropObject)(DragItem&, qint64);
    bool (Window1::*CellKeyDown)(qint64, qint64, const QString&);
    bool (Window1::*KeyDown)(const QString&);
};

Window1::Window1(QWidget* parent) : ImplicitWindow(parent)
{
    setObjectName(QStringLiteral("Window1"));
    // Registered before the open handlers and Event_Open run; the destructor forgets it again.
    device::setMainControl(TestSerial1);
    // Layout must come first, because CreateControls creates every control inside content_ and
    // adds it to anchors_, and Layout creates both.
    Layout();
    CreateControls();
    keepKeyboardOffTheButton();
    // The controls fill themselves before the window opens.
    for (void (Window1::*open)() : std::as_const(openHandlers_))
        (this->*open)();
    // A window closed during Event_Open has closed_ set by closeEvent, so the constructor returns
    // without showing it.
    Event_Open();
    if (closed_)
        return;
    show();
    // The first-install dialog that the open handler showed stands in front
    // of the main window it explains.
    if (WindowErstInst* dialog = existing<WindowErstInst>()) {
        dialog->raise();
        dialog->activateWindow();
    }
}

// Runs before QObject deletes the children, so every callback is cleared while this window is
// still whole.
Window1::~Window1()
{
    // Mirrors setMainControl in the constructor.
    device::forgetMainControl(TestSerial1);
    // No handler runs while the controls are taken down.
    disconnect(keyboardWatch_);
    // findChildren searches recursively, so it also reaches the controls that live inside
    // content_.
    for (Popup* p : findChildren<Popup*>()) {
        p->onChange = {};
        p->onMouseDown = {};
    }
    for (PaneList* l : findChildren<PaneList*>()) {
        l->onDoubleClick = {};
        l->onCellClick = {};
        l->onDragRow = {};
        l->onConstructContextualMenu = {};
        l->onContextualMenuAction = {};
        l->onCellTextPaint = {};
        l->onLostFocus = {};
        l->onDropObject = {};
        l->onCellKeyDown = {};
        l->onKeyDown = {};
    }
    for (PictureWell* w : findChildren<PictureWell*>()) {
        w->onMouseDown = {};
        w->onDragOver = {};
        w->onDragExit = {};
        w->onDropObject = {};
    }
    // The pointer stays null until CreateControls has created the button.
    if (PushButtonConnect)
        PushButtonConnect->removeEventFilter(this);
}

void Window1::Layout()
{
    // The program's menu bar.
    mainMenuBar().setBarOf(*this);
    setWindowTitle(QString());
    // Close and minimise, no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // content_ is the parent of every control and the area the anchors lay out. Its size limits
    // bound how far the central area can shrink or grow.
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("content"));
    content_->setMinimumSize(64, 64);
    content_->setMaximumSize(32000, 32000);
    setCentralWidget(content_);
    anchors_ = new Anchors(content_, contentSize);
    // The window gets contentSize below the menu bar: with a bar 22 pixels high, the window is 746
    // by 647. Without a menu widget nothing is added, and the height is 625.
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(contentSize.width(), contentSize.height() + menuHeight);
}

// Every control passes through here. Its rectangle must be in contentSize coordinates, because the
// anchors take it as the control's laid-out place.
void Window1::place(QWidget* control, const char* name, QRect rect, Edges edges)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(rect);
    anchors_->add(control, edges);
}

// The change handler is bound at once. The open handler is only queued, and the constructor runs
// it after all controls exist, in creation order.
Popup* Window1::addPopup(const char* name, QRect rect, Edges edges, void (Window1::*open)(),
                         void (Window1::*change)())
{
    auto* popup = new Popup(content_);
    place(popup, name, rect, edges);
    popup->onChange = handler(this, change);
    openHandlers_.append(open);
    return popup;
}

// Plain text that cannot be selected, vertically centred, with black set explicitly in the
// palette. The alignment argument adds the horizontal placement, left by default.
QLabel* Window1::addLabel(const char* name, QRect rect, Edges edges, const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(content_);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setWordWrap(false);
    label->setAlignment(alignment | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setText(text);
    place(label, name, rect, edges);
    return label;
}

PictureWell* Window1::addWell(const char* name, QRect rect, Edges edges, const QPixmap& picture)
{
    auto* well = new PictureWell(content_);
    well->setImage(picture);
    place(well, name, rect, edges);
    return well;
}

// As in addPopup, Open is only queued for the constructor, and the other ten callbacks are bound
// at once.
void Window1::bindPaneList(PaneList* list, const PaneListHandlers& h)
{
    openHandlers_.append(h.Open);
    list->onDoubleClick = handler(this, h.DoubleClick);
    list->onCellClick = handler(this, h.CellClick);
    list->onDragRow = handler(this, h.DragRow);
    list->onConstructContextualMenu = handler(this, h.ConstructContextualMenu);
    list->onContextualMenuAction = handler(this, h.ContextualMenuAction);
    list->onCellTextPaint = handler(this, h.CellTextPaint);
    list->onLostFocus = handler(this, h.LostFocus);
    list->onDropObject = handler(this, h.DropObject);
    list->onCellKeyDown = handler(this, h.CellKeyDown);
    list->onKeyDown = handler(this, h.KeyDown);
}

// The creation order sets the order of openHandlers_. SerAuswahl therefore fills before the
// line-setting popups, the popups before the pane lists, and the trash well last.
void Window1::CreateControls()
{
    SerAuswahl = addPopup("SerAuswahl", {23, 85, 215, 20}, LT, &Window1::SerAuswahl_Open, &Window1::SerAuswahl_Change);

    PushButtonConnect = new QPushButton(QStringLiteral("CONNECT"), content_);
    place(PushButtonConnect, "PushButtonConnect", {23, 126, 100, 20}, LT);
    // Marked as the default button; eventFilter swallows any key press on it that
    // returnMayPressConnect refuses.
    PushButtonConnect->setDefault(true);
    // As push buttons do on macOS, a click on the button leaves the
    // keyboard where it was (a pane list keeps it, and with it its
    // selection); Tab still reaches the button.
    PushButtonConnect->setFocusPolicy(Qt::TabFocus);
    // The filter sees both the key presses and the mouse press that PushButtonConnect_MouseDown
    // turns into disabling Re-Scan.
    PushButtonConnect->installEventFilter(this);
    connect(PushButtonConnect, &QPushButton::clicked, this, [this] { PushButtonConnect_Action(); });

    PushButtonReScan = new QPushButton(QStringLiteral("Re-Scan Serial"), content_);
    place(PushButtonReScan, "PushButtonReScan", {135, 126, 104, 20}, LT);
    connect(PushButtonReScan, &QPushButton::clicked, this, [this] { PushButtonReScan_Action(); });

    LabelSeriellerPort = addLabel("LabelSeriellerPort", {23, 61, 162, 20}, LT, QStringLiteral("Seriellen Port wählen"));

    LabelTalvorenPc = addLabel("LabelTalvorenPc", {23, 4, 179, 29}, LT, QStringLiteral("TalvorenPC"));
    QFont edition = LabelTalvorenPc->font();
    edition.setPixelSize(22);
    edition.setBold(true);
    LabelTalvorenPc->setFont(edition);
    QPalette darkGrey = LabelTalvorenPc->palette();
    darkGrey.setColor(QPalette::WindowText, QColor(66, 66, 66));
    LabelTalvorenPc->setPalette(darkGrey);

    // The seven line-setting popups, each with a right-aligned label to its left. Their open
    // handlers add rows and select the row of the stored global.
    PopupBaud = addPopup("PopupBaud", {418, 31, 95, 20}, TR, &Window1::PopupBaud_Open, &Window1::PopupBaud_Change);
    LabelBaud = addLabel("LabelBaud", {344, 31, 62, 20}, TR, QStringLiteral("Baud"), Qt::AlignRight);
    PopupBits = addPopup("PopupBits", {418, 62, 95, 20}, TR, &Window1::PopupBits_Open, &Window1::PopupBits_Change);
    LabelBits = addLabel("LabelBits", {344, 63, 62, 20}, TR, QStringLiteral("Bits"), Qt::AlignRight);
    PopupParity = addPopup("PopupParity", {418, 93, 95, 19}, TR, &Window1::PopupParity_Open, &Window1::PopupParity_Change);
    LabelParity = addLabel("LabelParity", {336, 94, 70, 20}, TR, QStringLiteral("Parity"), Qt::AlignRight);
    PopupStopBit = addPopup("PopupStopBit", {418, 126, 95, 20}, TR, &Window1::PopupStopBit_Open, &Window1::PopupStopBit_Change);
    LabelStopBit = addLabel("LabelStopBit", {344, 126, 62, 20}, TR, QStringLiteral("Stop Bit"), Qt::AlignRight);
    PopupDTR = addPopup("PopupDTR", {649, 31, 69, 20}, TR, &Window1::PopupDTR_Open, &Window1::PopupDTR_Change);
    LabelDtr = addLabel("LabelDtr", {573, 32, 68, 20}, TR, QStringLiteral("DTR / DSR"), Qt::AlignRight);
    PopupCTS = addPopup("PopupCTS", {649, 60, 69, 20}, TR, &Window1::PopupCTS_Open, &Window1::PopupCTS_Change);
    LabelCts = addLabel("LabelCts", {573, 61, 68, 20}, TR, QStringLiteral("CTS / RTS"), Qt::AlignRight);
    PopupXON = addPopup("PopupXON", {649, 94, 69, 20}, TR, &Window1::PopupXON_Open, &Window1::PopupXON_Change);
    LabelXon = addLabel("LabelXon", {564, 94, 77, 20}, TR, QStringLiteral("XON / XOFF"), Qt::AlignRight);

    LabelQuelle = addLabel("LabelQuelle", {135, 172, 87, 25}, LT, QStringLiteral("Quelle"), Qt::AlignHCenter);
    LabelZiel = addLabel("LabelZiel", {519, 172, 90, 25}, TR, QStringLiteral("Ziel"), Qt::AlignHCenter);
    for (QLabel* heading : {LabelQuelle, LabelZiel}) {
        QFont f = heading->font();
        f.setPixelSize(16);
        heading->setFont(f);
    }

    // The geometry spans the same two points, a 691 by 3 rectangle. It is set directly instead of
    // through place, so the anchors never move the line.
    Line1 = new SeparatorLine({20, 165}, {710, 167}, content_);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(QRect(QPoint(20, 165), QPoint(710, 167)));

    PopupMenuZiel = addPopup("PopupMenuZiel", {419, 220, 110, 20}, TR, &Window1::PopupMenuZiel_Open, &Window1::PopupMenuZiel_Change);
    LabelLaufwerkZiel = addLabel("LabelLaufwerkZiel", {434, 195, 122, 20}, TR, QStringLiteral("Laufwerk Ziel"));
    PopupMenuQuelle = addPopup("PopupMenuQuelle", {20, 220, 110, 20}, LT, &Window1::PopupMenuQuelle_Open, &Window1::PopupMenuQuelle_Change);
    LabelLaufwerkQuelle = addLabel("LabelLaufwerkQuelle", {20, 195, 100, 20}, LT, QStringLiteral("Laufwerk Quelle"));

    // The pane lists take eleven handlers each, so bindPaneList binds them instead of addPopup.
    ListboxQuelle = new PaneList(content_);
    place(ListboxQuelle, "ListboxQuelle", {23, 302, 318, 276}, LTB);
    bindPaneList(ListboxQuelle, {&Window1::ListboxQuelle_Open, &Window1::ListboxQuelle_DoubleClick,
                                 &Window1::ListboxQuelle_CellClick, &Window1::ListboxQuelle_DragRow,
                                 &Window1::ListboxQuelle_ConstructContextualMenu,
                                 &Window1::ListboxQuelle_ContextualMenuAction, &Window1::ListboxQuelle_CellTextPaint,
                                 &Window1::ListboxQuelle_LostFocus, &Window1::ListboxQuelle_DropObject,
                                 &Window1::ListboxQuelle_CellKeyDown, &Window1::ListboxQuelle_KeyDown});
    ListboxZiel = new PaneList(content_);
    place(ListboxZiel, "ListboxZiel", {400, 302, 318, 276}, TRB);
    bindPaneList(ListboxZiel, {&Window1::ListboxZiel_Open, &Window1::ListboxZiel_DoubleClick,
                               &Window1::ListboxZiel_CellClick, &Window1::ListboxZiel_DragRow,
                               &Window1::ListboxZiel_ConstructContextualMenu,
                               &Window1::ListboxZiel_ContextualMenuAction, &Window1::ListboxZiel_CellTextPaint,
                               &Window1::ListboxZiel_LostFocus, &Window1::ListboxZiel_DropObject,
                               &Window1::ListboxZiel_CellKeyDown, &Window1::ListboxZiel_KeyDown});

    LabelLaufwerkInfoQuelle = addLabel("LabelLaufwerkInfoQuelle", {218, 195, 100, 20}, LT, QStringLiteral("Laufwerk Info"), Qt::AlignRight);
    LabelLaufwerkInfoZiel = addLabel("LabelLaufwerkInfoZiel", {634, 195, 91, 20}, TR, QStringLiteral("Laufwerk Info"));

    // The info popups start disabled and take a mouse-down handler besides the usual open and
    // change handlers.
    PopupMenuInfoQuelle = addPopup("PopupMenuInfoQuelle", {142, 220, 178, 20}, LT, &Window1::PopupMenuInfoQuelle_Open, &Window1::PopupMenuInfoQuelle_Change);
    PopupMenuInfoQuelle->onMouseDown = handler(this, &Window1::PopupMenuInfoQuelle_MouseDown);
    PopupMenuInfoQuelle->setEnabled(false);
    PopupMenuInfoZiel = addPopup("PopupMenuInfoZiel", {540, 220, 178, 20}, TR, &Window1::PopupMenuInfoZiel_Open, &Window1::PopupMenuInfoZiel_Change);
    PopupMenuInfoZiel->onMouseDown = handler(this, &Window1::PopupMenuInfoZiel_MouseDown);
    PopupMenuInfoZiel->setEnabled(false);

    PopupMenuExtQuelle = addPopup("PopupMenuExtQuelle", {20, 535, 90, 70}, LTB, &Window1::PopupMenuExtQuelle_Open, &Window1::PopupMenuExtQuelle_Change);
    PopupMenuExtZiel = addPopup("PopupMenuExtZiel", {628, 535, 90, 70}, TRB, &Window1::PopupMenuExtZiel_Open, &Window1::PopupMenuExtZiel_Change);

    // Read-only fields beside the Select.KB labels. The code writes a size into them, which the
    // user cannot edit; the text is right-aligned, black on white.
    TextFieldKBQuelle = new QLineEdit(content_);
    place(TextFieldKBQuelle, "TextFieldKBQuelle", {250, 250, 70, 21}, LT);
    TextFieldKBZiel = new QLineEdit(content_);
    place(TextFieldKBZiel, "TextFieldKBZiel", {648, 250, 70, 21}, TR);
    for (QLineEdit* field : {TextFieldKBQuelle, TextFieldKBZiel}) {
        field->setReadOnly(true);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setFrame(true);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Base, QColor(255, 255, 255));
        field->setPalette(palette);
    }

    LabelSelectKbZiel = addLabel("LabelSelectKbZiel", {581, 250, 59, 20}, TR, QStringLiteral("Select.KB"));
    LabelSelectKbQuelle = addLabel("LabelSelectKbQuelle", {179, 252, 59, 20}, LT, QStringLiteral("Select.KB"));

    // The battery gauge starts with the Batterie_00 picture.
    ImageWell1 = addWell("ImageWell1", {260, 55, 43, 72}, LT, Batterie_00());
    LabelBatterie = addLabel("LabelBatterie", {248, 31, 67, 21}, LT, QStringLiteral("Batterie"), Qt::AlignHCenter);

    PopupMenuVolumeQuelle = addPopup("PopupMenuVolumeQuelle", {20, 278, 300, 20}, LT, &Window1::PopupMenuVolumeQuelle_Open, &Window1::PopupMenuVolumeQuelle_Change);
    PopupMenuVolumeZiel = addPopup("PopupMenuVolumeZiel", {418, 278, 300, 20}, TR, &Window1::PopupMenuVolumeZiel_Open, &Window1::PopupMenuVolumeZiel_Change);

    // LabelRom starts with no text.
    LabelRom = addLabel("LabelRom", {255, 126, 55, 20}, LT, QString(), Qt::AlignHCenter);

    PopupMenuDruck = addPopup("PopupMenuDruck", {649, 126, 69, 20}, TR, &Window1::PopupMenuDruck_Open, &Window1::PopupMenuDruck_Change);
    LabelDruck = addLabel("LabelDruck", {525, 126, 119, 20}, TR, QStringLiteral("Druck Höhe/Zeilen"));

    // The serial control's laid-out line settings; no port is bound.
    TestSerial1.setBaud(9600);
    TestSerial1.setBits(8);
    TestSerial1.setParity(0);
    TestSerial1.setStop(0);
    // The three handshake switches start off. Once a popup turns XON on, the line-setting handlers
    // turn CTS and DTR off, and turning either of those on turns XON off.
    TestSerial1.setXON(false);
    TestSerial1.setCTS(false);
    TestSerial1.setDTR(false);

    // The arrow wells start hidden and react to a mouse press. pane() pairs ImageWell2 with the
    // source pane and ImageWell3 with the target pane.
    ImageWell2 = addWell("ImageWell2", {353, 334, 44, 35}, LT, left_());
    ImageWell2->setVisible(false);
    ImageWell2->onMouseDown = handler(this, &Window1::ImageWell2_MouseDown);
    ImageWell3 = addWell("ImageWell3", {353, 302, 44, 35}, LT, right());
    ImageWell3->setVisible(false);
    ImageWell3->onMouseDown = handler(this, &Window1::ImageWell3_MouseDown);

    LabelDateimanager = addLabel("LabelDateimanager", {23, 30, 195, 20}, LT, QStringLiteral("der PC-1600 Dateimanager"));
    QPalette midGrey = LabelDateimanager->palette();
    midGrey.setColor(QPalette::WindowText, QColor(121, 121, 121));
    LabelDateimanager->setPalette(midGrey);

    // The only well with a queued open handler and drag-and-drop callbacks, queued last of all
    // open handlers.
    ImageWellTrash = addWell("ImageWellTrash", {350, 523, 44, 55}, LB, trash());
    openHandlers_.append(&Window1::ImageWellTrash_Open);
    ImageWellTrash->onDragOver = handler(this, &Window1::ImageWellTrash_DragOver);
    ImageWellTrash->onDragExit = handler(this, &Window1::ImageWellTrash_DragExit);
    ImageWellTrash->onDropObject = handler(this, &Window1::ImageWellTrash_DropObject);
}

// Returns references into this window's controls and the side's state, so a Pane is valid only
// while the window lives. Quelle gets the left-hand controls and the left_ pictures; any other id
// gets the Ziel ones.
Window1::Pane Window1::pane(Module1::PaneId id)
{
    if (id == Module1::PaneId::Quelle)
        return {id, *ListboxQuelle, *PopupMenuQuelle, *PopupMenuInfoQuelle, *PopupMenuExtQuelle,
                *PopupMenuVolumeQuelle, *TextFieldKBQuelle, *ImageWell2, &left_, &left_inv, Module1::pane(id)};
    return {id, *ListboxZiel, *PopupMenuZiel, *PopupMenuInfoZiel, *PopupMenuExtZiel,
            *PopupMenuVolumeZiel, *TextFieldKBZiel, *ImageWell3, &right, &right_inv, Module1::pane(id)};
}

// Any id other than Quelle counts as Ziel, so the other pane of Ziel is Quelle and of Quelle is
// Ziel.
Window1::Pane Window1::otherPane(Module1::PaneId id)
{
    return pane(id == Module1::PaneId::Quelle ? Module1::PaneId::Ziel : Module1::PaneId::Quelle);
}

// ---------------------------------------------------------------------------
// Window events

void Window1::closeEvent(QCloseEvent* event)
{
    // A second close request while the window is closing does not run the
    // close handler again.
    if (!closed_ && Event_CancelClose(false)) {
        // Event_CancelClose returning true cancels the close, and the window stays open.
        event->ignore();
        return;
    }
    // Also read by the constructor, which does not show a window closed during Event_Open.
    closed_ = true;
    ImplicitWindow::closeEvent(event);
}

// Only gaining activation calls Event_Activate; losing it calls nothing. Minimise and restore are
// told apart by the old and new minimised bits, so a switch between normal and maximised calls
// neither.
void Window1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Event_Activate();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
        const bool is = windowState() & Qt::WindowMinimized;
        if (is && !was)
            Event_Minimize();
        else if (was && !is)
            Event_Restore();
    }
}

// Presses the window itself receives go to Event_MouseDown in window coordinates. A true result
// consumes the press; otherwise QMainWindow's own handling runs.
void Window1::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (Event_MouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QMainWindow::mousePressEvent(event);
}

// Acts only on the connect button. A key press that returnMayPressConnect refuses is swallowed
// before the button sees it. A mouse press first goes to PushButtonConnect_MouseDown and reaches
// the button unless that returns true.
bool Window1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PushButtonConnect && event->type() == QEvent::KeyPress &&
        !returnMayPressConnect(*static_cast<QKeyEvent*>(event)))
        return true;
    if (watched == PushButtonConnect && event->type() == QEvent::MouseButtonPress) {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (PushButtonConnect_MouseDown(p.x(), p.y()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
