#!/usr/bin/python3
"""A folder passed through FUSE to a backing folder, behaving as network and FUSE shares do.

usage: fuse_folder.py BACKING MOUNTPOINT [--sync-delay-ms N] [--control FILE] [--attr-cache-ms N]

- A read goes to the backing file by its name, so a file removed in the backing folder (on
  the far side, by a server or another client) reads as empty through a file still open,
  and asking the open file for its size fails with ENOENT.
- Every sync of a file or folder waits N milliseconds first: a slow medium.
- With --control, the wait is read from FILE (milliseconds, outside the mount) at every sync,
  and again while it waits, so a long wait is a medium that hangs, ended by writing 0 there.
  While a sync waits, FILE.waiting exists (made when a wait begins, removed when none does).
- Nothing is cached, so a change on the far side shows at once; but with --attr-cache-ms, what
  a file or folder looks like is remembered for N ms after it was asked, as sshfs does (20 s by
  default): a file removed on the far side still looks there until then, unless this mount
  changed that path itself (a write, truncate, create, remove or rename through it forgets it).

Runs in the foreground until it is unmounted or ends (SIGTERM unmounts it)."""
import errno, os, sys, threading, time
from fusepy import FUSE, FuseOSError, Operations


class Folder(Operations):
    def __init__(self, backing, sync_delay, control, attr_cache):
        self.backing = backing
        self.sync_delay = sync_delay
        self.control = control
        self.waiting = 0
        self.mutex = threading.Lock()
        self.attr_cache = attr_cache
        self.attrs = {}  # path: (when asked, attributes)
        self.attrs_mutex = threading.Lock()

    def _forget(self, *paths):
        with self.attrs_mutex:
            for path in paths:
                self.attrs.pop(path, None)

    def _delay(self):
        if not self.control:
            return self.sync_delay
        try:
            with open(self.control) as f:
                return float(f.read().strip() or 0) / 1000.0
        except (OSError, ValueError):
            return 0.0

    def _wait(self):
        """Waits as the medium's syncs take now; the control file may end the wait early."""
        start = time.monotonic()
        if self._delay() <= 0:
            return
        with self.mutex:
            self.waiting += 1
            if self.control:
                open(self.control + '.waiting', 'w').close()
        try:
            while time.monotonic() - start < self._delay():
                time.sleep(0.01)
        finally:
            with self.mutex:
                self.waiting -= 1
                if self.control and self.waiting == 0:
                    try:
                        os.unlink(self.control + '.waiting')
                    except FileNotFoundError:
                        pass

    def _real(self, path):
        return os.path.join(self.backing, path.lstrip('/'))

    def __call__(self, op, path, *args):
        try:
            return super().__call__(op, path, *args)
        except OSError as e:
            raise FuseOSError(e.errno or errno.EIO)

    def getattr(self, path, fh=None):
        with self.attrs_mutex:
            known = self.attrs.get(path)
        if known and time.monotonic() - known[0] < self.attr_cache:
            return known[1]
        st = os.lstat(self._real(path))
        attrs = {k: getattr(st, k) for k in ('st_atime', 'st_ctime', 'st_gid', 'st_mode', 'st_mtime',
                                             'st_nlink', 'st_size', 'st_uid', 'st_ino')}
        if self.attr_cache > 0:
            with self.attrs_mutex:
                self.attrs[path] = (time.monotonic(), attrs)
        return attrs

    def readdir(self, path, fh):
        return ['.', '..'] + os.listdir(self._real(path))

    def mkdir(self, path, mode):
        self._forget(path)
        os.mkdir(self._real(path), mode)

    def rmdir(self, path):
        self._forget(path)
        os.rmdir(self._real(path))

    def unlink(self, path):
        self._forget(path)
        os.unlink(self._real(path))

    def rename(self, old, new):
        self._forget(old, new)
        os.rename(self._real(old), self._real(new))

    def chmod(self, path, mode):
        os.chmod(self._real(path), mode)

    def utimens(self, path, times=None):
        os.utime(self._real(path), times)

    def truncate(self, path, length, fh=None):
        self._forget(path)
        if fh is not None:
            os.ftruncate(fh, length)
        else:
            os.truncate(self._real(path), length)

    def create(self, path, mode, fi=None):
        self._forget(path)
        return os.open(self._real(path), os.O_RDWR | os.O_CREAT | os.O_EXCL, mode)

    def open(self, path, flags):
        return os.open(self._real(path), flags & ~(os.O_CREAT | os.O_EXCL))

    def read(self, path, size, offset, fh):
        try:
            fd = os.open(self._real(path), os.O_RDONLY)
        except FileNotFoundError:
            return b''
        try:
            return os.pread(fd, size, offset)
        finally:
            os.close(fd)

    def write(self, path, data, offset, fh):
        self._forget(path)
        return os.pwrite(fh, data, offset)

    def fsync(self, path, datasync, fh):
        self._wait()
        os.fsync(fh)
        return 0

    def fsyncdir(self, path, datasync, fh):
        self._wait()
        return 0

    def flush(self, path, fh):
        return 0

    def release(self, path, fh):
        os.close(fh)
        return 0

    def statfs(self, path):
        st = os.statvfs(self._real(path))
        return {k: getattr(st, k) for k in ('f_bavail', 'f_bfree', 'f_blocks', 'f_bsize', 'f_favail',
                                            'f_ffree', 'f_files', 'f_flag', 'f_frsize', 'f_namemax')}


if __name__ == '__main__':
    args = sys.argv[1:]
    delay = 0.0
    control = None
    attr_cache = 0.0
    if '--sync-delay-ms' in args:
        at = args.index('--sync-delay-ms')
        delay = float(args[at + 1]) / 1000.0
        del args[at:at + 2]
    if '--control' in args:
        at = args.index('--control')
        control = os.path.abspath(args[at + 1])
        del args[at:at + 2]
    if '--attr-cache-ms' in args:
        at = args.index('--attr-cache-ms')
        attr_cache = float(args[at + 1]) / 1000.0
        del args[at:at + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    FUSE(Folder(os.path.abspath(args[0]), delay, control, attr_cache), args[1], foreground=True, nothreads=False, direct_io=True,
         attr_timeout=0, entry_timeout=0, negative_timeout=0, use_ino=True)
