/*
 * Runs one piece of SQLite work on a connection of its own and turns the bytes it moves into
 * progress. The connection opens through a file layer that forwards calls to the system's layer
 * and adds read and write sizes to a shared counter. With a tick, the work runs on a helper thread
 * while the calling thread polls that counter; without one, it runs directly on the calling
 * thread. The layer has to be registered before the first open, which RunOnOwnConnection sees to.
 */
#include "backup/DbWork.h"

#include "platform/db/Database.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <mutex>
#include <sqlite3.h>

namespace vnx::backup {

namespace {

// A file layer over the system's that counts the bytes read and written: one statement runs in
// the engine's C code for seconds without a call back (the page walk of a check, the copy back of
// a pack), and these bytes are what tells how far it is.
const char kVfsName[] = "vnx-counting";
// Never reset: a run measures from its own starting value. The counter is shared by all
// connections on this layer, so two runs at once would count each other's bytes.
std::atomic<qint64> g_bytes{0};
sqlite3_vfs* g_real = nullptr;

struct CountingFile {
    // Has to stay the first member, because SQLite passes a sqlite3_file pointer that is cast back
    // to CountingFile.
    sqlite3_file base;
    sqlite3_file* real; // the system layer's file, right behind this struct
};

sqlite3_file* realOf(sqlite3_file* f)
{
    return reinterpret_cast<CountingFile*>(f)->real;
}

int fClose(sqlite3_file* f)
{
    sqlite3_file* r = realOf(f);
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int fRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off)
{
    // Counts the requested size, even if the read fails or comes up short. Relaxed order is
    // enough, as the counter feeds a display and guards no other data.
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int fWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off)
{
    g_bytes.fetch_add(n, std::memory_order_relaxed);
    return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 size) { return realOf(f)->pMethods->xTruncate(realOf(f), size); }
int fSync(sqlite3_file* f, int flags) { return realOf(f)->pMethods->xSync(realOf(f), flags); }
int fFileSize(sqlite3_file* f, sqlite3_int64* size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int fLock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xLock(realOf(f), level); }
int fUnlock(sqlite3_file* f, int level) { return realOf(f)->pMethods->xUnlock(realOf(f), level); }
int fCheckReservedLock(sqlite3_file* f, int* out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int fFileControl(sqlite3_file* f, int op, void* arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int fSectorSize(sqlite3_file* f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int fDeviceCharacteristics(sqlite3_file* f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int fShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out)
{
    // kMethods declares version 3, so SQLite may call the shared-memory entries even where the
    // system layer has none; each wrapper therefore checks the real table first.
    const sqlite3_io_methods* m = realOf(f)->pMethods;
    return m->iVersion >= 2 && m->xShmMap ? m->xShmMap(realOf(f), page, size, extend, out) : SQLITE_IOERR;
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    const sqlite3_io_methods* m = realOf(f)->pMethods;
    return m->iVersion >= 2 && m->xShmLock ? m->xShmLock(realOf(f), offset, n, flags) : SQLITE_IOERR;
}
void fShmBarrier(sqlite3_file* f)
{
    const sqlite3_io_methods* m = realOf(f)->pMethods;
    if (m->iVersion >= 2 && m->xShmBarrier)
        m->xShmBarrier(realOf(f));
}
int fShmUnmap(sqlite3_file* f, int deleteFlag)
{
    const sqlite3_io_methods* m = realOf(f)->pMethods;
    return m->iVersion >= 2 && m->xShmUnmap ? m->xShmUnmap(realOf(f), deleteFlag) : SQLITE_OK;
}
// No memory mapping: every page goes through fRead and is counted.
int fFetch(sqlite3_file*, sqlite3_int64, int, void** out)
{
    *out = nullptr;
    // A null pointer together with SQLITE_OK makes SQLite fall back to an ordinary read.
    return SQLITE_OK;
}
int fUnfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods kMethods = {3,          fClose,       fRead,        fWrite,     fTruncate,        fSync,
                                     fFileSize,  fLock,        fUnlock,      fCheckReservedLock, fFileControl, fSectorSize,
                                     fDeviceCharacteristics,   fShmMap,      fShmLock,   fShmBarrier,      fShmUnmap,
                                     fFetch,     fUnfetch};

int vOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* c = reinterpret_cast<CountingFile*>(f);
    c->real = reinterpret_cast<sqlite3_file*>(c + 1);
    // Cleared first so that the test after xOpen is reliable. SQLite calls xClose whenever the
    // method table is set, even after a failed open, so ours is set exactly when the real one is.
    c->real->pMethods = nullptr;
    const int rc = g_real->xOpen(g_real, name, c->real, flags, outFlags);
    c->base.pMethods = c->real->pMethods ? &kMethods : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int vAccess(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int vFullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return g_real->xFullPathname(g_real, name, n, out); }
void* vDlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void vDlError(sqlite3_vfs*, int n, char* out) { g_real->xDlError(g_real, n, out); }
void (*vDlSym(sqlite3_vfs*, void* h, const char* sym))(void) { return g_real->xDlSym(g_real, h, sym); }
void vDlClose(sqlite3_vfs*, void* h) { g_real->xDlClose(g_real, h); }
int vRandomness(sqlite3_vfs*, int n, char* out) { return g_real->xRandomness(g_real, n, out); }
int vSleep(sqlite3_vfs*, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int vGetLastError(sqlite3_vfs*, int n, char* out) { return g_real->xGetLastError ? g_real->xGetLastError(g_real, n, out) : 0; }
int vCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    if (g_real->iVersion >= 2 && g_real->xCurrentTimeInt64)
        return g_real->xCurrentTimeInt64(g_real, out);
    // The older call gives days as a fraction, and a day has 86400000 ms: 2.5 days become
    // 216000000.
    double d = 0;
    const int rc = g_real->xCurrentTime(g_real, &d);
    *out = sqlite3_int64(d * 86400000.0);
    return rc;
}

void registerVfs()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_real = sqlite3_vfs_find(nullptr);
        // Static because SQLite keeps the pointer after registration.
        static sqlite3_vfs vfs{};
        vfs.iVersion = 2;
        // SQLite allocates this many bytes per file, so it has to cover both our struct and the
        // system's file that vOpen places behind it.
        vfs.szOsFile = int(sizeof(CountingFile)) + g_real->szOsFile;
        vfs.mxPathname = g_real->mxPathname;
        vfs.zName = kVfsName;
        vfs.xOpen = vOpen;
        vfs.xDelete = vDelete;
        vfs.xAccess = vAccess;
        vfs.xFullPathname = vFullPathname;
        vfs.xDlOpen = vDlOpen;
        vfs.xDlError = vDlError;
        vfs.xDlSym = vDlSym;
        vfs.xDlClose = vDlClose;
        vfs.xRandomness = vRandomness;
        vfs.xSleep = vSleep;
        vfs.xCurrentTime = vCurrentTime;
        vfs.xGetLastError = vGetLastError;
        vfs.xCurrentTimeInt64 = vCurrentTimeInt64;
        // The 0 keeps the system's layer as default; connections that don't name this layer are
        // not counted.
        sqlite3_vfs_register(&vfs, 0);
    });
}

} // namespace

void RunOnOwnConnection(const QString& file, bool readOnly, qint64 expectedBytes, const std::function<void(sqlite3* db)>& work,
                        const WorkTick& tick)
{
    registerVfs();
    const qint64 start = g_bytes.load();
    // Captures by reference, which holds because the future's destructor waits for the thread,
    // even when tick throws. The work has to finalize its statements, or sqlite3_close refuses to
    // close.
    auto job = [&] {
        sqlite3* db = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                                       kVfsName);
        try {
            if (rc != SQLITE_OK)
                throw db::DbError(db::statementErrorText(file, rc, QString::fromUtf8(sqlite3_errmsg(db)), QStringLiteral("open")));
            // As long as the program's own connections wait for a writer.
            sqlite3_busy_timeout(db, 5000);
            work(db);
        } catch (...) {
            sqlite3_close(db);
            throw;
        }
        sqlite3_close(db);
    };
    if (!tick) {
        job();
        return;
    }
    // Forced onto a thread: a deferred task would never report ready and the loop would not end.
    std::future<void> done = std::async(std::launch::async, job);
    double shown = 0;
    while (done.wait_for(std::chrono::milliseconds(kTickMs)) != std::future_status::ready) {
        const double share = expectedBytes > 0 ? double(g_bytes.load() - start) / double(expectedBytes) : 0;
        // The lower bound keeps the bar from going back, and 0.99 leaves 1 for the real end: 250
        // of 1000 expected bytes show 0.25, 1200 show 0.99.
        shown = std::clamp(share, shown, 0.99);
        tick(shown);
    }
    // Rethrows what the work threw, so the final tick is reached on success alone.
    done.get();
    tick(1.0);
}

} // namespace vnx::backup
