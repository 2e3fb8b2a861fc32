/*
 * Builds printable assignment letters and cards for the officials of a match, from database rows
 * read as plain text. The list readers turn match, address, referee and pitch tables into string
 * rows whose cell positions follow the column enums, and later steps pick cells by those enums.
 * From a match row a role and person number are chosen, and from referee or address rows the
 * person, sender and report recipient fields. The request builders then copy a filled LetterFields
 * into template formulas and write nothing back. Changes to a match or to the additional texts go
 * straight to the division database, so lists read earlier keep their old cells.
 */
#include "referees/AssignmentLetters.h"

#include "core/Connections.h"
#include "core/Routines.h"
#include "platform/GermanNames.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "referees/Appointments.h"

#include <QSqlQuery>

#include <map>
#include <optional>

namespace vnx::referees {

namespace {

// Runs a fixed statement without bound values. The SELECT must yield its columns in the order of
// the caller's enum, because a cell is later known by its position alone; each row gets exactly
// the requested number of cells.
std::vector<QStringList> readRows(const QSqlDatabase& db, const QString& sql, int columns)
{
    std::vector<QStringList> rows;
    QSqlQuery q = db::exec(db, sql);
    while (q.next()) {
        QStringList r;
        r.reserve(columns);
        for (int c = 0; c < columns; ++c)
            r << q.value(c).toString();
        rows.push_back(std::move(r));
    }
    return rows;
}

// A row shorter than the column yields an empty text instead of an out-of-range access, so an
// empty row gives empty fields.
QString cell(const QStringList& row, int c)
{
    return c < row.size() ? row[c] : QString();
}

// Just the empty text is replaced. A stored "00" stays as it is and still counts as set for
// IsSetNumber, while "0" counts as unset.
QString shownNumber(const QString& n)
{
    return n.isEmpty() ? QStringLiteral("0") : n;
}

} // namespace

// The cells are pushed in the order of LetterMatchCol, with the referee in the third place and the
// assistants last; ChooseRole and SerialRows depend on these positions. LSpielNr is the key that
// the stores expect as matchNo, whereas LNr is the number shown to people.
std::vector<QStringList> LetterMatchRows(int planId, const std::vector<Vereine>& clubs)
{
    // Slot 0 is no club, so with 12 entries the slots 1 to 11 give a name and anything else an
    // empty text.
    const auto clubName = [&](int slot) { return slot >= 1 && slot < int(clubs.size()) ? clubs[size_t(slot)].Name : QString(); };
    std::vector<QStringList> rows;
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"SpielNr\", COALESCE(\"SpielNrAnzeige\",0), COALESCE(\"SchiriNr\",''), COALESCE(\"PlatzNr\",''), "
                                          "\"DatumAngesetzt\", COALESCE(\"Zeit\",''), COALESCE(\"Verein1\",0), COALESCE(\"Verein2\",0), "
                                          "COALESCE(\"Linie1\",''), COALESCE(\"Linie2\",'') FROM \"Spielplan\" WHERE \"PlanID\" = ? ORDER BY \"SpielNr\""),
                           {planId});
    while (q.next()) {
        // The date is selected without COALESCE, unlike the other nullable columns, so that
        // isNoDate sees the stored value and can turn a missing date into an empty cell.
        const QVariant d = q.value(4);
        rows.push_back({q.value(0).toString(), q.value(1).toString(), shownNumber(q.value(2).toString()), q.value(3).toString(),
                        db::isNoDate(d) ? QString() : db::dateFromDb(d).toString(QStringLiteral("dd.MM.yyyy")), q.value(5).toString(),
                        clubName(q.value(6).toInt()), clubName(q.value(7).toInt()), shownNumber(q.value(8).toString()),
                        shownNumber(q.value(9).toString())});
    }
    return rows;
}

std::vector<QStringList> LetterAddressRows()
{
    QString cols;
    // The order of these names is the order of AddressCol, so a new field has to go to the same
    // place in both. COALESCE makes a NULL an empty text, and the separator is left out before the
    // first column.
    for (const char* f : {"AdrName", "AdrVorname", "AdrStrasse", "AdrPLZ", "AdrOrt", "AdrLfdNr", "AdrKreis", "AdrVerband", "AdrTelPriv",
                          "AdrTelGesch", "AdrTelFax", "AdrTelMobil", "AdrEMail"})
        cols += (cols.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("COALESCE(\"%1\",'')").arg(QLatin1String(f));
    return readRows(masterDb(),
                    QStringLiteral("SELECT %1 FROM \"Adressen\" ORDER BY \"AdrName\" COLLATE DE, \"AdrVorname\" COLLATE DE, \"AdrLfdNr\"").arg(cols),
                    AddressColCount);
}

std::vector<QStringList> LetterRefereeRows()
{
    // The nine columns stand in the order of RefereeListCol. SRLfdNr is not selected; it merely
    // gives referees with equal names a fixed order.
    return readRows(masterDb(),
                    QStringLiteral("SELECT COALESCE(\"SRNummer\",''), COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",''), "
                                   "COALESCE(\"SRStrasse\",''), COALESCE(\"SRPLZ\",''), COALESCE(\"SROrt\",''), COALESCE(\"SRTelefon1\",''), "
                                   "COALESCE(\"SRTelefon2\",''), COALESCE(\"SRAnrede\",'') FROM \"Schiri\" "
                                   "ORDER BY \"SRName\" COLLATE DE, \"SRVorname\" COLLATE DE, \"SRLfdNr\""),
                    RefereeListColCount);
}

std::vector<QStringList> LetterPitchRows()
{
    std::vector<QStringList> rows =
        readRows(masterDb(),
                 QStringLiteral("SELECT COALESCE(\"PlNummer\",''), COALESCE(\"PlBezeichnung\",''), COALESCE(\"PlStrasse\",''), "
                                "COALESCE(\"PlPLZ\",'') || ' ' || COALESCE(\"PlOrt\",'') FROM \"Platz\" ORDER BY \"PlBezeichnung\" COLLATE DE, \"PlLfdNr\""),
                 4);
    // The blank between postcode and town is added in SQL even when one of them is missing.
    // Trimming turns "12345 " into "12345" and a lone blank into an empty text.
    for (QStringList& r : rows)
        r[3] = r[3].trimmed();
    return rows;
}

// Scans from the top rather than by halving, since the lists are sorted with the DE collation and
// the comparison here is by character code. With "Adler", "Meier" the text "M" finds row 1, but
// "m" finds none because lower case sorts after upper case. An empty text stops at the first row.
int FindListRow(const std::vector<QStringList>& rows, int column, const QString& typed)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (QString::compare(cell(rows[i], column), typed, Qt::CaseSensitive) >= 0)
            return int(i);
    return -1;
}

// Decides which roles can be picked and whose number is shown. With referee "0", assistant 1 "17",
// assistant 2 "0" and Assistant2 checked, the choice falls back to Referee; that role is disabled
// too, so personNo stays empty and roleText is "Schiedsrichter".
RoleChoice ChooseRole(const QStringList& matchRow, Role checked)
{
    RoleChoice c;
    const QString numbers[3] = {cell(matchRow, LSchiri), cell(matchRow, LLinie1), cell(matchRow, LLinie2)};
    c.refereeEnabled = IsSetNumber(numbers[0]);
    c.assistant1Enabled = IsSetNumber(numbers[1]);
    c.assistant2Enabled = IsSetNumber(numbers[2]);
    c.checked = checked;
    // The fall-back goes to the referee even when he is unset, and never to the other assistant.
    if ((checked == Role::Assistant1 && !c.assistant1Enabled) || (checked == Role::Assistant2 && !c.assistant2Enabled))
        c.checked = Role::Referee;
    const bool enabled[3] = {c.refereeEnabled, c.assistant1Enabled, c.assistant2Enabled};
    // The role's value is used as an index, so both arrays must keep the order of the Role enum:
    // referee, assistant 1, assistant 2.
    const int i = int(c.checked);
    if (enabled[i])
        c.personNo = numbers[i];
    c.roleText = c.checked == Role::Referee ? QStringLiteral("Schiedsrichter") : QStringLiteral("Schiedsrichterassistent");
    return c;
}

// The separating blank is added only when the first name or postcode is present. Nothing is
// trimmed, so blanks in the parts are kept.
PersonFields PersonFromParts(const QString& salutation, const QString& name, const QString& firstName, const QString& street,
                             const QString& zip, const QString& town, const QString& phone1, const QString& phone2)
{
    PersonFields p;
    p.salutation = salutation;
    p.name = firstName.isEmpty() ? name : firstName + QLatin1Char(' ') + name;
    p.street = street;
    p.town = zip.isEmpty() ? town : zip + QLatin1Char(' ') + town;
    p.phonePrivate = phone1;
    p.phoneBusiness = phone2;
    return p;
}

PersonFields PersonOfReferee(const QString& refereeNo)
{
    // An empty number means nobody; without this return the query could pick up a referee row
    // stored with an empty number.
    if (refereeNo.isEmpty())
        return {};
    // The columns are selected in the parameter order of PersonFromParts. Numbers match regardless
    // of ASCII case, and among duplicates the row with the lowest rowid wins, the same rule
    // Gespann uses, so both name the same person.
    QSqlQuery q = db::exec(masterDb(),
                           QStringLiteral("SELECT COALESCE(\"SRAnrede\",''), COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",''), "
                                          "COALESCE(\"SRStrasse\",''), COALESCE(\"SRPLZ\",''), COALESCE(\"SROrt\",''), COALESCE(\"SRTelefon1\",''), "
                                          "COALESCE(\"SRTelefon2\",'') FROM \"Schiri\" WHERE \"SRNummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
                           {refereeNo});
    if (!q.next())
        return {};
    return PersonFromParts(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                           q.value(4).toString(), q.value(5).toString(), q.value(6).toString(), q.value(7).toString());
}

PersonFields PersonOfRefereeRow(const QStringList& r)
{
    return PersonFromParts(cell(r, RAnrede), cell(r, RName), cell(r, RVorname), cell(r, RStrasse), cell(r, RPLZ), cell(r, ROrt),
                           cell(r, RTel1), cell(r, RTel2));
}

// Just the exact text "0" counts as no pitch, which is also what storeMatchField writes for a
// blank one.
QString PitchFieldText(const QString& pitchNo)
{
    if (pitchNo == QLatin1String("0"))
        return {};
    return pitchNo + QStringLiteral("   ") + PitchName(pitchNo);
}

QString Sender::line() const
{
    return name + QStringLiteral(", ") + street + QStringLiteral(", ") + town;
}

// Trimming after the join drops the blank left by a missing first name or postcode. The district
// and association names are taken over as they stand.
Sender OwnSender()
{
    const GlobalContext& g = Global();
    Sender s;
    s.name = (g.OwnFirstName + QLatin1Char(' ') + g.OwnName).trimmed();
    s.street = g.OwnStreet.trimmed();
    s.town = (g.OwnPostCode + QLatin1Char(' ') + g.OwnTown).trimmed();
    s.phone = g.OwnPhone.trimmed();
    s.phoneBusiness = g.OwnPhoneBusiness.trimmed();
    s.fax = g.OwnFax.trimmed();
    s.mobile = g.OwnMobile.trimmed();
    s.email = g.OwnEMail.trimmed();
    s.district = g.OwnDistrictName;
    s.association = g.OwnAssociationName;
    return s;
}

// The values fill Recipient by position, so the order line, name, street, town, phone, fax must
// follow the struct. The same holds for RecipientFromAddress.
Recipient OwnRecipient()
{
    const Sender s = OwnSender();
    return {s.line(), s.name, s.street, s.town, s.phone, s.fax};
}

// The district and association cells go through a lookup to become names; the remaining fields are
// plain copies or joins of cells.
Sender SenderFromAddress(const QStringList& a)
{
    Sender s;
    s.name = cell(a, AVorname) + QLatin1Char(' ') + cell(a, AName);
    s.street = cell(a, AStrasse);
    s.town = cell(a, APLZ) + QLatin1Char(' ') + cell(a, AOrt);
    s.phone = cell(a, ATelPriv);
    s.phoneBusiness = cell(a, ATelGesch);
    s.fax = cell(a, AFax);
    s.mobile = cell(a, AMobil);
    s.email = cell(a, AEMail);
    s.district = DistrictName(cell(a, AKreis));
    s.association = AssociationName(cell(a, AVerband));
    return s;
}

// Builds the line in the same form as Sender::line, without the lookups for district and
// association that a full Sender would cost.
Recipient RecipientFromAddress(const QStringList& a)
{
    const QString name = cell(a, AVorname) + QLatin1Char(' ') + cell(a, AName);
    const QString town = cell(a, APLZ) + QLatin1Char(' ') + cell(a, AOrt);
    return {name + QStringLiteral(", ") + cell(a, AStrasse) + QStringLiteral(", ") + town, name, cell(a, AStrasse), town, cell(a, ATelPriv),
            cell(a, AFax)};
}

namespace {

// The column name is pasted into the SQL text because an identifier cannot be bound, so it must
// stay a constant from the two callers below. The value is trimmed for the emptiness test alone
// and stored untrimmed. When no match has the key, the subselect yields NULL, which equals no
// rowid, and nothing is updated.
void storeMatchField(const char* field, int planId, int matchNo, const QString& value)
{
    // One row, the first of the key, as the old edit-and-post did. No pitch or referee is "0",
    // as everywhere else a match is stored.
    db::exec(divisionDb(),
             QStringLiteral("UPDATE \"Spielplan\" SET \"%1\" = ? WHERE rowid = (SELECT rowid FROM \"Spielplan\" "
                            "WHERE \"PlanID\" = ? AND \"SpielNr\" = ? ORDER BY rowid LIMIT 1)")
                 .arg(QLatin1String(field)),
             {value.trimmed().isEmpty() ? QStringLiteral("0") : value, planId, matchNo});
}

} // namespace

void StoreMatchReferee(int planId, int matchNo, const QString& refereeNo)
{
    storeMatchField("SchiriNr", planId, matchNo, refereeNo);
}

void StoreMatchPitch(int planId, int matchNo, const QString& pitchNo)
{
    storeMatchField("PlatzNr", planId, matchNo, pitchNo);
}

QStringList AdditionalTexts()
{
    QStringList out;
    QSqlQuery q = db::exec(divisionDb(), QStringLiteral("SELECT COALESCE(\"Text\",'') FROM \"Auftext\" ORDER BY \"LfdNr\""));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Returns the list as stored, which can differ from the input: empty texts are gone and long ones
// are cut to 255 characters. A text of blanks is not empty and is kept.
QStringList StoreAdditionalTexts(const QStringList& texts)
{
    QStringList kept;
    for (const QString& t : texts)
        if (!t.isEmpty())
            kept << t.left(255);
    const QSqlDatabase d = divisionDb();
    // Opened before the DELETE and committed after the last INSERT, on the same connection, so
    // that the old texts and their replacements change together.
    db::Transaction tx(d);
    db::exec(d, QStringLiteral("DELETE FROM \"Auftext\""));
    for (const QString& t : kept)
        db::exec(d, QStringLiteral("INSERT INTO \"Auftext\" (\"Text\") VALUES (?)"), {t});
    tx.commit();
    return kept;
}

QString Gespann(const QString& refereeNo, const QString& assistant1No, const QString& assistant2No)
{
    // A referee without assistants is no team, so even a set referee number gives an empty text
    // here.
    if (!IsSetNumber(assistant1No) && !IsSetNumber(assistant2No))
        return {};
    // Reads from the master database at each call, once per set number. An empty optional means no
    // such referee, which differs from a referee whose name fields are empty.
    const auto surnameFirst = [](const QString& no) -> std::optional<QString> {
        QSqlQuery q = db::exec(masterDb(),
                               QStringLiteral("SELECT COALESCE(\"SRName\",''), COALESCE(\"SRVorname\",'') FROM \"Schiri\" "
                                              "WHERE \"SRNummer\" = ? COLLATE NOCASE ORDER BY rowid LIMIT 1"),
                               {no});
        if (!q.next())
            return std::nullopt;
        return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
    };
    QString text;
    if (IsSetNumber(refereeNo))
        if (auto n = surnameFirst(refereeNo))
            text = QStringLiteral("Schiedsrichter: ") + *n;
    const QString labels[2] = {QStringLiteral("Assistent 1: "), QStringLiteral("Assistent 2: ")};
    const QString numbers[2] = {assistant1No, assistant2No};
    for (int i = 0; i < 2; ++i) {
        if (!IsSetNumber(numbers[i]))
            continue;
        // The comma depends on text already present, so a team without a referee starts directly
        // with its first assistant. A full entry reads like "Schiedsrichter: Meier Anna, Assistent
        // 1: Kurz Jan".
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        if (auto n = surnameFirst(numbers[i]))
            text += labels[i] + *n;
    }
    return text;
}

QString CardBackDate(const QDate& d)
{
    if (!d.isValid())
        return {};
    // Qt counts Monday as 1 up to Sunday as 7, unlike WeekdayNumber, which starts with Sunday. The
    // day is padded to two digits, so 7 becomes "07", and the full stops after the day and month
    // names come from this pattern.
    return QStringLiteral("%1., %2. %3. %4")
        .arg(GermanDayName(d.dayOfWeek()))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(GermanMonthName(d.month()))
        .arg(d.year());
}

// Sender, extra text and confirmation are set for every letter. A blank form gets empty texts for
// the person, while the match formulas are not set at all.
report::ReportRequest LetterRequest(const LetterFields& f)
{
    report::ReportRequest r(report::reportFile(QLatin1String(kLetterTemplate)), QStringLiteral("Spiel- / Schiedsrichterauftrag drucken"));
    r.toPrinter = f.serialPrint;
    report::Section& m = r.main;
    m.setFormula("AbsVornameName", f.sender.name)
        .setFormula("AbsStrasse", f.sender.street)
        .setFormula("AbsOrt", f.sender.town)
        .setFormula("AbsTelPriv", f.sender.phone)
        .setFormula("AbsTelGesch", f.sender.phoneBusiness)
        .setFormula("AbsFax", f.sender.fax)
        .setFormula("AbsMobil", f.sender.mobile)
        .setFormula("AbsEMail", f.sender.email)
        .setFormula("AbsVerband", f.sender.association)
        .setFormula("AbsKreis", QStringLiteral("Kreis ") + f.sender.district)
        .setFormula("Zusatztext", f.extraText);
    m.setFormula("SchiriAnrede", f.blankForm ? QString() : f.salutation)
        .setFormula("SchiriName", f.blankForm ? QString() : f.name)
        .setFormula("SchiriStrasse", f.blankForm ? QString() : f.street)
        .setFormula("SchiriOrt", f.blankForm ? QString() : f.town);
    if (!f.blankForm) {
        // The cup sentence has its own wording; the two league kinds share one, such as "Sie sind
        // als Schiedsrichter des Meisterschaftsspiels der Staffel", with the "s" added here. For
        // another kind Text1 is not set.
        if (f.matchKind == QLatin1String("Pokalspiel"))
            m.setFormula("Text1", QStringLiteral("Sie sind als ") + f.role + QStringLiteral(" des Spieles des Pokalwettbewerbs"));
        else if (f.matchKind == QLatin1String("Meisterschaftsspiel") || f.matchKind == QLatin1String("Verbandsspiel"))
            m.setFormula("Text1", QStringLiteral("Sie sind als ") + f.role + QStringLiteral(" des ") + f.matchKind + QStringLiteral("s der Staffel"));
        // Besides copying fields this step queries the database, because Gespann looks up the
        // names by number while the request is built.
        m.setFormula("Staffelname", f.planName)
            .setFormula("Staffelname1", f.planName)
            .setFormula("Text2", QStringLiteral("Spielnr.: ") + f.matchNo + QStringLiteral(",    ") + f.match)
            .setFormula("Text3", QStringLiteral("am  ") + f.dateText + QStringLiteral("  um  ") + f.time + QStringLiteral(" Uhr eingeteilt."))
            .setFormula("Text4", QStringLiteral("Austragungsort:  ") + f.pitch)
            .setFormula("SpielNr", f.matchNo)
            .setFormula("Spiel", f.match)
            .setFormula("Datum", f.dateText)
            .setFormula("Zeit", f.time)
            .setFormula("Platz", f.pitch)
            .setFormula("Gespann", Gespann(f.refereeNo, f.assistant1No, f.assistant2No));
    }
    m.setFormula("Bestaetigung", f.confirmation);
    if (f.withReportRecipient)
        m.setFormula("BerichtAn", f.reportLine);
    return r;
}

// The formula names belong to the card template and differ from the letter's, for example AbsName
// instead of AbsVornameName. On a blank form the person formulas are left unset, where the letter
// sets them empty.
report::ReportRequest CardRequest(const LetterFields& f)
{
    report::ReportRequest r(report::reportFile(QLatin1String(kCardTemplate)), QStringLiteral("Spiel- / Schiedsrichterauftrag drucken"));
    r.toPrinter = f.serialPrint;
    report::Section& m = r.main;
    m.setFormula("Bestaetigung", f.confirmation)
        .setFormula("AbsName", f.sender.name)
        .setFormula("AbsStrasse", f.sender.street)
        .setFormula("AbsOrt", f.sender.town)
        .setFormula("ZusatzText", f.extraText);
    if (!f.blankForm) {
        // The card takes the clubs separately and any match kind with an added "s", so
        // "Pokalspiel" becomes "Pokalspiels". Its sentence follows refereeChecked, not the role
        // text used by the letter.
        m.setFormula("Staffelname", f.planName)
            .setFormula("Spielart", f.matchKind + QLatin1Char('s'))
            .setFormula("Datum", f.dateText)
            .setFormula("Zeit", f.time)
            .setFormula("SchiriName", f.name)
            .setFormula("SchiriStrasse", f.street)
            .setFormula("SchiriOrt", f.town)
            .setFormula("Heim", f.homeName)
            .setFormula("Ausw", f.awayName)
            .setFormula("Platz", f.pitch)
            .setFormula("SpielNr", f.matchNo)
            .setFormula("SchiriTelPriv", f.phonePrivate)
            .setFormula("SchiriTelGesch", f.phoneBusiness)
            .setFormula("Text1", f.refereeChecked ? QStringLiteral("Sie sind als Schiedsrichter des") : QStringLiteral("Sie sind als SR-Assistent des"));
    }
    // The card has a formula for each part of the recipient, filled from the recipient struct; the
    // letter prints the single reportLine instead.
    if (f.withReportRecipient)
        m.setFormula("BerichtName", f.recipient.name)
            .setFormula("BerichtStrasse", f.recipient.street)
            .setFormula("BerichtOrt", f.recipient.town)
            .setFormula("BerichtTel", f.recipient.phone)
            .setFormula("BerichtFax", f.recipient.fax);
    return r;
}

report::ReportRequest AssignmentRequest(const LetterFields& f)
{
    return f.cardMode ? CardRequest(f) : LetterRequest(f);
}

// Address and match data are switched by the two parameters independently; blankForm and
// serialPrint are not consulted here.
report::ReportRequest CardBackRequest(const LetterFields& f, bool withAddress, bool withMatchData)
{
    report::ReportRequest r(report::reportFile(QLatin1String(kCardBackTemplate)), QStringLiteral("Spielauftragskarte Rückseite"));
    report::Section& m = r.main;
    m.setFormula("Kreis", QStringLiteral("Kreis ") + f.sender.district)
        .setFormula("AbsName", f.sender.name)
        .setFormula("AbsStrasse", f.sender.street)
        .setFormula("AbsOrt", f.sender.town)
        .setFormula("AbsTel", f.sender.phone)
        .setFormula("AbsFax", f.sender.fax);
    if (withAddress)
        m.setFormula("SRAnrede", f.salutation).setFormula("SRName", f.name).setFormula("SRStrasse", f.street).setFormula("SROrt", f.town);
    if (withMatchData) {
        m.setFormula("Spielklasse", f.planName).setFormula("Heim", f.homeName).setFormula("Gast", f.awayName).setFormula("Ort", f.pitch);
        // Both tests are needed: dateText is empty when the field holds no date, whatever the date
        // member contains, and the printed text is formed from the date member, not from dateText.
        if (!f.dateText.isEmpty() && f.date.isValid())
            m.setFormula("Dat", CardBackDate(f.date));
        if (!f.time.isEmpty())
            m.setFormula("Zeit", f.time + QStringLiteral(" Uhr"));
    }
    m.setFormula("Bestaetigung", f.confirmation);
    return r;
}

// Returns row indexes, not match numbers. Displayed numbers 12, 10, 12, 30 with the range 10 to 12
// give the rows 1, 0: number 10 first, then the first row with 12.
std::vector<int> SerialRows(const std::vector<QStringList>& rows, int from, int to)
{
    std::vector<int> out;
    if (to < from)
        return out;
    std::map<int, int> firstOf; // displayed number -> first row
    for (size_t i = 0; i < rows.size(); ++i) {
        bool ok = false;
        // A cell that is not a whole number is skipped. A match without a displayed number was
        // read as 0 and is therefore found only by a range that includes 0.
        const int n = cell(rows[i], LNr).toInt(&ok);
        // The map orders by displayed number, since the rows come in SpielNr order, and emplace
        // leaves an existing entry alone, so the first row of a repeated number stays.
        if (ok && n >= from && n <= to)
            firstOf.emplace(n, int(i));
    }
    for (const auto& [n, i] : firstOf)
        out.push_back(i);
    return out;
}

} // namespace vnx::referees
