// Whether the kernel's change notification (inotify) sees every change of
// the files of a file system: true only for local file systems, where every
// change passes through this machine's kernel.
#pragma once

namespace morvane::shared {

// `type` is statfs's f_type. Network file systems (NFS, SMB, Ceph, AFS, 9p),
// FUSE, overlays (whose layers may change beneath them) and the kernel's own
// pseudo file systems (/proc, /sys) change without telling inotify; so does
// any file system not known here.
bool IsWatchedFileSystem(long type);

}  // namespace morvane::shared
