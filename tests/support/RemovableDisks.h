#pragma once
// Disks as users carry them, for tests of the desktop's file actions: disks
// that keep no file modes (every folder reads back 0755 whatever it was made
// with, chmod does nothing) and that cannot move an item without replacing
// what stands at the new name; and disks a test lays mounts of its own on.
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
//
// The child is root in its own mount namespace: a mount the test makes
// there goes with the child.

#include <QString>

#include <initializer_list>

namespace testing_support {

enum class RemovableDisk {
    // An exFAT image mounted by exfat-fuse with dmask=0022 (as desktops
    // mount USB sticks): neither a no-replace rename nor a second name.
    ExFat,
    // A tmpfs seen through bindfs with fixed modes (u=rwx,go=rx, chmod
    // ignored): no no-replace rename, but second names.
    FixedModes,
    // A plain tmpfs.
    Tmpfs,
    // A tmpfs seen through bindfs as another user's: every item made there
    // reads back as that user's (as on a stick mounted by root for all).
    OthersOwn,
    // A btrfs image on a loop device, where a folder can be a subvolume.
    Btrfs,
};

// In the child: the folder of the mounted disk; empty in the test's own run.
QString mountedDisk();
// In the child: which disk is mounted.
RemovableDisk mountedDiskKind();

// In the test's own run: the current test runs again on each of the disks,
// and each run must pass. A disk the machine cannot mount (not root, no
// fuse, a tool missing) is passed over with a message; the test is skipped
// where none can be.
void runOnDisks(std::initializer_list<RemovableDisk> disks);
// The same on the disks that keep no file modes (exFAT and bindfs).
void runOnEveryDisk();

}  // namespace testing_support
