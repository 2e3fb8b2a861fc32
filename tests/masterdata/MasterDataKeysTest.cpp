// The master-data window worked by the keyboard alone: Tab reaches every page's fields in
// reading order and comes back, and a club's address is typed and stored without the mouse.
#include "MasterDataFixture.h"

#include "common/Controls.h"
#include "core/Global.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/db/Database.h"
#include "platform/Dialogs.h"
#include "platform/ui/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QAbstractItemView>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace vnx;

namespace {

class MasterDataKeys : public vnx::test::MasterDataTest {
protected:
    void TearDown() override
    {
        m_window.reset();
        m_mod.reset();
        MasterDataTest::TearDown();
    }
    ui::TStammStart& open()
    {
        m_mod = std::make_unique<TStammDatMod>();
        m_window = std::make_unique<ui::TStammStart>(*m_mod);
        ui::prepareForm(m_window.get());
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // The controls Tab stops on from the focus, one per press, until it is back at the start
    // or stands still.
    static QList<QWidget*> tabWalk(int most)
    {
        QList<QWidget*> seen;
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < most; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            seen << now;
            if (now == start || (seen.size() > 1 && now == seen[seen.size() - 2]))
                break;
        }
        return seen;
    }
    static void typeKeys(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text)); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }

    std::unique_ptr<TStammDatMod> m_mod;
    std::unique_ptr<ui::TStammStart> m_window;
};

TEST_F(MasterDataKeys, TabReachesEveryFieldOfEveryPageInReadingOrder)
{
    addClub("1001", "FC Nord");
    addPlayer("P1", "Adler", "Max", "1001");
    addReferee("S1", "Berg");
    addDistrict("7", "Kreis Sieben", "1");
    exec("INSERT INTO Platz (PlNummer, PlBezeichnung) VALUES ('11', 'Sportplatz')");
    exec("INSERT INTO Adressen (AdrName) VALUES ('Adam')");
    exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('1', 'Verband Eins')");
    ui::TStammStart& w = open();
    auto* pages = vnx::test::child<QTabWidget>(&w, "PageControl1");
    for (int page = 0; page < 9; ++page) {
        SCOPED_TRACE(page);
        w.showPage(page);
        QWidget* start = vnx::test::child<QWidget>(&w, "btnEnde");
        start->setFocus(Qt::OtherFocusReason);
        const QList<QWidget*> walk = tabWalk(300);
        ASSERT_FALSE(walk.isEmpty());
        EXPECT_EQ(walk.last(), start) << "Tab stands still on " << qPrintable(walk.last()->objectName());

        // Every control of the page that Tab may stop on is reached (a radio group by its
        // checked button).
        QWidget* shown = pages->currentWidget();
        for (QWidget* c : shown->findChildren<QWidget*>()) {
            const bool stop = (c->focusPolicy() & Qt::TabFocus) && c->isVisible() && c->isEnabled() && !c->focusProxy()
                              && c->window() == &w && !c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_"));
            const auto* radio = qobject_cast<QAbstractButton*>(c);
            if (stop && !(radio && radio->autoExclusive() && !radio->isChecked()))
                EXPECT_TRUE(walk.contains(c)) << qPrintable(c->objectName()) << " not reached";
        }
        // Within a group the fields come top to bottom, left to right (a column beside the last
        // one after it), and a group is done before the next one begins.
        QList<QWidget*> groupsSeen;
        QWidget* previous = nullptr;
        for (QWidget* c : walk) {
            if (!shown->isAncestorOf(c))
                continue;
            QWidget* group = c->parentWidget();
            while (group != shown && !qobject_cast<QGroupBox*>(group))
                group = group->parentWidget();
            if (previous && previous->parentWidget() && group == groupsSeen.last()) {
                const QPoint a = previous->mapTo(&w, QPoint()), b = c->mapTo(&w, QPoint());
                EXPECT_TRUE(b.y() > a.y() + 3 || (std::abs(b.y() - a.y()) <= 3 && b.x() > a.x()) || b.x() >= a.x() + previous->width())
                    << qPrintable(previous->objectName()) << " before " << qPrintable(c->objectName());
            } else {
                EXPECT_FALSE(groupsSeen.contains(group)) << qPrintable(c->objectName()) << " comes back to its group";
                groupsSeen << group;
            }
            previous = c;
        }
    }
}

TEST_F(MasterDataKeys, ClubAddressTypedAndStoredByKeys)
{
    ui::TStammStart& w = open();
    w.showPage(0);
    vnx::test::child<QWidget>(&w, "btnNeu")->setFocus(Qt::OtherFocusReason);
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVNr");
    typeKeys("4711");
    key(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVereinName");
    typeKeys("SV Testdorf");
    for (int i = 0; i < 30 && QApplication::focusWidget()->objectName() != "edVName"; ++i)
        key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edVName");
    typeKeys("Meier");
    key(Qt::Key_Return);
    typeKeys("Hans");
    key(Qt::Key_Return);
    typeKeys("Hauptstr. 1");
    key(Qt::Key_Tab);
    typeKeys("12345");
    key(Qt::Key_Tab);
    typeKeys("Testdorf");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(clubField("4711", "VereinName"), "SV Testdorf");
    EXPECT_EQ(clubField("4711", "VName") + "|" + clubField("4711", "VVorname") + "|" + clubField("4711", "VStrasse") + "|"
                  + clubField("4711", "VPLZ") + "|" + clubField("4711", "VOrt"),
              "Meier|Hans|Hauptstr. 1|12345|Testdorf");
}

// Ctrl+Tab turns the page as its button does, so the page shows its data and the keys go on in
// it; Qt's own turn of the hidden tab widget showed the page unloaded.
TEST_F(MasterDataKeys, CtrlTabTurnsThePageAsItsButtonDoes)
{
    addClub("1001", "FC Nord", true, false, "7", "1");
    exec("INSERT INTO Spieler (Passnummer, Verein, Name, Vorname, Aktiv) VALUES ('P1', '1001', 'Adler', 'Max', 1)");
    ui::TStammStart& w = open();
    w.showPage(0);
    vnx::test::child<QWidget>(&w, "edVereinName")->setFocus(Qt::OtherFocusReason);
    auto* stack = vnx::test::child<QTabWidget>(&w, "PageControl1");
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_mod->MasterDataPage, mpPlayers);
    EXPECT_EQ(stack->currentIndex(), mpPlayers - 1);
    EXPECT_GT(vnx::test::child<QComboBox>(&w, "VCombo")->count(), 0);
    EXPECT_TRUE(stack->currentWidget()->isAncestorOf(QApplication::focusWidget()));
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m_mod->MasterDataPage, mpClubs);
    // In the order of the page buttons: the districts, the kick-off times, the own data.
    w.showPage(mpDistricts - 1);
    vnx::test::child<QWidget>(&w, "btnKreise")->setFocus(Qt::OtherFocusReason); // from a page button too
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_mod->MasterDataPage, mpKickOff);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_mod->MasterDataPage, mpOwnData);
    key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(m_mod->MasterDataPage, mpClubs);
}

// Passing through every field of a stored player and referee by the keys without typing gives
// no field a value: saved, closed and opened again, the rows are as stored (an empty friendly
// date stays empty though the competitive date was left) and the page shows what it showed.
TEST_F(MasterDataKeys, PassingThroughAStoredRecordGivesNoFieldAValue)
{
    // Stored as the program stores them: the referee's district and association follow his
    // club, an unset contract date is the zero date.
    addClub("1001", "FC Nord", true, false, "7", "1");
    addClub("1002", "SV Süd", true, false, "7", "1");
    addDistrict("7", "Kreis Sieben", "1");
    exec("INSERT INTO Verband (VerbandNr, VERBAND) VALUES ('1', 'Verband Eins')");
    exec("INSERT INTO Spielklassen (Stufe, Bezeichnung) VALUES (1, 'Kreisliga'), (2, 'Bezirksliga')");
    exec("INSERT INTO Spieler (Passnummer, Verein, Name, Vorname, GebDat, SpielBerPflicht, SpielBerFreund, SpielBerSenioren, "
         "SpBerEnde, AusstellDatum, VorlageDatum, Strasse, PLZ, Ort, Telefon1, EMail, Aktiv, PassOK, Geschlecht, Vertrag, "
         "VertragStart, VertragEnde, VertragSen, VertragJun) VALUES ('P1', '1002', 'Adler', 'Max', '1982-03-04', "
         "'2000-05-29', NULL, NULL, '2030-06-30', '1990-01-02', NULL, 'Hauptstr. 1', '12345', 'Dorf', '0123 456', "
         "'max@example.de', 1, 0, 1, 1, '2020-07-01', '1899-12-30', 0, 1)");
    exec("INSERT INTO Schiri (SRNummer, SRAnrede, SRName, SRVorname, SRStrasse, SRPLZ, SROrt, SRTelefon1, SREMail, SRVerein, "
         "SRKreis, SRVerband, SRStufe, SREhrung, SRGebDat, SRSchiriSeit, SRAktiv, Samstag, Sonntag, Senioren, SRVerein1, "
         "SRVerein1Von, SRVerein1Bis) VALUES ('S1', 'Herr', 'Berg', 'Udo', 'Weg 2', '54321', 'Stadt', '0987', "
         "'udo@example.de', '1002', '7', '1', 2, 2, '1975-11-30', NULL, 1, 1, 0, 1, '1001', '2001', '2010')");
    const auto rowOf = [this](const QString& table) {
        QStringList out;
        QSqlQuery q = db::exec(masterDb(), "SELECT * FROM " + table);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.record().fieldName(i) + "=" + (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        return out;
    };
    const auto shownOn = [](QWidget* page) {
        QStringList out;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (c->property("dataField").isNull())
                continue;
            QString v;
            if (auto* e = qobject_cast<QLineEdit*>(c))
                v = e->text();
            else if (auto* b = qobject_cast<QComboBox*>(c))
                v = b->currentText();
            else if (auto* x = qobject_cast<QAbstractButton*>(c))
                v = x->isChecked() ? "x" : "-";
            out << c->objectName() + "=" + v;
        }
        return out;
    };
    // What differs, as "field=before -> field=after".
    const auto changed = [](const QStringList& before, const QStringList& after) {
        QStringList out;
        for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i)
            if (before.value(i) != after.value(i))
                out << before.value(i) + " -> " + after.value(i);
        return out.join(", ").toStdString();
    };
    const struct {
        int page;
        const char* table;
    } pages[] = {{mpPlayers - 1, "Spieler"}, {mpReferees - 1, "Schiri"}};
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } walks[] = {{"Tab", Qt::Key_Tab, {}}, {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}, {"Enter", Qt::Key_Return, {}}};
    for (const auto& p : pages) {
        const QStringList stored = rowOf(p.table);
        for (const auto& walk : walks) {
            SCOPED_TRACE(std::string(p.table) + " " + walk.name);
            ui::TStammStart& w = open();
            w.showPage(p.page);
            QApplication::processEvents();
            QWidget* page = vnx::test::child<QTabWidget>(&w, "PageControl1")->currentWidget();
            const QStringList shown = shownOn(page);
            QWidget* start = QApplication::focusWidget();
            ASSERT_TRUE(start && page->isAncestorOf(start));
            // Once round the window, or by Enter from field to field until a command.
            for (int i = 0; i < 300; ++i) {
                QWidget* from = QApplication::focusWidget();
                key(walk.key, walk.modifiers);
                QWidget* now = QApplication::focusWidget();
                const auto* button = qobject_cast<QAbstractButton*>(now);
                if (now == start || now == from || (walk.key == Qt::Key_Return && button && !button->isCheckable()))
                    break;
            }
            key(Qt::Key_S, Qt::ControlModifier);
            m_window->close();
            m_window.reset();
            m_mod.reset();
            EXPECT_EQ(box().texts().join("|").toStdString(), "");
            EXPECT_EQ(changed(stored, rowOf(p.table)), "");
            open().showPage(p.page);
            EXPECT_EQ(changed(shown, shownOn(vnx::test::child<QTabWidget>(m_window.get(), "PageControl1")->currentWidget())), "");
            m_window.reset();
            m_mod.reset();
        }
    }

    // A competitive date the user gives still goes into the friendly date.
    ui::TStammStart& w = open();
    w.showPage(mpPlayers - 1);
    auto* competitive = vnx::test::child<QLineEdit>(&w, "edSpielBerPflicht");
    competitive->setFocus();
    competitive->selectAll();
    typeKeys("01.07.2001");
    key(Qt::Key_Tab);
    EXPECT_EQ(vnx::test::child<QLineEdit>(&w, "edSpielBerFreund")->text(), "01.07.2001");
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(scalar("SELECT SpielBerPflicht || ' ' || SpielBerFreund FROM Spieler").toString(), "2001-07-01 2001-07-01");
}

// A choice typed on a closed list and a command pressed at once, before the search's pause: the
// command stores the entry the list shows. The club's salutation and Ctrl+S; a new player's club
// and Ctrl+N, which stores him and begins the next one.
TEST_F(MasterDataKeys, ACommandPressedAtOnceStoresTheTypedChoice)
{
    addClub("A1", "Adler");
    addClub("F1", "Falken");
    ui::TStammStart& w = open();
    w.showPage(mpClubs - 1);
    const QString club = vnx::test::child<QLineEdit>(&w, "edVNr")->text();
    ASSERT_FALSE(club.isEmpty());
    auto* salutation = vnx::test::child<QComboBox>(&w, "cmbVAnrede");
    salutation->setFocus(Qt::TabFocusReason);
    vnx::test::typeIntoList(salutation, QStringLiteral("He"));
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(salutation->currentText(), "Herr");
    EXPECT_EQ(clubField(club, "VAnrede"), "Herr");

    w.showPage(mpPlayers - 1);
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), "edPassnummer");
    typeKeys("P9");
    key(Qt::Key_Return);
    vnx::test::child<QWidget>(&w, "edName")->setFocus(Qt::TabFocusReason);
    typeKeys("Neu");
    auto* clubs = vnx::test::child<QComboBox>(&w, "cmbVerein");
    clubs->setFocus(Qt::TabFocusReason);
    vnx::test::typeIntoList(clubs, QStringLiteral("Fal"));
    ASSERT_EQ(clubs->currentText(), "Falken");
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(scalar("SELECT Verein FROM Spieler WHERE Passnummer = 'P9'").toString(), "F1");
}

// Escape or the frame's close (the X, Alt+F4) where the close would store a typed change asks
// first: "Abbrechen" stays with the keys, caret and selection where they were, "Nein" closes and
// leaves the stored club as it was, "Ja" closes and stores. With nothing typed either closes
// without a question; "beenden" stores without one.
TEST_F(MasterDataKeys, LeavingAsksBeforeTheCloseStoresATypedChange)
{
    addClub("1001", "SV Alt");
    const auto leave = [](ui::TStammStart& w, bool frame) {
        vnx::test::leaveByEscapeOrFrame(&w, frame);
        QApplication::processEvents();
    };
    const struct {
        Answer answer;
        const char* stored;
        bool staysOpen;
    } cases[] = {{Answer::Cancel, "SV Alt", true}, {Answer::No, "SV Alt", false}, {Answer::Yes, "SV Neu", false}};
    for (bool frame : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(frame ? "frame " : "Escape ") + std::to_string(int(c.answer)));
            ui::TStammStart& w = open();
            w.showPage(mpClubs - 1);
            auto* name = vnx::test::child<QLineEdit>(&w, "edVereinName");
            name->setFocus();
            name->selectAll();
            typeKeys("SV Neu");
            // The caret in the middle of the name, two letters marked.
            name->setSelection(3, 2);
            box().clear();
            box().answer(c.answer);
            leave(w, frame);
            EXPECT_EQ(box().texts(), QStringList{"Änderungen speichern?"});
            ASSERT_EQ(box().shown.size(), 1u);
            EXPECT_EQ(box().shown[0].buttons, Buttons::YesNoCancel);
            EXPECT_EQ(w.isVisible(), c.staysOpen);
            EXPECT_EQ(clubField("1001", "VereinName"), c.stored);
            if (c.staysOpen) {
                QTest::qWait(20);
                EXPECT_EQ(QApplication::focusWidget(), name);
                EXPECT_EQ(name->text(), "SV Neu");
                EXPECT_EQ(name->selectionStart(), 3);
                EXPECT_EQ(name->selectedText(), "Ne");
            }
            m_window.reset();
            m_mod.reset();
            if (c.answer == Answer::Yes)
                exec(QStringLiteral("UPDATE Vereine SET VereinName = 'SV Alt' WHERE VNr = '1001'"));
        }
    for (bool frame : {false, true})
        for (int page : {mpClubs - 1, mpPlayers - 1, mpReferees - 1}) {
            ui::TStammStart& w = open();
            w.showPage(page);
            box().clear();
            leave(w, frame);
            EXPECT_FALSE(w.isVisible()) << page;
            EXPECT_EQ(box().texts(), QStringList()) << page;
            m_window.reset();
            m_mod.reset();
        }
    // A date field keeps its caret too: the next digit goes where the user left off.
    addPlayer("P1", "Adler", "Max");
    for (bool frame : {false, true}) {
        SCOPED_TRACE(frame ? "date, frame" : "date, Escape");
        ui::TStammStart& w = open();
        w.showPage(mpPlayers - 1);
        auto* born = vnx::test::child<QLineEdit>(&w, "edGebDat");
        born->setFocus();
        born->selectAll();
        typeKeys("01.01.2020");
        const int caret = born->cursorPosition();
        box().clear();
        box().answer(Answer::Cancel);
        leave(w, frame);
        QTest::qWait(20);
        EXPECT_EQ(box().texts(), QStringList{"Änderungen speichern?"});
        EXPECT_EQ(QApplication::focusWidget(), born);
        EXPECT_EQ(born->cursorPosition(), caret);
        EXPECT_FALSE(born->hasSelectedText());
        m_window.reset();
        m_mod.reset();
    }
    // "beenden" stores what was typed without asking.
    ui::TStammStart& w = open();
    w.showPage(mpClubs - 1);
    auto* name = vnx::test::child<QLineEdit>(&w, "edVereinName");
    name->setFocus();
    name->selectAll();
    typeKeys("SV Neu");
    box().clear();
    auto* end = vnx::test::child<QAbstractButton>(&w, "btnEnde");
    QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, end->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(box().texts(), QStringList());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(clubField("1001", "VereinName"), "SV Neu");
}

// A date the field refused is told again on Escape, and the window stays open on it: the close
// could neither store it nor drop it in silence.
TEST_F(MasterDataKeys, EscapeSaysWhyADateIsRefused)
{
    addPlayer("P1", "Adler", "Max");
    ui::TStammStart& w = open();
    w.showPage(mpPlayers - 1);
    auto* born = vnx::test::child<QLineEdit>(&w, "edGebDat");
    born->setFocus();
    born->selectAll();
    typeKeys("32.13.2026");
    box().clear();
    key(Qt::Key_Tab);
    QTest::qWait(20);
    EXPECT_EQ(box().shown.size(), 1u);
    // Every way out, each twice: told every time, the window stays.
    auto* end = vnx::test::child<QAbstractButton>(&w, "btnEnde");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Escape", [] { key(Qt::Key_Escape); }},
        {"beenden", [end] { QTest::mouseClick(end, Qt::LeftButton, Qt::NoModifier, end->rect().center()); }},
        {"frame", [&w] { vnx::test::closeByFrame(&w); }},
    };
    for (int round = 0; round < 2; ++round)
        for (const auto& [way, leave] : ways) {
            SCOPED_TRACE(std::string(way) + " " + std::to_string(round));
            box().clear();
            leave();
            QTest::qWait(20);
            ASSERT_EQ(box().shown.size(), 1u);
            EXPECT_TRUE(box().shown[0].text.contains("\"32.13.2026\" ist im Feld")) << box().shown[0].text.toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), born);
        }
    EXPECT_EQ(scalar("SELECT GebDat IS NULL FROM Spieler").toInt(), 1);
}

// Escape closes what is open in front first: an open list of the print panel, then the panel
// (opened by Ctrl+P), and only then the window; none of it asks or stores.
TEST_F(MasterDataKeys, EscapeClosesTheOpenListThenThePrintPanelThenTheWindow)
{
    addClub("1001", "SV Alt");
    ui::TStammStart& w = open();
    w.showPage(mpClubs - 1);
    auto* name = vnx::test::child<QLineEdit>(&w, "edVereinName");
    name->setFocus();
    key(Qt::Key_P, Qt::ControlModifier);
    auto* panel = vnx::test::child<QWidget>(&w, "DruckPanel");
    ASSERT_TRUE(panel->isVisible());
    ASSERT_TRUE(panel->isAncestorOf(QApplication::focusWidget()));
    auto* districts = vnx::test::child<QComboBox>(&w, "cmbKreise");
    districts->setFocus();
    districts->showPopup();
    QTest::qWait(20);
    QWidget* popup = districts->view();
    ASSERT_TRUE(popup->isVisible());
    box().clear();
    QTest::keyClick(popup, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(panel->isVisible());
    key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    key(Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(box().texts(), QStringList());
    EXPECT_EQ(clubField("1001", "VereinName"), "SV Alt");
}

} // namespace
