// Every calendar of the program, in its window or as a date field's pop-up, read for one month:
// the text over each column stands over its days ("Mo." over the Mondays), and week numbers
// with "KW" over them only in the fixture editor, the match-day dates and the re-dating of
// cancelled matches. The pop-ups show their headers and months whole in every look.
#include "WindowWalk.h"
#include "app/WindowOpeners.h"
#include "common/Looks.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/ui/TForm1.h"
#include "core/ui/WindowOpeners.h"
#include "plans/edit/ui/TPBNachhol.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <functional>

using namespace vnx;

namespace {

const QStringList kDayNames = {QStringLiteral("Mo."), QStringLiteral("Di."), QStringLiteral("Mi."), QStringLiteral("Do."),
                               QStringLiteral("Fr."), QStringLiteral("Sa."), QStringLiteral("So.")};

// The calendars that show week numbers.
const QSet<QString> kWithWeeks = {QStringLiteral("TPBStart C"), QStringLiteral("TPBTermine C"), QStringLiteral("TPBNachhol C")};

// September 2024 (the 1st a Sunday) as the calendar shows it. Gives what is amiss.
QStringList readMonth(QCalendarWidget* calendar, const QString& name)
{
    auto* c = qobject_cast<MonthCalendar*>(calendar);
    if (!c)
        return {name + QStringLiteral(" is no MonthCalendar")};
    c->setCurrentPage(2024, 9);
    const QAbstractItemModel* m = c->findChild<QTableView*>()->model();
    const bool weeks = kWithWeeks.contains(name);
    const int first = weeks ? 1 : 0; // the first column of days
    QStringList headers;
    for (int col = 0; col < m->columnCount(); ++col)
        headers << c->headerText(col);
    QStringList out;
    if (headers != (weeks ? QStringList{QStringLiteral("KW")} + kDayNames : kDayNames))
        out << name + QStringLiteral(" headers ") + headers.join(QLatin1Char(' '));
    // The 1st is the first cell that shows a 1: the days before it are August's last.
    int r1 = -1, c1 = -1;
    for (int r = 1; r < m->rowCount() && r1 < 0; ++r)
        for (int col = first; col < m->columnCount() && r1 < 0; ++col)
            if (m->index(r, col).data().toInt() == 1)
                r1 = r, c1 = col;
    if (r1 < 0)
        return out << name + QStringLiteral(" shows no 1st");
    const auto dateAt = [&](int r, int col) { return QDate(2024, 9, 1).addDays(7 * (r - r1) + col - c1); };
    for (int col = first; col < m->columnCount(); ++col)
        if (headers[col] != kDayNames[dateAt(1, col).dayOfWeek() - 1])
            out << name + QStringLiteral(" \"%1\" over %2").arg(headers[col], dateAt(1, col).toString(Qt::ISODate));
    for (int r = 1; r < m->rowCount(); ++r) {
        for (int col = first; col < m->columnCount(); ++col)
            if (m->index(r, col).data().toInt() != dateAt(r, col).day())
                out << name + QStringLiteral(" row %1 column %2 shows %3").arg(r).arg(col).arg(m->index(r, col).data().toString());
        if (weeks && m->index(r, 0).data().toInt() != dateAt(r, first).weekNumber())
            out << name + QStringLiteral(" week of row %1: %2").arg(r).arg(m->index(r, 0).data().toString());
    }
    return out;
}

// A shown calendar's headers whole over their columns, and its month button whole for every
// month. Gives what is cut.
QStringList cutParts(QCalendarWidget* calendar, const QString& name)
{
    auto* c = qobject_cast<MonthCalendar*>(calendar);
    if (!c)
        return {};
    QStringList out;
    auto* view = c->findChild<QTableView*>();
    // The item's text keeps a focus frame's margin and a pixel on each side; the grid line takes
    // a pixel of the column.
    const int margins = 2 * (c->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + (c->isGridVisible() ? 1 : 0);
    for (int col = 0; col < view->model()->columnCount(); ++col) {
        const QFont font = view->model()->index(0, col).data(Qt::FontRole).value<QFont>();
        if (view->columnWidth(col) < QFontMetricsF(font).horizontalAdvance(c->headerText(col)) + margins)
            out << name + QStringLiteral(" \"%1\" in %2 px").arg(c->headerText(col)).arg(view->columnWidth(col));
    }
    auto* month = c->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    for (int m = 1; month && month->isVisible() && m <= 12; ++m) {
        c->setCurrentPage(2024, m);
        QApplication::processEvents();
        if (month->width() < month->sizeHint().width())
            out << name + QStringLiteral(" \"%1\" in %2 of %3 px").arg(month->text()).arg(month->width()).arg(month->sizeHint().width());
    }
    return out;
}

} // namespace

class Calendars : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    std::shared_ptr<QDialog> openWindow(const QString& name)
    {
        for (const test::WindowToOpen& w : test::openersTableWindows(m_main.get()))
            if (w.name == name) {
                std::shared_ptr<QDialog> window = w.open();
                window->show();
                test::settle();
                return window;
            }
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    // Runs show, which waits in a pop-up or dialog with a calendar; reads that calendar and
    // closes what holds it.
    QStringList readPopUp(const QString& name, const std::function<void()>& show)
    {
        QStringList out{name + QStringLiteral(" did not open")};
        QTimer::singleShot(0, [&] {
            QWidget* top = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
            if (auto* c = top ? top->findChild<QCalendarWidget*>() : nullptr)
                out = readMonth(c, name) + cutParts(c, name);
            if (top)
                top->close();
        });
        show();
        return out;
    }
    std::unique_ptr<ui::TForm1> m_main;
};

TEST_F(Calendars, DaysUnderTheirNamesWeekNumbersOnlyWhereTheWindowShowsThem)
{
    QStringList faults;
    QSet<QString> read;
    std::vector<test::WindowToOpen> windows = test::openersTableWindows(m_main.get());
    for (auto list : {test::windowsOpenedFromOtherWindows(m_main.get()), test::windowsWithArguments(m_main.get())})
        windows.insert(windows.end(), list.begin(), list.end());
    // Opened from the fixture editor, which it tells when it stored.
    windows.push_back({QStringLiteral("TPBNachhol"), [this] { return std::shared_ptr<QDialog>(new ui::TPBNachhol(nullptr, m_main.get())); }});
    for (const test::WindowToOpen& w : windows) {
        const std::shared_ptr<QDialog> window = w.open();
        for (QCalendarWidget* c : window->findChildren<QCalendarWidget*>()) {
            const QString name = w.name + QLatin1Char(' ') + c->objectName();
            faults << readMonth(c, name);
            read << name;
        }
    }
    for (const char* name : {"TErstellenStart C", "TErstellenStart C2", "TfrmErstStart C", "TPokalBearbStart C", "TPBStart C", "TPBTermine C",
                             "TPBNachhol C"})
        EXPECT_TRUE(read.contains(QString::fromLatin1(name))) << name;

    // The pop-ups of the date fields, whole in every look.
    db::exec(masterDb(), "INSERT INTO Spieler (Passnummer, Name, Vorname, Verein, Aktiv) VALUES ('P1', 'Kicker', 'Karl', '0', 1)");
    for (const QString& look : test::shippedLooks()) {
        const QString named = QStringLiteral(" (") + test::useLook(look) + QLatin1Char(')');
        faults << readPopUp(QStringLiteral("Datum auswählen") + named, [] { OptionalDateEdit::pickDate(nullptr, QDate(2024, 9, 15)); });
        {
            const std::shared_ptr<QDialog> results = openWindow(QStringLiteral("TStartErgTab"));
            auto* button = results->findChild<QToolButton*>("btnKalender");
            button->setEnabled(true); // as a marked match makes it
            faults << readPopUp(QStringLiteral("TStartErgTab btnKalender") + named, [&] { button->click(); });
        }
        {
            const std::shared_ptr<QDialog> service = openWindow(QStringLiteral("TEDienst"));
            faults << readPopUp(QStringLiteral("TEDienst btnKalenderVon") + named,
                                [&] { service->findChild<QToolButton*>("btnKalenderVon")->click(); });
        }
        {
            const std::shared_ptr<QDialog> master = openWindow(QStringLiteral("TStammStart"));
            auto* birth = master->findChild<QLineEdit*>("edGebDat");
            ASSERT_TRUE(birth && !birth->actions().isEmpty());
            faults << readPopUp(QStringLiteral("TStammStart edGebDat") + named, [&] { birth->actions().first()->trigger(); });
        }
    }
    test::useLook(QString());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
