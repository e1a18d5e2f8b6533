// A drive's free memory through writes and deletes of every kind: what a
// file takes is booked once and given back once, so that free memory comes
// back where it started, never above the maximum, and agrees with the
// device's after every step.

#include "DeleteFixture.h"

#include "editor/WindowAscEdit.h"
#include "editor/WindowSichernUnter.h"

#include <QFile>

#include <functional>

namespace delete_testing {
namespace {

using Step = std::function<void(DeleteBench&)>;

// A desktop file of `length` bytes uploaded to the drive by a drop on the
// target pane.
Step upload(DriveCode drive, const QString& name, qint64 length)
{
    return [=](DeleteBench& b) {
        QFile file(b.desk.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(length, 'u'));
        file.close();
        b.showDesktop(PaneId::Quelle, b.desk.path());
        b.show(PaneId::Ziel, drive);
        testing_support::dropOnTarget(*b.w, {name});
    };
}

// The row of one drive dropped on the pane of another (or the same) drive.
Step deviceCopy(DriveCode from, DriveCode to, const QString& row)
{
    return [=](DeleteBench& b) {
        b.show(PaneId::Quelle, from);
        b.show(PaneId::Ziel, to);
        testing_support::dropOnTarget(*b.w, {row});
    };
}

// The row's file deleted by the pane's single-file delete.
Step deleteRow(DriveCode drive, const QString& row)
{
    return [=](DeleteBench& b) {
        b.show(PaneId::Quelle, drive);
        b.select(PaneId::Quelle, {row});
        b.w->DoDeleteFileQuelle();
    };
}

// The row's file dropped on the trash can.
Step trashRow(DriveCode drive, const QString& row)
{
    return [=](DeleteBench& b) {
        b.show(PaneId::Quelle, drive);
        b.select(PaneId::Quelle, {row});
        b.dropOnTrash({row}, true);
    };
}

// The editor opened on the row's file, as Open ASCII leaves it.
WindowAscEdit& openEditor(DeleteBench& b, DriveCode drive, const QString& row, const QString& text)
{
    b.show(PaneId::Quelle, drive);
    const Module1::DriveIndex& index = Module1::drive(drive);
    const QString entry = index.entries.value(device::rowLookup(index, row));
    b.w->TestSerial1.Close();
    editor::prepareEditor(false);
    editor::fillEditor(drive, device::spacelessName(device::nameField(entry)), text, entry, true);
    return *existing<WindowAscEdit>();
}

// The row's file overwritten with a text of `length` characters.
Step overwrite(DriveCode drive, const QString& row, qint64 length)
{
    return [=](DeleteBench& b) {
        WindowAscEdit& edit = openEditor(b, drive, row, QString(length, QLatin1Char('t')));
        b.env.dialogs.answerYesNo(true);
        edit.PushButtonErsetzen_Action();
        EXPECT_EQ(existing<WindowAscEdit>(), nullptr) << "written and closed";
    };
}

// A text of `length` characters saved from the editor under a new name.
Step saveAs(DriveCode drive, const QString& row, qint64 length, const QString& name)
{
    return [=](DeleteBench& b) {
        WindowAscEdit& edit = openEditor(b, drive, row, QString(length, QLatin1Char('t')));
        edit.PushButtonSichernUnter_Action();
        WindowSichernUnter* window = existing<WindowSichernUnter>();
        ASSERT_NE(window, nullptr);
        window->TextFieldSichUnt->setText(name);
        window->PushButtonOk_Action();
        EXPECT_EQ(existing<WindowAscEdit>(), nullptr) << "written and closed";
    };
}

TEST(FreeMemory, WhatAFileTakesIsBookedOnceAndGivenBackOnce)
{
    const QByteArray zed(700, 'x');  // as put, listed after every name below
    const struct {
        const char* what;
        QList<Step> steps;
        qint64 s1FreedAtEnd;  // what the files gone since the connect took
    } cases[] = {
        {"upload 26 B then delete", {upload(DriveCode::S1, "UP.TXT", 26), deleteRow(DriveCode::S1, "UP.TXT")}, 0},
        {"device copy of a booked file to S2:, then delete both",
         {upload(DriveCode::S1, "UP.TXT", 26), deviceCopy(DriveCode::S1, DriveCode::S2, "UP.TXT"),
          deleteRow(DriveCode::S2, "UP.TXT"), deleteRow(DriveCode::S1, "UP.TXT")},
         0},
        {"device copy of a booked file within S1:, then delete both",
         {upload(DriveCode::S1, "UP.TXT", 600), deviceCopy(DriveCode::S1, DriveCode::S1, "UP.TXT"),
          deleteRow(DriveCode::S1, "UP      .COP"), deleteRow(DriveCode::S1, "UP.TXT")},
         0},
        {"overwrite an uploaded file then delete",
         {upload(DriveCode::S1, "UP.TXT", 26), overwrite(DriveCode::S1, "UP.TXT", 1500), deleteRow(DriveCode::S1, "UP.TXT")},
         0},
        {"overwrite a listed file then delete",
         {overwrite(DriveCode::S1, "ZED     .DAT", 26), deleteRow(DriveCode::S1, "ZED     .DAT")}, 1024},
        {"save-as then trash",
         {saveAs(DriveCode::S1, "ZED     .DAT", 1024, "new.bas"), trashRow(DriveCode::S1, "NEW     .BAS")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteBench b;
        b.putFiles(DriveCode::S1, {{"ZED.DAT", 700}});
        b.putFiles(DriveCode::S2, {{"ZED.DAT", 700}});
        b.connect();
        const qint64 start[] = {Module1::drive(Module1::DriveCode::S1).mem, Module1::drive(Module1::DriveCode::S2).mem};
        ASSERT_EQ(start[0], 32768 - 1024);
        const auto expectAsOnTheDevice = [&b](const char* when) {
            for (const DriveCode drive : {DriveCode::S1, DriveCode::S2}) {
                const Module1::DriveIndex& index = Module1::drive(drive);
                EXPECT_EQ(index.mem, b.sim.model().drive(drive).freeMemory()) << when << " " << device::driveLine(drive).toStdString();
                EXPECT_LE(index.mem, index.status) << when;
            }
        };

        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            ASSERT_NO_FATAL_FAILURE(c.steps.at(i)(b));
            expectAsOnTheDevice(qPrintable(QStringLiteral("after step %1").arg(i + 1)));
        }

        EXPECT_EQ(Module1::drive(Module1::DriveCode::S1).mem, start[0] + c.s1FreedAtEnd);
        EXPECT_EQ(Module1::drive(Module1::DriveCode::S2).mem, start[1]);
        b.show(PaneId::Quelle, DriveCode::S1);
        EXPECT_EQ(b.info(PaneId::Quelle).value(1), QStringLiteral("Free Memory: %1").arg(start[0] + c.s1FreedAtEnd));
        EXPECT_EQ(b.filesOn(DriveCode::S1), c.s1FreedAtEnd ? QStringList() : QStringList{"ZED.DAT"});
        EXPECT_EQ(b.filesOn(DriveCode::S2), QStringList{"ZED.DAT"});
        if (!c.s1FreedAtEnd) {
            EXPECT_EQ(b.sim.model().drive(DriveCode::S1).find("ZED.DAT")->bytes, zed);
        }
        for (const QString& box : b.boxes()) {
            EXPECT_FALSE(box.contains(QLatin1String("confirmed")) || box.contains(QLatin1String("full")))
                << box.toStdString();
        }
        EXPECT_TRUE(b.sim.takeProtocolErrors().isEmpty());
    }
}

}  // namespace
}  // namespace delete_testing
