#pragma once
// The list prints of the page-rules sweep and the seeding they share. Each area keeps its own
// table (master data and judgments, registration and fair play, results and plans, referees); the sweep takes them in turn.
#include "common/PageRules.h"
#include "common/ProgramFolder.h"
#include "platform/report/Report.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace vnx::test::sweep {

// A program folder for one print, made as every test's (the real start-up path).
class SweepFolder : public ProgramFolderTest {
public:
    SweepFolder() { SetUp(); }
    ~SweepFolder() override { TearDown(); }
    void TestBody() override {}
    using ProgramFolderTest::copyShipped;
    using ProgramFolderTest::divisionDb;
    using ProgramFolderTest::masterDb;
    using ProgramFolderTest::programDir;
};

// A print by name, made at a size (what counts as size is the print's) as its window makes it;
// `sizes` are the tests', the tool runs every size up to `wideTo`.
struct ListPrint {
    QString name;
    std::function<report::ReportRequest(SweepFolder&, int)> make;
    std::vector<int> sizes;
    int wideTo;
    // What should be printed, for a painted print (a label sheet); else read from the rendered body.
    std::function<ExpectedPrint(SweepFolder&)> expected = {};
};

inline const QString kSeason = QStringLiteral("2026/2027");

QString today();
void addTo(QVariantMap& v, const QVariantMap& more);
// Club k (from 1): "TSV Musterstadt C001"; every fifth name fills its 30 letters.
QString clubNo(int k);
QString clubNameOf(int k);
void seedClubs(const QSqlDatabase& m, int count, bool addresses);
// Referee i: every seventh name is long and wraps; clubs of 3, 7, 5, 9, 4 and 6 referees in turn.
QString refereeName(int i);
int clubOfReferee(int i);
void seedReferees(const QSqlDatabase& m, int referees);
// One division "Kreisliga A" of 16 clubs (as clubNameOf names them) and its first `matches`
// matches, eight a Saturday from August on, open; `more` adds to a match's fields.
int seedDivision(const QSqlDatabase& d, int matches, const std::function<void(int, QVariantMap&)>& more = {});
// Players of the first clubs in turn (opens and commits its own transaction).
void seedPlayers(const QSqlDatabase& m, int clubs, int players, const std::function<QString(int)>& name);

// The print of that name from all areas' tables; throws std::invalid_argument for none.
const ListPrint& listPrint(const QString& name);

std::vector<ListPrint> clubListPrints();
std::vector<ListPrint> resultListPrints();
std::vector<ListPrint> refereeListPrints();
std::vector<ListPrint> registrationListPrints();

} // namespace vnx::test::sweep
