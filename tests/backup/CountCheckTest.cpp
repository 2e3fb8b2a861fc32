// The count check: which plans are listed, the red cells and the closing messages.
#include "backup/CountCheck.h"
#include "backup/ui/TDatenTest.h"
#include "common/Controls.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "platform/db/Database.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QPushButton>

namespace vnx::test {
namespace {

class CountCheckTest : public ProgramFolderTest {
protected:
    // A plan with n clubs and d days, its matches, standings and "S" date rows as complete as asked.
    int plan(const QString& name, const QString& season, int n, int d, int missingMatches = 0, int extraStandings = 0,
             int catchUpSlots = 0, const QString& planTyp = QStringLiteral("S"), const QString& staffelTyp = QStringLiteral("S"),
             bool controlled = true)
    {
        const QSqlDatabase con = divisionDb();
        insertRow(con, QStringLiteral("PlanID"),
                  {{"Bezeichnung", name}, {"Spielzeit", season}, {"PlanTyp", planTyp}, {"StaffelTyp", staffelTyp},
                   {"Kontrolle", controlled ? 1 : 0}, {"Vereine", n}, {"Spieltage", d}});
        const int id = db::scalar(con, QStringLiteral("SELECT MAX(\"IDNr\") FROM \"PlanID\"")).toInt();
        db::Transaction tx(con);
        for (int i = 0; i < n * (n - 1) - missingMatches; ++i)
            insertRow(con, QStringLiteral("Spielplan"), {{"PlanID", id}, {"SpielNr", i + 1}});
        for (int i = 0; i < n * d + extraStandings; ++i)
            insertRow(con, QStringLiteral("Tabellen"), {{"PlanID", id}, {"Verein", i % n + 1}, {"Spieltag", i / n + 1}});
        for (int i = 1; i <= d; ++i)
            insertRow(con, QStringLiteral("Termine"), {{"PlanID", id}, {"Spieltag", i}, {"Typ", "S"}});
        for (int i = 0; i < catchUpSlots; ++i)
            insertRow(con, QStringLiteral("Termine"), {{"PlanID", id}, {"Spieltag", 5}, {"Typ", "N"}});
        tx.commit();
        return id;
    }
    QStringList redCells(const ui::TDatenTest& w, int row)
    {
        QStringList out;
        for (int c = 0; c < 11; ++c)
            if (w.isRed(c, row))
                out << QString::number(c);
        return out;
    }
};

TEST_F(CountCheckTest, ListsControlledDivisionsAndMarksEachKindOfDifference)
{
    plan("B-Klasse", "2025/2026", 8, 14);                       // complete: 56 and 112
    plan("A-Klasse", "2025/2026", 7, 14, 1);                    // a match missing
    plan("Kreisliga", "2024/2025", 8, 14, 0, 3);                // three standings rows too many
    plan("Kreisklasse", "2025/2026", 7, 14, 0, 0, 1);           // a catch-up slot
    plan("Pokal", "2025/2026", 8, 3, 0, 0, 0, "P");             // cup round
    plan("Einfach", "2025/2026", 8, 7, 0, 0, 0, "S", "E");      // another league type
    plan("Frei", "2025/2026", 8, 14, 0, 0, 0, "S", "S", false); // not controlled

    ui::TDatenTest w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Überprüfung der Spielplan-, Tabellen- und Termindatenbanken"));
    child<QPushButton>(&w, "btnStart")->click();
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_TRUE(g->isColumnHidden(0));
    EXPECT_EQ(g->cell(1, 0), QStringLiteral("Staffel"));
    ASSERT_EQ(g->rowCount(), 5);
    QStringList order;
    for (int r = 1; r < 5; ++r)
        order << g->cell(1, r);
    EXPECT_EQ(order, (QStringList{"Kreisliga", "A-Klasse", "B-Klasse", "Kreisklasse"}));

    auto rowText = [&](int r) {
        QStringList cells;
        for (int c = 2; c < 11; ++c)
            cells << g->cell(c, r);
        return cells.join(QLatin1Char(' '));
    };
    EXPECT_EQ(rowText(1), QStringLiteral("2024/2025 8 14 56 56 112 115 14 "));
    EXPECT_EQ(redCells(w, 1), (QStringList{"8", "10"}));
    EXPECT_EQ(rowText(2), QStringLiteral("2025/2026 7 14 42 41 98 98 14 "));
    EXPECT_EQ(redCells(w, 2), (QStringList{"6", "10"}));
    EXPECT_EQ(rowText(3), QStringLiteral("2025/2026 8 14 56 56 112 112 14 OK"));
    EXPECT_TRUE(redCells(w, 3).isEmpty());
    EXPECT_EQ(rowText(4), QStringLiteral("2025/2026 7 14 42 42 98 98 15 "));
    EXPECT_EQ(redCells(w, 4), (QStringList{"4", "10"}));

    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Fehler in Datenbanken"));
    EXPECT_TRUE(box().shown[0].text.startsWith(QStringLiteral("In den Datenbanken wurden Fehler festgestellt.\n\n")));
}

TEST_F(CountCheckTest, CompleteOrNoDivisionsGiveTheMessageWithoutErrors)
{
    ui::TDatenTest w;
    child<QPushButton>(&w, "btnStart")->click();
    auto* g = child<TStringAlignGrid>(&w, "G");
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_TRUE(g->cell(1, 1).isEmpty());
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Kein Fehler in Datenbanken"));
    EXPECT_EQ(box().shown[0].text, QStringLiteral("In den Datenbanken wurde kein Fehler festgestellt.\n\n"));

    // A second run after a plan was added: its row, no error.
    plan("Kreisliga", "2025/2026", 4, 6);
    box().clear();
    child<QPushButton>(&w, "btnStart")->click();
    EXPECT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cell(10, 1), QStringLiteral("OK"));
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
}

} // namespace
} // namespace vnx::test
