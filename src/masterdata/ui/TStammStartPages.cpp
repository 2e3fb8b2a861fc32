// The players page, the kick-off schemes page and the number-change panel of the
// master-data window.
#include "masterdata/ui/TStammStart.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "masterdata/KickOff.h"
#include "masterdata/Players.h"
#include "masterdata/Renumbering.h"
#include "masterdata/ui/FieldBinding.h"
#include "masterdata/ui/TSaisonwechsel.h"
#include "masterdata/ui/TVereinswechsel.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Modal.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/RowKeys.h"
#include "platform/Dialogs.h"
#include "platform/ui/AfterEdit.h"
#include "platform/db/Values.h"
#include "ui_TStammStart.h"

#include <QAbstractTableModel>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace vnx::ui {

using db::Dataset;

// The overview's rows from the first name not less than the typed text: a view of the
// loaded rows, so a key press neither queries nor refills a grid.
class PlayerOverviewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Takes over a freshly loaded list and shows it from its first row. The reset makes the view
    // drop the indexes it holds into the old rows, so the swap and the new start have to lie
    // between begin and end.
    void setRows(PlayerOverview rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        m_start = 0;
        endResetModel();
    }
    void setStart(int start)
    {
        // Typing that leads to the same first row leaves the model alone, so the grid keeps its
        // selection and scroll position.
        if (start == m_start)
            return;
        beginResetModel();
        m_start = start;
        endResetModel();
    }
    // Row numbers here count from the first row shown, not from the first row loaded: with m_start
    // 5, row 2 is stored entry 7. A row outside the view, such as the -1 of an invalid index,
    // gives 0, which callers take as "no player".
    qint64 idAt(int row) const { return row >= 0 && row < rowCount() ? m_rows.ids[size_t(m_start + row)] : 0; }
    // The reverse of idAt: with m_start 5, a player stored at entry 7 is found at row 2. The
    // search begins at m_start, so a player above the typed text gives -1 although it is loaded.
    int rowOf(qint64 id) const
    {
        for (int r = m_start; r < m_rows.size(); ++r)
            if (m_rows.ids[size_t(r)] == id)
                return r - m_start;
        return -1;
    }
    const PlayerOverview& rows() const { return m_rows; }
    // Rows before m_start are not counted, which is how the search shortens the list. The model is
    // flat, so a valid parent has no rows.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows.size() - m_start; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // The view's row is turned into an index of the loaded lists; names, firstNames and clubs
        // are read at the same index and so must stay parallel.
        const size_t r = size_t(m_start + index.row());
        switch (index.column()) {
        case 0:
            return m_rows.names[r];
        case 1:
            return m_rows.firstNames[r];
        default:
            return m_rows.clubs[r];
        }
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        static const char* const names[] = {"Name", "Vorname", "Verein"};
        return QString::fromLatin1(names[section]);
    }

private:
    PlayerOverview m_rows;
    // Index of the first loaded row that is shown. It moves with the search text while m_rows
    // stays whole, so deleting letters brings earlier rows back without a query.
    int m_start = 0;
};

namespace {

// What the one shared number panel needs to serve a page: the key to renumber, the page, the field
// and table that hold the number, and the wording. In "exists", %1 takes the number and %2 the
// name of the record holding it.
struct NumberKind {
    KeyKind key;
    int page;
    const char* field;
    const char* table;
    const char* heading;
    const char* oldLabel;
    const char* newLabel;
    const char* exists;
    const char* existsTitle;
    const char* done;
};
// The German texts are read with fromUtf8, so the umlauts come out right only while this source is
// stored as UTF-8. The table and field names go into SQL as identifiers and must match the
// database.
const NumberKind kNumberKinds[] = {
    {KeyKind::Club, mpClubs, "VNr", "Vereine", "Vereinsnummer ändern", "alte Vereinsnummer", "neue Vereinsnummer",
     "Ein Verein mit der Nummer %1 ist in den Stammdaten bereits vorhanden.\n\n%2\n", "Vereinsnummer vorhanden",
     "Die neue Vereinsnummer wurde in alle Datenbanken übernommen !"},
    {KeyKind::Pass, mpPlayers, "Passnummer", "Spieler", "Passnummer ändern", "alte Passnummer", "neue Passnummer",
     "Ein Spieler mit der Passnummer %1 ist in den Stammdaten bereits vorhanden.\n\n%2\n", "Passnummer vorhanden",
     "Die neue Passnummer wurde in alle Datenbanken übernommen !"},
    {KeyKind::Referee, mpReferees, "SRNummer", "Schiri", "Schiedsrichternummer ändern", "alte Nummer", "neue Nummer",
     "Ein Schiedsrichter mit der Nummer %1 ist in den Stammdaten bereits vorhanden.\n\n%2\n", "Schiedsrichternummer vorhanden",
     "Die neue Schiedsrichternummer wurde in alle Datenbanken übernommen !"},
    {KeyKind::Pitch, mpPitches, "PlNummer", "Platz", "Platznummer ändern", "alte Nummer", "neue Nummer",
     "Ein Platz mit der Nummer %1 ist in den Stammdaten bereits vorhanden.\n\n%2\n", "Platznummer vorhanden",
     "Die neue Platznummer wurde in alle Datenbanken übernommen !"},
};

// Gives null for a page whose records have no changeable number; both panel methods stop on that.
const NumberKind* numberKindOf(int page)
{
    for (const NumberKind& n : kNumberKinds)
        if (n.page == page)
            return &n;
    return nullptr;
}

// The name of the record holding a number, as the "already present" message shows it.
QString holderName(KeyKind kind, const QSqlQuery& q)
{
    // Reads the columns in the order holderFields selects them: a player appears as "Name,
    // Vorname", a referee as "SRName SRVorname", and clubs and pitches by their one name.
    switch (kind) {
    case KeyKind::Pass:
        return q.value(0).toString() + QStringLiteral(", ") + q.value(1).toString();
    case KeyKind::Referee:
        return q.value(0).toString() + QStringLiteral(" ") + q.value(1).toString();
    default:
        return q.value(0).toString();
    }
}

// The select list for the duplicate check. It has two columns for each kind, with an empty string
// where there is just one name, so a single query text serves all four.
QString holderFields(KeyKind kind)
{
    switch (kind) {
    case KeyKind::Club:
        return QStringLiteral("\"VereinName\", ''");
    case KeyKind::Pass:
        return QStringLiteral("\"Name\", \"Vorname\"");
    case KeyKind::Referee:
        return QStringLiteral("\"SRName\", \"SRVorname\"");
    case KeyKind::Pitch:
        break;
    }
    return QStringLiteral("\"PlBezeichnung\", ''");
}

// Display texts of the two special choices in the club box. The selection itself works with their
// keys, kAllClubs and "0", not with these words.
const QString kAllClubsText = QStringLiteral("*** alle Vereine ***");
const QString kNoClubText = QStringLiteral("*** keine Zuordnung ***");

} // namespace

// ---- setting up -------------------------------------------------------------------------

void TStammStart::setupExtraPages()
{
    // The model must be set before the currentRowChanged connection further down, because setModel
    // gives the grid a new selection model and a connection to the former one would not see its
    // rows.
    m_playerOverview = new PlayerOverviewModel(this);
    ui->grdSpieler->setModel(m_playerOverview);
    ui->grdSpieler->verticalHeader()->hide();
    ui->grdSpieler->horizontalHeader()->setStretchLastSection(true);
    ui->grdSpieler->verticalHeader()->setDefaultSectionSize(ui->grdSpieler->fontMetrics().height() + 6);
    // Like the other overviews it lies over the right part of the form, which keeps its width.
    if (QLayout* l = ui->pnlFormSpieler->layout())
        l->removeWidget(ui->pnlUebersichtSpieler);
    ui->pnlUebersichtSpieler->setParent(ui->tsSpieler);
    ui->pnlUebersichtSpieler->setAutoFillBackground(true);
    ui->pnlUebersichtSpieler->setStyleSheet(QStringLiteral("QFrame#pnlUebersichtSpieler { background-color: palette(window); }"));
    ui->pnlUebersichtSpieler->hide();
    ui->chkAlleSpieler->setChecked(true);

    // The transfer panel fills the free foot of the eligibility column; the right column has no room on 768 lines.
    if (auto* grid = qobject_cast<QGridLayout*>(ui->grpSpielberechtigung->layout())) {
        if (QLayout* l = ui->PnlVereinswechsel->parentWidget()->layout())
            l->removeWidget(ui->PnlVereinswechsel);
        // A layout's removeWidget knows just its own items, so the nested layouts of the page are
        // gone through as well; otherwise one of them could still hold the panel after its move.
        for (QLayout* l : ui->tsSpieler->findChildren<QLayout*>())
            l->removeWidget(ui->PnlVereinswechsel);
        ui->PnlVereinswechsel->setParent(ui->grpSpielberechtigung);
        // rowCount() is the index after the last row, so the panel goes into a new row below the
        // existing ones, across both columns.
        grid->addWidget(ui->PnlVereinswechsel, grid->rowCount(), 0, 1, 2);
        ui->PnlVereinswechsel->hide();
    }

    // Every date of a player has a calendar at its right end.
    const QIcon pickIcon = standardIcon(QStyle::SP_FileDialogDetailedView);
    // The edits are recognised by their dynamic properties: dataKind "date" earns a calendar, and
    // dataField names the field the picked date is written to. A date edit added to the form with
    // both gets its calendar here by itself.
    for (QLineEdit* e : ui->pnlFormSpieler->findChildren<QLineEdit*>()) {
        if (e->property("dataKind").toString() != QLatin1String("date"))
            continue;
        const QString field = e->property("dataField").toString();
        QAction* pick = e->addAction(pickIcon, QLineEdit::TrailingPosition);
        pick->setToolTip(QStringLiteral("Datum auswählen"));
        connect(pick, &QAction::triggered, this, [this, e, field] {
            // The calendar opens only when the field is enabled and there is a record to write to.
            // A player being inserted counts as one even while the table is still empty.
            if (!e->isEnabled() || (m_mod.TSpieler.isEmpty() && m_mod.TSpieler.state() != Dataset::State::Insert))
                return;
            // The menu lives on the stack and exec() blocks until it closes, so the references the
            // inner handler takes to it stay valid. The box and the calendar go with the menu.
            QMenu menu(this);
            auto* box = new QWidget(&menu);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(4, 4, 4, 4);
            auto* title = new QLabel(QStringLiteral("Datum auswählen"), box);
            title->setAlignment(Qt::AlignCenter);
            layout->addWidget(title);
            auto* cal = new MonthCalendar(box);
            cal->setObjectName(QStringLiteral("calDatum"));
            cal->setNavigationBarVisible(true);
            const QDate shown = m_mod.TSpieler.date(field);
            // The stored "no date" value is a valid QDate, so it is tested separately; without
            // that the calendar would open on the placeholder instead of its default day.
            if (shown.isValid() && !db::isNoDate(shown))
                cal->setSelectedDate(shown);
            layout->addWidget(cal);
            auto* action = new QWidgetAction(&menu);
            action->setDefaultWidget(box);
            menu.addAction(action);
            // Fires on a double click or Enter on a day. The date goes straight into the dataset,
            // load() then brings it into the edits, and the two follow-up calls do what a typed
            // date would cause.
            connect(cal, &QCalendarWidget::activated, &menu, [&menu, cal, this, field] {
                guarded([&] {
                    m_mod.TSpieler.setValue(field, cal->selectedDate());
                    m_bindings[mpPlayers]->load();
                    playerFieldChanged(field);
                    if (field == QLatin1String("SpielBerPflicht"))
                        competitiveDateGiven();
                });
                menu.close();
            });
            menu.exec(e->mapToGlobal(QPoint(0, e->height())));
        });
    }

    // Number-change panel.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(ui->btnVNrAendern), static_cast<QAbstractButton*>(ui->btnPassNrAendern),
                               static_cast<QAbstractButton*>(ui->btnSRNrAendern), static_cast<QAbstractButton*>(ui->btnPlNrAendern)})
        connect(b, &QAbstractButton::clicked, this, [this] { toggleNumberPanel(); });
    // Blanks do not count as a number: the save button stays off until something other than spaces
    // is typed, matching the trimmed test in btnNeueNrSpeichernClick.
    connect(ui->edNeueNr, &QLineEdit::textChanged, this,
            [this](const QString& t) { ui->btnNeueNrSpeichern->setEnabled(!t.trimmed().isEmpty()); });
    connect(ui->btnNeueNrSpeichern, &QAbstractButton::clicked, this, [this] { btnNeueNrSpeichernClick(); });
    connect(ui->btnNeueNrSchliessen, &QAbstractButton::clicked, this, [this] { ui->PnlAenderung->hide(); });
    ui->PnlAenderung->installEventFilter(this);

    // Players page. The closed club box shows its first entry whole whenever its size is asked,
    // filled or not; a longer club name shows whole in its list and tool-tip.
    ui->VCombo->setWholeEntry(kAllClubsText);
    // activated comes from a choice by the user and not from setCurrentIndex, so the button for
    // all clubs has to run the selection itself after setting the index.
    connect(ui->VCombo, &QComboBox::activated, this, [this] { Spielerauswahl(true); });
    connect(ui->btnAlleVereine, &QAbstractButton::clicked, this, [this] {
        ui->VCombo->setCurrentIndex(0);
        Spielerauswahl(true);
    });
    // The two boxes are kept opposite by hand. They listen to clicked, which setChecked does not
    // emit, so switching the other box does not start a second selection.
    connect(ui->chkAlleSpieler, &QAbstractButton::clicked, this, [this](bool on) {
        ui->chkNurAktiveSpieler->setChecked(!on);
        Spielerauswahl(false);
    });
    connect(ui->chkNurAktiveSpieler, &QAbstractButton::clicked, this, [this](bool on) {
        ui->chkAlleSpieler->setChecked(!on);
        Spielerauswahl(false);
    });
    for (QAbstractButton* b : {ui->rgGeschlecht_0, ui->rgGeschlecht_1, ui->rgGeschlecht_2})
        connect(b, &QAbstractButton::clicked, this, [this] { Spielerauswahl(false); });
    connect(ui->btnVereinLoeschen, &QAbstractButton::clicked, this, [this] {
        guarded([&] {
            Dataset& p = m_mod.TSpieler;
            if (p.isEmpty() && p.state() != Dataset::State::Insert)
                return;
            // "0" is the key of the entry for players without a club, so this removes the
            // assignment and leaves the player in place. The record is saved at once.
            p.setValue(QStringLiteral("Verein"), QStringLiteral("0"));
            m_mod.saveRecord(mpPlayers);
            refreshPage();
        });
    });
    // A competitive date the user gives goes into the friendly date as well; passing through the
    // field gives nothing, so a stored friendly date (or its absence) stays.
    m_bindings[mpPlayers]->dateGiven = [this](const QString& field) {
        if (field.compare(QLatin1String("SpielBerPflicht"), Qt::CaseInsensitive) == 0)
            competitiveDateGiven();
    };
    // Hands the player's current values, including those not yet saved, to the divisions. This
    // needs a record in editing, and datesTaken() first so that a date still being typed is in the
    // dataset before it is read.
    connect(ui->btnStaffeldaten, &QAbstractButton::clicked, this, [this] {
        guarded([&] {
            Dataset& p = m_mod.TSpieler;
            if (!p.isEditing() || !datesTaken())
                return;
            UpdateDivisionPlayers(p.text(QStringLiteral("Passnummer")).trimmed(), p.text(QStringLiteral("Name")),
                                  p.text(QStringLiteral("Vorname")), p.date(QStringLiteral("GebDat")),
                                  p.date(QStringLiteral("SpielBerPflicht")), p.date(QStringLiteral("SpielBerFreund")),
                                  p.date(QStringLiteral("SpBerEnde")));
        });
    });
    // The search may store the record shown or answer with a box: once the field's edit has ended.
    connect(ui->edPassSuche, &QLineEdit::editingFinished, this, [this] { afterEdit(this, [this] { searchPassNumber(); }); });
    connect(ui->btnVereinswechsel, &QAbstractButton::clicked, this, [this] {
        ui->PnlAenderung->hide();
        // Both dates are emptied whether the panel opens or closes, so dates typed for one player
        // do not turn up for the next.
        ui->edNeuPflicht->clear();
        ui->edNeuFreund->clear();
        ui->PnlVereinswechsel->setVisible(!ui->PnlVereinswechsel->isVisible());
        if (ui->PnlVereinswechsel->isVisible()) {
            // Entry 0 is the blank one with key "0", which btnWechselSpeichernClick refuses; a
            // club therefore has to be chosen deliberately each time the panel is opened.
            ui->cmbNeuerVerein->setCurrentIndex(0);
            ui->cmbNeuerVerein->setFocus(Qt::OtherFocusReason);
        }
    });
    // A readable competitive date is copied to the friendly date as typed, but only into an empty
    // field, so a friendly date the user has entered is kept.
    connect(ui->edNeuPflicht, &QLineEdit::editingFinished, this, [this] {
        if (ReadTypedDate(ui->edNeuPflicht->text()).isValid() && ui->edNeuFreund->text().trimmed().isEmpty())
            ui->edNeuFreund->setText(ui->edNeuPflicht->text());
    });
    connect(ui->btnWechselSpeichern, &QAbstractButton::clicked, this, [this] { btnWechselSpeichernClick(); });
    connect(ui->btnWechselSchliessen, &QAbstractButton::clicked, this, [this] { ui->PnlVereinswechsel->hide(); });
    // Both tools change player rows: the page saves first and reads the players afresh after.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(ui->btnSaisonwechsel), static_cast<QAbstractButton*>(ui->btnVereinswechselListe)}) {
        b->setEnabled(true);
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            guarded([&] {
                // If a date is not accepted or the save is refused, the tool does not open, as it
                // would work on rows that differ from what the page shows.
                if (!datesTaken() || !m_mod.saveRecord(mpPlayers))
                    return;
                if (b == ui->btnSaisonwechsel)
                    showModal(new TSaisonwechsel(this), this);
                else
                    showModal(new TVereinswechsel(this), this);
                m_mod.TSpieler.refresh();
                refreshPage();
            });
        });
    }
    // textEdited reacts to typing alone, so clearing the field when the overview opens does not
    // choose a player. After the list has moved to the typed text its first row becomes the player
    // shown; text past the last name leaves the list empty and the page unchanged.
    connect(ui->edSuchenSpieler, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] {
            if (!m_mod.saveRecord(mpPlayers))
                return;
            m_playerOverview->setStart(overviewStart(m_playerOverview->rows(), text));
            if (m_playerOverview->rowCount() > 0)
                playerOverviewRowChosen(0, false);
        });
    });
    // The page shows the highlighted player, whether a click or a key made the row current.
    connect(ui->grdSpieler->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (m_playerOverview->idAt(i.row()) != m_mod.TSpieler.rowId())
            playerOverviewRowChosen(i.row(), false);
    });
    // A double click or Enter takes the player and closes the overview.
    actOnRows(ui->grdSpieler, {.doubleClick = [this](int row, int) { playerOverviewRowChosen(row, true); }});
    connect(ui->btnUeberSchliessenSpieler, &QAbstractButton::clicked, this, [this] { hidePlayerOverview(); });

    // Kick-off page.
    auto* twoDigits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), this);
    // The edits are found by object name, so the form must contain TV, MV, TB, MB and EditN with
    // the numbers 1 to 8; a missing day or month edit would be a null pointer on the next lines.
    for (int n = 1; n <= 8; ++n) {
        for (const char* prefix : {"TV", "MV", "TB", "MB"}) {
            auto* e = findChild<QLineEdit*>(QLatin1String(prefix) + QString::number(n));
            e->setValidator(twoDigits);
            connect(e, &QLineEdit::editingFinished, this, [this, n] { AZeitTest(n); });
        }
        // The order is fixed: from day, from month, to day, to month, time. kickOffRowTyped and
        // showKickOffRow address the edits by these positions, and row n of the form sits at index
        // n - 1.
        m_kickOffEdits[size_t(n - 1)] = {findChild<QLineEdit*>(QStringLiteral("TV%1").arg(n)), findChild<QLineEdit*>(QStringLiteral("MV%1").arg(n)),
                                         findChild<QLineEdit*>(QStringLiteral("TB%1").arg(n)), findChild<QLineEdit*>(QStringLiteral("MB%1").arg(n)),
                                         findChild<QLineEdit*>(QStringLiteral("EditN%1").arg(n))};
        QLineEdit* time = m_kickOffEdits[size_t(n - 1)][4];
        // Typing a time puts the scheme into editing, so that a later change of scheme sees
        // something to save. Showing a scheme uses setText, which does not emit textEdited and so
        // leaves the record in browsing.
        connect(time, &QLineEdit::textEdited, this, [this] {
            guarded([&] {
                if (m_mod.TAnstoss.state() == Dataset::State::Browse && !m_mod.TAnstoss.isEmpty())
                    m_mod.TAnstoss.edit();
            });
        });
    }
    connect(ui->cmbAnstoss, &QListWidget::currentRowChanged, this, [this] { cmbAnstossClick(); });
}

// ---- number-change panel ----------------------------------------------------------------

void TStammStart::toggleNumberPanel()
{
    // One panel serves four pages, so its labels, old number and length limit are set afresh from
    // the page shown at each opening. A second click on the page's button closes it again.
    const NumberKind* nk = numberKindOf(kind());
    if (!nk)
        return;
    if (ui->PnlAenderung->isVisible()) {
        ui->PnlAenderung->hide();
        return;
    }
    // The transfer panel sits on the players page, so it is closed in favour of this one; for a
    // club number it is left as it is.
    if (nk->key != KeyKind::Club)
        ui->PnlVereinswechsel->hide();
    ui->lblAenderungTitel->setText(QString::fromUtf8(nk->heading));
    ui->lblAlteNr->setText(QString::fromUtf8(nk->oldLabel));
    ui->lblNeueNr->setText(QString::fromUtf8(nk->newLabel));
    ui->edAlteNr->setText(m_mod.datasetOf(nk->page)->text(QLatin1String(nk->field)));
    ui->edNeueNr->clear();
    ui->edNeueNr->setMaxLength(keyWidth(nk->key));
    // Has to be read before the focus moves to the new number, or it would name the panel's own
    // field instead of the widget that opened it.
    m_numberOpener = focusWidget();
    ui->PnlAenderung->show();
    ui->PnlAenderung->raise();
    ui->edNeueNr->setFocus(Qt::OtherFocusReason);
}

// Checks that the number is free, renumbers it through RenumberKey and then brings everything that
// remembers the old number up to date. The old number comes from the panel, where
// toggleNumberPanel put it, not from the record.
void TStammStart::btnNeueNrSpeichernClick()
{
    const NumberKind* nk = numberKindOf(kind());
    if (!nk)
        return;
    const int k = nk->page;
    Dataset* ds = m_mod.datasetOf(k);
    const QString oldNo = ui->edAlteNr->text();
    const QString newNo = ui->edNeueNr->text().trimmed();
    if (newNo.isEmpty())
        return;
    guarded([&] {
        // NOCASE makes a number that differs only in letter case count as taken. The names in the
        // SQL text come from kNumberKinds, while the typed number is passed as a bound value.
        QSqlQuery q = db::exec(ds->database(),
                               QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? COLLATE NOCASE")
                                   .arg(holderFields(nk->key), db::quoteIdent(QLatin1String(nk->table)), db::quoteIdent(QLatin1String(nk->field))),
                               {newNo});
        if (q.next()) {
            // Both values go into one arg() call, so a percent sign followed by a digit inside the
            // number or the name is not taken for a placeholder.
            dialogs().error(QString::fromUtf8(nk->exists).arg(newNo, holderName(nk->key, q)), QString::fromUtf8(nk->existsTitle));
            ui->edNeueNr->clear();
            return;
        }
        bool stored = false;
        try {
            // The record's own change is handed over as a callback, so it runs as part of the
            // renumbering. Its result tells whether the page's save accepted the record; a
            // database error arrives as an exception instead.
            stored = RenumberKey(nk->key, oldNo, newNo, [&] {
                ds->setValue(QLatin1String(nk->field), newNo);
                return m_mod.saveRecord(k);
            });
        } catch (const db::DbError& e) {
            // Nothing was kept: the record shows its old number again.
            if (ds->isEditing())
                ds->cancel();
            ds->refresh();
            refreshPage();
            dialogs().error(e.message());
            return;
        }
        // A refusal without an exception: the page is shown again and the panel stays open with
        // the typed number, so the user can try once more.
        if (!stored) {
            refreshPage();
            return;
        }
        ui->PnlAenderung->hide();
        ui->edAlteNr->clear();
        ui->edNeueNr->clear();
        if (nk->key == KeyKind::Club) {
            // These numbers are held in memory for the running program and would otherwise go on
            // naming a club number that no longer exists.
            if (Global().OwnClubNo.compare(oldNo, Qt::CaseInsensitive) == 0)
                Global().OwnClubNo = newNo;
            if (Global().HighlightClubNo.compare(oldNo, Qt::CaseInsensitive) == 0)
                Global().HighlightClubNo = newNo;
        }
        // A settings row in editing keeps the new number too: the close step stores it.
        if (nk->key == KeyKind::Club && m_mod.TIni.isEditing())
            for (const char* f : {"LizVerein", "StandardEigenerVerein"})
                if (m_mod.TIni.text(QLatin1String(f)).compare(oldNo, Qt::CaseInsensitive) == 0)
                    m_mod.TIni.setValue(QLatin1String(f), newNo);
        // The open lists hold the old number; the close step would write it back.
        for (Dataset* other : {&m_mod.TVereine, &m_mod.TSpieler, &m_mod.TSchiri, &m_mod.TPlatz, &m_mod.TAdressen, &m_mod.TIni})
            if (other->isOpen() && other->isLoaded() && !other->isEditing())
                other->refresh();
        m_mod.pickListsChanged();
        refreshPage();
        dialogs().information(QString::fromUtf8(nk->done), QString::fromUtf8(nk->heading));
    });
}

// Decides which number buttons can be used. Renumbering needs a stored record, so an empty list or
// one being inserted into does not qualify, and neither does a page whose lock bit is set.
void TStammStart::updateNumberButtons()
{
    // Only the page shown: another page's list may not be read yet.
    auto usable = [this](int k) {
        const Dataset* ds = m_mod.datasetOf(k);
        if (kind() != k)
            return false;
        return ds->isOpen() && !ds->isEmpty() && ds->state() != Dataset::State::Insert && !lockFlag(masterPage(k).lockBit);
    };
    const Dataset& c = m_mod.TVereine;
    const bool clubShown = usable(mpClubs);
    // Two kinds of club keep their number: the entry named "keine Zuordnung", which stands for no
    // club, and a club flagged SpielGem.
    ui->btnVNrAendern->setEnabled(clubShown && c.text(QStringLiteral("VereinName")).trimmed() != QLatin1String("keine Zuordnung") &&
                                  !c.flag(QStringLiteral("SpielGem")));
    ui->btnSRNrAendern->setEnabled(usable(mpReferees));
    ui->btnPlNrAendern->setEnabled(usable(mpPitches));
    ui->btnPassNrAendern->setEnabled(usable(mpPlayers));
}

// ---- players page -----------------------------------------------------------------------

void TStammStart::fillPlayerClubLists()
{
    // Called at each refresh of the page, but the lists are read again only when the pick-list
    // version has moved on, which saves a query and a refill for every player shown.
    if (m_playerClubsVersion == m_mod.pickListVersion())
        return;
    m_playerClubsVersion = m_mod.pickListVersion();
    std::vector<PickEntry> clubs;
    QSqlQuery q = db::exec(m_mod.TVereine.database(),
                           QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" WHERE \"VNr\" <> '0' ORDER BY \"VereinName\" COLLATE DE"));
    while (q.next())
        clubs.push_back({q.value(0).toString(), q.value(1).toString()});
    std::vector<PickEntry> selection{{kAllClubs, kAllClubsText}, {QStringLiteral("0"), kNoClubText}};
    selection.insert(selection.end(), clubs.begin(), clubs.end());
    const QString chosen = PickList::key(ui->VCombo);
    PickList::fill(ui->VCombo, selection);
    // Filling replaces the entries, so the key noted before is set again. On the first filling
    // there is none, and the box starts with all clubs.
    PickList::setKey(ui->VCombo, chosen.isEmpty() ? kAllClubs : chosen);
    std::vector<PickEntry> target{{QStringLiteral("0"), QString()}};
    target.insert(target.end(), clubs.begin(), clubs.end());
    PickList::fill(ui->cmbNeuerVerein, target);
}

PlayerSelection TStammStart::playerSelection() const
{
    PlayerSelection sel;
    sel.club = PickList::key(ui->VCombo);
    if (sel.club.isEmpty())
        sel.club = kAllClubs;
    sel.onlyActive = ui->chkNurAktiveSpieler->isChecked();
    // 0 stands for no restriction and is also the result when neither of the other two buttons is
    // checked.
    sel.gender = ui->rgGeschlecht_1->isChecked() ? 1 : ui->rgGeschlecht_2->isChecked() ? 2 : 0;
    return sel;
}

// Applies the chosen filter. The player shown has to be stored first, because the filter may take
// that player out of the list; if the save is refused, the old selection stays in force and the
// page is only redrawn.
void TStammStart::Spielerauswahl(bool showCount)
{
    guarded([&] {
        if (!datesTaken() || !m_mod.saveRecord(mpPlayers)) {
            refreshPage();
            return;
        }
        applyPlayerSelection(m_mod.TSpieler, playerSelection());
        m_mod.TSpieler.first();
        refreshPage();
        if (showCount)
            setStatus(3, QString::number(m_mod.TSpieler.recordCount()) + QStringLiteral(" Datensätze"));
    });
}

void TStammStart::refreshPlayersPage()
{
    fillPlayerClubLists();
    Dataset& p = m_mod.TSpieler;
    const bool hasRecord = p.isOpen() && (!p.isEmpty() || p.state() == Dataset::State::Insert);
    const QString club = hasRecord ? p.text(QStringLiteral("Verein")) : QString();
    // A player without a club leaves the last number alone, so it names the club of the last
    // player shown who had one.
    if (!club.isEmpty())
        LastPlayerClubNo = club;
    // Only switched off here: playerFieldChanged switches it on once a personal field has changed,
    // and a record no longer in editing has nothing left to hand on.
    if (!p.isEditing())
        ui->btnStaffeldaten->setEnabled(false);
    ui->btnVereinswechsel->setEnabled(hasRecord && p.state() != Dataset::State::Insert);
}

// Follow-up work after a player field has changed, whether by typing, the calendar or the copied
// date. Names are compared in lower case, so the entries of the list below must be lower case too.
void TStammStart::playerFieldChanged(const QString& field)
{
    const QString f = field.toLower();
    if (f == QLatin1String("passnummer")) {
        ui->btnStaffeldaten->setEnabled(false);
        updateKeyField();
        return;
    }
    static const QStringList personal = {"name", "vorname", "gebdat", "spielberpflicht", "spielberfreund", "spberende", "spielbersenioren"};
    if (personal.contains(f) && m_mod.TSpieler.isEditing())
        ui->btnStaffeldaten->setEnabled(true);
    if (f == QLatin1String("verein")) {
        const QString club = m_mod.TSpieler.text(QStringLiteral("Verein"));
        // The player's club is looked up by number. A number without a club row gives an empty
        // value, which reads as false and so passes as an ordinary club.
        const bool joint = db::scalar(m_mod.TVereine.database(), QStringLiteral("SELECT \"SpielGem\" FROM \"Vereine\" WHERE \"VNr\" = ?"), {club}).toBool();
        if (joint) {
            dialogs().warning(QStringLiteral("Ein Spieler kann einer Spielgemeinschaft nicht direkt zugeordnet werden !"),
                              QStringLiteral("Spielgemeinschaft"));
            // The joint team is replaced by the club noted before the change: with "12" before and
            // a joint team chosen, the record goes back to "12". An empty former club is stored as
            // null rather than as an empty text. load() then corrects the box.
            m_mod.TSpieler.setValue(QStringLiteral("Verein"), m_playerClubBefore.isEmpty() ? QVariant() : QVariant(m_playerClubBefore));
            m_bindings[mpPlayers]->load();
        } else if (!club.isEmpty()) {
            LastPlayerClubNo = club;
        }
    }
    // Noted after each change other than the pass number, so that the next change of club has a
    // value to fall back on.
    m_playerClubBefore = m_mod.TSpieler.text(QStringLiteral("Verein"));
}

// Keeps the club box of a stored player from being changed directly; true means the event is
// swallowed. For a player being inserted the events pass, so the first club can be chosen freely.
bool TStammStart::playerClubEvent(QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::Wheel && t != QEvent::KeyPress)
        return false;
    const Dataset& p = m_mod.TSpieler;
    const bool existing = p.isOpen() && !p.isEmpty() && p.state() != Dataset::State::Insert;
    if (!existing)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        dialogs().warning(QStringLiteral("Um einen Vereinswechsel vorzunehmen, klicken Sie auf die\nSchaltfläche \"Vereinswechsel erfassen\"."),
                          QStringLiteral("Verein ändern"));
        return true;
    // Swallowed without a message, since the wheel often turns over the box by accident while the
    // page is scrolled.
    case QEvent::Wheel:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Keys that leave the box still work; Enter moves on as in every field.
        return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter;
    }
    default:
        return false;
    }
}

void TStammStart::searchPassNumber()
{
    const QString text = ui->edPassSuche->text().trimmed();
    guarded([&] {
        Dataset& p = m_mod.TSpieler;
        // A record with a pass number is stored before the search moves away. One without a number
        // that is in editing is dropped instead, so an empty new record does not block the search.
        if (!p.text(QStringLiteral("Passnummer")).trimmed().isEmpty()) {
            if (!datesTaken() || !m_mod.saveRecord(mpPlayers)) {
                refreshPage();
                return;
            }
        } else if (p.isEditing()) {
            p.cancel();
        }
        if (text.isEmpty()) {
            refreshPage();
            return;
        }
        // The search needs the pass-number index. While the overview is in use another order is
        // set, and hiding it puts IdxPassnummer back.
        if (p.indexName() != QLatin1String("IdxPassnummer"))
            hidePlayerOverview();
        if (p.findKey({text})) {
            // A player found is opened for editing at once; after a miss the message names the
            // number searched for.
            p.edit();
        } else {
            dialogs().warning(QStringLiteral("Ein Spieler mit der Passnummer ") + text + QStringLiteral(" wurde nicht gefunden !"),
                              QStringLiteral("Spieler suchen"));
        }
        refreshPage();
    });
}

// Copies the competitive date into the friendly date. Equal values end it early, so the record is
// not put into editing for nothing. The edits are reloaded because the value was set in the
// dataset, and the change is reported as if it had been typed.
void TStammStart::competitiveDateGiven()
{
    guarded([&] {
        Dataset& p = m_mod.TSpieler;
        if (!p.isOpen() || (p.isEmpty() && p.state() != Dataset::State::Insert) ||
            p.value(QStringLiteral("SpielBerPflicht")) == p.value(QStringLiteral("SpielBerFreund")))
            return;
        p.setValue(QStringLiteral("SpielBerFreund"), p.value(QStringLiteral("SpielBerPflicht")));
        m_bindings[mpPlayers]->load();
        playerFieldChanged(QStringLiteral("SpielBerFreund"));
    });
}

void TStammStart::btnWechselSpeichernClick()
{
    const QString club = PickList::key(ui->cmbNeuerVerein);
    // Both an empty key and "0", the blank first entry, mean that no club was chosen.
    if (club.isEmpty() || club == QLatin1String("0")) {
        dialogs().warning(QStringLiteral("Geben Sie einen neuen Verein ein !"), QStringLiteral("Vereinswechsel"));
        return;
    }
    guarded([&] {
        if (!datesTaken())
            return;
        RecordTransfer(m_mod, club, ReadTypedDate(ui->edNeuPflicht->text()), ReadTypedDate(ui->edNeuFreund->text()));
        refreshPage();
    });
}

void TStammStart::togglePlayerOverview()
{
    if (ui->pnlUebersichtSpieler->isVisible()) {
        hidePlayerOverview();
        return;
    }
    guarded([&] {
        if (!datesTaken() || !m_mod.saveRecord(mpPlayers))
            return;
        PlayerSelection sel = playerSelection();
        sel.onlyActive = !ui->chkAlleSpieler->isChecked();
        // The overview works without the pass-number index; hidePlayerOverview sets it again. An
        // empty name selects no named index.
        m_mod.TSpieler.setIndex(QString());
        m_playerOverview->setRows(loadPlayerOverview(sel));
        ui->edSuchenSpieler->clear();
        ui->pnlUebersichtSpieler->setMinimumWidth(qMin(420, ui->tsSpieler->width() / 2));
        placeOverview(mpPlayers);
        focusBackWhenHidden(ui->pnlUebersichtSpieler);
        ui->pnlUebersichtSpieler->show();
        ui->pnlUebersichtSpieler->raise();
        ui->edSuchenSpieler->setFocus(Qt::OtherFocusReason);
        refreshPage();
        // Comes after refreshPage and after the rows are loaded, as it looks up the dataset's
        // current player in the model.
        selectPlayerOverviewRow(); // the player shown is the one highlighted
    });
}

// Each way of closing the overview goes through here, so that IdxPassnummer is in force again for
// searchPassNumber.
void TStammStart::hidePlayerOverview()
{
    ui->pnlUebersichtSpieler->hide();
    guarded([&] {
        if (m_mod.TSpieler.isOpen() && m_mod.TSpieler.indexName() != QLatin1String("IdxPassnummer"))
            m_mod.TSpieler.setIndex(QStringLiteral("IdxPassnummer"));
    });
}

// Makes the player in a grid row the page's record. The id is read before saving, and the jump
// goes by id rather than by position, as the dataset need not be in the order of the grid.
void TStammStart::playerOverviewRowChosen(int row, bool close)
{
    guarded([&] {
        const qint64 id = m_playerOverview->idAt(row);
        if (!id)
            return;
        if (!m_mod.saveRecord(mpPlayers)) {
            selectPlayerOverviewRow(); // the refused player stays shown, and so highlighted
            return;
        }
        m_mod.TSpieler.locateRowId(id);
        if (close)
            hidePlayerOverview();
        refreshPage();
        if (!close)
            selectPlayerOverviewRow();
    });
}

void TStammStart::selectPlayerOverviewRow()
{
    // -1 means that the player lies above the typed text or is not in the loaded selection; the
    // highlight then stays as it is.
    const int r = m_playerOverview->rowOf(m_mod.TSpieler.rowId());
    if (r < 0)
        return;
    ui->grdSpieler->selectRow(r);
    ui->grdSpieler->scrollTo(m_playerOverview->index(r, 0));
}

// ---- kick-off page ----------------------------------------------------------------------

KickOffRow TStammStart::kickOffRowTyped(int n) const
{
    const auto& e = m_kickOffEdits[size_t(n - 1)];
    // The time edit's mask shows ":" when nothing is typed.
    QString time = e[4]->text().trimmed();
    // A mask with nothing typed leaves ":" and perhaps blanks, which becomes an empty time here;
    // "15:30" still has its digits once the colon is gone and is kept whole.
    if (QString(time).remove(QLatin1Char(':')).trimmed().isEmpty())
        time.clear();
    return {e[0]->text().toInt(), e[1]->text().toInt(), e[2]->text().toInt(), e[3]->text().toInt(), time};
}

void TStammStart::showKickOffRow(int n, const KickOffRow& r)
{
    const auto& e = m_kickOffEdits[size_t(n - 1)];
    const int values[] = {r.dayFrom, r.monthFrom, r.dayTo, r.monthTo};
    for (int i = 0; i < 4; ++i)
        e[size_t(i)]->setText(values[i] > 0 ? QString::number(values[i]) : QString());
    e[4]->setText(r.time);
}

// Runs when a day or month edit is left and writes the normalised row back. The time is put back
// as typed, so the normalising affects days and months only.
void TStammStart::AZeitTest(int n)
{
    showKickOffRow(n, [&] {
        KickOffRow r = normaliseKickOffRow(kickOffRowTyped(n));
        r.time = kickOffRowTyped(n).time;
        return r;
    }());
}

void TStammStart::fillKickOffList()
{
    Dataset& a = m_mod.TAnstoss;
    // Clearing, filling and sorting move the current row. With the signals blocked these moves do
    // not load schemes in between; the one call at the end shows the first scheme, or empty fields
    // if there is none.
    const QSignalBlocker block(ui->cmbAnstoss);
    ui->cmbAnstoss->clear();
    for (int i = 0; i < a.recordCount(); ++i)
        ui->cmbAnstoss->addItem(a.valueAt(i, QStringLiteral("Bezeichnung")).toString());
    ui->cmbAnstoss->sortItems();
    a.first();
    if (ui->cmbAnstoss->count() > 0)
        ui->cmbAnstoss->setCurrentRow(0);
    cmbAnstossClick();
}

// Saves the scheme being edited before another is shown. If the save is refused, the dataset stays
// on its record and the highlight goes back to it; blocking the signals keeps that from starting
// this method again.
void TStammStart::cmbAnstossClick()
{
    guarded([&] {
        Dataset& a = m_mod.TAnstoss;
        if (a.isEditing() && !saveKickOff()) {
            // The scheme refused stays shown, and so highlighted.
            const auto shown = ui->cmbAnstoss->findItems(a.text(QStringLiteral("Bezeichnung")), Qt::MatchExactly);
            const QSignalBlocker block(ui->cmbAnstoss);
            if (!shown.isEmpty())
                ui->cmbAnstoss->setCurrentItem(shown.first());
            return;
        }
        QListWidgetItem* item = ui->cmbAnstoss->currentItem();
        if (item) {
            // The list is sorted by text, so its row numbers do not match those of the dataset and
            // the scheme is looked up by name. With equal names the first one found is shown.
            for (int i = 0; i < a.recordCount(); ++i) {
                if (a.valueAt(i, QStringLiteral("Bezeichnung")).toString() == item->text()) {
                    a.moveTo(i);
                    break;
                }
            }
        }
        showKickOffScheme();
    });
}

void TStammStart::showKickOffScheme()
{
    Dataset& a = m_mod.TAnstoss;
    const bool has = a.isOpen() && (!a.isEmpty() || a.state() == Dataset::State::Insert);
    // Without a record all eight rows are emptied, so the times of a deleted scheme do not stay on
    // the form.
    const KickOffRows rows = has ? readKickOffRows(a) : KickOffRows{};
    for (int n = 1; n <= 8; ++n)
        showKickOffRow(n, rows[size_t(n - 1)]);
    if (FieldBinding* b = bindingOf(mpKickOff))
        b->load();
}

// Stores the scheme on the form. True means that the caller may go on, which includes having no
// record to store; false means that the user has to correct something first.
bool TStammStart::saveKickOff()
{
    Dataset& a = m_mod.TAnstoss;
    if (!a.isOpen() || (a.isEmpty() && a.state() != Dataset::State::Insert))
        return true;
    KickOffRows rows;
    for (int n = 1; n <= 8; ++n)
        rows[size_t(n - 1)] = kickOffRowTyped(n);
    // The result is the number of the first row whose range runs backwards, and 0, read as false,
    // if there is none. The check covers all rows before anything is stored.
    if (const int wrong = firstReversedRow(rows)) {
        dialogs().error(reversedRowMessage(wrong), QStringLiteral("Anstosszeiten"));
        return false;
    }
    // Has to be noted before storing, since a successful store ends the insert state.
    const bool inserting = a.state() == Dataset::State::Insert;
    if (!storeKickOffRows(a, rows))
        return false;
    if (inserting) {
        const QString name = a.text(QStringLiteral("Bezeichnung"));
        // Selecting the new entry would otherwise call cmbAnstossClick while the save is still
        // running.
        const QSignalBlocker block(ui->cmbAnstoss);
        ui->cmbAnstoss->addItem(name);
        ui->cmbAnstoss->sortItems();
        const auto found = ui->cmbAnstoss->findItems(name, Qt::MatchExactly);
        if (!found.isEmpty())
            ui->cmbAnstoss->setCurrentItem(found.first());
    }
    showKickOffScheme();
    return true;
}

void TStammStart::newKickOff()
{
    guarded([&] {
        Dataset& a = m_mod.TAnstoss;
        // append() would leave the scheme in editing, so that one is stored first; if it is
        // refused, no new one is started.
        if (a.isEditing() && !saveKickOff())
            return;
        a.append();
        for (int n = 1; n <= 8; ++n)
            showKickOffRow(n, {});
        refreshPage();
        ui->edBezeichnung->setFocus(Qt::OtherFocusReason);
    });
}

void TStammStart::deleteKickOff()
{
    guarded([&] {
        Dataset& a = m_mod.TAnstoss;
        // A new scheme that was not stored is dropped without a question. If the table is empty
        // after that, there is nothing to delete.
        if (a.state() == Dataset::State::Insert)
            a.cancel();
        if (a.isEmpty())
            return;
        // No is the preset answer, so pressing Enter by habit does not delete the scheme.
        if (dialogs().show(MsgKind::Error, QStringLiteral("Soll der Datensatz wirklich gelöscht werden ?"), Buttons::YesNo, Answer::No,
                           QStringLiteral("Kategorie löschen")) != Answer::Yes)
            return;
        if (a.isEditing())
            a.cancel();
        a.remove();
        a.refresh();
        // Rebuilds the list and moves to its first scheme, so the form no longer shows the times
        // of the one removed.
        fillKickOffList();
        refreshPage();
    });
}

} // namespace vnx::ui
