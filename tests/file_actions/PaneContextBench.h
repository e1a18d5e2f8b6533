#pragma once
// The context bench for either pane: an item picked by its caption in the
// source or the target list (handed to the list's handler or picked from the
// real menu of the real list), and what a log line did to the log window
// (scrolled to the newest line, redrawn at once) and when the panes were
// rebuilt (busy window still shown or not, pauses made before).

#include "ContextFixture.h"

#include "main_window/WindowLog.h"

#include <QEvent>
#include <QObject>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>

namespace context_testing {

// Counts the paints of one window itself (not of its children).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : window_(window) { window.installEventFilter(this); }
    ~PaintCounter() override { window_.removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &window_ && event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QWidget& window_;
};

class PaneContextBench : public ContextBench {
public:
    // When a pane's info list was emptied: a pane rebuild or a list refill.
    struct Rebuild {
        bool busyShown;
        qsizetype pausesBefore;  // pauses of the virtual clock made before it
    };

    ~PaneContextBench() { paints_.reset(); }

    // --- The lists ---

    // Exactly these rows of the pane's list selected.
    void selectOnly(PaneId id, const QList<qint64>& chosen)
    {
        for (qint64 r = 0; r < list(id).ListCount(); ++r)
            list(id).setSelected(r, chosen.contains(r));
    }
    // --- Picking ---

    using ContextBench::editedRow;
    using ContextBench::pick;
    using ContextBench::pickFromMenu;

    // A pick also watches the log and the pane rebuilds.
    void during(const std::function<void()>& action) override { watched(action); }

    // --- What the last pick did ---

    // The log window shown, holding enough lines to scroll, scrolled to its
    // top before each pick.
    void watchLog()
    {
        Window_Log& log = instance<Window_Log>();
        log.show();
        redrawNow(log);
        for (int i = 1; i <= 40; ++i)
            writeLogLine(QStringLiteral("earlier line %1").arg(i), {.stamp = true, .scroll = false, .redraw = false});
        paints_ = std::make_unique<PaintCounter>(log);
    }
    // The log lines of the last pick, without their time stamps.
    QStringList logged() const
    {
        QStringList lines;
        for (const QString& l : linesStartingWith(QStringLiteral("log ")))
            lines << l.mid(4);
        return lines;
    }
    // The last pick scrolled the log away from its top.
    bool logScrolled() const { return scrolledAfter_; }
    // The last pick redrew the log window itself.
    bool logRedrawn() const { return paintsDuring_ > 0; }
    // The info list emptyings of the pane during the last pick.
    const QList<Rebuild>& rebuilds() const { return rebuilds_; }
    // The rows of each fill of the pane's info list during the last pick, as
    // the fill selected its row.
    const QList<QStringList>& infoFills() const { return infoFills_; }
    // The pauses of the last pick.
    QList<qint64> pickPauses() const { return env.clock.pauses().mid(pausesAtStart_); }

    // Notes each emptying of the pane's info list. Before each pick the list
    // gets a row of its own, chosen, so that even a rebuild that fills it
    // with no row (a language without texts) empties it.
    void watchRebuilds(PaneId id)
    {
        Popup& info = w->pane(id).info;
        watchedInfo_ = &info;
        info.onChange = [this, &info, before = info.onChange] {
            if (info.ListCount() == 0)
                rebuilds_.append({existing<WindowBusy>() != nullptr && existing<WindowBusy>()->isVisible(),
                                  env.clock.pauses().size() - pausesAtStart_});
            else if (info.ListIndex() >= 0)
                infoFills_.append(testing_support::rowsOf(info));
            if (before)
                before();
        };
    }

private:
    template <typename Action>
    void watched(Action&& action)
    {
        if (watchedInfo_) {
            watchedInfo_->AddRow(QStringLiteral("(before the pick)"));
            watchedInfo_->setListIndex(watchedInfo_->ListCount() - 1);
        }
        rebuilds_.clear();
        infoFills_.clear();
        pausesAtStart_ = env.clock.pauses().size();
        QScrollBar* bar = nullptr;
        if (paints_) {
            bar = instance<Window_Log>().TextField_Log->verticalScrollBar();
            QCoreApplication::processEvents();
            bar->setValue(0);
            paints_->count = 0;
        }
        record(std::forward<Action>(action));
        if (paints_) {
            paintsDuring_ = paints_->count;
            scrolledAfter_ = bar->value() > 0;
        }
    }

    std::unique_ptr<PaintCounter> paints_;
    int paintsDuring_ = 0;
    bool scrolledAfter_ = false;
    QList<Rebuild> rebuilds_;
    QList<QStringList> infoFills_;
    Popup* watchedInfo_ = nullptr;
    qsizetype pausesAtStart_ = 0;
};

}  // namespace context_testing
