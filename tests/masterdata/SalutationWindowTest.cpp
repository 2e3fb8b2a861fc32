#include "MasterDataFixture.h"

#include "masterdata/ui/TAnredeStamm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::ui::TAnredeStamm;

namespace {

class Salutations : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        exec("DELETE FROM Anrede");
        exec("INSERT INTO Anrede (Text, Person) VALUES ('Hallo', 1), ('Liebe Freunde', 0), ('Hallo', 0)");
    }
    QStringList rows()
    {
        QStringList out;
        QSqlQuery q = db::exec(masterDb(), "SELECT Text, Person FROM Anrede ORDER BY rowid");
        while (q.next())
            out << q.value(0).toString() + (q.value(1).toBool() ? "/P" : "");
        return out;
    }
};

} // namespace

TEST_F(Salutations, EditAndDeleteActOnTheFirstRowWithTheText)
{
    TAnredeStamm w;
    auto* grid = w.findChild<QTableWidget*>("GA");
    auto* edit = w.findChild<QLineEdit*>("edAnrede");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_TRUE(grid->isColumnHidden(0));
    EXPECT_EQ(grid->item(0, 0)->text(), "P");
    EXPECT_EQ(edit->text(), "Hallo") << "the first row is selected at start";
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(255, 255, 0xAA));

    emit grid->cellClicked(2, 0);
    EXPECT_TRUE(w.findChild<QRadioButton*>("rbAllgemein")->isChecked());
    EXPECT_EQ(grid->item(2, 1)->background().color(), QColor(255, 255, 0xAA));
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(Qt::white));
    edit->setText("Servus");
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(rows(), (QStringList{"Servus", "Liebe Freunde", "Hallo"}));
    EXPECT_EQ(edit->text(), "Servus") << "reloaded, first row selected";

    emit grid->cellClicked(2, 0);
    w.findChild<QPushButton*>("btnLoeschen")->click();
    EXPECT_EQ(rows(), (QStringList{"Servus", "Liebe Freunde"})) << "the third row's text is gone";
    EXPECT_TRUE(box().texts().isEmpty()) << "no question";
}

TEST_F(Salutations, NewSalutationIsAppendedAndEmptyTextsIgnored)
{
    TAnredeStamm w;
    auto* edit = w.findChild<QLineEdit*>("edAnrede");
    auto* del = w.findChild<QPushButton*>("btnLoeschen");
    w.findChild<QPushButton*>("btnNeu")->click();
    EXPECT_TRUE(w.newMode());
    EXPECT_FALSE(del->isEnabled());
    edit->setText("   ");
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(rows().size(), 3);

    w.findChild<QPushButton*>("btnNeu")->click();
    edit->setText(" Sehr geehrte Damen ");
    w.findChild<QRadioButton*>("rbPerson")->setChecked(true);
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(rows().last(), "Sehr geehrte Damen/P");
    EXPECT_FALSE(w.newMode());
    EXPECT_TRUE(del->isEnabled());
    EXPECT_EQ(edit->text(), "Hallo");
}
