#pragma once
// The delete bench (DeleteFixture.h) with what the write-protect toggle's
// tests add: a pick in the source pane's context menu, and a probe that
// notes whether the busy window was still there when the source pane's list
// was first refilled during the pick.

#include "DeleteFixture.h"

#include <QAction>
#include <QObject>

namespace protect_testing {

using namespace delete_testing;

class ProtectBench : public DeleteBench {
public:
    ProtectBench()
    {
        QAbstractItemModel* rows = list(PaneId::Quelle).model();
        const auto probe = [this] {
            if (watching_ && !busyAtRefill)
                busyAtRefill = existing<WindowBusy>() != nullptr;
        };
        QObject::connect(rows, &QAbstractItemModel::modelReset, &probeContext_, probe);
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, &probeContext_, probe);
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, &probeContext_, probe);
    }

    // The user picks the caption in the source pane's context menu, the
    // transcript recording; gives the handler's result.
    bool pick(const QString& caption)
    {
        QAction item(caption);
        bool result = false;
        busyAtRefill.reset();
        watching_ = true;
        record([&] { result = w->ListboxQuelle_ContextualMenuAction(item); });
        watching_ = false;
        return result;
    }
    // As pick, with the question answered first.
    bool pick(const QString& caption, bool yes)
    {
        env.dialogs.answerYesNo(yes);
        const bool result = pick(caption);
        EXPECT_TRUE(env.dialogs.allAnswersUsed());
        return result;
    }

    // The entry of a drive at a position from 1.
    static QString entry(DriveCode drive, qint64 position) { return Module1::drive(drive).entries.value(position); }

    // Whether the busy window was still there at the first refill of the
    // source pane's list in the last pick; nothing when it was not refilled.
    std::optional<bool> busyAtRefill;

private:
    bool watching_ = false;
    // Goes before the bench's windows do: the probe never runs on a bench
    // that is being torn down.
    QObject probeContext_;
};

}  // namespace protect_testing
