#include "referees/ui/TfrmSRAuftrag.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/Commands.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WaitCursor.h"
#include "referees/ui/RefereeControls.h"
#include "referees/ui/TfrmSRZusatz.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vnx::ui {

using namespace referees;

namespace {

QLabel* holder(QWidget* parent, const char* name)
{
    auto* l = named(new QLabel(parent), name);
    l->hide();
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name)
{
    return named(new QLineEdit(parent), name);
}

const QString kEmptyDate = QStringLiteral("  .  .    ");

} // namespace

TfrmSRAuftrag::TfrmSRAuftrag(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmSRAuftrag"));
    setWindowTitle(QStringLiteral("Spielauftrag"));
    setProperty("helpContext", 23);
    buildControls();

    // Opening.
    m_cardMode = false;
    ComboBox2->setCurrentIndex(0);
    lblStaffel->setText(Global().CurrentPlanName);
    ComboBox1->setCurrentIndex(0);
    guarded([this] {
        setAdditionalTexts(AdditionalTexts());
        ZusatzCombo->setCurrentIndex(0);
        m_addresses = LetterAddressRows();
        fillGrid(GAdressen, m_addresses);
        m_referees = LetterRefereeRows();
        fillGrid(LstSchiri, m_referees);
        m_pitches = LetterPitchRows();
        fillGrid(GPlatz, m_pitches);
        const bool pitches = !m_pitches.empty();
        GPlatz->setEnabled(pitches);
        btnPlatz->setEnabled(pitches);
        edPlatzSuchen->setEnabled(pitches);
        setSender(OwnSender());
        setRecipient(OwnRecipient());
        SpieleLaden();
        selectMatchRow(m_matches.empty() ? -1 : 0);
        GPlanClick();
    });
}

TfrmSRAuftrag::~TfrmSRAuftrag() = default;

void TfrmSRAuftrag::buildControls()
{
    resize(1000, 700);
    auto* top = new QHBoxLayout;
    auto* btnDruck = button(this, "btnDruck", QStringLiteral("Spielauftrag drucken"));
    auto* btnLeerAuftrag = button(this, "btnLeerAuftrag", QStringLiteral("Leerformular"),
                                  QStringLiteral("Leerformular drucken (ohne \"Bericht senden an\")"));
    auto* btnSeriendruck = button(this, "btnSeriendruck", QStringLiteral("Seriendruck"));
    auto* btnRueckseite = button(this, "btnRueckseite", QStringLiteral("Rückseite"), QStringLiteral("Rückseite Auftragskarte"));
    auto* btnZusatz = button(this, "btnZusatz", QStringLiteral("Zusatztexte"), QStringLiteral("Zusatztexte erfassen"));
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    ComboBox2->addItems({QStringLiteral("Anschreiben"), QStringLiteral("Karte")});
    auto* btnHilfe = button(this, "btnHilfe", QStringLiteral("Hilfe"));
    auto* btnEnde = button(this, "btnEnde", QStringLiteral("beenden"));
    // Made in reading order, which is their Tab order: the sender row under the top row.
    auto* btnAbsender = button(this, "btnAbsender", QStringLiteral("Absender"), QStringLiteral("Absender aus Stammdaten ADRESSEN wählen"));
    auto* btnEigenerAbsender = button(this, "btnEigenerAbsender", QStringLiteral("eigene Daten"), QStringLiteral("eigene Daten als Absender"));
    for (QAbstractButton* print : {btnDruck, btnLeerAuftrag, btnSeriendruck})
        nameCommand(print, Command::Prints);
    nameCommand(btnEnde, Command::Ends);
    for (QWidget* w : std::initializer_list<QWidget*>{btnDruck, btnLeerAuftrag, btnSeriendruck, btnRueckseite, btnZusatz, ComboBox2})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(btnHilfe);
    top->addWidget(btnEnde);

    auto* senderRow = new QHBoxLayout;
    senderRow->addWidget(new QLabel(QStringLiteral("Absender:"), this));
    PnlAbsender = named(new QLabel(this), "PnlAbsender");
    PnlAbsender->setTextFormat(Qt::PlainText);
    PnlAbsender->setFrameShape(QFrame::Panel);
    PnlAbsender->setFrameShadow(QFrame::Sunken);
    PnlAbsender->setCursor(Qt::PointingHandCursor);
    PnlAbsender->installEventFilter(this);
    senderRow->addWidget(PnlAbsender, 1);
    senderRow->addWidget(btnAbsender);
    senderRow->addWidget(btnEigenerAbsender);

    // Left: the assignment.
    m_left = named(new QWidget(this), "pnlAuftrag");
    auto* lv = new QVBoxLayout(m_left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(heading(m_left, QStringLiteral("S P I E L A U F T R A G")));
    auto* form = new QGridLayout;
    lv->addLayout(form);
    int row = 0;
    const auto label = [&](const QString& text, QWidget* buddy, int r, int c = 0) {
        auto* l = new QLabel(text, m_left);
        l->setBuddy(buddy);
        form->addWidget(l, r, c);
    };
    lblStaffel = named(new QLabel(m_left), "lblStaffel");
    lblStaffel->setTextFormat(Qt::PlainText);
    auto* btnSpielAuswahl = button(m_left, "btnSpielAuswahl", QStringLiteral("Spiel auswählen"));
    form->addWidget(new QLabel(QStringLiteral("Staffel:"), m_left), row, 0);
    form->addWidget(lblStaffel, row, 1, 1, 2);
    form->addWidget(btnSpielAuswahl, row++, 3);
    lblSpNr = named(new QLabel(m_left), "lblSpNr");
    lblSpiel = named(new QLabel(m_left), "lblSpiel");
    lblSpiel->setTextFormat(Qt::PlainText);
    form->addWidget(new QLabel(QStringLiteral("Spiel:"), m_left), row, 0);
    form->addWidget(lblSpNr, row, 1);
    form->addWidget(lblSpiel, row++, 2, 1, 2);

    edSpNr = edit(m_left, "edSpNr");
    edSpNr->setMaximumWidth(90);
    edSpNr->installEventFilter(this);
    ComboBox1 = named(new QComboBox(m_left), "ComboBox1");
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("Schiedsrichter"), QStringLiteral("Schiedsrichterassistent"), QStringLiteral("Linienrichter")});
    label(QStringLiteral("Spielnr."), edSpNr, row);
    form->addWidget(edSpNr, row, 1);
    form->addWidget(ComboBox1, row++, 2, 1, 2);

    auto* roles = new QHBoxLayout;
    chkSR = named(new QRadioButton(QStringLiteral("Schiedsrichter"), m_left), "chkSR");
    chkA1 = named(new QRadioButton(QStringLiteral("Assistent 1"), m_left), "chkA1");
    chkA2 = named(new QRadioButton(QStringLiteral("Assistent 2"), m_left), "chkA2");
    auto* roleGroup = new QButtonGroup(this);
    for (QRadioButton* r : {chkSR, chkA1, chkA2}) {
        roleGroup->addButton(r);
        roles->addWidget(r);
    }
    chkSR->setChecked(true);
    roles->addStretch();
    form->addLayout(roles, row++, 1, 1, 3);

    cmbAnrede = named(new QComboBox(m_left), "cmbAnrede");
    cmbAnrede->setEditable(true);
    cmbAnrede->addItems({QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Fräulein")});
    cmbAnrede->setCurrentIndex(-1);
    label(QStringLiteral("Anrede"), cmbAnrede, row);
    form->addWidget(cmbAnrede, row, 1);
    auto* btnSchiriLoesch = button(m_left, "btnSchiriLoesch", QStringLiteral("Einteilung löschen"), QStringLiteral("Schiedsrichtereinteilung löschen"));
    nameCommand(btnSchiriLoesch, Command::Deletes);
    form->addWidget(btnSchiriLoesch, row++, 3);
    edSchiriName = edit(m_left, "edSchiriName");
    label(QStringLiteral("Name"), edSchiriName, row);
    form->addWidget(edSchiriName, row++, 1, 1, 3);
    edSchiriStrasse = edit(m_left, "edSchiriStrasse");
    label(QStringLiteral("Straße"), edSchiriStrasse, row);
    form->addWidget(edSchiriStrasse, row++, 1, 1, 3);
    edSchiriOrt = edit(m_left, "edSchiriOrt");
    label(QStringLiteral("PLZ / Ort"), edSchiriOrt, row);
    form->addWidget(edSchiriOrt, row++, 1, 1, 3);

    cmbSpielart = named(new QComboBox(m_left), "cmbSpielart");
    cmbSpielart->addItems({QStringLiteral("Meisterschaftsspiel"), QStringLiteral("Pokalspiel"), QStringLiteral("Verbandsspiel"), QString()});
    label(QStringLiteral("Spielart"), cmbSpielart, row);
    form->addWidget(cmbSpielart, row++, 1, 1, 2);
    edDatum = named(new OptionalDateEdit(m_left), "edDatum");
    edZeit = named(new TimeField(m_left), "edZeit");
    edZeit->setMaximumWidth(70);
    label(QStringLiteral("Datum"), edDatum, row);
    form->addWidget(edDatum, row, 1);
    auto* timeRow = new QHBoxLayout;
    auto* timeLabel = new QLabel(QStringLiteral("Zeit"), m_left);
    timeLabel->setBuddy(edZeit);
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(edZeit);
    timeRow->addStretch();
    form->addLayout(timeRow, row++, 2, 1, 2);
    edPlatz = edit(m_left, "edPlatz");
    label(QStringLiteral("Platz"), edPlatz, row);
    form->addWidget(edPlatz, row++, 1, 1, 3);

    EdBerichtAn = edit(m_left, "EdBerichtAn");
    label(QStringLiteral("Spielbericht an"), EdBerichtAn, row);
    form->addWidget(EdBerichtAn, row++, 1, 1, 3);
    auto* recipientButtons = new QHBoxLayout;
    auto* btnEigeneAnschrift = button(m_left, "btnEigeneAnschrift", QStringLiteral("eigene Daten"), QStringLiteral("eigene Daten als Empfänger des Spielberichts"));
    auto* btnAnschrift = button(m_left, "btnAnschrift", QStringLiteral("Adressen"), QStringLiteral("Anschrift aus Stammdaten ADRESSEN wählen"));
    recipientButtons->addWidget(btnEigeneAnschrift);
    recipientButtons->addWidget(btnAnschrift);
    recipientButtons->addStretch();
    form->addLayout(recipientButtons, row++, 1, 1, 3);
    ZusatzCombo = named(new QComboBox(m_left), "ZusatzCombo");
    ZusatzCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ZusatzCombo->setMinimumContentsLength(20);
    auto* btnZusatzLoeschen = button(m_left, "btnZusatzLoeschen", QStringLiteral("kein Zusatztext"));
    label(QStringLiteral("Zusatztext"), ZusatzCombo, row);
    form->addWidget(ZusatzCombo, row, 1, 1, 2);
    form->addWidget(btnZusatzLoeschen, row++, 3);
    chkBestaetigung = named(new QCheckBox(QStringLiteral("Spielauftrag mit Spielauftragsbestätigung drucken"), m_left), "chkBestaetigung");
    chkBestaetigung->setChecked(true);
    form->addWidget(chkBestaetigung, row++, 1, 1, 3);
    form->setColumnStretch(2, 1);
    lv->addStretch();

    // Right: referees and pitches.
    m_right = named(new QWidget(this), "pnlListen");
    auto* rv = new QVBoxLayout(m_right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->addWidget(heading(m_right, QStringLiteral("Schiedsrichter")));
    LstSchiri = makeGrid(m_right, "LstSchiri",
                         {QStringLiteral("Nummer"), QStringLiteral("Name"), QStringLiteral("Vorname"), QString(), QString(), QString(), QString(),
                          QString(), QString()},
                         {RStrasse, RPLZ, ROrt, RTel1, RTel2, RAnrede});
    LstSchiri->setColumnWidth(RNummer, 70);
    LstSchiri->setColumnWidth(RName, 120);
    rv->addWidget(LstSchiri, 3);
    auto* srRow = new QHBoxLayout;
    edSchiri = edit(m_right, "edSchiri");
    edSchiri->setPlaceholderText(QStringLiteral("Name suchen"));
    auto* btnSchiriUebernehmen = button(m_right, "btnSchiriUebernehmen", QStringLiteral("übernehmen"), QStringLiteral("Schiedsrichter in Spielplan übernehmen"));
    srRow->addWidget(edSchiri, 1);
    srRow->addWidget(btnSchiriUebernehmen);
    rv->addLayout(srRow);
    rv->addWidget(heading(m_right, QStringLiteral("Plätze")));
    GPlatz = makeGrid(m_right, "GPlatz", {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QString(), QString()}, {2, 3});
    GPlatz->setColumnWidth(0, 70);
    rv->addWidget(GPlatz, 2);
    auto* plRow = new QHBoxLayout;
    edPlatzSuchen = edit(m_right, "edPlatzSuchen");
    edPlatzSuchen->setPlaceholderText(QStringLiteral("Platz suchen"));
    btnPlatz = button(m_right, "btnPlatz", QStringLiteral("übernehmen"), QStringLiteral("Platz in Spielplan übernehmen"));
    plRow->addWidget(edPlatzSuchen, 1);
    plRow->addWidget(btnPlatz);
    rv->addLayout(plRow);

    auto* body = new QHBoxLayout;
    body->addWidget(m_left, 3);
    body->addWidget(m_right, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(senderRow);
    main->addLayout(body, 1);

    // Overlays over the left part.
    GPlan = makeGrid(m_left, "GPlan",
                     {QStringLiteral("Spielnr"), QStringLiteral("Spielnr."), QStringLiteral("Schirinr"), QStringLiteral("PlatzNr"), QStringLiteral("Datum"),
                      QStringLiteral("Zeit"), QStringLiteral("Heim"), QStringLiteral("Gast"), QString(), QString()},
                     {LSpielNr, LSchiri, LPlatz, LLinie1, LLinie2});
    GPlan->setColumnWidth(LNr, 60);
    GPlan->setColumnWidth(LDatum, 80);
    GPlan->setColumnWidth(LZeit, 50);
    GPlan->setColumnWidth(LHeim, 160);
    GPlan->hide();
    GAdressen = makeGrid(m_left, "GAdressen",
                         {QStringLiteral("Name"), QStringLiteral("Vorname"), QStringLiteral("Straße"), QStringLiteral("PLZ"), QStringLiteral("Ort"),
                          QStringLiteral("Nr"), QStringLiteral("Kreis"), QStringLiteral("Verband"), QStringLiteral("TelPriv"), QStringLiteral("TelGesch"),
                          QStringLiteral("Fax"), QString(), QString()},
                         {ALfdNr, AKreis, AVerband, ATelPriv, ATelGesch, AFax, AMobil, AEMail});
    GAdressen->hide();

    // Panels over the right part.
    SerienPanel = named(new QFrame(this), "SerienPanel");
    SerienPanel->setFrameShape(QFrame::Panel);
    SerienPanel->setFrameShadow(QFrame::Raised);
    SerienPanel->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(SerienPanel);
        v->addWidget(heading(SerienPanel, QStringLiteral("Seriendruck")));
        auto* notice = named(new QLabel(QStringLiteral("Die Ausgabe des Seriendrucks erfolgt direkt zum Drucker - kein Vorschaubildschirm. "
                                                       "Schalten Sie den Drucker ein."),
                                        SerienPanel),
                             "lblSerienHinweis");
        notice->setWordWrap(true);
        notice->setStyleSheet(QStringLiteral("color: red;"));
        v->addWidget(notice);
        auto* g = new QGridLayout;
        cmbSerieVon = named(new QComboBox(SerienPanel), "cmbSerieVon");
        cmbSerieBis = named(new QComboBox(SerienPanel), "cmbSerieBis");
        g->addWidget(new QLabel(QStringLiteral("von Spielnr."), SerienPanel), 0, 0);
        g->addWidget(cmbSerieVon, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("bis Spielnr."), SerienPanel), 1, 0);
        g->addWidget(cmbSerieBis, 1, 1);
        v->addLayout(g);
        auto* b = new QHBoxLayout;
        auto* btnSDruck = button(SerienPanel, "btnSDruck", QStringLiteral("drucken"));
        auto* btnAbbruch = button(SerienPanel, "btnAbbruch", QStringLiteral("schließen"));
        nameCommand(btnSDruck, Command::Prints);
        nameCommand(btnAbbruch, Command::Ends);
        b->addWidget(btnSDruck);
        b->addWidget(btnAbbruch);
        v->addLayout(b);
        v->addStretch();
        connect(btnSDruck, &QPushButton::clicked, this, [this] { guarded([this] { serialPrint(); }); });
        connect(btnAbbruch, &QPushButton::clicked, SerienPanel, &QWidget::hide);
        const auto moveBis = [this] {
            if (cmbSerieBis->currentIndex() < cmbSerieVon->currentIndex())
                cmbSerieBis->setCurrentIndex(cmbSerieVon->currentIndex());
        };
        connect(cmbSerieVon, &QComboBox::activated, this, moveBis);
        connect(cmbSerieBis, &QComboBox::activated, this, moveBis);
    }
    SerienPanel->hide();

    pnlRueck = named(new QFrame(this), "pnlRueck");
    pnlRueck->setFrameShape(QFrame::Panel);
    pnlRueck->setFrameShadow(QFrame::Raised);
    pnlRueck->setAutoFillBackground(true);
    {
        auto* v = new QVBoxLayout(pnlRueck);
        v->addWidget(heading(pnlRueck, QStringLiteral("Rückseite Auftragskarte")));
        const auto group = [&](const char* name, const QString& first, const QString& second) {
            auto* box = named(new QGroupBox(pnlRueck), name);
            auto* bl = new QVBoxLayout(box);
            int i = 0;
            for (const QString& t : {first, second}) {
                auto* r = new QRadioButton(t, box);
                r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i++));
                bl->addWidget(r);
            }
            setRadioItemIndex(box, 0);
            v->addWidget(box);
            return box;
        };
        chkAnschriftSchiri = group("chkAnschriftSchiri", QStringLiteral("MIT Anschrift des Schiedsrichters"), QStringLiteral("OHNE Anschrift des Schiedsrichters"));
        chkSpieldaten = group("chkSpieldaten", QStringLiteral("MIT Daten des Spiels"), QStringLiteral("OHNE Daten des Spiels"));
        auto* b = new QHBoxLayout;
        auto* btnRueckDruck = button(pnlRueck, "btnRueckDruck", QStringLiteral("drucken"));
        auto* btnRueckSchliessen = button(pnlRueck, "btnRueckSchliessen", QStringLiteral("schließen"));
        nameCommand(btnRueckDruck, Command::Prints);
        nameCommand(btnRueckSchliessen, Command::Ends);
        b->addWidget(btnRueckDruck);
        b->addWidget(btnRueckSchliessen);
        v->addLayout(b);
        v->addStretch();
        connect(btnRueckDruck, &QPushButton::clicked, this, [this] { guarded([this] { printBack(); }); });
        connect(btnRueckSchliessen, &QPushButton::clicked, pnlRueck, &QWidget::hide);
    }
    pnlRueck->hide();

    LblSchiriTelPriv = holder(this, "LblSchiriTelPriv");
    LblSchiriTelGesch = holder(this, "LblSchiriTelGesch");
    LblAnName = holder(this, "LblAnName");
    LblAnStrasse = holder(this, "LblAnStrasse");
    LblAnOrt = holder(this, "LblAnOrt");
    LblAnTel = holder(this, "LblAnTel");
    lblAnFax = holder(this, "lblAnFax");

    connect(btnDruck, &QPushButton::clicked, this, [this] { guarded([this] { print(false); }); });
    connect(btnLeerAuftrag, &QPushButton::clicked, this, [this] { guarded([this] { print(true); }); });
    connect(btnSeriendruck, &QPushButton::clicked, this, [this] {
        pnlRueck->hide();
        placeOverlays();
        SerienPanel->setVisible(!SerienPanel->isVisible());
        SerienPanel->raise();
    });
    connect(btnRueckseite, &QPushButton::clicked, this, [this] {
        SerienPanel->hide();
        placeOverlays();
        pnlRueck->raise();
        pnlRueck->setVisible(!pnlRueck->isVisible());
    });
    connect(btnZusatz, &QPushButton::clicked, this, [this] { openAdditionalTexts(); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int i) { m_cardMode = i == 1; });
    connect(btnAbsender, &QPushButton::clicked, this, [this] {
        m_addressTarget = AddressTarget::Sender;
        toggleOverlay(GAdressen, GPlan);
    });
    connect(btnEigenerAbsender, &QPushButton::clicked, this, [this] { setSender(OwnSender()); });
    connect(btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(23); });
    connect(btnEnde, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSpielAuswahl, &QPushButton::clicked, this, [this] {
        m_numberTyped = false;
        toggleOverlay(GPlan, GAdressen);
    });
    connect(btnSchiriLoesch, &QPushButton::clicked, this, [this] { guarded([this] { clearReferee(); }); });
    connect(btnEigeneAnschrift, &QPushButton::clicked, this, [this] { setRecipient(OwnRecipient()); });
    connect(btnAnschrift, &QPushButton::clicked, this, [this] {
        m_addressTarget = AddressTarget::Recipient;
        toggleOverlay(GAdressen, GPlan);
    });
    connect(btnZusatzLoeschen, &QPushButton::clicked, this, [this] { ZusatzCombo->setCurrentIndex(0); });
    connect(btnSchiriUebernehmen, &QPushButton::clicked, this, [this] { guarded([this] { takeReferee(); }); });
    // A referee or pitch is taken by its button, or by a double click or Enter on its row.
    actOnRows(LstSchiri, {.doubleClick = [this](int, int) { guarded([this] { takeReferee(); }); }});
    connect(btnPlatz, &QPushButton::clicked, this, [this] { guarded([this] { takePitch(); }); });
    actOnRows(GPlatz, {.doubleClick = [this](int, int) { guarded([this] { takePitch(); }); }});
    // The overlays take a row by a click, by Enter or by Space; the keys only move through them.
    const auto takeMatch = [this](int r) {
        if (r >= 1 && r <= int(m_matches.size())) {
            selectMatchRow(r - 1);
            guarded([this] { GPlanClick(); });
        }
    };
    takeOnClickEnterOrSpace(GPlan, [takeMatch](int row) { takeMatch(row); });
    for (QRadioButton* r : {chkSR, chkA1, chkA2})
        connect(r, &QRadioButton::clicked, this, [this] { guarded([this] { GPlanClick(); }); });
    takeOnClickEnterOrSpace(GAdressen, [this](int r) { guarded([this, r] { chooseAddress(r); }); });
    connect(edSchiri, &QLineEdit::returnPressed, this, [this] { searchList(LstSchiri, m_referees, edSchiri); });
    connect(edPlatzSuchen, &QLineEdit::returnPressed, this, [this] { searchList(GPlatz, m_pitches, edPlatzSuchen); });
    edSchiri->installEventFilter(this);
    edPlatzSuchen->installEventFilter(this);
}

void TfrmSRAuftrag::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TfrmSRAuftrag::fillGrid(TStringAlignGrid* g, const std::vector<QStringList>& rows)
{
    SetRedraw(g, true);
    g->clearBelowHeader();
    g->setRowCount(std::max<int>(2, int(rows.size()) + 1));
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size() && c < g->columnCount(); ++c)
            g->setCell(c, int(r) + 1, rows[r][c]);
    SetRedraw(g, false);
}

void TfrmSRAuftrag::setAdditionalTexts(const QStringList& texts)
{
    ZusatzCombo->clear();
    ZusatzCombo->addItem(QString());
    ZusatzCombo->addItems(texts);
    ZusatzCombo->setCurrentIndex(-1);
}

void TfrmSRAuftrag::SpieleLaden()
{
    m_matches = LetterMatchRows(Global().CurrentPlanID, Global().PlanClubs);
    fillGrid(GPlan, m_matches);
    cmbSerieVon->clear();
    cmbSerieBis->clear();
    for (const QStringList& r : m_matches) {
        cmbSerieVon->addItem(r[LNr]);
        cmbSerieBis->addItem(r[LNr]);
    }
    if (!m_matches.empty()) {
        cmbSerieVon->setCurrentIndex(0);
        cmbSerieBis->setCurrentIndex(cmbSerieBis->count() - 1);
    }
    if (m_current >= int(m_matches.size()))
        m_current = -1;
    for (size_t i = 0; i < m_matches.size(); ++i)
        if (m_matches[i][LNr] == edSpNr->text()) {
            selectMatchRow(int(i));
            GPlanClick();
            break;
        }
}

void TfrmSRAuftrag::selectMatchRow(int index)
{
    m_current = index;
    if (index >= 0)
        GPlan->selectRow(index + 1);
    else
        GPlan->clearSelection();
}

void TfrmSRAuftrag::GPlanClick()
{
    const QStringList row = m_current >= 0 && m_current < int(m_matches.size()) ? m_matches[size_t(m_current)] : QStringList(LetterMatchColCount);
    const Role checked = chkA1->isChecked() ? Role::Assistant1 : chkA2->isChecked() ? Role::Assistant2 : Role::Referee;
    const RoleChoice c = ChooseRole(row, checked);
    chkSR->setEnabled(c.refereeEnabled);
    chkA1->setEnabled(c.assistant1Enabled);
    chkA2->setEnabled(c.assistant2Enabled);
    if (c.checked == Role::Referee)
        chkSR->setChecked(true);
    ComboBox1->setCurrentText(c.roleText);
    edSpNr->setText(row[LNr]);
    showPerson(PersonOfReferee(c.personNo));
    edPlatz->setText(row[LPlatz].isEmpty() ? QString() : PitchFieldText(row[LPlatz]));
    cmbSpielart->setCurrentIndex(Global().CurrentPlanType == QLatin1String("S") ? 0 : 1);
    lblSpNr->setText(row[LNr]);
    m_homeName = row[LHeim];
    m_awayName = row[LGast];
    lblSpiel->setText(m_homeName + QStringLiteral("  -  ") + m_awayName);
    edDatum->setDate(QDate::fromString(row[LDatum], QStringLiteral("dd.MM.yyyy")));
    edZeit->setText(row[LZeit]);
    GPlan->hide();
}

void TfrmSRAuftrag::showPerson(const PersonFields& p)
{
    cmbAnrede->setCurrentText(p.salutation);
    cmbAnrede->setEditText(p.salutation);
    edSchiriName->setText(p.name);
    edSchiriStrasse->setText(p.street);
    edSchiriOrt->setText(p.town);
    LblSchiriTelPriv->setText(p.phonePrivate);
    LblSchiriTelGesch->setText(p.phoneBusiness);
}

void TfrmSRAuftrag::setSender(const Sender& s)
{
    m_sender = s;
    PnlAbsender->setText(s.line());
    PnlAbsender->setToolTip(s.line());
}

void TfrmSRAuftrag::setRecipient(const Recipient& r)
{
    EdBerichtAn->setText(r.line);
    LblAnName->setText(r.name);
    LblAnStrasse->setText(r.street);
    LblAnOrt->setText(r.town);
    LblAnTel->setText(r.phone);
    lblAnFax->setText(r.fax);
}

void TfrmSRAuftrag::placeOverlays()
{
    const QRect left = m_left->rect();
    GPlan->setGeometry(left);
    if (m_addressTarget == AddressTarget::Sender)
        GAdressen->setGeometry(left);
    else
        GAdressen->setGeometry(left.adjusted(0, left.height() / 2, 0, 0));
    const QRect right = m_right->geometry();
    SerienPanel->setGeometry(right.x(), right.y(), right.width(), std::min(right.height(), 260));
    pnlRueck->setGeometry(right.x(), right.y(), right.width(), std::min(right.height(), 300));
}

void TfrmSRAuftrag::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeOverlays();
}

void TfrmSRAuftrag::toggleOverlay(QWidget* overlay, QWidget* other)
{
    other->hide();
    placeOverlays();
    overlay->setVisible(!overlay->isVisible());
    overlay->raise();
    if (overlay->isVisible())
        overlay->setFocus(); // its rows are chosen by keys too
}

bool TfrmSRAuftrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSpNr) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_numberTyped = true;
                ComboBox1->setFocus();
                return true;
            }
            if (k->key() == Qt::Key_Backspace) {
                m_numberTyped = true;
                return false;
            }
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint()) {
                if (!(t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('9')))
                    return true;
                m_numberTyped = true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            guarded([this] { numberLeft(); });
        }
    } else if ((watched == edSchiri || watched == edPlatzSuchen) && event->type() == QEvent::FocusIn) {
        static_cast<QLineEdit*>(watched)->clear();
    } else if (watched == PnlAbsender && event->type() == QEvent::MouseButtonPress) {
        m_addressTarget = AddressTarget::Sender;
        toggleOverlay(GAdressen, GPlan);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSRAuftrag::numberLeft()
{
    if (!m_numberTyped || edSpNr->text().isEmpty())
        return;
    for (size_t i = 0; i < m_matches.size(); ++i)
        if (m_matches[i][LNr] == edSpNr->text()) {
            selectMatchRow(int(i));
            GPlanClick();
            return;
        }
}

void TfrmSRAuftrag::chooseAddress(int row)
{
    if (row < 1 || row > int(m_addresses.size()))
        return;
    const QStringList& a = m_addresses[size_t(row - 1)];
    if (m_addressTarget == AddressTarget::Sender)
        setSender(SenderFromAddress(a));
    else
        setRecipient(RecipientFromAddress(a));
    GAdressen->hide();
}

int TfrmSRAuftrag::currentMatchNo() const
{
    return m_current >= 0 && m_current < int(m_matches.size()) ? m_matches[size_t(m_current)][LSpielNr].toInt() : 0;
}

void TfrmSRAuftrag::takeReferee()
{
    const int r = LstSchiri->currentRow();
    if (r < 1 || r > int(m_referees.size()))
        return;
    const QStringList& ref = m_referees[size_t(r - 1)];
    showPerson(PersonOfRefereeRow(ref));
    if (currentMatchNo() > 0)
        StoreMatchReferee(Global().CurrentPlanID, currentMatchNo(), ref[RNummer]);
    SpieleLaden();
}

void TfrmSRAuftrag::takePitch()
{
    const int r = GPlatz->currentRow();
    if (r < 1 || r > int(m_pitches.size()))
        return;
    if (currentMatchNo() > 0)
        StoreMatchPitch(Global().CurrentPlanID, currentMatchNo(), m_pitches[size_t(r - 1)][0]);
    SpieleLaden();
}

void TfrmSRAuftrag::clearReferee()
{
    if (currentMatchNo() > 0)
        ClearMatchReferee(Global().CurrentPlanID, currentMatchNo());
    cmbAnrede->setEditText(QString());
    edSchiriName->clear();
    edSchiriStrasse->clear();
    edSchiriOrt->clear();
    SpieleLaden();
}

void TfrmSRAuftrag::searchList(TStringAlignGrid* g, const std::vector<QStringList>& rows, QLineEdit* box)
{
    const int i = FindListRow(rows, 1, box->text());
    if (i >= 0) {
        g->selectRow(i + 1);
        g->scrollToItem(g->item(i + 1, 1));
    }
}

void TfrmSRAuftrag::openAdditionalTexts()
{
    showModal(new TfrmSRZusatz([this](const QStringList& texts) { setAdditionalTexts(texts); }, this), this);
}

LetterFields TfrmSRAuftrag::letterFields() const
{
    LetterFields f;
    f.role = ComboBox1->currentText();
    f.salutation = cmbAnrede->currentText();
    f.name = edSchiriName->text();
    f.street = edSchiriStrasse->text();
    f.town = edSchiriOrt->text();
    f.phonePrivate = LblSchiriTelPriv->text();
    f.phoneBusiness = LblSchiriTelGesch->text();
    f.matchKind = cmbSpielart->currentText();
    f.date = edDatum->date();
    f.dateText = f.date.isValid() ? edDatum->text() : QString();
    f.time = edZeit->text();
    f.pitch = edPlatz->text();
    f.reportLine = EdBerichtAn->text();
    f.extraText = ZusatzCombo->currentText();
    f.planName = lblStaffel->text();
    f.matchNo = lblSpNr->text();
    f.match = lblSpiel->text();
    f.homeName = m_homeName;
    f.awayName = m_awayName;
    if (m_current >= 0 && m_current < int(m_matches.size())) {
        const QStringList& r = m_matches[size_t(m_current)];
        f.refereeNo = r[LSchiri];
        f.assistant1No = r[LLinie1];
        f.assistant2No = r[LLinie2];
    }
    f.refereeChecked = chkSR->isChecked();
    f.confirmation = chkBestaetigung->isChecked();
    f.recipient = {EdBerichtAn->text(), LblAnName->text(), LblAnStrasse->text(), LblAnOrt->text(), LblAnTel->text(), lblAnFax->text()};
    f.sender = m_sender;
    f.blankForm = m_blankForm;
    f.serialPrint = m_serialPrint;
    f.withReportRecipient = m_withReportRecipient;
    f.cardMode = m_cardMode;
    return f;
}

bool TfrmSRAuftrag::printTemplateMissing() const
{
    if (m_cardMode || QFile::exists(report::reportFile(QLatin1String(kLetterTemplate))))
        return false;
    dialogs().error(QStringLiteral("Die Druckdatei \"%1\" wurde nicht gefunden !").arg(QLatin1String(kLetterTemplate)), QStringLiteral("drucken"));
    return true;
}

void TfrmSRAuftrag::print(bool blank)
{
    m_serialPrint = false;
    m_blankForm = blank;
    m_withReportRecipient = !blank;
    if (printTemplateMissing())
        return;
    WaitCursor wait;
    runReport(AssignmentRequest(letterFields()), this);
}

void TfrmSRAuftrag::serialPrint()
{
    const QString text = QStringLiteral("VORSICHT\n\nDer Ausdruck wird direkt auf den Drucker geleitet.\n\n"
                                        "Klicken Sie auf OK, wenn der Drucker bereit ist.\n"
                                        "Klicken Sie aus ABBRECHEN um den Seriendruck abzubrechen.\n");
    if (dialogs().show(MsgKind::Warning, text, Buttons::OkCancel, Answer::Ok, QStringLiteral("Seriendruck")) == Answer::Ok) {
        m_serialPrint = true;
        m_blankForm = false;
        m_withReportRecipient = true;
        const std::vector<int> rows = SerialRows(m_matches, cmbSerieVon->currentText().toInt(), cmbSerieBis->currentText().toInt());
        std::vector<report::ReportRequest> job;
        WaitCursor wait;
        for (int i : rows) {
            selectMatchRow(i);
            GPlanClick();
            if (printTemplateMissing())
                continue;
            job.push_back(AssignmentRequest(letterFields()));
        }
        if (!job.empty())
            runReports(job, this);
    }
    SerienPanel->hide();
}

void TfrmSRAuftrag::printBack()
{
    pnlRueck->hide();
    repaint();
    WaitCursor wait;
    runReport(CardBackRequest(letterFields(), radioItemIndex(chkAnschriftSchiri) == 0, radioItemIndex(chkSpieldaten) == 0), this);
}

} // namespace vnx::ui
