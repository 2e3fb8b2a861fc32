// Every date, time and number field of every window the keyboard test opens, typed into as a user
// types (the window shown, the events processed after each key) on a division with data, then
// left by Tab: the field shows what was typed, whole. A window may refuse the value with its
// message when the field is left, never act on a part of it while it is being typed: no box
// before the last key, and no text in the field but the typed one.
#include "WindowWalk.h"
#include "app/WindowOpeners.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "core/PlanLoad.h"
#include "core/ui/TForm1.h"
#include "platform/db/Database.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MoneyField.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/ValueField.h"
#include "results/PlanSeed.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <iostream>

using namespace vnx;

namespace {

enum class Kind { None, Date, Time, Number };

// Date fields that neither their form, placeholder nor an empty panel tell apart from text: the
// framework plan's, whose panels open empty.
const QStringList kPlainDateFields = {QStringLiteral("edTerminVon"), QStringLiteral("edTerminBis"), QStringLiteral("edWinterVon"),
                                      QStringLiteral("edWinterBis"), QStringLiteral("edNeuTermin")};

// The kind of value a field takes, told as the user tells it: by its form, placeholder, mask,
// rule or the value it shows.
Kind kindOf(QLineEdit* e)
{
    QWidget* p = e->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(p))
        return Kind::Number;
    const auto* value = dynamic_cast<ui::ValueField*>(e);
    const QString longest = value ? value->longestValue() : QString();
    static const QRegularExpression date(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}$"));
    static const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d$"));
    const QString mask = e->inputMask().section(QLatin1Char(';'), 0, 0);
    if (qobject_cast<OptionalDateEdit*>(p) || e->property("dataKind").toString() == QLatin1String("date") || longest == ui::widestDate() ||
        e->placeholderText() == QLatin1String("TT.MM.JJJJ") || kPlainDateFields.contains(e->objectName()) || mask == QLatin1String("99.99.9999") || date.match(e->text()).hasMatch())
        return Kind::Date;
    if (qobject_cast<TimeField*>(e) || longest == QLatin1String("23:59") || mask == QLatin1String("99:99") || time.match(e->text()).hasMatch())
        return Kind::Time;
    if (dynamic_cast<ui::MoneyField*>(e) || e->validator() || !mask.isEmpty())
        return Kind::Number;
    return Kind::None;
}

bool takes(QLineEdit* e, const QString& text)
{
    if (text.size() > e->maxLength())
        return false;
    if (!e->validator())
        return true;
    QString t = text;
    int pos = 0;
    return e->validator()->validate(t, pos) == QValidator::Acceptable;
}

// A whole value of the field's kind that differs from the one it shows; empty where it takes none.
QString valueFor(QLineEdit* e, Kind kind)
{
    QStringList candidates;
    switch (kind) {
    case Kind::Date:
        candidates = {QStringLiteral("14.06.2027"), QStringLiteral("21.06.2027")};
        break;
    case Kind::Time:
        candidates = {QStringLiteral("18:30"), QStringLiteral("19:45")};
        break;
    case Kind::Number:
        if (auto* spin = qobject_cast<QSpinBox*>(e->parentWidget())) {
            const int v = spin->minimum() + (spin->maximum() - spin->minimum()) * 2 / 3;
            candidates = {QString::number(v), QString::number(v == spin->minimum() ? spin->maximum() : spin->minimum())};
        } else if (qobject_cast<QDoubleSpinBox*>(e->parentWidget())) {
            return {}; // none in the program's forms
        } else if (dynamic_cast<ui::MoneyField*>(e)) {
            candidates = {QStringLiteral("12,50"), QStringLiteral("7,25")};
        } else if (takes(e, QStringLiteral("12,50"))) {
            candidates = {QStringLiteral("12,50"), QStringLiteral("7,25")}; // an amount, as it shows when left
        } else {
            // As many digits as the field takes, up to four; two make a day or a month.
            for (const QString& digits : {QStringLiteral("1234"), QStringLiteral("1012")})
                for (qsizetype n = 4; n >= 1; --n)
                    if (takes(e, digits.left(n))) {
                        candidates << digits.left(n);
                        break;
                    }
        }
        break;
    case Kind::None:
        break;
    }
    for (const QString& c : candidates)
        if (c != e->text() && (kind != Kind::Number || !e->inputMask().isEmpty() || takes(e, c)))
            return c;
    return {};
}

// What the field shows of its value, as it compares with what was typed.
QString shownValue(QLineEdit* e)
{
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
        if (auto* s = qobject_cast<QSpinBox*>(spin))
            return s->cleanText();
    return e->text();
}

QString nameOf(const QWidget* w)
{
    QString name = w->objectName();
    if (const QWidget* p = w->parentWidget(); p && !p->isWindow() &&
        (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<const OptionalDateEdit*>(p) ||
         qobject_cast<const QAbstractSpinBox*>(p)))
        name = p->objectName();
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

class TypingWalk {
public:
    TypingWalk(ScriptedDialogs& boxes, QStringList& findings) : m_boxes(boxes), m_findings(findings) {}

    int typedFields() const { return m_typed; }

    void window(QWidget* window, const QString& name)
    {
        m_window = window;
        m_done.clear();
        window->show();
        window->activateWindow();
        test::settle();
        test::forEachState(window, name, [this](const QString& where) { state(where); });
    }

private:
    void state(const QString& where)
    {
        for (const QPointer<QLineEdit>& guard : test::guarded<QLineEdit>(m_window)) {
            QLineEdit* e = guard;
            QWidget* target = e && e->focusProxy() ? e->focusProxy() : e;
            if (!e || m_done.contains(e) || e->window() != m_window || !e->isVisible() || !e->isEnabled() || e->isReadOnly() ||
                !(target->focusPolicy() & Qt::TabFocus) || qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            const Kind kind = kindOf(e);
            if (kind == Kind::None)
                continue;
            m_done.insert(e);
            const QString value = valueFor(e, kind);
            if (!value.isEmpty())
                type(where, guard, value);
            if (!m_window->isVisible()) {
                m_window->show();
                test::settle();
            }
        }
    }

    // Into the field as the user types: to it, its text marked, the value key by key, Tab.
    void type(const QString& where, const QPointer<QLineEdit>& e, const QString& value)
    {
        const QString field = where + QStringLiteral(": ") + nameOf(e);
        // A spin box takes the focus for its field.
        QWidget* target = e->focusProxy() ? e->focusProxy() : e.data();
        target->setFocus(Qt::TabFocusReason);
        test::settle();
        if (!e || QApplication::focusWidget() != target)
            return; // the window put the focus elsewhere: no field to type into
        ++m_typed;
        if (qEnvironmentVariableIsSet("TYPEDDEBUG"))
            qWarning().noquote() << "typing" << value << "into" << field;
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        test::settle();
        const size_t boxes = m_boxes.shown.size();
        for (qsizetype i = 0; i < value.size(); ++i) {
            QWidget* to = QApplication::focusWidget();
            if (!to || !e) {
                m_findings << field + QStringLiteral(": the keys lost their field after \"%1\"").arg(value.left(i));
                return;
            }
            QTest::keyClick(to, value.at(i).toLatin1());
            test::settle();
            if (i + 1 < value.size() && m_boxes.shown.size() > boxes) {
                m_findings << field + QStringLiteral(": \"%1\" typed shows \"%2\" before the value is whole")
                                          .arg(value.left(i + 1), m_boxes.shown.back().text.left(70));
                return;
            }
        }
        if (!e)
            return;
        const QString typed = shownValue(e);
        if (QWidget* from = QApplication::focusWidget())
            QTest::keyClick(from, Qt::Key_Tab);
        test::settle();
        if (!e)
            return;
        const bool refused = m_boxes.shown.size() > boxes;
        if (typed != value)
            m_findings << field + QStringLiteral(": \"%1\" typed shows \"%2\" while typed").arg(value, typed);
        else if (shownValue(e) != value && !refused)
            m_findings << field + QStringLiteral(": \"%1\" typed shows \"%2\" when left").arg(value, shownValue(e));
    }

    ScriptedDialogs& m_boxes;
    QStringList& m_findings;
    QWidget* m_window = nullptr;
    QSet<QLineEdit*> m_done;
    int m_typed = 0;
};

} // namespace

class TypedValues : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        seedDivision();
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // A division of six clubs with a played season, loaded, and its clubs with a player, a
    // referee and a pitch in the master data, as the keyboard test has it.
    void seedDivision()
    {
        const int plan = test::seedKeyboardDivision(masterDb(), divisionDb());
        ASSERT_TRUE(LoadPlan(plan));
    }

    void expectTypedValuesStay(const std::vector<test::WindowToOpen>& windows, bool withMain)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList findings;
        TypingWalk walk(box(), findings);
        if (withMain)
            walk.window(m_main.get(), QStringLiteral("TForm1"));
        m_main->hide();
        for (const test::WindowToOpen& w : windows) {
            const std::shared_ptr<QDialog> window = w.open();
            window->setWindowState(Qt::WindowNoState);
            walk.window(window.get(), w.name);
            window->hide();
        }
        std::cout << walk.typedFields() << " fields typed into, " << findings.size() << " findings, " << clock.elapsed() << " ms\n";
        EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<ui::TForm1> m_main;
};

// In shares that ctest runs side by side; the main window goes with the first.
class TypedValuesShare : public TypedValues, public ::testing::WithParamInterface<test::Share> {};

TEST_P(TypedValuesShare, EveryDateTimeAndNumberFieldShowsWhatWasTyped)
{
    const std::vector<test::WindowToOpen> all = test::allWindows(m_main.get());
    EXPECT_GE(all.size(), 80u);
    expectTypedValuesStay(test::shareOf(all, GetParam()), GetParam().index == 0);
}

INSTANTIATE_TEST_SUITE_P(Shares, TypedValuesShare, ::testing::ValuesIn(test::shares(3)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });
