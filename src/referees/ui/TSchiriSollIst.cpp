/*
 * Keeps a club's quarterly referee quota for one season and prints it for marked clubs. Choosing a
 * season, district or club first saves the fields under the club in lblVNr and the season in
 * m_season, then loads the new selection; opening the print page and closing the dialog save as
 * well. Leaving an input field sends its values through readFields, a calculation and back into
 * the controls. The club list m_clubs feeds both the club combo box and the print grid, where club
 * i sits in row i + 1. Database errors raised in the handlers end up in guarded.
 */
#include "referees/ui/TSchiriSollIst.h"

#include "core/Global.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/RowKeys.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/ValueField.h"
#include "platform/ui/WaitCursor.h"
#include "referees/ui/RefereeControls.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vnx::ui {

using namespace referees;

namespace {

// Amounts: digits with a comma or a point and up to two decimals; nothing else can be typed. The
// field asks for room for the widest amount its rule takes.
QLineEdit* moneyField(QWidget* parent, const QString& name)
{
    auto* e = named(new ValueField(parent), name);
    // Matches the form showValues writes, so a fresh field and an emptied one look alike.
    e->setText(QStringLiteral("0,00"));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern takes at most nine digits before the separator: 1234,5 can be typed, 1,234
    // cannot. Empty text passes too, so readers have to cope with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]{0,2})?")), e));
    e->setMaximumWidth(120);
    return e;
}

// Numbers: up to three digits.
QLineEdit* numberField(QWidget* parent, const QString& name)
{
    auto* e = named(new QLineEdit(QStringLiteral("0"), parent), name);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
    e->setMaximumWidth(60);
    return e;
}

// Text that ParseMoney rejects counts as 0, so callers need no error path for a half-typed amount.
Cents moneyOf(const QLineEdit* e)
{
    return ParseMoney(e->text()).value_or(0);
}

// An empty field gives 0, because toInt returns 0 for text that is no number.
int numberOf(const QLineEdit* e)
{
    return e->text().trimmed().toInt();
}

// The colour doubles as state: paintClubRows gives it to clubs without figures, and the marking
// code compares rowColor with it to refuse those rows. Both sides have to use this one function,
// or such clubs could be marked.
QColor red()
{
    return QColor(0xFF, 0x00, 0x00);
}

} // namespace

// Builds the controls first, since the loading below writes into them. The season must be set
// before VereineLaden, which colours the club rows for m_season, and SollIstLaden comes last
// because it needs the club that VereineLaden selects.
TSchiriSollIst::TSchiriSollIst(QWidget* parent, const QDate& today) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSchiriSollIst"));
    setWindowTitle(QStringLiteral("Schiedsrichter Soll-Ist"));
    setProperty("helpContext", 395);
    buildControls();
    // The close saves the club shown: Escape asks first where the user typed into it.
    askBeforeClosingStores(this, {[this] { return !lblVNr->text().isEmpty() && quotaTexts() != m_shownTexts; },
                                  [this] { guarded([this] { SollIstLaden(); }); }, {}});
    // A database error here is reported and ends the filling, but the dialog itself still gets
    // constructed.
    guarded([this, today] {
        cmbJahr->addItems(QuotaSeasons(today));
        cmbJahr->setCurrentIndex(0);
        m_season = cmbJahr->currentText();
        const std::vector<KeyedItem> districts = QuotaDistricts();
        cmbKreis->clear();
        for (const KeyedItem& k : districts) {
            // Text and key are appended in step, so index i of the combo box and index i of its
            // value list mean the same district. VereineLaden relies on the same pairing for
            // clubs.
            cmbKreis->addItem(k.text);
            cmbKreis->valueList() << k.key;
        }
        cmbKreis->setEnabled(!districts.empty());
        cmbKreis->setCurrentIndex(districts.empty() ? -1 : 0);
        // The own district replaces the first one as preselection. When it is not in the list,
        // indexOf gives -1 and the first district stays selected.
        if (!Global().OwnDistrictNo.isEmpty()) {
            const int i = int(cmbKreis->ValueList().indexOf(Global().OwnDistrictNo));
            if (i >= 0)
                cmbKreis->setCurrentIndex(i);
        }
        VereineLaden();
        SollIstLaden();
    });
}

TSchiriSollIst::~TSchiriSollIst() = default;

// Creates both pages and then connects the signals. The page order matters: the input page is
// added first and gets index 0, the print page gets index 1, and openPrintPage and closePrintPage
// switch by these numbers.
void TSchiriSollIst::buildControls()
{
    resize(900, 640);
    auto* top = new QHBoxLayout;
    btnDruck = button(this, QStringLiteral("btnDruck"), QStringLiteral("drucken"));
    auto* btnHilfe = button(this, QStringLiteral("btnHilfe"), QStringLiteral("Hilfe"));
    auto* btnBeenden = button(this, QStringLiteral("btnBeenden"), QStringLiteral("beenden"));
    nameCommand(btnDruck, Command::Prints);
    nameCommand(btnBeenden, Command::Ends);
    top->addWidget(btnDruck);
    top->addStretch();
    top->addWidget(btnHilfe);
    top->addWidget(btnBeenden);

    m_pages = named(new QStackedWidget(this), QStringLiteral("PageControl1"));
    // Input page.
    auto* input = named(new QWidget(m_pages), QStringLiteral("TabEingabe"));
    auto* iv = new QVBoxLayout(input);
    auto* sel = new QGridLayout;
    cmbJahr = named(new QComboBox(input), QStringLiteral("cmbJahr"));
    cmbKreis = named(new TVLComboBox(input), QStringLiteral("cmbKreis"));
    cmbVerein = named(new TVLComboBox(input), QStringLiteral("cmbVerein"));
    for (QComboBox* b : {static_cast<QComboBox*>(cmbKreis), static_cast<QComboBox*>(cmbVerein)}) {
        // The width follows the fixed minimum of 20 characters rather than the longest entry, so
        // the layout does not jump when another district brings longer club names.
        b->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        b->setMinimumContentsLength(20);
    }
    sel->addWidget(new QLabel(QStringLiteral("Spielzeit"), input), 0, 0);
    sel->addWidget(cmbJahr, 1, 0);
    sel->addWidget(new QLabel(QStringLiteral("Kreis"), input), 0, 1);
    sel->addWidget(cmbKreis, 1, 1);
    sel->addWidget(new QLabel(QStringLiteral("Verein"), input), 0, 2);
    sel->addWidget(cmbVerein, 1, 2);
    sel->setColumnStretch(3, 1);
    iv->addLayout(sel);

    auto* clubPanel = named(new QFrame(input), QStringLiteral("pnlVerein"));
    clubPanel->setFrameShape(QFrame::Panel);
    clubPanel->setAutoFillBackground(true);
    ApplyCaptionColorsToPanel(clubPanel);
    {
        auto* h = new QHBoxLayout(clubPanel);
        auto* l1 = new QLabel(QStringLiteral("Vereins-Nr.:"), clubPanel);
        lblVNr = named(new QLabel(clubPanel), QStringLiteral("lblVNr"));
        auto* l2 = new QLabel(QStringLiteral("Verein:"), clubPanel);
        lblVerein = named(new QLabel(clubPanel), QStringLiteral("lblVerein"));
        // Plain text keeps characters such as < or & in a club name from being read as markup.
        lblVerein->setTextFormat(Qt::PlainText);
        for (QLabel* l : {l1, lblVNr, l2, lblVerein})
            ApplyCaptionColorsToLabel(l);
        h->addWidget(l1);
        h->addWidget(lblVNr);
        h->addSpacing(20);
        h->addWidget(l2);
        h->addWidget(lblVerein, 1);
    }
    iv->addWidget(clubPanel);

    auto* values = new QGridLayout;
    edBetrag = moneyField(input, QStringLiteral("edBetrag"));
    edSoll = numberField(input, QStringLiteral("edSoll"));
    values->addWidget(new QLabel(QStringLiteral("Vorgaben der Spielzeit:"), input), 0, 0);
    values->addWidget(new QLabel(QStringLiteral("Betrag"), input), 0, 1);
    values->addWidget(edBetrag, 0, 2);
    values->addWidget(new QLabel(QStringLiteral("Soll"), input), 0, 3);
    values->addWidget(edSoll, 0, 4);
    const QStringList heads{QStringLiteral("Betrag"), QStringLiteral("Soll"), QStringLiteral("Ist"), QStringLiteral("Ergebnis")};
    for (int c = 0; c < 4; ++c)
        values->addWidget(new QLabel(heads[c], input), 1, 2 + c);
    auto* taken = new QLabel(QStringLiteral("Anzahl (IST-Wert) übernehmen in Quartal"), input);
    taken->setWordWrap(true);
    values->addWidget(taken, 1, 6);
    const QStringList quarters{QStringLiteral("Jul - Sep"), QStringLiteral("Okt - Dez"), QStringLiteral("Jan - Mär"), QStringLiteral("Apr - Jun")};
    // Quarter q fills grid row 2 + q, below the season defaults and the headings, while the object
    // names count from 1. For q = 2 that gives row 4, the caption "3. Quartal", the months Jan -
    // Mär and names such as edIstQ3.
    for (int q = 0; q < 4; ++q) {
        const QString n = QString::number(q + 1);
        values->addWidget(new QLabel(QStringLiteral("%1. Quartal").arg(q + 1), input), 2 + q, 0);
        values->addWidget(new QLabel(quarters[q], input), 2 + q, 1);
        edBetragQ[size_t(q)] = moneyField(input, QStringLiteral("edBetragQ") + n);
        edSollQ[size_t(q)] = numberField(input, QStringLiteral("edSollQ") + n);
        edIstQ[size_t(q)] = numberField(input, QStringLiteral("edIstQ") + n);
        auto* erg = named(new QLineEdit(QStringLiteral("0,00"), input), QStringLiteral("edErgQ") + n);
        // The result comes from ComputeResults and cannot be typed; without focus it is also
        // skipped by the Tab key.
        erg->setReadOnly(true);
        erg->setFocusPolicy(Qt::NoFocus);
        erg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        erg->setStyleSheet(QStringLiteral("background-color: #FFFFAA;"));
        erg->setMaximumWidth(110);
        edErgQ[size_t(q)] = erg;
        auto* b = button(input, QStringLiteral("btnQ") + n, n, QStringLiteral("Anzahl (IST-Wert) übernehmen in Quartal"));
        b->setMaximumWidth(40);
        values->addWidget(edBetragQ[size_t(q)], 2 + q, 2);
        values->addWidget(edSollQ[size_t(q)], 2 + q, 3);
        values->addWidget(edIstQ[size_t(q)], 2 + q, 4);
        values->addWidget(erg, 2 + q, 5);
        values->addWidget(b, 2 + q, 6, Qt::AlignLeft);
        // Takes over the number of referees listed at this moment, so the count follows the "nur
        // aktive anzeigen" box. setText causes no focus change, hence the explicit fieldLeft call;
        // without it the quarter's result would stay at its old value.
        connect(b, &QPushButton::clicked, this, [this, q] {
            edIstQ[size_t(q)]->setText(lblAnzahl->text());
            fieldLeft(edIstQ[size_t(q)]);
        });
    }
    values->setColumnStretch(7, 1);
    iv->addLayout(values);

    G = makeGrid(input, QStringLiteral("G"), {QStringLiteral("Nr."), QStringLiteral("SR-Nummer"), QStringLiteral("Schiedsrichter"), QStringLiteral("aktiv")});
    G->setColumnWidth(0, 40);
    G->setColumnWidth(1, 90);
    G->setColumnWidth(2, 260);
    iv->addWidget(G, 1);
    auto* below = new QHBoxLayout;
    lblAnzahl = named(new QLabel(QStringLiteral("0"), input), QStringLiteral("lblAnzahl"));
    below->addWidget(lblAnzahl);
    below->addWidget(new QLabel(QStringLiteral("Schiedsrichter in der Anzeige"), input));
    below->addStretch();
    chkAktiv = named(new QCheckBox(QStringLiteral("nur aktive anzeigen"), input), QStringLiteral("chkAktiv"));
    chkAktiv->setChecked(true);
    below->addWidget(chkAktiv);
    iv->addLayout(below);
    m_pages->addWidget(input);

    // Print page.
    auto* printPage = named(new QWidget(m_pages), QStringLiteral("TabDruck"));
    auto* pv = new QVBoxLayout(printPage);
    GV = makeGrid(printPage, QStringLiteral("GV"), {QStringLiteral("Nummer"), QStringLiteral("Verein")});
    GV->setColumnWidth(0, 90);
    // Marks are kept by setRowMarked, separate from Qt's selection, so the selection is switched
    // off to avoid showing two kinds of highlighting.
    GV->setSelectionMode(QAbstractItemView::NoSelection);
    pv->addWidget(GV, 1);
    lblRot = named(new QLabel(QStringLiteral("Für rot markierte Vereine wurden noch keine Daten erfasst."), printPage), QStringLiteral("lblRot"));
    lblRot->setStyleSheet(QStringLiteral("color: red;"));
    lblRot->hide();
    pv->addWidget(lblRot);
    auto* opts = new QHBoxLayout;
    chkSRListe = named(new QCheckBox(QStringLiteral(" Schiedsrichterliste ausgeben"), printPage), QStringLiteral("chkSRListe"));
    chkNeueSeite = named(new QCheckBox(QStringLiteral(" neue Seite für jeden Verein"), printPage), QStringLiteral("chkNeueSeite"));
    chkNurAktive = named(new QCheckBox(QStringLiteral("nur aktive"), printPage), QStringLiteral("chkNurAktive"));
    for (QCheckBox* c : {chkSRListe, chkNeueSeite, chkNurAktive}) {
        c->setChecked(true);
        opts->addWidget(c);
    }
    opts->addStretch();
    lblAnzVereine = named(new QLabel(QStringLiteral("0"), printPage), QStringLiteral("lblAnzVereine"));
    opts->addWidget(new QLabel(QStringLiteral("markierte Vereine:"), printPage));
    opts->addWidget(lblAnzVereine);
    pv->addLayout(opts);
    auto* pb = new QHBoxLayout;
    auto* btnAllesMarkieren = button(printPage, QStringLiteral("btnAllesMarkieren"), QStringLiteral("alle markieren"));
    auto* btnMarkLoesch = button(printPage, QStringLiteral("btnMarkLoesch"), QStringLiteral("Markierung löschen"));
    auto* btnDrucken = button(printPage, QStringLiteral("btnDrucken"), QStringLiteral("drucken"));
    auto* btnSchliessen = button(printPage, QStringLiteral("btnSchliessen"), QStringLiteral("schließen"));
    nameCommand(btnMarkLoesch, Command::Deletes);
    nameCommand(btnDrucken, Command::Prints);
    nameCommand(btnSchliessen, Command::Ends);
    pb->addWidget(btnAllesMarkieren);
    pb->addWidget(btnMarkLoesch);
    pb->addStretch();
    pb->addWidget(btnDrucken);
    pb->addWidget(btnSchliessen);
    pv->addLayout(pb);
    m_pages->addWidget(printPage);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(m_pages, 1);

    connect(btnDruck, &QPushButton::clicked, this, [this] { guarded([this] { openPrintPage(); }); });
    connect(btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(395); });
    // accept leads to done, where the figures are saved.
    connect(btnBeenden, &QPushButton::clicked, this, &QDialog::accept);
    // activated is emitted for choices made by the user, not for setCurrentIndex in code. The
    // loading methods can therefore fill and preselect the combo boxes without starting another
    // save and load.
    connect(cmbJahr, &QComboBox::activated, this, [this] { guarded([this] { cmbJahrClick(); }); });
    connect(cmbKreis, &QComboBox::activated, this, [this] { guarded([this] { cmbKreisClick(); }); });
    connect(cmbVerein, &QComboBox::activated, this, [this] { guarded([this] { cmbVereinClick(); }); });
    connect(chkAktiv, &QCheckBox::clicked, this, [this] { guarded([this] { SchiriLaden(); }); });
    // A club is marked by a click or by Space.
    actOnRows(GV, {.click = [this](int r, int) {
                       // Row 0 is the header, so with 12 clubs the rows 1 to 12 react. Red rows
                       // cannot be marked, since no figures exist for them to print.
                       if (r >= 1 && r <= int(m_clubs.size()) && GV->rowColor(r) != red()) {
                           GV->setRowMarked(r, !GV->isRowMarked(r));
                           updateMarkedCount();
                       }
                   }});
    // Marks with the same exception for red rows as the single click, so both ways lead to the
    // same set.
    connect(btnAllesMarkieren, &QPushButton::clicked, this, [this] {
        for (int r = 1; r <= int(m_clubs.size()); ++r)
            if (GV->rowColor(r) != red())
                GV->setRowMarked(r, true);
        updateMarkedCount();
    });
    connect(btnMarkLoesch, &QPushButton::clicked, this, [this] {
        for (int r = 1; r <= int(m_clubs.size()); ++r)
            if (GV->isRowMarked(r))
                GV->setRowMarked(r, false);
        updateMarkedCount();
    });
    connect(btnDrucken, &QPushButton::clicked, this, [this] { guarded([this] { print(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { closePrintPage(); });

    // The filter goes on the two season defaults and the twelve quarter inputs. The result fields
    // are left out, as eventFilter treats each line edit it sees as an input whose leaving starts
    // a calculation.
    for (QLineEdit* e : {edBetrag, edSoll})
        e->installEventFilter(this);
    for (int q = 0; q < 4; ++q)
        for (QLineEdit* e : {edBetragQ[size_t(q)], edSollQ[size_t(q)], edIstQ[size_t(q)]})
            e->installEventFilter(this);
}

// An error skips the remaining steps of the work passed in, which the handlers use: if saving
// fails in openPrintPage, the page is not switched. Exceptions other than DbError pass through.
void TSchiriSollIst::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Reacts to focus and Enter in the input fields and hands the events on to QDialog, except for the
// Enter it uses up itself.
bool TSchiriSollIst::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* e = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusOut)
            fieldLeft(e);
        else if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, e, [e] { e->selectAll(); });
        else if (event->type() == QEvent::KeyPress && e == edBetrag) {
            // Returning true consumes Enter, so it moves on to the target and does not reach the
            // dialog, where it could press a default button.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                edSoll->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the other fields into line with the one just left. The season's amount and target go
// through their fill functions and rewrite all fields; a quarter field is tidied up and only the
// four results are shown anew.
void TSchiriSollIst::fieldLeft(QLineEdit* field)
{
    QuotaValues v = readFields();
    if (field == edBetrag) {
        FillAmountDefault(v);
        showValues(v);
        return;
    }
    if (field == edSoll) {
        FillTargetDefault(v);
        showValues(v);
        return;
    }
    // Tells amounts from counts by looking the field up among the four amount fields: edBetragQ2
    // is found and gets the money format, edIstQ2 is not and merely has an empty text replaced by
    // 0.
    const bool amount = std::find(edBetragQ.begin(), edBetragQ.end(), field) != edBetragQ.end();
    if (amount)
        field->setText(MoneyText(moneyOf(field)));
    else if (field->text().trimmed().isEmpty())
        field->setText(QStringLiteral("0"));
    // Read again because the text of the field may just have been rewritten.
    v = readFields();
    ComputeResults(v);
    showResults(v);
}

// Collects the inputs as they stand on screen, with unreadable or empty entries as 0. It serves
// both the calculations and SollIstSpeichern.
QuotaValues TSchiriSollIst::readFields() const
{
    QuotaValues v;
    v.amount = moneyOf(edBetrag);
    v.target = numberOf(edSoll);
    for (size_t q = 0; q < 4; ++q) {
        v.quarters[q].amount = moneyOf(edBetragQ[q]);
        v.quarters[q].target = numberOf(edSollQ[q]);
        v.quarters[q].actual = numberOf(edIstQ[q]);
        // Results are parsed back from the display, so a save stores the ones shown and calculates
        // nothing itself.
        v.quarters[q].result = ParseMoney(edErgQ[q]->text()).value_or(0);
    }
    return v;
}

void TSchiriSollIst::showValues(const QuotaValues& v)
{
    edBetrag->setText(MoneyText(v.amount));
    edSoll->setText(QString::number(v.target));
    for (size_t q = 0; q < 4; ++q) {
        edBetragQ[q]->setText(MoneyText(v.quarters[q].amount));
        edSollQ[q]->setText(QString::number(v.quarters[q].target));
        edIstQ[q]->setText(QString::number(v.quarters[q].actual));
    }
    showResults(v);
}

void TSchiriSollIst::showResults(const QuotaValues& v)
{
    for (size_t q = 0; q < 4; ++q)
        edErgQ[q]->setText(MoneyText(v.quarters[q].result));
}

// Default-constructed values stand for a club without stored figures.
void TSchiriSollIst::FelderLeeren()
{
    showValues(QuotaValues{});
}

// Reloads the clubs of the chosen district and selects the first. It overwrites lblVNr, the key
// used for saving, so the old club's figures must be saved beforehand; the new club's figures are
// not loaded here, callers run SollIstLaden afterwards.
void TSchiriSollIst::VereineLaden()
{
    GV->clearBelowHeader();
    GV->unmarkAll();
    cmbVerein->clear();
    lblRot->hide();
    m_markedClubs = 0;
    lblAnzVereine->setText(QStringLiteral("0"));
    m_clubs = QuotaClubs(cmbKreis->currentIndex() >= 0 ? cmbKreis->Actual() : QString());
    if (m_clubs.empty()) {
        // An empty number label means that no club is shown: SollIstSpeichern then stores nothing
        // and SchiriLaden lists nobody.
        lblVNr->clear();
        lblVerein->clear();
        cmbVerein->setCurrentIndex(-1);
        cmbVerein->setEnabled(false);
    } else {
        cmbVerein->setEnabled(true);
        SetRedraw(GV, true);
        // One row more than there are clubs, for the header: 12 clubs need 13 rows, and m_clubs[0]
        // goes into row 1.
        GV->setRowCount(int(m_clubs.size()) + 1);
        for (size_t i = 0; i < m_clubs.size(); ++i) {
            cmbVerein->addItem(m_clubs[i].text);
            cmbVerein->valueList() << m_clubs[i].key;
            GV->setCell(0, int(i) + 1, m_clubs[i].key);
            GV->setCell(1, int(i) + 1, m_clubs[i].text);
        }
        paintClubRows();
        SetRedraw(GV, false);
        cmbVerein->setCurrentIndex(0);
        lblVNr->setText(m_clubs[0].key);
        lblVerein->setText(m_clubs[0].text);
    }
    SchiriLaden();
}

// Colours the rows by whether the club has figures for m_season, and shows the red hint if at
// least one has none. Rows must already exist for each entry of m_clubs.
void TSchiriSollIst::paintClubRows()
{
    const QSet<QString> withQuota = ClubsWithQuota(m_season);
    bool anyRed = false;
    for (size_t i = 0; i < m_clubs.size(); ++i) {
        // The lookup uses the lower-case key, so the set has to hold its keys in lower case as
        // well.
        const bool has = withQuota.contains(m_clubs[i].key.toLower());
        GV->setRowColor(int(i) + 1, has ? QColor(Qt::white) : red());
        anyRed = anyRed || !has;
    }
    lblRot->setVisible(anyRed);
}

// Lists the referees of the club in lblVNr, not of the one in the combo box, so the label must be
// up to date before the call.
void TSchiriSollIst::SchiriLaden()
{
    const std::vector<ClubReferee> refs = lblVNr->text().isEmpty() ? std::vector<ClubReferee>{} : QuotaClubReferees(lblVNr->text(), chkAktiv->isChecked());
    G->clearBelowHeader();
    // At least two rows remain, the header and one blank row: no referees give 2 rows, five give
    // 6. The count below uses the list itself and therefore still shows 0 for an empty one.
    G->setRowCount(std::max<int>(2, int(refs.size()) + 1));
    for (size_t i = 0; i < refs.size(); ++i) {
        const int r = int(i) + 1;
        G->setCell(0, r, QString::number(r));
        G->setCell(1, r, refs[i].number);
        G->setCell(2, r, refs[i].name);
        G->setCell(3, r, refs[i].active ? QStringLiteral("ja") : QStringLiteral("nein"));
    }
    lblAnzahl->setText(QString::number(refs.size()));
}

// Takes the club from the combo box, which already holds the new choice while lblVNr may still
// name the previous club. Without a club or a stored record the fields go to zero.
void TSchiriSollIst::SollIstLaden()
{
    const QString club = cmbVerein->currentIndex() >= 0 ? cmbVerein->Actual() : QString();
    const std::optional<QuotaValues> v = club.isEmpty() ? std::nullopt : LoadQuota(club, m_season);
    if (v)
        showValues(*v);
    else
        FelderLeeren();
    // Remembers the texts as loaded; the question on Escape compares against them to see whether
    // something was typed.
    m_shownTexts = quotaTexts();
}

// Returns the 14 editable texts in a fixed order, two defaults and three for each quarter. Results
// are left out, since the user cannot type into them.
QStringList TSchiriSollIst::quotaTexts() const
{
    QStringList out{edBetrag->text(), edSoll->text()};
    for (size_t q = 0; q < 4; ++q)
        out << edBetragQ[q]->text() << edSollQ[q]->text() << edIstQ[q]->text();
    return out;
}

// Stores under lblVNr and m_season rather than the combo boxes, because those have already moved
// to the new choice when a handler runs. Using them here would write the old figures to the wrong
// club or season.
void TSchiriSollIst::SollIstSpeichern()
{
    if (lblVNr->text().isEmpty())
        return;
    SaveQuota(lblVNr->text(), m_season, readFields());
    // The stored texts become the new reference, so Escape does not ask about changes already
    // saved.
    m_shownTexts = quotaTexts();
}

void TSchiriSollIst::cmbJahrClick()
{
    SollIstSpeichern();
    FelderLeeren();
    // Has to follow the save, which still needs the previous season.
    m_season = cmbJahr->currentText();
    SollIstLaden();
}

void TSchiriSollIst::cmbKreisClick()
{
    SollIstSpeichern();
    FelderLeeren();
    VereineLaden();
    SollIstLaden();
}

// Saves the previous club, loads the new one and only then changes the labels. If loading fails,
// lblVNr and the fields both still belong to the previous club.
void TSchiriSollIst::cmbVereinClick()
{
    SollIstSpeichern();
    SollIstLaden();
    const int i = cmbVerein->currentIndex();
    if (i >= 0 && i < int(m_clubs.size())) {
        lblVNr->setText(m_clubs[size_t(i)].key);
        lblVerein->setText(m_clubs[size_t(i)].text);
    }
    SchiriLaden();
    if (m_pages->currentIndex() == 1)
        openPrintPage();
}

// Saves first, since the row colours come from ClubsWithQuota and not from the fields on screen.
// Earlier marks are removed, so each opening starts with none.
void TSchiriSollIst::openPrintPage()
{
    SollIstSpeichern();
    lblRot->hide();
    GV->unmarkAll();
    paintClubRows();
    updateMarkedCount();
    btnDruck->setEnabled(false);
    m_pages->setCurrentIndex(1);
}

void TSchiriSollIst::closePrintPage()
{
    btnDruck->setEnabled(true);
    m_pages->setCurrentIndex(0);
}

// Counts the marks afresh instead of adding and subtracting, so marking a row twice cannot distort
// the number.
void TSchiriSollIst::updateMarkedCount()
{
    int n = 0;
    for (int r = 1; r <= int(m_clubs.size()); ++r)
        if (GV->isRowMarked(r))
            ++n;
    m_markedClubs = n;
    lblAnzVereine->setText(QString::number(n));
}

// Collects the marked clubs, builds the print tables for the season and runs the report on them.
// Tables of an earlier run are dropped first, even if nothing turns out to be marked.
void TSchiriSollIst::print()
{
    DropQuotaPrintTables();
    std::vector<MarkedClub> marked;
    for (int r = 1; r <= int(m_clubs.size()); ++r)
        if (GV->isRowMarked(r))
            marked.push_back({m_clubs[size_t(r - 1)].key, m_clubs[size_t(r - 1)].text});
    if (marked.empty()) {
        dialogs().warning(QStringLiteral("Es sind keine Vereine markiert !"), QStringLiteral("drucken"));
        return;
    }
    // Created after the check, so the warning does not appear under a wait cursor; it lasts until
    // the function returns.
    WaitCursor wait;
    BuildQuotaPrintTables(marked, m_season, chkNurAktive->isChecked());
    runReport(QuotaPrintRequest(chkNeueSeite->isChecked(), chkSRListe->isChecked()), this);
}

// Both accepting and rejecting end here, which makes it the place for the last save and for
// dropping the print tables. m_closing lets that happen once, even if done is called again while
// an error message is open. A database error is shown, then the dialog closes.
void TSchiriSollIst::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        try {
            SollIstSpeichern();
            DropQuotaPrintTables();
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    }
    QDialog::done(result);
}

} // namespace vnx::ui
