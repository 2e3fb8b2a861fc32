// The catalogue, the judgment editor and the overview through their controls.
#include "ReportSeed.h"
#include "common/Controls.h"
#include "common/PdfText.h"
#include "common/ProgramFolder.h"
#include "common/RowKeys.h"
#include "common/TableSnapshot.h"
#include "common/TestData.h"
#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/Judgments.h"
#include "reports/ui/TKatalogForm.h"
#include "reports/ui/TUrteil1.h"
#include "reports/ui/TUrteilStart.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace vnx::test {
namespace {


class JudgmentWindows : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        plan = seedReportPlan();
        seedReportMatch(plan, 1, 1, 11, 1, 2, 2, 1, QDate(2008, 9, 14));
        seedReportMatch(plan, 2, 2, 12, 3, 1, -1, -1);
        seedListPlayer(plan, 1, "P1", "Zander", "Max");
        seedBericht(plan, 1, 1, "P1", 1, {{"Rot", 1}, {"VereinStamm", "101"}});
        seedBericht(plan, 2, 1, "P1", 1, {{"Rot", 1}, {"VereinStamm", "101"}});
        insertRow(masterDb(), "Vereine", {{"VNr", "101"}, {"VereinName", "Verein 1"}});
        insertRow(masterDb(), "Vereine", {{"VNr", "102"}, {"VereinName", "Verein 2"}});
        ASSERT_TRUE(LoadPlan(plan));
    }
    void TearDown() override
    {
        qunsetenv("VNX_REPORT_DIR");
        ui::setModalRunner({});
        ProgramFolderTest::TearDown();
    }
    QVariant value(const QString& sql, const QVariantList& binds = {}) { return db::scalar(divisionDb(), sql, binds); }
    static void click(QWidget* w, const char* name) { child<QAbstractButton>(w, name)->click(); }
    QString printTo()
    {
        const QString out = programDir() + "Ausgabe";
        QDir().mkpath(out);
        qputenv("VNX_REPORT_DIR", QFile::encodeName(out));
        return out;
    }
    int plan = 0;
};

TEST_F(JudgmentWindows, CatalogueEditsStoresAndRefusesDeletion)
{
    copyShipped("Berichte/VNX_Katalog.RPT");
    {
        ui::TKatalogForm w;
        auto* grid = child<TStringAlignGrid>(&w, "LstKatalog");
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->cell(0, 1), "100000");
        EXPECT_EQ(child<QLineEdit>(&w, "KostenEuro")->text(), "0,00");
        typeText(child<QLineEdit>(&w, "edNummer"), "A1");
        child<QPlainTextEdit>(&w, "Text1")->setPlainText("Unsportlichkeit");
        auto* amount = child<QLineEdit>(&w, "KostenEuro");
        typeText(amount, "12a,5");
        EXPECT_EQ(amount->text(), "12,5"); // letters cannot be typed
        child<QComboBox>(&w, "cmbRubrik")->setCurrentIndex(1);
        click(&w, "btnSpeichern");
        ASSERT_EQ(reports::KatalogLaden().size(), 1u);
        EXPECT_EQ(grid->cell(5, 1), "12,50");
        EXPECT_NE(grid->cell(0, 1), "100000");

        // Used by a fine: refused.
        insertRow(divisionDb(), "Urteile", {{"Urteil", 0}, {"UNummer", "O1"}, {"KatalogNr", grid->cell(0, 1).toInt()}});
        click(&w, "btnLoesch");
        EXPECT_EQ(box().texts().last(), "Diese Position kann nicht gelöscht werden, da sie in den Ordnungsgeldern verwendet wird.");

        // A new row deleted: an unstored edit of the other row stays.
        child<QPlainTextEdit>(&w, "Text1")->setPlainText("noch nicht gespeichert");
        click(&w, "btnNeu");
        ASSERT_EQ(grid->rowCount(), 3);
        box().answer(Answer::Yes);
        click(&w, "btnLoesch");
        EXPECT_EQ(box().shown.back().defaultAnswer, Answer::No);
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->cell(2, 1), "noch nicht gespeichert");

        // A section renamed is printed under its new name at once.
        child<TStringAlignGrid>(&w, "LstRubrik")->setCell(1, 1, "Spielbetrieb");
        const QString out = printTo();
        click(&w, "btnDruck");
        const QString text = pdfText(out + "/VNX_Katalog.pdf");
        EXPECT_TRUE(text.contains("Spielbetrieb")) << text.toStdString();
        EXPECT_TRUE(text.contains("12,50"));
        w.show();
        w.close();
    }
    EXPECT_EQ(reports::RubrikNamen().value(0), "Spielbetrieb");
    EXPECT_EQ(reports::KatalogLaden().front().text, "noch nicht gespeichert");
}

// Escape in the catalogue: an open cell editor of a section name closes alone; with a name
// changed Escape asks before the close stores it ("Nein" keeps the stored name, "Ja" stores it);
// with nothing changed it closes without a question.
TEST_F(JudgmentWindows, CatalogueEscapeClosesTheCellEditorThenAsks)
{
    const QString stored = reports::RubrikNamen().value(0);
    for (Answer answer : {Answer::No, Answer::Yes}) {
        ui::TKatalogForm w;
        ui::prepareForm(&w);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* sections = child<TStringAlignGrid>(&w, "LstRubrik");
        sections->setFocus();
        sections->setCurrentCell(1, 1);
        QTest::keyClick(sections, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && sections->isAncestorOf(editor));
        QTest::keyClicks(editor, "Spielbetrieb");
        box().clear();
        QTest::keyClick(editor, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(box().texts(), QStringList());
        EXPECT_EQ(sections->cell(1, 1), stored);
        QTest::keyClick(sections, Qt::Key_F2);
        editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && sections->isAncestorOf(editor));
        QTest::keyClicks(editor, "Spielbetrieb");
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(sections->cell(1, 1), "Spielbetrieb");
        box().answer(answer);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(box().texts(), QStringList{"Änderungen speichern?"});
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(reports::RubrikNamen().value(0), answer == Answer::Yes ? QString("Spielbetrieb") : stored);
    }
    ui::TKatalogForm w;
    ui::prepareForm(&w);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    box().clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(box().texts(), QStringList());
}

// The empty catalogue shows one row to type into: left with nothing typed (Escape, "beenden", the
// frame; also after "neuer Datensatz") no table changes; a row typed is stored as before.
TEST_F(JudgmentWindows, EmptyCatalogueLeftUntypedStoresNoRow)
{
    enum class Way { Escape, Command, Frame };
    const struct {
        const char* name;
        Way way;
        bool newRow;
        const char* typed; // into "Nummer"
    } cases[] = {
        {"Escape", Way::Escape, false, ""},
        {"beenden", Way::Command, false, ""},
        {"frame", Way::Frame, false, ""},
        {"new row, beenden", Way::Command, true, ""},
        {"typed, Escape", Way::Escape, false, "A1"},
        {"typed, beenden", Way::Command, false, "A1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db::exec(masterDb(), "DELETE FROM \"Katalog\"");
        const TableSnapshot before = snapshotTables(programDir());
        {
            ui::TKatalogForm w;
            ui::prepareForm(&w);
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            if (c.newRow)
                click(&w, "btnNeu");
            if (*c.typed) {
                auto* number = child<QLineEdit>(&w, "edNummer");
                number->setFocus();
                QTest::keyClicks(number, c.typed);
            }
            box().clear();
            box().answer(Answer::Yes);
            switch (c.way) {
            case Way::Escape:
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Way::Command:
                click(&w, "btnEnde");
                break;
            case Way::Frame:
                closeByFrame(&w);
                break;
            }
            EXPECT_FALSE(w.isVisible());
        }
        const std::vector<reports::CatalogRow> rows = reports::KatalogLaden();
        if (*c.typed) {
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows.front().nummer, c.typed);
        } else {
            EXPECT_EQ(rows.size(), 0u);
            EXPECT_EQ(changedTables(before, snapshotTables(programDir())), QStringList());
        }
    }
}

TEST_F(JudgmentWindows, EditorStoresChecksNumbersAndSwitchesKind)
{
    reports::UrteilRecord fine;
    fine.urteil = false;
    fine.uNummer = "O1";
    reports::UrteilSpeichern(fine);
    seedListPlayer(plan, 1, "P2", "Adler", "Udo");
    ui::TUrteilStart w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(w.JudgmentMode());
    EXPECT_FALSE(w.DataChanged());
    // No judgment yet: a new record; an unchanged store writes nothing.
    click(&w, "btnSpeichern");
    EXPECT_TRUE(box().shown.empty());
    EXPECT_EQ(value("SELECT COUNT(*) FROM \"Urteile\"").toInt(), 1);

    auto* number = child<QLineEdit>(&w, "EdUNummer");
    typeText(number, "O1");
    emit number->editingFinished();
    QApplication::processEvents(); // the refusal's box follows the edit
    EXPECT_EQ(box().texts().last(), "Es wurde bereits ein Ordnungsgeld mit der Nummer \"O1\" erfasst !");
    EXPECT_TRUE(number->text().isEmpty());

    // A judgment of the club's player in the played match.
    typeText(number, "U1");
    auto* division = child<QComboBox>(&w, "cmbStaffel");
    division->setCurrentIndex(division->findText("Kreisliga A"));
    emit division->activated(division->currentIndex());
    auto* club = child<QComboBox>(&w, "cmbVereine");
    club->setCurrentIndex(club->findText("Verein 1"));
    emit club->activated(club->currentIndex());
    click(&w, "btnSpielerStaffel");
    // The pick lists by the keys: walking takes nothing, Enter or Space takes the row highlighted.
    auto* players = child<TStringAlignGrid>(&w, "lstSpieler");
    ASSERT_FALSE(players->isHidden());
    ASSERT_EQ(players->cell(0, 1), "P2"); // Adler before Zander
    players->setFocus();
    QTest::keyClick(players, Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(players->isHidden());
    QTest::keyClick(players, Qt::Key_Return);
    EXPECT_TRUE(players->isHidden());
    click(&w, "btnSpiel");
    auto* matches = child<TStringAlignGrid>(&w, "lstSpiele");
    matches->setFocus();
    QTest::keyClick(matches, Qt::Key_Down);
    QTest::keyClick(matches, Qt::Key_Space);
    EXPECT_TRUE(matches->isHidden());
    child<QComboBox>(&w, "cmbSperreSpiele")->setCurrentIndex(2);
    click(&w, "btnSpeichern");
    auto rec = reports::UrteilLesen("U1");
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->passnummer, "P1");
    EXPECT_EQ(rec->spielNrAnzeige, 11);
    EXPECT_EQ(rec->spielart, "V");
    EXPECT_EQ(rec->staffel, "Kreisliga A");
    EXPECT_EQ(rec->verein, "Verein 1");
    EXPECT_EQ(rec->sperreSpiele, 2);
    EXPECT_FALSE(w.DataChanged());

    // Clearing the match stores no match.
    click(&w, "btnSpielLoesch");
    click(&w, "btnSpeichern");
    EXPECT_EQ(reports::UrteilLesen("U1")->spielNr, 0);

    // Switching kind loads the last fine; renumbering onto an existing number is refused.
    click(&w, "btnOrdnung");
    EXPECT_FALSE(w.JudgmentMode());
    EXPECT_EQ(number->text(), "O1");
    emit child<QWidget>(&w, "EdUDatum")->findChild<QLineEdit*>("edit")->editingFinished(); // left unchanged
    EXPECT_FALSE(w.DataChanged());
    EXPECT_EQ(child<QLabel>(&w, "lblTitel")->text(), "O r d n u n g s g e l d e r");
    EXPECT_FALSE(ui::radioItem(child<QGroupBox>(&w, "chkStaffelPokal"), 0)->isEnabled());
    click(&w, "btnNummerAendern");
    typeText(child<QLineEdit>(&w, "edNeueNummer"), "U1");
    click(&w, "btnNummerSpeichern");
    EXPECT_EQ(box().texts().last(), "Ein Urteil / Ordnungsgeld mit der Nummer \"U1\" wurde bereits erfasst !");
    EXPECT_TRUE(reports::UrteilLesen("O1").has_value());

    // A wrongly typed date is refused by the store.
    auto* date = child<QWidget>(&w, "EdUDatum")->findChild<QLineEdit*>("edit");
    typeText(date, "31.02.2009");
    emit child<QCheckBox>(&w, "chkErledigt")->clicked(true);
    click(&w, "btnSpeichern");
    EXPECT_TRUE(box().texts().last().contains("kein gültiges Datum"));
    EXPECT_TRUE(w.DataChanged());
    typeText(date, "01.03.2009");
    click(&w, "btnSpeichern");
    EXPECT_FALSE(w.DataChanged());
}

// What a money and a date field of the editor make of typed texts: the money field takes
// digits, one comma and a sign as they are typed and shows what it holds when left; the date
// field refuses what is no date when it is left, naming the field, and keeps the focus.
TEST_F(JudgmentWindows, EditorMoneyAndDateFieldsKeepWhatWasTypedOrSayWhy)
{
    struct Case {
        const char* typed;
        const char* money; // shown after leaving
        double stored;
        bool date; // taken by the date field
    } cases[] = {
        {"abc", "0,00", 0, false},        {"12,50", "12,50", 12.5, false}, {"-3", "-3,00", -3, false},
        {"1.000,00", "1000,00", 1000, false}, {"31.02.2026", "31022026,00", 31022026, false}, {"", "0,00", 0, true},
    };
    ui::TUrteilStart w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* number = child<QLineEdit>(&w, "EdUNummer");
    auto* money = child<QLineEdit>(&w, "KostenEuro");
    auto* date = child<QWidget>(&w, "EdUDatum")->findChild<QLineEdit*>("edit");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box().clear();
        typeText(number, "U7");
        typeText(money, c.typed);
        number->setFocus(); // leaves the money field
        EXPECT_EQ(money->text(), c.money);
        typeText(date, c.typed);
        number->setFocus(); // leaves the date field
        QCoreApplication::processEvents();
        if (c.date) {
            EXPECT_TRUE(box().shown.empty());
        } else {
            ASSERT_EQ(box().shown.size(), 1u);
            EXPECT_EQ(box().shown[0].title, "Ungültiges Datum");
            EXPECT_EQ(box().shown[0].text, QString("\"%1\" ist im Feld \"vom\" kein gültiges Datum.\n\n"
                                                   "Geben Sie das Datum als TT.MM.JJJJ ein, z. B. 01.07.2024, 1.7.24 oder 01072024.")
                                               .arg(c.typed));
            EXPECT_EQ(QApplication::focusWidget(), date);
            // The store refuses it too, without telling it a second time.
            click(&w, "btnSpeichern");
            EXPECT_EQ(box().shown.size(), 1u);
            EXPECT_FALSE(reports::UrteilLesen("U7").has_value());
            typeText(date, "01.03.2026");
        }
        click(&w, "btnSpeichern");
        const auto rec = reports::UrteilLesen("U7");
        ASSERT_TRUE(rec.has_value());
        EXPECT_DOUBLE_EQ(rec->kostenEuro, c.stored);
        reports::UrteilLoeschen("U7");
        click(&w, "btnNeu");
    }
}

// A wrong date left by Tab or Enter reaches none of the editor's handlers: the ban's end keeps
// its date, nothing counts as changed, and once the stored date is typed back closing asks
// nothing.
TEST_F(JudgmentWindows, AWrongDateLeftChangesNothingAndLeavesNoQuestion)
{
    ui::TUrteilStart w;
    ui::prepareForm(&w); // as the program shows it: Enter moves on
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* number = child<QLineEdit>(&w, "EdUNummer");
    auto* date = child<QWidget>(&w, "EdUDatum")->findChild<QLineEdit*>("edit");
    auto* from = child<QWidget>(&w, "cmbSperreVon")->findChild<QLineEdit*>("edit");
    auto* to = child<QWidget>(&w, "cmbSperreBis")->findChild<QLineEdit*>("edit");
    typeText(number, "U7");
    typeText(date, "01.03.2026");
    typeText(from, "01.03.2026");
    typeText(to, "15.03.2026");
    number->setFocus();
    click(&w, "btnSpeichern");
    ASSERT_TRUE(reports::UrteilLesen("U7").has_value());
    for (Qt::Key leave : {Qt::Key_Tab, Qt::Key_Return}) {
        for (QLineEdit* field : {date, from}) {
            SCOPED_TRACE(field->parentWidget()->objectName().toStdString() + (leave == Qt::Key_Tab ? " Tab" : " Enter"));
            const QString kept = field->text();
            box().clear();
            typeText(field, "32.13.2026");
            QTest::keyClick(field, leave);
            QCoreApplication::processEvents();
            ASSERT_EQ(box().shown.size(), 1u);
            EXPECT_EQ(box().shown[0].title, "Ungültiges Datum");
            EXPECT_EQ(to->text(), "15.03.2026");
            typeText(field, kept);
            number->setFocus();
            QCoreApplication::processEvents();
        }
    }
    box().clear();
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(box().texts(), QStringList());
    const auto rec = reports::UrteilLesen("U7");
    ASSERT_TRUE(rec.has_value());
}

// After "neu" every list of the editor starts where the reset puts it, whatever the stored
// record before had chosen.
TEST_F(JudgmentWindows, NewAfterAStoredRecordStartsEveryListAfresh)
{
    for (bool judgment : {true, false}) {
        SCOPED_TRACE(judgment);
        ui::TUrteilStart w;
        if (!judgment)
            click(&w, "btnOrdnung");
        click(&w, "btnNeu"); // the window opened on the last judgment
        typeText(child<QLineEdit>(&w, "EdUNummer"), judgment ? "U9" : "O9");
        const auto choose = [&](const char* name, const QString& text) {
            auto* b = child<QComboBox>(&w, name);
            b->setCurrentIndex(b->findText(text));
            ASSERT_GT(b->currentIndex(), 0) << name;
            emit b->activated(b->currentIndex());
        };
        if (judgment) {
            choose("cmbStaffel", "Kreisliga A");
            choose("cmbVereine", "Verein 1");
            click(&w, "btnSpielerStaffel");
            emit child<TStringAlignGrid>(&w, "lstSpieler")->cellClicked(1, 1);
            click(&w, "btnSpiel");
            emit child<TStringAlignGrid>(&w, "lstSpiele")->cellClicked(1, 0);
            child<QComboBox>(&w, "cmbSperreSpiele")->setCurrentIndex(3);
            ui::setRadioItemIndex(child<QGroupBox>(&w, "chkStaffelPokal"), 1);
            choose("cmbVerein1", "Verein 2");
            choose("cmbVerein2", "Verein 1");
            ui::setRadioItemIndex(child<QGroupBox>(&w, "chkHeimGast"), 1);
        } else {
            choose("cmbVereineStamm", "Verein 2");
        }
        typeText(child<QLineEdit>(&w, "KostenEuro"), "25");
        child<QCheckBox>(&w, "chkErledigt")->setChecked(true);
        child<QPlainTextEdit>(&w, "Memo1")->setPlainText("Grund");
        emit child<QCheckBox>(&w, "chkErledigt")->clicked(true);
        click(&w, "btnSpeichern");
        ASSERT_TRUE(reports::UrteilLesen(judgment ? "U9" : "O9").has_value()) << box().texts().join('|').toStdString();

        click(&w, "btnNeu");
        EXPECT_TRUE(box().shown.empty());
        for (const char* name : {"cmbStaffel", "cmbVereine", "cmbVerein1", "cmbVerein2", "cmbVereineStamm", "cmbSperreSpiele"})
            EXPECT_EQ(child<QComboBox>(&w, name)->currentIndex(), 0) << name;
        EXPECT_EQ(child<QComboBox>(&w, "cmbVereine")->currentText(), "kein Verein");
        EXPECT_EQ(ui::radioItemIndex(child<QGroupBox>(&w, "chkStaffelPokal")), judgment ? 0 : 2);
        EXPECT_EQ(ui::radioItemIndex(child<QGroupBox>(&w, "chkHeimGast")), 0);
        for (const char* name : {"EdUNummer", "edPassnummer", "edSpieler", "edSpielNr", "edSpieldatum", "edSpiel", "edKatalogNummer", "edKatalogText"})
            EXPECT_TRUE(child<QLineEdit>(&w, name)->text().isEmpty()) << name;
        const QString today = QDate::currentDate().toString("dd.MM.yyyy");
        for (const char* name : {"EdUDatum", "edDatumFreund", "cmbSperreVon", "cmbSperreBis"})
            EXPECT_EQ(child<QWidget>(&w, name)->findChild<QLineEdit*>("edit")->text(), today) << name;
        EXPECT_EQ(child<QLineEdit>(&w, "KostenEuro")->text(), "0,00");
        EXPECT_FALSE(child<QCheckBox>(&w, "chkErledigt")->isChecked());
        EXPECT_TRUE(child<QPlainTextEdit>(&w, "Memo1")->toPlainText().isEmpty());
        EXPECT_FALSE(w.DataChanged());
        // Stored as it stands: no club, no player, as the reset leaves it.
        typeText(child<QLineEdit>(&w, "EdUNummer"), judgment ? "U10" : "O10");
        emit child<QCheckBox>(&w, "chkErledigt")->clicked(false);
        click(&w, "btnSpeichern");
        const auto fresh = reports::UrteilLesen(judgment ? "U10" : "O10");
        ASSERT_TRUE(fresh.has_value());
        EXPECT_EQ(fresh->planId, 0);
        EXPECT_TRUE(fresh->passnummer.isEmpty());
        EXPECT_EQ(fresh->vereinStamm, judgment ? "0" : "101");
    }
}

TEST_F(JudgmentWindows, OpenedFromTheReportOnItsClub)
{
    Global().ReportClubStammNr = "101";
    ui::TUrteilStart w;
    EXPECT_TRUE(w.DataChanged());
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentText(), "Kreisliga A");
    EXPECT_EQ(child<QComboBox>(&w, "cmbVereine")->currentText(), "Verein 1");
    EXPECT_TRUE(child<QLineEdit>(&w, "EdUNummer")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(&w, "lblRot")->text(), "Für diesen Verein wurden rote Karten erfaßt !");

    // The red card of the match without a result takes the player, not the match.
    auto* cards = child<TStringAlignGrid>(&w, "LstRot");
    ASSERT_EQ(cards->cell(0, 2), "12");
    cards->selectRow(2);
    click(&w, "btnAnzeigen");
    EXPECT_EQ(child<QLineEdit>(&w, "edPassnummer")->text(), "P1");
    EXPECT_TRUE(child<QLineEdit>(&w, "edSpielNr")->text().isEmpty());
    // Enter on the highlighted card shows it as "anzeigen" does.
    w.show();
    cards->setFocus(Qt::TabFocusReason);
    QTest::keyClick(cards, Qt::Key_Up);
    QTest::keyClick(cards, Qt::Key_Return);
    EXPECT_EQ(child<QLineEdit>(&w, "edSpielNr")->text(), "11");

    // Closing asks; "Yes" without a number keeps the window open.
    w.show();
    box().answer(Answer::Yes);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(box().texts().last().startsWith("Für das Urteil / Ordnungsgeld wurde keine Nummer erfasst!"));
    box().answer(Answer::No);
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Global().ReportClubStammNr.isEmpty());
}

// The pick lists take the focus when their command opens them: the keys choose and take a row,
// then go on from the command.
TEST_F(JudgmentWindows, PickListsOpenedByKeysTakeTheFocus)
{
    Global().ReportClubStammNr = "101";
    ui::TUrteilStart w;
    ui::prepareForm(&w); // as the program shows it, with the program's keys
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Command, its list, the keys there, and the field the row taken fills.
    const std::tuple<const char*, const char*, std::vector<QKeyCombination>, const char*, const char*> cases[] = {
        {"btnSpielerStaffel", "lstSpieler", {Qt::Key_Return}, "edPassnummer", "P1"},
        {"btnSpiel", "lstSpiele", {Qt::Key_Space}, "edSpielNr", "11"},
        {"btnAlleSpiele", "lstSpiele", {Qt::Key_Down, Qt::Key_Return}, "edSpielNr", "12"},
    };
    for (const auto& [name, list, keys, field, expected] : cases) {
        SCOPED_TRACE(name);
        auto* command = child<QAbstractButton>(&w, name);
        openByKeys(command, list, keys);
        EXPECT_EQ(child<QLineEdit>(&w, field)->text(), expected);
        EXPECT_TRUE(child<QWidget>(&w, list)->isHidden());
        EXPECT_EQ(w.focusWidget(), command);
    }
}

// Where the keys are: a part of a compound field (a date's line edit) by its field's name.
QString focusName()
{
    const QWidget* f = QApplication::focusWidget();
    if (!f)
        return {};
    if (const QWidget* p = f->parentWidget(); (f->objectName().isEmpty() || f->objectName() == "edit") && p)
        return p->objectName();
    return f->objectName();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void type(const QString& text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Tab until the control named has the keys; false when a round of the window never comes there.
bool tabTo(const QString& name)
{
    for (int i = 0; i < 80 && focusName() != name; ++i)
        press(Qt::Key_Tab);
    return focusName() == name;
}

// A judgment recorded by the keys alone, as a new user does it: typing, Enter, Tab and the
// arrows, nothing clicked; stored, then opened again from the overview by the keys.
TEST_F(JudgmentWindows, AJudgmentIsRecordedAndReopenedByKeysAlone)
{
    ui::TUrteilStart w;
    ui::prepareForm(&w);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(focusName(), "EdUNummer");
    type("U5");
    press(Qt::Key_Return);
    ASSERT_EQ(focusName(), "EdUDatum");
    press(Qt::Key_A, Qt::ControlModifier);
    type("20.09.2008");
    press(Qt::Key_Return); // over the calendar button to the kind of match
    EXPECT_EQ(focusName(), "chkStaffelPokal_0");
    ASSERT_TRUE(tabTo("cmbStaffel"));
    press(Qt::Key_Down); // "Kreisliga A" after "keine Staffel"
    press(Qt::Key_Return);
    ASSERT_EQ(focusName(), "cmbVereine");
    press(Qt::Key_Down); // "Verein 1" after "kein Verein"
    ASSERT_TRUE(tabTo("btnSpielerStaffel"));
    press(Qt::Key_Return);
    ASSERT_EQ(focusName(), "lstSpieler");
    press(Qt::Key_Return); // the player highlighted
    ASSERT_TRUE(tabTo("btnSpiel"));
    press(Qt::Key_Return);
    ASSERT_EQ(focusName(), "lstSpiele");
    press(Qt::Key_Return); // the played match highlighted
    ASSERT_TRUE(tabTo("cmbSperreSpiele"));
    type("3");
    press(Qt::Key_Tab);
    ASSERT_EQ(focusName(), "KostenEuro");
    type("25");
    ASSERT_TRUE(tabTo("Memo1"));
    type("Rohes Spiel");
    ASSERT_TRUE(tabTo("btnSpeichern"));
    press(Qt::Key_Return);
    EXPECT_TRUE(box().shown.empty()) << box().texts().join('|').toStdString();
    EXPECT_FALSE(w.DataChanged());

    const auto rec = reports::UrteilLesen("U5");
    ASSERT_TRUE(rec.has_value());
    EXPECT_TRUE(rec->urteil);
    EXPECT_EQ(rec->uDatum, QDate(2008, 9, 20));
    EXPECT_EQ(rec->planId, plan);
    EXPECT_EQ(rec->staffel, "Kreisliga A");
    EXPECT_EQ(rec->vereinStamm, "101");
    EXPECT_EQ(rec->verein, "Verein 1");
    EXPECT_EQ(rec->passnummer, "P1");
    EXPECT_EQ(rec->spielerName, "Zander, Max");
    EXPECT_EQ(rec->spielart, "V");
    EXPECT_EQ(rec->spielNrAnzeige, 11);
    EXPECT_EQ(rec->sperreSpiele, 3);
    EXPECT_EQ(rec->spieleNochGesperrt, 3);
    EXPECT_DOUBLE_EQ(rec->kostenEuro, 25);
    EXPECT_EQ(rec->grund, "Rohes Spiel");
    EXPECT_FALSE(rec->erledigt);

    // A new record, then the overview: the keys walk its list and open the row highlighted.
    ASSERT_TRUE(tabTo("btnNeu"));
    press(Qt::Key_Return);
    auto* number = child<QLineEdit>(&w, "EdUNummer");
    EXPECT_EQ(focusName(), "EdUNummer");
    EXPECT_TRUE(number->text().isEmpty());
    bool opened = false;
    ui::setModalRunner([&](QDialog* d) {
        d->show();
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        EXPECT_EQ(focusName(), "cmbSpielzeit");
        EXPECT_TRUE(tabTo("LstUrteile"));
        press(Qt::Key_Down);
        auto* list = child<TStringAlignGrid>(d, "LstUrteile");
        EXPECT_EQ(list->cell(1, list->currentRow()), "U5");
        press(Qt::Key_Tab);
        EXPECT_EQ(focusName(), "btnUrteilOeffnen");
        press(Qt::Key_Return);
        opened = !d->isVisible();
        return d->result();
    });
    ASSERT_TRUE(tabTo("btnOeffnen"));
    press(Qt::Key_Return);
    ui::setModalRunner({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(number->text(), "U5");
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_EQ(child<QWidget>(&w, "EdUDatum")->findChild<QLineEdit*>("edit")->text(), "20.09.2008");
    EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentText(), "Kreisliga A");
    EXPECT_EQ(child<QComboBox>(&w, "cmbVereine")->currentText(), "Verein 1");
    EXPECT_EQ(child<QLineEdit>(&w, "edPassnummer")->text(), "P1");
    EXPECT_EQ(child<QLineEdit>(&w, "edSpielNr")->text(), "11");
    EXPECT_EQ(child<QComboBox>(&w, "cmbSperreSpiele")->currentText(), "3");
    EXPECT_EQ(child<QLineEdit>(&w, "KostenEuro")->text(), "25,00");
    EXPECT_EQ(child<QPlainTextEdit>(&w, "Memo1")->toPlainText(), "Rohes Spiel");
    EXPECT_FALSE(w.DataChanged());
    w.close();

    // Opened anew on the stored judgment: the keys start on its number, which stays read-only.
    ui::TUrteilStart again;
    ui::prepareForm(&again);
    again.show();
    again.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&again));
    EXPECT_EQ(focusName(), "EdUNummer");
    auto* shown = child<QLineEdit>(&again, "EdUNummer");
    EXPECT_EQ(shown->text(), "U5");
    type("9");
    EXPECT_EQ(shown->text(), "U5");
    press(Qt::Key_Return);
    EXPECT_EQ(focusName(), "EdUDatum");
    EXPECT_FALSE(again.DataChanged());
}

TEST_F(JudgmentWindows, OverviewListsOpensAndPrints)
{
    for (const char* t : {"VNX_UebUrteil.RPT", "VNX_Urteile.RPT", "VNX_OrdGeld.RPT"})
        copyShipped(QString("Berichte/") + t);
    insertRow(masterDb(), "Katalog", {{"Nummer", "K7"}, {"Text1", "Verspätung"}, {"Kat1Euro", 20.0}});
    const int kat = db::scalar(masterDb(), "SELECT MAX(\"LfdNr\") FROM \"Katalog\"").toInt();
    reports::UrteilRecord j;
    j.uNummer = "U-2008-00001";
    j.uDatum = QDate(2008, 10, 1);
    j.planId = plan;
    j.staffel = "Kreisliga A";
    j.verein = "Verein 1";
    j.spielerName = "Zander, Max";
    j.sperreSpiele = 2;
    j.grund = "Zeile eins\nZeile zwei";
    reports::UrteilSpeichern(j);
    insertRow(divisionDb(), "Sperren", {{"UNummer", j.uNummer}, {"PlanID", plan}, {"SpielNr", 12}, {"Datum", "2008-10-05"}, {"Spiel", "Verein 3 - Verein 1"}});
    for (double amount : {20.0, 35.5}) {
        reports::UrteilRecord f;
        f.urteil = false;
        f.uNummer = QString("O%1").arg(amount);
        f.uDatum = QDate(2008, 11, 1);
        f.verein = "Verein 2";
        f.kostenEuro = amount;
        f.katalogNr = kat;
        reports::UrteilSpeichern(f);
    }
    const QString out = printTo();

    QString opened;
    {
        ui::TUrteil1 w(true, [&](const QString& nr) { opened = nr; });
        auto* list = child<TStringAlignGrid>(&w, "LstUrteile");
        EXPECT_EQ(child<QComboBox>(&w, "cmbSpielzeit")->currentText(), "2008/2009");
        EXPECT_EQ(list->cell(1, 1), "U-2008-00001");
        click(&w, "btnUrteilDrucken");
        const QString overview = pdfText(out + "/VNX_UebUrteil.pdf");
        EXPECT_TRUE(overview.contains("U-2008-00001")) << overview.toStdString(); // all 12 characters
        click(&w, "btnDrucken");
        const QString judgments = pdfText(out + "/VNX_Urteile.pdf");
        EXPECT_TRUE(judgments.contains("U-2008-00001"));
        EXPECT_TRUE(judgments.contains("Verein 3 - Verein 1")) << judgments.toStdString();
        EXPECT_TRUE(judgments.contains("Zeile zwei"));
        list->selectRow(1);
        w.show();
        click(&w, "btnUrteilOeffnen");
        EXPECT_EQ(opened, "U-2008-00001");
        opened.clear();
        w.show();
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Return); // Enter opens the highlighted one as a double click does
        EXPECT_EQ(opened, "U-2008-00001");
    }
    {
        ui::TUrteil1 w(false, {});
        EXPECT_FALSE(child<QComboBox>(&w, "cmbStaffel")->isEnabled());
        EXPECT_EQ(child<QComboBox>(&w, "cmbStaffel")->currentText(), "alle Ordnungsgelder");
        EXPECT_TRUE(child<QGroupBox>(&w, "chkAnzeige")->isHidden());
        EXPECT_EQ(child<TStringAlignGrid>(&w, "LstUrteile")->rowCount(), 3);
        click(&w, "btnDrucken");
        const QString fines = pdfText(out + "/VNX_OrdGeld.pdf");
        EXPECT_TRUE(fines.contains("55,50")) << fines.toStdString();
        EXPECT_TRUE(fines.contains("Verspätung"));
    }
    // The missing overview template has the window's own message.
    QFile::remove(programDir() + "Berichte/VNX_UebUrteil.RPT");
    ui::TUrteil1 w(true, {});
    click(&w, "btnUrteilDrucken");
    EXPECT_EQ(box().texts().last(), "Die Druckdatei \"VNX_UEBURTEIL.RPT\" wurde nicht gefunden !");
}

} // namespace
} // namespace vnx::test
