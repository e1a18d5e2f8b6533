#include "support/RemovableDisks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace testing_support {

namespace {

constexpr const char* kDiskVariable = "TALVOREN_TEST_DISK";
constexpr const char* kKindVariable = "TALVOREN_TEST_DISK_KIND";
// The child's own answer that its disk could not be mounted.
constexpr int kNotMounted = 77;
// A child that has not ended by then is stopped and fails the test (three
// disks within the test's own bound of 300 s).
constexpr int kChildBoundMs = 80000;

// The user every item on the OthersOwn disk reads back as.
constexpr const char* kOtherOwner = "54321";

const struct DiskKind {
    RemovableDisk kind;
    const char* name;
    QStringList tools;
    bool fuse;
} kDisks[] = {
    {RemovableDisk::ExFat, "exfat", {"mkfs.exfat", "losetup", "mount.exfat-fuse"}, true},
    {RemovableDisk::FixedModes, "bindfs", {"bindfs"}, true},
    {RemovableDisk::Tmpfs, "tmpfs", {}, false},
    {RemovableDisk::OthersOwn, "others", {"bindfs"}, true},
    {RemovableDisk::Btrfs, "btrfs", {"mkfs.btrfs", "btrfs", "losetup"}, false},
};

// Run by `unshare -m` as `sh -c kMount sh <kind> <bound> <other owner>
// <program> <arguments>`: the disk mounted in a fresh folder, the program run with the disk's folder in
// its environment (ended after kProgramBoundSeconds), and everything taken
// away again however the script ends. The loop device is detached as soon
// as the disk is mounted, so that it goes by itself once the disk lets go
// of it (loop devices are not kept apart by the namespace).
constexpr int kProgramBoundSeconds = 60;
const char* const kMount = R"(
set -u
kind=$1; bound=$2; owner=$3; shift 3
work=$(mktemp -d) || exit 77
# Others may enter it (not list it), so a test can run a step as another user.
chmod 0711 "$work"
disk="$work/disk"; under=""; child=""
mkdir "$disk"
cleanup() {
  [ -n "$child" ] && kill "$child" 2>/dev/null && wait "$child"
  umount "$disk" 2>/dev/null
  # A FUSE disk's program may still hold what lies under it for a moment:
  # detached at once, it goes by itself, and its folder can be removed.
  [ -n "$under" ] && umount -l "$under" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
# An image of the size made by the mkfs command, on a loop device, mounted
# by the mount command (the device and the folder follow it).
image() {
  size=$1; mkfs=$2; shift 2
  truncate -s "$size" "$work/image" && $mkfs "$work/image" >/dev/null 2>&1 || exit 77
  loop=$(losetup -f --show "$work/image" 2>/dev/null) || exit 77
  "$@" "$loop" "$disk" >/dev/null 2>&1
  mounted=$?
  losetup -d "$loop"
  [ "$mounted" -eq 0 ] || exit 77
}
case "$kind" in
exfat)
  image 32M mkfs.exfat mount.exfat-fuse -o dmask=0022,fmask=0133
  ;;
bindfs|others)
  under="$work/under"; mkdir "$under"
  mount -t tmpfs tmpfs "$under" || { under=""; exit 77; }
  if [ "$kind" = bindfs ]; then
    bindfs --perms=u=rwx:go=rx --chmod-ignore "$under" "$disk" || exit 77
  else
    bindfs --force-user="$owner" --force-group="$owner" "$under" "$disk" || exit 77
  fi
  ;;
tmpfs)
  mount -t tmpfs tmpfs "$disk" || exit 77
  ;;
btrfs)
  image 128M mkfs.btrfs mount -t btrfs
  ;;
*) exit 77 ;;
esac
TALVOREN_TEST_DISK="$disk" TALVOREN_TEST_DISK_KIND="$kind" timeout -k 5 "$bound" "$@" &
child=$!
wait "$child"
code=$?
child=""
exit $code
)";

QString tool(const QString& name)
{
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty()
               ? QStandardPaths::findExecutable(name, {"/usr/local/sbin", "/usr/sbin", "/sbin", "/usr/bin", "/bin"})
               : onPath;
}

// Why the machine cannot mount the disk; empty where it can try.
QString whyNot(const DiskKind& disk)
{
    if (::getuid() != 0)
        return QStringLiteral("not root");
    if (disk.fuse && !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        return QStringLiteral("no /dev/fuse");
    for (const QString& name : QStringList{"unshare", "mount", "umount"} + disk.tools) {
        if (tool(name).isEmpty())
            return name + QStringLiteral(" is missing");
    }
    return {};
}

std::string currentTest()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

QString mountedDisk()
{
    return qEnvironmentVariable(kDiskVariable);
}

RemovableDisk mountedDiskKind()
{
    const QString name = qEnvironmentVariable(kKindVariable);
    for (const DiskKind& disk : kDisks) {
        if (name == QLatin1String(disk.name))
            return disk.kind;
    }
    ADD_FAILURE() << "no disk mounted";
    return RemovableDisk::ExFat;
}

void runOnDisks(std::initializer_list<RemovableDisk> disks)
{
    int ran = 0;
    for (const DiskKind& disk : kDisks) {
        if (std::find(disks.begin(), disks.end(), disk.kind) == disks.end())
            continue;
        SCOPED_TRACE(disk.name);
        if (const QString why = whyNot(disk); !why.isEmpty()) {
            std::cout << "passed over, the " << disk.name << " disk cannot be mounted here: " << why.toStdString()
                      << '\n';
            continue;
        }
        QProcess child;
        // The mount tools live in the system's folders.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PATH", environment.value("PATH") + ":/usr/local/sbin:/usr/sbin:/sbin");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(tool("unshare"),
                    {"-m", "--propagation", "private", "sh", "-c", kMount, "sh", disk.name,
                     QString::number(kProgramBoundSeconds), kOtherOwner,
                     QCoreApplication::applicationFilePath(), QString::fromStdString("--gtest_filter=" + currentTest())});
        if (!child.waitForFinished(kChildBoundMs)) {
            // The script ends its program and takes its disk away.
            child.terminate();
            if (!child.waitForFinished(15000)) {
                child.kill();
                child.waitForFinished(5000);
            }
            ADD_FAILURE() << "the run on the " << disk.name << " disk did not end:\n"
                          << child.readAll().toStdString();
            continue;
        }
        const QString output = QString::fromLocal8Bit(child.readAll());
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == kNotMounted) {
            std::cout << "passed over, the " << disk.name << " disk did not mount\n";
            continue;
        }
        ++ran;
        EXPECT_TRUE(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
            << "the run on the " << disk.name << " disk:\n"
            << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
    if (ran == 0)
        GTEST_SKIP() << "none of the test's disks can be mounted here";
}

void runOnEveryDisk()
{
    runOnDisks({RemovableDisk::ExFat, RemovableDisk::FixedModes});
}

}  // namespace testing_support
