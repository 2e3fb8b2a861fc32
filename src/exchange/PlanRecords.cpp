/*
 * Fixes the shape of the plan records and writes a stored plan out as such records. One table of
 * layouts drives the SELECT lists, the encoding and, through registration, the reader, so a
 * field's position is decided in one place. An export reads the plan over the division connection
 * inside one transaction and passes each record to the writer it was given, which also supplies
 * the master data. The kind of file selects the content: appointments have a short sequence of
 * their own, SSP adds player data and judgments on request, and the remaining kind carries the
 * standings instead.
 */
#include "exchange/PlanRecords.h"

#include "core/Connections.h"
#include "exchange/ExchangeRead.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vnx::exchange {

namespace {

using VK = ValueKind;

// One letter per value kind keeps the layouts readable, and it decides how a missing value is
// written: B and D give "0", while N, C and F leave the field empty.
RecordField T(const char* c) { return {c, VK::Text}; }
RecordField X(const char* c) { return {c, VK::Escaped}; }
RecordField D(const char* c) { return {c, VK::Date}; }
RecordField B(const char* c) { return {c, VK::Bool}; }
RecordField N(const char* c) { return {c, VK::Number}; }
RecordField C(const char* c) { return {c, VK::Currency}; }
RecordField F(const char* c) { return {c, VK::Float}; }

// Layouts made here share the two-TAB line ending and leave shortFields at 0, so none of them has
// a short form.
RecordDef plan(const char* tag, const char* table, std::vector<RecordField> fields)
{
    return {tag, table, LineEnd::TwoTabs, std::move(fields)};
}

const std::vector<RecordDef>& defs()
{
    // Built once and not changed afterwards, so pointers to the entries stay valid after
    // registration. Two orders carry meaning. The entries must follow the PlanRecord enumerators,
    // because planRecordDef() uses the enumerator as index. The fields of a layout are numbered by
    // position, so inserting one in the middle changes the file format and shifts numbers used in
    // code, such as PID 7, 20 and 24, URTEIL 3 and GRSP 11.
    static const std::vector<RecordDef> d = {
        plan("PID", "PlanID",
             {T("Bezeichnung"), N("Vereine"), N("Spieltage"), B("Kontrolle"), T("Spielzeit"), D("Erstellt"), T("PlanTyp"),
              T("StaffelTyp"), B("Dreipunkte"), N("Spieldauer"), B("Archiv"), N("ErsteSpielNr"), N("Aufsteiger"),
              N("Absteiger"), X("Endetext1"), T("Lizenz"), N("Altersstufe"), N("Spielklasse"), T("Geschlecht"),
              N("AnzSpiele"), N("Relegation"), N("RelegationAbstieg"), B("Tordifferenz"), N("LfdNrStaffelleiter"),
              T("KreisNr"), T("VerbandNr"), T("Kennung"), B("Senioren"), B("Junioren"), B("Frauen"), B("Maedchen"),
              T("Schluesselname")}),
        plan("STV", "StVereine",
             {N("StaffNr"), T("StammNr"), T("Name"), N("Abzug"), B("AusserKon"), N("KorrTore"), N("KorrGegen"),
              T("Sortier"), B("SpielGem"), N("SchluesselNr")}),
        plan("SPLAN", "Spielplan",
             {N("Spieltag"),    N("Verein1"),      N("Verein2"),      T("Verein1Stamm"), T("Verein2Stamm"),
              N("ToreV1"),      N("ToreV2"),       N("Tore90V1"),     N("Tore90V2"),     N("ToreHzV1"),
              N("ToreHzV2"),    T("SchiriNr"),     T("PlatzNr"),      T("Linie1"),       T("Linie2"),
              D("Datum"),       D("DatumAngesetzt"), T("Zeit"),       B("Wertung"),      B("WertDruck"),
              T("ErgText"),     T("Zusatz"),       N("SpielNr"),      N("SpielNrRueck"), N("SpielNrAnzeige"),
              C("SchiriKosten"), N("Zuschauer"),   N("FPGelbHeim"),   N("FPGRHeim"),     N("FPRotHeim"),
              N("FPZeitHeim"),  N("FPExtraHeim"),  N("FPGelbAusw"),   N("FPGRAusw"),     N("FPRotAusw"),
              N("FPZeitAusw"),  N("FPExtraAusw"),  B("WertOpt"),      N("ToreV1Orig"),   N("ToreV2Orig"),
              N("ToreV1Wert"),  N("GToreV1Wert"),  N("ToreV2Wert"),   N("GToreV2Wert"),  N("PktV1"),
              N("PktV2"),       B("Ausg"),         N("PokalHeim"),    N("PokalAusw"),    N("Spielart"),
              X("BText"),       B("Geprueft")}),
        plan("TERM", "Termine",
             {N("Spieltag"), T("Typ"), D("Datum"), T("Zeit"), T("Bezeichnung"), T("spielfrei"), D("DatumBis")}),
        plan("PSPF", "PSpielFrei", {N("Runde"), N("VereinStaff"), T("VereinStamm")}),
        plan("FAIRV", "Fairverein",
             {N("Spieltag"), N("VStaff"), N("Gelb"), N("GR"), N("Rot"), N("Zeit"), B("Zuschauer"), B("NichtAntreten"),
              B("Abbruch")}),
        plan("VERL", "Verlegungen",
             {N("SpielNr"), D("DatumAlt"), D("DatumNeu"), T("ZeitAlt"), T("ZeitNeu"), B("Erledigt"), T("Bemerkung")}),
        plan("WERT", "WertText", {N("SpielNr"), X("WText")}),
        plan("STSP", "StSpieler",
             {T("Spielzeit"), T("Passnummer"), T("VereinStamm"), N("VereinStaff"), T("Name"), T("Vorname"), D("GebDat"),
              D("SpielBerPflicht"), D("SpielBerFreund"), D("SperreVon"), D("SperreBis"), N("WarGesperrt"),
              N("NochGesperrt"), N("Einsaetze"), N("Tore"), N("Gelb"), N("GelbRot"), N("Rot"), N("Zeit"), F("Note"),
              B("Aktiv"), D("SpBerEnde")}),
        plan("BER", "Bericht",
             {N("BerichtLfdNr"), N("SpielNr"), T("Passnummer"), T("VereinStamm"), N("VereinStaff"), T("Spielzeit"),
              N("Rueckennummer"), B("Eingesetzt"), B("Eingewechselt"), B("Ausgewechselt"), B("SpielFuehrer"), B("Gelb"),
              B("GelbRot"), B("Rot"), B("Zeit"), N("Tore"), B("PassFehlt"), B("BildFehlt"), B("PassAnforderung"),
              B("Spielberechtigt"), T("HeimAusw"), B("Gesperrt"), N("MinutenGespielt"), N("MinAus"), N("MinEin"),
              N("MinRot"), N("MinGR"), N("MinVerletzt"), T("GrundRot"), N("Vorarbeit"), B("NichtGemeldet")}),
        plan("PASS", "Anforderung",
             {T("Passnummer"), N("VereinStaff"), D("Datum"), D("Frist"), B("Bild"), B("Pass"), B("Erledigt"), N("SpielNr")}),
        plan("AUSW", "Auswechslungen",
             {N("SpielNr"), N("Minute"), B("HeimAusw"), T("PassNrEin"), N("SpStaffEin"), T("PassNrAus"), N("SpStaffAus"),
              T("VereinStamm"), N("VereinStaff")}),
        plan("GELB", "GelbSperren",
             {N("SpielNr"), T("Passnummer"), T("SpielerName"), T("VereinStamm"), N("VereinStaff"), T("Verein"),
              N("AnzahlGelb"), B("Erledigt"), N("AusgesetztSpielNr"), T("Saison")}),
        plan("SPERR", "Sperren", {N("ULfdNr"), T("UNummer"), T("Passnummer"), N("SpielNr"), D("Datum"), T("Spiel")}),
        plan("GRSP", "GRSperren",
             {N("SpielNr"), N("SpielNrAnzeige"), T("PassNr"), T("VereinNr"), T("Staffelname"), T("Spielzeit"), T("Spiel"),
              T("Verein"), D("Datum"), B("erledigt"), N("PlanIDAusgesetzt"), D("DatumAusgesetzt"), N("SpielNrAusgesetzt"),
              T("SpielAusgesetzt"), T("StaffelAusgesetzt")}),
        plan("TOR", "Torschuetzen",
             {N("SpielNr"), T("Passnummer"), N("SpielerStaff"), T("VereinStamm"), N("VereinStaff"), B("Heim"), N("TorNr"),
              N("Minute"), N("Torart"), B("Eigentor"), T("Vorarbeit")}),
        plan("URTEIL", "Urteile",
             {N("ULfdNr"), B("Urteil"), T("UNummer"), D("UDatum"), T("Passnummer"), T("VereinStamm"), N("VereinStaff"),
              N("SpielNr"), D("SperreVon"), D("SperreBis"), N("SperreSpiele"), C("KostenDM"), C("KostenEuro"), X("Grund"),
              B("Gedruckt"), B("Erledigt"), T("SpielerName"), T("Verein"), T("Staffel"), T("Spiel"), D("Spieldatum"),
              N("KatalogNr"), N("SpieleNochGesperrt"), T("Spielart"), T("Verein1Stamm"), T("Verein2Stamm"),
              N("SpielNrAnzeige"), T("Spielzeit")}),
        plan("TAB", "Tabellen",
             {N("Verein"), N("Spieltag"), N("Platz"), N("PlatzVor"), N("GSpiele"), N("GGew"), N("GUnent"), N("GVerl"),
              N("GTore"), N("GGegen"), N("GPlus"), N("GMinus"), N("HSpiele"), N("HGew"), N("HUnent"), N("HVerl"),
              N("HTore"), N("HGegen"), N("HPlus"), N("HMinus"), N("ASpiele"), N("AGew"), N("AUnent"), N("AVerl"),
              N("ATore"), N("AGegen"), N("APlus"), N("AMinus"), F("GTorquotient"), F("HTorquotient"),
              F("ATorquotient")}),
        plan("ANS", "Spielplan",
             {N("SpielNr"), T("Verein1Stamm"), T("Verein2Stamm"), T("SchiriNr"), T("Linie1"), T("Linie2")}),
    };
    return d;
}

// Columns in layout order, so column i of a result row belongs to def.fields[i].
QString selectList(const RecordDef& def)
{
    QStringList cols;
    for (const RecordField& f : def.fields)
        cols << db::quoteIdent(QString::fromLatin1(f.column));
    return cols.join(QLatin1String(", "));
}

// One plan's export: the plan key bound in every statement.
class PlanWriter {
public:
    // The writer is kept by reference and must outlive this object. The plan's tables are read
    // over the division connection, master data over the writer's own database.
    PlanWriter(MasterRecordWriter& w, const PlanExportOptions& o) : m_w(w), m_o(o), m_db(divisionDb()) {}

    void run(ListRows* registrationRows);

private:
    // Every row of the plan in the table, in the given order, as records of the layout.
    void records(PlanRecord type, const char* order);
    // Takes the full plan layout or the one shortened for appointments.
    void pid(const RecordDef& def);
    QStringList stringColumn(const QString& sql);
    // The referees of the plan's matches, each once: SchiriNr, then new ones of Linie1, then of Linie2.
    QStringList referees();
    // Distinct club numbers other than "0" of the referees' six club fields.
    QStringList refereeClubs(const QStringList& refs);
    void writeReferees(const QStringList& refs);

    MasterRecordWriter& m_w;
    PlanExportOptions m_o;
    QSqlDatabase m_db;
};

// The statement must have two placeholders, the plan first and then the lower limit "0". The limit
// is text: under a condition "column > ?" a stored "0" falls out and "12" stays.
QStringList PlanWriter::stringColumn(const QString& sql)
{
    QStringList out;
    QSqlQuery q = db::exec(m_db, sql, {m_o.planId, QStringLiteral("0")});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// The order goes into the statement as raw SQL, so it must be a literal with its column names
// already quoted. The orders passed in end with rowid, which gives rows with equal keys a fixed
// sequence.
void PlanWriter::records(PlanRecord type, const char* order)
{
    const RecordDef& def = planRecordDef(type);
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"PlanID\" = ? ORDER BY %3")
                            .arg(selectList(def), db::quoteIdent(QString::fromLatin1(def.table)), QString::fromLatin1(order));
    QSqlQuery rows = db::exec(m_db, sql, {m_o.planId});
    QStringList fields;
    const int n = def.fieldCount();
    while (rows.next()) {
        fields.clear();
        // Encoded here by each field's kind, because writeEncoded() takes finished texts, as many
        // as the layout has fields.
        for (int i = 0; i < n; ++i)
            fields << encodeValue(def.fields[size_t(i)].kind, rows.value(i));
        m_w.out().writeEncoded(def, fields);
    }
}

void PlanWriter::pid(const RecordDef& def)
{
    // Counted in the same transaction that later reads the match rows, so the number agrees with
    // the records in the file.
    const qint64 matches = db::scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {m_o.planId}).toLongLong();
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT %1 FROM \"PlanID\" WHERE \"IDNr\" = ?").arg(selectList(def)), {m_o.planId});
    // The plan row is the first record in both branches of run(), so a plan that is gone stops the
    // export before anything of it is written.
    if (!q.next())
        throw db::DbError(QStringLiteral("Der Spielplan ist nicht mehr gespeichert."));
    QStringList fields;
    for (int i = 0; i < def.fieldCount(); ++i)
        fields << encodeValue(def.fields[size_t(i)].kind, q.value(i));
    // Index 19 is field 20, "AnzSpiele", and index 23 is field 24, "LfdNrStaffelleiter". Both
    // layouts passed in have them at these places.
    fields[19] = QString::number(matches); // counted, whatever AnzSpiele holds
    fields[23] = QStringLiteral("0");      // the division leader's row means nothing to the receiver
    m_w.out().writeEncoded(def, fields);
}

QStringList PlanWriter::referees()
{
    // Each person once, where he first appears: a referee who also runs a line elsewhere would
    // otherwise be written twice with all his absences, and the receiver reads them twice.
    QStringList all;
    // Example: "SchiriNr" yields 12 and 15, "Linie1" yields 15 and 20. The second 15 is already in
    // the list, so the result is 12, 15, 20. The column name replaces both %1 in the statement.
    for (const char* field : {"SchiriNr", "Linie1", "Linie2"})
        // "Above 0" as text: empty and NULL drop out too.
        for (const QString& n : distinctNumbers(stringColumn(QStringLiteral("SELECT \"%1\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"%1\" > ?")
                                                                 .arg(QString::fromLatin1(field)))))
            if (!all.contains(n))
                all << n;
    return all;
}

// The list comes from referees() and holds no number twice, so nothing is checked again here.
void PlanWriter::writeReferees(const QStringList& refs)
{
    for (const QString& r : refs)
        m_w.WriteRefereeRecords(r, std::nullopt);
}

// One prepared statement on the master database, run again for each referee. A number without a
// master row adds no clubs; where several rows match apart from case, the lowest rowid is taken.
QStringList PlanWriter::refereeClubs(const QStringList& refs)
{
    QSqlQuery q(m_w.database());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT \"SRVerein\", \"SRVerein1\", \"SRVerein2\", \"SRVerein3\", \"SRVerein4\", \"SRVerein5\" "
                                       "FROM \"Schiri\" WHERE \"SRNummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1");
    if (!q.prepare(sql))
        throw db::DbError(db::statementErrorText(m_w.database().databaseName(), 0, q.lastError().text(), sql));
    QStringList clubs;
    for (const QString& r : refs) {
        q.bindValue(0, r);
        if (!q.exec())
            throw db::DbError(db::statementErrorText(m_w.database().databaseName(), 0, q.lastError().text(), sql));
        if (q.next())
            for (int i = 0; i < 6; ++i) {
                // NULL becomes empty text, so the test below drops NULL, empty and "0" alike.
                const QString c = q.value(i).toString();
                if (!c.isEmpty() && c != QLatin1String("0"))
                    clubs << c;
            }
        // Ends the read before the next number is bound to the same statement.
        q.finish();
    }
    // A club shared by two referees, or named in several columns of one, is returned once.
    return distinctNumbers(clubs);
}

void PlanWriter::run(ListRows* registrationRows)
{
    const bool sas = m_o.kind == ExchangeKind::SAS;
    const bool ssp = m_o.kind == ExchangeKind::SSP;
    // Appointments: the shortened plan row, the ANS records, the referees and then the referees'
    // clubs. The branch returns, so nothing of the plan export below applies to it.
    if (sas) {
        pid(sasPlanIdDef());
        records(PlanRecord::ANS, "rowid");
        const QStringList refs = referees();
        writeReferees(refs);
        for (const QString& c : refereeClubs(refs))
            m_w.WriteClubRecord(c);
        m_w.writeCollectedDistricts();
        return;
    }

    pid(planRecordDef(PlanRecord::PID));
    // Read separately because pid() hands nothing back. A plan without a district gets no district
    // record at this point.
    const QString district = db::scalar(m_db, QStringLiteral("SELECT \"KreisNr\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {m_o.planId}).toString();
    if (!district.isEmpty())
        m_w.WriteDistrictRecord(district);

    struct PlanClub {
        QString no;
        bool joint;
    };
    // Read completely before any club is written, because the list is gone through twice. The
    // inner block ends the query before the writer starts its own work.
    std::vector<PlanClub> clubs;
    {
        QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT \"StammNr\", \"SpielGem\" FROM \"StVereine\" WHERE \"PlanID\" = ? ORDER BY rowid"),
                               {m_o.planId});
        while (q.next())
            clubs.push_back({q.value(0).toString(), q.value(1).toBool()});
    }
    for (const PlanClub& c : clubs)
        m_w.WriteClubRecord(c.no);
    // A second pass, so the joint-team records follow all of the plan's club records instead of
    // being mixed among them. It is skipped when the writer counts no joint teams.
    if (ssp && m_w.jointTeamCount() > 0)
        for (const PlanClub& c : clubs)
            if (c.joint)
                m_w.WriteJointTeamRecords(c.no);
    records(PlanRecord::STV, "rowid");
    // Follows the club records here, and again after the referees and after the pitch owners. A
    // new group of club records needs this call after it as well.
    m_w.writeCollectedDistricts();

    // Player records need both the SSP kind and the option; they come from the plan's registration
    // list.
    if (ssp && m_o.playerData) {
        PlayerFilter f;
        f.fromRegistrationList = true;
        f.planId = m_o.planId;
        ListRows rows = PlayerRows(f);
        // Cells 0 and 5 of a list row are what the player record is written from. value() gives an
        // empty text where a row is shorter, so no index check is needed.
        for (const QStringList& r : rows)
            m_w.WritePlayerRecord(r.value(0), r.value(5));
        // Moved out after the loop, when the rows are no longer used here, which saves the caller
        // a second query. The pointer may be null, and without player data its target stays as it
        // was.
        if (registrationRows)
            *registrationRows = std::move(rows);
    }

    records(PlanRecord::SPLAN, "\"Spieltag\", \"SpielNr\", rowid");
    // Taken from the match rows just written, so the officials named in SPLAN records are the ones
    // whose records follow.
    const QStringList refs = referees();
    writeReferees(refs);
    // The other plan kind gets the referees but not the records of their clubs.
    if (ssp)
        for (const QString& c : refereeClubs(refs))
            m_w.WriteClubRecord(c);
    m_w.writeCollectedDistricts();

    // Pitches with the name of their owning club; then the owners.
    const QStringList pitches = distinctNumbers(
        stringColumn(QStringLiteral("SELECT \"PlatzNr\" FROM \"Spielplan\" WHERE \"PlanID\" = ? AND \"PlatzNr\" > ?")));
    QStringList owners;
    {
        const QSqlDatabase& master = m_w.database();
        for (const QString& p : pitches) {
            // The LEFT JOIN keeps a pitch whose owner is missing from the club table; the name is
            // then NULL and is passed on as empty text. The ORDER BY together with LIMIT 1 settles
            // which row counts when a number is stored more than once.
            QSqlQuery q = db::exec(master,
                                   QStringLiteral("SELECT p.\"PlVerein\", v.\"VereinName\" FROM \"Platz\" p LEFT JOIN \"Vereine\" v "
                                                  "ON v.\"VNr\" = p.\"PlVerein\" COLLATE NOCASE "
                                                  "WHERE p.\"PlNummer\" = ? COLLATE NOCASE ORDER BY p.rowid, v.rowid LIMIT 1"),
                                   {p});
            if (!q.next())
                continue; // gone from the master data: no record
            const QString owner = q.value(0).toString();
            m_w.WritePitchRecord(p, q.value(1).toString());
            if (!owner.isEmpty() && owner != QLatin1String("0"))
                owners << owner;
        }
    }
    // One club can own several of the pitches, so the collected numbers are reduced before their
    // records are written.
    for (const QString& o : distinctNumbers(owners))
        m_w.WriteClubRecord(o);
    m_w.writeCollectedDistricts();

    records(PlanRecord::TERM, "\"Spieltag\", rowid");
    records(PlanRecord::PSPF, "\"Runde\", rowid");
    // The kinds part here. An SSP file without player data ends after the WERT records, and the
    // other kind gets the stored standings in their place.
    if (ssp) {
        records(PlanRecord::FAIRV, "\"Spieltag\", \"VStaff\", rowid");
        records(PlanRecord::VERL, "\"SpielNr\", rowid");
        records(PlanRecord::WERT, "\"SpielNr\", rowid");
        if (m_o.playerData) {
            for (PlanRecord r : {PlanRecord::STSP, PlanRecord::BER, PlanRecord::PASS, PlanRecord::AUSW, PlanRecord::GELB, PlanRecord::SPERR})
                records(r, "rowid");
            // The table can be absent, and a SELECT on it would end the export. The import makes
            // the same test.
            if (db::tableExists(m_db, QStringLiteral("GRSperren")))
                records(PlanRecord::GRSP, "rowid");
            records(PlanRecord::TOR, "rowid");
            // Judgments depend on both options, because this test sits inside the player-data
            // branch.
            if (m_o.judgments)
                records(PlanRecord::URTEIL, "rowid");
        }
    } else
        records(PlanRecord::TAB, "\"Spieltag\", \"Platz\", rowid");
}

} // namespace

// The enumerator is used directly as index, so it must have an entry in defs(). The reference
// stays valid for the rest of the run.
const RecordDef& planRecordDef(PlanRecord type)
{
    return defs()[size_t(type)];
}

const RecordDef& sasPlanIdDef()
{
    // A copy of the PID layout without its last field, "Schluesselname": 31 fields instead of 32.
    // Taking the field off the end leaves the numbers of all others unchanged, so code that
    // addresses fields by number works with both layouts. Static, because registration hands out
    // its address.
    static const RecordDef d = [] {
        RecordDef r = planRecordDef(PlanRecord::PID);
        r.fields.pop_back();
        return r;
    }();
    return d;
}

void registerPlanRecordDefs()
{
    // The initialiser of a local static runs once, so calling this function again registers
    // nothing a second time, even when calls come from several threads.
    static const bool once = [] {
        using K = ExchangeKind;
        // Goes by the number of enumerators and not by the size of defs(), so kPlanRecordCount has
        // to grow with a new record type.
        for (int t = 0; t < kPlanRecordCount; ++t) {
            const auto type = PlanRecord(t);
            const RecordDef* def = &planRecordDef(type);
            switch (type) {
            // The one type here with two layouts: appointment files are read with the shortened
            // plan row.
            case PlanRecord::PID:
                addExchangeRecordDef({K::SSP, K::MSP}, def);
                addExchangeRecordDef({K::SAS}, &sasPlanIdDef());
                break;
            case PlanRecord::STV:
            case PlanRecord::SPLAN:
            case PlanRecord::TERM:
            case PlanRecord::PSPF:
                addExchangeRecordDef({K::SSP, K::MSP}, def);
                break;
            // Standings go into the MSP kind alone. An SSP import calculates them from the
            // received matches instead.
            case PlanRecord::TAB:
                addExchangeRecordDef({K::MSP}, def);
                break;
            case PlanRecord::ANS:
                addExchangeRecordDef({K::SAS}, def);
                break;
            // Types without a case of their own belong to the SSP kind, for example FAIRV, WERT,
            // BER and URTEIL. A new enumerator ends up here too unless it gets its own case.
            default:
                addExchangeRecordDef({K::SSP}, def);
                break;
            }
        }
        return true;
    }();
    (void)once;
}

void WritePlanKind(MasterRecordWriter& w, const PlanExportOptions& options, ListRows* registrationRows)
{
    // One snapshot of the plan, its file lock taken once.
    db::Transaction snapshot(divisionDb());
    // PlanWriter reads over divisionDb() as well, which puts its queries inside this transaction.
    // The commit is reached only when the export ran through without an exception.
    PlanWriter(w, options).run(registrationRows);
    snapshot.commit();
}

// Key data of a plan without exporting it. An unknown identifier is not an error: the three texts
// keep their initial values and both counts come out as 0.
PlanFacts PlanFactsOf(int planId)
{
    PlanFacts f;
    const QSqlDatabase d = divisionDb();
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"Kennung\", \"VerbandNr\", \"KreisNr\" FROM \"PlanID\" WHERE \"IDNr\" = ?"), {planId});
    if (q.next()) {
        f.code = q.value(0).toString();
        f.association = q.value(1).toString();
        f.district = q.value(2).toString();
    }
    // A match day counts once and a NULL day not at all, while every match row counts: three
    // matches on days 1, 1 and 2 give matchDays 2 and matches 3.
    QSqlQuery c = db::exec(d, QStringLiteral("SELECT COUNT(DISTINCT \"Spieltag\"), COUNT(*) FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {planId});
    if (c.next()) {
        f.matchDays = c.value(0).toInt();
        f.matches = c.value(1).toInt();
    }
    return f;
}

} // namespace vnx::exchange
