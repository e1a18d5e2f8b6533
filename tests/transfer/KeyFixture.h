#pragma once
// Copies by arrow key on the virtual line: the desktop-pane window of the
// drop tests, either key's copy run by its entry point, a look at the window
// whenever a box comes up, and a count of the folder listings (a pane rebuild
// lists every pane that shows a desktop folder once).
//
//   for (const KeyDirection& d : kDirections) {
//       makeFile(folderOf(d.origin), "a.txt", "a");
//       w.DoAktS1_S2_X();
//       selectRows(d.origin, {1});
//       copyBy(d);
//   }

#include "DesktopFixture.h"

#include "protocol/DriveIndex.h"

#include <functional>
#include <optional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace key_copy_testing {

using namespace desktop_drop_testing;

// One arrow key's copy: the pane it copies from and the pane it copies into.
struct KeyDirection {
    const char* name;
    PaneId origin;
    PaneId destination;
    void (Window1::*copy)();
};

inline const KeyDirection kDirections[] = {
    {"right arrow", PaneId::Quelle, PaneId::Ziel, &Window1::DoDropToZiel},
    {"left arrow", PaneId::Ziel, PaneId::Quelle, &Window1::DoDropToQuelle},
};

// What the window showed when a box came up.
struct AtBox {
    QString text;
    QStringList rows[2];      // the source and the target pane list
    bool arrowRunning[2];     // the arrow well toward the source and toward the target pane
    bool busy;                // a busy window exists
};

// Boxes answered by the scripted ones, each noted first.
class WatchingDialogs : public platform::Dialogs {
public:
    WatchingDialogs(platform::Dialogs& inner, std::function<void(const QString&)> onBox)
        : inner_(inner), onBox_(std::move(onBox))
    {
    }
    void message(const QString& text) override
    {
        onBox_(text);
        inner_.message(text);
    }
    bool askYesNo(const QString& text, bool questionIcon) override
    {
        onBox_(text);
        return inner_.askYesNo(text, questionIcon);
    }
    int askButtons(const QString& text, const QStringList& captions) override
    {
        onBox_(text);
        return inner_.askButtons(text, captions);
    }
    bool pageSetup(QPrinter& printer) override { return inner_.pageSetup(printer); }
    bool printDialog(QPrinter& printer) override { return inner_.printDialog(printer); }

private:
    platform::Dialogs& inner_;
    std::function<void(const QString&)> onBox_;
};

// The test's volumes, every folder listing counted.
class CountingVolumes : public platform::Volumes {
public:
    explicit CountingVolumes(const platform::Volumes& inner) : inner_(inner) {}
    QList<platform::Volume> list() const override { return inner_.list(); }
    QString defaultFolder() const override { return inner_.defaultFolder(); }
    platform::VolumeForm form() const override { return inner_.form(); }
    std::optional<QList<platform::FolderItem>> folderItems(const QString& path) const override
    {
        ++listings;
        return inner_.folderItems(path);
    }

    mutable int listings = 0;

private:
    const platform::Volumes& inner_;
};

class KeyCopyTest : public DesktopDropTest {
protected:
    KeyCopyTest()
    {
        Module1::Language = QStringLiteral("eng");
        platform::Services services = platform::services();
        services.dialogs = &dialogs_;
        services.volumes = &volumes_;
        scope_.emplace(services);
    }

    const QTemporaryDir& folderOf(PaneId id) const { return id == PaneId::Quelle ? from : to; }
    void copyBy(const KeyDirection& d)
    {
        Window1& window = w;
        (window.*d.copy)();
    }

    // Lists both panes anew and starts the record afresh.
    void listAnew()
    {
        w.DoAktS1_S2_X();
        restartRecord();
    }
    void restartRecord()
    {
        sim.clearRecord();
        env.clock.clearPauses();
        env.dialogs = {};
        atBoxes.clear();
        volumes_.listings = 0;
        logBefore_ = logText().size();
    }

    // Both panes on their folders, emptied.
    void freshFolders()
    {
        showDesktop(PaneId::Quelle, from.path());
        showDesktop(PaneId::Ziel, to.path());
        for (const QTemporaryDir* dir : {&from, &to}) {
            for (const QString& name : namesIn(*dir))
                ASSERT_TRUE(QFileInfo(dir->filePath(name)).isDir() ? QDir(dir->filePath(name)).removeRecursively()
                                                                   : QFile::remove(dir->filePath(name)));
        }
    }

    // Files in the folder, each holding its own name.
    static void makeFiles(const QTemporaryDir& dir, const QStringList& names)
    {
        for (const QString& name : names)
            makeFile(dir, name, name.toLatin1());
    }

    // The log's lines since the record began, without their time stamps.
    QStringList newLogLines() const { return logLines().mid(logLinesBefore_()); }

    void selectRows(PaneId id, const QList<int>& rows)
    {
        for (int r : rows)
            list(id).setSelected(r, true);
    }
    QList<int> selectedRows(PaneId id)
    {
        QList<int> rows;
        for (int r = 0; r < list(id).ListCount(); ++r) {
            if (list(id).Selected(r))
                rows << r;
        }
        return rows;
    }

    // The pane on drive S1, which the device has with the free memory given
    // and which holds no file yet: S1: and S2: marked empty, the list
    // showing the rows given (a rebuild leaves it so while S1: stays empty).
    void showEmptyS1(PaneId id, qint64 freeMemory, const QStringList& shown)
    {
        sim.model().drive(DriveCode::S1).present = true;
        sim.model().drive(DriveCode::S1).maxMemory = 20000;
        for (DriveCode drive : {DriveCode::S1, DriveCode::S2}) {
            Module1::DriveIndex& index = Module1::drive(drive);
            index = {};
            index.empty = true;
            index.mem = freeMemory;
            index.status = 20000;
        }
        showDevice(id, DriveCode::S1);
        list(id).DeleteAllRows();
        for (const QString& row : shown)
            list(id).AddRow(row);
    }

    // Folder listings since the record began.
    int listings() const { return volumes_.listings; }

    // Runs at each box, after it was noted.
    std::function<void(const QString&)> onBox;
    QList<AtBox> atBoxes;

private:
    qsizetype logLinesBefore_() const
    {
        return logText().left(logBefore_).count(QLatin1Char('\n'));
    }

    void noteBox(const QString& text)
    {
        AtBox at{text,
                 {rows(PaneId::Quelle), rows(PaneId::Ziel)},
                 {samePicture(w.ImageWell2->Image(), left_inv()), samePicture(w.ImageWell3->Image(), right_inv())},
                 existing<WindowBusy>() != nullptr};
        atBoxes.append(at);
        if (onBox)
            onBox(text);
    }

    WatchingDialogs dialogs_{env.dialogs, [this](const QString& text) { noteBox(text); }};
    CountingVolumes volumes_{env.volumes};
    std::optional<platform::ScopedServices> scope_;
    qsizetype logBefore_ = 0;
};

}  // namespace key_copy_testing
