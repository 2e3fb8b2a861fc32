/*
 * Edits club contact rows one at a time through the dataset m_ds, whose fields the binding shows
 * in the input panel. Moving to another row first goes through leaveRow, which posts pending
 * changes and can refuse the move; showRecord then brings the fields, buttons and open list in
 * line with the dataset. The lookup boxes and the search and print panels are filled apart from
 * the rows and refilled after changes that can affect them. Database work runs inside guarded,
 * which turns a database error into a message. Closing stores a complete changed row and drops
 * anything else.
 */
#include "masterdata/ui/TfrmVereine2.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/ClubExtras.h"
#include "masterdata/ui/FieldBinding.h"
#include "masterdata/ui/TFunktion.h"
#include "platform/Dialogs.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/report/ReportRequest.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"

#include "ui_TfrmVereine2.h"

#include <QCloseEvent>
#include <QHeaderView>

namespace vnx::ui {

namespace {
const QString kAllClubs = QStringLiteral("alle Vereine");
const QString kAllFunctions = QStringLiteral("alle Funktionen");
} // namespace

TfrmVereine2::TfrmVereine2(bool locked, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfrmVereine2>()), m_ds(Global().MasterDataDir, QStringLiteral("Vereine2")), m_locked(locked)
{
    ui->setupUi(this);
    QTableWidget* g = ui->GListe;
    SetUpPickList(g, {QStringLiteral("Name"), QStringLiteral("Vorname")});

    m_ds.setIndex(QStringLiteral("IdxName"));
    m_ds.beforePost = [this](db::Dataset& ds) { return checkRow(ds); };
    m_binding = new FieldBinding(m_ds, ui->pnlEingabe, this);

    connect(ui->btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnLoeschen, &QPushButton::clicked, this, [this] { btnLoeschenClick(); });
    connect(ui->btnErster, &QPushButton::clicked, this, [this] { navigate(0); });
    connect(ui->btnZurueck, &QPushButton::clicked, this, [this] { navigate(1); });
    connect(ui->btnWeiter, &QPushButton::clicked, this, [this] { navigate(2); });
    connect(ui->btnLetzter, &QPushButton::clicked, this, [this] { navigate(3); });
    connect(ui->btnListe, &QPushButton::clicked, this, [this] {
        if (ui->pnlListe->isVisible()) {
            ui->pnlListe->hide();
            return;
        }
        // showRecord refreshes the list only while it is visible, so it may be out of date when it
        // is opened.
        fillList();
        focusBackWhenHidden(ui->pnlListe);
        ui->pnlListe->show();
    });
    connect(ui->btnListeSchliessen, &QPushButton::clicked, ui->pnlListe, &QWidget::hide);
    // The form shows the highlighted row, whether a click or a key made it current.
    onCurrentRow(g, [this](int row) {
        guarded([&] {
            if (row >= int(m_listIds.size()))
                return;
            if (!leaveRow()) {
                fillList(); // the row kept stays shown, and so highlighted
                return;
            }
            // leaveRow may have posted a changed name and so moved rows in the index. m_listIds
            // still holds the ids as listed, so the row is found by id and not by position.
            m_ds.locateRowId(m_listIds[size_t(row)]);
            showRecord();
        });
    });
    connect(ui->edSuchName, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] {
            if (!leaveRow())
                return;
            m_ds.findNearest({text});
            showRecord();
        });
    });
    connect(ui->cmbSuchFunktion, &QComboBox::currentIndexChanged, this, [this] { updateSearchButton(); });
    connect(ui->cmbSuchVerein, &QComboBox::currentIndexChanged, this, [this] { updateSearchButton(); });
    connect(ui->btnSuchen, &QPushButton::clicked, this, [this] { btnSuchenClick(); });
    connect(ui->btnFunktionen, &QPushButton::clicked, this, [this] { btnFunktionenClick(); });
    connect(ui->btnFunktionLoeschen, &QPushButton::clicked, this, [this] { btnFunktionLoeschenClick(); });
    connect(ui->btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnEnde, &QPushButton::clicked, this, [this] { closeByCommand(this); });
    // The first callback tells whether closing would write the row. The second cancels the edit,
    // after which closeEvent finds nothing to store.
    askBeforeClosingStores(this, {[this] { return closeWouldStore(); },
                                  [this] {
                                      guarded([&] {
                                          if (m_ds.isEditing())
                                              m_ds.cancel();
                                      });
                                  },
                                  {}});

    // The boxes get their entries before showRecord loads a row into the panel. The first error
    // skips the remaining steps; the dataset may then stay closed, and showRecord disables the
    // fields.
    guarded([&] {
        fillLookups();
        fillPanels();
        m_ds.open();
        if (!m_ds.isEmpty()) {
            m_ds.first();
            m_ds.edit();
        }
    });
    // Disabling the panel is enough for its fields: a child enabled later by showRecord stays
    // disabled under a disabled parent. btnFunktionLoeschen gets its own lock test there, since
    // showRecord sets it directly.
    if (m_locked) {
        for (QWidget* w : {static_cast<QWidget*>(ui->btnNeu), static_cast<QWidget*>(ui->btnSpeichern), static_cast<QWidget*>(ui->btnLoeschen),
                           static_cast<QWidget*>(ui->btnFunktionLoeschen), static_cast<QWidget*>(ui->pnlEingabe)})
            w->setEnabled(false);
        ui->lblGesperrt->show();
    }
    showRecord();
}

TfrmVereine2::~TfrmVereine2() = default;

// A return inside f leaves only the lambda, not the calling method. A caller with further steps
// has to test the state itself, as btnFunktionenClick does.
template <typename F>
void TfrmVereine2::guarded(F&& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// Runs before a post; returning false refuses it. Blanks count as empty, so a name of three spaces
// is turned down.
bool TfrmVereine2::checkRow(db::Dataset& ds)
{
    if (ds.text(QStringLiteral("Name")).trimmed().isEmpty() || ds.text(QStringLiteral("VNr")).trimmed().isEmpty()) {
        dialogs().warning(QStringLiteral("Gegen Sie einen Namen und einen Verein ein!\n\nDer Datensatz wurde nicht gespeichert !"),
                          QStringLiteral("speichern"));
        return false;
    }
    FillUnsetFields(ds);
    return true;
}

// True means the current row may be left: nothing was being edited, an untouched row was released,
// or the post succeeded. A new row is posted even if untouched, so "Neu" followed by a move brings
// the warning of checkRow.
bool TfrmVereine2::postRow()
{
    if (!m_ds.isOpen() || !m_ds.isEditing())
        return true;
    // A row only looked at is not checked or written.
    if (m_ds.state() == db::Dataset::State::Edit && !m_ds.isModified()) {
        m_ds.cancel();
        return true;
    }
    return m_ds.post();
}

bool TfrmVereine2::leaveRow()
{
    // The navigation is data-aware: a move posts the row as "speichern" does, without a question;
    // a refused post keeps the row in editing.
    return postRow();
}

void TfrmVereine2::showRecord()
{
    m_binding->load();
    // A new row counts as a record although the set may still be empty; otherwise the first row
    // could not be entered.
    const bool hasRecord = m_ds.isOpen() && (!m_ds.isEmpty() || m_ds.state() == db::Dataset::State::Insert);
    for (QWidget* w : ui->pnlEingabe->findChildren<QWidget*>())
        if (!w->property("dataField").toString().isEmpty())
            w->setEnabled(hasRecord);
    ui->btnFunktionLoeschen->setEnabled(hasRecord && !m_locked);
    if (ui->pnlListe->isVisible())
        fillList();
}

void TfrmVereine2::fillLookups()
{
    PickList::fill(ui->cmbVNr, AddressClubs());
    std::vector<PickEntry> functions;
    // The function name is both key and text, so a rename has to reach the rows that hold it.
    for (const QString& f : FunctionNames())
        functions.push_back({f, f});
    PickList::fill(ui->cmbFunktion, functions);
}

void TfrmVereine2::fillPanels()
{
    const auto clubs = ClubsWithAddresses();
    const QStringList functions = FunctionNames();
    for (QComboBox* box : {ui->cmbSuchVerein, ui->cmbDruckVerein}) {
        std::vector<PickEntry> entries{{QString(), kAllClubs}};
        entries.insert(entries.end(), clubs.begin(), clubs.end());
        PickList::fill(box, entries);
        if (box->currentIndex() < 0)
            box->setCurrentIndex(0);
    }
    for (QComboBox* box : {ui->cmbSuchFunktion, ui->cmbDruckFunktion}) {
        const QString keep = box->currentText();
        const QSignalBlocker block(box);
        box->clear();
        box->addItem(kAllFunctions);
        box->addItems(functions);
        // A function that is gone gives -1 and falls back to index 0, "alle Funktionen".
        const int i = box->findText(keep);
        box->setCurrentIndex(i > 0 ? i : 0);
    }
    // The function boxes were refilled with their signals blocked, so the button has to be updated
    // here.
    updateSearchButton();
}

void TfrmVereine2::updateSearchButton()
{
    ui->btnSuchen->setEnabled(ui->cmbSuchFunktion->currentIndex() > 0 && ui->cmbSuchVerein->currentIndex() > 0);
}

// Rebuilds the grid only if the row version or the count has changed; otherwise just the highlight
// moves. Grid row r and m_listIds[r] belong together. The blocker keeps selectRow from coming back
// as a user's choice, which would post the row. A row not in the list, such as a new one, clears
// the highlight.
void TfrmVereine2::fillList()
{
    QTableWidget* g = ui->GListe;
    const QSignalBlocker block(g);
    if (m_listVersion != m_ds.rowsVersion() || int(m_listIds.size()) != m_ds.recordCount()) {
        const int n = m_ds.recordCount();
        g->setRowCount(n);
        m_listIds.assign(size_t(n), 0);
        for (int r = 0; r < n; ++r) {
            m_listIds[size_t(r)] = m_ds.rowIdAt(r);
            g->setItem(r, 0, new QTableWidgetItem(m_ds.valueAt(r, QStringLiteral("Name")).toString()));
            g->setItem(r, 1, new QTableWidgetItem(m_ds.valueAt(r, QStringLiteral("Vorname")).toString()));
        }
        m_listVersion = m_ds.rowsVersion();
    }
    const qint64 id = m_ds.rowId();
    for (int r = 0; r < int(m_listIds.size()); ++r)
        if (m_listIds[size_t(r)] == id) {
            g->selectRow(r);
            return;
        }
    g->clearSelection();
}

void TfrmVereine2::navigate(int how)
{
    guarded([&] {
        if (!leaveRow()) {
            showRecord();
            return;
        }
        switch (how) {
        case 0:
            m_ds.first();
            break;
        case 1:
            m_ds.prior();
            break;
        case 2:
            m_ds.next();
            break;
        default:
            m_ds.last();
            break;
        }
        showRecord();
    });
}

void TfrmVereine2::btnNeuClick()
{
    guarded([&] {
        if (!postRow()) {
            showRecord();
            return;
        }
        m_ds.append();
        showRecord();
        ui->cmbVNr->setFocus(Qt::OtherFocusReason);
    });
}

// Posts directly and not through postRow, so an untouched row is checked too. The panels are
// refilled because the saved row can change which clubs have addresses.
void TfrmVereine2::btnSpeichernClick()
{
    guarded([&] {
        if (m_ds.isEditing())
            m_ds.post();
        fillPanels();
        showRecord();
    });
}

void TfrmVereine2::btnLoeschenClick()
{
    guarded([&] {
        if (!m_ds.isOpen() || (m_ds.isEmpty() && m_ds.state() != db::Dataset::State::Insert))
            return;
        if (dialogs().show(MsgKind::Question, QStringLiteral("Datensatz löschen?"), Buttons::OkCancel, Answer::Cancel, {}) != Answer::Ok)
            return;
        // A new row is not in the table yet, so cancelling it is enough. For a stored row the edit
        // is ended first and the row is then removed.
        if (m_ds.state() == db::Dataset::State::Insert)
            m_ds.cancel();
        else {
            if (m_ds.isEditing())
                m_ds.cancel();
            m_ds.remove();
        }
        showRecord();
    });
}

void TfrmVereine2::btnSuchenClick()
{
    guarded([&] {
        if (!leaveRow()) {
            showRecord();
            return;
        }
        // The row was posted beforehand, so the search takes it into account. Without a match the
        // current row stays.
        const qint64 id = FirstAddressOf(ui->cmbSuchFunktion->currentText(), PickList::key(ui->cmbSuchVerein));
        if (id > 0)
            m_ds.locateRowId(id);
        showRecord();
    });
}

void TfrmVereine2::btnFunktionenClick()
{
    guarded([&] {
        if (!postRow()) {
            showRecord();
            return;
        }
    });
    // The return above ended only the lambda. A row still in editing was refused or failed to
    // post, and the function dialog must not open over it.
    if (m_ds.isEditing())
        return;
    showModal(new TFunktion(this), this);
    guarded([&] {
        // A renamed or deleted function reached the rows below the set.
        m_ds.refresh();
        fillLookups();
        fillPanels();
        showRecord();
    });
}

// Empties the function but keeps the row, and posts at once, so other pending changes in the row
// are written along with it.
void TfrmVereine2::btnFunktionLoeschenClick()
{
    guarded([&] {
        if (!m_ds.isOpen() || (m_ds.isEmpty() && m_ds.state() != db::Dataset::State::Insert))
            return;
        m_ds.setValue(QStringLiteral("Funktion"), QString());
        m_ds.post();
        showRecord();
    });
}

void TfrmVereine2::btnDruckenClick()
{
    guarded([&] {
        // The report reads the tables and not the form, so pending changes have to be posted
        // first.
        if (!postRow()) {
            showRecord();
            return;
        }
        report::ReportRequest r(report::reportFile(QStringLiteral("VNX_VereineFkt.RPT")), QStringLiteral("Vereinsadressen"));
        r.main.setTable(0, Global().MasterDataDir, QStringLiteral("Vereine2"));
        r.main.setTable(1, Global().MasterDataDir, QStringLiteral("Vereine"));
        r.main.setFormula(QStringLiteral("Funktion"), ui->cmbDruckFunktion->currentIndex() > 0 ? ui->cmbDruckFunktion->currentText() : kAllFunctions);
        r.main.setFormula(QStringLiteral("VereinNr"), PickList::key(ui->cmbDruckVerein));
        r.main.setFormula(QStringLiteral("Wechsel"), ui->chkSeitenwechsel->isChecked());
        runReport(r, this);
    });
}

// Sends Escape through closeEvent as well, so the row is stored or dropped there.
void TfrmVereine2::reject()
{
    close();
}

// Asks for the same two fields as checkRow but without a message: a row with a name and a blank
// VNr gives false.
bool TfrmVereine2::closeWouldStore() const
{
    if (m_locked || !m_ds.isOpen() || !m_ds.isEditing())
        return false;
    // A row only looked at is not written; only a complete row is kept.
    if (m_ds.state() == db::Dataset::State::Edit && !m_ds.isModified())
        return false;
    return !m_ds.text(QStringLiteral("Name")).trimmed().isEmpty() && !m_ds.text(QStringLiteral("VNr")).trimmed().isEmpty();
}

void TfrmVereine2::closeEvent(QCloseEvent* e)
{
    // The row is dealt with once; a further close event finds m_closed set and goes straight to
    // accepting.
    if (!m_closed) {
        m_closed = true;
        guarded([&] {
            if (!m_ds.isOpen() || !m_ds.isEditing())
                return;
            // Anything but a complete row is dropped without a message.
            if (closeWouldStore())
                postRow();
            // Reached with an incomplete, untouched or refused row, which is dropped here.
            if (m_ds.isEditing())
                m_ds.cancel();
        });
    }
    e->accept();
    // The base method is called by name, because the override above would call close again.
    QDialog::reject();
}

} // namespace vnx::ui
