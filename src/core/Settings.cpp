/*
 * Moves the user's settings between one database row and the global context, and brings the loaded
 * plan's values along. Loading makes sure a row exists, copies its fields into the context, and
 * then derives what depends on them: the sender line, the names of the own district and
 * association, and the plan values. The full save and the single-field writers share one update
 * helper, which builds its statement from field names and values. Reader and writer both pick the
 * row with the lowest rowid, so they meet on the same one.
 */
#include "core/Settings.h"

#include "core/Global.h"
#include "core/PasswordHash.h"
#include "core/Tables.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QSqlRecord>

namespace vnx {

using namespace vnx::db;

namespace {

const QString kIni = QStringLiteral("Ini");

// The first settings row as read, with the defaults standing in for NULL and missing fields.
class IniRow {
public:
    // With an empty table the record stays empty and the rowid 0, so each field then reads as its
    // default.
    explicit IniRow(const QSqlDatabase& db)
    {
        QSqlQuery q = exec(db, QStringLiteral("SELECT rowid AS vnx_rowid, * FROM Ini ORDER BY rowid LIMIT 1"));
        if (q.next()) {
            m_record = q.record();
            m_rowid = q.value(0).toLongLong();
        }
    }
    qint64 rowid() const { return m_rowid; }

    // The column's presence and declared type decide what a NULL means. A NULL number loads as its
    // default, while a NULL Alpha or Memo goes through fromDb and is not replaced. A column
    // without a definition gives its raw value, or the default if it is NULL.
    QVariant value(const char* field) const
    {
        static const QVariantMap defaults = defaultIniRow();
        const QString name = QString::fromLatin1(field);
        const int i = m_record.indexOf(name); // without regard to case
        const QVariant raw = i >= 0 ? m_record.value(i) : QVariant();
        const FieldDef* f = iniTableDef().field(name);
        // A blank text is what the user left; a number or flag without value (a field an
        // upgrade added) and a field the row lacks read as their defaults.
        if (raw.isNull() && (i < 0 || !f || (f->type != FieldType::Alpha && f->type != FieldType::Memo)))
            return defaults.value(name);
        return f ? fromDb(*f, raw) : raw;
    }
    QString text(const char* field) const { return value(field).toString(); }
    int integer(const char* field) const { return value(field).toInt(); }
    bool flag(const char* field) const { return value(field).toBool(); }

private:
    QSqlRecord m_record;
    qint64 m_rowid = 0;
};

// The state of "no plan loaded". The promotion, relegation and division-leader values are reset
// here too, although readPlan does not fill them.
void clearPlanValues(GlobalContext& g)
{
    g.CurrentPlanID = 0;
    g.CurrentPlanType.clear();
    g.CurrentLeagueType.clear();
    g.CurrentPlanName.clear();
    g.CurrentSeason.clear();
    g.LoadedPlanSeason.clear();
    g.CurrentClubCount = 0;
    g.CurrentMatchdayCount = 0;
    g.CurrentThreePoints = false;
    g.CurrentPlanControlled = false;
    g.CurrentFirstMatchNo = 0;
    g.PromotedCount = 0;
    g.RelegatedCount = 0;
    g.PromotionPlayoffCount = 0;
    g.RelegationPlayoffCount = 0;
    g.CurrentDivisionLeader.clear();
}

// Compares the key without regard to ASCII case. Several matching rows tie in the sort, so the
// lowest rowid wins. The key is bound, whereas table and column names cannot be and are quoted
// into the text.
QString lookupName(const QSqlDatabase& db, const QString& table, const QString& keyField, const QString& nameField,
                   const QString& key)
{
    const QString k = quoteIdent(keyField);
    return scalar(db,
                  QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE ORDER BY %3 COLLATE NOCASE, rowid LIMIT 1")
                      .arg(quoteIdent(nameField), quoteIdent(table), k),
                  {key})
        .toString();
}

// Reads the loaded plan's row; false when no row holds the identifier.
bool readPlan(GlobalContext& g)
{
    // Zero or less stands for no plan and is settled before a connection is asked for.
    if (g.CurrentPlanID <= 0)
        return false;
    const QSqlDatabase db = connection(g.DivisionDataDir);
    QSqlQuery q = exec(db,
                       QStringLiteral("SELECT PlanTyp, Bezeichnung, Spielzeit, Vereine, Spieltage, StaffelTyp, Dreipunkte, "
                                      "Kontrolle, ErsteSpielNr FROM PlanID WHERE IDNr = ?"),
                       {g.CurrentPlanID});
    if (!q.next())
        return false;
    // Only the first character of the type is kept, as SaveSettings does when it writes the type
    // back.
    g.CurrentPlanType = q.value(0).toString().left(1);
    // The context keeps the name with single quotes, as loading the plan left it.
    g.CurrentPlanName = q.value(1).toString().replace(QLatin1Char('"'), QLatin1Char('\''));
    g.CurrentSeason = q.value(2).toString();
    g.LoadedPlanSeason = g.CurrentSeason;
    g.CurrentClubCount = q.value(3).toInt();
    g.CurrentMatchdayCount = q.value(4).toInt();
    g.CurrentLeagueType = q.value(5).toString().left(1);
    // Flags are compared with zero, so a stored -1 counts as true just as 1 does.
    g.CurrentThreePoints = q.value(6).toLongLong() != 0;
    g.CurrentPlanControlled = q.value(7).toLongLong() != 0;
    g.CurrentFirstMatchNo = q.value(8).toInt();
    // The club rows, not the stored number, size the club array.
    g.CurrentClubCount = scalar(db, QStringLiteral("SELECT COUNT(*) FROM StVereine WHERE PlanID = ?"), {g.CurrentPlanID}).toInt();
    return true;
}

} // namespace

// Can be called repeatedly: the count is taken each time, so a table that has a row gets no second
// one.
void EnsureSettingsRow()
{
    const QSqlDatabase db = connection(Global().MasterDataDir);
    if (rowCount(db, kIni) == 0)
        insertIniRow(db, {});
}

// Name and address are written with their separators in any case; the contact parts appear only
// when filled. With only a fax number 123 set, the line ends in ", Fax: 123". Built from the
// context, so the own data must be loaded first.
QString BuildSenderLine()
{
    const GlobalContext& g = Global();
    QString line = g.OwnFirstName + QLatin1Char(' ') + g.OwnName + QStringLiteral(", ") + g.OwnStreet + QStringLiteral(", ") +
                   g.OwnPostCode + QLatin1Char(' ') + g.OwnTown;
    const std::pair<const char*, const QString*> parts[] = {{", Tel. (p): ", &g.OwnPhone},
                                                            {", Tel. (g): ", &g.OwnPhoneBusiness},
                                                            {", Mobil: ", &g.OwnMobile},
                                                            {", Fax: ", &g.OwnFax},
                                                            {", EMail: ", &g.OwnEMail}};
    for (const auto& [label, value] : parts)
        if (!value->isEmpty())
            line += QString::fromLatin1(label) + *value;
    return line;
}

// The order matters: the own data must be in the context before the sender line and the name
// look-ups use it, and the plan identifier before readPlan does.
void LoadSettings()
{
    GlobalContext& g = Global();
    EnsureSettingsRow();
    const QSqlDatabase master = connection(g.MasterDataDir);
    {
        const IniRow row(master);
        // The identifier alone leads to the plan; readPlan then takes name, season and counts from
        // the plan's own row.
        g.CurrentPlanID = row.integer("StaffelPlanID");
#define VNX_LOAD_Text(field, ctx) g.ctx = row.text(#field);
#define VNX_LOAD_Int(field, ctx) g.ctx = row.integer(#field);
#define VNX_LOAD_Bool(field, ctx) g.ctx = row.flag(#field);
// The third entry of a list item is pasted onto VNX_LOAD_ and so picks the conversion. A new kind
// in the list needs a macro of that name here.
#define VNX_LOAD(field, ctx, kind) VNX_LOAD_##kind(field, ctx)
        VNX_INI_SETTINGS(VNX_LOAD)
#undef VNX_LOAD
#undef VNX_LOAD_Text
#undef VNX_LOAD_Int
#undef VNX_LOAD_Bool

        // An older installation kept the password itself: store its hash instead.
        if (!g.MasterDataPasswordHash.isEmpty() && !IsPasswordHash(g.MasterDataPasswordHash)) {
            // Context and row receive the same hash, and the rowid ties the update to the row just
            // read. An empty value means no password and is left empty.
            g.MasterDataPasswordHash = HashPassword(g.MasterDataPasswordHash);
            exec(master, QStringLiteral("UPDATE Ini SET Passwort = ? WHERE rowid = ?"), {g.MasterDataPasswordHash, row.rowid()});
        }
    }
    g.SenderLine = BuildSenderLine();
    // The file name is appended without a separator, so ProgramDir has to end with one.
    if (g.ReportBackgroundPicture.isEmpty())
        g.ReportBackgroundPicture = g.ProgramDir + QStringLiteral("Platz.JPG");

    // Cleared first, so that a name from an earlier load does not outlive a number that is now
    // empty.
    g.OwnDistrictName.clear();
    g.OwnAssociationName.clear();
    if (!g.OwnDistrictNo.isEmpty())
        g.OwnDistrictName = lookupName(master, QStringLiteral("Kreise"), QStringLiteral("Nummer"), QStringLiteral("Name"), g.OwnDistrictNo);
    if (!g.OwnAssociationNo.isEmpty())
        g.OwnAssociationName =
            lookupName(master, QStringLiteral("Verband"), QStringLiteral("VerbandNr"), QStringLiteral("VERBAND"), g.OwnAssociationNo);

    // Clearing touches the context only; the row keeps the old plan identifier until SaveSettings
    // writes the 0.
    if (!readPlan(g))
        clearPlanValues(g);
}

namespace {

// Writes the given fields of the first settings row (a missing row is added with its defaults).
void writeFirstRow(const std::vector<std::pair<const char*, QVariant>>& values)
{
    // Both lists grow in step, so the nth placeholder meets the nth value. The caller must pass at
    // least one field, as an UPDATE with nothing to set is not valid SQL.
    QStringList assignments;
    QVariantList binds;
    for (const auto& [field, v] : values) {
        // The definition is used without a null test, so each name passed in must be a field of
        // iniTableDef.
        const FieldDef* f = iniTableDef().field(QString::fromLatin1(field));
        assignments << quoteIdent(QString::fromLatin1(field)) + QStringLiteral(" = ?");
        binds << toDb(*f, v);
    }
    // Without a row the UPDATE would match nothing and the values would be lost silently.
    EnsureSettingsRow();
    exec(connection(Global().MasterDataDir),
         QStringLiteral("UPDATE Ini SET %1 WHERE rowid = (SELECT MIN(rowid) FROM Ini)").arg(assignments.join(QStringLiteral(", "))),
         binds);
}

} // namespace

// Overwrites the row with whatever the context holds, so LoadSettings must have filled it before.
// The plan fields are listed by hand and the others come from the same list that loading uses.
void SaveSettings()
{
    GlobalContext& g = Global();
    g.CurrentPlanName.replace(QLatin1Char('"'), QLatin1Char('\''));

    std::vector<std::pair<const char*, QVariant>> values = {
        {"StaffelPlanID", g.CurrentPlanID},
        {"StaffelPlantyp", g.CurrentPlanType.left(1)},
        {"Staffelname", g.CurrentPlanName},
        {"StaffelSpielzeit", g.CurrentSeason},
        {"StaffelVereine", g.CurrentClubCount},
        {"StaffelSpieltage", g.CurrentMatchdayCount},
        {"StaffelTyp", g.CurrentLeagueType.left(1)},
        {"StaffelDreipunkte", g.CurrentThreePoints},
        {"StaffelKontrolle", g.CurrentPlanControlled},
        {"StaffelErsteSpielNr", g.CurrentFirstMatchNo},
    };
    // The password and its page locks belong to the password window alone.
#define VNX_SAVE(field, ctx, kind)                                                                                      \
    if (qstrcmp(#field, "Passwort") != 0 && qstrcmp(#field, "PWWert") != 0)                                            \
        values.emplace_back(#field, QVariant(g.ctx));
    // Each list item becomes a name test and, if it passes, one entry. The kind is not needed
    // here, since QVariant takes its type from the context member.
    VNX_INI_SETTINGS(VNX_SAVE)
#undef VNX_SAVE
    writeFirstRow(values);
}

// Stores the text as given, without hashing it, and leaves the context unchanged.
void StoreMasterDataPassword(const QString& hash, int lockBits)
{
    writeFirstRow({{"Passwort", hash}, {"PWWert", lockBits}});
}

void StoreMasterDataStartPage(int page)
{
    writeFirstRow({{"StandardStammStart", page}});
}

// A call with only the plan flag set writes two fields, the date and the file. The values come
// from the context, so the caller must have updated them there first.
void StoreBackupRecord(bool plan, bool master, bool full)
{
    const GlobalContext& g = Global();
    std::vector<std::pair<const char*, QVariant>> values;
    if (plan)
        values.insert(values.end(), {{"SicherungStaffel", g.LastPlanBackupDate}, {"SicherungStaffelDatei", g.LastPlanBackupFile}});
    if (master)
        values.insert(values.end(), {{"SicherungStamm", g.LastMasterBackupDate}, {"SicherungStammDatei", g.LastMasterBackupFile}});
    if (full)
        values.insert(values.end(), {{"SicherungKomplett", g.LastFullBackupDate}, {"SicherungKomplettDatei", g.LastFullBackupFile}});
    // With no kind named there is nothing to set, and writeFirstRow needs at least one field.
    if (!values.empty())
        writeFirstRow(values);
}

} // namespace vnx
