// The framework date plan and the referee evaluation kinds: record bytes written by hand, the
// pages' lists, the sequences, and that the files read back.
#include "ExchangeFixture.h"

#include "core/Global.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeRead.h"
#include "platform/db/Database.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::insertRow;

namespace {

// Checks the records of the framework plan, the referee quota and the referee training one level
// below the window, with lines compared field by field. Each test starts from the same clubs,
// districts, referees and evaluation rows, with older seasons mixed in to show that the filter
// works. List functions supply the choices and selections, the write functions turn them into
// records through a PayloadWriter, and one test sends each kind through a real file and reads it
// back. The last test needs no rows and compares the record definitions with the table
// definitions.
class EvaluationRecordsTest : public test::ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        district(QStringLiteral("1"), QStringLiteral("Nord"));
        district(QStringLiteral("2"), QStringLiteral("Süd"));
        district(QStringLiteral("3"), QStringLiteral("West"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"), QStringLiteral("1"));
        // The number is the start of "100", so a comparison by prefix would mix up the two clubs.
        club(QStringLiteral("10"), QStringLiteral("TuS Zehn"), QStringLiteral("2"));
        club(QStringLiteral("300"), QStringLiteral("FC West"), QStringLiteral("3"));
        referee(QStringLiteral("77"), QStringLiteral("Pfeiff"), {QStringLiteral("100")});
        referee(QStringLiteral("88"), QStringLiteral("Linie"), {QStringLiteral("300")});
        // This absence is what adds the SRA 88 record after the referee's own record in the
        // training file.
        insertRow(masterDb(), "SR_Ausfall", {{"SRNummer", "88"}, {"DatumVon", "2026-09-01"}});
        const QSqlDatabase d = divisionDb();
        // The first text holds a line break and a tab, both of which would break the line format
        // if they were written as they are.
        insertRow(d, "RahmenIni", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"TerminVon", "2026-08-01"},
                                   {"TerminBis", "2027-06-30"}, {"Sonntage", true}, {"PokalTage", 3}, {"Text1", "Zeile\r\nzwei\tTab"}});
        // Inserted with the later date first, so the ascending dates in the file prove that the
        // writer sorts them.
        for (const char* date : {"2026-08-15", "2026-08-08"})
            insertRow(d, "Rahmenplan", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2026/2027"}, {"Datum", date}, {"16", "1"}, {"P", "R1"}});
        // A date row of the older season without a header row: it must stay out of the file and
        // must not make the plan appear in the list.
        insertRow(d, "Rahmenplan", {{"Bezeichnung", "Kreisliga"}, {"Spielzeit", "2025/2026"}, {"Datum", "2025-08-08"}});
        for (const char* c : {"100", "10", "300"})
            insertRow(d, "SRSollIst", {{"VNr", c}, {"Spielzeit", "2026/2027"}, {"Betrag", 12.5}, {"Soll", 3}, {"IstQ4", 1}});
        insertRow(d, "SRSollIst", {{"VNr", "10"}, {"Spielzeit", "2025/2026"}});
        training("77", "1", "100", "2026/2027");
        // Club "0" stands for no club here, so this row adds a referee and a district to the
        // selection but no club.
        training("88", "3", "0", "2026/2027");
        // There is no master row for referee 99. The training record is written all the same, but
        // no SR record goes with it.
        training("99", "1", "300", "2026/2027");
        training("55", "2", "10", "2025/2026");
    }
    void training(const char* no, const char* district, const char* club, const char* season)
    {
        // One flag and one text are set, each away from the first place in its group, so a shifted
        // column would show in the expected line.
        insertRow(divisionDb(), "SRSchulung", {{"SRNummer", no}, {"SRName", "N"}, {"SRKreis", district}, {"SRVerein", club},
                                               {"Spielzeit", season}, {"Teil2", true}, {"Txt12", "spät"}});
    }
    static QStringList texts(const std::vector<Choice>& c)
    {
        QStringList out;
        // Text and key in one string, such as "Nord=1", so one comparison covers both and the
        // order.
        for (const Choice& x : c)
            out << x.text + QLatin1Char('=') + x.key;
        return out;
    }
};

TEST_F(EvaluationRecordsTest, FrameworkPlanBytes)
{
    ASSERT_TRUE(FrameworkPlanTableExists());
    EXPECT_EQ(FrameworkHeaderCount(QStringLiteral("Kreisliga"), QStringLiteral("2026/2027")), 1);
    // The older season has a date row but no header, and only headers are counted.
    EXPECT_EQ(FrameworkHeaderCount(QStringLiteral("Kreisliga"), QStringLiteral("2025/2026")), 0);
    PayloadWriter out(QStringLiteral("d"));
    WriteFrameworkPlan(out, QStringLiteral("Kreisliga"), QStringLiteral("2026/2027"));
    // Date, remark, the eleven league sizes (16 set), the cup round; then the closing TAB.
    const auto dateRow = [](const char* date) {
        // The league sizes take the places after the empty remark, and size 16 is the fifth of
        // them. The last empty entry and the added TAB give the TAB after the cup round and the
        // closing one.
        return QStringList{"P", date, "", "", "", "", "", "1", "", "", "", "", "", "", "R1", ""}.join(QLatin1Char('\t')) + QLatin1Char('\t');
    };
    // The line break in the text becomes "#~" and the tab "~", so neither can split the record.
    // Dates without a value are written as 30.12.1899 and flags as 0 or 1.
    EXPECT_EQ(recordLines(out),
              (QStringList{"INI\tKreisliga\t2026/2027\t01.08.2026\t30.06.2027\t30.12.1899\t30.12.1899\t0\t1\t3\t\t",
                           "T1\tZeile#~zwei~Tab\t\t", "T2\t\t\t", "T3\t\t\t", "T4\t\t\t", "T5\t\t\t",
                           dateRow("08.08.2026"), dateRow("15.08.2026")}));
    EXPECT_EQ(texts(FrameworkPlans()), (QStringList{"Kreisliga=2026/2027"}));
}

TEST_F(EvaluationRecordsTest, QuotaListsAndFile)
{
    EXPECT_EQ(QuotaSeasons(), (QStringList{"2026/2027", "2025/2026"}));
    // The entry for all districts comes first with key -1, which the functions for the rows accept
    // in place of a district number.
    EXPECT_EQ(texts(QuotaDistricts(QStringLiteral("2026/2027"))), (QStringList{"alle=-1", "Nord=1", "Süd=2", "West=3"}));
    EXPECT_EQ(texts(QuotaDistricts(QStringLiteral("2025/2026"))), (QStringList{"alle=-1", "Süd=2"}));
    // Ordered by club name, so the numbers come out as 300, 100, 10.
    EXPECT_EQ(QuotaClubs(QStringLiteral("2026/2027"), QStringLiteral("-1")),
              (ListRows{{"300", "FC West"}, {"100", "SV Nord"}, {"10", "TuS Zehn"}}));
    EXPECT_EQ(QuotaClubs(QStringLiteral("2026/2027"), QStringLiteral("3")), (ListRows{{"300", "FC West"}}));

    // Three clubs, one unmarked: two V, every district of the list, two SSI last.
    PayloadWriter out(QStringLiteral("d"));
    MasterRecordWriter w(out, RecordForm::Full, masterDb());
    // Clubs and districts are passed separately. District 2 is written although its only club, 10,
    // is left out.
    WriteQuotaKind(w, QStringLiteral("2026/2027"), {"300", "100"}, {"1", "2", "3"});
    EXPECT_EQ(tagsAndKeys(out), (QStringList{"V 300", "V 100", "K 1", "K 2", "K 3", "SSI 300", "SSI 100"}));
    // The amount 12.5 is written with a comma and two decimals. The club name is not in the quota
    // row inserted above and comes from the club data.
    EXPECT_EQ(recordLines(out).last(), QStringLiteral("SSI\t100\tSV Nord\t2026/2027\t12,50\t3\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\t\t\t"));
}

TEST_F(EvaluationRecordsTest, TrainingListsAndFile)
{
    EXPECT_EQ(TrainingSeasons(), (QStringList{"2026/2027", "2025/2026"}));
    EXPECT_EQ(texts(TrainingDistricts(QStringLiteral("2026/2027"))), (QStringList{"alle=-1", "Nord=1", "West=3"}));
    const TrainingSelection all = TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("-1"));
    // Club 100 comes from referee 77 and club 300 from referee 99. Club 10 appears only in the
    // older season and is left out.
    EXPECT_EQ(all.clubs, (QStringList{"100", "300"}));
    EXPECT_EQ(all.referees, (QStringList{"77", "88", "99"}));
    const TrainingSelection west = TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("3"));
    EXPECT_EQ(west.clubs, QStringList()); // club "0" is not counted; its referee is
    EXPECT_EQ(west.referees, QStringList{"88"});
    // District 2 has a training row, but only in 2025/2026, so season and district must both
    // match.
    EXPECT_TRUE(TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("2")).referees.isEmpty());

    PayloadWriter out(QStringLiteral("d"));
    MasterRecordWriter w(out, RecordForm::Full, masterDb());
    WriteTrainingKind(w, QStringLiteral("2026/2027"), all, {"1", "3"});
    // Nine of the checks in one list: referee 99 has no SR record, SRA 88 directly follows SR 88,
    // and each of the three referees has an SSU record.
    EXPECT_EQ(tagsAndKeys(out), (QStringList{"V 100", "V 300", "K 1", "K 3", "SR 77", "SR 88", "SRA 88", "SSU 77", "SSU 88", "SSU 99"}));
    // The referee without the list's club name: 35 fields.
    EXPECT_EQ(recordLines(out)[4].count(QLatin1Char('\t')), 36);
    // Five leading fields, twelve flags and twelve texts make up the 29 fields of the record. The
    // set flag is the second of its group and "spät" the last of the texts.
    EXPECT_EQ(recordLines(out).last(),
              QStringLiteral("SSU\t99\tN\t1\t300\t2026/2027\t0\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\t\t\t\t\t\t\t\t\tspät\t\t"));
}

TEST_F(EvaluationRecordsTest, WrittenFilesReadBackWhole)
{
    const TrainingSelection all = TrainingRows(QStringLiteral("2026/2027"), QStringLiteral("-1"));
    const struct {
        ExchangeKind kind;
        std::function<void(MasterRecordWriter&)> records;
        const char* last;
    } cases[] = {
        {ExchangeKind::RTP, [](MasterRecordWriter& w) { WriteFrameworkPlan(w.out(), QStringLiteral("Kreisliga"), QStringLiteral("2026/2027")); }, "P"},
        {ExchangeKind::SSI, [](MasterRecordWriter& w) { WriteQuotaKind(w, QStringLiteral("2026/2027"), {"100"}, {"1"}); }, "SSI"},
        {ExchangeKind::SSU, [&](MasterRecordWriter& w) { WriteTrainingKind(w, QStringLiteral("2026/2027"), all, {"1", "3"}); }, "SSU"},
    };
    for (const auto& c : cases) {
        QString archive;
        // The same base name works for all three cases because each kind has its own extension, so
        // no archive is in the way of the next one.
        ASSERT_EQ(writeExchangeFile({c.kind, QStringLiteral("Datei"), QStringLiteral("Titel")}, c.records, &archive), ExportResult::Written);
        const ExchangeContent got = readExchangeFile(Global().ExchangeDir + archive);
        ASSERT_FALSE(got.records.empty());
        // The last tag shows that reading went through to the evaluation records and did not stop
        // after the master data.
        EXPECT_EQ(got.records.back().tag, QString::fromLatin1(c.last));
    }
}

TEST(EvaluationRecordDefs, EveryFieldIsAFieldOfItsTable)
{
    for (int t = 0; t < kEvaluationRecordCount; ++t) {
        const RecordDef& def = evaluationRecordDef(EvaluationRecord(t));
        const db::TableDef* table = db::findTableDef(QString::fromLatin1(def.table));
        // Has to be an ASSERT, as the loop below uses the table pointer.
        ASSERT_NE(table, nullptr) << def.tag;
        // A misspelt column would otherwise show only when records are written. Fields without a
        // column have nothing to look up and are passed over.
        for (const RecordField& f : def.fields)
            if (f.column)
                EXPECT_NE(table->field(QString::fromLatin1(f.column)), nullptr) << def.tag << " " << f.column;
    }
    // These counts fix the length of each line in the file, so a field added to a definition or
    // removed from it fails here first.
    EXPECT_EQ(evaluationRecordDef(EvaluationRecord::INI).fieldCount(), 9);
    EXPECT_EQ(evaluationRecordDef(EvaluationRecord::DateRow).fieldCount(), 14);
    EXPECT_EQ(evaluationRecordDef(EvaluationRecord::SSI).fieldCount(), 21);
    EXPECT_EQ(evaluationRecordDef(EvaluationRecord::SSU).fieldCount(), 29);
}

} // namespace
