// The plan kinds: record bytes written by hand, the sequences of .SSP, .MSP and .SAS over one
// small plan, and that what is written reads back.
#include "ExchangeFixture.h"

#include "core/Global.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "exchange/PlanRecords.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Seeds master data and one small plan, next to a second plan whose rows must not leak into the
// output. Tests let run() write a kind into memory and then compare the record sequence or,
// through line(), single records. The expected strings depend on the rows of SetUp(), so a row
// changed there means new expectations in several tests.
class PlanRecordsTest : public test::ExchangeTest {
protected:
    // Several rows go in out of order (pitch P1 before P0, matchday 2 before 1, table place 2
    // before 1), so the expected sequences show sorting and not the order of insertion.
    void SetUp() override
    {
        ExchangeTest::SetUp();
        district(QStringLiteral("0"), QStringLiteral("kein Kreis"));
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        district(QStringLiteral("2"), QStringLiteral("Süd"));
        district(QStringLiteral("3"), QStringLiteral("West"));
        // Club "0" exists as a row and owns pitch P0, yet no expected sequence holds a V 0: the
        // number means no assignment and must not be followed.
        club(QStringLiteral("0"), QStringLiteral("keine Zuordnung"), QStringLiteral("0"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        club(QStringLiteral("10"), QStringLiteral("TuS Zehn"), QStringLiteral("2"));
        // Club 300 is not in the plan itself. A V 300 can come only through referees 77 and 88 or
        // pitch P1, and K 3 only through this club.
        club(QStringLiteral("300"), QStringLiteral("FC West"), QStringLiteral("3"));
        referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("100"), QStringLiteral("300")});
        referee(QStringLiteral("88"), QStringLiteral("Linie"), {QStringLiteral("300")});
        insertRow(masterDb(), QStringLiteral("SR_Ausfall"), {{"SRNummer", "88"}, {"DatumVon", "2026-09-01"}, {"Grund", "Urlaub"}});
        insertRow(masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlBezeichnung", "Sportpark"}, {"PlVerein", "300"}});
        insertRow(masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P0"}, {"PlBezeichnung", "Stadion"}, {"PlVerein", "0"}});
        insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "123"}, {"Verein", "100"}, {"Name", "Müller"}, {"Vorname", "Jan"}});

        const QSqlDatabase d = divisionDb();
        // AnzSpiele is 99 although three matches follow, and LfdNrStaffelleiter is 7; neither
        // value turns up in the expected PID line. Endetext1 holds CR, LF and TAB to exercise the
        // escaping.
        insertRow(d, QStringLiteral("PlanID"),
                  {{"Bezeichnung", "Kreisliga A"}, {"Vereine", 2}, {"Spieltage", 2}, {"Kontrolle", true}, {"Spielzeit", "2026/2027"},
                   {"Erstellt", "2026-07-01"}, {"PlanTyp", "S"}, {"StaffelTyp", "L"}, {"Dreipunkte", true}, {"Spieldauer", 90},
                   {"ErsteSpielNr", 1}, {"Aufsteiger", 1}, {"Absteiger", 2}, {"Endetext1", "Ende\r\nGruß\tx"},
                   {"Lizenz", "Hans Leiter"}, {"Altersstufe", 3}, {"Spielklasse", 4}, {"Geschlecht", "M"}, {"AnzSpiele", 99},
                   {"Relegation", 0}, {"Tordifferenz", true}, {"LfdNrStaffelleiter", 7}, {"KreisNr", "0"}, {"VerbandNr", "9"},
                   {"Kennung", "KLA"}, {"Senioren", true}, {"Junioren", false}, {"Maedchen", false}, {"Schluesselname", "14er"}});
        // The id is read back as the highest IDNr. This must happen before the second plan is
        // inserted, or m_plan would name that one.
        m_plan = db::scalar(d, QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
        insertRow(d, QStringLiteral("PlanID"), {{"Bezeichnung", "Andere"}, {"Spielzeit", "2026/2027"}});
        // Relies on consecutive ids: the second plan gets the number right after m_plan.
        const int other = m_plan + 1;
        // The plan's own flag on club 100 without a joint team in the master data: no SG.
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", m_plan}, {"StaffNr", 1}, {"StammNr", "100"}, {"Name", "SV Nord I"}, {"SpielGem", true}});
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", m_plan}, {"StaffNr", 2}, {"StammNr", "10"}, {"Name", "TuS Zehn"}});
        // Same StaffNr as the plan's first club, but under the other plan: without a filter on
        // PlanID a third STV would appear.
        insertRow(d, QStringLiteral("StVereine"), {{"PlanID", other}, {"StaffNr", 1}, {"StammNr", "300"}});
        // Referee 88 is a linesman here and the referee of the next match, yet the sequences
        // expect a single SR 88.
        match(1, 1, "77", "88", {}, "P1", {{"BText", "a\r\nb\tc"}, {"SchiriKosten", 12.5}, {"Datum", "2026-08-30"}, {"Zeit", "15:00"}});
        match(2, 2, "88", "0", QVariant(), "P0", {});
        // Referee "0" and pitch "0" must bring no SR and no P. The NULL linesmen differ from "0":
        // in ANS a NULL gives an empty field, a "0" stays 0.
        match(1, 3, "0", {}, {}, "0", {});
        // Would raise the match count in PID from 3 to 4 if matches were counted across plans.
        insertRow(d, QStringLiteral("Spielplan"), {{"PlanID", other}, {"Spieltag", 1}, {"SpielNr", 1}, {"SchiriNr", "99"}});
        insertRow(d, QStringLiteral("Termine"), {{"PlanID", m_plan}, {"Spieltag", 2}, {"Typ", "S"}, {"DatumBis", "2026-09-07"}});
        insertRow(d, QStringLiteral("Termine"), {{"PlanID", m_plan}, {"Spieltag", 1}, {"Typ", "S"}, {"Datum", "2026-08-30"}, {"Zeit", "15:00"}, {"Bezeichnung", "1. Spieltag"}});
        // Rows with nothing but the plan id are enough to show that a table yields its record and
        // at which place. Their keys stay empty, hence expected entries such as "FAIRV " with a
        // trailing blank.
        const QVariantMap planRow{{"PlanID", m_plan}};
        for (const char* t : {"PSpielFrei", "Fairverein", "Verlegungen", "WertText", "Bericht", "Anforderung", "Auswechslungen",
                              "GelbSperren", "Sperren", "GRSperren", "Torschuetzen", "Urteile"})
            insertRow(d, QString::fromLatin1(t), planRow);
        insertRow(d, QStringLiteral("StSpieler"), {{"PlanID", m_plan}, {"Passnummer", "123"}, {"VereinStaff", 1}, {"Name", "Müller"}, {"Note", 2.25}});
        insertRow(d, QStringLiteral("StSpieler"), {{"PlanID", m_plan}, {"Passnummer", "999"}, {"VereinStaff", 2}, {"Name", "Abel"}});
        insertRow(d, QStringLiteral("Tabellen"), {{"PlanID", m_plan}, {"Verein", 2}, {"Spieltag", 1}, {"Platz", 2}});
        // 4/3 has no finite decimal form, so this row shows after how many digits the TAB record
        // stops.
        insertRow(d, QStringLiteral("Tabellen"), {{"PlanID", m_plan}, {"Verein", 1}, {"Spieltag", 1}, {"Platz", 1}, {"GTorquotient", 4.0 / 3}});
    }
    // Club 1 plays club 2 in each match. The fixed columns are merged into the caller's map and
    // win over equal keys there, so "more" can add columns but not change these.
    void match(int day, int no, const QVariant& ref, const QVariant& line1, const QVariant& line2, const QVariant& pitch, QVariantMap more)
    {
        more.insert({{"PlanID", m_plan}, {"Spieltag", day}, {"SpielNr", no}, {"Verein1", 1}, {"Verein2", 2},
                     {"Verein1Stamm", "100"}, {"Verein2Stamm", "10"}, {"SchiriNr", ref}, {"Linie1", line1}, {"Linie2", line2},
                     {"PlatzNr", pitch}});
        insertRow(divisionDb(), QStringLiteral("Spielplan"), more);
    }
    // Uses the short form for MSP and the full form for the other kinds, as the tests expect. With
    // rows left at nullptr no registration list is gathered.
    PayloadWriter run(ExchangeKind kind, bool players = true, bool judgments = true, ListRows* rows = nullptr)
    {
        PayloadWriter out(QStringLiteral("d"));
        MasterRecordWriter w(out, kind == ExchangeKind::MSP ? RecordForm::Short : RecordForm::Full, masterDb());
        WritePlanKind(w, {kind, m_plan, players, judgments}, rows);
        return out;
    }
    // Returns the nth record with this tag, counted from 0, or an empty string if there are fewer.
    // The TAB in the prefix keeps "S" from matching SR or SPLAN, and "P" from matching PID.
    QString line(const PayloadWriter& p, const QString& tag, int nth = 0)
    {
        // nth counts down only on lines whose tag matches, because && skips the decrement for the
        // others.
        for (const QString& l : recordLines(p))
            if (l.startsWith(tag + QLatin1Char('\t')) && nth-- == 0)
                return l;
        return {};
    }
    int m_plan = 0;
};

// K 0 is the plan's own district. V 100 stands before V 10 because the clubs follow their StaffNr,
// not their number. K 1 and K 2 are the districts of these two clubs.
const QStringList kSspHead{"PID Kreisliga A", "K 0", "V 100", "V 10", "STV 1", "STV 2", "K 1", "K 2"};
// Records repeat across blocks: the referees bring V 100 again, pitch P1 brings V 300 a second
// time, and each block of clubs is followed by the districts collected so far, so K 1 and K 2
// return with K 3 added.
const QStringList kSspMiddle{"SPLAN 1", "SPLAN 1", "SPLAN 2", "SR 77", "SR 88", "SRA 88", "V 100", "V 300",
                             "K 1", "K 2", "K 3", "P P0", "P P1", "V 300", "K 1", "K 2", "K 3", "TERM 1", "TERM 2",
                             "PSPF ", "FAIRV ", "VERL ", "WERT "};

TEST_F(PlanRecordsTest, SspSequenceWithAndWithoutPlayerDataAndJudgments)
{
    const QStringList players{"STSP ", "STSP ", "BER ", "PASS ", "AUSW ", "GELB ", "SPERR ", "GRSP ", "TOR "};
    // The registration list's player 999 is missing in the master data: no S for it.
    ListRows rows;
    EXPECT_EQ(tagsAndKeys(run(ExchangeKind::SSP, true, true, &rows)),
              kSspHead + QStringList{"S 123"} + kSspMiddle + players + QStringList{"URTEIL "});
    ASSERT_EQ(rows.size(), 2u);
    // Abel comes first although inserted after Müller and with the higher pass number, so the list
    // is ordered by name. VereinStaff 2 is resolved to club number 10 and the name from the plan.
    EXPECT_EQ(rows[0], (QStringList{"999", "Abel", "", "", "10", "TuS Zehn"}));
    EXPECT_EQ(rows[1].value(5), QStringLiteral("SV Nord I"));
    EXPECT_EQ(tagsAndKeys(run(ExchangeKind::SSP, true, false)), kSspHead + QStringList{"S 123"} + kSspMiddle + players);
    // Judgments depend on the player data: with players off, URTEIL is missing too although
    // judgments is true, and so is S 123.
    EXPECT_EQ(tagsAndKeys(run(ExchangeKind::SSP, false, true)), kSspHead + kSspMiddle);
    // Without the yellow-red suspensions' table its records are left out, nothing else.
    db::dropTable(divisionDb(), QStringLiteral("GRSperren"));
    QStringList withoutGrsp = players;
    withoutGrsp.removeAll(QStringLiteral("GRSP "));
    EXPECT_EQ(tagsAndKeys(run(ExchangeKind::SSP, true, false)), kSspHead + QStringList{"S 123"} + kSspMiddle + withoutGrsp);
}

TEST_F(PlanRecordsTest, SspPlayerRecordCarriesTheClubNameOfThePlan)
{
    const QStringList s = line(run(ExchangeKind::SSP), QStringLiteral("S")).split(QLatin1Char('\t'));
    // The plan calls club 100 "SV Nord I", the master data "SV Nord"; field 22 must hold the
    // plan's name.
    EXPECT_EQ(s.value(22), QStringLiteral("SV Nord I"));
}

TEST_F(PlanRecordsTest, MspShortRecordsStandingsInOrderNoPlayerOrReportRecords)
{
    const PayloadWriter p = run(ExchangeKind::MSP);
    // Short club records collect no districts, so K 0 of the plan is the sole K. The referees'
    // clubs are left out as well; V 300 stands here as owner of pitch P1.
    EXPECT_EQ(tagsAndKeys(p), (QStringList{"PID Kreisliga A", "K 0", "V 100", "V 10", "STV 1", "STV 2", "SPLAN 1", "SPLAN 1",
                                           "SPLAN 2", "SR 77", "SR 88", "SRA 88", "P P0", "P P1", "V 300",
                                           "TERM 1", "TERM 2", "PSPF ", "TAB 1", "TAB 2"}));
    EXPECT_EQ(line(p, QStringLiteral("V")), QStringLiteral("V\t100\tSV Nord\t"));
    EXPECT_EQ(line(p, QStringLiteral("P")), QStringLiteral("P\tP0\tStadion\t0\t"));
    EXPECT_EQ(line(p, QStringLiteral("SR")), QStringLiteral("SR\t77\t\tPfeiff\t\t"));
    // The ratio 4/3 is written with 15 significant digits and a decimal comma.
    EXPECT_EQ(line(p, QStringLiteral("TAB")).split(QLatin1Char('\t')).value(29), QStringLiteral("1,33333333333333"));
}

TEST_F(PlanRecordsTest, SasAppointmentsFullRecordsWithoutThePlansDistrict)
{
    const PayloadWriter p = run(ExchangeKind::SAS);
    // The plan's district "0" is not written; V 0 never collects a district.
    EXPECT_EQ(tagsAndKeys(p), (QStringList{"PID Kreisliga A", "ANS 1", "ANS 2", "ANS 3", "SR 77", "SR 88", "SRA 88",
                                           "V 100", "V 300", "K 1", "K 3"}));
    // Match 2 has "0" as first linesman and NULL as second: the first is written as 0, the second
    // as an empty field, and two TABs close the record.
    EXPECT_EQ(line(p, QStringLiteral("ANS"), 1), QStringLiteral("ANS\t2\t100\t10\t88\t0\t\t\t"));
    EXPECT_EQ(line(p, QStringLiteral("ANS"), 2), QStringLiteral("ANS\t3\t100\t10\t0\t\t\t\t"));
    // Full referee record without the list's club name: 35 fields and one TAB.
    EXPECT_EQ(line(p, QStringLiteral("SR")).count(QLatin1Char('\t')), 36);
    // The same count as for SR but for another reason: here 36 TABs precede 36 fields and none
    // follows.
    EXPECT_EQ(line(p, QStringLiteral("V")).count(QLatin1Char('\t')), 36); // full: no TAB after field 36
}

TEST_F(PlanRecordsTest, PlanIdLineCountsMatchesAndWritesNoLeader)
{
    // Field 20 is 3, the number of the plan's matches in Spielplan, and not the stored 99. In
    // field 15 CR becomes # while LF and TAB both become ~.
    const QString ssp = QStringLiteral("PID\tKreisliga A\t2\t2\t1\t2026/2027\t01.07.2026\tS\tL\t1\t90\t0\t1\t1\t2\tEnde#~Gruß~x\tHans Leiter\t3\t4\tM"
                                       "\t3\t0\t\t1\t0\t0\t9\tKLA\t1\t0\t0\t0");
    EXPECT_EQ(line(run(ExchangeKind::SSP), QStringLiteral("PID")), ssp + QStringLiteral("\t14er\t\t"));
    // SAS has 31 fields instead of 32: the key name "14er" is left out and the two closing TABs
    // move up.
    EXPECT_EQ(line(run(ExchangeKind::SAS), QStringLiteral("PID")), ssp + QStringLiteral("\t\t"));
    // A plan without matches: field 20 "0", and nothing that hangs on matches.
    db::exec(divisionDb(), QStringLiteral("DELETE FROM \"Spielplan\" WHERE \"PlanID\" = ?"), {m_plan});
    const PayloadWriter empty = run(ExchangeKind::SSP, false);
    EXPECT_EQ(line(empty, QStringLiteral("PID")).split(QLatin1Char('\t')).value(20), QStringLiteral("0"));
    for (const char* tag : {"SPLAN", "SR", "P"})
        EXPECT_TRUE(line(empty, QString::fromLatin1(tag)).isEmpty()) << tag;
}

TEST_F(PlanRecordsTest, MatchDateAndPlayerRecordBytes)
{
    const PayloadWriter p = run(ExchangeKind::SSP);
    const QStringList splan = line(p, QStringLiteral("SPLAN")).split(QLatin1Char('\t'));
    // Must stop the test on failure, since the checks below index the list directly.
    ASSERT_EQ(splan.size(), 55); // tag, 52 fields, two empty cells
    EXPECT_EQ(splan[0], QStringLiteral("SPLAN"));
    EXPECT_EQ(splan[12], QStringLiteral("77"));
    EXPECT_EQ(splan[13], QStringLiteral("P1"));
    EXPECT_EQ(splan[16], QStringLiteral("30.08.2026"));
    EXPECT_EQ(splan[17], QStringLiteral("0"));
    EXPECT_EQ(splan[26], QStringLiteral("12,50"));
    EXPECT_EQ(splan[51], QStringLiteral("a#~b~c"));
    EXPECT_EQ(splan[52], QStringLiteral("0"));
    EXPECT_EQ(splan[53], QString());
    EXPECT_EQ(splan[54], QString());
    // The third SPLAN is the match of day 2, seeded without costs. NULL gives an empty field, not
    // "0,00".
    EXPECT_EQ(line(p, QStringLiteral("SPLAN"), 2).split(QLatin1Char('\t'))[26], QString()); // no costs: empty
    EXPECT_EQ(line(p, QStringLiteral("TERM")), QStringLiteral("TERM\t1\tS\t30.08.2026\t15:00\t1. Spieltag\t\t0\t\t"));
    EXPECT_EQ(line(p, QStringLiteral("TERM"), 1), QStringLiteral("TERM\t2\tS\t0\t\t\t\t07.09.2026\t\t"));
    // The first STSP is Müller's, the row with the 2.25, so these records are not ordered by name
    // like the registration list.
    EXPECT_EQ(line(p, QStringLiteral("STSP")).split(QLatin1Char('\t')).value(20), QStringLiteral("2,25"));
    EXPECT_EQ(line(p, QStringLiteral("STV")), QStringLiteral("STV\t1\t100\tSV Nord I\t\t0\t\t\t\t1\t\t\t"));
    // Every plan record ends with two TABs.
    for (const QString& l : recordLines(p)) {
        // Master records are exempt because they end by their own rules: a full V has no closing
        // TAB, an S has one.
        const QString tag = l.section(QLatin1Char('\t'), 0, 0);
        if (!QStringList{"K", "V", "SG", "S", "SR", "SRA", "P"}.contains(tag))
            EXPECT_TRUE(l.endsWith(QLatin1String("\t\t"))) << l.toStdString();
    }
}

TEST_F(PlanRecordsTest, WrittenPlanFilesReadBackWhole)
{
    struct Case {
        ExchangeKind kind;
        RecordForm form;
    } cases[] = {{ExchangeKind::SSP, RecordForm::Full}, {ExchangeKind::MSP, RecordForm::Short}, {ExchangeKind::SAS, RecordForm::Full}};
    for (const Case& c : cases) {
        QString archive;
        // The archive name is filled in by the call and needed to open the file below, so a failed
        // write must end the test here.
        ASSERT_EQ(writeExchangeFile({c.kind, QStringLiteral("Plan"), QStringLiteral("Titel"), c.form},
                                    [&](MasterRecordWriter& w) { WritePlanKind(w, {c.kind, m_plan, true, true}); }, &archive),
                  ExportResult::Written);
        const ExchangeContent got = readExchangeFile(Global().ExchangeDir + archive);
        EXPECT_EQ(got.count(QStringLiteral("PID")), 1);
        // Fields count from 1 after the tag, so field 5 is the same season as cell 5 of the split
        // PID line.
        EXPECT_EQ(got.first(QStringLiteral("PID"))->field(5), QStringLiteral("2026/2027"));
        // SAS is the smallest of the three with 11 records (1 PID, 3 ANS, 2 SR, 1 SRA, 2 V, 2 K),
        // so a single lost record already fails there.
        EXPECT_GT(got.records.size(), 10u);
    }
}

TEST(PlanRecordDefs, EveryFieldIsAFieldOfItsTable)
{
    // The cast needs the PlanRecord values to run from 0 to kPlanRecordCount - 1 without gaps.
    for (int t = 0; t < kPlanRecordCount; ++t) {
        const RecordDef& def = planRecordDef(PlanRecord(t));
        const db::TableDef* table = db::findTableDef(QString::fromLatin1(def.table));
        // Ends the test on an unknown table, because the loop below dereferences the pointer.
        ASSERT_NE(table, nullptr) << def.tag;
        for (const RecordField& f : def.fields)
            EXPECT_NE(table->field(QString::fromLatin1(f.column)), nullptr) << def.tag << " " << f.column;
    }
    // The counts pin the layouts, since a dropped column would pass the loop above. 52 fields for
    // SPLAN agree with the 55 cells checked earlier: the tag, the fields and two empty cells.
    EXPECT_EQ(planRecordDef(PlanRecord::PID).fieldCount(), 32);
    EXPECT_EQ(sasPlanIdDef().fieldCount(), 31);
    EXPECT_EQ(planRecordDef(PlanRecord::SPLAN).fieldCount(), 52);
    EXPECT_EQ(planRecordDef(PlanRecord::BER).fieldCount(), 31);
    EXPECT_EQ(planRecordDef(PlanRecord::URTEIL).fieldCount(), 28);
    EXPECT_EQ(planRecordDef(PlanRecord::TAB).fieldCount(), 31);
}

} // namespace
