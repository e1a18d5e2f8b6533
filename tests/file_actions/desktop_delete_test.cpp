// The desktop delete from its three entry points (the single-file delete,
// the context Delete on "Intern HD", a drop on the trash can): the file of
// the row exactly as listed, and the desktop's trash that takes it.

#include "ContextFixture.h"

#include "support/Files.h"

#include <QDir>
#include <QFile>

#include <filesystem>

namespace context_testing {
namespace {

using testing_support::fileBytes;

enum class EntryPoint { SingleDelete, ContextDelete, TrashDrop };

const struct {
    const char* name;
    EntryPoint entry;
} kEntryPoints[] = {
    {"the single-file delete", EntryPoint::SingleDelete},
    {"the context Delete", EntryPoint::ContextDelete},
    {"a drop on the trash can", EntryPoint::TrashDrop},
};

struct DesktopBench : ContextBench {
    QDir folder{desk.path()};

    void make(const QString& name, const QByteArray& bytes) { testing_support::writeFileBytes(folder.filePath(name), bytes); }
    QStringList items() const
    {
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QStringList trashed() const
    {
        return QDir(env.home.trashFiles())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The source pane lists the folder; the row is the only one selected;
    // the delete runs from the entry point.
    void deleteRow(EntryPoint entry, const QString& row)
    {
        showDesktop(PaneId::Quelle, desk.path());
        ASSERT_TRUE(sourceRows().contains(row)) << sourceRows().join('|').toStdString();
        selectRows({sourceRows().indexOf(row)});
        switch (entry) {
        case EntryPoint::SingleDelete:
            record([&] { w->DoDeleteFileQuelle(); });
            break;
        case EntryPoint::ContextDelete:
            pick("Delete");
            break;
        case EntryPoint::TrashDrop:
            dropOnTrash({row}, true);
            break;
        }
    }
};

TEST(DesktopDeleteName, TheRowsNameIsUsedExactlyAsListed)
{
    const QString crName = QStringLiteral("notes.txt\r");
    for (const auto& e : kEntryPoints) {
        SCOPED_TRACE(e.name);
        DesktopBench b;
        Module1::Language = QStringLiteral("eng");
        b.make("notes.txt", "the notes");
        b.make(crName, "the other file");

        b.deleteRow(e.entry, crName);

        // Its CR is part of the name: refused as any control character is,
        // and the file that only looks like it stays.
        EXPECT_EQ(b.linesStartingWith("box "), QStringList{"box File name not allowed : notes.txt?"});
        EXPECT_EQ(fileBytes(b.folder.filePath("notes.txt")), "the notes");
        EXPECT_EQ(fileBytes(b.folder.filePath(crName)), "the other file");
        EXPECT_TRUE(b.trashed().isEmpty());
        EXPECT_TRUE(b.linesStartingWith("log ").isEmpty());
    }
}

TEST(DesktopDeleteTrash, TheDeletedFileGoesToTheTrashWhereThereIsOne)
{
    for (const bool trash : {true, false}) {
        for (const auto& e : kEntryPoints) {
            SCOPED_TRACE(std::string(e.name) + (trash ? ", a trash" : ", no trash"));
            DesktopBench b;
            Module1::Language = QStringLiteral("eng");
            if (!trash)
                b.env.home.takeAwayTheTrash();
            b.make("a.txt", "kept");
            b.make("b.txt", QByteArray("deleted \0 bytes", 15));

            b.deleteRow(e.entry, "b.txt");

            EXPECT_EQ(b.items(), QStringList{"a.txt"});
            EXPECT_EQ(fileBytes(b.folder.filePath("a.txt")), "kept");
            if (trash) {
                EXPECT_EQ(b.trashed(), QStringList{"b.txt"});
                EXPECT_EQ(fileBytes(b.env.home.trashFiles() + "/b.txt"), QByteArray("deleted \0 bytes", 15));
            } else {
                EXPECT_FALSE(QFileInfo(b.env.home.trashFiles()).exists());
            }
            EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log b.txt deleting was successful ."});
            EXPECT_TRUE(b.linesStartingWith("box ").isEmpty());
        }
    }
}

TEST(DesktopDeleteTrash, ALinkGoesToTheTrashItselfItsTargetStays)
{
    DesktopBench b;
    b.make("target.txt", "target");
    std::filesystem::create_symlink(b.folder.filePath("target.txt").toStdString(),
                                    b.folder.filePath("link.txt").toStdString());

    b.deleteRow(EntryPoint::SingleDelete, "link.txt");

    EXPECT_EQ(b.items(), QStringList{"target.txt"});
    EXPECT_EQ(fileBytes(b.folder.filePath("target.txt")), "target");
    const QFileInfo trashed(b.env.home.trashFiles() + "/link.txt");
    EXPECT_TRUE(trashed.isSymLink());
    EXPECT_EQ(trashed.symLinkTarget(), b.folder.filePath("target.txt"));
    EXPECT_EQ(b.linesStartingWith("log "), QStringList{"log link.txt deleting was successful ."});
}

}  // namespace
}  // namespace context_testing
