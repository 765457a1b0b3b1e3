#pragma once
// tools/fuse-folder mounted for a test: a folder that behaves as network and FUSE shares do
// (a file removed on the far side reads as empty through a file still open), whose syncs
// take as long as its control file says: 0 for at once, a long time for a medium that hangs.
// With attrCacheMs, it remembers what a file looks like for that long, as sshfs does.

#include <sys/mount.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/Processes.h"
#include "support/TempDir.h"

class FuseFolder {
public:
    // Mounts dir's "backing" at its "mounted", the wait of each sync read from its "control".
    explicit FuseFolder(const TempDir& dir, int attrCacheMs = 0)
        : backing(dir.file("backing")), mountPoint(dir.file("mounted")), control(dir.file("control"))
    {
        std::filesystem::create_directories(backing);
        std::filesystem::create_directories(mountPoint);
        SetSyncWait(0);
        m_pid = StartQuietly({VELQUIN_SOURCE_DIR "/tools/fuse-folder/fuse_folder.py", backing.c_str(),
                              mountPoint.c_str(), "--control", control.c_str(), "--attr-cache-ms",
                              std::to_string(attrCacheMs).c_str()});
        // Until the mount shows, or the script has ended (no FUSE here).
        while (m_pid && !IsMounted() && !HasEnded(m_pid))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~FuseFolder()
    {
        // A sync that still waits would hold the unmount up.
        SetSyncWait(0);
        umount2(mountPoint.c_str(), MNT_DETACH);
        StopProcess(m_pid);
    }
    FuseFolder(const FuseFolder&) = delete;
    FuseFolder& operator=(const FuseFolder&) = delete;

    bool IsMounted() const
    {
        std::ifstream table("/proc/self/mountinfo");
        for (std::string line; std::getline(table, line);)
            if (line.find(" " + mountPoint + " ") != std::string::npos)
                return true;
        return false;
    }
    // How long each sync takes from now on, also for the syncs waiting now.
    void SetSyncWait(int milliseconds) const { std::ofstream(control) << milliseconds; }
    // Whether a sync is waiting now.
    bool SyncWaits() const { return std::filesystem::exists(control + ".waiting"); }

    const std::string backing, mountPoint, control;

private:
    pid_t m_pid = 0;
};
