/*
 * Wraps write, pwrite, fsync, fdatasync and sync_file_range, so each such call of this process
 * passes through here. While a DiskLog exists, each call is recorded, with its path and
 * device:inode, in one list that all threads share. Syncs are then answered here instead of by the
 * system, failing when chosen. One mutex guards every piece of state.
 */
#include "DiskLog.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
ssize_t __real_write(int fd, const void* data, size_t count);
ssize_t __real_pwrite(int fd, const void* data, size_t count, off_t offset);
int __real_fdatasync(int fd);
int __real_sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags);
int __real_fsync(int fd);
}

namespace {

// Taken by every wrapper and DiskLog method, since writes and syncs come from any thread.
std::mutex g_mutex;
bool g_logging = false;
std::string g_failing;
int g_error = EIO;
// -1 fails every matching sync; 0 fails none more.
int g_failCount = -1;
int g_skip = 0;
std::vector<sDiskOp> g_ops;

// The op as far as the descriptor tells it.
sDiskOp OpOn(int fd, sDiskOp::Kind kind)
{
    char link[64], target[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = ::readlink(link, target, sizeof target);
    struct stat st {};
    ::fstat(fd, &st);
    sDiskOp op;
    // A sync on a folder's descriptor is recorded as FolderSync whatever kind was asked.
    op.kind = S_ISDIR(st.st_mode) ? sDiskOp::FolderSync : kind;
    op.path.assign(target, n > 0 ? static_cast<std::size_t>(n) : 0);
    op.file = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    op.size = static_cast<std::uint64_t>(st.st_size);
    return op;
}

template <class Write>
ssize_t Logged(int fd, const void* data, off_t offset, Write write)
{
    // Read before the write, so size is the file's length before it: a first write into a new file
    // sees 0 and sets intoEmptyFile.
    sDiskOp op = OpOn(fd, sDiskOp::Write);
    const ssize_t n = write();
    std::lock_guard lock(g_mutex);
    // Failed and zero-length writes are not recorded.
    if (!g_logging || n <= 0)
        return n;
    op.intoEmptyFile = op.size == 0;
    op.size = static_cast<std::uint64_t>(n);
    op.offset = static_cast<std::uint64_t>(offset);
    const auto* bytes = static_cast<const char*>(data);
    // A write of at least 768 bytes at offset 0 beginning with "0" and seven spaces counts as a
    // whole header. Its 8 bytes at 236, such as "3       ", give headerCount 3.
    if (offset == 0 && n >= 768 && std::memcmp(bytes, "0       ", 8) == 0)
        op.headerCount = std::atoll(std::string(bytes + 236, 8).c_str());
    g_ops.push_back(op);
    return n;
}

int Synced(int fd, int (*real)(int))
{
    std::lock_guard lock(g_mutex);
    if (!g_logging)
        return real(fd);
    g_ops.push_back(OpOn(fd, sDiskOp::Sync));
    // While logging, the real sync is never called: syncs that are not chosen return 0 at once.
    if (g_failing.empty() || g_ops.back().path.find(g_failing) == std::string::npos || g_failCount == 0)
        return 0;
    // With count 1 and skip 1, the first matching sync succeeds, the second fails, and later ones
    // succeed.
    if (g_skip > 0) {
        --g_skip;
        return 0;
    }
    if (g_failCount > 0)
        --g_failCount;
    g_ops.back().failed = true;
    errno = g_error;
    return -1;
}

}  // namespace

extern "C" {
ssize_t __wrap_write(int fd, const void* data, size_t count)
{
    // The offset is read before the write moves it.
    return Logged(fd, data, ::lseek(fd, 0, SEEK_CUR), [&] { return __real_write(fd, data, count); });
}

ssize_t __wrap_pwrite(int fd, const void* data, size_t count, off_t offset)
{
    return Logged(fd, data, offset, [&] { return __real_pwrite(fd, data, count, offset); });
}

int __wrap_fdatasync(int fd)
{
    return Synced(fd, __real_fdatasync);
}

int __wrap_fsync(int fd)
{
    return Synced(fd, __real_fsync);
}

int __wrap_sync_file_range(int fd, off64_t offset, off64_t count, unsigned int flags)
{
    {
        std::lock_guard lock(g_mutex);
        // Always passed on to the system, logging or not.
        if (g_logging)
            g_ops.push_back(OpOn(fd, sDiskOp::WriteOut));
    }
    return __real_sync_file_range(fd, offset, count, flags);
}
}

DiskLog::DiskLog()
{
    std::lock_guard lock(g_mutex);
    g_logging = true;
    g_ops.clear();
}

DiskLog::~DiskLog()
{
    std::lock_guard lock(g_mutex);
    g_logging = false;
    // Ops stay readable; only the next DiskLog clears them.
    g_failing.clear();
    g_failCount = -1;
    g_skip = 0;
}

std::vector<sDiskOp> DiskLog::Ops() const
{
    std::lock_guard lock(g_mutex);
    return g_ops;
}

void DiskLog::FailSyncsOf(std::string failing, int error, int count, int skip)
{
    std::lock_guard lock(g_mutex);
    g_failing = std::move(failing);
    g_error = error;
    g_failCount = count;
    g_skip = skip;
}
