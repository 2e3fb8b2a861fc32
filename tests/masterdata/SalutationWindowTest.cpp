/*
 * Operates the salutation window through its buttons, text field and grid, and compares the Anrede
 * table afterwards. The window loads the rows when it is built, selects the first and reloads
 * after a save, so the data has to be in place before the window is made. Saving and deleting find
 * their row by its text, which matters where a text occurs twice.
 */
#include "MasterDataFixture.h"

#include "common/RowKeys.h"
#include "masterdata/ui/TAnredeStamm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace vnx;
using vnx::test::MasterDataTest;
using vnx::test::RowKey;
using vnx::ui::TAnredeStamm;

namespace {

class Salutations : public MasterDataTest {
protected:
    // Hallo is there twice, first for a person and last in general form, to show which of the two
    // an action hits.
    void SetUp() override
    {
        MasterDataTest::SetUp();
        exec("DELETE FROM Anrede");
        exec("INSERT INTO Anrede (Text, Person) VALUES ('Hallo', 1), ('Liebe Freunde', 0), ('Hallo', 0)");
    }
    // Lists the table by rowid, with "/P" marking a row whose Person is set: the first seeded row
    // reads "Hallo/P".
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

    grid->setCurrentCell(2, 1);
    EXPECT_TRUE(w.findChild<QRadioButton*>("rbAllgemein")->isChecked());
    EXPECT_EQ(grid->item(2, 1)->background().color(), QColor(255, 255, 0xAA));
    EXPECT_EQ(grid->item(0, 1)->background().color(), QColor(Qt::white));
    edit->setText("Servus");
    // Row 2 is selected, but row 0 has the same text and comes first, so row 0 changes. It also
    // loses its "/P", since the form's general setting is stored with the text.
    w.findChild<QPushButton*>("btnSpeichern")->click();
    EXPECT_EQ(rows(), (QStringList{"Servus", "Liebe Freunde", "Hallo"}));
    EXPECT_EQ(edit->text(), "Servus") << "reloaded, first row selected";

    grid->setCurrentCell(2, 1);
    // Hallo is unique by now, so this click does remove the selected row.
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
    // Blanks count as empty: the save adds no row.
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

// "löschen" deletes the highlighted salutation, however the keys or a click made it current.
TEST_F(Salutations, DeleteTakesTheRowTheKeysHighlighted)
{
    const QStringList all{"Herrn", "Frau", "Liebe Freunde", "Damen und Herren"};
    struct Case {
        int clicked; // -1: nothing clicked
        std::vector<RowKey> keys;
        const char* deleted;
    };
    // The start is row 0. Down, Down, Up goes 1, 2, 1 and deletes Frau; Ctrl+End, Up goes 3, 2 and
    // deletes Liebe Freunde.
    const Case cases[] = {
        {-1, {}, "Herrn"},
        {-1, {{Qt::Key_Down}}, "Frau"},
        {-1, {{Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Up}}, "Frau"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}}, "Damen und Herren"},
        {-1, {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Up}}, "Liebe Freunde"},
        {2, {{Qt::Key_Up}}, "Frau"},
        {1, {}, "Frau"},
    };
    for (const Case& c : cases) {
        // A case deletes a row, so the table is refilled for the next, in the order of the list
        // above, whose index serves as the grid row.
        exec("DELETE FROM Anrede");
        exec("INSERT INTO Anrede (Text, Person) VALUES ('Herrn', 0), ('Frau', 0), ('Liebe Freunde', 0), ('Damen und Herren', 0)");
        TAnredeStamm w;
        w.show();
        auto* grid = w.findChild<QTableWidget*>("GA");
        if (c.clicked >= 0)
            vnx::test::clickRow(grid, c.clicked, 1);
        vnx::test::pressKeys(grid, c.keys);
        const int row = int(all.indexOf(c.deleted));
        EXPECT_EQ(grid->currentRow(), row) << c.deleted;
        EXPECT_EQ(w.findChild<QLineEdit*>("edAnrede")->text(), c.deleted);
        // Just the current row may be yellow; an old highlight left behind fails here.
        for (int r = 0; r < grid->rowCount(); ++r)
            EXPECT_EQ(grid->item(r, 1)->background().color(), r == row ? QColor(255, 255, 0xAA) : QColor(Qt::white)) << c.deleted << r;
        w.findChild<QPushButton*>("btnLoeschen")->click();
        QStringList left = all;
        left.removeAll(c.deleted);
        EXPECT_EQ(rows(), left) << c.deleted;
    }
}
