/*
 * Edits one judgment or fine at a time: it loads a record by number into the form, tracks whether
 * the user changed it and stores it back. What the record refers to (plan, club slot, master club
 * number, player, match, catalogue entry) lives in members, while the boxes and read-only fields
 * show it, so both are set together. Picking from a list or switching the kind of match updates
 * these members, and storing reads them. Code that fills the form runs inside loading(), which
 * keeps its own signals from counting as user edits. Leaving a record goes through askStore or the
 * question in done.
 */
#include "reports/ui/TUrteilStart.h"
#include "reports/ui/FitText.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/UiRoutines.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/Dialogs.h"
#include "platform/ui/AfterEdit.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/Commands.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/MatchReport.h"
#include "platform/ui/MoneyField.h"
#include "reports/ui/TKatalogForm.h"
#include "reports/ui/TUrteil1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// The values are the positions of the radio buttons in chkStaffelPokal, so the order must match
// the texts in buildControls. In a stored record they become the letters V, F and K.
enum Kind { KindStaffel, KindFreund, KindKein };
// Match dates are kept as text while editing; loading writes them in this format and storing
// parses them with it, so both directions must agree.
const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// "0" stands for no club. Mapping an empty box value to it gives members and records one spelling
// of "none".
QString zeroIfEmpty(const QString& s)
{
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// Pick lists start hidden and are brought up by their buttons. LstRot, which sits inside a panel,
// is shown again after this call.
TStringAlignGrid* pickGrid(QWidget* parent, const char* name, const QStringList& heads)
{
    auto* g = new TStringAlignGrid(parent);
    g->setObjectName(QLatin1String(name));
    SetUpPickList(g, heads);
    g->hide();
    return g;
}

// Fills the texts and the parallel value list in step: entry n of the box belongs to value n. An
// empty firstText leaves out the placeholder, so the first real item is selected; with no items at
// all the index becomes -1.
void fillValueBox(TVLComboBox* box, const std::vector<reports::ValueItem>& items, const QString& firstText = {}, const QString& firstValue = {})
{
    box->clear();
    if (!firstText.isEmpty()) {
        box->addItem(firstText);
        box->valueList() << firstValue;
    }
    for (const auto& it : items) {
        box->addItem(it.text);
        box->valueList() << it.value;
    }
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// Returns an empty string when nothing is selected or the value list is shorter than the box.
// Callers turn that into 0 with toInt or into "0" with zeroIfEmpty.
QString boxValue(const TVLComboBox* box)
{
    const int i = box->currentIndex();
    return i >= 0 && i < box->ValueList().size() ? box->ValueList().at(i) : QString();
}

} // namespace

// Runs f with the change flag held still. A counter is used because calls nest: FormCreate runs
// UrteilLaden, which runs MaskeLeeren, and the inner end must not reopen tracking for the outer
// one. An exception lowers the counter before it travels on; otherwise later edits would go
// unnoticed.
template <typename F>
void TUrteilStart::loading(F&& f)
{
    ++m_loading;
    try {
        f();
    } catch (...) {
        --m_loading;
        throw;
    }
    --m_loading;
}

// Controls and connections come first, then the data. A database error while filling is reported
// and the window still opens with whatever was filled by then.
TUrteilStart::TUrteilStart(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TUrteilStart"));
    setWindowTitle(QStringLiteral("Urteile / Ordnungsgelder"));
    setProperty("helpContext", 600);
    buildControls();
    try {
        FormCreate();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // A stored record keeps its number read-only, but the window still opens on it.
    EdUNummer->setFocus(Qt::OtherFocusReason);
}

// The connected lambdas use members of this class, which no longer exist when QObject deletes the
// child widgets. Cutting each child's connections to this object beforehand stops them.
TUrteilStart::~TUrteilStart()
{
    // Children destroyed after this body (a field losing the focus) must not call back.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}

// Creates the widgets, lays them out and connects them; no record data is read. The connections
// stand at the end because the lambdas use widgets from all sections, and FormCreate later fills
// the boxes with these connections already live.
void TUrteilStart::buildControls()
{
    resize(980, 700);
    auto* main = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](QWidget* parent, const char* name, const QString& text) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        // Enter is used in the fields to move on and in the lists to take a row, so it must not
        // press a button of the dialog as well.
        b->setAutoDefault(false);
        return b;
    };
    auto* btnSpeichern = button(this, "btnSpeichern", QStringLiteral("speichern"));
    btnNeu = button(this, "btnNeu", QStringLiteral("neuer Datensatz"));
    btnOeffnen = button(this, "btnOeffnen", QStringLiteral("Urteil öffnen"));
    auto* btnDrucken = button(this, "btnDrucken", QStringLiteral("drucken"));
    auto* btnLoeschen = button(this, "btnLoeschen", QStringLiteral("löschen"));
    auto* btnOrdnung = button(this, "btnOrdnung", QStringLiteral("umschalten Urteile / Ordnungsgelder"));
    auto* btnNummerAendern = button(this, "btnNummerAendern", QStringLiteral("Nummer ändern"));
    btnKatalogStamm = button(this, "btnKatalogStamm", QStringLiteral("Katalog"));
    auto* btnHilfe = button(this, "btnHilfe", QStringLiteral("Hilfe"));
    auto* btnBeenden = button(this, "btnBeenden", QStringLiteral("beenden"));
    nameCommand(btnDrucken, Command::Prints);
    nameCommand(btnLoeschen, Command::Deletes);
    nameCommand(btnBeenden, Command::Ends);
    for (QPushButton* b : {btnSpeichern, btnNeu, btnOeffnen, btnDrucken, btnLoeschen})
        bar->addWidget(b);
    bar->addStretch();
    auto* bar2 = new QHBoxLayout;
    for (QPushButton* b : {btnOrdnung, btnNummerAendern, btnKatalogStamm, btnHilfe})
        bar2->addWidget(b);
    bar2->addStretch();
    bar2->addWidget(btnBeenden);
    main->addLayout(bar);
    main->addLayout(bar2);

    lblTitel = new QLabel(QStringLiteral("U r t e i l e"), this);
    lblTitel->setObjectName(QStringLiteral("lblTitel"));
    QFont f = lblTitel->font();
    f.setPointSize(14);
    f.setBold(true);
    lblTitel->setFont(f);
    lblTitel->setCursor(Qt::PointingHandCursor);
    // A label has no click signal; eventFilter turns a mouse release on the title into the switch
    // between judgments and fines.
    lblTitel->installEventFilter(this);
    main->addWidget(lblTitel);

    auto* body = new QHBoxLayout;
    auto* grid = new QGridLayout;
    body->addLayout(grid, 3);
    // Counts the grid rows. The last widget of a row uses row++, so a section can be inserted
    // without renumbering the ones below it.
    int row = 0;
    auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        return l;
    };

    // Number and date.
    lblNummer = new QLabel(QStringLiteral("Urteil Nr."), this);
    lblNummer->setObjectName(QStringLiteral("lblNummer"));
    EdUNummer = new QLineEdit(this);
    EdUNummer->setObjectName(QStringLiteral("EdUNummer"));
    // The renumbering field further down has the same limit of 12 characters, so a number accepted
    // in one fits the other.
    EdUNummer->setMaxLength(12);
    lblNummer->setBuddy(EdUNummer);
    EdUDatum = new OptionalDateEdit(this);
    EdUDatum->setObjectName(QStringLiteral("EdUDatum"));
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(EdUNummer);
    numberRow->addWidget(label(QStringLiteral("vom"), EdUDatum->lineEdit()));
    numberRow->addWidget(EdUDatum);
    grid->addWidget(lblNummer, row, 0);
    grid->addLayout(numberRow, row++, 1);

    // Renumbering panel.
    PnlNummer = new QFrame(this);
    PnlNummer->setObjectName(QStringLiteral("PnlNummer"));
    PnlNummer->setFrameShape(QFrame::StyledPanel);
    auto* pn = new QHBoxLayout(PnlNummer);
    edNeueNummer = new QLineEdit(PnlNummer);
    edNeueNummer->setObjectName(QStringLiteral("edNeueNummer"));
    edNeueNummer->setMaxLength(12);
    pn->addWidget(new QLabel(QStringLiteral("neue Nummer"), PnlNummer));
    pn->addWidget(edNeueNummer);
    auto* btnNummerSpeichern = button(PnlNummer, "btnNummerSpeichern", QStringLiteral("speichern"));
    auto* btnAbbruch = button(PnlNummer, "btnAbbruch", QStringLiteral("abbrechen"));
    nameCommand(btnAbbruch, Command::Ends);
    pn->addWidget(btnNummerSpeichern);
    pn->addWidget(btnAbbruch);
    PnlNummer->hide();
    grid->addWidget(PnlNummer, row++, 1);

    // Kind of match.
    chkStaffelPokal = new QGroupBox(QStringLiteral(" Spiel "), this);
    chkStaffelPokal->setObjectName(QStringLiteral("chkStaffelPokal"));
    auto* kl = new QHBoxLayout(chkStaffelPokal);
    // The order must stay that of the Kind enum, because the button's index is used directly as a
    // Kind.
    const QStringList kinds{QStringLiteral("Staffel / Pokal"), QStringLiteral("Freundschaftsspiel"), QStringLiteral("kein Spiel")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* rb = new QRadioButton(kinds[i], chkStaffelPokal);
        rb->setObjectName(QStringLiteral("chkStaffelPokal_%1").arg(i));
        kl->addWidget(rb);
    }
    grid->addWidget(chkStaffelPokal, row++, 0, 1, 2);

    cmbSpielzeit = new QComboBox(this);
    cmbSpielzeit->setObjectName(QStringLiteral("cmbSpielzeit"));
    cmbStaffel = new TVLComboBox(this);
    cmbStaffel->setObjectName(QStringLiteral("cmbStaffel"));
    auto* divRow = new QHBoxLayout;
    divRow->addWidget(cmbSpielzeit);
    divRow->addWidget(cmbStaffel, 1);
    grid->addWidget(label(QStringLiteral("Staffel"), cmbStaffel), row, 0);
    grid->addLayout(divRow, row++, 1);
    cmbVereine = new TVLComboBox(this);
    cmbVereine->setObjectName(QStringLiteral("cmbVereine"));
    grid->addWidget(label(QStringLiteral("Verein"), cmbVereine), row, 0);
    grid->addWidget(cmbVereine, row++, 1);

    edDatumFreund = new OptionalDateEdit(this);
    edDatumFreund->setObjectName(QStringLiteral("edDatumFreund"));
    cmbVerein1 = new TVLComboBox(this);
    cmbVerein1->setObjectName(QStringLiteral("cmbVerein1"));
    cmbVerein2 = new TVLComboBox(this);
    cmbVerein2->setObjectName(QStringLiteral("cmbVerein2"));
    chkHeimGast = new QGroupBox(this);
    chkHeimGast->setObjectName(QStringLiteral("chkHeimGast"));
    auto* hg = new QHBoxLayout(chkHeimGast);
    hg->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < 2; ++i) {
        auto* rb = new QRadioButton(i == 0 ? QStringLiteral("Heimverein") : QStringLiteral("Gastverein"), chkHeimGast);
        rb->setObjectName(QStringLiteral("chkHeimGast_%1").arg(i));
        hg->addWidget(rb);
    }
    auto* friendRow = new QHBoxLayout;
    friendRow->addWidget(edDatumFreund);
    friendRow->addWidget(cmbVerein1, 1);
    friendRow->addWidget(new QLabel(QStringLiteral("-"), this));
    friendRow->addWidget(cmbVerein2, 1);
    grid->addWidget(label(QStringLiteral("Freundschaftsspiel"), edDatumFreund->lineEdit()), row, 0);
    grid->addLayout(friendRow, row++, 1);
    grid->addWidget(chkHeimGast, row++, 1);
    cmbVereineStamm = new TVLComboBox(this);
    cmbVereineStamm->setObjectName(QStringLiteral("cmbVereineStamm"));
    grid->addWidget(label(QStringLiteral("Verein (Stammdaten)"), cmbVereineStamm), row, 0);
    grid->addWidget(cmbVereineStamm, row++, 1);

    // Player.
    edPassnummer = new QLineEdit(this);
    edPassnummer->setObjectName(QStringLiteral("edPassnummer"));
    edSpieler = new QLineEdit(this);
    edSpieler->setObjectName(QStringLiteral("edSpieler"));
    // These two fields are for display. The player that is stored comes from m_pass and
    // m_playerName, which setPlayer writes along with them.
    for (QLineEdit* e : {edPassnummer, edSpieler})
        e->setReadOnly(true);
    btnSpielerStaffel = button(this, "btnSpielerStaffel", QStringLiteral("Spieler aus Staffeldaten"));
    btnSpielerStamm = button(this, "btnSpielerStamm", QStringLiteral("Spieler aus Stammdaten"));
    btnSpielerLoesch = button(this, "btnSpielerLoesch", QStringLiteral("Spieler löschen"));
    nameCommand(btnSpielerLoesch, Command::Deletes);
    auto* playerRow = new QHBoxLayout;
    playerRow->addWidget(edPassnummer);
    playerRow->addWidget(edSpieler, 2);
    grid->addWidget(label(QStringLiteral("Spieler"), edSpieler), row, 0);
    grid->addLayout(playerRow, row++, 1);
    auto* playerButtons = new QHBoxLayout;
    playerButtons->addWidget(btnSpielerStaffel);
    playerButtons->addWidget(btnSpielerStamm);
    playerButtons->addWidget(btnSpielerLoesch);
    playerButtons->addStretch();
    grid->addLayout(playerButtons, row++, 1);

    // Match.
    edSpielNr = new QLineEdit(this);
    edSpielNr->setObjectName(QStringLiteral("edSpielNr"));
    edSpieldatum = new QLineEdit(this);
    edSpieldatum->setObjectName(QStringLiteral("edSpieldatum"));
    edSpiel = new QLineEdit(this);
    edSpiel->setObjectName(QStringLiteral("edSpiel"));
    // Match number, date and text are filled by setMatch and the friendly-match code, not typed,
    // so text and m_match cannot drift apart through typing.
    for (QLineEdit* e : {edSpielNr, edSpieldatum, edSpiel})
        e->setReadOnly(true);
    edSpielNr->setMaximumWidth(60);
    edSpieldatum->setMaximumWidth(90);
    btnSpiel = button(this, "btnSpiel", QStringLiteral("ausgetragene Spiele"));
    btnAlleSpiele = button(this, "btnAlleSpiele", QStringLiteral("Anzeige aller Spiele des Vereins"));
    btnSpielLoesch = button(this, "btnSpielLoesch", QStringLiteral("Spiel löschen"));
    nameCommand(btnSpielLoesch, Command::Deletes);
    auto* matchRow = new QHBoxLayout;
    matchRow->addWidget(edSpielNr);
    matchRow->addWidget(edSpieldatum);
    matchRow->addWidget(edSpiel, 2);
    grid->addWidget(label(QStringLiteral("Spiel"), edSpiel), row, 0);
    grid->addLayout(matchRow, row++, 1);
    auto* matchButtons = new QHBoxLayout;
    matchButtons->addWidget(btnSpiel);
    matchButtons->addWidget(btnAlleSpiele);
    matchButtons->addWidget(btnSpielLoesch);
    matchButtons->addStretch();
    grid->addLayout(matchButtons, row++, 1);

    // Suspension.
    cmbSperreVon = new OptionalDateEdit(this);
    cmbSperreVon->setObjectName(QStringLiteral("cmbSperreVon"));
    cmbSperreBis = new OptionalDateEdit(this);
    cmbSperreBis->setObjectName(QStringLiteral("cmbSperreBis"));
    cmbSperreSpiele = new QComboBox(this);
    cmbSperreSpiele->setObjectName(QStringLiteral("cmbSperreSpiele"));
    auto* banRow = new QHBoxLayout;
    banRow->addWidget(cmbSperreVon);
    banRow->addWidget(label(QStringLiteral("bis"), cmbSperreBis->lineEdit()));
    banRow->addWidget(cmbSperreBis);
    banRow->addWidget(label(QStringLiteral("Spiele"), cmbSperreSpiele));
    banRow->addWidget(cmbSperreSpiele);
    banRow->addStretch();
    grid->addWidget(label(QStringLiteral("Sperre vom"), cmbSperreVon->lineEdit()), row, 0);
    grid->addLayout(banRow, row++, 1);

    // Amount and catalogue.
    lblKosten = new QLabel(QStringLiteral("Kosten"), this);
    lblKosten->setObjectName(QStringLiteral("lblKosten"));
    KostenEuro = new MoneyField(this);
    KostenEuro->setObjectName(QStringLiteral("KostenEuro"));
    lblKosten->setBuddy(KostenEuro);
    edKatalogNummer = new QLineEdit(this);
    edKatalogNummer->setObjectName(QStringLiteral("edKatalogNummer"));
    edKatalogText = new QLineEdit(this);
    edKatalogText->setObjectName(QStringLiteral("edKatalogText"));
    // The catalogue entry is chosen from the list or removed by its button; the stored link is
    // m_katalogNr, not these texts.
    for (QLineEdit* e : {edKatalogNummer, edKatalogText})
        e->setReadOnly(true);
    edKatalogNummer->setMaximumWidth(80);
    btnKatalog = button(this, "btnKatalog", QStringLiteral("Katalog anzeigen"));
    btnKatalogLoesch = button(this, "btnKatalogLoesch", QStringLiteral("löschen"));
    nameCommand(btnKatalogLoesch, Command::Deletes);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(KostenEuro);
    costRow->addWidget(new QLabel(QStringLiteral("€"), this));
    costRow->addStretch();
    grid->addWidget(lblKosten, row, 0);
    grid->addLayout(costRow, row++, 1);
    auto* catRow = new QHBoxLayout;
    catRow->addWidget(edKatalogNummer);
    catRow->addWidget(edKatalogText, 1);
    catRow->addWidget(btnKatalog);
    catRow->addWidget(btnKatalogLoesch);
    grid->addWidget(label(QStringLiteral("Katalog"), edKatalogText), row, 0);
    grid->addLayout(catRow, row++, 1);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(90);
    grid->addWidget(label(QStringLiteral("Grund"), Memo1), row, 0, Qt::AlignTop);
    grid->addWidget(Memo1, row++, 1);
    chkErledigt = new QCheckBox(QStringLiteral("erledigt"), this);
    chkErledigt->setObjectName(QStringLiteral("chkErledigt"));
    btnUebersichtRot = button(this, "btnUebersichtRot", QStringLiteral("Rote Karten anzeigen / ausblenden"));
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(chkErledigt);
    lastRow->addStretch();
    lastRow->addWidget(btnUebersichtRot);
    grid->addLayout(lastRow, row++, 1);
    grid->setRowStretch(row, 1);

    // Long club and division names must not widen the window.
    for (QComboBox* b : {static_cast<QComboBox*>(cmbStaffel), static_cast<QComboBox*>(cmbVereine), static_cast<QComboBox*>(cmbVerein1),
                         static_cast<QComboBox*>(cmbVerein2), static_cast<QComboBox*>(cmbVereineStamm), cmbSpielzeit}) {
        // With this policy the box asks for room for about ten characters instead of the width of
        // its longest entry.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(10);
    }

    // The pick lists and the red-card panel beside the fields.
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);
    lstSpieler = pickGrid(this, "lstSpieler", {QStringLiteral("Passnummer"), QStringLiteral("Spieler")});
    lstSpiele = pickGrid(this, "lstSpiele", {QStringLiteral("Spiel-Nr."), QStringLiteral("Datum"), QStringLiteral("Spiel"), QString()});
    // Column 3 holds the internal spielNr, whereas column 0 shows spielNrAnzeige; the two numbers
    // can differ.
    lstSpiele->setColumnHidden(3, true);
    lstSpiele->setColumnWidth(1, dateColumnWidth(lstSpiele));
    LstKatalog = pickGrid(this, "LstKatalog", {QString(), QStringLiteral("Nummer"), QStringLiteral("Text"), QStringLiteral("DM"), QStringLiteral("Euro")});
    // Column 0 carries the entry's lfdNr. It and the DM amount in column 3 are filled but kept out
    // of view.
    LstKatalog->setColumnHidden(0, true);
    LstKatalog->setColumnHidden(3, true);
    PnlRot = new QFrame(this);
    PnlRot->setObjectName(QStringLiteral("PnlRot"));
    PnlRot->setFrameShape(QFrame::StyledPanel);
    auto* pr = new QVBoxLayout(PnlRot);
    lblRot = new QLabel(PnlRot);
    lblRot->setObjectName(QStringLiteral("lblRot"));
    lblRot->setAutoFillBackground(true);
    lblRot->setWordWrap(true);
    LstRot = pickGrid(PnlRot, "LstRot", {QStringLiteral("Spiel-Nr."), QStringLiteral("Spieler"), QString(), QStringLiteral("Passnummer"), QString()});
    LstRot->setColumnHidden(2, true);
    LstRot->setColumnHidden(4, true);
    // pickGrid hid the list; inside the panel it has to be visible itself, and showing or hiding
    // PnlRot then decides whether it is seen.
    LstRot->show();
    auto* rotButtons = new QHBoxLayout;
    auto* btnAnzeigen = button(PnlRot, "btnAnzeigen", QStringLiteral("anzeigen"));
    auto* btnSchliessen = button(PnlRot, "btnSchliessen", QStringLiteral("schließen"));
    nameCommand(btnSchliessen, Command::Ends);
    rotButtons->addWidget(btnAnzeigen);
    rotButtons->addWidget(btnSchliessen);
    pr->addWidget(lblRot);
    pr->addWidget(LstRot, 1);
    pr->addLayout(rotButtons);
    PnlRot->hide();
    for (QWidget* w : {static_cast<QWidget*>(lstSpieler), static_cast<QWidget*>(lstSpiele), static_cast<QWidget*>(LstKatalog), static_cast<QWidget*>(PnlRot)}) {
        w->setMaximumWidth(340);
        side->addWidget(w, 1);
    }
    side->addStretch();
    main->addLayout(body, 1);

    // Tool bar.
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    // The focus moves to the number even when the store was refused and the old record is still
    // shown.
    connect(btnNeu, &QPushButton::clicked, this, [this] {
        btnNeuClick();
        EdUNummer->setFocus();
    });
    connect(btnOeffnen, &QPushButton::clicked, this, [this] {
        PnlRot->hide();
        openOverview();
    });
    // Printing is done from the overview window, so this button opens the same window as
    // btnOeffnen, only without hiding the red-card panel.
    connect(btnDrucken, &QPushButton::clicked, this, [this] { openOverview(); });
    connect(btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(btnOrdnung, &QPushButton::clicked, this, [this] { btnOrdnungClick(); });
    // The field is emptied on opening and on closing, so a number typed earlier does not reappear.
    connect(btnNummerAendern, &QPushButton::clicked, this, [this] {
        edNeueNummer->clear();
        toggleWithFocus(PnlNummer, edNeueNummer);
    });
    connect(btnNummerSpeichern, &QPushButton::clicked, this, [this] { btnNummerSpeichernClick(); });
    connect(btnAbbruch, &QPushButton::clicked, this, [this] {
        edNeueNummer->clear();
        PnlNummer->hide();
    });
    connect(btnKatalogStamm, &QPushButton::clicked, this, [this] { btnKatalogStammClick(); });
    connect(btnHilfe, &QPushButton::clicked, this, [this] { ShowHelpTopic(m_judgment ? 600 : 610); });
    connect(btnBeenden, &QPushButton::clicked, this, [this] { closeByCommand(this); });
    // Its close stores after its own question; a refused value is told before it.
    closeAsksItsOwnQuestion(this);

    // The record's fields.
    connect(EdUNummer, &QLineEdit::textEdited, this, [this] { changed(); });
    connect(EdUNummer, &QLineEdit::textChanged, this, [this](const QString& t) {
        SetFieldColours(EdUNummer, t.trimmed().isEmpty() ? QColor(255, 255, 0) : QColor(255, 255, 255));
    });
    // Leaving the field or pressing Enter checks the number. Enter also moves on to the date.
    connect(EdUNummer, &QLineEdit::editingFinished, this, [this] { EdUNummerExit(); });
    connect(EdUNummer, &QLineEdit::returnPressed, this, [this] { EdUDatum->setFocus(); });
    // A date field reports every time it is left: only a new text is a change.
    for (OptionalDateEdit* d : {EdUDatum, edDatumFreund, cmbSperreVon, cmbSperreBis})
        d->setCheckedWhenLeft(true);
    // The last reported text is kept in the property "shownText" of the field. A report during
    // loading still updates it, while changed() does nothing then, so the loaded date becomes the
    // text later reports are compared with.
    for (OptionalDateEdit* d : {EdUDatum, edDatumFreund, cmbSperreVon, cmbSperreBis})
        connect(d, &OptionalDateEdit::dateChanged, this, [this, d] {
            const QString text = d->text().trimmed();
            if (text == d->property("shownText").toString())
                return;
            d->setProperty("shownText", text);
            changed();
        });
    // Keeps the ban from ending before it starts: with an end of 03.05., a new start of 10.05.
    // moves the end to 10.05. If either date is blank or invalid, nothing is moved.
    connect(cmbSperreVon, &OptionalDateEdit::dateChanged, this, [this](const QDate& von) {
        const QDate bis = cmbSperreBis->date();
        if (von.isValid() && bis.isValid() && von > bis)
            cmbSperreBis->setDate(von);
    });
    // For a friendly the date field is the match date, so the member follows it; for the other
    // kinds the match date comes from the picked match or stays empty.
    connect(edDatumFreund, &OptionalDateEdit::dateChanged, this, [this] {
        if (kindIndex() == KindFreund)
            m_match.date = edDatumFreund->text().trimmed();
    });
    connect(cmbSperreSpiele, &QComboBox::activated, this, [this] { changed(); });
    connect(KostenEuro, &QLineEdit::textEdited, this, [this] { changed(); });
    // A QPlainTextEdit reports changes made by code as well. Clearing or loading the text is
    // therefore done inside loading().
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { changed(); });
    connect(chkErledigt, &QCheckBox::clicked, this, [this] { changed(); });

    // Lists and pick lists.
    connect(cmbSpielzeit, &QComboBox::activated, this, [this] { fillDivisionList(cmbSpielzeit->currentText()); });
    connect(cmbStaffel, &QComboBox::activated, this, [this] { cmbStaffelClick(); });
    connect(cmbVereine, &QComboBox::activated, this, [this] { cmbVereineClick(); });
    onRadioItemChosen(chkStaffelPokal, this, [this](int i) { kindOfMatch(i); });
    connect(cmbVerein1, &QComboBox::activated, this, [this] { friendlyClubChosen(); });
    connect(cmbVerein2, &QComboBox::activated, this, [this] { friendlyClubChosen(); });
    // Switching home and guest changes which of the two clubs the record belongs to. During
    // loading the record's own club number is set instead, so the handler stays out.
    onRadioItemChosen(chkHeimGast, this, [this](int) {
        if (!m_loading && kindIndex() == KindFreund)
            friendlyClubChosen();
    });
    // This box applies to records without a match; its value goes straight into m_stamm, with no
    // division slot involved.
    connect(cmbVereineStamm, &QComboBox::activated, this, [this] {
        m_stamm = zeroIfEmpty(boxValue(cmbVereineStamm));
        changed();
    });
    connect(btnSpielerStaffel, &QPushButton::clicked, this, [this] { showDivisionPlayers(); });
    connect(btnSpielerStamm, &QPushButton::clicked, this, [this] { showMasterPlayers(); });
    connect(btnSpielerLoesch, &QPushButton::clicked, this, [this] {
        setPlayer({}, {});
        changed();
    });
    connect(btnSpiel, &QPushButton::clicked, this, [this] { showMatches(true); });
    connect(btnAlleSpiele, &QPushButton::clicked, this, [this] { showMatches(false); });
    connect(btnSpielLoesch, &QPushButton::clicked, this, [this] {
        setMatch({});
        changed();
    });
    connect(btnKatalog, &QPushButton::clicked, this, [this] {
        if (m_judgment)
            return;
        // The state is read before hidePickLists, which closes this list too. Read afterwards it
        // would look hidden each time and the button could not close it.
        const bool show = LstKatalog->isHidden();
        hidePickLists();
        if (show)
            showWithFocus(LstKatalog, LstKatalog);
    });
    // Removes the link to the catalogue entry and its texts. The amount taken over from the entry
    // stays in KostenEuro.
    connect(btnKatalogLoesch, &QPushButton::clicked, this, [this] {
        m_katalogNr = 0;
        edKatalogNummer->clear();
        edKatalogText->clear();
        changed();
    });
    // The pick lists close on taking a row: the keys walk them, Enter or Space takes.
    takeOnClickEnterOrSpace(lstSpieler, [this](int r) { playerPicked(r); });
    takeOnClickEnterOrSpace(lstSpiele, [this](int r) { matchPicked(r); });
    takeOnClickEnterOrSpace(LstKatalog, [this](int r) { katalogPicked(r); });
    connect(btnUebersichtRot, &QPushButton::clicked, this, [this] { toggleWithFocus(PnlRot, LstRot); });
    connect(btnAnzeigen, &QPushButton::clicked, this, [this] { btnAnzeigenClick(); });
    actOnRows(LstRot, {.doubleClick = [this](int, int) { btnAnzeigenClick(); }});
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { PnlRot->hide(); });
}

// Acts on the release of any mouse button over the title and consumes the event; everything else
// goes on to QDialog.
bool TUrteilStart::eventFilter(QObject* o, QEvent* e)
{
    if (o == lblTitel && e->type() == QEvent::MouseButtonRelease) {
        btnOrdnungClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TUrteilStart::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        ShowHelpTopic(m_judgment ? 600 : 610);
        return;
    }
    QDialog::keyPressEvent(e);
}

// The single place where edits mark the record as changed. While the loading counter is above zero
// the call has no effect, so shared functions can call it whether the user or the program started
// them.
void TUrteilStart::changed()
{
    if (!m_loading)
        m_changed = true;
}

// Falls back to entry 0 when the value is not listed, or to -1 for an empty box. Setting the index
// in code does not emit activated, so a caller that needs the dependent lists must call the
// matching click function itself.
void TUrteilStart::setSelectedByValue(TVLComboBox* box, const QString& value)
{
    const int i = box->ValueList().indexOf(value);
    box->setCurrentIndex(i >= 0 ? i : (box->count() > 0 ? 0 : -1));
}

// Without a chosen button the kind counts as KindStaffel, which keeps the result usable as a Kind.
int TUrteilStart::kindIndex() const
{
    return std::max(0, radioItemIndex(chkStaffelPokal));
}

// Puts a number chosen in the overview into the field; UrteilLaden then reads it from there and
// locks the field again once the record is found.
void TUrteilStart::setNumberText(const QString& nr)
{
    EdUNummer->setReadOnly(false);
    EdUNummer->setText(nr);
}

// ---- opening

void TUrteilStart::FormCreate()
{
    // There are two ways to open. With ReportClubStammNr set, a new judgment for that club is
    // prepared with today's dates; otherwise the last judgment is loaded, or a blank form is shown
    // when there is none. The lists come first because both ways select entries in them.
    GlobalContext& g = Global();
    loading([&] {
        m_changed = false;
        // The 101 entries run from 0 to 100, so an entry's index equals the number of matches.
        // Loading and storing use the index directly.
        for (int i = 0; i <= 100; ++i)
            cmbSperreSpiele->addItem(QString::number(i));
        cmbSperreSpiele->setCurrentIndex(0);
        setRadioItemIndex(chkHeimGast, 0);

        const QStringList seasons = reports::PlanSeasons();
        cmbSpielzeit->addItems(seasons);
        const int si = seasons.indexOf(g.CurrentSeason);
        // An unknown current season falls back to the first one listed, and an empty list leaves
        // nothing selected.
        cmbSpielzeit->setCurrentIndex(si >= 0 ? si : (seasons.isEmpty() ? -1 : 0));

        const std::vector<reports::ValueItem> clubs = reports::StammVereine();
        // The friendly clubs get a leading "keine Angabe" with value "0". The master club box has
        // no such entry, so there the first club is preselected.
        fillValueBox(cmbVerein1, clubs, QStringLiteral("keine Angabe"), QStringLiteral("0"));
        fillValueBox(cmbVerein2, clubs, QStringLiteral("keine Angabe"), QStringLiteral("0"));
        fillValueBox(cmbVereineStamm, clubs);

        fillDivisionList(cmbSpielzeit->currentText());
        setSelectedByValue(cmbStaffel, QString::number(g.CurrentPlanID));
        // Set before cmbStaffelClick runs, which then sees no change of plan and just fills the
        // club list.
        m_planId = boxValue(cmbStaffel).toInt();

        fillKatalogList();
        const bool preset = !g.ReportClubStammNr.isEmpty();
        // LetzteNummer(true) asks for judgments, the kind the window starts with. The number waits
        // in the field until UrteilLaden picks it up below.
        if (!preset)
            EdUNummer->setText(reports::LetzteNummer(true));
        m_judgment = true;
        applyKindTexts();
        setRadioItemIndex(chkStaffelPokal, KindStaffel);
        if (cmbStaffel->currentIndex() >= 0)
            cmbStaffelClick();
        if (preset) {
            EdUNummer->clear();
            EdUNummer->setReadOnly(false);
            const QDate today = QDate::currentDate();
            EdUDatum->setDate(today);
            cmbSperreVon->setDate(today);
            cmbSperreBis->setDate(today);
            edDatumFreund->setDate(today);
            // Selecting the club does not run its handler, so cmbVereineClick follows to set the
            // slot and fetch players and red cards.
            setSelectedByValue(cmbVereine, g.ReportClubStammNr);
            cmbVereineClick();
        } else if (!EdUNummer->text().trimmed().isEmpty()) {
            UrteilLaden();
        } else {
            btnNeuClick();
        }
        // A prepared judgment counts as changed from the start, so closing asks about storing it
        // even if nothing was typed. A loaded or blank record starts unchanged.
        m_changed = preset;
    });
    if (!g.ReportClubStammNr.isEmpty())
        m_changed = true;
}

// Lists the plans of one season behind "keine Staffel" with value "0". The box ends on that entry,
// so a caller that wants a particular plan selects it afterwards by value.
void TUrteilStart::fillDivisionList(const QString& season)
{
    cmbStaffel->clear();
    cmbStaffel->addItem(QStringLiteral("keine Staffel"));
    cmbStaffel->valueList() << QStringLiteral("0");
    for (const reports::SeasonPlan& p : reports::PlansOfSeason(season)) {
        cmbStaffel->addItem(p.name);
        cmbStaffel->valueList() << QString::number(p.id);
    }
    cmbStaffel->setCurrentIndex(0);
}

// Reads the catalogue into m_katalog and the grid. Row i + 1 shows m_katalog[i], which
// katalogPicked relies on, so the two are refreshed together; the grid keeps one blank row when
// there are no entries.
void TUrteilStart::fillKatalogList()
{
    m_katalog = reports::KatalogLaden(true);
    LstKatalog->setRowCount(std::max<int>(2, int(m_katalog.size()) + 1));
    LstKatalog->clearBelowHeader();
    LstKatalog->setRowCount(std::max<int>(2, int(m_katalog.size()) + 1));
    for (int i = 0; i < int(m_katalog.size()); ++i) {
        const auto& c = m_katalog[size_t(i)];
        LstKatalog->setCell(0, i + 1, QString::number(c.lfdNr));
        LstKatalog->setCell(1, i + 1, c.nummer);
        LstKatalog->setCell(2, i + 1, c.text);
        LstKatalog->setCell(3, i + 1, reports::FormatEuro(c.kat1));
        LstKatalog->setCell(4, i + 1, reports::FormatEuro(c.euro));
    }
}

// ---- division, club, kind of match

void TUrteilStart::cmbStaffelClick()
{
    // Called for a user's choice and from the loading code. It refills the clubs of the division;
    // what belonged to another plan is dropped first.
    changed();
    const int plan = boxValue(cmbStaffel).toInt();
    // Player, match and club slot belong to a plan and mean nothing in another one. Choosing the
    // same plan again keeps player and match.
    if (plan != m_planId) {
        m_planId = plan;
        m_slot = 0;
        m_stamm = QStringLiteral("0");
        setPlayer({}, {});
        setMatch({});
    }
    cmbVereine->clear();
    // m_clubSlots runs parallel to the entries of cmbVereine: index 0 is "kein Verein" with slot
    // 0, then one slot per club. cmbVereineClick and kindOfMatch look the slot up by the box's
    // index.
    m_clubSlots.clear();
    cmbVereine->addItem(QStringLiteral("kein Verein"));
    cmbVereine->valueList() << QStringLiteral("0");
    m_clubSlots.push_back(0);
    for (const reports::ValueItem& c : reports::StaffelVereine(m_planId)) {
        cmbVereine->addItem(c.text);
        cmbVereine->valueList() << c.value;
        m_clubSlots.push_back(c.slot);
    }
    cmbVereine->setCurrentIndex(0);
    // The box now stands on "kein Verein", so the master number goes back to "0" even if the plan
    // did not change.
    m_stamm = QStringLiteral("0");
    m_playedListFilled = false;
}

// Takes the chosen club into m_stamm and m_slot and fetches its players. Slot 0 means no club, and
// then no query for players is made.
void TUrteilStart::cmbVereineClick()
{
    changed();
    const int i = cmbVereine->currentIndex();
    m_stamm = zeroIfEmpty(boxValue(cmbVereine));
    m_slot = i >= 0 && i < int(m_clubSlots.size()) ? m_clubSlots[size_t(i)] : 0;
    m_playedListFilled = false;
    m_divisionPlayers = m_slot > 0 ? reports::StaffelSpieler(m_planId, m_slot) : std::vector<reports::PlayerPick>{};
    // With no players listed, neither a player nor a match can be kept. UrteilLaden therefore sets
    // both after calling this.
    if (m_divisionPlayers.empty()) {
        setPlayer({}, {});
        setMatch({});
    }
    // Red cards matter for judgments alone. The player list must be loaded before, because it is
    // handed over to be matched with the cards.
    if (m_judgment)
        fillRedCards();
}

// Rebuilds the red-card list for the current plan and club, and sets the caption with its colours.
// With cards the panel opens by itself; without cards its visibility is left alone.
void TUrteilStart::fillRedCards()
{
    m_redCards = reports::RoteKarten(m_planId, m_stamm, m_divisionPlayers);
    LstRot->clearBelowHeader();
    LstRot->setRowCount(std::max<int>(2, int(m_redCards.size()) + 1));
    QPalette p = lblRot->palette();
    if (m_redCards.empty()) {
        lblRot->setText(QStringLiteral("Für diesen Verein wurden KEINE rote Karten erfaßt !"));
        // An earlier club may have left the caption white on red, so the normal colours are put
        // back.
        ApplyCaptionColorsToLabel(lblRot);
        return;
    }
    // The row stays tied to the index even for skipped cards: if the second of three cards has no
    // name, row 2 is blank and the third card still stands in row 3, where btnAnzeigenClick looks
    // for it.
    for (int i = 0; i < int(m_redCards.size()); ++i) {
        const auto& c = m_redCards[size_t(i)];
        if (c.name.isEmpty())
            continue; // a pass number outside the player list leaves its row blank
        LstRot->setCell(0, i + 1, QString::number(c.spielNrAnzeige));
        LstRot->setCell(1, i + 1, c.name);
        LstRot->setCell(2, i + 1, QString::number(c.spielNr));
        LstRot->setCell(3, i + 1, c.pass);
        LstRot->setCell(4, i + 1, c.pass);
    }
    lblRot->setText(QStringLiteral("Für diesen Verein wurden rote Karten erfaßt !"));
    p.setColor(QPalette::Window, QColor(255, 0, 0));
    p.setColor(QPalette::WindowText, QColor(255, 255, 255));
    lblRot->setPalette(p);
    PnlRot->show();
}

// Opens the controls of one kind of match and locks those of the other two. It changes no values;
// kindOfMatch and MaskeLeeren do that.
void TUrteilStart::applyKindEnabling(int index)
{
    const bool v = index == KindStaffel, fr = index == KindFreund, k = index == KindKein;
    for (QWidget* w : {static_cast<QWidget*>(cmbSpielzeit), static_cast<QWidget*>(cmbStaffel), static_cast<QWidget*>(cmbVereine),
                       static_cast<QWidget*>(btnSpielerStaffel), static_cast<QWidget*>(btnSpiel), static_cast<QWidget*>(btnAlleSpiele),
                       static_cast<QWidget*>(btnSpielLoesch)})
        w->setEnabled(v);
    // The red-card button needs a division club as well as judgment mode, the same condition under
    // which the list gets filled.
    btnUebersichtRot->setEnabled(v && m_judgment);
    for (QWidget* w : {static_cast<QWidget*>(edDatumFreund), static_cast<QWidget*>(cmbVerein1), static_cast<QWidget*>(cmbVerein2),
                       static_cast<QWidget*>(chkHeimGast)})
        w->setEnabled(fr);
    cmbVereineStamm->setEnabled(k);
}

// Drops the old match and derives plan, slot and master club from the boxes of the new kind. The
// boxes keep their choices, so going back to a division match picks up the division and club still
// selected there.
void TUrteilStart::kindOfMatch(int index)
{
    changed();
    setMatch({});
    applyKindEnabling(index);
    if (index == KindStaffel) {
        cmbVerein1->setCurrentIndex(0);
        cmbVerein2->setCurrentIndex(0);
        m_planId = boxValue(cmbStaffel).toInt();
        const int i = cmbVereine->currentIndex();
        m_stamm = zeroIfEmpty(boxValue(cmbVereine));
        m_slot = i >= 0 && i < int(m_clubSlots.size()) ? m_clubSlots[size_t(i)] : 0;
    } else if (index == KindFreund) {
        m_planId = 0;
        m_slot = 0;
        // The change was already reported at the top; raising the counter keeps the nested call
        // from reporting again.
        ++m_loading;
        friendlyClubChosen();
        --m_loading;
        // setMatch above emptied the match, so the friendly's date has to be copied from its field
        // again after the clubs were set.
        m_match.date = edDatumFreund->text().trimmed();
        edSpieldatum->setText(m_match.date);
    } else {
        cmbVerein1->setCurrentIndex(0);
        cmbVerein2->setCurrentIndex(0);
        m_planId = 0;
        m_slot = 0;
        // Without a match there is no plan and no slot; the club is identified by its master
        // number alone.
        m_stamm = zeroIfEmpty(boxValue(cmbVereineStamm));
        m_match.date.clear();
        edSpieldatum->clear();
    }
}

// The record belongs to the side chosen in chkHeimGast: "Gastverein" takes cmbVerein2, otherwise
// cmbVerein1. The match text is built from both names, joined by " - ".
void TUrteilStart::friendlyClubChosen()
{
    const bool guest = radioItemIndex(chkHeimGast) == 1;
    m_stamm = zeroIfEmpty(boxValue(guest ? cmbVerein2 : cmbVerein1));
    m_match.text = cmbVerein1->currentText() + QStringLiteral(" - ") + cmbVerein2->currentText();
    edSpiel->setText(m_match.text);
    changed();
}

// Gives the club name stored with the record, taken from the box the current kind uses. For a
// division match the placeholder "kein Verein" gives an empty name; the other kinds return the box
// text as it stands.
QString TUrteilStart::clubNameShown() const
{
    switch (kindIndex()) {
    case KindStaffel:
        return cmbVereine->currentIndex() > 0 ? cmbVereine->currentText() : QString();
    case KindFreund:
        return radioItemIndex(chkHeimGast) == 1 ? cmbVerein2->currentText() : cmbVerein1->currentText();
    default:
        return cmbVereineStamm->currentText();
    }
}

// ---- player, match, catalogue

void TUrteilStart::setPlayer(const QString& pass, const QString& name)
{
    // Members and fields are set together, and two empty strings remove the player. It does not
    // mark a change, so handlers of user actions call changed() afterwards.
    m_pass = pass;
    m_playerName = name;
    edPassnummer->setText(pass);
    edSpieler->setText(name);
}

void TUrteilStart::setMatch(const Match& m)
{
    // A display number of 0 leaves the number field blank, and an empty Match clears all three
    // fields. As with setPlayer, reporting the change is left to the caller.
    m_match = m;
    edSpielNr->setText(m.anzeige > 0 ? QString::number(m.anzeige) : QString());
    edSpieldatum->setText(m.date);
    edSpiel->setText(m.text);
}

// Pick lists share the space beside the form, so one is opened after the others were closed. The
// red-card panel is not among them.
void TUrteilStart::hidePickLists(QWidget* except)
{
    for (QWidget* w : {static_cast<QWidget*>(lstSpieler), static_cast<QWidget*>(lstSpiele), static_cast<QWidget*>(LstKatalog)})
        if (w != except)
            w->hide();
}

// Opens the players of the division club, or closes the list if it is already open. Without a club
// slot there is nothing to list.
void TUrteilStart::showDivisionPlayers()
{
    if (m_slot == 0)
        return;
    lstSpiele->hide();
    if (!lstSpieler->isHidden()) {
        lstSpieler->hide();
        return;
    }
    m_divisionPlayers = reports::StaffelSpieler(m_planId, m_slot);
    // The same grid also serves the master players, so playerPicked reads from m_listedPlayers,
    // whichever source filled it last. m_divisionPlayers is kept apart for the red cards.
    m_listedPlayers = m_divisionPlayers;
    if (m_listedPlayers.empty())
        return;
    lstSpieler->clearBelowHeader();
    lstSpieler->setRowCount(int(m_listedPlayers.size()) + 1);
    int current = -1;
    for (int i = 0; i < int(m_listedPlayers.size()); ++i) {
        lstSpieler->setCell(0, i + 1, m_listedPlayers[size_t(i)].pass);
        lstSpieler->setCell(1, i + 1, m_listedPlayers[size_t(i)].name);
        // The first row with the current player's name is preselected, so the keys start from
        // there.
        if (m_listedPlayers[size_t(i)].name == m_playerName && current < 0)
            current = i + 1;
    }
    hidePickLists();
    if (current > 0)
        lstSpieler->selectRow(current);
    showWithFocus(lstSpieler, lstSpieler);
}

// Opens the club's players from the master data, found by m_stamm, so it also works for records
// without a division. If the list is open with division players, the button closes it.
void TUrteilStart::showMasterPlayers()
{
    if (m_stamm == QLatin1String("0") || m_stamm.isEmpty())
        return;
    lstSpiele->hide();
    if (!lstSpieler->isHidden()) {
        lstSpieler->hide();
        return;
    }
    m_listedPlayers = reports::StammSpieler(m_stamm);
    lstSpieler->clearBelowHeader();
    // Unlike the division list, this one opens even without players, with one blank row;
    // playerPicked rejects that row by its range check.
    lstSpieler->setRowCount(std::max<int>(2, int(m_listedPlayers.size()) + 1));
    int current = -1;
    for (int i = 0; i < int(m_listedPlayers.size()); ++i) {
        lstSpieler->setCell(0, i + 1, m_listedPlayers[size_t(i)].pass);
        lstSpieler->setCell(1, i + 1, m_listedPlayers[size_t(i)].name);
        // Here the current player is found by pass number rather than by name.
        if (m_listedPlayers[size_t(i)].pass == m_pass && current < 0)
            current = i + 1;
    }
    hidePickLists();
    if (current > 0)
        lstSpieler->selectRow(current);
    showWithFocus(lstSpieler, lstSpieler);
}

// Takes the player in row r from entry r - 1. The player is set and the list closed before earlier
// bans are looked up, so the warning appears over the finished form.
void TUrteilStart::playerPicked(int row)
{
    if (row < 1 || row > int(m_listedPlayers.size()))
        return;
    const reports::PlayerPick p = m_listedPlayers[size_t(row - 1)];
    setPlayer(p.pass, p.name);
    lstSpieler->hide();
    changed();
    FruehereSperrenZeigen(p.pass);
}

// Loads the matches of the current plan and slot into m_matches and the grid without showing it.
// btnAnzeigenClick uses it this way, just to get the matches.
void TUrteilStart::fillMatchList(bool playedOnly)
{
    m_matches = reports::VereinsSpiele(m_planId, m_slot, playedOnly);
    m_listPlayed = playedOnly;
    lstSpiele->clearBelowHeader();
    lstSpiele->setRowCount(std::max<int>(2, int(m_matches.size()) + 1));
    for (int i = 0; i < int(m_matches.size()); ++i) {
        const auto& m = m_matches[size_t(i)];
        lstSpiele->setCell(0, i + 1, QString::number(m.spielNrAnzeige));
        lstSpiele->setCell(1, i + 1, m.date);
        lstSpiele->setCell(2, i + 1, m.text);
        lstSpiele->setCell(3, i + 1, QString::number(m.spielNr));
    }
}

// Both match buttons share one list: if it is open, either of them closes it. To switch from
// played to all matches the button is pressed twice.
void TUrteilStart::showMatches(bool playedOnly)
{
    if (m_slot == 0)
        return;
    if (!lstSpiele->isHidden()) {
        lstSpiele->hide();
        return;
    }
    fillMatchList(playedOnly);
    // An empty result is reported for played matches; the list of all matches opens even when
    // empty.
    if (playedOnly && m_matches.empty()) {
        dialogs().information(QStringLiteral("Für diesen Verein wurden noch keine Ergebnisse erfaßt"));
        return;
    }
    hidePickLists();
    showWithFocus(lstSpiele, lstSpiele);
}

void TUrteilStart::matchPicked(int row)
{
    // Rejects the header and the blank row of an empty list, which has no entry in m_matches.
    if (row < 1 || row > int(m_matches.size()))
        return;
    const reports::MatchPick& m = m_matches[size_t(row - 1)];
    setMatch({m.spielNr, m.spielNrAnzeige, m.date, m.text});
    lstSpiele->hide();
    changed();
}

// Links the catalogue entry and replaces the amount with the entry's Euro value, overwriting what
// was typed. The amount can be changed afterwards without losing the link.
void TUrteilStart::katalogPicked(int row)
{
    if (row < 1 || row > int(m_katalog.size()))
        return;
    const reports::CatalogRow& c = m_katalog[size_t(row - 1)];
    m_katalogNr = int(c.lfdNr);
    edKatalogNummer->setText(c.nummer);
    edKatalogText->setText(c.text);
    KostenEuro->setValue(c.euro);
    LstKatalog->hide();
    changed();
}

void TUrteilStart::FruehereSperrenZeigen(const QString& pass)
{
    // Earlier bans are looked up relative to the record's date. An empty date is filled with today
    // in the form itself.
    if (EdUDatum->isEmpty())
        EdUDatum->setDate(QDate::currentDate());
    // If the field holds text that is no valid date, today is used for the lookup while the text
    // stays as typed.
    const QDate d = EdUDatum->date().isValid() ? EdUDatum->date() : QDate::currentDate();
    const QString text = reports::FruehereSperrenText(pass, d);
    if (!text.isEmpty())
        dialogs().warning(text, QStringLiteral("Information: Spieler war bereits gesperrt"));
}

// Takes player and match of the marked red card into the judgment, in place of picking them from
// two lists.
void TUrteilStart::btnAnzeigenClick()
{
    if (m_redCards.empty())
        return;
    const int row = LstRot->currentRow();
    // A grid can have a current row without a selection, so both are checked before a card is
    // taken.
    if (row < 1 || row > int(m_redCards.size()) || LstRot->selectedItems().isEmpty()) {
        dialogs().information(QStringLiteral("Markieren Sie eine Zeile !"), QStringLiteral(" "));
        return;
    }
    if (LstRot->cell(3, row).isEmpty())
        return; // a blank row
    const reports::RedCard c = m_redCards[size_t(row - 1)];
    // The card carries a match number but no date or text; those come from the club's played
    // matches, which are loaded for this search.
    fillMatchList(true);
    setPlayer(c.pass, c.name);
    changed();
    FruehereSperrenZeigen(c.pass);
    // Cards and matches are compared by their displayed number, and the first hit is taken. Its
    // internal number is then stored in the match.
    for (const reports::MatchPick& m : m_matches)
        if (m.spielNrAnzeige == c.spielNrAnzeige) {
            setMatch({m.spielNr, m.spielNrAnzeige, m.date, m.text});
            break;
        }
}

// ---- load, new, save

void TUrteilStart::MaskeLeeren()
{
    // Resets the form for the current m_judgment, so a change of kind must set that flag before
    // calling. Widgets, members and enabled states are all reset, because each of them would
    // otherwise carry over into the next record.
    loading([&] {
        hidePickLists();
        // An empty m_loadedNumber means that the form shows no stored record; renumbering then
        // changes just the text in the field.
        m_loadedNumber.clear();
        for (QWidget* w : {static_cast<QWidget*>(cmbSperreVon), static_cast<QWidget*>(cmbSperreBis), static_cast<QWidget*>(cmbSperreSpiele)})
            w->setEnabled(m_judgment);
        for (QWidget* w : {static_cast<QWidget*>(btnKatalog), static_cast<QWidget*>(btnKatalogLoesch), static_cast<QWidget*>(btnKatalogStamm)})
            w->setEnabled(!m_judgment);
        radioItem(chkStaffelPokal, KindStaffel)->setEnabled(m_judgment);
        radioItem(chkStaffelPokal, KindFreund)->setEnabled(m_judgment);
        // Fines start as "kein Spiel" with the other two kinds locked, judgments as a division
        // match. The enabling further down reads this choice through kindIndex.
        setRadioItemIndex(chkStaffelPokal, m_judgment ? KindStaffel : KindKein);
        EdUNummer->clear();
        const QDate today = QDate::currentDate();
        EdUDatum->setDate(today);
        edDatumFreund->setDate(today);
        for (TVLComboBox* b : {cmbStaffel, cmbVerein1, cmbVerein2, cmbVereineStamm})
            b->setCurrentIndex(b->count() > 0 ? 0 : -1);
        m_planId = 0;
        m_slot = 0;
        // For a fine the master club box has no placeholder, so its first club is already the
        // record's club; a judgment starts with none.
        m_stamm = m_judgment ? QStringLiteral("0") : zeroIfEmpty(boxValue(cmbVereineStamm));
        setPlayer({}, {});
        setMatch({});
        m_katalogNr = 0;
        edKatalogNummer->clear();
        edKatalogText->clear();
        KostenEuro->setValue(0);
        cmbSperreVon->setDate(today);
        cmbSperreBis->setDate(today);
        cmbSperreSpiele->setCurrentIndex(0);
        chkErledigt->setChecked(false);
        Memo1->clear();
        applyKindEnabling(kindIndex());
        // With the plan at 0 this leaves the club box to be refilled for "keine Staffel", so clubs
        // of the previous division do not remain.
        if (m_judgment)
            cmbStaffelClick();
        setRadioItemIndex(chkHeimGast, 0);
    });
    // Set after the block, so a cleared form counts as unchanged, and askStore asks nothing until
    // the user edits.
    m_changed = false;
}

// Returns true when the caller may replace the record: nothing was changed, the user declined, or
// the store succeeded. A failed store gives false, and the caller must then leave the form alone.
bool TUrteilStart::askStore()
{
    if (!m_changed)
        return true;
    if (!dialogs().question(QStringLiteral("Die angezeigten Daten wurden geändert, aber noch nicht gespeichert.\nSollen die Änderungen gespeichert werden ?"), false,
                            QStringLiteral("speichern")))
        return true;
    return btnSpeichernClick();
}

// Offers to store the current record, then empties the form. After a delete the caller clears
// m_changed first, so the deleted record is not offered for storing.
void TUrteilStart::btnNeuClick()
{
    EdUNummer->setReadOnly(false);
    LstRot->clearBelowHeader();
    PnlRot->hide();
    if (!askStore())
        return;
    MaskeLeeren();
}

void TUrteilStart::UrteilLaden()
{
    // The number is copied before MaskeLeeren, which empties the field. An unknown number or a
    // database error therefore leaves a blank form.
    const QString nr = EdUNummer->text().trimmed();
    MaskeLeeren();
    if (nr.isEmpty())
        return;
    std::optional<reports::UrteilRecord> rec;
    try {
        rec = reports::UrteilLesen(nr);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    if (!rec)
        return;
    const reports::UrteilRecord& r = *rec;
    // The order inside matters: kind, then division, then club, then player and match. The earlier
    // steps run the same handlers as a user's choice, and these reset what comes after them.
    loading([&] {
        radioItem(chkStaffelPokal, KindStaffel)->setEnabled(m_judgment);
        radioItem(chkStaffelPokal, KindFreund)->setEnabled(m_judgment);
        // F is a friendly and K no match; any other letter, including the stored V, is treated as
        // a division match.
        const int kind = r.spielart == QLatin1String("F") ? KindFreund : r.spielart == QLatin1String("K") ? KindKein : KindStaffel;
        // A judgment shows its stored kind. A fine is shown as "kein Spiel" whatever was stored,
        // because the other two buttons are locked for it.
        setRadioItemIndex(chkStaffelPokal, m_judgment || kind == KindKein ? kind : KindKein);
        kindOfMatch(kindIndex());
        // Decided by the stored kind, not the shown one: a fine stored with a division match can
        // still list that division's players.
        btnSpielerStaffel->setEnabled(kind == KindStaffel);

        const QString season = r.uDatum.isValid() ? SeasonOfDate(r.uDatum) : QString();
        const int si = cmbSpielzeit->findText(season);
        // The division list is switched to the season of the record's date if that season is
        // offered; otherwise the current list stays.
        if (si >= 0) {
            cmbSpielzeit->setCurrentIndex(si);
            fillDivisionList(season);
        }
        EdUNummer->setText(r.uNummer);
        // A stored number is locked here. It is changed through the renumbering panel, which also
        // updates the stored record.
        EdUNummer->setReadOnly(true);
        m_loadedNumber = r.uNummer;
        EdUDatum->setDate(r.uDatum);
        if (kind == KindStaffel) {
            setSelectedByValue(cmbStaffel, QString::number(r.planId));
            cmbStaffelClick();
        }
        // cmbStaffelClick derived these values from the boxes; the record's own values replace
        // them.
        m_planId = r.planId;
        m_slot = r.vereinStaff;
        m_stamm = zeroIfEmpty(r.vereinStamm);
        auto isSet = [](const QString& s) { return !s.isEmpty() && s != QLatin1String("0"); };
        if (isSet(r.verein1Stamm))
            setSelectedByValue(cmbVerein1, r.verein1Stamm);
        if (isSet(r.verein2Stamm))
            setSelectedByValue(cmbVerein2, r.verein2Stamm);
        // The stored club decides the side: with clubs 7 and 9 and a record for 9, the club
        // differs from the first one, so "Gastverein" is set.
        if (kind == KindFreund)
            setRadioItemIndex(chkHeimGast, r.vereinStamm != r.verein1Stamm ? 1 : 0);
        m_katalogNr = r.katalogNr;
        if (m_judgment) {
            cmbSperreVon->setDate(r.sperreVon);
            cmbSperreBis->setDate(r.sperreBis);
        }
        if (kind == KindStaffel) {
            setSelectedByValue(cmbVereine, r.vereinStamm);
            cmbVereineClick();
            // cmbVereineClick took slot and number from the box. If the club is no longer listed
            // in the division, the box stands on "kein Verein" and both would be 0, so the
            // record's values are set once more.
            m_slot = r.vereinStaff;
            m_stamm = zeroIfEmpty(r.vereinStamm);
        } else if (kind == KindKein) {
            setSelectedByValue(cmbVereineStamm, r.vereinStamm);
        }
        // Must come after cmbVereineClick, which clears the player when the club has no players.
        setPlayer(r.passnummer, r.spielerName);
        Match m;
        m.text = r.spiel;
        m.date = r.spieldatum.isValid() ? r.spieldatum.toString(kDateFormat) : QString();
        if (kind == KindFreund)
            edDatumFreund->setDate(r.spieldatum);
        m.spielNr = r.spielNr > 0 ? r.spielNr : 0;
        // The displayed number is worked out from plan and internal number; if that gives 0, the
        // one stored with the record is used. Without an internal number it stays 0 and the field
        // is blank.
        m.anzeige = m.spielNr > 0 ? DisplayedMatchNumber(r.planId, r.spielNr).toInt() : 0;
        if (m.anzeige == 0 && m.spielNr > 0)
            m.anzeige = r.spielNrAnzeige;
        setMatch(m);
        // The value is limited to the entries of the box: a stored 120 selects 100, and a negative
        // value selects 0.
        cmbSperreSpiele->setCurrentIndex(std::clamp(r.sperreSpiele, 0, 100));
        KostenEuro->setValue(r.kostenEuro);
        Memo1->setPlainText(r.grund);
        chkErledigt->setChecked(r.erledigt);
        // The record holds just the entry's number, so its texts are looked up in the loaded
        // catalogue. If the entry is no longer there, the fields stay blank and the number is
        // kept.
        if (!m_judgment && m_katalogNr != 0) {
            for (const reports::CatalogRow& c : m_katalog)
                if (c.lfdNr == m_katalogNr) {
                    edKatalogNummer->setText(c.nummer);
                    edKatalogText->setText(c.text);
                }
        }
    });
    m_changed = false;
}

// Decides what a typed number means: a free one belongs to a new record, one of the same kind
// loads that record into the form, and one used by the other kind is refused. A locked number was
// loaded and needs no check.
void TUrteilStart::EdUNummerExit()
{
    const QString nr = EdUNummer->text().trimmed();
    if (nr.isEmpty() || EdUNummer->isReadOnly())
        return;
    reports::NumberUse use = reports::NumberUse::Free;
    try {
        use = reports::NummerPruefen(nr, m_judgment);
    } catch (const db::DbError& e) {
        // The message text is copied into the lambda, so it does not depend on the exception
        // object, which ends with this block.
        afterEdit(this, [message = e.message()] { dialogs().error(message); });
        return;
    }
    if (use == reports::NumberUse::SameKind) {
        UrteilLaden();
    } else if (use == reports::NumberUse::OtherKind) {
        // The field is emptied so the refused number cannot be stored later; an empty number stops
        // btnSpeichernClick.
        EdUNummer->clear();
        refuseAfterEdit(this, EdUNummer, reports::OtherKindMessage(nr, m_judgment), QStringLiteral("Nummer bereits vorhanden"));
    }
}

// Stops at the first date field that refuses its content, so one problem is dealt with at a time.
bool TUrteilStart::checkDates()
{
    for (OptionalDateEdit* edit : {EdUDatum, edDatumFreund, cmbSperreVon, cmbSperreBis})
        if (!edit->check())
            return false;
    return true;
}

// Stores the form and reports whether the caller may go on. An unchanged record counts as success
// without touching the database. On any false return m_changed stays set, so the data is still
// treated as unsaved.
bool TUrteilStart::btnSpeichernClick()
{
    if (!m_changed)
        return true;
    const QString nr = EdUNummer->text().trimmed();
    if (nr.isEmpty()) {
        dialogs().error(QStringLiteral("Für das Urteil / Ordnungsgeld wurde keine Nummer erfasst!\n\nDas Urteil / Ordnungsgeld kann nicht gespeichert werden.\n"),
                        QStringLiteral("Urteil / Ordnungsgeld speichern"));
        EdUNummer->setReadOnly(false);
        EdUNummer->setFocus();
        return false;
    }
    if (!checkDates())
        return false;
    try {
        // A store reached without leaving the number field checks the number too, so a record
        // of the other kind is never overwritten.
        if (reports::NummerPruefen(nr, m_judgment) == reports::NumberUse::OtherKind) {
            dialogs().error(reports::OtherKindMessage(nr, m_judgment), QStringLiteral("Nummer bereits vorhanden"));
            EdUNummer->clear();
            EdUNummer->setFocus();
            return false;
        }
        reports::UrteilRecord r;
        r.urteil = m_judgment;
        r.uNummer = nr;
        r.uDatum = EdUDatum->date();
        // Plan, slot, club and player come from the members, not the boxes, because a loaded
        // record may refer to a club its box no longer lists.
        r.planId = m_planId;
        r.vereinStaff = m_slot;
        r.vereinStamm = m_stamm;
        r.passnummer = m_pass;
        r.sperreVon = cmbSperreVon->date();
        r.sperreBis = cmbSperreBis->date();
        // The index is the number of matches, as FormCreate filled the box from 0 upwards.
        r.sperreSpiele = cmbSperreSpiele->currentIndex();
        r.verein1Stamm = zeroIfEmpty(boxValue(cmbVerein1));
        r.verein2Stamm = zeroIfEmpty(boxValue(cmbVerein2));
        const int kind = kindIndex();
        r.spielart = kind == KindFreund ? QStringLiteral("F") : kind == KindKein ? QStringLiteral("K") : QStringLiteral("V");
        // A division match is stored with its numbers and date, a friendly with the date alone.
        // For "kein Spiel" these fields keep the defaults of a new UrteilRecord.
        if (kind == KindStaffel) {
            r.spielNr = m_match.spielNr;
            r.spielNrAnzeige = m_match.anzeige;
            // An empty match date does not parse and gives an invalid QDate, which loading turns
            // back into an empty text.
            r.spieldatum = QDate::fromString(m_match.date, kDateFormat);
        } else if (kind == KindFreund) {
            r.spieldatum = edDatumFreund->date();
        }
        r.katalogNr = m_katalogNr;
        r.spielerName = m_playerName;
        r.verein = clubNameShown();
        r.staffel = cmbStaffel->currentText();
        r.spiel = m_match.text;
        r.kostenEuro = KostenEuro->value();
        r.grund = Memo1->toPlainText();
        r.erledigt = chkErledigt->isChecked();
        reports::UrteilSpeichern(r);
        // From here on the shown number counts as stored, so renumbering will also change the
        // database record.
        m_loadedNumber = nr;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    m_changed = false;
    return true;
}

// ---- kind, delete, renumber

void TUrteilStart::applyKindTexts()
{
    // Sets the wording and help topic for the current kind. It reads m_judgment, so it runs after
    // the flag has been set.
    lblTitel->setText(m_judgment ? QStringLiteral("U r t e i l e") : QStringLiteral("O r d n u n g s g e l d e r"));
    lblNummer->setText(m_judgment ? QStringLiteral("Urteil Nr.") : QStringLiteral("Ordnungsgeld Nr."));
    lblKosten->setText(m_judgment ? QStringLiteral("Kosten") : QStringLiteral("Betrag"));
    btnNeu->setToolTip(m_judgment ? QStringLiteral("neues Urteil erfassen") : QStringLiteral("neues Ordnungsgeld erfassen"));
    btnNeu->setStatusTip(btnNeu->toolTip());
    btnOeffnen->setText(m_judgment ? QStringLiteral("Urteil öffnen") : QStringLiteral("Ordnungsgeld öffnen"));
    btnOeffnen->setToolTip(btnOeffnen->text());
    setProperty("helpContext", m_judgment ? 600 : 610);
}

// Switches between judgments and fines and shows the last record of the new kind. If storing
// fails, the kind stays as it is.
void TUrteilStart::btnOrdnungClick()
{
    if (!askStore())
        return;
    // The flag is flipped before MaskeLeeren, which uses it to decide what is enabled and which
    // kind of match is preset.
    m_judgment = !m_judgment;
    MaskeLeeren();
    loading([&] {
        if (!m_judgment)
            setRadioItemIndex(chkStaffelPokal, KindKein);
        radioItem(chkStaffelPokal, KindStaffel)->setEnabled(m_judgment);
        radioItem(chkStaffelPokal, KindFreund)->setEnabled(m_judgment);
        try {
            // UrteilLaden below reads the number from the field. If this query fails, the field is
            // empty and the form just stays blank.
            EdUNummer->setText(reports::LetzteNummer(m_judgment));
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
        applyKindTexts();
        if (!m_judgment) {
            cmbSperreVon->setDate({});
            PnlRot->hide();
        }
    });
    UrteilLaden();
}

// Deletes by the number in the field, after a question. An empty number does nothing, and a
// database error leaves the form as it was.
void TUrteilStart::btnLoeschenClick()
{
    const QString nr = EdUNummer->text().trimmed();
    if (nr.isEmpty())
        return;
    if (!dialogs().question(QStringLiteral("Möchten Sie dieses Urteil/Ordnungsgeld wirklich löschen ?"), false, QStringLiteral("löschen")))
        return;
    try {
        reports::UrteilLoeschen(nr);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // The record is gone, so its edits no longer count; with the flag still set, btnNeuClick would
    // offer to store it again.
    m_changed = false;
    btnNeuClick();
}

// Gives the shown record another number. An empty or unchanged number does nothing, and on a
// refusal the panel stays open with the typed text.
void TUrteilStart::btnNummerSpeichernClick()
{
    const QString newNr = edNeueNummer->text().trimmed();
    const QString shown = EdUNummer->text().trimmed();
    if (newNr.isEmpty() || newNr == shown)
        return;
    try {
        // Just a number that was loaded or saved as shown has a record behind it. For an unsaved
        // record no database row is renamed and the new number goes into the field alone.
        const bool stored = !m_loadedNumber.isEmpty() && m_loadedNumber == shown;
        const bool taken = reports::NummerPruefen(newNr, true) != reports::NumberUse::Free;
        // The order of the tests matters: renumbering runs only for a stored record and a free
        // number. From 12 to 15, a 15 already used by a judgment or a fine stops before anything
        // is written.
        if (taken || (stored && !reports::UrteilUmnummerieren(shown, newNr))) {
            dialogs().error(QStringLiteral("Ein Urteil / Ordnungsgeld mit der Nummer \"%1\" wurde bereits erfasst !").arg(newNr), QStringLiteral("Nummer ändern"));
            return;
        }
        if (stored)
            m_loadedNumber = newNr;
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    loading([&] { EdUNummer->setText(newNr); });
    edNeueNummer->clear();
    PnlNummer->hide();
}

// ---- other windows

void TUrteilStart::openOverview()
{
    // Opening a record from the overview replaces the form, so unsaved edits are settled before
    // the window appears.
    if (!askStore())
        return;
    // The callback runs while the overview is still open: it puts the number into the field and
    // loads it. Closing the overview without opening a record leaves the form untouched.
    auto* w = new TUrteil1(m_judgment, [this](const QString& nr) {
        setNumberText(nr);
        UrteilLaden();
    }, this);
    showModal(w, this);
}

void TUrteilStart::btnKatalogStammClick()
{
    showModal(new TKatalogForm(this), this);
    try {
        // The catalogue may have been edited, so list and m_katalog are read again. An entry
        // already taken into the record keeps the texts and amount shown.
        fillKatalogList();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TUrteilStart::done(int r)
{
    // Declining the question closes without storing; accepting it closes only if the store
    // succeeds.
    if (m_changed) {
        if (dialogs().question(QStringLiteral("Die angezeigten Daten wurden geändert, aber noch nicht gespeichert.\nSollen die Änderungen gespeichert werden ?"), false,
                               QStringLiteral("speichern"))) {
            // A failed store keeps the window open with the record.
            if (!btnSpeichernClick())
                return;
        }
    }
    // The preset club is used up once the window really closes; otherwise the next opening would
    // prepare another judgment for it instead of loading the last one.
    Global().ReportClubStammNr.clear();
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError&) {
        // the scratch table is rebuilt by the next list anyway
    }
    QDialog::done(r);
}

} // namespace vnx::ui
