/*
 * Runs a dialog that edits a catalogue of entries together with the names of the numbered sections
 * the entries belong to. The catalogue grid is the working copy: showRow() copies one grid row
 * into the edit fields and commitEdits() copies the fields back, with m_row naming the row they
 * belong to. m_showing mutes the row-change handler while code rather than the user moves the
 * selection. Edits reach the database through Speichern(), which then reloads the grid, while
 * deleting an entry acts on the database at once. Section names are stored by done(), after the
 * catalogue.
 */
#include "reports/ui/TKatalogForm.h"

#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/Commands.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/TStringAlignGrid.h"
#include "reports/Judgments.h"
#include "platform/ui/MoneyField.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {
// Grid columns from left to right; the heading list in the constructor must keep the same order.
// ColLfdNr is hidden and carries the entry's id, which saving and deleting read back from the
// grid.
enum Col { ColLfdNr, ColNummer, ColText, ColRubrik, ColLeer, ColBetrag, ColCount };
// Id text that marks a grid row not yet stored, so deleting such a row skips the database.
const QString kNew = QString::number(reports::kNewCatalogRow);
} // namespace

// The signals are connected before the grids are filled, so the handlers must cope with
// half-filled controls: the row handler checks m_showing, and sectionNamesChanged() checks the
// combo box's count.
TKatalogForm::TKatalogForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Katalog"));
    setObjectName(QStringLiteral("TKatalogForm"));
    setProperty("helpContext", 610);
    resize(900, 600);

    LstKatalog = new TStringAlignGrid(this);
    LstKatalog->setObjectName(QStringLiteral("LstKatalog"));
    LstKatalog->setColumnCount(ColCount);
    LstKatalog->setRowCount(2);
    // Row 0 of the grid serves as the heading, so data rows start at 1 and Qt's own headers are
    // hidden below.
    LstKatalog->setFixedRows(1);
    const QStringList heads{QString(), QStringLiteral("Nummer"), QStringLiteral("Text"), QStringLiteral("Rubrik"), QString(), QStringLiteral("Betrag")};
    for (int c = 0; c < ColCount; ++c)
        LstKatalog->setCell(c, 0, heads[c]);
    LstKatalog->setColumnHidden(ColLfdNr, true);
    LstKatalog->setColumnHidden(ColLeer, true);
    LstKatalog->setColumnWidth(ColNummer, 80);
    LstKatalog->setColumnWidth(ColText, 420);
    LstKatalog->setColumnWidth(ColRubrik, 60);
    LstKatalog->setColAlignment(ColBetrag, Qt::AlignRight | Qt::AlignVCenter);
    // Entries are changed through the edit fields, not in the grid cells.
    LstKatalog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LstKatalog->setSelectionBehavior(QAbstractItemView::SelectRows);
    LstKatalog->setSelectionMode(QAbstractItemView::SingleSelection);
    LstKatalog->verticalHeader()->hide();
    LstKatalog->horizontalHeader()->hide();

    auto* rubrikBox = new QGroupBox(QStringLiteral(" Rubriken bearbeiten "), this);
    LstRubrik = new TStringAlignGrid(rubrikBox);
    LstRubrik->setObjectName(QStringLiteral("LstRubrik"));
    LstRubrik->setColumnCount(2);
    // One row per section plus the heading, so section n stands in row n.
    LstRubrik->setRowCount(reports::kSections + 1);
    LstRubrik->setFixedRows(1);
    LstRubrik->setFixedCols(1);
    LstRubrik->setCell(0, 0, QStringLiteral("Nummer"));
    LstRubrik->setCell(1, 0, QStringLiteral("Rubrik"));
    LstRubrik->verticalHeader()->hide();
    LstRubrik->horizontalHeader()->hide();
    LstRubrik->horizontalHeader()->setStretchLastSection(true);
    LstRubrik->setColumnWidth(0, 60);
    (new QVBoxLayout(rubrikBox))->addWidget(LstRubrik);

    auto* editBox = new QGroupBox(QStringLiteral(" Katalog bearbeiten"), this);
    auto* form = new QGridLayout(editBox);
    edNummer = new QLineEdit(editBox);
    edNummer->setObjectName(QStringLiteral("edNummer"));
    edNummer->setMaxLength(10);
    Text1 = new QPlainTextEdit(editBox);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMaximumHeight(70);
    cmbRubrik = new QComboBox(editBox);
    cmbRubrik->setObjectName(QStringLiteral("cmbRubrik"));
    KostenEuro = new MoneyField(editBox);
    KostenEuro->setObjectName(QStringLiteral("KostenEuro"));
    form->addWidget(new QLabel(QStringLiteral("Nummer"), editBox), 0, 0);
    form->addWidget(edNummer, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Text"), editBox), 1, 0, Qt::AlignTop);
    form->addWidget(Text1, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Rubrik"), editBox), 2, 0);
    form->addWidget(cmbRubrik, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Betrag €"), editBox), 3, 0);
    form->addWidget(KostenEuro, 3, 1, Qt::AlignLeft);

    auto* bar = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter in an input field would
        // then click one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
        return b;
    };
    auto* btnNeu = button("btnNeu", QStringLiteral("neuer Datensatz"));
    auto* btnSpeichern = button("btnSpeichern", QStringLiteral("speichern"));
    auto* btnLoesch = button("btnLoesch", QStringLiteral("löschen"));
    auto* btnDruck = button("btnDruck", QStringLiteral("drucken"));
    auto* btnHilfe = button("btnHilfe", QStringLiteral("Hilfe"));
    bar->addStretch();
    auto* btnEnde = button("btnEnde", QStringLiteral("beenden"));
    nameCommand(btnLoesch, Command::Deletes);
    nameCommand(btnDruck, Command::Prints);
    nameCommand(btnEnde, Command::Ends);

    auto* lower = new QHBoxLayout;
    lower->addWidget(editBox, 3);
    lower->addWidget(rubrikBox, 2);
    auto* main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(LstKatalog, 1);
    main->addLayout(lower);

    connect(btnNeu, &QPushButton::clicked, this, [this] { btnNeuClick(); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { Speichern(); });
    connect(btnLoesch, &QPushButton::clicked, this, [this] { btnLoeschClick(); });
    connect(btnDruck, &QPushButton::clicked, this, [this] { btnDruckClick(); });
    connect(btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(610); });
    connect(btnEnde, &QPushButton::clicked, this, [this] { closeByCommand(this); });
    connect(LstKatalog, &QTableWidget::currentCellChanged, this, [this](int row) {
        // showRow() sets the current cell itself, and m_showing stops that from coming back in
        // here. Row 0 is the heading and -1 means no current cell.
        if (m_showing || row < 1 || row == m_row)
            return;
        // Must come before showRow(), which overwrites both the fields and m_row; the other way
        // round the typed values of the row being left would be lost.
        commitEdits();
        showRow(row);
    });
    // editingFinished comes with Enter or loss of focus, and activated only from a user's choice,
    // so filling the fields in showRow() does not trigger a commit. Text1 has no such signal; its
    // text reaches the grid with the next commitEdits(), whoever calls it.
    connect(edNummer, &QLineEdit::editingFinished, this, [this] { commitEdits(); });
    connect(KostenEuro, &QLineEdit::editingFinished, this, [this] { commitEdits(); });
    connect(cmbRubrik, &QComboBox::activated, this, [this] { commitEdits(); });
    connect(LstRubrik, &QTableWidget::cellChanged, this, [this] { sectionNamesChanged(); });

    // Opening.
    cmbRubrik->addItem(QString());
    // The blank item added before the loop makes the combo index equal to the section number, with
    // 0 for no section.
    for (int i = 0; i < reports::kSections; ++i) {
        LstRubrik->setCell(0, i + 1, QString::number(i + 1));
        cmbRubrik->addItem(QString());
    }
    try {
        showStoredSectionNames();
        KatalogAnzeigen();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // The close stores the catalogue: Escape asks first where the user changed it.
    askBeforeClosingStores(this, {[this] {
                                      // What is still in the fields must be in the grid before the
                                      // comparison, or the last typed change would go unnoticed.
                                      commitEdits();
                                      return shownCatalogue() != m_stored;
                                  },
                                  [this] {
                                      try {
                                          // Reloads names and entries from the database, which
                                          // drops the edits, so a save in done() afterwards finds
                                          // the stored values in the grids.
                                          showStoredSectionNames();
                                          KatalogAnzeigen(m_row);
                                      } catch (const db::DbError& e) {
                                          dialogs().error(e.message());
                                      }
                                  },
                                  {}});
    // A cell opens for typing, not for being reached: Tab passes over the grid as over any other.
    LstRubrik->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
}

// Names missing from a shorter stored list come out empty, because QStringList::value() returns an
// empty string beyond the end.
void TKatalogForm::showStoredSectionNames()
{
    const QStringList names = reports::RubrikNamen();
    for (int i = 0; i < reports::kSections; ++i)
        LstRubrik->setCell(1, i + 1, names.value(i));
    sectionNamesChanged();
}

// Flattens the form into one list for comparison with m_stored: first the section names, then the
// data rows cell by cell, hidden columns included. With six columns, the text (column 2) of row 2
// stands at index kSections + 6 + 2.
QStringList TKatalogForm::shownCatalogue() const
{
    QStringList out = sectionNames();
    for (int r = 1; r < LstKatalog->rowCount(); ++r)
        for (int c = 0; c < ColCount; ++c)
            out << LstKatalog->cell(c, r);
    return out;
}

// Index i of the result belongs to section i + 1. The names are trimmed, so outer blanks neither
// count as a change nor get stored.
QStringList TKatalogForm::sectionNames() const
{
    QStringList out;
    for (int i = 1; i <= reports::kSections; ++i)
        out << LstRubrik->cell(1, i).trimmed();
    return out;
}

void TKatalogForm::sectionNamesChanged()
{
    const QStringList names = sectionNames();
    // While the constructor is still adding items, a cell change can arrive with the combo box
    // shorter than the section list; the count check stops at the items that exist.
    for (int i = 0; i < reports::kSections && i + 1 < cmbRubrik->count(); ++i)
        cmbRubrik->setItemText(i + 1, names[i]);
}

// Reloads the grid from the database, shows a row and takes the new comparison state in m_stored.
// Edits not yet stored are lost, so callers save first or mean to discard.
void TKatalogForm::KatalogAnzeigen(int selectRow)
{
    m_showing = true;
    const std::vector<reports::CatalogRow> rows = reports::KatalogLaden();
    // Shrinking to the heading first drops the old cells; the grid then grows to at least one data
    // row. No entries give 2 rows, three entries give 4.
    LstKatalog->setRowCount(1);
    LstKatalog->setRowCount(std::max<int>(2, int(rows.size()) + 1));
    if (rows.empty()) {
        LstKatalog->setCell(ColLfdNr, 1, kNew);
        // As the fields give it back: no section, no amount; so the close sees nothing typed.
        LstKatalog->setCell(ColRubrik, 1, QStringLiteral("0"));
        LstKatalog->setCell(ColBetrag, 1, reports::FormatEuro(0));
    }
    int r = 1;
    for (const reports::CatalogRow& c : rows) {
        LstKatalog->setCell(ColLfdNr, r, QString::number(c.lfdNr));
        LstKatalog->setCell(ColNummer, r, c.nummer);
        LstKatalog->setCell(ColText, r, c.text);
        LstKatalog->setCell(ColRubrik, r, QString::number(c.rubrik));
        LstKatalog->setCell(ColBetrag, r, reports::FormatEuro(c.euro));
        ++r;
    }
    m_showing = false;
    // The requested row may no longer exist: 9 in a grid of 4 rows becomes 3, and 0 becomes 1.
    showRow(std::clamp(selectRow, 1, LstKatalog->rowCount() - 1));
    // The section names are stored only by the close.
    m_stored = shownCatalogue();
    // The grid may hold renamed sections that are not stored yet, so the name part of m_stored is
    // replaced by what the database has. It is trimmed as in sectionNames(), otherwise outer
    // blanks would look like an edit.
    const QStringList names = reports::RubrikNamen();
    for (int i = 0; i < reports::kSections; ++i)
        m_stored[i] = names.value(i).trimmed();
}

// Makes the row current and loads its cells into the fields without committing what they held;
// callers call commitEdits() first if that matters.
void TKatalogForm::showRow(int row)
{
    m_showing = true;
    // Set together with the fields, since commitEdits() writes to whatever row m_row names.
    m_row = row;
    LstKatalog->setCurrentCell(row, ColNummer);
    edNummer->setText(LstKatalog->cell(ColNummer, row));
    Text1->setPlainText(LstKatalog->cell(ColText, row));
    const int section = LstKatalog->cell(ColRubrik, row).toInt();
    // Empty text converts to 0, and a number outside 0 to kSections also selects the blank item.
    cmbRubrik->setCurrentIndex(section >= 0 && section <= reports::kSections ? section : 0);
    const QString amount = LstKatalog->cell(ColBetrag, row);
    KostenEuro->setText(amount.isEmpty() ? QStringLiteral("0,00") : amount);
    m_showing = false;
}

void TKatalogForm::commitEdits()
{
    // m_row is 0 when no row belongs to the fields, and the heading must not be overwritten.
    if (m_row < 1 || m_row >= LstKatalog->rowCount())
        return;
    LstKatalog->setCell(ColNummer, m_row, edNummer->text());
    // The text field has no length limit of its own, so the cut to 255 characters happens here.
    LstKatalog->setCell(ColText, m_row, Text1->toPlainText().left(255));
    // A combo box without a selection reports -1, which is stored as 0, no section.
    LstKatalog->setCell(ColRubrik, m_row, QString::number(std::max(0, cmbRubrik->currentIndex())));
    LstKatalog->setCell(ColBetrag, m_row, reports::FormatEuro(KostenEuro->value()));
    // Puts the amount as it was read back into the field, so field and grid agree.
    KostenEuro->setValue(KostenEuro->value());
}

// Stores the catalogue rows, not the section names, and reloads the grid. False means a database
// error was already reported, and the callers then stop what they were about to do.
bool TKatalogForm::Speichern()
{
    commitEdits();
    std::vector<reports::CatalogRow> rows;
    for (int r = 1; r < LstKatalog->rowCount(); ++r) {
        const QString id = LstKatalog->cell(ColLfdNr, r);
        if (id.isEmpty())
            continue;
        reports::CatalogRow c;
        c.lfdNr = id.toLongLong();
        c.nummer = LstKatalog->cell(ColNummer, r);
        c.text = LstKatalog->cell(ColText, r);
        c.rubrik = LstKatalog->cell(ColRubrik, r).toInt();
        // An amount that cannot be parsed counts as 0.
        c.euro = reports::ParseEuro(LstKatalog->cell(ColBetrag, r)).value_or(0);
        // A new row nothing was typed into (the one an empty catalogue shows) is no offence.
        if (c.lfdNr == reports::kNewCatalogRow && c.nummer.trimmed().isEmpty() && c.text.trimmed().isEmpty() && c.rubrik == 0 && c.euro == 0)
            continue;
        rows.push_back(c);
    }
    try {
        reports::KatalogSpeichern(rows);
        // Reselects by grid position, not by id.
        KatalogAnzeigen(m_row);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    return true;
}

void TKatalogForm::btnNeuClick()
{
    commitEdits();
    // The old row count is the index of the appended row: with a heading and three entries it is
    // 4, and the grid grows to 5 rows.
    const int row = LstKatalog->rowCount();
    LstKatalog->setRowCount(row + 1);
    LstKatalog->setCell(ColLfdNr, row, kNew);
    LstKatalog->setCell(ColBetrag, row, reports::FormatEuro(0));
    showRow(row);
    edNummer->setFocus();
}

void TKatalogForm::btnLoeschClick()
{
    if (m_row < 1)
        return;
    const qint64 id = LstKatalog->cell(ColLfdNr, m_row).toLongLong();
    try {
        // Entries used elsewhere are refused before the user is asked. Rows not yet stored have
        // nothing to look up or delete in the database.
        if (id > 0 && id != reports::kNewCatalogRow && reports::KatalogVerwendet(id)) {
            dialogs().warning(QStringLiteral("Diese Position kann nicht gelöscht werden, da sie in den Ordnungsgeldern verwendet wird."), QStringLiteral("löschen"));
            return;
        }
        if (!dialogs().question(QStringLiteral("Aktuelle Position löschen ?"), false, QStringLiteral("löschen")))
            return;
        if (id > 0 && id != reports::kNewCatalogRow)
            reports::KatalogLoeschen(id);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Only this row leaves the grid: the other rows keep their unstored edits.
    const int row = m_row;
    // Removing the current row makes Qt move the current cell, and the row handler would otherwise
    // act on row numbers that are just shifting.
    m_showing = true;
    LstKatalog->removeRow(row);
    // The grid keeps at least one data row, so the fields have a row to write to.
    if (LstKatalog->rowCount() < 2) {
        LstKatalog->setRowCount(2);
        LstKatalog->setCell(ColLfdNr, 1, kNew);
        LstKatalog->setCell(ColBetrag, 1, reports::FormatEuro(0));
    }
    m_showing = false;
    m_row = 0;
    // The following entry has moved up into the same position; after deleting the last one the new
    // last row is shown. With rows 1 to 4, deleting 2 shows the former 3, deleting 4 shows 3.
    showRow(std::min(row, LstKatalog->rowCount() - 1));
}

void TKatalogForm::btnDruckClick()
{
    // The report is handed just the section names, not the grid rows, so the entries must be
    // stored before it runs. Renamed sections print even while unstored.
    if (!Speichern())
        return;
    runReport(reports::KatalogDruck(sectionNames()), this);
}

// QDialog routes accept, reject and the window's close through here, so each of them saves.
// Returning without calling the base keeps the dialog open after an error; if the names fail, the
// catalogue is already stored.
void TKatalogForm::done(int r)
{
    if (!Speichern())
        return;
    try {
        reports::RubrikenSpeichern(sectionNames());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    QDialog::done(r);
}

// The child widgets are deleted by the base class destructor, after members such as m_stored are
// gone, and a signal sent then would run a lambda on a half-destroyed form.
TKatalogForm::~TKatalogForm()
{
    // Children destroyed after this body must not call back.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}

} // namespace vnx::ui
