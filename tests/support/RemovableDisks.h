#pragma once
// Disks as users carry them, for tests of the desktop's file actions: disks
// that keep no file modes (every folder reads back 0755 whatever it was made
// with, chmod does nothing) and that cannot move an item without replacing
// what stands at the new name.
//
// Linux mounts one only for root, and a test must leave no mount behind: so
// the test runs again in a child process, in a mount namespace of its own
// (`unshare -m`), with the disk mounted, and the child's outcome is the
// test's. A test reads it like this:
//
//     if (const QString disk = testing_support::mountedDisk(); !disk.isEmpty()) {
//         ... the test's body, on the disk ...
//         return;
//     }
//     testing_support::runOnEveryDisk();

#include <QString>

namespace testing_support {

enum class RemovableDisk {
    // An exFAT image mounted by exfat-fuse with dmask=0022 (as desktops
    // mount USB sticks): neither a no-replace rename nor a second name.
    ExFat,
    // A tmpfs seen through bindfs with fixed modes (u=rwx,go=rx, chmod
    // ignored): no no-replace rename, but second names.
    FixedModes,
};

// In the child: the folder of the mounted disk; empty in the test's own run.
QString mountedDisk();
// In the child: which disk is mounted.
RemovableDisk mountedDiskKind();

// In the test's own run: the current test runs again on each disk, and each
// run must pass. A disk the machine cannot mount (not root, no fuse, a tool
// missing) is passed over with a message; the test is skipped where none
// can be.
void runOnEveryDisk();

}  // namespace testing_support
