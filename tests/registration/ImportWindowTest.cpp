/*
 * Checks the import window from choosing a registration file to confirming it and filtering its
 * players. Files are written first, since the constructor already looks into the exchange folder.
 * Choosing a file fills the header and matches season, division and club against the databases,
 * with a message box where that fails; btnFrage then confirms the match and moves on to the data
 * page. The tests compare labels, enabled states, grid cells and boxes after each of these steps.
 * The window is never shown: its widgets work without that.
 */
#include "ImportFixture.h"

#include "core/ui/TVLComboBox.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "registration/RegistrationImport.h"
#include "registration/ui/TMeldeImport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>

using namespace vnx;
using namespace vnx::registration;
using vnx::test::child;
using vnx::test::kSeason;

namespace {

class ImportWindow : public test::ImportFixture {
protected:
    // The constructor searches the exchange folder and may already show a box, so files and global
    // settings must be ready before this call.
    void open() { w = std::make_unique<ui::TMeldeImport>(); }
    // Chooses a file of the list as the user does.
    void chooseFile(const QString& name)
    {
        auto* c = child<TVLComboBox>(w.get(), "cmbDatei");
        // findText gives -1 for a file that is not in the list. Passing that on would merely clear
        // the choice, so the test stops here with the name.
        const int i = c->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        c->setCurrentIndex(i);
        // Emitted by hand because setCurrentIndex does not send it. It also comes when the index
        // stays the same, so the same file can be chosen twice and is read again.
        Q_EMIT c->activated(i);
    }
    void choose(const char* combo, int index)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(index);
        Q_EMIT c->activated(index);
    }
    QString label(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    // isEnabled is also false when a parent widget is disabled, so a button inside a disabled
    // panel counts as disabled.
    bool enabled(const char* name) { return child<QWidget>(w.get(), name)->isEnabled(); }
    QString comboText(const char* name) { return child<QComboBox>(w.get(), name)->currentText(); }
    // G holds the players, G1 the header of the file.
    TStringAlignGrid* grid(const char* name = "G") { return child<TStringAlignGrid>(w.get(), name); }
    QString page() { return child<QTabWidget>(w.get(), "PageControl1")->currentWidget()->objectName(); }
    // Names of the grid's rows 1.. (column 1).
    QStringList names()
    {
        QStringList out;
        for (int r = 1; r < grid()->rowCount(); ++r)
            out << grid()->cell(1, r);
        return out;
    }

    std::unique_ptr<ui::TMeldeImport> w;
};

} // namespace

TEST_F(ImportWindow, WithoutFilesTheAssignmentStaysClosed)
{
    // An empty file is not offered for import, so the window reports the folder as having no files
    // at all.
    writeBytes("leer.SML", QByteArray());
    open();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Im Ordner\n\n" + Global().ExchangeDir + "\n\nwurde keine Importdatei gefunden !");
    EXPECT_EQ(box().shown[0].title, "Spielermeldeliste importieren");
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    // Without a file there is nothing to assign, and the confirmation is closed off.
    EXPECT_FALSE(enabled("PnlFrage"));
    EXPECT_FALSE(enabled("btnFrage"));
    // The opening state of the lists: newest season, its first division and that division's code.
    EXPECT_EQ(comboText("cmbSpielzeit"), kSeason);
    EXPECT_EQ(comboText("cmbStaffel"), "Kreisliga A");
    EXPECT_EQ(label("lblKennungTest"), "KLA1");
    EXPECT_EQ(label("lblVNrTest"), "100"); // every master club: kind 0 is not a division list
    EXPECT_TRUE(grid()->isColumnHidden(7));
    EXPECT_FALSE(grid()->isColumnHidden(6));
}

TEST_F(ImportWindow, KindsShowTheirCaptionsAndStates)
{
    // One row for each kind of list and what it opens: divisionSaves stands for the three buttons
    // that write to a division, divisionList for the choice of a division.
    struct Case {
        int kind;
        QString jahrgangBis;
        QString caption;
        QString question;
        bool divisionSaves;
        bool divisionList;
    };
    const QString clubQ = "Verein richtig eingestellt ?";
    // Kind 2 comes twice: with an upper year the caption names a range, without one a single year.
    // Only kind 3 belongs to a division, so only there are the division list and its buttons
    // enabled and the question longer.
    const std::vector<Case> cases{
        {1, "", "Meldung für alle Spieler des Vereins", clubQ, false, false},
        {2, "", "Meldung für Jahrgang 1990", clubQ, false, false},
        {2, "1991", "Meldung für Jahrgang 1990 bis 1991", clubQ, false, false},
        {3, "", "Meldung für Staffel", "Spielzeit, Staffel und Verein richtig eingestellt ?", true, true},
        {4, "", "Meldung für Altersklasse", clubQ, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        RegistrationFileData d = fileData(c.kind, "FC Nord", "100");
        d.header[int(Header::JahrgangBis)] = c.jahrgangBis;
        writeFile(QString("K%1.SML").arg(n++), d);
    }
    open();
    // Starts again at 0 so that each case meets the file written for it above.
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        box().clear();
        chooseFile(QString("K%1.SML").arg(n++));
        EXPECT_TRUE(box().shown.empty()) << box().texts().join("|").toStdString();
        EXPECT_EQ(label("lblMeldart"), c.caption);
        EXPECT_EQ(label("lblFrage"), c.question);
        EXPECT_EQ(enabled("btnSpeichernStaffel"), c.divisionSaves);
        EXPECT_EQ(enabled("btnSpeichernStammStaffel"), c.divisionSaves);
        EXPECT_EQ(enabled("btnAutoStaffel"), c.divisionSaves);
        EXPECT_TRUE(enabled("btnSpeichernStamm"));
        EXPECT_EQ(enabled("cmbStaffel"), c.divisionList);
        // A disabled division list must also have no entry chosen, since a leftover choice could
        // still be read from it.
        EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->currentIndex() >= 0, c.divisionList);
        EXPECT_EQ(enabled("chkNurStamm"), c.kind == 3);
        EXPECT_TRUE(enabled("cmbVereine"));
        EXPECT_TRUE(enabled("btnFrage"));
        EXPECT_EQ(label("lblVNrTest"), "100");
        // A list of the whole club has no division, so its code stays empty although the file
        // header contains KLA1.
        EXPECT_EQ(label("lblKennungTest"), c.kind == 1 ? QString() : QString("KLA1"));
        EXPECT_EQ(w->ListKind, c.kind);
        EXPECT_EQ(page(), "TSStaffel");
        // Choosing a file is not enough for this button; it opens after the confirmation.
        EXPECT_FALSE(enabled("btnRueckMeldung"));
    }
    // The header as plain text; the e-mail address also as tooltip.
    EXPECT_EQ(label("lblVerein"), "FC Nord");
    // The text comes from a file, and plain text keeps Qt from interpreting markup in it.
    EXPECT_EQ(child<QLabel>(w.get(), "lblVerein")->textFormat(), Qt::PlainText);
    EXPECT_EQ(label("lblEMail"), "kasse@fc-nord.de");
    EXPECT_EQ(child<QLabel>(w.get(), "lblEMail")->toolTip(), "kasse@fc-nord.de");
    EXPECT_EQ(label("LblBemerkung"), "Bitte prüfen");
}

TEST_F(ImportWindow, SeasonQuestionOfKindThree)
{
    // The code KLA1 exists in both seasons, as plan 7 in 2008/2009 and as plan 5 in 2007/2008, so
    // the plan found shows which season was used.
    writeFile("A.SML", fileData(3, "FC Nord", "100", "KLA1", "2007/2008"));
    open();
    const QString question = "Die Spielzeit aus der Meldung (2007/2008) stimmt nicht mit der eingestellten Spielzeit (2008/2009) "
                             "überein.\n\nSoll die Spielzeit aus der Meldung korrigiert werden ?";
    // Yes: the file's season becomes the chosen one, and its division KLA1 of that season is found.
    box().answer(Answer::Yes);
    chooseFile("A.SML");
    ASSERT_FALSE(box().shown.empty());
    EXPECT_EQ(box().shown[0].text, question);
    EXPECT_EQ(box().shown[0].title, "Spielzeit einstellen");
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::Yes);
    // No second box: with the corrected season the division is found without a warning.
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(label("lblSpielzeit"), kSeason);
    EXPECT_EQ(label("lblPlanID"), "7");
    EXPECT_EQ(label("lblVNrTest"), "100");

    // No: the file's season stays and is chosen in the list; its plan has no clubs.
    box().clear();
    box().answer(Answer::No);
    // The file is read again and still says 2007/2008, so the question returns; the earlier Yes
    // changed the window and not the file.
    chooseFile("A.SML");
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(label("lblSpielzeit"), "2007/2008");
    EXPECT_EQ(comboText("cmbSpielzeit"), "2007/2008");
    EXPECT_EQ(label("lblPlanID"), "5");
    // Plan 5 has no slots, so there is no club to choose and no number to show.
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), -1);
    EXPECT_EQ(label("lblVNrTest"), QString());
}

TEST_F(ImportWindow, DivisionWarningUnlessExactlyOneDivisionHasTheCode)
{
    // One code that fits a single division of the season, one that fits none and one that fits
    // two. KLA1 counts as unique although the older season has it too.
    writeFile("eins.SML", fileData(3, "FC Nord", "100", "KLA1"));
    writeFile("keine.SML", fileData(3, "FC Nord", "100", "XY99"));
    writeFile("zwei.SML", fileData(3, "TuS Ost", "300", "KLB1"));
    open();
    chooseFile("eins.SML");
    EXPECT_TRUE(box().shown.empty());
    // No match and two matches lead to the same warning, whose text speaks of no division in both
    // cases.
    for (const QString& f : {QString("keine.SML"), QString("zwei.SML")}) {
        SCOPED_TRACE(f.toStdString());
        box().clear();
        chooseFile(f);
        ASSERT_EQ(box().shown.size(), 1u);
        EXPECT_EQ(box().shown[0].kind, MsgKind::Warning);
        EXPECT_EQ(box().shown[0].title, "Staffel nicht gefunden");
        const QString code = f.startsWith("keine") ? "XY99" : "KLB1";
        EXPECT_EQ(box().shown[0].text, "In Ihren Staffeldaten wurde keine Staffel\naus der Spielzeit 2008/2009 mit der Kennung " + code
                                           + " gefunden.\n\nSie können aus den Listen  \"Staffel\" und \"Verein\" eine Auswahl treffen.");
    }
    // Of the two divisions with KLB1 the last in the list stays chosen; its clubs follow.
    EXPECT_EQ(comboText("cmbStaffel"), "Kreisliga C");
    EXPECT_EQ(label("lblPlanID"), "9");
    EXPECT_EQ(label("lblKennungTest"), "KLB1");
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), -1); // TuS Ost plays in B only
}

TEST_F(ImportWindow, ClubMatchingByNumberThenText)
{
    writeFile("nummer.SML", fileData(3, "FC Nord", "100"));
    // The number 999 is unknown, so the club can be found only by its text. That has to equal the
    // list entry completely, including the two blanks before the bracket.
    writeFile("text.SML", fileData(1, "SV Süd  (200)", "999"));
    writeFile("fremd.SML", fileData(4, "Unbekannt 07", "777"));
    open();
    // Two slots with number 100: the later one in the list (by name) wins, with its slot.
    chooseFile("nummer.SML");
    EXPECT_EQ(comboText("cmbVereine"), "FC Nord II  (100)");
    // The slot follows the club chosen: FC Nord II stands in slot 2, FC Nord in slot 1.
    EXPECT_EQ(child<QListWidget>(w.get(), "lstStaffNr")->currentItem()->text(), "2");
    EXPECT_EQ(label("lblVNrTest"), "100");

    // Choosing a division by hand matches the club again.
    choose("cmbStaffel", 2); // Kreisliga C: SV Süd only
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), 0);
    EXPECT_EQ(label("lblPlanID"), "9");
    // Going back to the first division finds the same club again, so the choice made in between
    // leaves no trace.
    choose("cmbStaffel", 0);
    EXPECT_EQ(comboText("cmbVereine"), "FC Nord II  (100)");

    // By the whole list text, after the information.
    box().clear();
    chooseFile("text.SML");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Information);
    EXPECT_EQ(box().shown[0].title, "Verein nicht gefunden");
    EXPECT_EQ(box().shown[0].text, "In Ihren Stammdaten wurde kein Verein mit der Nummer 999 gefunden.\n\nSollte der Verein aus der "
                                   "Meldung (SV Süd  (200)) in Ihren Stammdaten vorhanden sein,\nwählen Sie ihn aus der Liste \"Verein\" aus.");
    EXPECT_EQ(comboText("cmbVereine"), "SV Süd  (200)");
    EXPECT_EQ(label("lblVNrTest"), "200");

    box().clear();
    chooseFile("fremd.SML");
    // Neither number nor text fits, so the information is shown and the list stays without a
    // choice.
    EXPECT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->currentIndex(), -1);
    EXPECT_EQ(label("lblVNrTest"), QString());
    // "JA" without a club.
    box().clear();
    child<QPushButton>(w.get(), "btnFrage")->click();
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, "Bitte wählen Sie einen Verein !\nDie Meldung kann nicht eingelesen werden!");
    EXPECT_EQ(box().shown[0].title, "Spielzeit, Staffel, Verein");
    // The confirmation is refused and the page does not change, so the user can still choose a
    // club.
    EXPECT_EQ(page(), "TSStaffel");
}

TEST_F(ImportWindow, MasterDataOnlySwitch)
{
    writeFile("A.SML", fileData(3, "FC Nord", "100"));
    open();
    chooseFile("A.SML");
    auto* box3 = child<QCheckBox>(w.get(), "chkNurStamm");
    // Treats a division list as a list of the whole club: the kind changes from 3 to 1 and
    // whatever belongs to a division is closed and emptied.
    box3->click();
    EXPECT_TRUE(box3->isChecked());
    EXPECT_EQ(w->ListKind, 1);
    EXPECT_FALSE(enabled("cmbStaffel"));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbStaffel")->currentIndex(), -1);
    EXPECT_EQ(label("lblKennungTest"), QString());
    EXPECT_FALSE(enabled("btnSpeichernStaffel"));
    EXPECT_FALSE(enabled("btnAutoStaffel"));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbVereine")->count(), 4); // every master club, "keine Zuordnung" too
    // FC Nord and not FC Nord II as before: the list now holds the clubs of the master data, where
    // number 100 appears once, instead of the slots of a division.
    EXPECT_EQ(comboText("cmbVereine"), "FC Nord  (100)");
    EXPECT_EQ(label("lblVNrTest"), "100");
    // "JA" now asks nothing about the code.
    box().clear();
    child<QPushButton>(w.get(), "btnFrage")->click();
    EXPECT_TRUE(box().shown.empty());
    // No plan is attached, so the data that follows cannot be taken for a division's.
    EXPECT_EQ(label("lblPlanID"), QString());
    EXPECT_EQ(page(), "TSDaten");

    // Unchecking reads the file again.
    box3->click();
    // The kind comes back from the file, and with it the plan, the division buttons and the first
    // page.
    EXPECT_FALSE(box3->isChecked());
    EXPECT_EQ(w->ListKind, 3);
    EXPECT_EQ(label("lblPlanID"), "7");
    EXPECT_TRUE(enabled("btnSpeichernStaffel"));
    EXPECT_EQ(page(), "TSStaffel");
}

TEST_F(ImportWindow, ConfirmationCorrectsNumberAndCode)
{
    writeFile("A.SML", fileData(3, "FC Nord", "100"));
    open();
    chooseFile("A.SML");
    choose("cmbStaffel", 1); // Kreisliga B, code KLB1: TuS Ost (300)
    // Sets up both differences the confirmation asks about: the file says 100 and KLA1, the lists
    // say 300 and KLB1.
    ASSERT_EQ(label("lblVNrTest"), "300");
    const QString numberQ = "Die Nummer des angegebenen Vereins stimmt nicht mit der Nummer des Vereins aus der Meldung überein !"
                            "\n\nSoll die Meldung für den Verein TuS Ost  (300) eingelesen werden ?";
    box().clear();
    box().answer(Answer::No);
    child<QPushButton>(w.get(), "btnFrage")->click();
    // After a No the second question is not asked, and the header keeps the number from the file.
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].text, numberQ);
    EXPECT_EQ(box().shown[0].defaultAnswer, Answer::No);
    EXPECT_EQ(grid("G1")->cell(2, 2), "100");
    EXPECT_EQ(page(), "TSStaffel");

    box().clear();
    // Two answers in the order of the questions, first for the club number and then for the code
    // of the division.
    box().answer(Answer::Yes);
    box().answer(Answer::Yes);
    child<QPushButton>(w.get(), "btnFrage")->click();
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].text, "Die Kennung der angegebenen Staffel stimmt nicht mit der Kennung der Staffel aus der Meldung "
                                   "überein !\n\nSoll die Meldung für die Staffel KLB1 eingelesen werden ?");
    // Both confirmed values replace those of the file, in the header grid as well as in the
    // labels, so grid and labels must be changed together.
    EXPECT_EQ(grid("G1")->cell(2, 2), "300");
    EXPECT_EQ(label("lblVNr"), "300");
    EXPECT_EQ(grid("G1")->cell(2, 4), "KLB1");
    EXPECT_EQ(label("lblKennung"), "KLB1");
    EXPECT_EQ(label("lblPlanID"), "8");
    EXPECT_EQ(page(), "TSDaten");
    EXPECT_TRUE(enabled("btnDrucken"));
    EXPECT_TRUE(enabled("btnDruckAbgleich"));
    EXPECT_TRUE(enabled("btnRueckMeldung"));
}

TEST_F(ImportWindow, PlayerSelection)
{
    RegistrationFileData d = fileData(1, "FC Nord", "100");
    // The dates lie on the edges of the age classes: P1 is born on the last day before 1990, P2 on
    // the first day of it and P5 on the last day of 1991. P3 has no date of birth.
    d.players = {player("P1", "Alt", QDate(1989, 12, 31)),   player("P2", "Jung", QDate(1990, 1, 1), false),
                 player("P3", "Ohne", QDate()),              player("P4", "Kind", QDate(1997, 5, 1), false),
                 player("P5", "Mitte", QDate(1991, 12, 31))};
    writeFile("A.SML", d);
    open();
    chooseFile("A.SML");
    EXPECT_EQ(names(), (QStringList{"Alt", "Jung", "Ohne", "Kind", "Mitte"}));
    EXPECT_EQ(grid()->cell(0, 5), "5");
    // A missing date appears as the empty mask and not as an empty cell.
    EXPECT_EQ(grid()->cell(4, 3), kEmptyDateMask);
    EXPECT_EQ(grid()->cell(3, 1), "P1");
    EXPECT_EQ(grid()->cell(17, 2), "0");
    EXPECT_EQ(grid()->cell(18, 1), "1");

    auto* gender = child<QGroupBox>(w.get(), "chkSpGeschlecht");
    auto* from = child<OptionalDateEdit>(w.get(), "edDatumVon");
    auto* to = child<OptionalDateEdit>(w.get(), "edDatumBis");
    // Setting a filter is followed by this button throughout, so gender and both dates are applied
    // together.
    auto apply = [&] { child<QPushButton>(w.get(), "btnSpAnzeige")->click(); };

    // The radio buttons are 0 for all, 1 for male and 2 for female players.
    ui::setRadioItemIndex(gender, 2);
    apply();
    EXPECT_EQ(names(), (QStringList{"Jung", "Kind"}));
    EXPECT_EQ(grid()->cell(0, 1), "1"); // column 0 keeps the numbers of the reading
    ui::setRadioItemIndex(gender, 1);
    apply();
    EXPECT_EQ(names(), (QStringList{"Alt", "Ohne", "Mitte"}));
    // Back to all players, because the gender would otherwise go on filtering the age classes
    // below.
    ui::setRadioItemIndex(gender, 0);

    struct Case {
        int ageClass;
        QDate from, to;
        QStringList names;
    };
    // For the season 2008/2009 class 2 covers 1990 and 1991, and each further class starts two
    // years later: class 5 is 1996 and 1997. Class 1 has only an upper bound, class 0 none. The
    // player without a date of birth passes in all of them.
    const std::vector<Case> classes{
        {0, {}, {}, {"Alt", "Jung", "Ohne", "Kind", "Mitte"}},
        {1, {}, QDate(1989, 12, 31), {"Alt", "Ohne"}},
        {2, QDate(1990, 1, 1), QDate(1991, 12, 31), {"Jung", "Ohne", "Mitte"}},
        {3, QDate(1992, 1, 1), QDate(1993, 12, 31), {"Ohne"}},
        {4, QDate(1994, 1, 1), QDate(1995, 12, 31), {"Ohne"}},
        {5, QDate(1996, 1, 1), QDate(1997, 12, 31), {"Ohne", "Kind"}},
        {6, QDate(1998, 1, 1), QDate(1999, 12, 31), {"Ohne"}},
        {7, QDate(2000, 1, 1), QDate(2001, 12, 31), {"Ohne"}},
        {8, QDate(2002, 1, 1), QDate(2003, 12, 31), {"Ohne"}},
    };
    for (const Case& c : classes) {
        SCOPED_TRACE(c.ageClass);
        choose("cmbAltersklasse", c.ageClass);
        // Choosing a class only fills in the two date fields; the filter itself works with the
        // dates.
        EXPECT_EQ(from->date(), c.from);
        EXPECT_EQ(to->date(), c.to);
        apply();
        EXPECT_EQ(names(), c.names);
    }
    // Only the upper bound, only the lower bound (filters from it on), both.
    from->setDate({});
    // The bounds are inclusive: Jung, born on exactly this day, stays in the list here and also
    // with the same day as lower bound below.
    to->setDate(QDate(1990, 1, 1));
    apply();
    EXPECT_EQ(names(), (QStringList{"Alt", "Jung", "Ohne"}));
    from->setDate(QDate(1990, 1, 1));
    to->setDate({});
    apply();
    EXPECT_EQ(names(), (QStringList{"Jung", "Ohne", "Kind", "Mitte"}));
    to->setDate(QDate(1991, 12, 31));
    apply();
    EXPECT_EQ(names(), (QStringList{"Jung", "Ohne", "Mitte"}));

    // Nobody passes: one empty row, the grid disabled.
    from->setDate({});
    to->setDate({});
    // Female players only, because Ohne has no date of birth and passes any range of dates;
    // without the gender filter the list could not become empty.
    ui::setRadioItemIndex(gender, 2);
    apply();
    // With Jung and Kind in the list the grid is enabled, so the disabled state below comes from
    // the empty result.
    EXPECT_TRUE(grid()->isEnabled());
    from->setDate(QDate(2010, 1, 1));
    apply();
    EXPECT_EQ(grid()->rowCount(), 2);
    EXPECT_EQ(grid()->cell(1, 1), QString());
    EXPECT_FALSE(grid()->isEnabled());
}

TEST_F(ImportWindow, AgeClassesNeedASeason)
{
    // The birth years of the age classes depend on the season, so without one the choice is
    // disabled. The season has to be cleared before the window is built.
    Global().CurrentSeason.clear();
    writeFile("A.SML", fileData(1, "FC Nord", "100"));
    open();
    EXPECT_FALSE(enabled("cmbAltersklasse"));
}

TEST_F(ImportWindow, RefusedFileAfterAGoodOneClearsEverything)
{
    RegistrationFileData d = fileData(1, "FC Nord", "100");
    d.players = {player("P1", "Alt", QDate(1989, 12, 31))};
    writeFile("A.SML", d);
    // Starts from the bytes of a good file and changes only the month to 13, so the date is the
    // single reason for the refusal.
    QByteArray bad = writeRegistrationFile(d);
    bad.replace("31.12.1989", "31.13.1989");
    writeBytes("B.SML", bad);
    open();
    chooseFile("A.SML");
    ASSERT_EQ(label("lblVerein"), "FC Nord");
    box().clear();
    chooseFile("B.SML");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[0].title, "Spielermeldeliste importieren");
    // The message gives the line, the column and the refused value, so the user can find the place
    // in the file.
    EXPECT_EQ(box().shown[0].text, "Die Datei B.SML ist keine gültige Spielermeldeliste:\n\nZeile 21, Spalte \"Geburtsdatum\": "
                                   "\"31.13.1989\" ist kein gültiges Datum (TT.MM.JJJJ).");
    // Nothing of the good file may remain, or its data could be confirmed under the name of the
    // refused one.
    EXPECT_EQ(label("lblVerein"), QString());
    EXPECT_EQ(label("lblMeldart"), QString());
    EXPECT_EQ(grid()->cell(1, 1), QString());
    EXPECT_EQ(grid("G1")->cell(2, 0), QString()); // row 0 too
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbDatei")->currentIndex(), -1);
    EXPECT_FALSE(enabled("btnFrage"));
    // Nothing to confirm.
    box().clear();
    // The button is disabled, so the click has no effect and no box appears.
    child<QPushButton>(w.get(), "btnFrage")->click();
    EXPECT_TRUE(box().shown.empty());
}
