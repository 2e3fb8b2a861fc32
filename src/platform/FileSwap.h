#pragma once
// Replacing a set of files as one step that survives a crash: either every target holds its new
// bytes or every target holds its old ones. The list of moves is written to a journal in the root
// folder and synced before the first rename; the old files are kept aside (renamed in their own
// folder) until every new file is in place. recoverFileSwap() finishes or undoes an interrupted
// swap and must run before anything opens the targets (the start-up does it for the program folder).
#include <QString>
#include <functional>
#include <vector>

namespace vnx {

struct FileMove {
    QString source; // the new file, on the target's file system; empty = the target is only removed
    QString target;
};

// Moves every source over its target. On failure everything is put back, the sources stay where
// they were and `error` says what failed. The root holds the journal and must hold every target.
bool swapFiles(const QString& root, const std::vector<FileMove>& moves, QString* error = nullptr);

// Rolls an interrupted swap back (old files back in place, new ones removed) unless its journal
// says it was complete, then rolls it forward (old files removed). Also removes staging folders
// that a crash left in the root.
void recoverFileSwap(const QString& root);

// A fresh staging folder in the root for files that a later swapFiles() moves in; removed by
// recoverFileSwap() when a crash leaves it. Empty when it cannot be made.
QString makeStagingFolder(const QString& root);

// Test seam: called after each rename of a swap with its step number (kill tests).
void setFileSwapStepHook(std::function<void(int step)> hook);

} // namespace vnx
