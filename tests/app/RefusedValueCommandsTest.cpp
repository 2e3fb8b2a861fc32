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
// of spins, tab bars and calendars) and a close of a window whose close stores nothing (leaving
// without storing is always allowed; Escape does the same).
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
};

QList<Way> waysOf(QAbstractButton* b)
{
    QList<Way> out;
    const QPointer<QAbstractButton> guard = b;
    out.append({QStringLiteral("click on %1").arg(nameOf(b)), [guard](QLineEdit*) {
                    if (guard)
                        QTest::mouseClick(guard, Qt::LeftButton);
                }});
    QList<QKeyCombination> keys;
    if (const QKeySequence m = QKeySequence::mnemonic(b->text()); m.count() == 1)
        keys << m[0];
    if (b->shortcut().count() == 1)
        keys << b->shortcut()[0];
    for (QKeyCombination k : keys)
        out.append({QStringLiteral("%1 for %2").arg(QKeySequence(k).toString(), nameOf(b)),
                    [k](QLineEdit* field) { QTest::keyClick(field, k.key(), k.keyboardModifiers()); }});
    if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault())
        out.append({QStringLiteral("Enter for the default %1").arg(nameOf(b)), [](QLineEdit* field) { QTest::keyClick(field, Qt::Key_Return); }});
    return out;
}

class RefusedValueCommands : public test::ProgramFolderTest, public ::testing::WithParamInterface<test::Share> {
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
        create::CupSaveInput cup;
        cup.header.name = QStringLiteral("Kreispokal");
        cup.header.season = QStringLiteral("2026/2027");
        cup.header.code = QStringLiteral("0007");
        cup.rounds = create::StandardCupLayout(6);
        for (int k = 1; k <= 6; ++k)
            cup.participants.push_back({QString::number(1000 + k), QStringLiteral("Verein %1").arg(k), QStringLiteral("0")});
        for (const create::CupRound& r : cup.rounds)
            cup.dates.push_back({r.name, QDate(2026, 9, 1), QStringLiteral("15:00")});
        create::StoreCup(cup);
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

} // namespace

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
