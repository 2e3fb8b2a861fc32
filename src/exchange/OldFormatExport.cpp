/*
 * Turns one stored plan into the tab-separated text of the older programs and packs it into an
 * archive. One table of record layouts drives both the SELECT lists and the encoding, and the
 * writer then fills the fields that have no column. The whole text is built in memory, inside
 * transactions on the division and the master database, before writeOldFormat puts the payload on
 * disk, packs it and removes it again. writeOldFormat does not ask about an existing archive; that
 * question belongs to oldFormatMayWrite and has to come before it.
 */
#include "exchange/OldFormatExport.h"

#include "backup/BackupFile.h"
#include "core/Connections.h"
#include "core/Routines.h"
#include "exchange/ExchangeFile.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace vnx::exchange {

namespace {

using VK = ValueKind;

// The letter chosen here decides how oldValue encodes the column, not how the database stores it.
RecordField T(const char* c) { return {c, VK::Text}; }
RecordField D(const char* c) { return {c, VK::FullDate}; }
RecordField B(const char* c) { return {c, VK::Bool}; }
RecordField N(const char* c) { return {c, VK::Number}; }
// Filled by the writer.
RecordField W() { return {nullptr, VK::Text}; }

// Indexed by the value of OldRecord, so the entries must stay in the order of the enum. Positions
// inside a record count too: run() fills fields by fixed index, such as St 10 and 19, SG 0 and 2
// or P 9 to 12, and a field inserted before them means moving those indexes.
const std::vector<RecordDef>& defs()
{
    static const std::vector<RecordDef> d = {
        {"St", "PlanID", LineEnd::OneTab,
         {T("Bezeichnung"), N("Vereine"), N("Spieltage"), B("Kontrolle"), T("Spielzeit"), D("Erstellt"), T("PlanTyp"),
          T("StaffelTyp"), B("Dreipunkte"), N("Spieldauer"), W(), N("ErsteSpielNr"), N("Aufsteiger"), N("Absteiger"),
          T("EndeText"), T("Lizenz"), N("Altersstufe"), N("Spielklasse"), T("Geschlecht"), W(), N("Relegation"),
          N("RelegationAbstieg"), B("Tordifferenz"), T("KreisNr"), T("VerbandNr"), T("Kennung")}},
        {"V", "StVereine", LineEnd::OneTab,
         {N("StaffNr"), W(), T("Name"), N("Abzug"), B("AusserKon"), N("KorrTore"), N("KorrGegen"), T("Sortier")}},
        {"SG", "SpielGem", LineEnd::NoTab, {W(), T("Spielzeit"), W(), T("Vereinname"), T("VNr")}},
        {"P", "Spielplan", LineEnd::NoTab,
         {N("Spieltag"),   N("Verein1"),     N("Verein2"),    N("ToreV1"),         N("ToreV2"),     N("Tore90V1"),
          N("Tore90V2"),   N("ToreHzV1"),    N("ToreHzV2"),   W(),                 W(),             W(),
          W(),             D("Datum"),       D("DatumAngesetzt"), T("Zeit"),       B("Wertung"),    B("WertDruck"),
          T("ErgText"),    T("Zusatz"),      N("SpielNr"),    N("SpielNrRueck"),   N("Zuschauer"),  B("WertOpt"),
          N("ToreV1Orig"), N("ToreV2Orig"),  N("ToreV1Wert"), N("GToreV1Wert"),    N("ToreV2Wert"), N("GToreV2Wert"),
          N("PktV1"),      N("PktV2"),       B("Ausg"),       N("PokalHeim"),      N("PokalAusw"),  N("Spielart"),
          N("SpielNrAnzeige")}},
        {"T", "Termine", LineEnd::NoTab, {N("Spieltag"), T("Typ"), D("Datum"), T("Zeit"), T("Bezeichnung"), T("spielfrei")}},
        {"PS", "PSpielFrei", LineEnd::NoTab, {N("Runde"), N("VereinStaff")}},
    };
    return d;
}

// The older programs read every number field as a number: an empty one is written as 0.
QString oldValue(ValueKind kind, const QVariant& v)
{
    // NULL and an empty string both come back empty from numberText and so become "0"; the other
    // kinds keep what encodeValue gives, so an empty text stays empty.
    if (kind == VK::Number) {
        const QString n = numberText(v);
        return n.isEmpty() ? QStringLiteral("0") : n;
    }
    return encodeValue(kind, v);
}

// The layout's columns in field order (NULL for a field the writer fills), then extra columns.
QString selectList(const RecordDef& def, const QStringList& extra = {})
{
    // A field without a column still takes its place as NULL. That keeps result column i equal to
    // layout field i, which fieldsOf relies on, and puts the extra columns from index fieldCount()
    // on.
    QStringList cols;
    for (const RecordField& f : def.fields)
        cols << (f.column ? db::quoteIdent(QString::fromLatin1(f.column)) : QStringLiteral("NULL"));
    for (const QString& e : extra)
        cols << db::quoteIdent(e);
    return cols.join(QLatin1String(", "));
}

// Encodes the row the query stands on, so next() must have succeeded. Fields the writer fills come
// out empty here, and extra columns are left out; the caller reads those from the query itself.
QStringList fieldsOf(const RecordDef& def, const QSqlQuery& q)
{
    QStringList out;
    out.reserve(def.fieldCount());
    for (int i = 0; i < def.fieldCount(); ++i)
        out << oldValue(def.fields[size_t(i)].kind, q.value(i));
    return out;
}

// Good for one run() per object: m_text is never cleared, so a second run would append to the
// first text.
class OldFormatWriter {
public:
    explicit OldFormatWriter(int planId) : m_planId(planId), m_division(divisionDb()), m_master(masterDb()) {}

    QString run();

private:
    void line(OldRecord type, const QStringList& fields)
    {
        m_text += recordLine(oldRecordDef(type), fields);
        m_text += QLatin1String("\r\n");
    }
    QSqlQuery planRows(OldRecord type, const char* counter, const QStringList& extra = {});
    QSqlQuery prepared(const QString& sql);
    void bindAndRun(QSqlQuery& q, const QVariant& value);

    int m_planId;
    QSqlDatabase m_division, m_master;
    QString m_text;
};

// Only the plan number is bound. Table, columns and counter go into the SQL text, so counter has
// to be a fixed column name. The St record does not fit here because its table is keyed by IDNr,
// and run() reads it on its own.
QSqlQuery OldFormatWriter::planRows(OldRecord type, const char* counter, const QStringList& extra)
{
    const RecordDef& def = oldRecordDef(type);
    return db::exec(m_division,
                    QStringLiteral("SELECT %1 FROM %2 WHERE \"PlanID\" = ? ORDER BY \"%3\"")
                        .arg(selectList(def, extra), db::quoteIdent(QString::fromLatin1(def.table)), QString::fromLatin1(counter)),
                    {m_planId});
}

QSqlQuery OldFormatWriter::prepared(const QString& sql)
{
    QSqlQuery q(m_master);
    // Has to be set before the statement is prepared; the rows can then be walked with next()
    // only.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw db::DbError(db::statementErrorText(m_master.databaseName(), 0, q.lastError().text(), sql));
    return q;
}

// Binds the first placeholder only, so it suits statements with exactly one. A failure becomes a
// DbError, which writeOldFormat reports to the user.
void OldFormatWriter::bindAndRun(QSqlQuery& q, const QVariant& value)
{
    q.bindValue(0, value);
    if (!q.exec())
        throw db::DbError(db::statementErrorText(m_master.databaseName(), 0, q.lastError().text(), q.lastQuery()));
}

// The order of the passes matters: St yields the plan kind that decides on the PS records, and V
// collects the joint teams whose members SG writes.
QString OldFormatWriter::run()
{
    const RecordDef& st = oldRecordDef(OldRecord::St);
    QString planKind;
    {
        QSqlQuery q = db::exec(m_division, QStringLiteral("SELECT %1 FROM \"PlanID\" WHERE \"IDNr\" = ?").arg(selectList(st)), {m_planId});
        if (!q.next())
            throw db::DbError(QStringLiteral("Der Spielplan ist nicht mehr gespeichert."));
        QStringList f = fieldsOf(st, q);
        f[10] = QStringLiteral("0");
        // Counted, whatever AnzSpiele holds.
        f[19] = db::scalar(m_division, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {m_planId}).toString();
        // PlanTyp is field 6 of the St layout; if that field moves, this index has to follow, or
        // the choice of the PS records goes wrong.
        planKind = q.value(6).toString();
        line(OldRecord::St, f);
    }

    // slot is the encoded StaffNr of the team in this plan, number its StammNr as the plan stores
    // it.
    struct JointTeam {
        QString slot, number;
    };
    std::vector<JointTeam> joint;
    {
        const RecordDef& v = oldRecordDef(OldRecord::V);
        // Case is ignored, and of several matches the lowest rowid wins: a plan holding "ab1" gets
        // "AB1" when the master data spells it that way.
        QSqlQuery master = prepared(QStringLiteral("SELECT \"VNr\" FROM \"Vereine\" WHERE \"VNr\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"));
        QSqlQuery q = planRows(OldRecord::V, "Zaehler", {QStringLiteral("StammNr"), QStringLiteral("SpielGem")});
        // The extra columns follow the eight V fields: StammNr is column 8 and SpielGem column 9.
        const int stammNr = v.fieldCount(), spielGem = stammNr + 1;
        while (q.next()) {
            QStringList f = fieldsOf(v, q);
            const QVariant no = q.value(stammNr);
            bindAndRun(master, no);
            // The master's spelling; "0" when the club is not in the master data.
            f[1] = master.next() ? plainText(master.value(0).toString()) : QStringLiteral("0");
            // Closes the result before the next club number is bound; the value has already been
            // copied into f.
            master.finish();
            const bool isJoint = q.value(spielGem).toBool();
            f[7] += isJoint ? QStringLiteral("SG") : QStringLiteral("0");
            if (isJoint)
                joint.push_back({f[0], no.toString()});
            line(OldRecord::V, f);
        }
    }

    if (!joint.empty()) {
        const RecordDef& sg = oldRecordDef(OldRecord::SG);
        QSqlQuery q = prepared(QStringLiteral("SELECT %1 FROM \"SpielGem\" WHERE \"VNr\" = ? ORDER BY \"LfdNr\"").arg(selectList(sg, {QStringLiteral("Hauptverein")})));
        for (const JointTeam& j : joint) {
            // One prepared statement serves all joint teams. A number without member rows simply
            // writes no SG record.
            bindAndRun(q, j.number);
            while (q.next()) {
                QStringList f = fieldsOf(sg, q);
                // Repeats field 0 of the team's V record, which ties the member to its team within
                // the plan.
                f[0] = j.slot;
                // Hauptverein is the extra column behind the five SG fields, at index 5.
                f[2] = q.value(sg.fieldCount()).toBool() ? QStringLiteral("HV") : QStringLiteral("0");
                line(OldRecord::SG, f);
            }
            q.finish();
        }
    }

    // PS must stay last: for a plan of another kind the break ends the whole loop, so a record
    // type placed behind it would be dropped as well.
    for (const auto& [type, counter] : {std::pair{OldRecord::P, "Zaehler"}, std::pair{OldRecord::T, "LfdNr"}, std::pair{OldRecord::PS, "LfdNr"}}) {
        if (type == OldRecord::PS && planKind != QLatin1String("P"))
            break;
        const RecordDef& def = oldRecordDef(type);
        QSqlQuery q = planRows(type, counter);
        while (q.next()) {
            QStringList f = fieldsOf(def, q);
            // These four fields have no column and count as text, so oldValue does not turn their
            // NULL into "0"; it is done here.
            if (type == OldRecord::P)
                for (int i = 9; i < 13; ++i)
                    f[i] = QStringLiteral("0");
            line(type, f);
        }
    }
    return m_text;
}

} // namespace

// The reference points into a static table and stays valid. The index is not checked, so a new
// enum value needs its layout at the same place.
const RecordDef& oldRecordDef(OldRecord type)
{
    return defs()[size_t(type)];
}

QString oldFormatMessageTitle()
{
    return QStringLiteral("Spielplan exportieren");
}

QString oldFormatTitle(const QString& planName, const QString& season)
{
    // Cuts by position: "2023/2024" gives "2023" and "2024" whatever the separator is. A season of
    // only "2023" leaves the second part empty.
    return planName + QStringLiteral(" - ") + season.mid(0, 4) + QLatin1Char('-') + season.mid(5, 4);
}

QString oldFormatBasePath(const QString& planName, const QString& season, const QString& folder)
{
    QString name = oldFormatTitle(planName, season);
    // The older programs run on Windows: what a Windows file name cannot hold goes too.
    for (QChar& c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("\"/\\,. :*?<>|").contains(c))
            c = QLatin1Char('_');
    // Blanks are already "_" at this point, so trimmed() takes off only other white space, such as
    // a no-break space. "Liga A" with "2023/2024" ends as "LIGA_A_-_2023-2024".
    name = UpperCaseName(name.trimmed());
    const QString dir = exchangeFolder(folder);
    const QString path = dir + name;
    // dir and name are joined without a separator. Were the final one missing from dir, the path
    // would lie in the parent folder, and this comparison would turn it into an empty result.
    if (name.isEmpty() || QFileInfo(path).absolutePath() != QDir(dir).absolutePath())
        return {};
    return path;
}

QByteArray oldFormatText(int planId)
{
    // Both transactions are open before the first query, so the plan and the master data are each
    // read in one state. When run() throws, the commits are skipped and ending the transactions is
    // left to these objects.
    db::Transaction division(divisionDb());
    db::Transaction master(masterDb());
    const QString text = OldFormatWriter(planId).run();
    master.commit();
    division.commit();
    return backup::toCp1252(text);
}

bool oldFormatMayWrite(const QString& basePath, bool overwrite)
{
    const QString archive = basePath + QStringLiteral(".PSE");
    // With overwrite set, neither the disk nor the user is asked; without it, the question appears
    // only for an archive that exists.
    if (overwrite || !QFileInfo::exists(archive)
        || dialogs().question(QStringLiteral("Eine Export-Datei mit dem Namen\n\n") + archive
                                  + QStringLiteral("\n\nexistiert bereits!\n\n\nSoll diese Datei überschrieben werden ?"),
                              false, oldFormatMessageTitle()))
        return true;
    dialogs().warning(QStringLiteral("Der Spielplan wurde nicht exportiert !"), oldFormatMessageTitle());
    return false;
}

bool writeOldFormat(const QString& basePath, int planId, const QString& title)
{
    const QString archive = basePath + QStringLiteral(".PSE");
    const QString payload = basePath + QStringLiteral(".psx");
    // Common way out of each failure. It removes only the payload, which may not exist yet, and
    // leaves the archive alone.
    const auto failed = [&](const QString& why) {
        QFile::remove(payload);
        dialogs().error(QStringLiteral("Die Exportdatei\n\n") + archive + QStringLiteral("\n\nkonnte nicht geschrieben werden.\n\n") + why,
                        oldFormatMessageTitle());
        return false;
    };
    QByteArray bytes;
    // A database error is reported before any file is written. Other exceptions pass on to the
    // caller.
    try {
        bytes = oldFormatText(planId);
    } catch (const db::DbError& e) {
        return failed(e.message());
    }
    QString error;
    if (!writePayloadFile(payload, bytes, error))
        return failed(error);
    if (!packPayload(payload, archive, title, error))
        return failed(error);
    // The result is ignored: the archive is complete by now, so a payload that cannot be deleted
    // does not count as a failed export.
    QFile::remove(payload);
    return true;
}

} // namespace vnx::exchange
