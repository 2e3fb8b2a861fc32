/*
 * Exercises the program's own Qt widgets and UI helpers through their public calls: a combo box
 * that pairs items with values, a line edit whose alignment depends on focus, and a string grid
 * whose row 0 doubles as the header. The cases fill a widget and compare what it reports; some
 * also show a window and pump the event loop, so a QApplication must already exist. The
 * application style sheet and vnx::Global() are shared by the whole process, so tests that change
 * them must not leave their changes behind.
 */
#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/TqelEdit.h"
#include "core/ui/UiRoutines.h"
#include "platform/ui/TStringAlignGrid.h"
#include "ui_ControlsForm.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Items are appended while the value list is replaced through the returned reference. The two may
// differ in length, which several tests rely on.
void fill(TVLComboBox& c, const QStringList& items, const QStringList& values)
{
    c.addItems(items);
    c.valueList() = values;
}

QStringList items(const QComboBox& c)
{
    QStringList out;
    for (int i = 0; i < c.count(); ++i)
        out << c.itemText(i);
    return out;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returns false so the event still reaches the widget; true would swallow the paint being
    // counted.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

// Three items stand against two values: Count() reports the values (2), whereas Qt's count()
// reports the items. Index 1 gives "20"; index 2 has an item but no value, so Actual() is empty
// just as for index -1.
TEST(ValueListCombo, ActualFollowsTheSelectionWithinTheValues)
{
    TVLComboBox c;
    fill(c, {"Erster", "Zweiter", "Dritter"}, {"10", "20"});
    EXPECT_EQ(c.currentIndex(), -1); // filling selects nothing
    EXPECT_EQ(c.Count(), 2);
    EXPECT_EQ(c.Actual(), "");
    c.setCurrentIndex(1);
    EXPECT_EQ(c.Actual(), "20");
    c.setCurrentIndex(2); // beyond the values
    EXPECT_EQ(c.Actual(), "");
    c.setCurrentIndex(-1);
    EXPECT_EQ(c.Actual(), "");
}

// Actual() stores the text it returns, and ActualInt() converts that stored text, not the current
// selection. Callers must read Actual() after changing the index: with index 1 chosen, ActualInt()
// stays 123 until Actual() has returned "456".
TEST(ValueListCombo, ActualIntUsesTheLastActualRead)
{
    TVLComboBox c;
    fill(c, {"a", "b", "c"}, {"123", "456", "x7"});
    c.setCurrentIndex(0);
    EXPECT_EQ(c.ActualInt(), 0); // no Actual read yet
    EXPECT_EQ(c.Actual(), "123");
    EXPECT_EQ(c.ActualInt(), 123);
    c.setCurrentIndex(1);
    EXPECT_EQ(c.ActualInt(), 123); // still the cached value
    EXPECT_EQ(c.Actual(), "456");
    EXPECT_EQ(c.ActualInt(), 456);
    c.setCurrentIndex(2);
    c.Actual();
    EXPECT_EQ(c.ActualInt(), 0); // not a number
}

TEST(ValueListCombo, ClearEmptiesItemsAndValues)
{
    TVLComboBox c;
    fill(c, {"a", "b"}, {"1", "2"});
    c.setCurrentIndex(1);
    c.clear();
    EXPECT_EQ(c.count(), 0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.Actual(), "");
    c.setValueList({"x", "y"});
    EXPECT_EQ(c.ValueList(), QStringList({"x", "y"}));
}

TEST(ValueListCombo, TextsMeasuredOnceGiveTheHintsOfMeasuringEveryItem)
{
    // Under the plain style and under a style sheet with padding and a bold font.
    const QString sheets[] = {QString(), QStringLiteral("QComboBox { font-weight: bold; padding: 2px 12px; border: 2px solid red; }")};
    const QStringList texts = {"SV Nordstadt 3 e.V. & <Süd>", "TSV", "Sportfreunde Oberweißbach-Unterwald 1921", "FC"};
    // The sheet belongs to the whole application. The checks in the loop are EXPECT, not ASSERT,
    // so a failed one does not leave the function before the sheet is put back.
    const QString savedSheet = qApp->styleSheet();
    for (const QString& sheet : sheets) {
        qApp->setStyleSheet(sheet);
        // Built anew in each round once the sheet is set, so no width from the previous font can
        // carry over. The box named measured is handed this object, while own gets only its items.
        const auto widths = std::make_shared<const ItemTextWidth>(texts);
        TVLComboBox measured, own;
        measured.addItems(texts);
        measured.setItemTextWidth(widths);
        own.addItems(texts);
        EXPECT_EQ(measured.sizeHint(), own.sizeHint()) << sheet.toStdString();
        EXPECT_EQ(measured.minimumSizeHint(), own.minimumSizeHint()) << sheet.toStdString();

        // A longer item added afterwards is measured again, not hidden by the list measured once.
        const QString longer = texts[2] + " und Umgebung";
        measured.addItem(longer);
        TVLComboBox fresh;
        fresh.addItems(texts + QStringList{longer});
        EXPECT_EQ(measured.minimumSizeHint(), fresh.minimumSizeHint()) << sheet.toStdString();
        // Backs up the equality above, which would also hold if both boxes overlooked the longer
        // item.
        EXPECT_GT(measured.minimumSizeHint().width(), own.minimumSizeHint().width());
    }
    qApp->setStyleSheet(savedSheet);
}

// The order ignores case, so "x" and "X" tie and their values decide: 1 goes before 2. Where two
// values face three items no pairing is kept, and the value list becomes three empty strings. Ö
// sorts before Z, not after it as its code point would place it.
TEST(ValueListCombo, SortByTextKeepsItemsAndValuesTogether)
{
    const struct {
        QStringList items;
        QStringList values;
        QStringList sortedItems;
        QStringList sortedValues;
    } cases[] = {
        {{"b", "A", "c"}, {"2", "1", "3"}, {"A", "b", "c"}, {"1", "2", "3"}},
        {{"b", "A", "c"}, {"2", "1"}, {"A", "b", "c"}, {"", "", ""}}, // fewer values: all empty
        {{"Meier; Hans", "Abt"}, {"7", "8"}, {"Abt", "Meier; Hans"}, {"8", "7"}}, // text with the separator stays whole
        {{"x", "X"}, {"2", "1"}, {"X", "x"}, {"1", "2"}},                     // equal texts: by value, both kept
        {{"Öhringen", "Zell", "Ahlen"}, {"3", "2", "1"}, {"Ahlen", "Öhringen", "Zell"}, {"1", "3", "2"}},
    };
    for (const auto& t : cases) {
        TVLComboBox c;
        fill(c, t.items, t.values);
        c.SortByText();
        EXPECT_EQ(items(c), t.sortedItems);
        EXPECT_EQ(c.ValueList(), t.sortedValues);
    }
}

TEST(AlignedEdit, AlignedWhileUnfocusedLeftWhileTyping)
{
    QWidget w;
    auto* other = new QLineEdit(&w);
    auto* e = new TqelEdit(&w);
    e->move(0, 40);
    EXPECT_EQ(e->Alignment(), TqelEdit::taLeftJustify);
    e->setText("12");
    w.show();
    // Keyboard focus needs an active window, so the test stops here if the window does not become
    // active.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    const struct {
        TqelEdit::TAlignment a;
        Qt::Alignment shown;
    } cases[] = {{TqelEdit::taRightJustify, Qt::AlignRight}, {TqelEdit::taCenter, Qt::AlignHCenter}, {TqelEdit::taLeftJustify, Qt::AlignLeft}};
    for (const auto& c : cases) {
        // Alignment() is the configured setting, alignment() the one Qt currently applies. Each
        // setting goes through three states: shown while unfocused, left while focused, shown
        // again after leaving. The mask drops the vertical flags held in the same value.
        e->setAlignment(c.a);
        EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, c.shown);
        e->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(e->hasFocus());
        EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(e->alignment() & Qt::AlignHorizontal_Mask, c.shown); // at once on leaving
    }
}

TEST(AlignedEdit, SameAlignmentCausesNoRepaint)
{
    TqelEdit e;
    e.setEchoMode(QLineEdit::Password);
    e.setText("geheim");
    EXPECT_EQ(e.displayText(), QString(6, e.displayText().at(0)));
    EXPECT_NE(e.displayText(), "geheim");
    e.setAlignment(TqelEdit::taRightJustify);
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    PaintCounter counter;
    e.installEventFilter(&counter);
    // Paints still pending from show() are handled first and then discarded by the reset;
    // otherwise they would count against the call under test.
    QApplication::processEvents();
    counter.paints = 0;
    e.setAlignment(TqelEdit::taRightJustify);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    e.setAlignment(TqelEdit::taCenter);
    QApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
}

// Cell calls take the column first and the row second, the reverse of QTableWidget's own item(row,
// column).
TEST(AlignGrid, CellsColoursAndHintsByColumnAndRow)
{
    TStringAlignGrid g;
    g.setColumnCount(3);
    g.setRowCount(4);
    g.setCell(0, 0, "Nr");
    g.setCell(1, 0, "Name");
    g.setCell(1, 2, "Meier");
    g.setCell(5, 2, "außerhalb"); // ignored
    EXPECT_EQ(g.cell(1, 2), "Meier");
    EXPECT_EQ(g.cell(2, 3), "");
    EXPECT_EQ(g.columnCount(), 3);
    // The header row stays in view as the shown header.
    EXPECT_TRUE(g.isRowHidden(0));
    EXPECT_FALSE(g.isRowHidden(1));
    EXPECT_EQ(g.horizontalHeaderItem(1)->text(), "Name");

    g.setColAlignment(0, Qt::AlignRight);
    // A cell's own alignment outranks its column's: column 0 is right-aligned, its row 2 is
    // centred, and column 1, with neither set, is left-aligned.
    g.setCellAlignment(0, 2, Qt::AlignHCenter);
    EXPECT_EQ(g.cellAlignment(0, 1), Qt::AlignRight);
    EXPECT_EQ(g.cellAlignment(0, 2), Qt::AlignHCenter);
    EXPECT_EQ(g.cellAlignment(1, 1), Qt::AlignLeft);
    g.setCellColor(1, 2, QColor(255, 255, 170));
    g.setCellFontColor(1, 2, Qt::red);
    g.setCellHint(1, 2, "markiert");
    EXPECT_EQ(g.cellColor(1, 2), QColor(255, 255, 170));
    EXPECT_EQ(g.cellFontColor(1, 2), QColor(Qt::red));
    EXPECT_EQ(g.cellHint(1, 2), "markiert");
    EXPECT_FALSE(g.cellColor(1, 1).isValid());
    g.setCellColor(1, 2, QColor());
    EXPECT_FALSE(g.cellColor(1, 2).isValid());

    g.setFixedRows(0);
    EXPECT_FALSE(g.isRowHidden(0));
    EXPECT_TRUE(g.horizontalHeader()->isHidden());
}

TEST(AlignGrid, ClearLeavesHeaderAndOneEmptyRowWithColours)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(10);
    for (int r = 0; r < 10; ++r)
        g.setCell(1, r, QString::number(r));
    g.setCellColor(1, 1, Qt::yellow);
    vnx::ui::ClearAlignGrid(&g);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.cell(1, 0), "0");
    EXPECT_EQ(g.cell(1, 1), "");
    EXPECT_EQ(g.cellColor(1, 1), QColor(Qt::yellow));

    // A base QTableWidget is indexed row first. The item at (1, 1) must still exist after
    // clearing, because its text is read through the returned pointer.
    QTableWidget plain(10, 2); // any table widget
    plain.setItem(0, 0, new QTableWidgetItem("Kopf"));
    plain.setItem(5, 1, new QTableWidgetItem("x"));
    plain.setItem(1, 1, new QTableWidgetItem("y"));
    vnx::ui::ClearAlignGrid(&plain);
    EXPECT_EQ(plain.rowCount(), 2);
    EXPECT_EQ(plain.item(0, 0)->text(), "Kopf");
    EXPECT_EQ(plain.item(1, 1)->text(), "");
}

TEST(AlignGrid, LoadFromTextCutsAtTheSeparator)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(6);
    g.setCell(0, 0, "alt0");
    g.setCell(1, 0, "alt1");
    g.setCell(0, 4, "weg");
    // The text mixes line endings: \r\n, \r and \n each end one line, with \r\n counting once. The
    // first line splits at its tabs into "Art", an empty field and "1", which widens the grid from
    // two columns to three. Row 4 begins with a tab, so its "x" lands in column 1.
    g.loadFromText("Art\t\t1\r\nVerein\t\tSV\rleer\t\n\n\tx\r\nletzte\t\t\n");
    EXPECT_EQ(g.rowCount(), 6); // six lines; the final line break starts none
    EXPECT_EQ(g.columnCount(), 3);
    const struct {
        int col, row;
        const char* text;
    } cells[] = {
        {0, 0, "Art"}, {1, 0, ""}, {2, 0, "1"}, {0, 1, "Verein"}, {2, 1, "SV"},
        {0, 2, "leer"}, {1, 2, ""},            // an empty last field sets no cell
        {0, 3, ""},                             // an empty line sets nothing
        {0, 4, ""}, {1, 4, "x"},                // old text of row 4 was cleared first
        {0, 5, "letzte"}, {1, 5, ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(g.cell(c.col, c.row), c.text) << c.col << "," << c.row;

    TStringAlignGrid small;
    small.setColumnCount(1);
    small.setRowCount(2);
    small.loadFromText("a\nb\nc;d", QLatin1Char(';'));
    EXPECT_EQ(small.rowCount(), 3);
    EXPECT_EQ(small.columnCount(), 2);
    EXPECT_EQ(small.cell(1, 2), "d");
    EXPECT_FALSE(small.loadFromFile("/gibt/es/nicht.SML"));
}

TEST(AlignGrid, SortMovesRowsWithTheirColoursBelowTheHeader)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(4);
    g.setCell(0, 0, "Name");
    const char* names[] = {"Meier", "Abel", "Zorn"};
    for (int r = 1; r <= 3; ++r) {
        g.setCell(0, r, names[r - 1]);
        // Column 1 records each row's starting position, which shows after sorting that whole rows
        // moved. Meier goes from row 1 to row 2 and takes the "1" and the cell colour along.
        g.setCell(1, r, QString::number(r));
    }
    g.setCellColor(0, 1, QColor(255, 255, 170)); // Meier marked
    g.sortColumn(0, true);
    EXPECT_EQ(g.cell(0, 0), "Name");
    EXPECT_EQ(QStringList({g.cell(0, 1), g.cell(0, 2), g.cell(0, 3)}), QStringList({"Abel", "Meier", "Zorn"}));
    EXPECT_EQ(g.cell(1, 2), "1");
    EXPECT_EQ(g.cellColor(0, 2), QColor(255, 255, 170));
    g.sortColumn(0, false);
    EXPECT_EQ(QStringList({g.cell(0, 1), g.cell(0, 2), g.cell(0, 3)}), QStringList({"Zorn", "Meier", "Abel"}));
}

TEST(Controls, DesignerFormPlacesThem)
{
    QDialog d;
    Ui::ControlsForm ui;
    ui.setupUi(&d);
    auto* cmb = d.findChild<TVLComboBox*>("cmbVereine");
    auto* ed = d.findChild<TqelEdit*>("edTore");
    auto* grid = d.findChild<TStringAlignGrid*>("G");
    // findChild() matches by class and object name and returns null if either differs, so the
    // pointers are checked before use.
    ASSERT_TRUE(cmb && ed && grid);
    EXPECT_EQ(ed->Alignment(), TqelEdit::taRightJustify);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->cell(0, 0), "Nummer"); // the form's column titles are the header row
    EXPECT_EQ(grid->cell(1, 0), "Name");
    cmb->addItems({"SV A", "SV B"});
    cmb->valueList() << "1" << "2";
    cmb->setCurrentIndex(1);
    EXPECT_EQ(cmb->Actual(), "2");
}

TEST(UiRoutines, CaptionColoursAndRedraw)
{
    vnx::Global().CaptionColor = QColor(10, 20, 30);
    vnx::Global().CaptionFontColor = QColor(Qt::white);
    QLabel label("Kopf");
    QFrame panel;
    vnx::ui::ApplyCaptionColorsToLabel(&label);
    vnx::ui::ApplyCaptionColorsToPanel(&panel);
    for (QWidget* w : {static_cast<QWidget*>(&label), static_cast<QWidget*>(&panel)}) {
        EXPECT_EQ(w->palette().color(QPalette::Window), QColor(10, 20, 30));
        EXPECT_EQ(w->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    // Replaces the whole context with a default-constructed one, so later tests see defaults, not
    // the values from before this test.
    vnx::Global() = vnx::GlobalContext{};

    vnx::ui::SetRedraw(nullptr, true); // nothing for a missing control
    // The flag reads the opposite way to Qt's setUpdatesEnabled(): true suspends updates and false
    // resumes them.
    vnx::ui::SetRedraw(&label, true);
    EXPECT_FALSE(label.updatesEnabled());
    vnx::ui::SetRedraw(&label, false);
    EXPECT_TRUE(label.updatesEnabled());
    vnx::ui::DragWindow(nullptr);
}

TEST(AlignGrid, LoadOfManyLinesKeepsOnlyTheHeaderRowHidden)
{
    QString text;
    // Each line holds ten tabs and thus eleven fields. The last is empty and adds no column, which
    // leaves the expected ten. "Name 499" is the third field of the last line, hence column 2, row
    // 499.
    for (int r = 0; r < 500; ++r)
        text += QStringLiteral("S\t%1\tName %1\tVorname\t01.01.1990\t\t\t\t\t\t\r\n").arg(r);
    TStringAlignGrid g;
    g.setColumnCount(1);
    g.setRowCount(2);
    g.loadFromText(text);
    EXPECT_EQ(g.rowCount(), 500);
    EXPECT_EQ(g.columnCount(), 10); // empty fields count, but not the last one
    EXPECT_EQ(g.cell(2, 499), "Name 499");
    EXPECT_TRUE(g.isRowHidden(0));
    for (int r : {1, 2, 250, 499})
        EXPECT_FALSE(g.isRowHidden(r)) << r;
    g.insertRow(0); // a row pushed in at the top becomes the hidden header row
    EXPECT_TRUE(g.isRowHidden(0));
    EXPECT_FALSE(g.isRowHidden(1));
}
