#pragma once
// The lock between VORNIX 4 PLUS and VNX_SICHERUNG: the file "VORNIX4PLUS.lock" in the program
// folder, locked with flock. The main program holds a shared lock for its whole run; the backup
// program takes an exclusive one for each action. A lock of a crashed process goes with it.
#include <QString>

namespace vnx {

inline constexpr const char* kProgramLockFile = "VORNIX4PLUS.lock";

enum class LockResult { Taken, Busy, Unavailable };

class ProgramLock {
public:
    ProgramLock() = default;
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Takes the lock without waiting. Unavailable: the lock file can neither be opened nor
    // created (a write-protected folder).
    LockResult acquire(const QString& programDir, bool exclusive);
    void release();
    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// The main program's start: the shared lock, held by `lock` until the program ends. False after
// the message when VNX_SICHERUNG is working; a lock file that cannot be made stops nothing.
bool TakeProgramLockAtStart(ProgramLock& lock, const QString& programDir);
// An action of VNX_SICHERUNG: the exclusive lock, released when `lock` goes. False after the
// message when VORNIX 4 PLUS is open.
bool TakeActionLock(ProgramLock& lock, const QString& programDir);

} // namespace vnx
