// The shared controls of the date and fixture windows: calendar colours, empty date field,
// the kick-off time rule and the grid's row marks.
#include "platform/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PathLabel.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/VerticalScroll.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

TEST(MonthCalendar, DayColoursFollowTheirOrder)
{
    MonthCalendar c;
    c.setHolidayFunction([](const QDate& d) { return d == QDate(2024, 10, 3) ? QStringLiteral("Tag der Deutschen Einheit") : QString(); });
    c.setCurrentPage(2024, 10);
    c.setSelectedDate(QDate(2024, 10, 15));
    struct Case {
        QDate day;
        QColor bg;
    } cases[] = {
        {QDate(2024, 9, 30), MonthCalendar::otherMonthColor()},
        {QDate(2024, 10, 5), MonthCalendar::weekendColor()},   // Saturday
        {QDate(2024, 10, 3), MonthCalendar::holidayColor()},   // Thursday holiday
        {QDate(2024, 10, 15), MonthCalendar::selectedColor()}, // selected wins
        {QDate(2024, 10, 16), QColor(Qt::white)},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.dayColors(k.day).first, k.bg) << k.day.toString().toStdString();
    EXPECT_EQ(c.dayColors(QDate(2024, 10, 15)).second, QColor(Qt::white));
    EXPECT_EQ(MonthCalendar::holidayColor(), QColor("#00ff00"));
    EXPECT_EQ(MonthCalendar::selectedColor(), QColor("#ff0000"));

    c.setSelectedDate(QDate(2024, 1, 31));
    c.stepMonth(-1);
    EXPECT_EQ(c.shownMonth(), QDate(2023, 12, 1));
    c.stepMonth(1);
    c.stepYear(1);
    EXPECT_EQ(c.shownMonth(), QDate(2025, 1, 1));
    EXPECT_EQ(c.monthText(), QStringLiteral("Januar 2025"));
}

// The windows act on a click on a day; Enter and Space on the selected day are one as well.
TEST(MonthCalendar, EnterAndSpaceClickTheSelectedDay)
{
    MonthCalendar c;
    c.setSelectedDate(QDate(2024, 10, 15));
    QList<QDate> clicked;
    QObject::connect(&c, &QCalendarWidget::clicked, [&clicked](const QDate& d) { clicked << d; });
    QWidget* view = c.findChild<QTableView*>();
    ASSERT_TRUE(view);
    QTest::keyClick(view, Qt::Key_Right);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Space})
        QTest::keyClick(view, k);
    QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicked, QList<QDate>({QDate(2024, 10, 16), QDate(2024, 10, 16)}));
}

// "KW" heads the week numbers only; without them the corner is Monday's heading. The days,
// painted whole, carry a line in the highlight colour while they have the keys.
TEST(MonthCalendar, WeekCornerAndFocusLine)
{
    QWidget w;
    auto* c = new MonthCalendar(&w);
    auto* other = new QPushButton(QStringLiteral("x"), &w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(c);
    l->addWidget(other);
    QPalette pal = c->palette();
    pal.setColor(QPalette::Button, QColor(0xFF, 0x00, 0xFF)); // the corner's fill, found nowhere else
    pal.setColor(QPalette::Highlight, QColor(0x00, 0x80, 0x40));
    c->setPalette(pal);
    c->setSelectedDate(QDate(2024, 10, 15));
    c->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* view = c->findChild<QTableView*>();
    ASSERT_TRUE(view);
    auto cornerFilled = [&] {
        const QImage img = view->viewport()->grab().toImage();
        return img.pixelColor(view->columnWidth(0) / 2, 3) == QColor(0xFF, 0x00, 0xFF);
    };
    auto edge = [&] {
        const QImage img = view->viewport()->grab().toImage();
        return img.pixelColor(0, img.height() / 2);
    };
    EXPECT_TRUE(cornerFilled());
    c->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    EXPECT_FALSE(cornerFilled());

    other->setFocus();
    QApplication::processEvents();
    EXPECT_NE(edge(), QColor(0x00, 0x80, 0x40));
    view->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(edge(), QColor(0x00, 0x80, 0x40));
}

// "KW" stands over the week numbers and nowhere else: without them the first column's header is
// the Monday's, drawn as Qt's own calendar draws it.
TEST(MonthCalendar, WeekLabelOnlyOverWeekNumbers)
{
    for (const auto format : {QCalendarWidget::NoVerticalHeader, QCalendarWidget::ISOWeekNumbers}) {
        const bool weeks = format == QCalendarWidget::ISOWeekNumbers;
        MonthCalendar c;
        c.setVerticalHeaderFormat(format);
        QCalendarWidget qt; // the same calendar as Qt draws it
        qt.setLocale(c.locale());
        qt.setFirstDayOfWeek(Qt::Monday);
        qt.setGridVisible(true);
        qt.setNavigationBarVisible(false);
        qt.setVerticalHeaderFormat(format);
        QImage corner[2];
        int i = 0;
        for (QCalendarWidget* w : {static_cast<QCalendarWidget*>(&c), &qt}) {
            w->setCurrentPage(2024, 9);
            w->resize(320, 200);
            auto* view = w->findChild<QTableView*>();
            ASSERT_TRUE(view);
            view->viewport()->grab(); // laid out
            corner[i++] = view->viewport()->grab(view->visualRect(view->model()->index(0, 0))).toImage();
        }
        EXPECT_EQ(corner[0] != corner[1], weeks) << weeks;
        EXPECT_EQ(c.headerText(0), weeks ? QStringLiteral("KW") : QStringLiteral("Mo."));
        EXPECT_EQ(c.headerText(weeks ? 7 : 6), QStringLiteral("So."));
    }
}

TEST(OptionalDateEdit, EmptyIsNoDateAndYearHasFourDigits)
{
    OptionalDateEdit e;
    EXPECT_TRUE(e.isEmpty());
    EXPECT_FALSE(e.date().isValid());
    e.setDate(QDate(2025, 3, 9));
    EXPECT_EQ(e.text(), QStringLiteral("09.03.2025"));
    EXPECT_EQ(e.date(), QDate(2025, 3, 9));
    e.setDate({});
    EXPECT_TRUE(e.isEmpty());
}

TEST(TimeField, OnlyEmptyOrHoursAndMinutesAreTaken)
{
    const std::pair<const char*, const char*> taken[] = {{"15:00", "15:00"}, {"00:00", "00:00"}, {"23:59", "23:59"}, {" 07:05 ", "07:05"}, {"", ""}, {"  ", ""}};
    for (const auto& [in, out] : taken)
        EXPECT_EQ(TimeFieldRule(QString::fromUtf8(in)), std::optional<QString>(QString::fromUtf8(out))) << in;
    for (const char* refused : {"24:00", "7:5", "7:05", "abc", "12:60", "99999", "31.02", "<b>fe", "15:000", "15.00", "1500"})
        EXPECT_EQ(TimeFieldRule(QString::fromUtf8(refused)), std::nullopt) << refused;
}

TEST(TimeField, RefusalNamesTheFieldOnceAndKeepsTheFocus)
{
    vnx::ScopedScriptedDialogs boxes;
    QWidget w;
    auto* label = new QLabel(QStringLiteral("neue Anstoßzeit:"), &w);
    auto* f = new TimeField(&w);
    label->setBuddy(f);
    f->setText(QStringLiteral("12:60"));
    EXPECT_FALSE(f->check());
    EXPECT_FALSE(f->check()); // the same text is not told twice
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("\"12:60\" ist im Feld \"neue Anstoßzeit\" keine gültige Anstoßzeit.\n\n"
                                                     "Geben Sie die Zeit als hh:mm zwischen 00:00 und 23:59 ein oder lassen Sie das Feld leer."));
    EXPECT_EQ(f->text(), QStringLiteral("12:60"));
    f->setText(QStringLiteral(" 09:30"));
    EXPECT_TRUE(f->check());
    EXPECT_EQ(f->text(), QStringLiteral("09:30"));
    f->setProperty("fieldCaption", QStringLiteral("Zeit"));
    EXPECT_EQ(f->caption(), QStringLiteral("Zeit"));
}

TEST(TStringAlignGrid, RowMarksAreRowColours)
{
    TStringAlignGrid g;
    g.setColumnCount(3);
    g.setRowCount(4);
    EXPECT_FALSE(g.isRowMarked(1));
    EXPECT_EQ(g.rowColor(1), QColor("#ffffff"));
    g.setRowMarked(1, true);
    g.setRowMarked(3, true);
    EXPECT_EQ(g.cellColor(2, 1), QColor("#ffffaa"));
    EXPECT_EQ(g.markedRows(), QList<int>({1, 3}));
    g.unmarkAll();
    EXPECT_TRUE(g.markedRows().isEmpty());

    // A row filled in one pass: its texts from the left, its colour on every cell, old or new.
    g.setCell(2, 2, QStringLiteral("alt"));
    g.setRow(2, {QStringLiteral("a"), QStringLiteral("b")}, QColor("#eaffea"));
    EXPECT_EQ(g.cell(0, 2), QStringLiteral("a"));
    EXPECT_EQ(g.cell(1, 2), QStringLiteral("b"));
    EXPECT_EQ(g.cell(2, 2), QStringLiteral("alt"));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(g.cellColor(c, 2), QColor("#eaffea")) << c;
    g.setRow(2, {QStringLiteral("c")});
    EXPECT_EQ(g.cell(0, 2), QStringLiteral("c"));
    EXPECT_EQ(g.cellColor(0, 2), QColor("#eaffea")); // no colour given: kept
    g.setRow(9, {QStringLiteral("x")}); // outside: ignored
    EXPECT_EQ(g.rowCount(), 4);
}

// The district's longest club names in a column too narrow for them: cut with "…", whole in
// the tool-tip; a name that fits and a cell with its own hint keep theirs. Column titles are
// whole where the window asks for it.
TEST(TStringAlignGrid, CutCellsNameTheirTextAndTitlesStayWhole)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(4);
    g.setCell(0, 0, QStringLiteral("Kurzname"));
    g.setCell(1, 0, QStringLiteral("in nächster Runde"));
    g.setColumnWidth(0, 60);
    g.setColumnWidth(1, 30);
    g.setCell(0, 1, QStringLiteral("Sportfreunde Pfützenbach"));
    g.setCell(0, 2, QStringLiteral("SV"));
    g.setCell(0, 3, QStringLiteral("DJK Fürstenwalde II"));
    g.setCellHint(0, 3, QStringLiteral("eigener Hinweis"));
    g.resize(300, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    auto tipAt = [&g](int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
        const QRect cell = g.visualRect(g.model()->index(row, 0));
        QHelpEvent help(QEvent::ToolTip, cell.center(), g.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(g.viewport(), &help);
        const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
        QToolTip::hideText();
        return tip;
    };
    EXPECT_EQ(tipAt(1), QStringLiteral("Sportfreunde Pfützenbach"));
    EXPECT_EQ(tipAt(2), QString());
    EXPECT_EQ(tipAt(3), QStringLiteral("eigener Hinweis"));

    g.keepTitlesWhole();
    for (int c = 0; c < 2; ++c)
        EXPECT_GE(g.columnWidth(c), g.horizontalHeader()->sectionSizeHint(c)) << c;
    EXPECT_GE(g.minimumWidth(), g.columnWidth(0) + g.columnWidth(1));

    // A date column: whole in the grid's font, also after a look sets a larger one.
    const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
    g.keepWhole(0, QStringLiteral("29.05.2000"));
    for (int points : {0, 14}) {
        if (points > 0)
            g.setStyleSheet(QStringLiteral("TStringAlignGrid { font-size: %1pt; }").arg(points));
        EXPECT_LE(g.fontMetrics().horizontalAdvance(QStringLiteral("29.05.2000")) + 2 * margin, g.columnWidth(0)) << points;
    }
}

// A stretched last column fills whatever room the grid has: the titles kept whole ask only
// for its title, so the window can still be made smaller.
TEST(TStringAlignGrid, StretchedLastColumnAsksOnlyForItsTitle)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(2);
    g.setCell(0, 0, QStringLiteral("Zuordnung in Stammdaten"));
    g.setCell(1, 0, QStringLiteral("Nr."));
    g.setColumnWidth(0, 40);
    g.horizontalHeader()->setStretchLastSection(true);
    g.resize(900, 200);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    ASSERT_GT(g.columnWidth(1), 600);
    g.keepTitlesWhole();
    const QHeaderView* h = g.horizontalHeader();
    EXPECT_GE(g.columnWidth(0), h->sectionSizeHint(0));
    EXPECT_GE(g.minimumWidth(), g.columnWidth(0) + h->sectionSizeHint(1));
    EXPECT_LT(g.minimumWidth(), g.columnWidth(0) + g.columnWidth(1));
}

// Column widths round the names' own widths: the tool-tip comes exactly when the painted cell
// does not show the whole name (a name of several words breaks off at a word, "DJK …").
TEST(TStringAlignGrid, TipExactlyWhenThePaintedCellIsCut)
{
    TStringAlignGrid g;
    g.setColumnCount(2);
    g.setRowCount(2);
    g.setFocusPolicy(Qt::NoFocus);
    g.resize(500, 120);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    const int wide = 400;
    for (const QString& name : {QStringLiteral("DJK Blumenthal"), QStringLiteral("DJK Bad Dürkheim"), QStringLiteral("Sportfreunde Kirchberg 2")}) {
        g.setCell(0, 1, name);
        const int own = g.fontMetrics().horizontalAdvance(name);
        for (int width = own; width <= own + 14; ++width) {
            g.setColumnWidth(0, wide);
            QCoreApplication::processEvents();
            const QRect cell = g.visualRect(g.model()->index(1, 0));
            const QRect seen(cell.topLeft(), QSize(width - 1, cell.height()));
            const QImage whole = g.viewport()->grab(seen).toImage();
            g.setColumnWidth(0, width);
            QCoreApplication::processEvents();
            const bool cut = g.viewport()->grab(seen).toImage() != whole;
            QToolTip::hideText();
            ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
            QHelpEvent help(QEvent::ToolTip, seen.center(), g.viewport()->mapToGlobal(seen.center()));
            QApplication::sendEvent(g.viewport(), &help);
            EXPECT_EQ(QToolTip::isVisible(), cut) << name.toStdString() << " " << width;
            QToolTip::hideText();
        }
    }
}

// A name in a label of fixed width (the results rows' club panels): cut at its end with "…",
// whole in its tool-tip and to whoever asks for it; a short name whole; emptied, nothing comes
// back when the label is resized.
TEST(NameLabel, LongNameCutAtItsEndWholeInItsTip)
{
    QWidget parent;
    auto* l = new QLabel(&parent);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setGeometry(0, 0, 169, 21);
    parent.show();
    struct Case {
        QString name;
        bool cut;
    };
    for (const Case& c : {Case{QStringLiteral("Sportfreunde Fürstenwalde II"), true}, Case{QStringLiteral("SV Lindau"), false}}) {
        SCOPED_TRACE(c.name.toStdString());
        vnx::ui::showName(l, c.name);
        EXPECT_EQ(vnx::ui::shownName(l), c.name);
        EXPECT_EQ(l->toolTip(), c.name);
        EXPECT_EQ(l->text().endsWith(QChar(0x2026)), c.cut);
        EXPECT_EQ(l->text() == c.name, !c.cut);
        if (c.cut)
            EXPECT_TRUE(c.name.startsWith(l->text().chopped(1)));
        const int indent = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        EXPECT_LE(l->fontMetrics().boundingRect(l->text()).width(), l->contentsRect().width() - indent);
    }
    // What the label asks for the text it shows (beside a frame a whole "x") is at most its
    // width, at whichever width the name is cut.
    vnx::ui::showName(l, QStringLiteral("Sportfreunde Fürstenwalde II"));
    for (int width = 120; width <= 200; ++width) {
        l->resize(width, 21);
        EXPECT_LE(l->minimumSizeHint().width(), width) << l->text().toStdString();
    }
    vnx::ui::showName(l, QString());
    l->resize(300, 21);
    EXPECT_EQ(l->text(), QString());
}

// A column kept as wide as its content, whose wide panel the window hides while it is built:
// opened as the program opens windows, the window takes the width without the panel and does
// not grow past the screen on its first show.
TEST(SettleAndFit, PanelHiddenWhileBuildingDoesNotWidenTheFirstShow)
{
    QDialog d;
    d.resize(600, 400);
    auto* area = new QScrollArea(&d);
    (new QVBoxLayout(&d))->addWidget(area);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* narrow = new QLabel(QStringLiteral("schmal"));
    auto* wide = new QLabel(QStringLiteral("breit"));
    wide->setMinimumWidth(1400);
    column->addWidget(narrow);
    column->addWidget(wide);
    area->setWidget(page);
    area->setWidgetResizable(true);
    vnx::ui::scrollVerticallyOnly(area);
    wide->hide();
    vnx::ui::settleAndFit(&d, QSize(1016, 736));
    d.show();
    QApplication::processEvents();
    EXPECT_LE(d.width(), 1016);
}

// A window whose second tab ("Daten", not in front) is a page in a column that scrolls up and
// down only.
namespace {
QScrollArea* columnOnHiddenTab(QDialog& d, QWidget* page)
{
    auto* tabs = new QTabWidget(&d);
    (new QVBoxLayout(&d))->addWidget(tabs);
    tabs->addTab(new QLabel(QStringLiteral("vorn")), QStringLiteral("Meldung"));
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(page);
    vnx::ui::scrollVerticallyOnly(area);
    tabs->addTab(area, QStringLiteral("Daten"));
    return area;
}
} // namespace

// A column kept as wide as its content, on a tab not in front: a change deep inside it (a row
// of a panel grown narrower or wider) changes the column's width, although Qt settles no layout
// of a page that is not shown.
TEST(VerticalScroll, ColumnOnAHiddenTabFollowsAChangeDeepInside)
{
    for (const int changedTo : {100, 700}) {
        QDialog d;
        auto* page = new QWidget;
        auto* panel = new QGroupBox(QStringLiteral("Rückmeldung"));
        auto* row = new QWidget;
        auto* label = new QLabel(QStringLiteral("Export"));
        label->setMinimumWidth(400);
        (new QHBoxLayout(row))->addWidget(label);
        (new QVBoxLayout(panel))->addWidget(row);
        (new QVBoxLayout(page))->addWidget(panel);
        QScrollArea* area = columnOnHiddenTab(d, page);
        d.show();
        QApplication::processEvents();
        const int before = area->minimumWidth();

        label->setMinimumWidth(changedTo);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(area->minimumWidth() - before, changedTo - 400) << "row changed to " << changedTo;
    }
}

// A page on a tab not in front, sized while hidden for content that changed since: when that size
// reaches the page (the window drawn off screen, or the tab shown), the area sets the page's new
// height while the page still handles the old one, and Qt drops the second resize. The page's
// rows must follow the page all the same, or its last row hangs out of it.
TEST(VerticalScroll, PageSizedWhileHiddenLaysOutAtItsShownHeight)
{
    QDialog d;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* top = new QGroupBox(QStringLiteral("Rückmeldung"));
    top->setFixedHeight(600);
    auto* last = new QPushButton(QStringLiteral("in Stamm- und Staffeldaten"));
    column->addWidget(top);
    column->addWidget(last);
    QScrollArea* area = columnOnHiddenTab(d, page);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the area's own size stays
    d.resize(500, 250);
    d.show();
    QApplication::processEvents();
    d.grab();

    top->setFixedHeight(900);
    QEvent request(QEvent::LayoutRequest); // as a look change sends it
    QApplication::sendEvent(area, &request);
    top->setFixedHeight(800);
    d.grab();
    QApplication::processEvents();
    EXPECT_EQ(column->geometry(), page->rect()) << "still on the hidden tab";
    d.findChild<QTabWidget*>()->setCurrentIndex(1);
    QApplication::processEvents();
    QApplication::processEvents();

    EXPECT_TRUE(page->rect().contains(last->geometry())) << "page " << page->height() << ", button ends at " << last->geometry().bottom();
    EXPECT_EQ(column->geometry(), page->rect());
}
