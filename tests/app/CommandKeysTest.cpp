// What a command key meets in every window, on each page and with each panel a command shows, on
// a loaded division with data:
// - a name typed on a closed list and, at once, each command key of the window (the shortcuts of
//   its commands, the Alt letters of its buttons, Alt alone): when the command is reached, the
//   search is over and the list has told the entry it shows, so a command that stores or reads
//   the list takes that entry;
// - Alt with each letter in every text field, list and grid: a letter that is a command of the
//   window is caught (its command is not run here); every other one changes no field's text and
//   no list's choice.
// The commands themselves never run: every shortcut the keys reach is caught and counted.
#include "WindowWalk.h"
#include "common/ProgramFolder.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "core/ui/TForm1.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ListSearch.h"

#include <algorithm>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <iostream>

using namespace vnx;

namespace {

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Inner parts of a field (a combo box's list, a spin box's line edit) are reached through it.
bool partOfField(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

bool usable(const QWidget* w, const QWidget* window)
{
    return w && w->window() == window && w->isVisible() && w->isEnabled() && !partOfField(w) && !w->visibleRegion().isEmpty();
}

// Catches every shortcut the keys reach, so that no command runs; at the catch, look runs.
class ShortcutCatcher : public QObject {
public:
    ShortcutCatcher() { qApp->installEventFilter(this); }
    ~ShortcutCatcher() override { qApp->removeEventFilter(this); }
    int caught = 0;
    std::function<void()> look;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Shortcut)
            return false;
        ++caught;
        if (look)
            look();
        return true;
    }
};

struct CommandKey {
    QKeyCombination key;
    QString what;
};

// The window's command keys: its enabled commands' shortcuts with Ctrl or Alt or a function key,
// the Alt letters of its buttons, and Alt alone.
QList<CommandKey> commandKeys(QWidget* window)
{
    QList<CommandKey> out;
    QSet<int> seen;
    auto add = [&](QKeyCombination k, const QString& what) {
        if (!seen.contains(k.toCombined())) {
            seen.insert(k.toCombined());
            out.append({k, what});
        }
    };
    for (const auto& [a, k] : test::menuKeys(window))
        add(k[0], a->text().remove(QLatin1Char('&')));
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!usable(b, window))
            continue;
        const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
        if (mnemonic.count() == 1)
            add(mnemonic[0], b->text().remove(QLatin1Char('&')));
    }
    add(QKeyCombination(Qt::Key_Alt), QStringLiteral("Alt"));
    return out;
}

// A name to type that chooses another entry of box than the current one, as the search finds
// it (the first entry that starts with all of it; one letter steps on from the current entry).
std::pair<int, QString> otherEntry(const QComboBox* box)
{
    const int current = box->currentIndex();
    auto firstWith = [&](const QString& typed) {
        const bool sameKey = typed.count(typed.front()) == typed.size();
        const QString wanted = sameKey ? typed.left(1) : typed;
        const int start = sameKey && current >= 0 ? current + 1 : 0;
        for (int i = 0; i < box->count(); ++i) {
            const int row = (start + i) % box->count();
            if (box->itemText(row).startsWith(wanted, Qt::CaseInsensitive))
                return row;
        }
        return -1;
    };
    for (int row = 0; row < box->count(); ++row) {
        const QString text = box->itemText(row);
        if (row == current || text.trimmed().isEmpty() || text.front().isSpace() || text == box->itemText(current))
            continue;
        for (qsizetype n = std::min<qsizetype>(2, text.size()); n <= text.size(); ++n) {
            // The test's keys are typed from ASCII only; a name with another letter before it
            // is chosen is left out.
            const QString typed = text.left(n);
            if (std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() > 0x7e; }))
                break;
            if (firstWith(text.left(n)) == row)
                return {row, text.left(n)};
        }
    }
    return {-1, {}};
}

struct Findings {
    QStringList lines;
    void add(const QString& line)
    {
        if (!lines.contains(line))
            lines << line;
    }
};

// Every closed list of the window: a name typed, then each command key at once.
int checkTypedChoices(QWidget* window, const QString& where, Findings& f)
{
    const QList<CommandKey> keys = commandKeys(window);
    int tried = 0;
    for (const QPointer<QComboBox>& guard : test::guarded<QComboBox>(window)) {
        for (const CommandKey& k : keys) {
            QComboBox* box = guard;
            if (!box || !window->isVisible() || !usable(box, window) || box->isEditable() || box->count() < 2)
                break;
            box->setFocus(Qt::TabFocusReason);
            if (!box->hasFocus())
                break;
            const auto [row, typed] = otherEntry(box);
            if (row < 0)
                break;
            // The entries told; a window that answers a choice by choosing another one itself
            // tells that one from within, so the order says nothing.
            QList<int> told{box->currentIndex()};
            const QMetaObject::Connection tell = QObject::connect(box, &QComboBox::currentIndexChanged, [&told](int i) { told << i; });
            QString seen; // what the command met; empty where it met the choice told
            auto look = [&] {
                if (ui::listSearchGoing(box))
                    seen = QStringLiteral("the search still going");
                else if (!told.contains(box->currentIndex()))
                    seen = QStringLiteral("\"%1\" shown, not told").arg(box->currentText());
            };
            ShortcutCatcher catcher;
            catcher.look = look;
            QTest::keyClicks(box, typed);
            const bool typedChose = box->currentIndex() == row;
            QTest::keyClick(box, k.key.key(), k.key.keyboardModifiers());
            if (k.key.key() == Qt::Key_Alt)
                look();
            QObject::disconnect(tell);
            ui::endListSearch();
            test::settle();
            if (!typedChose)
                continue; // the window keeps the list from the search
            ++tried;
            if (!seen.isEmpty())
                f.add(QStringLiteral("%1: %2 typed on %3, %4 (%5) meets %6")
                          .arg(where, typed, nameOf(box), QKeySequence(k.key).toString(), k.what, seen));
        }
    }
    return tried;
}

// What the window's fields and lists show: texts, choices and the cells of its grids.
QStringList shownTexts(QWidget* window)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || partOfField(w))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w))
            out << nameOf(w) + QLatin1Char('=') + e->text();
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            out << nameOf(w) + QLatin1Char('=') + s->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            out << nameOf(w) + QLatin1Char('=') + c->currentText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            out << nameOf(w) + QLatin1Char('=') + t->toPlainText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            out << nameOf(w) + QLatin1Char('=') + p->toPlainText();
        else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < std::min(m->rowCount(), 60); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    out << QStringLiteral("%1[%2,%3]=%4").arg(nameOf(w)).arg(r).arg(c).arg(m->index(r, c).data().toString());
        }
    }
    return out;
}

bool takesKeys(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Alt with each letter in every field, list and grid of the window.
int checkAltLetters(QWidget* window, const QString& where, Findings& f)
{
    int fields = 0;
    for (const QPointer<QWidget>& guard : test::guarded<QWidget>(window)) {
        QWidget* w = guard;
        if (!window->isVisible() || !usable(w, window) || !takesKeys(w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        w->setFocus(Qt::TabFocusReason);
        if (!w->hasFocus())
            continue;
        ++fields;
        const QStringList before = shownTexts(window);
        QStringList typedThere;
        ShortcutCatcher catcher;
        for (int letter = Qt::Key_A; letter <= Qt::Key_Z; ++letter) {
            const int caught = catcher.caught;
            QWidget* focus = QApplication::focusWidget();
            if (!focus || focus->window() != window)
                break;
            QTest::keyClick(focus, Qt::Key(letter), Qt::AltModifier);
            if (catcher.caught == caught)
                typedThere << QString(QChar(letter));
        }
        ui::endListSearch();
        const QStringList after = shownTexts(window);
        if (after == before)
            continue;
        QStringList changed;
        for (const QString& t : after)
            if (!before.contains(t))
                changed << t;
        f.add(QStringLiteral("%1: Alt with %2 in %3 changed %4").arg(where, typedThere.join(QString()), nameOf(w), changed.join(QStringLiteral(", "))));
    }
    return fields;
}

class CommandKeys : public test::ProgramFolderTest, public ::testing::WithParamInterface<test::Share> {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        Global().OwnName = QStringLiteral("Meier");
        ASSERT_TRUE(LoadPlan(test::seedKeyboardDivision(masterDb(), divisionDb())));
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<ui::TForm1> m_main;
};

} // namespace

TEST_P(CommandKeys, ATypedChoiceIsToldBeforeTheCommandAndAltLettersTypeNothing)
{
    QElapsedTimer clock;
    clock.start();
    Findings f;
    int lists = 0, fields = 0;
    const std::vector<test::WindowToOpen> windows = test::shareOf(test::allWindows(m_main.get()), GetParam());
    EXPECT_GE(windows.size(), 10u);
    m_main->hide();
    // A Qt dialog that a choice opens on its own closes at once, as "Abbrechen".
    const test::QtDialogCloser closer;
    for (const test::WindowToOpen& w : windows) {
        const std::shared_ptr<QDialog> window = w.open();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        test::settle();
        test::forEachState(window.get(), w.name, [&](const QString& where) {
            lists += checkTypedChoices(window.get(), where, f);
            fields += checkAltLetters(window.get(), where, f);
        });
        window->hide();
    }
    std::cout << lists << " typed choices with a command key, " << fields << " fields with Alt letters, " << clock.elapsed() << " ms\n";
    EXPECT_GT(lists, 0);
    EXPECT_GT(fields, 0);
    EXPECT_TRUE(f.lines.isEmpty()) << f.lines.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shares, CommandKeys, ::testing::ValuesIn(test::shares(4)),
                         [](const ::testing::TestParamInfo<test::Share>& info) { return info.param.name(); });
