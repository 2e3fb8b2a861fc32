// Every window names its commands that end it, print, delete or replace data (the property
// "command"): a push or tool button whose caption or tool tip says it does one of these carries
// the name, so that a new window cannot leave Enter free to run onto one. The windows of the
// window walk on a seeded division, on each page and with each panel a command shows, and the
// windows the editors open with arguments of their own.
#include "WindowWalk.h"
#include "app/WindowOpeners.h"
#include "common/ProgramFolder.h"
#include "core/PlanLoad.h"
#include "core/ui/TForm1.h"
#include "cup/ui/TPokalAnstoss.h"
#include "cup/ui/TPokalBearbStart.h"
#include "cup/ui/TPokalPlanen.h"
#include "masterdata/ui/TSpielGem.h"
#include "masterdata/ui/TfrmVereine2.h"
#include "plans/edit/ui/ReshapeWindows.h"
#include "plans/edit/ui/TPBAnstoss.h"
#include "plans/edit/ui/TPBNachhol.h"
#include "plans/edit/ui/TPBSpieleVerein.h"
#include "plans/edit/ui/TPBStart.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/Modal.h"
#include "referees/ui/TSRTermin.h"
#include "reports/ui/TBerichtAnford.h"
#include "reports/ui/TBerichtStart.h"
#include "results/PlanSeed.h"
#include "results/ui/TErgTabMatrix.h"
#include "results/ui/TErgTabWertung.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <iostream>

using namespace vnx;

namespace {

// The words by which a caption says what a command does, at the start of a word ("drucken",
// "Druck", "löschen", not the "Ausdruck" of a selection).
bool captionSaysItEndsPrintsDeletesOrReplaces(const QAbstractButton* b)
{
    static const QRegularExpression words(
        QStringLiteral("(?<!\\w)(beenden|schließen|abbrechen|druck|lösch|ersetz|überschreib|wiederherstell|bereinig|entfern|leeren|zurücksetz)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    for (QString t : {b->text(), b->toolTip()}) {
        t.remove(QLatin1Char('&')).remove(QChar(0x00AD));
        if (words.match(t).hasMatch())
            return true;
    }
    return false;
}

class CommandNames : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        const int plan = test::seedPlan(true, false);
        db::exec(divisionDb(), QStringLiteral("UPDATE PlanID SET Spielzeit = '2026/2027', Vereine = 6, Spieltage = 10 WHERE IDNr = ?"), {plan});
        test::seedFullSeason(plan, 6, 3);
        ASSERT_TRUE(LoadPlan(plan));
        m_main = test::openMainWindow(programDir());
    }
    void TearDown() override
    {
        test::closeMainWindow(m_main);
        ProgramFolderTest::TearDown();
    }

    // The window's buttons as they are now, each once however many states show it.
    void check(QWidget* window, const QString& name)
    {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b->window() != window || qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) || m_seen.contains(b))
                continue;
            m_seen.insert(b);
            const QString who = name + QStringLiteral(": ") + b->objectName() + QStringLiteral(" \"") +
                                b->text().remove(QLatin1Char('&')) + QStringLiteral("\"");
            if (ui::hasUnknownCommandName(b))
                m_findings << who + QStringLiteral(" names an unknown command ") + b->property(ui::kCommandProperty).toString();
            else if (captionSaysItEndsPrintsDeletesOrReplaces(b) && !ui::isNamedCommand(b))
                m_findings << who + QStringLiteral(" ends, prints, deletes or replaces by its caption, but is not named so");
            else if (ui::isNamedCommand(b))
                ++m_named;
        }
    }
    void walk(QWidget* window, const QString& name)
    {
        test::forEachState(window, name, [&](const QString&) { check(window, name); });
    }

    std::unique_ptr<ui::TForm1> m_main;
    QSet<QAbstractButton*> m_seen;
    QStringList m_findings;
    int m_named = 0;
};

} // namespace

TEST_F(CommandNames, EveryButtonThatEndsPrintsDeletesOrReplacesIsNamed)
{
    ScopedScriptedDialogs boxes;
    walk(m_main.get(), QStringLiteral("TForm1"));
    m_main->hide();
    for (const test::WindowToOpen& w : test::allWindows(m_main.get())) {
        const std::shared_ptr<QDialog> window = w.open();
        window->show();
        walk(window.get(), w.name);
        window->hide();
        m_seen.clear(); // a freed button's address may come again
    }
    // The windows the editors and the report open with arguments of their own.
    const auto opened = [&](QDialog* window, const char* name) {
        std::unique_ptr<QDialog> owned(window);
        window->show();
        walk(window, QString::fromLatin1(name));
        m_seen.clear();
    };
    {
        ui::TPBStart editor(m_main.get());
        opened(new ui::TPBVereineTauschen(editor, &editor), "TPBVereineTauschen");
        opened(new ui::TPBNeuAnsetzen(editor, &editor), "TPBNeuAnsetzen");
        opened(new ui::TPBSpieleVerein(editor, &editor), "TPBSpieleVerein");
        opened(new ui::TPBAnstoss(editor, &editor), "TPBAnstoss");
        opened(new ui::TPBNachhol(&editor, &editor), "TPBNachhol");
    }
    {
        ui::TPokalBearbStart editor(m_main.get());
        opened(new ui::TPokalPlanen(editor, &editor), "TPokalPlanen");
        opened(new ui::TPokalAnstoss(editor, &editor), "TPokalAnstoss");
    }
    {
        ui::TBerichtStart report(m_main.get());
        opened(new ui::TBerichtAnford(&report, &report), "TBerichtAnford");
    }
    opened(new ui::TErgTabMatrix(QStringLiteral("Kreisliga"), m_main.get()), "TErgTabMatrix");
    opened(new ui::TErgTabWertung(1, QStringLiteral("Verein 1"), QStringLiteral("Verein 2"), m_main.get()), "TErgTabWertung");
    opened(new ui::TSRTermin(ui::TerminMatch{}, m_main.get()), "TSRTermin");
    opened(new ui::TSpielGem(false, m_main.get()), "TSpielGem");
    opened(new ui::TfrmVereine2(false, m_main.get()), "TfrmVereine2");
    // The check sees the windows' commands at all.
    EXPECT_GT(m_named, 250);
    EXPECT_TRUE(m_findings.isEmpty()) << m_findings.join(QLatin1Char('\n')).toStdString();
}
