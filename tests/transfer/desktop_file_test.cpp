// The desktop file steps every transfer shares: the read that takes only a
// regular file, and the safe write that goes through a temporary file of
// its own and never through a link at the name.

#include "DesktopFixture.h"

#include "support/Files.h"
#include "transfer/TransferSteps.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

namespace desktop_drop_testing {
namespace {

using testing_support::fileBytes;
using transfer::DesktopOpen;

// Takes hidden and system entries too, so a temporary file left under a dot name would be counted.
QStringList itemsIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// lstat reads the entry itself, not a link's target; the 07777 mask keeps the permission, setuid,
// setgid and sticky bits and drops the file type.
mode_t permissionsOf(const QString& path)
{
    struct stat s {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &s), 0);
    return s.st_mode & 07777;
}

// Writes the bytes with the safe write.
std::optional<QString> write(const QString& path, const QByteArray& bytes)
{
    // The writer reports success only when every byte went out; otherwise it hands back the
    // device's error text. writeDesktopFile returns no value on success and the reason on failure.
    return transfer::writeDesktopFile(path, [&](QFileDevice& out, QString* why) {
        if (out.write(bytes) == bytes.size())
            return true;
        *why = out.errorString();
        return false;
    });
}

// A file and a link to one open; a pipe, a link to a pipe, a folder, a dangling link, a missing
// name, a path below a file and /dev/null all give NotAFile, with the QFile left closed and no
// reason set.
TEST(DesktopFileRead, OnlyARegularFileOrALinkToOneIsOpened)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("file.txt");
    const QString pipe = dir.filePath("pipe");
    testing_support::writeFileBytes(file, "content");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_TRUE(QFile::link(file, dir.filePath("file-link")));
    ASSERT_TRUE(QFile::link(pipe, dir.filePath("pipe-link")));
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), dir.filePath("dangling-link")));
    PipeReleaser releaser(pipe);
    const struct {
        const char* name;
        DesktopOpen result;
    } cases[] = {
        {"file.txt", DesktopOpen::Opened},     {"file-link", DesktopOpen::Opened},
        {"pipe", DesktopOpen::NotAFile},       {"pipe-link", DesktopOpen::NotAFile},
        {"folder", DesktopOpen::NotAFile},     {"dangling-link", DesktopOpen::NotAFile},
        {"gone", DesktopOpen::NotAFile},       {"file.txt/inside", DesktopOpen::NotAFile},
        {"/dev/null", DesktopOpen::NotAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A name starting with '/' is used as an absolute path; the others lie in the temporary
        // folder.
        const QString path = c.name[0] == '/' ? QString::fromLatin1(c.name) : dir.filePath(c.name);
        QFile in;
        QString reason;
        EXPECT_EQ(transfer::openDesktopFile(path, in, &reason), c.result);
        if (c.result == DesktopOpen::Opened)
            EXPECT_EQ(in.readAll(), "content");
        else
            EXPECT_FALSE(in.isOpen());
        EXPECT_TRUE(reason.isEmpty());
    }
}

// The new file takes 0666 masked by the umask, 0644; a replaced file keeps its own 0740; a link at
// the name is replaced by a regular 0644 file and its target keeps "outside". Afterwards the
// folder holds a.txt alone: no temporary file is left.
TEST(DesktopFileWrite, TheNameTakesTheNewFileAndNothingElseIsWritten)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("outside.txt");
    const struct {
        const char* what;
        std::function<void(const QString& path)> before;
        mode_t permissions;  // of the new file
    } cases[] = {
        {"a new name", [](const QString&) {}, 0666 & ~0022},
        {"a file replaced keeps its permissions",
         [](const QString& path) {
             testing_support::writeFileBytes(path, "old");
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
         },
         0740},
        {"a link to a file elsewhere is replaced, never written through",
         [&](const QString& path) { ASSERT_TRUE(QFile::link(outside, path)); }, 0666 & ~0022},
    };
    // A fixed umask makes the expected permissions known; the previous mask is restored after the
    // loop.
    const mode_t previousMask = ::umask(0022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again each case, so a write through a link in any case shows as changed content.
        testing_support::writeFileBytes(outside, "outside");
        const QString path = dir.filePath("a.txt");
        QFile::remove(path);
        c.before(path);

        EXPECT_EQ(write(path, "new content"), std::nullopt);

        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(fileBytes(path), "new content");
        EXPECT_EQ(permissionsOf(path), c.permissions);
        EXPECT_EQ(fileBytes(outside), "outside");
        EXPECT_EQ(itemsIn(dir.path()), QStringList{"a.txt"});
    }
    ::umask(previousMask);
}

// The writer writes part of the bytes and then fails, a write aims at a folder, and a write aims
// into a missing folder: each returns a reason, a.txt keeps "old", the folder's file is untouched,
// and no extra entry remains.
TEST(DesktopFileWrite, AFailureLeavesWhatWasThereAndNoTemporaryFile)
{
    QTemporaryDir dir;
    testing_support::writeFileBytes(dir.filePath("a.txt"), "old");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    testing_support::writeFileBytes(dir.filePath("folder/inside.txt"), "inside");

    const std::optional<QString> refused =
        transfer::writeDesktopFile(dir.filePath("a.txt"), [](QFileDevice& out, QString* why) {
            out.write("partial");
            *why = QStringLiteral("the source failed");
            return false;
        });
    const std::optional<QString> ontoFolder = write(dir.filePath("folder"), "new");
    const std::optional<QString> folderGone = write(dir.filePath("gone/a.txt"), "new");

    // The writer's own reason comes back unchanged.
    EXPECT_EQ(refused, QStringLiteral("the source failed"));
    EXPECT_TRUE(ontoFolder.has_value() && !ontoFolder->isEmpty());
    EXPECT_TRUE(folderGone.has_value() && !folderGone->isEmpty());
    EXPECT_EQ(fileBytes(dir.filePath("a.txt")), "old");
    EXPECT_EQ(fileBytes(dir.filePath("folder/inside.txt")), "inside");
    EXPECT_EQ(itemsIn(dir.path()), (QStringList{"a.txt", "folder"}));
}

// Another program swaps a link to a file elsewhere in at the name, again
// and again, while the program writes the name: the file elsewhere is never
// written.
TEST(DesktopFileWrite, ALinkSwappedInMeanwhileIsNeverWrittenThrough)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("outside.txt");
    testing_support::writeFileBytes(outside, "outside");
    const QString path = dir.filePath("a.txt");
    const QByteArray pathBytes = QFile::encodeName(path);
    const QByteArray linkBytes = QFile::encodeName(dir.filePath("swap-link"));
    const QByteArray outsideBytes = QFile::encodeName(outside);

    std::atomic<bool> stop{false};
    // Each round makes a link to the outside file under swap-link and renames it over a.txt;
    // rename replaces the name in one step, so a link may stand at a.txt at any moment of a write.
    std::thread swapper([&] {
        while (!stop) {
            ::unlink(linkBytes.constData());
            if (::symlink(outsideBytes.constData(), linkBytes.constData()) == 0)
                ::rename(linkBytes.constData(), pathBytes.constData());
        }
    });
    int failures = 0;
    // Any returned reason counts as a failure: none is expected, so a link at the name neither
    // stops the write nor is followed.
    for (int i = 0; i < 2000; ++i) {
        if (write(path, "new content " + QByteArray::number(i)))
            ++failures;
    }
    stop = true;
    swapper.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(fileBytes(outside), "outside");
    EXPECT_EQ(itemsIn(elsewhere.path()), QStringList{"outside.txt"});
    ::unlink(linkBytes.constData());
    EXPECT_EQ(itemsIn(dir.path()), QStringList{"a.txt"});
}

}  // namespace
}  // namespace desktop_drop_testing
