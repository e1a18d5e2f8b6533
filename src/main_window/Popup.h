#pragma once
// A popup menu: a drop-down list of text rows with one selected row or none.
// It behaves as the handlers expect of a popup menu:
// - adding rows selects nothing (a new popup shows no choice until a row is
//   selected);
// - the change handler runs whenever the selected row changes, whether the
//   user picked it or code set ListIndex; it runs at once, inside the caller;
// - setting ListIndex to a row the popup does not have (an empty popup
//   included) does nothing; -1 takes the selection away;
// - removing all rows leaves no row selected, which counts as a change.
//
// The drop-down itself is a QComboBox. A popup laid out taller than one row
// of controls draws the drop-down at the bottom of its area and lets clicks
// on the rest of the area reach what lies below.

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;

class Popup : public QWidget {
    Q_OBJECT
public:
    explicit Popup(QWidget* parent = nullptr);

    void AddRow(const QString& text);
    void DeleteAllRows();
    qint64 ListCount() const;
    // The text of a row; empty for a row the popup does not have.
    QString List(qint64 row) const;

    // The selected row, -1 when none.
    qint64 ListIndex() const;
    void setListIndex(qint64 row);
    // The selected row's text; empty when no row is selected.
    QString Text() const;

    QComboBox* comboBox() const { return combo_; }

    // The change handler, and the mouse-down handler (x, y within the
    // popup; True takes the press, so the drop-down does not open). The
    // mouse-down handler also runs while the popup is disabled.
    std::function<void()> onChange;
    std::function<bool(qint64 x, qint64 y)> onMouseDown;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionChanged(int index);
    void placeComboBox();

    QComboBox* combo_;
    bool quiet_ = false;   // a change made by the popup itself, not a selection
};
