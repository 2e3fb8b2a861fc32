#pragma once
// A store killed at named points: the store runs in a child process that kills itself
// (SIGKILL, no clean-up) before one of its statements or right after a COMMIT; the parent then
// finds every database sound and the touched tables either as before the store or as after it,
// row for row. Named points make it deterministic: a first child counts the store's statements.
// A child that hangs is killed by the parent, which names the statement it had reached.
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace vnx::test {

struct KillCase {
    // The data folders whose databases the store writes: their connections are watched in the
    // child, and their files are checked and put back after every kill.
    QStringList folders;
    // (folder, table) of every table the store touches.
    std::vector<std::pair<QString, QString>> tables;
    std::function<void()> store;
    // Statement points beyond this many are spread over the store (first, last and between);
    // every COMMIT is a point before and after in any case.
    int maxStatementPoints = 40;
    // A child still running after this long hangs: the parent kills it, says where it was and
    // runs the point once more. A store's child takes well under a second.
    int childLimitMs = 60000;
};

struct KillReport {
    int statements = 0;     // statements the unkilled store ran
    int commits = 0;        // COMMITs among them
    int points = 0;         // kills checked
    bool changed = false;   // the store changed the tables at all
    QString storeError;     // the unkilled store threw: its text
    QStringList failures;   // one line per point that left a mix, a damaged file, no kill or hung twice
    QStringList hangs;      // one line per child that hung, with the statement it had reached
};

// Runs the case. The databases are left as they were before the store; the connections are
// closed (the next use opens them again). Keep no query or dataset open across the call.
KillReport RunKillTest(const KillCase& c);

// Runs the store once, unkilled, with every UPDATE of table refused when it is prepared (on the
// case's connections), so that the completion of a row it inserts there fails even where it would
// find nothing to fill: the store must throw and leave the case's tables as they were. Empty when
// it did, else what happened. The files are put back after.
QString RunRefusedUpdate(const KillCase& c, const QString& table);

// A store that inserts rows and completes them in table: killed before every one of its
// statements and after its COMMITs (RunKillTest) and run with the completion refused
// (RunRefusedUpdate). One line per fault; empty when the tables held the rows of before or the
// whole new rows every time.
QStringList InsertStoreFaults(const KillCase& c, const QString& table);

} // namespace vnx::test
