// Page 8 (registration list for the clubs' program) and the mail panel through their controls.
#include "ExchangeFixture.h"

#include "backup/ArchiveBytes.h"
#include "common/Controls.h"
#include "core/Global.h"
#include "core/Mail.h"
#include "core/ui/TVLComboBox.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MailExport.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "platform/db/Database.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/TStringAlignGrid.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <memory>

using namespace vnx;
using namespace vnx::exchange;
using vnx::test::child;
using vnx::test::insertRow;

namespace {

// Drives the export window through its named buttons, fields and lists, and checks labels, message
// boxes, written files and outgoing mail. Two replacements stand between the window and the
// outside: a mailer that records messages, and a desktop opener that records links and answers
// with openSucceeds. SetUp installs both and fills the master data. Tests create the window with
// open() after that, so that it starts with these rows and sender details. TearDown destroys the
// window before the replacements are taken away.
class RegistrationMailWindowTest : public test::ExchangeTest {
protected:
    std::unique_ptr<ui::TfrmDatenexport> w;
    RecordingMailer mail;
    std::vector<QUrl> opened;
    bool openSucceeds = true;
    // Taken once per test, while the window reads the date for itself, so a run across midnight
    // would see two different days.
    QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

    void SetUp() override
    {
        ExchangeTest::SetUp();
        setMailer(&mail);
        // The opener holds a pointer to this fixture, so TearDown has to replace it before the
        // fixture goes away.
        ui::setDesktopOpener([this](const QUrl& u) {
            opened.push_back(u);
            return openSucceeds;
        });
        // Four clubs are stored, but the page lists two: number 0 and club 500, the one created
        // with the extra true, must stay out of the selection.
        club(QStringLiteral("0"), QStringLiteral("keine Zuordnung"), QStringLiteral("0"));
        club(QStringLiteral("100"), QStringLiteral("SV Nord"));
        club(QStringLiteral("200"), QStringLiteral("TuS Süd"));
        club(QStringLiteral("500"), QStringLiteral("SG Nord"), QStringLiteral("1"), true);
        db::exec(masterDb(), QStringLiteral("UPDATE Vereine SET VName = 'Meier', VVorname = 'Hans', VEMail = 'nord@sv.de' WHERE VNr = '100'"));
        // The two players differ in birth year and in Geschlecht, so a filter on either one leaves
        // a single row out of two.
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P1"}, {"Verein", "100"}, {"Name", "Albers"}, {"GebDat", "2008-05-01"}});
        insertRow(masterDb(), "Spieler", {{"Passnummer", "P2"}, {"Verein", "100"}, {"Name", "Bauer"}, {"GebDat", "2010-12-31"}, {"Geschlecht", true}});
        GlobalContext& g = Global();
        g.OwnFirstName = QStringLiteral("Hans");
        g.OwnName = QStringLiteral("Leiter");
        g.OwnEMail = QStringLiteral("hans@x.de");
    }
    void TearDown() override
    {
        // The window goes first, while the mailer and opener it may call still exist. The base
        // fixture is taken down last, the reverse of SetUp.
        w.reset();
        ui::setDesktopOpener({});
        setMailer(nullptr);
        ExchangeTest::TearDown();
    }
    void open() { w = std::make_unique<ui::TfrmDatenexport>(); }
    void press(const char* name) { child<QPushButton>(w.get(), name)->click(); }
    QString text(const char* name) { return child<QLabel>(w.get(), name)->text(); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(w.get(), name); }
    QString field(const char* name) { return edit(name)->text(); }
    QStringList items(const char* combo)
    {
        QStringList out;
        auto* c = child<QComboBox>(w.get(), combo);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    void choose(const char* combo, int index)
    {
        auto* c = child<QComboBox>(w.get(), combo);
        c->setCurrentIndex(index);
        // Qt sends activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is emitted by hand to reach the handlers bound to it.
        emit c->activated(index);
    }
    TStringAlignGrid* g1() { return child<TStringAlignGrid>(w.get(), "G1"); }
    // The same colour in two spellings, since 155 is 9b in hexadecimal. Either form in the style
    // sheet counts.
    bool isRed(const char* name) { return edit(name)->styleSheet().contains(QStringLiteral("255, 155, 155")) || edit(name)->styleSheet().contains(QStringLiteral("#ff9b9b")); }
};

TEST_F(RegistrationMailWindowTest, PageOpensWithClubsYearsAndSender)
{
    open();
    press("btnSpielerExportMelde");
    EXPECT_EQ(child<QStackedWidget>(w.get(), "PC")->currentWidget()->objectName(), QStringLiteral("TMeldeliste"));
    EXPECT_EQ(items("cmbMVereine"), (QStringList{"SV Nord", "TuS Süd"}));
    EXPECT_EQ(text("PnlMVNr"), QStringLiteral("100"));
    EXPECT_EQ(field("edBemerk"), today + QStringLiteral(", Spieler SV Nord"));
    EXPECT_EQ(text("lblEndung"), QStringLiteral(".SML"));
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spieler1"));
    EXPECT_EQ(items("cmbJahrgangVon").size(), 58);
    // The recipient comes from club 100 with the family name first, after an empty entry that
    // leaves the choice open. The sender below is put together the other way round, first name
    // first.
    EXPECT_EQ(items("cmbMailEmpf"), (QStringList{"", "Meier Hans"}));
    EXPECT_EQ(field("edAbsName"), QStringLiteral("Hans Leiter"));
    EXPECT_EQ(field("edAbsMail"), QStringLiteral("hans@x.de"));
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnMeldeSenden")->isEnabled());
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("2 Spieler in der Anzeige"));
    // Red marks a field that still lacks its text. The sender is filled from the global settings
    // and stays plain, the recipient turns plain once an entry is chosen.
    EXPECT_TRUE(isRed("edEmpfName"));
    EXPECT_FALSE(isRed("edAbsName"));
    child<QComboBox>(w.get(), "cmbMailEmpf")->setCurrentIndex(1);
    EXPECT_EQ(field("edEmpfMail"), QStringLiteral("nord@sv.de"));
    EXPECT_FALSE(isRed("edEmpfName"));
}

TEST_F(RegistrationMailWindowTest, YearsGenderMarksAndTheWrittenState)
{
    open();
    press("btnSpielerExportMelde");
    child<QRadioButton>(w.get(), "chkMJahrgang")->click();
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbJahrgangVon")->currentIndex(), 15);
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbJahrgangBis")->currentIndex(), 1);
    // An empty second year: the first year's 31 December.
    const int y2008 = child<QComboBox>(w.get(), "cmbJahrgangVon")->findText(QStringLiteral("2008"));
    // The second year is emptied before the first is set, so the last choice is evaluated as 1
    // January to 31 December 2008. Albers, born 2008-05-01, stays and Bauer, born 2010-12-31,
    // drops out.
    choose("cmbJahrgangBis", 0);
    choose("cmbJahrgangVon", y2008);
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("1 Spieler in der Anzeige"));
    // Now both years are empty, which leaves no range to filter by, so the page asks for a year.
    choose("cmbJahrgangVon", 0);
    EXPECT_EQ(box().texts(), QStringList{"Geben Sie einen Jahrgang an !"});
    box().clear();
    child<QRadioButton>(w.get(), "chkMBeliebig")->click();
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("2 Spieler in der Anzeige"));
    child<QRadioButton>(w.get(), "chkAuswahlGeschlecht_1")->click();
    EXPECT_EQ(text("lblAnzahl"), QStringLiteral("1 Spieler in der Anzeige"));
    // Back to the unfiltered list, because the clicks below address rows 1 and 2 and need both
    // players in the grid.
    child<QRadioButton>(w.get(), "chkAuswahlGeschlecht_0")->click();

    press("btnExport");
    EXPECT_EQ(box().texts(), QStringList{"Es sind keine Spieler markiert !"});
    box().clear();
    w->registrationGridClick(1);
    // A click toggles the mark, so the second one on the same row takes the count back to 0.
    w->registrationGridClick(1);
    EXPECT_EQ(text("lblMark"), QStringLiteral("0 Spieler markiert"));
    w->registrationGridClick(2);
    press("btnExport");
    ASSERT_EQ(box().shown.size(), 1u);
    EXPECT_EQ(box().shown[0].title, QStringLiteral("Meldeliste speichern"));
    EXPECT_EQ(box().shown[0].text, registrationWrittenMessage(QStringLiteral("Spieler1.SML")));
    const QByteArray written = test::readFile(Global().ExchangeDir + QStringLiteral("Spieler1.SML"));
    // The year lines are written even without a year filter, with empty values.
    EXPECT_TRUE(written.contains("\r\nJahrgangVon\t\t\r\nJahrgangBis\t\t\r\n"));
    // Row 2 was the marked one, so Bauer's record ends the file. The stored 2010-12-31 is written
    // as 31.12.2010.
    EXPECT_TRUE(written.endsWith("\tP2\tBauer\t\t31.12.2010\t\t\t\t\t\t\t\t\t\t\t\t\t\t1\t0\t0\t0\t\t\r\n"));
    // After writing, the buttons swap: exporting is locked and sending is open. The file name
    // stays in its field because it names the attachment, while the row marks are cleared.
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnExport")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnMeldeSenden")->isEnabled());
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spieler1"));
    EXPECT_FALSE(g1()->isRowMarked(2));
    EXPECT_EQ(text("lblExportText"), field("edBemerk"));

    // Same name again: No keeps the file, Yes replaces it.
    press("btnNeueMeldung");
    // Spieler1 is taken by the file just written, so the proposal moves on to the next number.
    EXPECT_EQ(field("edDateiname"), QStringLiteral("Spieler2"));
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExport")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(w.get(), "btnMeldeSenden")->isEnabled());
    // Typed in lower case on purpose: the existing Spieler1.SML has to be found whatever the case,
    // and the question repeats the name as typed.
    edit("edDateiname")->setText(QStringLiteral("spieler1"));
    w->registrationGridClick(1);
    box().clear();
    box().answer(Answer::No);
    press("btnExport");
    EXPECT_EQ(box().shown.at(0).text, registrationOverwriteQuestion(QStringLiteral("spieler1.SML")));
    EXPECT_EQ(test::readFile(Global().ExchangeDir + QStringLiteral("Spieler1.SML")), written);
    // Clicks toggle, so this one marks row 1 only if the declined export dropped the earlier mark.
    // Were it still set, the export below would find nothing marked and write nothing.
    w->registrationGridClick(1);
    box().clear();
    box().answer(Answer::Yes);
    press("btnExport");
    // The content must differ because Albers is marked now, where the first file held Bauer.
    EXPECT_NE(test::readFile(Global().ExchangeDir + QStringLiteral("Spieler1.SML")), written);
    // On a file system that tells case apart, a second spelling would lie beside the first. One
    // entry shows that the old file was really replaced.
    EXPECT_EQ(QDir(Global().ExchangeDir).entryList({QStringLiteral("*.SML"), QStringLiteral("*.sml")}, QDir::Files).size(), 1);
}

TEST_F(RegistrationMailWindowTest, RegistrationListSending)
{
    open();
    press("btnSpielerExportMelde");
    // QPushButton::click does nothing on a disabled button. The single link counted further down
    // confirms that this press opened none.
    press("btnMeldeSenden"); // disabled
    w->registrationGridClick(1);
    press("btnExport");
    box().clear();
    press("btnMeldeMAPISenden");
    // No recipient has been chosen yet, so the message is refused before it reaches the mailer.
    EXPECT_EQ(box().texts(), QStringList{mailFieldsMessage()});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Meldeliste versenden"));
    EXPECT_TRUE(mail.sent.empty());
    box().clear();
    child<QComboBox>(w.get(), "cmbMailEmpf")->setCurrentIndex(1);
    press("btnMeldeMAPISenden");
    ASSERT_EQ(mail.sent.size(), 1u);
    const MailMessage& m = mail.sent[0].message;
    EXPECT_EQ(m.subject, QStringLiteral("Spielermeldeliste für SV Nord"));
    EXPECT_EQ(m.body, today + QStringLiteral(", Spielermeldeliste für SV Nord"));
    EXPECT_EQ(m.recipientAddress, QStringLiteral("nord@sv.de"));
    EXPECT_EQ(m.attachmentPath, Global().ExchangeDir + QStringLiteral("Spieler1.SML"));
    // The mail goes out through the mail program's own dialog, so the user still sees it before it
    // leaves.
    EXPECT_TRUE(mail.sent[0].withDialog);
    box().clear();
    press("btnMeldeSenden");
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("EMail versenden"));
    ASSERT_EQ(opened.size(), 1u);
    // The link has a subject of its own, without the "für" of the mail sent through the mailer. It
    // is decoded here because spaces and other characters travel encoded in a link.
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Spielermeldeliste SV Nord"));
    EXPECT_EQ(opened[0].path(), QStringLiteral("nord@sv.de"));

    // No program for mail links: said, with the recipient and the file to attach by hand.
    box().clear();
    openSucceeds = false;
    press("btnMeldeSenden");
    // The first box is the one shown before the link is opened, as in the successful case. The
    // failure adds a second box.
    ASSERT_EQ(box().shown.size(), 2u);
    EXPECT_EQ(box().shown[1].kind, MsgKind::Error);
    EXPECT_EQ(box().shown[1].text, noMailProgramText("nord@sv.de", Global().ExchangeDir + "Spieler1.SML"));
    EXPECT_TRUE(box().shown[1].text.contains(QDir::toNativeSeparators(Global().ExchangeDir + "Spieler1.SML")));
}

TEST_F(RegistrationMailWindowTest, MailPanelChoiceChecksAndSending)
{
    const QString dir = Global().ExchangeDir;
    district(QStringLiteral("1"), QStringLiteral("Nord"));
    QDir().mkpath(Global().ExchangeArchiveDir);
    // Leftovers for the panel to deal with: alt.EPX lies in both folders, once in lower case, and
    // must be deleted, while fremd.txt is foreign and may only be reported. The subfolder Archiv
    // shows up in the attachment list.
    test::writeFile(dir + QStringLiteral("alt.EPX"), "x");
    test::writeFile(Global().ExchangeArchiveDir + QStringLiteral("alt.epx"), "x");
    test::writeFile(dir + QStringLiteral("fremd.txt"), "x");
    QDir(dir).mkpath(QStringLiteral("Archiv"));
    open();
    // An export, then the panel: the archive just written is preselected.
    press("btnKreise");
    // The title ends up in the mail text, and its &, = and # would break a link that was put
    // together without encoding.
    edit("edBemerk")->setText(QStringLiteral("Titel & attach=/x #1"));
    w->gridClick(1);
    press("btnExport");
    box().clear();
    press("btnEMail");
    // The window is never shown, so isVisible would be false in either state. isHidden tells
    // whether the panel itself was hidden.
    EXPECT_FALSE(child<QWidget>(w.get(), "pnlEMail")->isHidden());
    EXPECT_FALSE(QFile::exists(dir + QStringLiteral("alt.EPX")));
    EXPECT_FALSE(QFile::exists(Global().ExchangeArchiveDir + QStringLiteral("alt.epx")));
    EXPECT_EQ(box().texts(), QStringList{foreignFileWarning(QStringLiteral("fremd.txt"))});
    EXPECT_EQ(box().shown.at(0).title, QStringLiteral("Fehler"));
    // The order matters below, where index 2 is used to pick Kreise1.SKR.
    EXPECT_EQ(items("cmbAnlage"), (QStringList{"Archiv", "fremd.txt", "Kreise1.SKR"}));
    EXPECT_EQ(child<QComboBox>(w.get(), "cmbAnlage")->currentText(), QStringLiteral("Kreise1.SKR"));
    EXPECT_EQ(text("lblExportText"), QStringLiteral("Titel & attach=/x #1"));
    EXPECT_EQ(field("edMailAbsName"), QStringLiteral("Leiter Hans"));

    // Both checks, one after the other.
    box().clear();
    edit("edMailAbsName")->clear();
    // A fixed list offers no way to type an empty attachment name, so the box is made editable for
    // this check and set back afterwards.
    child<QComboBox>(w.get(), "cmbAnlage")->setEditable(true);
    child<QComboBox>(w.get(), "cmbAnlage")->setEditText(QString());
    press("btnMailMapi");
    // The first failed check does not end the checking: one press reports the missing sender and
    // the missing attachment together.
    EXPECT_EQ(box().texts(), (QStringList{mailFieldsMessage(), mailNoAttachmentMessage()}));
    EXPECT_TRUE(mail.sent.empty());
    child<QComboBox>(w.get(), "cmbAnlage")->setEditable(false);
    child<QComboBox>(w.get(), "cmbAnlage")->setCurrentIndex(2);

    edit("edMailAbsName")->setText(QStringLiteral("Leiter Hans"));
    edit("edMailEmpfName")->setText(QStringLiteral("Uwe"));
    // The field takes one address, so a list separated by a comma is refused with the same message
    // as a missing entry.
    edit("edMailEmpfMail")->setText(QStringLiteral("a@b.de, c@d.de"));
    box().clear();
    press("btnMail");
    EXPECT_EQ(box().texts(), QStringList{mailFieldsMessage()});
    EXPECT_TRUE(opened.empty());

    edit("edMailEmpfMail")->setText(QStringLiteral("uwe@b.de"));
    box().clear();
    press("btnMailMapi");
    ASSERT_EQ(mail.sent.size(), 1u);
    EXPECT_EQ(mail.sent[0].message.subject, QStringLiteral("VORNIX 4 PLUS - Daten"));
    EXPECT_EQ(mail.sent[0].message.body, text("lblExportText"));
    EXPECT_EQ(mail.sent[0].message.senderName, QStringLiteral("Leiter Hans"));
    EXPECT_EQ(mail.sent[0].message.attachmentPath, dir + QStringLiteral("Kreise1.SKR"));
    press("btnMail");
    ASSERT_EQ(opened.size(), 1u);
    // Looked at in encoded form: a raw & from the title would start a parameter named attach, and
    // a raw # would cut the text off as a fragment. The decoded body below must still equal the
    // label.
    const QString link = opened[0].toString(QUrl::FullyEncoded);
    EXPECT_FALSE(link.contains(QStringLiteral("&attach"))) << link.toStdString();
    EXPECT_FALSE(link.contains(QLatin1Char('#')));
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), text("lblExportText"));

    // The archive folder; the mail button hides the panel, opening again shows the exchange folder.
    press("btnArchivVerz");
    // The only file in the archive folder was alt.epx, which opening the panel deleted, so the
    // list is empty and the page says so.
    EXPECT_TRUE(items("cmbAnlage").isEmpty());
    EXPECT_EQ(box().shown.back().text, QStringLiteral("Es wurden keine Exportdateien gefunden!"));
    press("btnEMail");
    EXPECT_TRUE(child<QWidget>(w.get(), "pnlEMail")->isHidden());
    press("btnEMail");
    // The archive folder chosen before is not remembered: the panel comes back with the exchange
    // folder and its three entries.
    EXPECT_TRUE(child<QPushButton>(w.get(), "btnExportVerz")->isChecked());
    EXPECT_EQ(items("cmbAnlage").size(), 3);
}

} // namespace
