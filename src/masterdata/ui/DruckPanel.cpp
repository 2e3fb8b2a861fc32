/*
 * Builds a panel with one tab each for clubs, players, referees and pitches, and turns the state
 * of its controls into print choices. The constructor creates the controls with their defaults,
 * but the club and district lists stay empty until open fills them from the master database.
 * Toggle handlers keep dependent options consistent while the user works. The print button applies
 * the year rule and then emits printRequested with MasterPrintPage, which pageChanged keeps in
 * step with the tab. The choice methods store nothing; they read the controls at the moment of the
 * call.
 */
#include "masterdata/ui/DruckPanel.h"

#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Commands.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// The button has no parent yet when it is checked, so it unchecks no sibling: pass true for just
// one button of a set. No handler is connected at that point either.
QRadioButton* radio(QLayout* l, const QString& objectName, const QString& text, bool checked = false)
{
    auto* b = new QRadioButton(text);
    b->setObjectName(objectName);
    b->setChecked(checked);
    l->addWidget(b);
    return b;
}

QCheckBox* check(QLayout* l, const QString& objectName, const QString& text, bool checked)
{
    auto* b = new QCheckBox(text);
    b->setObjectName(objectName);
    b->setChecked(checked);
    l->addWidget(b);
    return b;
}

// A titled group whose radio buttons exclude each other.
QVBoxLayout* group(QLayout* parent, const QString& title)
{
    auto* g = new QGroupBox(title);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(6, 4, 6, 4);
    l->setSpacing(2);
    parent->addWidget(g);
    return l;
}

TVLComboBox* keyCombo(const QString& objectName)
{
    auto* c = new TVLComboBox;
    c->setObjectName(objectName);
    return c;
}

// Gives the key stored beside the shown text, or an empty string when nothing is selected.
QString keyOf(const TVLComboBox* c)
{
    const int i = c->currentIndex();
    return i >= 0 && i < c->Count() ? c->ValueList().at(i) : QString();
}

// Fills a list from a query of (key, shown text) rows.
void fill(TVLComboBox* c, const QString& sql, const QStringList& firstItem = {})
{
    // Texts and keys are two parallel lists that keyOf reads by the same index, so every item
    // added needs its key added too. firstItem is (key, text) as well and counts only with exactly
    // two entries.
    c->clear();
    if (firstItem.size() == 2) {
        c->addItem(firstItem[1]);
        c->valueList() << firstItem[0];
    }
    QSqlQuery q = db::exec(db::connection(Global().MasterDataDir), sql);
    while (q.next()) {
        c->addItem(q.value(1).toString());
        c->valueList() << q.value(0).toString();
    }
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// The third button of the set needs no argument: if neither of these two is checked, the choice is
// Inactive.
masterdata::Activity activityOf(QRadioButton* all, QRadioButton* active)
{
    if (all->isChecked())
        return masterdata::Activity::All;
    return active->isChecked() ? masterdata::Activity::Active : masterdata::Activity::Inactive;
}

} // namespace

// Each tab is built in its own block, and signals are connected after the defaults are set, so
// building the page triggers no rule. The order of the addTab calls fixes the page numbers 1 to 4
// used by open, pageChanged and MasterPrintPage.
DruckPanel::DruckPanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DruckPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    m_heading = new QLabel(QStringLiteral("Stammdaten drucken"));
    m_heading->setObjectName(QStringLiteral("lblDruckUeberschrift"));
    QFont f = m_heading->font();
    f.setBold(true);
    m_heading->setFont(f);
    outer->addWidget(m_heading);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("DruckPageControl"));
    outer->addWidget(m_pages, 1);

    // ---- Vereine
    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Kreis")));
        cmbKreise = keyCombo(QStringLiteral("cmbKreise"));
        row->addWidget(cmbKreise, 1);
        l->addLayout(row);
        chkVAnschrift = check(l, QStringLiteral("chkVereinsanschrift"), QStringLiteral("Vereinsanschrift"), true);
        chkPAnschrift = check(l, QStringLiteral("chkPostanschrift"), QStringLiteral("Postanschrift"), true);
        chkZusatz = check(l, QStringLiteral("chkZusatzAnschriften"), QString::fromUtf8("zusätzliche Vereinsanschriften"), true);
        chkWechsel = check(l, QStringLiteral("chkSeitenwechsel"), QStringLiteral("Seitenwechsel nach jedem Verein"), false);
        auto* h = new QHBoxLayout;
        l->addLayout(h);
        auto* a = group(h, QStringLiteral(" Auswahl "));
        rbVAlle = radio(a, QStringLiteral("rbVereineAlle"), QStringLiteral("alle"));
        rbVAktiv = radio(a, QStringLiteral("rbVereineAktiv"), QStringLiteral("nur aktive"), true);
        rbVNichtAktiv = radio(a, QStringLiteral("rbVereineNichtAktiv"), QStringLiteral("nur nicht aktive"));
        auto* s = group(h, QStringLiteral(" Sortierung "));
        rbVName = radio(s, QStringLiteral("rbSortName"), QStringLiteral("Vereinsname"), true);
        rbVSortier = radio(s, QStringLiteral("rbSortBegriff"), QStringLiteral("Sortierbegriff"));
        l->addStretch();
        m_pages->addTab(page, QStringLiteral("Vereine"));
    }
    // ---- Spieler
    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        l->setSpacing(3);
        auto* row = new QHBoxLayout;
        VAuswahlCombo = keyCombo(QStringLiteral("VAuswahlCombo"));
        chkEinVerein = new QCheckBox(QStringLiteral("Spieler eines Vereins"));
        chkEinVerein->setObjectName(QStringLiteral("chkEinVerein"));
        row->addWidget(chkEinVerein);
        row->addWidget(VAuswahlCombo, 1);
        l->addLayout(row);
        auto* years = new QHBoxLayout;
        years->addWidget(new QLabel(QStringLiteral("Jahrgang von")));
        cmbJahrVon = new QComboBox;
        cmbJahrVon->setObjectName(QStringLiteral("cmbJahrVon"));
        years->addWidget(cmbJahrVon);
        years->addWidget(new QLabel(QStringLiteral("bis")));
        cmbJahrBis = new QComboBox;
        cmbJahrBis->setObjectName(QStringLiteral("cmbJahrBis"));
        years->addWidget(cmbJahrBis);
        years->addStretch();
        l->addLayout(years);
        const QStringList yearList = masterdata::BirthYearEntries(QDate::currentDate().year());
        cmbJahrVon->addItems(yearList);
        cmbJahrBis->addItems(yearList);
        auto* kind = new QVBoxLayout;
        l->addLayout(kind);
        rbAlphabetisch = radio(kind, QStringLiteral("rbAlphabetisch"), QStringLiteral("alle Spieler aller Vereine alphabetisch"));
        rbGruppiert = radio(kind, QStringLiteral("rbGruppiert"), QStringLiteral("alle Spieler nach Vereinen gruppieren"), true);
        // These two buttons sit directly on the page instead of in a group box; the button group
        // ties them together.
        auto* kindGroup = new QButtonGroup(this);
        kindGroup->addButton(rbAlphabetisch);
        kindGroup->addButton(rbGruppiert);
        auto* h1 = new QHBoxLayout;
        l->addLayout(h1);
        auto* p = group(h1, QStringLiteral("Spieler eines Vereins auf einer Seite"));
        rbNeueSeite = radio(p, QStringLiteral("rbNeueSeite"), QStringLiteral("neue Seite nach jedem Verein"), true);
        rbZusammen = radio(p, QStringLiteral("rbZusammen"), QStringLiteral("zusammenhalten"));
        rbNichtZusammen = radio(p, QStringLiteral("rbNichtZusammen"), QStringLiteral("nicht zusammenhalten"));
        auto* a = group(h1, QStringLiteral(" Auswahl aktiv "));
        rbSAlle = radio(a, QStringLiteral("rbSpielerAlle"), QStringLiteral("alle"));
        rbSAktiv = radio(a, QStringLiteral("rbSpielerAktiv"), QStringLiteral("nur aktive"), true);
        rbSNichtAktiv = radio(a, QStringLiteral("rbSpielerNichtAktiv"), QStringLiteral("nur nicht aktive"));
        auto* h2 = new QHBoxLayout;
        l->addLayout(h2);
        auto* pass = group(h2, QStringLiteral("Auswahl Pass OK "));
        rbPassAlle = radio(pass, QStringLiteral("rbPassAlle"), QStringLiteral("alle"), true);
        rbPassOK = radio(pass, QStringLiteral("rbPassOK"), QStringLiteral("Pass OK"));
        rbPassNichtOK = radio(pass, QStringLiteral("rbPassNichtOK"), QStringLiteral("Pass nicht OK"));
        auto* sex = group(h2, QStringLiteral("Auswahl Geschlecht "));
        rbGAlle = radio(sex, QStringLiteral("rbGeschlechtAlle"), QStringLiteral("alle"), true);
        rbMaennlich = radio(sex, QStringLiteral("rbMaennlich"), QString::fromUtf8("männlich"));
        rbWeiblich = radio(sex, QStringLiteral("rbWeiblich"), QStringLiteral("weiblich"));
        auto* v = group(h2, QStringLiteral("Vertragsspieler"));
        rbVertragAlle = radio(v, QStringLiteral("rbVertragAlle"), QStringLiteral("alle Spieler"), true);
        rbVertrag = radio(v, QStringLiteral("rbVertrag"), QStringLiteral("nur Vertragsspieler"));
        m_pages->addTab(page, QStringLiteral("Spieler"));

        // One of the two buttons is enough to watch: they exclude each other, so every change
        // toggles this one.
        connect(rbAlphabetisch, &QRadioButton::toggled, this, &DruckPanel::playerRules);
        connect(chkEinVerein, &QCheckBox::toggled, this, &DruckPanel::playerRules);
        // Picking a club implies printing one club. activated fires on the user's choice only, so
        // refilling the list in open does not tick the box.
        connect(VAuswahlCombo, qOverload<int>(&QComboBox::activated), this, [this] { chkEinVerein->setChecked(true); });
        connect(cmbJahrVon, qOverload<int>(&QComboBox::activated), this, &DruckPanel::yearRule);
        connect(cmbJahrBis, qOverload<int>(&QComboBox::activated), this, &DruckPanel::yearRule);
    }
    // ---- Schiedsrichter
    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        rbSRAlle = radio(l, QStringLiteral("rbSRAlle"), QStringLiteral("alle Schiedsrichter alphabetisch"), true);
        rbSRKreis = radio(l, QStringLiteral("rbSRKreis"), QStringLiteral("Schiedsrichter eines Kreises"));
        cmbKreisAuswahl = keyCombo(QStringLiteral("cmbKreisAuswahl"));
        l->addWidget(cmbKreisAuswahl);
        rbSRVerein = radio(l, QStringLiteral("rbSRVerein"), QStringLiteral("Schiedsrichter eines Vereins"));
        V1AuswahlCombo = keyCombo(QStringLiteral("V1AuswahlCombo"));
        l->addWidget(V1AuswahlCombo);
        chkGruppieren = check(l, QStringLiteral("chkGruppieren"), QStringLiteral("nach Vereinen gruppieren"), false);
        chkSRWechsel = check(l, QStringLiteral("chkSRWechsel"), QStringLiteral("neue Seite nach jedem Verein"), false);
        auto* a = group(l, QStringLiteral(" Auswahl "));
        rbSRAktivAlle = radio(a, QStringLiteral("rbSRAktivAlle"), QStringLiteral("alle"), true);
        rbSRAktiv = radio(a, QStringLiteral("rbSRAktiv"), QStringLiteral("aktive"));
        rbSRNichtAktiv = radio(a, QStringLiteral("rbSRNichtAktiv"), QStringLiteral("nicht aktive"));
        l->addStretch();
        m_pages->addTab(page, QStringLiteral("Schiedsrichter"));
        // A single club leaves nothing to group, so both boxes are cleared before refereeRules
        // disables them. They stay cleared when another scope is chosen later.
        connect(rbSRVerein, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                chkGruppieren->setChecked(false);
                chkSRWechsel->setChecked(false);
            }
            refereeRules();
        });
        // A new page after each club needs grouping, so it goes off with it.
        connect(chkGruppieren, &QCheckBox::toggled, this, [this](bool on) {
            if (!on)
                chkSRWechsel->setChecked(false);
            refereeRules();
        });
        // The same rule from the other side. refereeRules keeps this box disabled while grouping
        // is off, so this matters when code sets it. The handlers don't loop, as setChecked emits
        // toggled only on a change.
        connect(chkSRWechsel, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                chkGruppieren->setChecked(true);
        });
    }
    // ---- Plätze
    {
        auto* page = new QWidget;
        auto* l = new QVBoxLayout(page);
        chkAnschriftPlatz = check(l, QStringLiteral("chkAnschriftPlatz"), QStringLiteral("Anschrift Platz"), true);
        chkAnsprech = check(l, QStringLiteral("chkAnsprechpartner"), QStringLiteral("Anschrift Ansprechpartner"), true);
        l->addStretch();
        m_pages->addTab(page, QString::fromUtf8("Plätze"));
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* print = new QPushButton(QStringLiteral("drucken"));
    print->setObjectName(QStringLiteral("btnStammDruck"));
    auto* close = new QPushButton(QString::fromUtf8("schließen"));
    close->setObjectName(QStringLiteral("btnStammDruckSchliessen"));
    nameCommand(print, Command::Prints);
    nameCommand(close, Command::Ends);
    buttons->addWidget(print);
    buttons->addWidget(close);
    outer->addLayout(buttons);
    connect(print, &QPushButton::clicked, this, [this] {
        // Applied once more before the signal, so that a receiver reading playerChoice gets years
        // that follow the rule.
        yearRule();
        emit printRequested(MasterPrintPage);
    });
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Connected after the tabs exist, so adding the first one goes unheard. Until open runs, the
    // heading keeps its general text and MasterPrintPage its initial 1.
    connect(m_pages, &QTabWidget::currentChanged, this, &DruckPanel::pageChanged);
    // The defaults fired no handler, so the rules run once by hand. Afterwards the page-break
    // buttons are enabled and chkSRWechsel is disabled.
    playerRules();
    refereeRules();
    // An explicit hide keeps the panel closed when its parent window is shown.
    hide();
}

// Lists are read anew at each opening and fall back to their first entry, while check boxes, radio
// buttons and years keep what was last set.
void DruckPanel::open(int pageKind)
{
    // The key column is filled in per list: the player page works with VLfdNr, the referee page
    // with VNr.
    const QString clubs = QStringLiteral("SELECT \"%1\", \"VereinName\" FROM \"Vereine\" ORDER BY \"VereinName\" COLLATE DE");
    const QString districts = QStringLiteral("SELECT \"Nummer\", \"Name\" FROM \"Kreise\" ORDER BY \"Name\" COLLATE DE");
    // Only the club page offers all districts as an entry, under the key 0; the referee page has a
    // radio button for that.
    fill(cmbKreise, districts, {QStringLiteral("0"), QStringLiteral("alle Kreise")});
    fill(VAuswahlCombo, clubs.arg(QStringLiteral("VLfdNr")));
    fill(cmbKreisAuswahl, districts);
    fill(V1AuswahlCombo, clubs.arg(QStringLiteral("VNr")));
    // Called directly because setCurrentIndex emits nothing when the tab is already current. On a
    // first open(1) index 0 is current already, and the heading would otherwise keep its general
    // text.
    pageChanged(pageKind - 1);
    m_pages->setCurrentIndex(pageKind - 1);
    // Opened by keys (Ctrl+P), worked by keys: the focus on the page's first choice, so that
    // Escape closes the panel, not the window behind it.
    QWidget* first = m_pages->tabBar();
    const QWidget* page = m_pages->currentWidget();
    // The focus chain is a ring, so the walk ends at the first widget outside the page or back at
    // the page itself. Visibility is asked relative to the page, since the panel may still be
    // hidden and isVisible would then be false for all. If nothing fits, the tab bar takes the
    // focus.
    for (QWidget* w = page->nextInFocusChain(); w && w != page && page->isAncestorOf(w); w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(page) && w->isEnabled()) {
            first = w;
            break;
        }
    showWithFocus(this, first);
}

void DruckPanel::pageChanged(int index)
{
    // In tab order; a new tab needs a heading here and a wider range check below.
    static const char* headings[] = {"Vereins-Stammdaten drucken", "Spieler-Stammdaten drucken",
                                     "Schiedsrichter-Stammdaten drucken", "Platz-Stammdaten drucken"};
    if (index < 0 || index > 3)
        return;
    MasterPrintPage = index + 1;
    m_heading->setText(QString::fromUtf8(headings[index]));
}

// Page breaks between clubs matter only when all clubs are printed in groups. The buttons are
// disabled but keep their check, so playerChoice still reports a page mode.
void DruckPanel::playerRules()
{
    const bool on = rbGruppiert->isChecked() && !chkEinVerein->isChecked();
    for (QRadioButton* b : {rbNeueSeite, rbZusammen, rbNichtZusammen})
        b->setEnabled(on);
}

// Text that is no number reads as 0. Only the end year is written back, and setting it from code
// emits no activated, so the rule does not call itself.
void DruckPanel::yearRule()
{
    const int from = cmbJahrVon->currentText().toInt();
    int to = cmbJahrBis->currentText().toInt();
    masterdata::ApplyYearRule(from, to);
    // 0 stands for the first entry. A year missing from the list gives index -1, which leaves
    // nothing selected.
    cmbJahrBis->setCurrentIndex(to == 0 ? 0 : cmbJahrBis->findText(QString::number(to)));
}

// For a single club both boxes are disabled; otherwise grouping is free, and the page change
// follows it.
void DruckPanel::refereeRules()
{
    const bool club = rbSRVerein->isChecked();
    chkGruppieren->setEnabled(!club);
    chkSRWechsel->setEnabled(!club && chkGruppieren->isChecked());
}

masterdata::ClubPrintChoice DruckPanel::clubChoice() const
{
    masterdata::ClubPrintChoice c;
    // With the first entry chosen this is the key 0 and the name "alle Kreise", not an empty
    // district.
    c.district = keyOf(cmbKreise);
    c.districtName = cmbKreise->currentText();
    c.clubAddress = chkVAnschrift->isChecked();
    c.postAddress = chkPAnschrift->isChecked();
    c.furtherAddresses = chkZusatz->isChecked();
    c.pageEachClub = chkWechsel->isChecked();
    c.activity = activityOf(rbVAlle, rbVAktiv);
    c.bySortKey = rbVSortier->isChecked();
    return c;
}

masterdata::PlayerPrintChoice DruckPanel::playerChoice() const
{
    masterdata::PlayerPrintChoice c;
    c.alphabetical = rbAlphabetisch->isChecked();
    c.oneClub = chkEinVerein->isChecked();
    // Filled even when oneClub is false, so the number counts only together with that flag. An
    // empty list gives 0.
    c.clubLfdNr = keyOf(VAuswahlCombo).toLongLong();
    c.fromYear = cmbJahrVon->currentText().toInt();
    c.toYear = cmbJahrBis->currentText().toInt();
    c.pages = rbZusammen->isChecked() ? masterdata::PlayerPrintChoice::Pages::KeepTogether
            : rbNichtZusammen->isChecked() ? masterdata::PlayerPrintChoice::Pages::Free
                                           : masterdata::PlayerPrintChoice::Pages::NewPage;
    c.activity = activityOf(rbSAlle, rbSAktiv);
    // 0 means all, 1 the first restriction and 2 its opposite: "Pass nicht OK" gives 2. The sex
    // below is coded alike, with 1 for männlich and 2 for weiblich.
    c.passOk = rbPassOK->isChecked() ? 1 : rbPassNichtOK->isChecked() ? 2 : 0;
    c.sex = rbMaennlich->isChecked() ? 1 : rbWeiblich->isChecked() ? 2 : 0;
    c.contractOnly = rbVertrag->isChecked();
    return c;
}

masterdata::RefereePrintChoice DruckPanel::refereeChoice() const
{
    using Scope = masterdata::RefereePrintChoice::Scope;
    masterdata::RefereePrintChoice c;
    // District and club are both filled in below whatever the scope, so a reader must go by the
    // scope to know which one applies.
    c.scope = rbSRKreis->isChecked() ? Scope::District : rbSRVerein->isChecked() ? Scope::Club : Scope::All;
    c.district = keyOf(cmbKreisAuswahl);
    c.districtName = cmbKreisAuswahl->currentText();
    c.club = keyOf(V1AuswahlCombo);
    c.clubName = V1AuswahlCombo->currentText();
    c.groupByClub = chkGruppieren->isChecked();
    c.pageEachClub = chkSRWechsel->isChecked();
    c.activity = activityOf(rbSRAktivAlle, rbSRAktiv);
    return c;
}

masterdata::PitchPrintChoice DruckPanel::pitchChoice() const
{
    // Filled by position: the pitch address first, then the contact's address.
    return {chkAnschriftPlatz->isChecked(), chkAnsprech->isChecked()};
}

} // namespace vnx::ui
