#include "shared/watched_file_system.h"

#include <linux/magic.h>

namespace morvane::shared {

namespace {

// Not every libc's <linux/magic.h> names these.
constexpr unsigned long kJfsMagic = 0x3153464a;
constexpr unsigned long kHfsPlusMagic = 0x482b;
constexpr unsigned long kZfsMagic = 0x2fc12fc1;
constexpr unsigned long kBcachefsMagic = 0xca451a4e;
constexpr unsigned long kNtfsMagic = 0x5346544e;

}  // namespace

bool IsWatchedFileSystem(long type) {
    // A list of the file systems known to be local rather than a list of
    // those known not to be: a file system missing here costs speed (its
    // files are checked with stat), one wrongly listed would cost edits
    // that go unseen.
    switch (static_cast<unsigned long>(type) & 0xffffffffu) {
        case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 share it
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case TMPFS_MAGIC:
        case RAMFS_MAGIC:
        case F2FS_SUPER_MAGIC:
        case MSDOS_SUPER_MAGIC:  // vfat too
        case EXFAT_SUPER_MAGIC:
        case NILFS_SUPER_MAGIC:
        case REISERFS_SUPER_MAGIC:
        case UDF_SUPER_MAGIC:
        case ISOFS_SUPER_MAGIC:
        case SQUASHFS_MAGIC:
        case kJfsMagic:
        case kHfsPlusMagic:
        case kZfsMagic:
        case kBcachefsMagic:
        case kNtfsMagic:
            return true;
        default:
            return false;
    }
}

}  // namespace morvane::shared
