// Which rows become records for the master-data kinds, and in which order.
#include "ExchangeFixture.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Runs marked rows through WriteMasterKind against a small master database and compares the tags
// and keys that come out, in order. The fixture seeds clubs and districts whose numbers sort
// differently as text than as numbers, plus a joint team with two members. A test hands its
// ExportRow list to run(), which appends to the shared out and returns what out holds by then, so
// a second run() whose list is compared needs a fresh out. Where a kind pulls in more records, the
// marked rows come first, then their clubs, then the districts of those clubs.
class MasterSequenceTest : public test::ExchangeTest {
protected:
    PayloadWriter out{QStringLiteral("d")};

    void SetUp() override
    {
        ExchangeTest::SetUp();
        // Club "0" and district "0" have rows of their own, so a missing K 0 in the expected lists
        // comes from the sequence and not from a lacking row.
        club(QStringLiteral("0"), QStringLiteral("keine Zuordnung"), QStringLiteral("0"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        club(QStringLiteral("10"), QStringLiteral("TuS Zehn"), QStringLiteral("2"));
        // Without a district this club can appear as V 9 without adding a K record.
        club(QStringLiteral("9"), QStringLiteral("FC Neun"), QString());
        club(QStringLiteral("500"), QStringLiteral("SG Nord"), QStringLiteral("2"), true);
        district(QStringLiteral("0"), QStringLiteral("kein Kreis"));
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        district(QStringLiteral("2"), QStringLiteral("Süd"));
        // Both members hang on joint team 500 through VNr. The SG records are expected in the
        // order stored here, 100 before 10, while text order would put 10 first.
        for (const char* member : {"100", "10"})
            insertRow(masterDb(), QStringLiteral("SpielGem"),
                      {{"VereinStamm", member}, {"Spielzeit", "2026/2027"}, {"VNr", "500"}});
    }
    QStringList run(ExchangeKind kind, const std::vector<ExportRow>& rows)
    {
        MasterRecordWriter w(out, RecordForm::Full, masterDb());
        WriteMasterKind(kind, w, rows);
        return tagsAndKeys(out);
    }
};

TEST(DistinctNumbers, SortedWithoutCaseTakenWhenDifferentExactly)
{
    // Numbers sort as text, so 10 stands before 9.
    EXPECT_EQ(distinctNumbers({"9", "10", "9", "0", "10"}), (QStringList{"0", "10", "9"}));
    EXPECT_EQ(distinctNumbers({"b", "A", "a", "a"}), (QStringList{"A", "a", "b"}));
    // The sort takes a and A as equal and keeps their incoming order, and a repeat goes only when
    // it equals its neighbour exactly. Here A stands between the two a, so both stay; above, the
    // two a are neighbours and one goes.
    EXPECT_EQ(distinctNumbers({"a", "A", "a"}), (QStringList{"a", "A", "a"}));
}

TEST_F(MasterSequenceTest, DistrictsAsMarked)
{
    // 404 has no row and leaves no record; the others keep the marked order.
    EXPECT_EQ(run(ExchangeKind::SKR, {{"2"}, {"1"}, {"404"}}), (QStringList{"K 2", "K 1"}));
}

TEST_F(MasterSequenceTest, ClubsWithAMarkedJointTeam)
{
    // Marked clubs come first in marked order, then SG and V for each member of 500, then the
    // districts in text order: 500 brings district 2 before 100 brings 1, yet K 1 is first.
    ExportRow joint{"500"};
    joint.jointTeam = true;
    // The member 100 is marked too: written once per step. District "0" and empty are never collected.
    EXPECT_EQ(run(ExchangeKind::SVR, {joint, {"100"}, {"9"}, {"0"}}),
              (QStringList{"V 500", "V 100", "V 9", "V 0", "SG 100", "V 100", "SG 10", "V 10", "K 1", "K 2"}));
}

TEST_F(MasterSequenceTest, JointTeamColumnWithoutAJointTeamWrittenBringsNoMembers)
{
    ExportRow flagged{"100"};
    flagged.jointTeam = true; // the list says so, the club row does not
    EXPECT_EQ(run(ExchangeKind::SVR, {flagged}), (QStringList{"V 100", "K 1"}));
}

TEST_F(MasterSequenceTest, RefereesBringTheirClubsOnceInTextOrder)
{
    referee(QStringLiteral("R1"), QStringLiteral("Eins"), {"9"});
    referee(QStringLiteral("R2"), QStringLiteral("Zwei"), {"10"});
    referee(QStringLiteral("R3"), QStringLiteral("Drei"), {"9", "100"});
    // The absence belongs to R2, so its SRA record must stand right behind SR R2 and before SR R3.
    insertRow(masterDb(), QStringLiteral("SR_Ausfall"), {{"SRNummer", "R2"}, {"DatumVon", "2026-01-01"}});
    std::vector<ExportRow> rows;
    for (const char* no : {"R1", "R2", "R3"}) {
        ExportRow r{no, QStringLiteral("Liste")};
        QSqlQuery q(masterDb());
        q.prepare(QStringLiteral("SELECT SRVerein, SRVerein1, SRVerein2, SRVerein3, SRVerein4, SRVerein5 FROM Schiri WHERE SRNummer = ?"));
        q.addBindValue(QString::fromLatin1(no));
        q.exec();
        q.next();
        // The six club columns go into clubNos by position, unset ones included. V 0 in the
        // expected list stems from a column that was given no club, and club 9, named by R1 and
        // R3, must come out once.
        for (int i = 0; i < 6; ++i)
            r.clubNos << q.value(i).toString();
        rows.push_back(r);
    }
    EXPECT_EQ(run(ExchangeKind::SSR, rows),
              (QStringList{"SR R1", "SR R2", "SRA R2", "SR R3", "V 0", "V 10", "V 100", "V 9", "K 1", "K 2"}));
    // The count takes in the tag and empty fields, since split keeps empty parts.
    EXPECT_EQ(recordLines(out)[0].split('\t').size(), 38); // with the list's club name
}

TEST_F(MasterSequenceTest, RowsWithOneClubEach)
{
    insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "A1"}, {"Verein", "9"}});
    insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "A2"}, {"Verein", "10"}});
    insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "A3"}, {"Verein", "10"}});
    // A player of a registration list that the master table lacks writes no S, its club still travels.
    EXPECT_EQ(run(ExchangeKind::SSL, {{"A1", "Neun", {"9"}}, {"A2", "Zehn", {"10"}}, {"GONE", "Nord", {"100"}}, {"A3", "Zehn", {"10"}}}),
              (QStringList{"S A1", "S A2", "S A3", "V 10", "V 100", "V 9", "K 1", "K 2"}));
}

// From kWholeTableRows marked players on, the table is read once instead of a look-up per pass:
// the records come out as the look-up writes them (key case, first row of a repeated pass, values
// of every kind, the list's club name).
TEST_F(MasterSequenceTest, PlayersReadWholeWriteTheLookedUpRecords)
{
    insertRow(masterDb(), QStringLiteral("Spieler"),
              {{"Passnummer", "ab1"}, {"Verein", "9"}, {"Name", "Zwei\tTeile"}, {"Vorname", "Jörg"}, {"GebDat", "1990-03-12"},
               {"Aktiv", true}, {"PassOK", false}, {"Vertrag", true}, {"VertragEnde", "2027-06-30"}, {"EMail", "a@b.de"}});
    // The same pass but for case, stored second: a marked AB1 must give the first row, ab1 with
    // club 9.
    insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "AB1"}, {"Verein", "10"}, {"Name", "Später"}});
    insertRow(masterDb(), QStringLiteral("Spieler"), {{"Passnummer", "N1"}, {"Verein", "100"}});
    // The comparison needs these three rows to stay below kWholeTableRows; otherwise both runs
    // would read the table whole.
    const std::vector<ExportRow> marked = {{"AB1", "Liste\x01Neun", {"9"}}, {"N1", "", {"100"}}, {"GONE", "Nord", {"100"}}};
    run(ExchangeKind::SSL, marked);
    // GONE writes no S, so the first two lines are the records of AB1 and N1.
    const QStringList lookedUp = recordLines(out).mid(0, 2);
    std::vector<ExportRow> many = marked;
    // Fills up to exactly kWholeTableRows, the smallest list that switches. The passes FEHLT3,
    // FEHLT4 and so on have no row and add no S record.
    for (size_t i = many.size(); i < kWholeTableRows; ++i)
        many.push_back({QStringLiteral("FEHLT%1").arg(i), "", {"9"}});
    PayloadWriter whole{QStringLiteral("d")};
    MasterRecordWriter w(whole, RecordForm::Full, masterDb());
    WriteMasterKind(ExchangeKind::SSL, w, many);
    // Two lists that are equally too short would also compare equal, and lookedUp[0] is read
    // below.
    ASSERT_EQ(lookedUp.size(), 2);
    EXPECT_EQ(recordLines(whole).mid(0, 2), lookedUp);
    EXPECT_TRUE(lookedUp[0].startsWith(QStringLiteral("S\tab1\t9\tZwei Teile\tJörg\t12.03.1990\t")));
    EXPECT_TRUE(lookedUp[0].contains(QStringLiteral("\tListe Neun\t")));
}

TEST_F(MasterSequenceTest, PitchesOfficialsAndAddresses)
{
    insertRow(masterDb(), QStringLiteral("Platz"), {{"PlNummer", "P1"}, {"PlVerein", "0"}});
    // Club 0 travels with the pitch, but its district "0" adds no K.
    EXPECT_EQ(run(ExchangeKind::SPL, {{"P1", QString(), {"0"}}}), (QStringList{"P P1", "V 0"}));

    out = PayloadWriter(QStringLiteral("d"));
    insertRow(masterDb(), QStringLiteral("Vereine2"), {{"VNr", "10"}, {"Name", "Lang"}});
    // The marked key is the LfdNr the database gave the row just inserted, while the record shows
    // the club number 10.
    const QString v2 = QString::number(scalarCount("SELECT MAX(LfdNr) FROM Vereine2"));
    EXPECT_EQ(run(ExchangeKind::SVA, {{v2, "TuS Zehn", {"10"}}}), (QStringList{"V2 10", "V 10", "K 2"}));

    out = PayloadWriter(QStringLiteral("d"));
    insertRow(masterDb(), QStringLiteral("Adressen"), {{"AdrVerein", "100"}, {"AdrName", "Zeit"}});
    const QString a = QString::number(scalarCount("SELECT MAX(AdrLfdNr) FROM Adressen"));
    EXPECT_EQ(run(ExchangeKind::SAD, {{a, "SV Nord", {"100"}}}), (QStringList{"A 100", "V 100", "K 1"}));
}

} // namespace
