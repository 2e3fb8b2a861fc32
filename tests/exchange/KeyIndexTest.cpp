// Key matching of received records against a target table.
#include "ExchangeFixture.h"

#include "exchange/KeyIndex.h"
#include "masterdata/Renumbering.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;

namespace {

class KeyIndexTest : public test::ExchangeTest {
protected:
    qint64 rowIdOf(const QString& table, const QString& field, const QString& value)
    {
        QSqlQuery q(masterDb());
        q.prepare(QStringLiteral("SELECT rowid FROM \"%1\" WHERE \"%2\" = ?").arg(table, field));
        q.addBindValue(value);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : 0;
    }
};

TEST_F(KeyIndexTest, MatchesWithoutCaseTheUnicodeWayAndTakesTheLowestRowId)
{
    const int seeded = KeyIndex(masterDb(), QStringLiteral("\"Vereine\""), {QStringLiteral("VNr")}).size();
    club(QStringLiteral("ÄB1"), QStringLiteral("Erster"));
    club(QStringLiteral("X9"), QStringLiteral("Anderer"));
    // A second row with the same key in another letter case (the table's index lets it in only
    // because SQLite folds ASCII alone).
    club(QStringLiteral("äb1"), QStringLiteral("Zweiter"));
    const qint64 first = rowIdOf(QStringLiteral("Vereine"), QStringLiteral("VereinName"), QStringLiteral("Erster"));

    const KeyIndex idx(masterDb(), QStringLiteral("\"Vereine\""), {QStringLiteral("VNr")});
    EXPECT_EQ(idx.size(), seeded + 2);
    EXPECT_EQ(idx.find(QStringLiteral("äb1")), first);
    EXPECT_EQ(idx.find(QStringLiteral("ÄB1")), first);
    EXPECT_EQ(idx.find(QStringLiteral("x9")), rowIdOf(QStringLiteral("Vereine"), QStringLiteral("VNr"), QStringLiteral("X9")));
    EXPECT_EQ(idx.find(QStringLiteral("AB1")), 0); // an umlaut is no plain letter
    EXPECT_EQ(idx.find(QString()), 0);
}

TEST_F(KeyIndexTest, SeveralFieldsNewRowsAndDivisionTables)
{
    const int seeded = KeyIndex(masterDb(), QStringLiteral("\"Vereine\""), {QStringLiteral("VNr"), QStringLiteral("VereinName")}).size();

    club(QStringLiteral("1"), QStringLiteral("ab"));
    KeyIndex idx(masterDb(), QStringLiteral("\"Vereine\""), {QStringLiteral("VNr"), QStringLiteral("VereinName")});
    const qint64 id = idx.find(QStringList{QStringLiteral("1"), QStringLiteral("AB")});
    EXPECT_NE(id, 0);
    // The parts keep their borders: "1a"+"b" is not "1"+"ab".
    EXPECT_EQ(idx.find(QStringList{QStringLiteral("1a"), QStringLiteral("b")}), 0);

    EXPECT_EQ(idx.size(), seeded + 1);
    idx.add(QStringList{QStringLiteral("2"), QStringLiteral("Neu")}, 77);
    idx.add(QStringList{QStringLiteral("2"), QStringLiteral("NEU")}, 78); // the first stays
    idx.add(QStringList{QStringLiteral("1"), QStringLiteral("ab")}, 79);
    EXPECT_EQ(idx.find(QStringList{QStringLiteral("2"), QStringLiteral("neu")}), 77);
    EXPECT_EQ(idx.find(QStringList{QStringLiteral("1"), QStringLiteral("ab")}), id);

    // A division table through the unit's attached name.
    MasterAndDivisionUnit unit;
    const KeyIndex plans(unit.db(), MasterAndDivisionUnit::divisionTable(QStringLiteral("PlanID")), {QStringLiteral("Kennung")});
    EXPECT_EQ(plans.size(), 0);
}

} // namespace
