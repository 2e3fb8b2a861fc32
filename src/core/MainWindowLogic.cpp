/*
 * Does the work behind the main window on files and databases. The skin functions read, renew and
 * write a two-line text file and report trouble as FileError. The plan functions query or change
 * the division database, while the club and pairing-key functions use the databases of their own
 * folders; these folders, and those of the clean-up functions, come from Global(). MainContext()
 * hands out the one shared object with the window's state.
 */
#include "core/MainWindowLogic.h"

#include "core/Global.h"
#include "platform/FileErrors.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vnx {

// The base class gets a UTF-8 copy for what(), while message() keeps the QString for display.
FileError::FileError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

namespace {

QString skinChoicePath(const QString& masterDataDir)
{
    // The name is appended directly, so masterDataDir must end with a separator; the same holds
    // for the other folder strings joined in this way.
    return masterDataDir + QLatin1String(kSkinChoiceFile);
}

// The file names the activation and closing clean up were written by Windows programs that
// did not care about case: match them the same way.
void removeIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    // The folder is listed because a direct remove would miss other spellings on a case-sensitive
    // file system. Every matching spelling is deleted, hidden files included, and a failed delete
    // is ignored.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            QFile::remove(dir.filePath(e));
}

} // namespace

SkinChoice readSkinChoiceFile(const QString& masterDataDir)
{
    // Without a file the defaults stand, so offTitleBar is true. An existing but empty file keeps
    // the default name, yet gives false, because its second line is missing.
    SkinChoice choice;
    const QString path = skinChoicePath(masterDataDir);
    if (!QFileInfo::exists(path))
        return choice;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString why = fileErrorText(f);
        throw FileError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.\n\n%2").arg(path, why));
    }
    const QString text = QString::fromUtf8(f.readAll());
    f.close();
    // Splitting at the line feed and dropping a trailing carriage return accepts both Windows and
    // Unix line ends.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    const QString first = lines.value(0);
    // A first line under four characters keeps the default name. For "C:\Skins\blue.skn" the last
    // separator is at index 8, so the name starts at 9: "blue.skn". Without a separator cut is -1
    // and the whole line is the name.
    if (first.size() >= 4) {
        // The file-name part, whichever separator the line was written with.
        const qsizetype cut = std::max(first.lastIndexOf(QLatin1Char('/')), first.lastIndexOf(QLatin1Char('\\')));
        choice.fileName = first.mid(cut + 1);
    }
    // A missing second line reads as "not 1".
    choice.offTitleBar = lines.size() > 1 && lines[1] == QLatin1String("1");
    return choice;
}

SkinChoice renewSkinChoiceFile(const QString& masterDataDir, const QString& skinDir)
{
    // Must come before the delete, since the new file is built from the name and flag read here.
    const SkinChoice choice = readSkinChoiceFile(masterDataDir);
    const QString path = skinChoicePath(masterDataDir);
    if (QFile old(path); old.exists() && !old.remove()) {
        const QString why = fileErrorText(old);
        throw FileError(QStringLiteral("Die Datei %1 kann nicht gelöscht werden.\n\n%2").arg(path, why));
    }
    writeSkinChoiceFile(masterDataDir, skinDir + choice.fileName, choice.offTitleBar);
    return choice;
}

void writeSkinChoiceFile(const QString& masterDataDir, const QString& skinFilePath, bool offTitleBar)
{
    const QString path = skinChoicePath(masterDataDir);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an existing file as it was. Write errors are remembered and make commit fail, which
    // is why the single writes are not checked.
    QSaveFile f(path);
    // Builds the error only when called, so it carries the state of f at the moment of failure.
    const auto failed = [&] {
        const QString why = fileErrorText(f);
        return FileError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.\n\n%2").arg(path, why));
    };
    if (!f.open(QIODevice::WriteOnly))
        throw failed();
    f.write(skinFilePath.toUtf8());
    f.write("\r\n");
    f.write(offTitleBar ? "1" : "0");
    f.write("\r\n");
    if (!f.commit())
        throw failed();
}

std::optional<QString> backupReminderText(BackupKind kind, const QString& storedDate, const QDate& today)
{
    QString none, last;
    switch (kind) {
    case BackupKind::Division:
        none = QStringLiteral("Keine Datensicherung der Staffeldaten vorhanden !");
        last = QStringLiteral("Letzte Datensicherung der Staffeldaten am ");
        break;
    case BackupKind::Master:
        none = QStringLiteral("Keine Datensicherung der Stammdaten vorhanden !");
        last = QStringLiteral("Letzte Datensicherung der Stammdaten am ");
        break;
    case BackupKind::Complete:
        none = QStringLiteral("Keine Komplettsicherung vorhanden !");
        last = QStringLiteral("Letzte Komplettsicherung am ");
        break;
    }
    // The backup window writes "dd.mm.yyyy"; read it so whatever the locale says.
    const QDate stored = QDate::fromString(storedDate.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!stored.isValid())
        return none;
    // The limit itself is still accepted: on 31 March the comparison date is 1 March, so a backup
    // of 1 March gives no reminder and one of the day before does. A date in the future gives none
    // either.
    if (today.addDays(-30) > stored)
        return last + storedDate + QStringLiteral(" !");
    return std::nullopt;
}

QString resultText(int homeGoals, int awayGoals)
{
    // -7 marks a side valued with X, so -7 and 0 give "X : 0"; any other number is printed as it
    // stands.
    auto side = [](int goals) { return goals == -7 ? QStringLiteral("X") : QString::number(goals); };
    return side(homeGoals) + QStringLiteral(" : ") + side(awayGoals);
}

void repairResultTexts()
{
    QSqlDatabase db = db::connection(Global().DivisionDataDir);
    db::Transaction tx(db);
    // Played matches: home goals 0 or more, or a valuation X on either side.
    QSqlQuery rows = db::exec(db, QStringLiteral(
        "SELECT \"Zaehler\", \"ToreV1\", \"ToreV2\" FROM \"Spielplan\" "
        "WHERE (\"ErgText\" IS NULL OR \"ErgText\" = '') "
        "AND (\"ToreV1\" >= 0 OR \"ToreV1\" = -7 OR \"ToreV2\" = -7) ORDER BY \"Zaehler\""));
    // The new texts are collected first and written afterwards, so the table is not changed while
    // the query is still stepping through it.
    QList<std::pair<qint64, QString>> fixes;
    while (rows.next())
        fixes.append({rows.value(0).toLongLong(), resultText(rows.value(1).toInt(), rows.value(2).toInt())});
    for (const auto& [id, text] : fixes)
        db::exec(db, QStringLiteral("UPDATE \"Spielplan\" SET \"ErgText\" = ? WHERE \"Zaehler\" = ?"), {text, id});
    tx.commit();
}

bool planHasMatches(int planId)
{
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    // The query yields the constant 1 or no row at all, so a valid value means that at least one
    // match exists.
    return db::scalar(db, QStringLiteral("SELECT 1 FROM \"Spielplan\" WHERE \"PlanID\" = ? LIMIT 1"), {planId}).isValid();
}

bool planHasResult(int planId)
{
    const QSqlDatabase db = db::connection(Global().DivisionDataDir);
    // Uses the same test for a played match as repairResultTexts; the two conditions must be
    // changed together.
    return db::scalar(db, QStringLiteral("SELECT 1 FROM \"Spielplan\" WHERE \"PlanID\" = ? "
                                         "AND (\"ToreV1\" >= 0 OR \"ToreV1\" = -7 OR \"ToreV2\" = -7) LIMIT 1"),
                      {planId})
        .isValid();
}

bool pairingKeysPresent()
{
    const QString folder = Global().PairingKeyDir;
    // Opening a missing database would create it: look for the file first.
    if (!QFileInfo::exists(db::databaseFile(folder)))
        return false;
    return db::tableExists(db::connection(folder), QStringLiteral("SchlID"));
}

void deleteUnnamedClubs()
{
    const QSqlDatabase db = db::connection(Global().MasterDataDir);
    // Only NULL counts as unnamed; a club whose name is an empty string stays.
    db::exec(db, QStringLiteral("DELETE FROM \"Vereine\" WHERE \"VereinName\" IS NULL"));
}

void deletePlanRows(int planId)
{
    // The tables whose rows carry the plan's number in "PlanID". A further table of this kind has
    // to be added here, or its rows outlive the plan.
    static const char* const planTables[] = {
        "Spielplan",   "StVereine", "StSpieler",  "Termine",   "Anforderung",    "Bericht",
        "GelbSperren", "GRSperren", "PSpielFrei", "Sperren",   "Urteile",        "Verlegungen",
        "WertText",    "Auswechslungen", "Fairverein", "Torschuetzen", "Tabellen"};
    QSqlDatabase db = db::connection(Global().DivisionDataDir);
    db::Transaction tx(db);
    // The plan's own row is keyed by "IDNr", so it needs its own statement outside the loop.
    db::exec(db, QStringLiteral("DELETE FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    // A table name cannot be a bound parameter, so it is quoted into the text; the plan number is
    // bound.
    for (const char* t : planTables)
        db::exec(db, QStringLiteral("DELETE FROM %1 WHERE \"PlanID\" = ?").arg(db::quoteIdent(QString::fromLatin1(t))),
                 {planId});
    tx.commit();
}

void deleteActivationLeftovers()
{
    const GlobalContext& g = Global();
    removeIgnoringCase(g.ReportDir, QStringLiteral("VNX_Schiri1.rpt"));
    removeIgnoringCase(g.TempFilesDir, QStringLiteral("Test.CSV"));
    removeIgnoringCase(g.TempFilesDir, QStringLiteral("Update.CSV"));
}

void copyHtmlArrows()
{
    const GlobalContext& g = Global();
    for (const char* name : {"up.gif", "down.gif"}) {
        const QString src = g.ProgramDir + QLatin1String(name);
        if (!QFileInfo(src).isFile())
            continue;
        const QString dst = g.HtmlDir + QLatin1String(name);
        // QFile::copy does not overwrite, so the old copy has to go first. As the source was
        // checked before, a missing source leaves the old copy in place.
        QFile::remove(dst);
        QFile::copy(src, dst); // the pages only look worse without them
    }
}

void deleteCloseLeftovers()
{
    const QString temp = Global().TempFilesDir;
    removeIgnoringCase(temp, QStringLiteral("Update.CSV"));
    removeIgnoringCase(temp, QStringLiteral("TEST.CSV"));
    removeIgnoringCase(temp, QStringLiteral("Test_VNX.CSV"));
}

void deleteUpdateLeftovers()
{
    const QString temp = Global().TempFilesDir;
    // Test.CSV is left alone here, unlike in deleteCloseLeftovers.
    removeIgnoringCase(temp, QStringLiteral("Test_VNX.CSV"));
    removeIgnoringCase(temp, QStringLiteral("Update.CSV"));
}

} // namespace vnx

namespace vnx {

MainWindowContext& MainContext()
{
    // Created on the first call and returned by reference, so a change made by one window is seen
    // by the others.
    static MainWindowContext ctx;
    return ctx;
}

} // namespace vnx
