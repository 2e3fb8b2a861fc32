#pragma once
// Long database work of the backup window with its bar moving: one statement over a whole
// database file (a check, a pack, the table sizes) runs on a connection of its own on a helper
// thread, while the calling thread reports every few milliseconds how far it is (the bytes the
// connection has read and written, against an estimate) and so lets its window paint.
#include <QString>
#include <functional>

struct sqlite3;

namespace vnx::backup {

// Called on the calling thread with the share done so far, 0 to 1 (an estimate, never going
// back); the window moves its bar and processes pending events there.
using WorkTick = std::function<void(double share)>;

// Opens `file` on a connection of its own and runs `work` with it on a helper thread; ticks here
// until it returns (when `tick` is set) and once more with 1 at its end. `expectedBytes`: what
// the work reads and writes about, for the share. A DbError thrown by `work` (or by the opening)
// is thrown here again.
void RunOnOwnConnection(const QString& file, bool readOnly, qint64 expectedBytes, const std::function<void(sqlite3* db)>& work,
                        const WorkTick& tick);

// How often the calling thread ticks while the work runs, in milliseconds.
inline constexpr int kTickMs = 40;

} // namespace vnx::backup
