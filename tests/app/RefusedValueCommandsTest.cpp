// No command runs past a refused value, in every window, on each page and with each panel a
// command shows (the master data of the match reports' "Spieler erfassen" among them), on a
// loaded division with players, dates, referees, pitches and a stored cup: a text its check
// refuses is typed into each date and time field, then at once each command of the window, by a
// click and by its key (its Alt letter, its shortcut, Enter where it is the default button) and
// each menu key of the window. Then nothing is stored (every table of the program folder), the
// refusal is told once, the field keeps the focus and its panel stays open.
//
// Which commands count: every enabled, visible push or tool button of the window and every menu
// key. A command may store whatever it reads (a print its choices to the settings row, a search
// the row it chose), so none is passed over by its name; passed over are only the buttons that
// are part of a control (the date field's calendar button, which corrects the value, the arrows
// of spins, tab bars and calendars), a close of a window whose close stores nothing, and a close
// while the refused text stands in a field no close stores, a filter or an entry panel with
// commands of its own (leaving without storing is always allowed; Escape does the same).
#include "WindowWalk.h"
#include "common/ProgramFolder.h"
#include "common/TableSnapshot.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/ui/TForm1.h"
#include "plans/create/CupRounds.h"
#include "platform/db/Database.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/MonthCalendar.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <iostream>

using namespace vnx;

namespace {

QString nameOf(const QObject* o)
{
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

// A field whose check refuses a text, with such a text.
struct RefusingField {
    QPointer<QLineEdit> edit;
    QWidget* field;
    QString refused;
};

QList<RefusingField> refusingFields(QWidget* window)
{
    QList<RefusingField> out;
    for (OptionalDateEdit* d : window->findChildren<OptionalDateEdit*>())
        if (d->window() == window && d->isVisible() && d->isEnabled() && !d->lineEdit()->isReadOnly())
            out.append({d->lineEdit(), d, QStringLiteral("32.13.2026")});
    for (TimeField* t : window->findChildren<TimeField*>())
        if (t->window() == window && t->isVisible() && t->isEnabled() && !t->isReadOnly())
            out.append({t, t, QStringLiteral("25:99")});
    return out;
}

bool partOfControl(const QWidget* b)
{
    for (const QWidget* p = b->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const OptionalDateEdit*>(p) || qobject_cast<const QCalendarWidget*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QLineEdit*>(p) || qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

// The commands by the rule at the top.
QList<QPointer<QAbstractButton>> commandsOf(QWidget* window)
{
    QList<QPointer<QAbstractButton>> out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (b->window() != window || !b->isVisible() || !b->isEnabled() || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ||
            partOfControl(b))
            continue;
        if (b->property(ui::kCommandProperty).toString() == QLatin1String("ends") && !ui::closingStores(window))
            continue;
        out << b;
    }
    return out;
}

// The ways to run one command: its click and its keys, pressed in the field.
struct Way {
    QString what;
    std::function<void(QLineEdit* field)> run;
    bool closes = false; // a close command of the window or of a panel
};

QList<Way> waysOf(QAbstractButton* b)
{
    QList<Way> out;
    const QPointer<QAbstractButton> guard = b;
    const bool closes = b->property(ui::kCommandProperty).toString() == QLatin1String("ends");
    out.append({QStringLiteral("click on %1").arg(nameOf(b)), [guard](QLineEdit*) {
                    if (guard)
                        QTest::mouseClick(guard, Qt::LeftButton);
                },
                closes});
    QList<QKeyCombination> keys;
    if (const QKeySequence m = QKeySequence::mnemonic(b->text()); m.count() == 1)
        keys << m[0];
    if (b->shortcut().count() == 1)
        keys << b->shortcut()[0];
    for (QKeyCombination k : keys)
        out.append({QStringLiteral("%1 for %2").arg(QKeySequence(k).toString(), nameOf(b)),
                    [k](QLineEdit* field) { QTest::keyClick(field, k.key(), k.keyboardModifiers()); }, closes});
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault())
        out.append({QStringLiteral("Enter for the default %1").arg(nameOf(b)), [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }, closes});
    return out;
}

class RefusedValueFixture : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        seed();
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // The window tests' division, loaded, its players in the master data and the division's
    // lists with their dates of eligibility, and a stored cup.
    void seed()
    {
        test::seedKeyboardCup(QDate(2026, 9, 1), QStringLiteral("15:00"));
        const int plan = test::seedKeyboardDivision(masterDb(), divisionDb());
        for (int slot = 1; slot <= 6; ++slot) {
            const QString pass = QStringLiteral("P%1").arg(slot);
            db::exec(masterDb(), QStringLiteral("UPDATE Spieler SET GebDat = '2000-05-01', SpielBerPflicht = '2026-07-01', SpielBerFreund = '2026-07-01' WHERE Passnummer = ?"),
                     {pass});
            db::exec(divisionDb(),
                     QStringLiteral("INSERT INTO StSpieler (PlanID, Spielzeit, Passnummer, Name, VereinStamm, VereinStaff, SpielBerPflicht, SpielBerFreund) "
                                    "VALUES (?, '2026/2027', ?, 'Spieler', ?, ?, '2026-07-01', '2026-07-01')"),
                     {plan, pass, QString::number(1000 + slot), slot});
        }
        ASSERT_TRUE(LoadPlan(plan));
    }

    std::unique_ptr<ui::TForm1> m_main;
};

class RefusedValueCommands : public RefusedValueFixture, public ::testing::WithParamInterface<test::Share> {};

int rowsOf(const QSqlDatabase& d, const QString& table, const QString& pass)
{
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE Passnummer = ?").arg(table), {pass});
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// The new player of "Spieler erfassen" with a friendly-match date that is none: a click on either
// save command stores nothing; the date is told, the keys are back in the
// field and the panel stays open. Corrected, the same click stores the player with the date.
TEST_F(RefusedValueFixture, ANewPlayerIsStoredOnlyWithItsDateCorrected)
{
    const std::vector<test::WindowToOpen> all = test::allWindows(m_main.get());
    const auto it = std::find_if(all.begin(), all.end(), [](const test::WindowToOpen& w) { return w.name == QLatin1String("TFrmStamm"); });
    ASSERT_NE(it, all.end());
    m_main->hide();
    const std::shared_ptr<QDialog> window = it->open();
    window->show();
    QApplication::setActiveWindow(window.get());
    test::settle();
    auto* panel = window->findChild<QWidget*>(QStringLiteral("PnlErfassen"));
    auto* friendly = window->findChild<OptionalDateEdit*>(QStringLiteral("edtFreund"));
    ASSERT_TRUE(panel && friendly);
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("btnErfassen")), Qt::LeftButton);
    test::settle();
    ASSERT_TRUE(panel->isVisible());
    for (const auto& [field, text] : {std::pair{"edtPass", "P99"}, {"edtName", "Neumann"}, {"edtVorname", "Nina"}}) {
        auto* e = window->findChild<QLineEdit*>(QLatin1String(field));
        e->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(e, QLatin1String(text));
    }
    // Enter in a refused date of the panel's own entry order keeps the keys there, told, and the
    // refused text reaches no other field (the first date is copied into the second when left).
    auto* competitive = window->findChild<OptionalDateEdit*>(QStringLiteral("edtPflicht"));
    ASSERT_TRUE(competitive);
    friendly->setDate(QDate(2026, 7, 1));
    for (OptionalDateEdit* d : {competitive, friendly}) {
        SCOPED_TRACE(d->objectName().toStdString());
        d->lineEdit()->setFocus(Qt::TabFocusReason);
        d->lineEdit()->selectAll();
        QTest::keyClicks(d->lineEdit(), QStringLiteral("32.13.2026"));
        box().clear();
        QTest::keyClick(d->lineEdit(), Qt::Key_Return);
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), d->lineEdit());
        EXPECT_EQ(box().texts().size(), 1) << box().texts().join(QLatin1Char('\n')).toStdString();
        if (d == competitive)
            EXPECT_EQ(friendly->date(), QDate(2026, 7, 1));
        d->lineEdit()->selectAll();
        QTest::keyClick(d->lineEdit(), Qt::Key_Backspace);
    }
    for (const char* command : {"btnStammStaffel", "btnStamm"}) {
        SCOPED_TRACE(command);
        friendly->lineEdit()->setFocus(Qt::TabFocusReason);
        friendly->lineEdit()->selectAll();
        QTest::keyClicks(friendly->lineEdit(), QStringLiteral("32.13.2026"));
        box().clear();
        QTest::mouseClick(window->findChild<QAbstractButton*>(QLatin1String(command)), Qt::LeftButton);
        test::settle();
        EXPECT_EQ(rowsOf(masterDb(), QStringLiteral("Spieler"), QStringLiteral("P99")), 0);
        EXPECT_EQ(rowsOf(divisionDb(), QStringLiteral("StSpieler"), QStringLiteral("P99")), 0);
        EXPECT_EQ(box().texts().size(), 1) << box().texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(box().texts().value(0).contains(QStringLiteral("\"32.13.2026\" ist im Feld \"Spielberechtigung Freundschaftsspiele\" kein gültiges Datum")))
            << box().texts().value(0).toStdString();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), friendly->lineEdit());
    }
    // Corrected, the player is stored with the date.
    friendly->lineEdit()->selectAll();
    QTest::keyClicks(friendly->lineEdit(), QStringLiteral("01.08.2026"));
    box().clear();
    QTest::mouseClick(window->findChild<QAbstractButton*>(QStringLiteral("btnStammStaffel")), Qt::LeftButton);
    test::settle();
    EXPECT_FALSE(panel->isVisible());
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT SpielBerFreund FROM Spieler WHERE Passnummer = 'P99'"));
    ASSERT_TRUE(q.next()) << box().texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(q.value(0).toDate(), QDate(2026, 8, 1));
    EXPECT_EQ(rowsOf(divisionDb(), QStringLiteral("StSpieler"), QStringLiteral("P99")), 1);
    window->hide();
}

TEST_P(RefusedValueCommands, NoCommandRunsPastARefusedValue)
{
    QElapsedTimer clock;
    clock.start();
    QStringList findings;
    QStringList met;
    int tried = 0;
    const std::vector<test::WindowToOpen> windows = test::shareOf(test::allWindows(m_main.get()), GetParam());
    m_main->hide();
    const test::QtDialogCloser closer;
    for (const test::WindowToOpen& w : windows) {
        const std::shared_ptr<QDialog> window = w.open();
        if (!window)
            continue;
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        test::settle();
        test::forEachState(window.get(), w.name, [&](const QString& where) {
            const QList<RefusingField> fields = refusingFields(window.get());
            if (fields.isEmpty())
                return;
            const QList<QPointer<QAbstractButton>> commands = commandsOf(window.get());
            QList<Way> ways;
            for (const QPointer<QAbstractButton>& b : commands)
                ways += waysOf(b);
            for (const auto& [action, key] : test::menuKeys(window.get()))
                ways.append({QStringLiteral("%1 (%2)").arg(key.toString(), action->text().remove(QLatin1Char('&'))),
                             [k = key[0]](QLineEdit* field) { QTest::keyClick(field, k.key(), k.keyboardModifiers()); }});
            if (ways.isEmpty())
                return;
            met << where;
            const test::TableSnapshot before = test::snapshotTables(programDir());
            for (const RefusingField& f : fields) {
                const QString was = f.edit ? f.edit->text() : QString();
                for (const Way& way : ways) {
                    if (!f.edit || !window->isVisible() || !f.edit->isVisible())
                        break;
                    if (way.closes && ui::isStoredByNoClose(f.field))
                        continue;
                    const QString trial = QStringLiteral("%1: \"%2\" in %3, %4").arg(where, f.refused, nameOf(f.field), way.what);
                    f.edit->setFocus(Qt::TabFocusReason);
                    f.edit->selectAll();
                    QTest::keyClicks(f.edit, f.refused);
                    box().clear();
                    way.run(f.edit);
                    test::settle();
                    ++tried;
                    if (!window->isVisible() || !f.edit || !f.edit->isVisible()) {
                        findings << trial + QStringLiteral(": the window or panel closed");
                        break;
                    }
                    const QStringList texts = box().texts();
                    const qsizetype told = std::count_if(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(f.refused); });
                    if (told != 1 || texts.size() != 1)
                        findings << trial + QStringLiteral(": told %1 times, boxes: %2").arg(told).arg(texts.join(QStringLiteral(" | ")).left(200));
                    if (QWidget* focus = QApplication::focusWidget(); focus != f.edit)
                        findings << trial + QStringLiteral(": the focus on ") + (focus ? nameOf(focus) : QStringLiteral("nothing"));
                }
                if (f.edit)
                    f.edit->setText(was);
            }
            if (const QStringList stored = test::changedTables(before, test::snapshotTables(programDir())); !stored.isEmpty())
                findings << where + QStringLiteral(": stored ") + stored.join(QStringLiteral(", "));
            box().clear();
        });
        window->hide();
    }
    std::cout << tried << " commands tried in " << met.size() << " states, " << clock.elapsed() << " ms\n";
    const bool stammHere = std::any_of(windows.begin(), windows.end(), [](const test::WindowToOpen& w) { return w.name == QLatin1String("TFrmStamm"); });
    if (stammHere)
        EXPECT_TRUE(std::any_of(met.begin(), met.end(), [](const QString& s) { return s.startsWith(QLatin1String("TFrmStamm")) && s.endsWith(QLatin1String("PnlErfassen")); }))
            << met.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(tried, 0);
    EXPECT_TRUE(findings.isEmpty()) << findings.size() << " findings:\n" << findings.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, RefusedValueCommands, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });
