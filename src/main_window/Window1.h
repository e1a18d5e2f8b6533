#pragma once
// The main window: a header with the edition name, the serial port chooser
// with the connect and re-scan buttons, the battery gauge and the ROM label,
// the seven serial line settings and the print-size choice, a separator line,
// and the two panes (source "Quelle" on the left, target "Ziel" on the right)
// with the trash can and the two arrow wells between the pane lists.
//
// Every control is a member under its own name (and carries that name as its
// object name). Every handled event of a control is bound to the window's
// method named after the control and the event (PopupBaud_Change,
// ListboxQuelle_DropObject). The window's properties are the state that
// lives as long as the window does.

#include "main_window/Anchors.h"
#include "main_window/Controls.h"
#include "main_window/ImplicitWindow.h"
#include "main_window/Popup.h"
#include "platform/Volumes.h"
#include "state/Module1.h"
#include "state/TestSerial1.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Window1 : public ImplicitWindow<QMainWindow, Window1> {
    Q_OBJECT
public:
    explicit Window1(QWidget* parent = nullptr);
    ~Window1() override;

    // Properties
    qint64 Anzahl = 1;         // 1-based number of the chosen serial port
    bool S1 = false;           // drive S1: present
    bool S2 = false;           // drive S2: present
    bool X_ = false;           // floppy drive X: present
    QString DragQuelle;        // list the running drag began in
    QString Batterie;          // battery reading of the status reply
    qint64 RomVersion = 0;     // the device's answer to "ROM"
    qint64 Remove = 0;         // 1 while a rename from a context menu is pending
    QString RemoveNameNeu;     // new name of a committed rename
    qint64 Zeichenhoehe = 0;   // print font size in points
    qint64 ZeilenAnzahl = 0;   // printed lines per page

    // The window's serial control.
    Module1::TestSerial1 TestSerial1;

    // Controls, in creation order.
    Popup* SerAuswahl = nullptr;
    QPushButton* PushButtonConnect = nullptr;
    QPushButton* PushButtonReScan = nullptr;
    QLabel* LabelSeriellerPort = nullptr;
    QLabel* LabelTalvorenPc = nullptr;
    Popup* PopupBaud = nullptr;
    QLabel* LabelBaud = nullptr;
    Popup* PopupBits = nullptr;
    QLabel* LabelBits = nullptr;
    Popup* PopupParity = nullptr;
    QLabel* LabelParity = nullptr;
    Popup* PopupStopBit = nullptr;
    QLabel* LabelStopBit = nullptr;
    Popup* PopupDTR = nullptr;
    QLabel* LabelDtr = nullptr;
    Popup* PopupCTS = nullptr;
    QLabel* LabelCts = nullptr;
    Popup* PopupXON = nullptr;
    QLabel* LabelXon = nullptr;
    QLabel* LabelQuelle = nullptr;
    QLabel* LabelZiel = nullptr;
    SeparatorLine* Line1 = nullptr;
    Popup* PopupMenuZiel = nullptr;
    QLabel* LabelLaufwerkZiel = nullptr;
    Popup* PopupMenuQuelle = nullptr;
    QLabel* LabelLaufwerkQuelle = nullptr;
    PaneList* ListboxQuelle = nullptr;
    PaneList* ListboxZiel = nullptr;
    QLabel* LabelLaufwerkInfoQuelle = nullptr;
    QLabel* LabelLaufwerkInfoZiel = nullptr;
    Popup* PopupMenuInfoQuelle = nullptr;
    Popup* PopupMenuInfoZiel = nullptr;
    Popup* PopupMenuExtQuelle = nullptr;
    Popup* PopupMenuExtZiel = nullptr;
    QLineEdit* TextFieldKBQuelle = nullptr;
    QLineEdit* TextFieldKBZiel = nullptr;
    QLabel* LabelSelectKbZiel = nullptr;
    QLabel* LabelSelectKbQuelle = nullptr;
    PictureWell* ImageWell1 = nullptr;
    QLabel* LabelBatterie = nullptr;
    Popup* PopupMenuVolumeQuelle = nullptr;
    Popup* PopupMenuVolumeZiel = nullptr;
    QLabel* LabelRom = nullptr;
    Popup* PopupMenuDruck = nullptr;
    QLabel* LabelDruck = nullptr;
    // (the serial control TestSerial1 stands here in the creation order)
    PictureWell* ImageWell2 = nullptr;
    PictureWell* ImageWell3 = nullptr;
    QLabel* LabelDateimanager = nullptr;
    PictureWell* ImageWellTrash = nullptr;

    // One pane's controls and globals, for the routines written once for
    // both panes.
    struct Pane {
        Module1::PaneId id;
        PaneList& list;
        Popup& drive;
        Popup& info;
        Popup& extension;
        Popup& volume;
        QLineEdit& selectedSize;
        PictureWell& arrow;                  // the arrow well that marks a copy toward this pane
        QPixmap (*arrowPicture)();           // its picture at rest
        QPixmap (*arrowPictureRunning)();    // its picture while a copy toward this pane runs
        Module1::PaneState& state;
    };
    Pane pane(Module1::PaneId id);
    Pane otherPane(Module1::PaneId id);

    // The content area and the anchors of its controls.
    QWidget* content() const { return content_; }
    const Anchors& anchors() const { return *anchors_; }

    // Window events.
    void Event_Open();
    void Event_Activate();
    void Event_Minimize();
    void Event_Restore();
    bool Event_MouseDown(qint64 x, qint64 y);
    bool Event_CancelClose(bool appQuitting);

    // The close sequence: preferences written, "QUIT" sent, application quit.
    void DoAppClose();
    // Closes and discards the window without the close sequence (no "QUIT",
    // no preferences file, no quit): the "Win" edition's first-install
    // dialog takes the main window away this way and shows it anew later.
    void closeWithoutCloseSequence();

    // The Info menu's item: the about box.
    bool InfoUeberTalvorenPC_Action();

    // Port chooser and connect button.
    void SerAuswahl_Open();
    void SerAuswahl_Change();
    void PushButtonConnect_Action();
    bool PushButtonConnect_MouseDown(qint64 x, qint64 y);
    // The connection state: connected exactly while the connect button's
    // caption reads "DISCONNECT" (letter case ignored).
    bool Connected() const;
    void PushButtonReScan_Action();

    // Serial line settings.
    void PopupBaud_Open();
    void PopupBaud_Change();
    void PopupBits_Open();
    void PopupBits_Change();
    void PopupParity_Open();
    void PopupParity_Change();
    void PopupStopBit_Open();
    void PopupStopBit_Change();
    void PopupDTR_Open();
    void PopupDTR_Change();
    void PopupCTS_Open();
    void PopupCTS_Change();
    void PopupXON_Open();
    void PopupXON_Change();

    // Drive popups, info lists, extension filters, volume popups, print size.
    void PopupMenuQuelle_Open();
    void PopupMenuQuelle_Change();
    void PopupMenuZiel_Open();
    void PopupMenuZiel_Change();
    void PopupMenuInfoQuelle_Open();
    void PopupMenuInfoQuelle_Change();
    bool PopupMenuInfoQuelle_MouseDown(qint64 x, qint64 y);
    void PopupMenuInfoZiel_Open();
    void PopupMenuInfoZiel_Change();
    bool PopupMenuInfoZiel_MouseDown(qint64 x, qint64 y);
    void PopupMenuExtQuelle_Open();
    void PopupMenuExtQuelle_Change();
    void PopupMenuExtZiel_Open();
    void PopupMenuExtZiel_Change();
    void PopupMenuVolumeQuelle_Open();
    void PopupMenuVolumeQuelle_Change();
    void PopupMenuVolumeZiel_Open();
    void PopupMenuVolumeZiel_Change();
    void PopupMenuDruck_Open();
    void PopupMenuDruck_Change();

    // The pane rebuild: both pane lists and info lists from the drive
    // indexes and the desktop folders, then the arrow pictures at rest.
    void DoAktS1_S2_X();
    // Deletes the file of the pane's lowest selected row.
    void DoDeleteFileQuelle();
    void DoDeleteFileZiel();
    // The copies by key: the source pane's selected rows into the target
    // pane, and the target pane's into the source pane.
    void DoDropToZiel();
    void DoDropToQuelle();
    // The volumes each pane's volume popup lists (source, target), row by row.
    QList<platform::Volume> listedVolumes[2];

    // Source pane list.
    void ListboxQuelle_Open();
    void ListboxQuelle_DoubleClick();
    bool ListboxQuelle_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    bool ListboxQuelle_DragRow(DragItem& drag, qint64 row);
    bool ListboxQuelle_ConstructContextualMenu(QMenu& base, qint64 x, qint64 y);
    bool ListboxQuelle_ContextualMenuAction(QAction& hitItem);
    bool ListboxQuelle_CellTextPaint(CellGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    void ListboxQuelle_LostFocus();
    void ListboxQuelle_DropObject(DragItem& obj, qint64 action);
    bool ListboxQuelle_CellKeyDown(qint64 row, qint64 column, const QString& key);
    bool ListboxQuelle_KeyDown(const QString& key);

    // Target pane list.
    void ListboxZiel_Open();
    void ListboxZiel_DoubleClick();
    bool ListboxZiel_CellClick(qint64 row, qint64 column, qint64 x, qint64 y);
    bool ListboxZiel_DragRow(DragItem& drag, qint64 row);
    bool ListboxZiel_ConstructContextualMenu(QMenu& base, qint64 x, qint64 y);
    bool ListboxZiel_ContextualMenuAction(QAction& hitItem);
    bool ListboxZiel_CellTextPaint(CellGraphics& g, qint64 row, qint64 column, qint64 x, qint64 y);
    void ListboxZiel_LostFocus();
    void ListboxZiel_DropObject(DragItem& obj, qint64 action);
    bool ListboxZiel_CellKeyDown(qint64 row, qint64 column, const QString& key);
    bool ListboxZiel_KeyDown(const QString& key);

    // Picture wells.
    bool ImageWell2_MouseDown(qint64 x, qint64 y);
    bool ImageWell3_MouseDown(qint64 x, qint64 y);
    void ImageWellTrash_Open();
    bool ImageWellTrash_DragOver(qint64 x, qint64 y, DragItem& obj, qint64 action);
    void ImageWellTrash_DragExit(DragItem& obj, qint64 action);
    void ImageWellTrash_DropObject(DragItem& obj, qint64 action);

protected:
    void Layout();
    void CreateControls();

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PaneListHandlers;
    void bindPaneList(PaneList* list, const PaneListHandlers& handlers);
    Popup* addPopup(const char* name, QRect rect, Edges edges, void (Window1::*open)(),
                    void (Window1::*change)());
    QLabel* addLabel(const char* name, QRect rect, Edges edges, const QString& text,
                     Qt::Alignment alignment = Qt::AlignLeft);
    PictureWell* addWell(const char* name, QRect rect, Edges edges, const QPixmap& picture);
    // The keyboard and the connect button (Window1Keyboard.cpp).
    bool returnMayPressConnect(const QKeyEvent& event) const;
    void keepKeyboardOffTheButton();
    void keyboardToPaneList();
    void place(QWidget* control, const char* name, QRect rect, Edges edges);

    QWidget* content_ = nullptr;
    Anchors* anchors_ = nullptr;
    QVector<void (Window1::*)()> openHandlers_;   // the controls' open handlers, in creation order
    bool closed_ = false;
    // On a first run of an edition other than "Win", a pick in the port
    // chooser is kept (port number stored, control bound, not opened) so that
    // the first install goes to the chosen port.
    bool firstRunPicks_ = false;
    // The pane list the user last worked in.
    QPointer<PaneList> lastList_;
    QMetaObject::Connection keyboardWatch_;
};
