/*
 * Prints address labels, either a sheet with all marked addresses or one address on chosen
 * positions of a 3 x 8 sheet. LoadList() reads the addresses for the chosen source and club into
 * m_rows and resets m_marked and m_currentRow, which both refer to its rows. chkEinzel switches
 * the mode: off, a click toggles a row's mark and printSheet() prints through a scratch table; on,
 * a click picks one row, copies it into the address fields, and printSingle() prints those fields
 * on the positions set in m_chosen. Both ways of printing end by loading the list again.
 */
#include "masterdata/ui/TStammEtikett.h"
#include "platform/ui/WaitCursor.h"

#include "core/Global.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/ScratchTable.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/RowKeys.h"
#include "ui_TStammEtikett.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vnx::ui {

namespace {

const QColor kMarked(255, 255, 170); // $AAFFFF
const QColor kGreen(0, 200, 0);

} // namespace

TStammEtikett::TStammEtikett(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TStammEtikett>())
{
    ui->setupUi(this);
    setProperty("helpContext", 120);
    QTableWidget* g = ui->G;
    g->setColumnCount(6);
    g->setHorizontalHeaderLabels({QStringLiteral("Verein"), QStringLiteral("Anrede"), QStringLiteral("Name"), QString::fromUtf8("Straße"),
                                  QStringLiteral("Ort"), QStringLiteral("VNr")});
    g->setColumnHidden(5, true);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    const int widths[] = {170, 55, 170, 150, 150};
    for (int c = 0; c < 5; ++c)
        g->setColumnWidth(c, widths[c]);

    // 24 positions, 3 columns x 8 rows, top left first.
    auto* grid = new QGridLayout(ui->pnlPositionen);
    grid->setSpacing(2);
    grid->setContentsMargins(2, 2, 2, 2);
    for (int n = 0; n < 24; ++n) {
        auto* f = new QFrame;
        f->setObjectName(QStringLiteral("pnlEtikett_%1").arg(n + 1));
        f->setFrameShape(QFrame::Box);
        f->setMinimumSize(36, 14);
        f->setAutoFillBackground(true);
        // The frames have no click handling of their own; eventFilter() recognises them by
        // comparing with m_positions.
        f->installEventFilter(this);
        // Positions count row by row: n = 7 stands in row 2, column 1 and is named pnlEtikett_8.
        grid->addWidget(f, n / 3, n % 3);
        m_positions[size_t(n)] = f;
    }
    ui->pnlPositionen->installEventFilter(this);

    ui->cmbVerein->clear();
    ui->cmbVerein->addItem(QStringLiteral("alle Vereine"));
    // One value is appended for each item, so that the index in valueList matches the one in the
    // box; "0" stands for all clubs.
    ui->cmbVerein->valueList() << QStringLiteral("0");
    try {
        QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                               QStringLiteral("SELECT \"VNr\", \"VereinName\" FROM \"Vereine\" ORDER BY \"VereinName\" COLLATE DE"));
        while (q.next()) {
            ui->cmbVerein->addItem(q.value(1).toString());
            ui->cmbVerein->valueList() << q.value(0).toString();
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->cmbVerein->setCurrentIndex(0);
    ui->edAbsender->setText(masterdata::OwnSenderLine());

    onRadioItemChosen(ui->RGDatenbank, this, [this](int) { LoadList(); });
    // activated comes only from a choice by the user, not from setCurrentIndex, which is why
    // btnAlle has to call LoadList() itself.
    connect(ui->cmbVerein, &QComboBox::activated, this, [this] { LoadList(); });
    connect(ui->btnAlle, &QPushButton::clicked, this, [this] {
        ui->cmbVerein->setCurrentIndex(0);
        LoadList();
    });
    // A click or Space toggles a row's mark; for a single label the highlighted row is the one
    // printed, however it became current.
    actOnRows(ui->G, {.click = [this](int row, int) { rowClicked(row); }});
    // Without the check, a click in sheet mode could toggle the mark twice and leave it unchanged.
    // In single mode a second call for the same row does no harm, as it sets the same mark and
    // fields again.
    onCurrentRow(ui->G, [this](int row) {
        if (ui->chkEinzel->isChecked())
            rowClicked(row);
    });
    connect(ui->btnAlleMarkieren, &QPushButton::clicked, this, [this] { markAll(true); });
    connect(ui->btnMarkierungLoeschen, &QPushButton::clicked, this, [this] { markAll(false); });
    connect(ui->chkEinzel, &QCheckBox::toggled, this, [this] { singleModeChanged(); });
    // The first item chooses all 24 positions, the other starts with none and lets the user pick
    // them by mouse or keys.
    onRadioItemChosen(ui->RGSeite, this, [this](int i) {
        if (ui->chkEinzel->isChecked())
            setAllPositions(i == 0);
        positionsByKeys();
    });
    connect(ui->btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(120); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::close);
    // Brings the position panel and RGSeite into line with the initial state of chkEinzel; m_rows
    // is still empty here, so clearing the marks has nothing to do.
    singleModeChanged();
    LoadList();
}

TStammEtikett::~TStammEtikett() = default;

void TStammEtikett::LoadList()
{
    WaitCursor wait;
    const int source = std::max(0, radioItemIndex(ui->RGDatenbank));
    try {
        m_rows = masterdata::LoadLabelAddresses(masterdata::LabelSource(source), ui->cmbVerein->Actual());
    } catch (const db::DbError& e) {
        // After an error the method goes on with no rows, so the grid is emptied as well and does
        // not show addresses that m_rows no longer holds.
        m_rows.clear();
        dialogs().error(e.message());
    }
    // m_marked must always have as many entries as m_rows, because setMark and printSheet use one
    // index for both.
    m_marked.assign(m_rows.size(), false);
    m_currentRow = -1;
    QTableWidget* g = ui->G;
    const QSignalBlocker block(g);
    g->setUpdatesEnabled(false);
    g->clearContents();
    g->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const masterdata::LabelAddress& a = m_rows[size_t(r)];
        const QString cells[6] = {a.club, a.salutation, a.name, a.street, a.town, a.clubNo};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(Qt::white);
            g->setItem(r, c, item);
        }
    }
    g->setUpdatesEnabled(true);
}

void TStammEtikett::setMark(int row, bool on)
{
    // The row must be a valid index of m_rows; the callers see to that. Column 5 is hidden and
    // therefore not coloured.
    m_marked[size_t(row)] = on;
    for (int c = 0; c < 5; ++c)
        if (QTableWidgetItem* item = ui->G->item(row, c))
            item->setBackground(on ? kMarked : QColor(Qt::white));
}

void TStammEtikett::markAll(bool on)
{
    for (int r = 0; r < int(m_rows.size()); ++r)
        setMark(r, on);
}

void TStammEtikett::rowClicked(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    // Remembered in both modes, but read only by printSingle(), which takes the club name from
    // this row.
    m_currentRow = row;
    if (!ui->chkEinzel->isChecked()) {
        setMark(row, !m_marked[size_t(row)]);
        return;
    }
    // At most one row may be marked in single mode, so the previous mark goes first.
    markAll(false);
    setMark(row, true);
    const masterdata::LabelAddress& a = m_rows[size_t(row)];
    ui->edAnrede->setText(a.salutation.trimmed());
    ui->edName->setText(a.name.trimmed());
    ui->edStrasse->setText(a.street.trimmed());
    ui->edOrt->setText(a.town.trimmed());
}

void TStammEtikett::singleModeChanged()
{
    // Marks do not carry over between the modes, in either direction.
    markAll(false);
    const bool on = ui->chkEinzel->isChecked();
    ui->RGSeite->setEnabled(on);
    positionsByKeys();
    if (!on) {
        for (QLineEdit* e : {ui->edAnrede, ui->edName, ui->edStrasse, ui->edOrt})
            e->clear();
        // Leaving single mode also frees all positions, so none of them is still chosen when the
        // mode is switched on again with the second item of RGSeite.
        m_chosen.fill(false);
        paintPositions();
        return;
    }
    setAllPositions(radioItemIndex(ui->RGSeite) == 0);
}

void TStammEtikett::setAllPositions(bool chosen)
{
    m_chosen.fill(chosen);
    paintPositions();
}

void TStammEtikett::paintPositions()
{
    const bool on = ui->chkEinzel->isChecked();
    const bool keys = ui->pnlPositionen->hasFocus();
    const QString mark = palette().color(QPalette::Active, QPalette::Highlight).name();
    // A style sheet, so the skin's sheet does not paint over the colour.
    for (int n = 0; n < 24; ++n) {
        // Grey means positions do not apply (sheet mode); in single mode green is chosen and white
        // is free.
        const QColor c = !on ? QColor(Qt::lightGray) : m_chosen[size_t(n)] ? kGreen : QColor(Qt::white);
        // The position the keys stand on: a wide line in the focus colour.
        const QString border = keys && n == m_currentPosition ? QStringLiteral("3px solid ") + mark : QStringLiteral("1px solid #808080");
        m_positions[size_t(n)]->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: %2; }").arg(c.name(), border));
    }
    // The border is 2px wide with and without focus and merely turns transparent, so the panel's
    // contents do not shift when the focus changes.
    ui->pnlPositionen->setStyleSheet(QStringLiteral("QFrame#pnlPositionen { border: 2px solid %1; }").arg(keys ? mark : QStringLiteral("transparent")));
}

void TStammEtikett::positionsByKeys()
{
    const bool choosable = ui->chkEinzel->isChecked() && radioItemIndex(ui->RGSeite) == 1;
    // The panel can take the focus only while positions are chosen one by one, that is in single
    // mode with the second item of RGSeite.
    ui->pnlPositionen->setFocusPolicy(choosable ? Qt::StrongFocus : Qt::NoFocus);
    // A changed focus policy does not take away a focus already held, so it is moved on
    // explicitly.
    if (!choosable && ui->pnlPositionen->hasFocus())
        focusNextChild();
}

// Arrows move over the 3 x 8 positions, Space chooses or frees the one the keys stand on.
bool TStammEtikett::positionKey(int key)
{
    // Splits the index into row and column, so that moves stop at the edges instead of wrapping.
    // From position 7 (row 2, column 1) Right leads to 2 * 3 + 2 = 8, and a second Right stays
    // there.
    int row = m_currentPosition / 3;
    int col = m_currentPosition % 3;
    switch (key) {
    case Qt::Key_Left:
        col = std::max(0, col - 1);
        break;
    case Qt::Key_Right:
        col = std::min(2, col + 1);
        break;
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(7, row + 1);
        break;
    case Qt::Key_Home:
        row = col = 0;
        break;
    case Qt::Key_End:
        row = 7;
        col = 2;
        break;
    case Qt::Key_Space:
        m_chosen[size_t(m_currentPosition)] = !m_chosen[size_t(m_currentPosition)];
        paintPositions();
        return true;
    default:
        // Reports the key as unused, so that eventFilter() passes it on and keys such as Tab keep
        // their normal effect.
        return false;
    }
    m_currentPosition = row * 3 + col;
    paintPositions();
    return true;
}

bool TStammEtikett::eventFilter(QObject* watched, QEvent* event)
{
    const bool choosable = ui->chkEinzel->isChecked() && radioItemIndex(ui->RGSeite) == 1;
    if (watched == ui->pnlPositionen) {
        // Only the highlight is redrawn; the focus event itself still goes on to the panel.
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            paintPositions();
        else if (event->type() == QEvent::KeyPress && choosable) {
            const auto* ke = static_cast<QKeyEvent*>(event);
            // The keypad flag is masked out, so arrows from the numeric keypad work too, while
            // combinations with Ctrl, Alt or Shift are left alone.
            if ((ke->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && positionKey(ke->key()))
                return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && choosable)
        for (int n = 0; n < 24; ++n)
            if (watched == m_positions[size_t(n)]) {
                m_chosen[size_t(n)] = !m_chosen[size_t(n)];
                // The key position follows the mouse, so the arrows continue from the position
                // last clicked.
                m_currentPosition = n;
                paintPositions();
                return true;
            }
    return QDialog::eventFilter(watched, event);
}

void TStammEtikett::btnDruckenClick()
{
    if (ui->chkEinzel->isChecked())
        printSingle();
    else
        printSheet();
}

void TStammEtikett::printSheet()
{
    std::vector<masterdata::LabelAddress> marked;
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_marked[r])
            marked.push_back(m_rows[r]);
    if (marked.empty()) {
        dialogs().warning(QStringLiteral("Markieren Sie mindestens EINE Anschrift !"), QStringLiteral("Etiketten drucken"));
        return;
    }
    // The table has to be filled before the report is run, because the request below carries only
    // the sender line and two switches, not the addresses.
    try {
        WaitCursor wait;
        masterdata::FillLabelScratch(marked);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    runReport(masterdata::LabelSheetRequest(ui->edAbsender->text(), ui->chkAbsender->isChecked(), ui->chkVereinsname->isChecked()), this);
    // Back from the preview: the list is read again.
    LoadList();
}

void TStammEtikett::printSingle()
{
    const QString title = QStringLiteral("Einzeletiketten drucken");
    // Both checks come before anything is printed or reset, so after a warning the positions and
    // the address remain as entered.
    if (std::none_of(m_chosen.begin(), m_chosen.end(), [](bool b) { return b; })) {
        dialogs().warning(QStringLiteral("Markieren Sie mindestens EIN zu bedruckendes Etikett !"), title);
        return;
    }
    // The address comes from the fields, not from the list, so text changed by hand is what gets
    // printed. The salutation may be empty, while name, street and town may not, and blanks alone
    // count as empty.
    const QString name = ui->edName->text().trimmed(), street = ui->edStrasse->text().trimmed(), town = ui->edOrt->text().trimmed();
    if (name.isEmpty() || street.isEmpty() || town.isEmpty()) {
        dialogs().warning(QString::fromUtf8("Die Anschrift ist nicht vollständig.\n"
                                            "Überprüfen Sie die Eingabefelder \"Name\", \"Straße\" und \"Ort\" !"),
                          title);
        return;
    }
    masterdata::SingleLabelInput in;
    in.chosen = m_chosen;
    in.sender = ui->edAbsender->text();
    in.printSender = ui->chkAbsender->isChecked();
    in.printClub = ui->chkVereinsname->isChecked();
    // With no current row, as after a reload, the club stays empty and the address in the fields
    // can still be printed.
    if (m_currentRow >= 0 && m_currentRow < int(m_rows.size()))
        in.club = m_rows[size_t(m_currentRow)].club;
    in.salutation = ui->edAnrede->text().trimmed();
    in.name = name;
    in.street = street;
    in.town = town;
    const masterdata::SingleLabelReport page(masterdata::SingleLabelLines(in));
    runPainted(page, this);
    // The used positions are freed after printing; the address fields are left filled.
    m_chosen.fill(false);
    paintPositions();
    LoadList();
}

void TStammEtikett::closeEvent(QCloseEvent* e)
{
    // A failed drop is reported but does not keep the window open, since the event is passed on
    // either way.
    try {
        db::dropScratchTable(Global().TempFilesDir, QStringLiteral("Temp"));
    } catch (const db::DbError& err) {
        dialogs().error(err.message());
    }
    QDialog::closeEvent(e);
}

} // namespace vnx::ui
