#include "core/Workspace.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Settings.h"
#include "core/Tables.h"
#include "platform/FileSwap.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <vector>

namespace vnx {

using namespace vnx::db;

QStringList WorkspaceFolders()
{
    const GlobalContext& g = Global();
    // Report, skin and engine folders are shipped, never created.
    return {g.DivisionDataDir, g.MasterDataDir, g.ExchangeDir, g.PairingKeyDir,
            g.TempFilesDir,    g.HtmlDir,       g.BackupDir,   g.ExchangeArchiveDir};
}

void CreateWorkspaceFolders()
{
    for (const QString& dir : WorkspaceFolders()) {
        // A write-protected program folder is left alone; the data layer names it.
        if (!QDir(dir).exists() && db::isWritable(QFileInfo(QDir::cleanPath(dir)).absolutePath()))
            QDir().mkdir(dir); // a failure shows when the tables are created
    }
}

namespace {
std::vector<WorkspaceStep>& workspaceSteps()
{
    static std::vector<WorkspaceStep> steps;
    return steps;
}
} // namespace

void addWorkspaceStep(WorkspaceStep step)
{
    auto& steps = workspaceSteps();
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end())
        steps.push_back(step);
}

void InitWorkspace()
{
    RegisterCoreTables();
    GlobalContext& g = Global();
    // The program's folder is fixed at start-up; the paths below it are built anew.
    g.setProgramDir(g.ProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : g.ProgramDir);
    // A restore cut off while it replaced the data files is finished or undone before any
    // database is opened.
    recoverFileSwap(g.ProgramDir);
    CreateWorkspaceFolders();
    CreateMasterTables();
    CreateDivisionTables();
    for (WorkspaceStep step : workspaceSteps())
        step();
    // Data from elsewhere (an older installation, a restored older backup, an import) is
    // repaired once; data at the current level costs one header read per database.
    RepairOlderData();
    LoadSettings();
    LoadClubs();
    LoadMatchdayNames();

    g.FirstResultMatchday = 1;
    g.LastResultMatchday = 1;
    // MIN and MAX are NULL without a result: the range then stays 1/1.
    QSqlQuery q = exec(connection(g.DivisionDataDir),
                       QStringLiteral("SELECT MIN(Spieltag), MAX(Spieltag) FROM Spielplan WHERE PlanID = ? "
                                      "AND (ToreV1 >= 0 OR ToreV1 = -7 OR ToreV2 = -7)"),
                       {g.CurrentPlanID});
    if (q.next() && !q.value(0).isNull()) {
        g.FirstResultMatchday = q.value(0).toInt();
        g.LastResultMatchday = q.value(1).toInt();
    }
}

void LoadClubs()
{
    GlobalContext& g = Global();
    const int count = std::max(0, g.CurrentClubCount);
    g.PlanClubs.assign(size_t(count) + 1, Vereine{});

    const QSqlDatabase division = connection(g.DivisionDataDir);
    const QSqlDatabase master = connection(g.MasterDataDir);
    struct Row {
        qint64 rowid;
        Vereine club;
        QVariant storedJoint;
        QString storedName;
    };
    std::vector<Row> rows;
    {
        QSqlQuery q = exec(division,
                           QStringLiteral("SELECT rowid, StaffNr, StammNr, Name, AusserKon, Abzug, KorrTore, KorrGegen, "
                                          "SpielGem, SchluesselNr FROM StVereine WHERE PlanID = ? ORDER BY Zaehler"),
                           {g.CurrentPlanID});
        while (q.next()) {
            Row r;
            r.rowid = q.value(0).toLongLong();
            r.club.StaffNr = q.value(1).toInt();
            r.club.StammNr = q.value(2).toString();
            r.storedName = q.value(3).toString();
            r.club.Name = r.storedName;
            r.club.Name.replace(QLatin1Char('"'), QLatin1Char('\''));
            r.club.AusserKon = q.value(4).toLongLong() != 0;
            r.club.Abzug = q.value(5).toInt();
            r.club.KorrTore = q.value(6).toInt();
            r.club.KorrGegen = q.value(7).toInt();
            r.storedJoint = q.value(8);
            r.club.SpielGem = r.storedJoint.toLongLong() != 0;
            r.club.SchluesselNr = q.value(9).toInt();
            rows.push_back(r);
        }
    }

    struct Update {
        qint64 rowid;
        QVariant name;
        QVariant joint;
    };
    std::vector<Update> updates;
    for (Row& r : rows) {
        // The master club's joint-team flag wins over the plan's copy.
        QSqlQuery m = exec(master,
                           QStringLiteral("SELECT SpielGem FROM Vereine WHERE VNr = ? COLLATE NOCASE "
                                          "ORDER BY VNr COLLATE NOCASE, rowid LIMIT 1"),
                           {r.club.StammNr});
        bool jointChanged = false;
        if (m.next()) {
            r.club.SpielGem = m.value(0).toLongLong() != 0;
            jointChanged = r.storedJoint.isNull() || (r.storedJoint.toLongLong() != 0) != r.club.SpielGem;
            if (jointChanged)
                r.storedJoint = r.club.SpielGem ? 1 : 0;
        }
        // Written back only when something changed; the outcome is the same as writing every row.
        if (jointChanged || r.club.Name != r.storedName)
            updates.push_back({r.rowid, r.club.Name.isEmpty() ? QVariant() : QVariant(r.club.Name), r.storedJoint});
        // A slot outside the plan's club count has no place in the array.
        if (r.club.StaffNr >= 1 && r.club.StaffNr <= count)
            g.PlanClubs[size_t(r.club.StaffNr)] = r.club;
    }
    if (!updates.empty()) {
        Transaction tx(division);
        for (const Update& u : updates)
            exec(division, QStringLiteral("UPDATE StVereine SET Name = ?, SpielGem = ? WHERE rowid = ?"), {u.name, u.joint, u.rowid});
        tx.commit();
    }

    QSqlQuery p = exec(division,
                       QStringLiteral("SELECT Aufsteiger, Absteiger, Relegation, RelegationAbstieg, Lizenz FROM PlanID WHERE IDNr = ?"),
                       {g.CurrentPlanID});
    if (p.next()) {
        g.PromotedCount = p.value(0).toInt();
        g.RelegatedCount = p.value(1).toInt();
        g.PromotionPlayoffCount = p.value(2).toInt();
        g.RelegationPlayoffCount = p.value(3).toInt();
        g.CurrentDivisionLeader = p.value(4).toString();
    }
}

void LoadMatchdayNames()
{
    GlobalContext& g = Global();
    std::vector<std::pair<int, QString>> names;
    int highest = std::max(46, g.CurrentMatchdayCount);
    {
        QSqlQuery q = exec(connection(g.DivisionDataDir),
                           QStringLiteral("SELECT Spieltag, Bezeichnung FROM Termine WHERE PlanID = ? AND Typ = 'S' "
                                          "ORDER BY Spieltag, LfdNr"),
                           {g.CurrentPlanID});
        while (q.next()) {
            const int day = q.value(0).toInt();
            if (day < 1)
                continue;
            highest = std::max(highest, day);
            names.emplace_back(day, q.value(1).toString().left(40));
        }
    }
    // Index = match day; element 0 is not used. A plan with more match days gets more names.
    g.MatchdayNames = QStringList(highest + 1);
    for (const auto& [day, name] : names)
        g.MatchdayNames[day] = name; // of two rows for one day the later one wins
}

} // namespace vnx
