#pragma once
// The source pane's context menu on the main window connected to the
// simulated device on the virtual line: an item picked by its caption,
// either handed to the list's context-menu handler or picked from the real
// menu the real list opens, with the transcript of the delete bench
// (pauses, writes, boxes, busy steps, info lists, log lines) recorded.

#include "DeleteFixture.h"

#include "file_actions/ContextActions.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace context_testing {

using delete_testing::StoredFile;
using Module1::DriveCode;
using Module1::PaneId;
using Entry = testing_support::DriveEntry;
using testing_support::entriesOf;

class ContextBench : public delete_testing::DeleteBench {
public:
    virtual ~ContextBench() = default;

    // Runs a pick with the transcript recording; a bench that watches more
    // wraps it.
    virtual void during(const std::function<void()>& action) { record(action); }

    // --- The source pane ---

    PaneList& source() { return list(PaneId::Quelle); }
    QStringList sourceRows() { return rows(PaneId::Quelle); }
    // The rows of the source list replaced by these, none selected (as a
    // pane rebuild without back row leaves them).
    void setSourceRows(const QStringList& texts)
    {
        source().DeleteAllRows();
        for (const QString& t : texts)
            source().AddRow(t);
    }
    // Exactly these rows selected.
    void selectRows(const QList<qint64>& rowsToSelect)
    {
        for (qint64 r = 0; r < source().ListCount(); ++r)
            source().setSelected(r, rowsToSelect.contains(r));
    }

    // --- Picking ---

    // The source list's context-menu handler with an item of this caption,
    // the transcript recording; gives the handler's result.
    bool pick(const QString& caption) { return pick(PaneId::Quelle, caption); }
    // The same for either pane's list.
    bool pick(PaneId id, const QString& caption)
    {
        QAction item(caption);
        bool result = false;
        during([&] {
            result = id == PaneId::Quelle ? w->ListboxQuelle_ContextualMenuAction(item)
                                          : w->ListboxZiel_ContextualMenuAction(item);
        });
        return result;
    }

    // The user opens the real context menu of the real source list over a
    // row and picks the item with this caption. Gives the captions the menu
    // offered; the transcript records the whole pick.
    QStringList pickFromMenu(const QString& caption, qint64 overRow)
    {
        return pickFromMenu(PaneId::Quelle, caption, overRow);
    }
    // The same for either pane's real list.
    QStringList pickFromMenu(PaneId id, const QString& caption, qint64 overRow)
    {
        w->show();  // the user sees the list
        PaneList& l = list(id);
        QStringList offered;
        QWidget* viewport = l.viewport();
        const QPoint at = l.visualItemRect(l.item(static_cast<int>(overRow))).center();
        // The menu runs its own event loop; the pick is made from inside it.
        QTimer picker;
        picker.setSingleShot(true);
        QObject::connect(&picker, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no context menu open";
                return;
            }
            QAction* wanted = nullptr;
            for (QAction* a : menu->actions()) {
                offered << a->text();
                if (a->text() == caption)
                    wanted = a;
            }
            if (!wanted) {
                ADD_FAILURE() << "the menu offers no " << caption.toStdString();
                menu->close();
                return;
            }
            menu->setActiveAction(wanted);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        picker.start(0);
        during([&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QApplication::sendEvent(viewport, &event);
        });
        // A menu that never opened must not leave the pick pending.
        if (picker.isActive()) {
            picker.stop();
            ADD_FAILURE() << "no context menu opened";
        }
        return offered;
    }

    // --- The rename cell ---

    // The row of the source list whose cell editor is open; -1 when none is.
    qint64 editedRow() { return editedRow(PaneId::Quelle); }
    // The same for either pane's list.
    qint64 editedRow(PaneId id)
    {
        PaneList& l = list(id);
        for (QLineEdit* e : l.viewport()->findChildren<QLineEdit*>()) {
            if (e->isHidden())
                continue;
            const QModelIndex index = l.indexAt(e->geometry().center());
            return index.isValid() ? index.row() : -1;
        }
        return -1;
    }

    // The open cell editor of the source list gets the typed name in place
    // of its text; the keypad Enter commits it, the transcript recording.
    void typeAndCommit(const QString& typed)
    {
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : source().viewport()->findChildren<QLineEdit*>()) {
            if (!e->isHidden())
                editor = e;
        }
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        editor->insert(typed);
        during([&] { QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier); });
    }

    // --- The drive index ---

    // Sets a drive's index to these entries (from 1), as a connect would
    // have booked them.
    static void setIndex(DriveCode drive, const QList<Entry>& entries, qint64 freeMemory = 30000, qint64 maximum = 32768)
    {
        Module1::DriveIndex& index = Module1::drive(drive);
        index.count = entries.size();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            index.entries[i + 1] = entries[i].text;
            index.sizes[i + 1] = entries[i].size;
        }
        index.mem = freeMemory;
        index.status = maximum;
        index.empty = entries.isEmpty();
    }
};

}  // namespace context_testing
