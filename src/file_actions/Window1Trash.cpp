// The trash can: rows dragged onto it are deleted, after one question, one
// file per marked pane for each dropped item.

#include "file_actions/SingleFileDelete.h"
#include "main_window/BusySteps.h"
#include "main_window/LogLine.h"
#include "main_window/Pictures.h"
#include "main_window/WindowBusy.h"
#include "main_window/WindowLog.h"
#include "panes/BrowsingRows.h"
#include "platform/Services.h"
#include "protocol/DeviceCommands.h"
#include "protocol/DriveIndex.h"
#include "state/Language.h"

namespace {

using Module1::PaneId;

constexpr PaneId kPanes[] = {PaneId::Quelle, PaneId::Ziel};

void showTrash(PictureWell& well, const QPixmap& picture)
{
    well.setImage(picture);
    well.resize(44, 50);
}

// Marks each pane that has a selected row (the back row counts); gives the
// number of selected rows of both lists.
qint64 markPanes(Window1& w)
{
    qint64 selected = 0;
    for (const PaneId id : kPanes) {
        Window1::Pane pane = w.pane(id);
        pane.state.aktListBox = false;
        for (qint64 row = 0; row < pane.list.ListCount(); ++row) {
            if (pane.list.Selected(row)) {
                pane.state.aktListBox = true;
                ++selected;
            }
        }
    }
    return selected;
}

bool askToDelete()
{
    const QString question = Module1::AllTrash
                                 ? Module1::inLanguage(QStringLiteral("Alle Files wirklich löchen ?"),
                                                       QStringLiteral("All Files realy delete ?"))
                                 : Module1::inLanguage(QStringLiteral("File wirklich löchen ?"),
                                                       QStringLiteral("File realy delete ?"));
    return platform::dialogs().askYesNo(question, false);
}

// One pass: the busy window, then one delete in each marked pane.
void deletePass(Window1& w, const QString& item, file_actions::DropState& drop)
{
    WindowBusy& busy = device::showStep(file_actions::deleteStepText(item), busy_bar::plainStartFill());
    for (const PaneId id : kPanes) {
        if (!w.pane(id).state.aktListBox)
            continue;
        file_actions::deleteLowestSelected(w, id, &drop);
        busy.setBar(busy_bar::completionFill());
        device::reportStep();
    }
    platform::pause(100);
    busy.close();
}

// Every list that shows a drive left without files is emptied.
void emptyListsOfEmptiedDrives(Window1& w)
{
    for (const PaneId id : kPanes) {
        Window1::Pane pane = w.pane(id);
        const std::optional<Module1::DriveCode> drive = panes::shownDrive(pane);
        if (drive && Module1::drive(*drive).empty)
            pane.list.DeleteAllRows();
    }
}

}  // namespace

void Window1::ImageWellTrash_Open()
{
    ImageWellTrash->AcceptTextDrop();
}

bool Window1::ImageWellTrash_DragOver(qint64, qint64, DragItem&, qint64)
{
    showTrash(*ImageWellTrash, trash_inv());
    return false;
}

void Window1::ImageWellTrash_DragExit(DragItem&, qint64)
{
    showTrash(*ImageWellTrash, trash());
}

void Window1::ImageWellTrash_DropObject(DragItem& obj, qint64)
{
    Module1::AllTrash = markPanes(*this) != 1;
    showTrash(*ImageWellTrash, trash_inv());
    if (askToDelete()) {
        file_actions::DropState drop;
        do {
            if (obj.TextAvailable())
                deletePass(*this, obj.Text(), drop);
        } while (obj.NextItem());
        showTrash(*ImageWellTrash, trash());
        emptyListsOfEmptiedDrives(*this);
        device::sendBatchEnd(TestSerial1, 300);
    } else {
        writeLogLine(QStringLiteral("Löschen  abgebrochen ."), QStringLiteral("File delete uncompletedly ."));
        showTrash(*ImageWellTrash, trash());
    }
    DoAktS1_S2_X();
    redrawNow(*this);
}
