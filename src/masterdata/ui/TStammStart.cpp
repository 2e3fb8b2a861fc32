/*
 * Runs the master data window: nine pages, each a form tied to one record set of the data module
 * by a FieldBinding. Commands, stepping and page changes take much the same path: typed dates are
 * committed, the pending record is stored or dropped by the module, the set moves, derived values
 * are worked out again, and refreshPage() redraws form, heading, commands and overview. A step
 * that is refused stops there and leaves the user on the same page. Page kinds are the tab index
 * plus one and select suffix, heading, lock bit and binding. Both ways of closing pass through
 * FormCloseQuery(), which must succeed once before the window goes.
 */
#include "masterdata/ui/TStammStart.h"

#include "core/Global.h"
#include "core/Repairs.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "core/ui/TPasswort.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/ui/FieldBinding.h"
#include "masterdata/ui/TFunktion.h"
#include "masterdata/ui/TSpielGem.h"
#include "masterdata/ui/TfrmVereine2.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/CloseQuestion.h"
#include "platform/ui/MenuKeys.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldColours.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RowKeys.h"

#include "ui_TStammStart.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QShortcut>
#include <QLayout>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QTime>
#include <QTimer>
#include <algorithm>

namespace vnx::ui {

using db::Dataset;

namespace {

// Page suffix of the control names, by page kind.
const char* const kSuffix[] = {"", "Vereine", "Spieler", "Schiri", "Plaetze", "Adressen", "Verbaende", "Kreise", "EigeneDaten", "Anstoss"};

// Pages whose record commands belong to this window now; the players and kick-off pages
// are filled in by their own pages.
bool isRecordPage(int kind)
{
    // Own data and kick-off times are left out: they have no stepping through records and no
    // overview panel, and updateCommands() decides their commands separately. Players do count
    // here, although their overview and page refresh run through methods of their own.
    return kind == mpClubs || kind == mpPlayers || kind == mpReferees || kind == mpPitches || kind == mpAddresses || kind == mpAssociations || kind == mpDistricts;
}

// Ties a page kind to the number its records cannot do without: the column in the set, the object
// name of its line edit, and the status text shown while the number is blank. updateKeyField()
// looks the widget up by that name, so renaming it in the form needs a change here too.
struct KeyField {
    int kind;
    const char* field;
    const char* widget;
    const char* missing;
};
const KeyField kKeyFields[] = {
    {mpClubs, "VNr", "edVNr", "Sie müssen für diesen Verein eine Vereinsnummer erfassen!"},
    {mpPlayers, "Passnummer", "edPassnummer", "Sie müssen für diesen Spieler eine Passnummer erfassen!"},
    {mpReferees, "SRNummer", "edSRNummer", "Sie müssen für diesen Schiedsrichter eine Nummer erfassen!"},
    {mpPitches, "PlNummer", "edPlNummer", "Sie müssen für diesen Platz eine Nummer erfassen!"},
};

// Null means the page has no mandatory number, as with addresses or districts, and
// updateKeyField() then leaves the page alone. The pointer leads into the static table, so the
// caller must not delete it.
const KeyField* keyFieldOf(int kind)
{
    for (const KeyField& k : kKeyFields)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

void setColours(QWidget* w, const QColor& base, const QColor& text)
{
    // Start from the application's colours so that a cleared mark really is cleared.
    w->setPalette(QApplication::palette(w));
    SetFieldColours(w, base, text);
}

// A club whose trimmed name is exactly this text stands for having no club. updateClubNameState()
// compares against it and then locks number and name, so the text must match the stored record
// letter for letter.
const QString kNoAssignment = QStringLiteral("keine Zuordnung");

// The layout, at any depth below top, that holds w.
QLayout* layoutHolding(QLayout* top, QWidget* w)
{
    // Layout items that hold a widget or a spacer have no layout of their own, so the recursion
    // arrives here with null and simply goes on with the next item.
    if (!top)
        return nullptr;
    if (top->indexOf(w) >= 0)
        return top;
    for (int i = 0; i < top->count(); ++i)
        if (QLayout* found = layoutHolding(top->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

} // namespace

QIcon TStammStart::standardIcon(int pixmap) const
{
    // The style reads its icon files anew on every call; a window opens with dozens of them.
    static QHash<int, QIcon> cache;
    // One cache serves all windows of this class, so it carries the style name and style sheet it
    // was built for. When either changes, the whole cache is emptied, since the old icons may no
    // longer fit the look.
    static QString cachedFor;
    const QString key = QApplication::style()->name() + QLatin1Char('|') + qApp->styleSheet();
    if (key != cachedFor) {
        cache.clear();
        cachedFor = key;
    }
    auto it = cache.find(pixmap);
    if (it == cache.end())
        it = cache.insert(pixmap, style()->standardIcon(QStyle::StandardPixmap(pixmap), nullptr, this));
    return *it;
}

// Hands out a reference to one shared function object, so assigning to the result replaces the
// opener for later calls as well. An empty function is allowed: btnSperreClick() tests it before
// calling.
std::function<void(QWidget*)>& TStammStart::passwordWindowOpener()
{
    // Tests may put another opener here.
    static std::function<void(QWidget*)> opener = [](QWidget* parent) { showModal(new TPasswort(parent), parent); };
    return opener;
}

// The order of the steps counts: bindings exist before handlers that load them, extra pages are
// built before the notes for empty forms and before the event filter is installed, and
// FormCreate() comes last because it shows the first page and needs all of this in place.
TStammStart::TStammStart(TStammDatMod& mod, QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TStammStart>()), m_mod(mod)
{
    ui->setupUi(this);
    // Looked up once: every resize of any control asks for the overview panels.
    for (int k = 0; k < int(m_overviewPanels.size()); ++k) {
        if (!isRecordPage(k))
            continue;
        // The arrays are indexed by page kind and the names are put together from the suffix: kind
        // 1 has the suffix "Vereine", which gives pnlUebersichtVereine and grdVereine.
        m_overviewPanels[size_t(k)] = findChild<QFrame*>(QStringLiteral("pnlUebersicht") + QLatin1String(kSuffix[k]));
        m_overviewGrids[size_t(k)] = findChild<QTableWidget*>(QStringLiteral("grd") + QLatin1String(kSuffix[k]));
    }
    ui->PageControl1->tabBar()->hide();
    ui->PageControl1->setDocumentMode(true);
    // The hidden tab bar would take Tab and keep it: the page's own fields come next.
    ui->PageControl1->tabBar()->setFocusPolicy(Qt::NoFocus);
    ui->PageControl1->setFocusPolicy(Qt::NoFocus);
    // Ctrl+Tab turns the page as its button does; the tab widget's own turn would pass by the
    // page change that stores and loads.
    for (const QKeyCombination keys : {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::Key_Backtab,
                                       Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab}) {
        auto* turn = new QShortcut(QKeySequence(keys), this);
        // Shift+Tab can arrive as the key Backtab, with or without the Shift modifier, so either
        // sign means turning back. That is also why four key combinations are registered for two
        // directions.
        const bool back = keys.keyboardModifiers().testFlag(Qt::ShiftModifier) || keys.key() == Qt::Key_Backtab;
        connect(turn, &QShortcut::activated, this, [this, back] { turnPage(back); });
    }

    // The display choice lives outside the club form, which is disabled on a locked page or
    // with no club in the list: inactive clubs must stay reachable then.
    if (auto* pageLayout = qobject_cast<QBoxLayout*>(ui->tsVereine->layout())) {
        // findChildren() also reaches nested layouts, so the choice is taken out wherever the form
        // placed it. A widget must leave its old layout before another one manages it.
        for (QLayout* l : ui->tsVereine->findChildren<QLayout*>())
            if (l->indexOf(ui->chkAnzeige) >= 0)
                l->removeWidget(ui->chkAnzeige);
        pageLayout->addWidget(ui->chkAnzeige);
        // It lies below the whole page now, so Tab comes to it after the page's last field.
        setTabOrder(ui->edPFunktionSeit, ui->rbNurAktive);
        setTabOrder(ui->rbNurAktive, ui->rbAlleVereine);
    }

    // Command icons; the page buttons keep their captions.
    struct Icon {
        QToolButton* button;
        QStyle::StandardPixmap pixmap;
        const char* text;
    };
    const Icon icons[] = {
        {ui->btnNeu, QStyle::SP_FileIcon, "Neu"},
        {ui->btnSpeichern, QStyle::SP_DialogSaveButton, "Speichern"},
        {ui->btnLoeschen, QStyle::SP_TrashIcon, "Löschen"},
        {ui->btnDrucken, QStyle::SP_FileDialogDetailedView, "Drucken"},
        {ui->btnEtiketten, QStyle::SP_FileDialogContentsView, "Etiketten"},
        {ui->btnVereinsanschriften, QStyle::SP_DirHomeIcon, "Anschriften"},
        {ui->btnSpielgemeinschaften, QStyle::SP_FileDialogNewFolder, "Spielgem."},
        {ui->btnSperre, QStyle::SP_MessageBoxWarning, "Sperre"},
        {ui->btnErster, QStyle::SP_MediaSkipBackward, "|<"},
        {ui->btnZurueck, QStyle::SP_MediaSeekBackward, "<"},
        {ui->btnWeiter, QStyle::SP_MediaSeekForward, ">"},
        {ui->btnLetzter, QStyle::SP_MediaSkipForward, ">|"},
        {ui->btnUeber, QStyle::SP_FileDialogListView, "Übersicht"},
                {ui->btnEnde, QStyle::SP_DialogCloseButton, "Ende"},
    };
    ui->btnHilfe->setText(QStringLiteral("?"));
    for (const Icon& i : icons) {
        const QIcon icon = standardIcon(i.pixmap);
        i.button->setText(QString::fromUtf8(i.text));
        // The caption is set in any case: under an icon-only button it stays hidden, and when the
        // style has no such icon the button still shows its text instead of being blank.
        if (!icon.isNull()) {
            i.button->setIcon(icon);
            i.button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }

    // Data-aware controls of each record page.
    const std::pair<int, QWidget*> forms[] = {
        {mpClubs, ui->pnlFormVereine},     {mpReferees, ui->pnlFormSchiri},       {mpPitches, ui->pnlFormPlaetze},
        {mpAddresses, ui->pnlFormAdressen}, {mpAssociations, ui->pnlFormVerbaende}, {mpDistricts, ui->pnlFormKreise},
        {mpOwnData, ui->pnlFormEigeneDaten}, {mpPlayers, ui->pnlFormSpieler}, {mpKickOff, ui->pnlFormAnstoss},
    };
    for (const auto& [k, form] : forms) {
        // The set is dereferenced at once, so datasetOf() must return one for each of the nine
        // kinds, and the sets must live at least as long as the window. The kind is captured in
        // the callback, so fieldChanged() does not depend on which page is in front.
        auto* b = new FieldBinding(*m_mod.datasetOf(k), form, this);
        const int kindOfPage = k;
        b->changed = [this, kindOfPage](const QString& field) { fieldChanged(kindOfPage, field); };
        m_bindings[k] = b;
    }
    // Only the club name goes through clubNameTyped(); text for other columns comes back
    // unchanged. The column name is compared without regard to case, as its spelling may differ
    // between form and set.
    m_bindings[mpClubs]->inputFilter = [](const QString& field, const QString& text) {
        return field.compare(QLatin1String("VereinName"), Qt::CaseInsensitive) == 0 ? clubNameTyped(text) : text;
    };
    for (QLineEdit* e : {ui->edLizName, ui->edLizVorname, ui->edLizStrasse, ui->edLizPLZ, ui->edLizOrt})
        setColours(e, Qt::yellow, {});
    // The module is only referenced here and outlives the window, while this callback captures the
    // window. The destructor therefore has to clear it again.
    m_mod.focusField = [this](Dataset& ds, const QString& field) { focusField(ds, field); };
    // The close stores typed changes: Escape asks first, and says why a date is refused.
    askBeforeClosingStores(this, {[this] { return m_mod.closeWouldStore(); }, [this] { m_mod.dropForClose(); },
                                  [this] {
                                      FieldBinding* b = bindingOf(kind());
                                      return !b || b->commitDates(true);
                                  }});

    // Commands: toolbar buttons and menu entries share one handler each.
    auto both = [this](QAbstractButton* b, QAction* a, auto&& fn) {
        connect(b, &QAbstractButton::clicked, this, fn);
        connect(a, &QAction::triggered, this, fn);
    };
    both(ui->btnNeu, ui->actNeu, [this] { btnNeuClick(); });
    both(ui->btnSpeichern, ui->actSpeichern, [this] { btnSpeichernClick(); });
    both(ui->btnLoeschen, ui->actLoeschen, [this] { btnLoeschenClick(); });
    both(ui->btnEnde, ui->actBeenden, [this] { btnEndeClick(); });
    both(ui->btnHilfe, ui->actHilfe, [this] { btnHilfeClick(); });
    addAction(ui->actHilfe);
    const std::pair<QAbstractButton*, QAction*> pages[] = {
        {ui->btnVereine, ui->actVereine},   {ui->btnSpieler, ui->actSpieler},   {ui->btnSchiri, ui->actSchiri},
        {ui->btnPlaetze, ui->actPlaetze},   {ui->btnAdressen, ui->actAdressen}, {ui->btnVerbaende, ui->actVerbaende},
        {ui->btnKreise, ui->actKreise},     {ui->btnEigeneDaten, ui->actEigeneDaten}, {ui->btnAnstoss, ui->actAnstoss},
    };
    // The button table follows the tab order, in which own data is tab 7 and kick-off times tab 8.
    // showPage() derives the kind as index plus one, so swapping two entries would open a page
    // with another page's records.
    const int pageIndex[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < 9; ++i) {
        const int index = pageIndex[i];
        both(pages[i].first, pages[i].second, [this, index] { showPage(index); });
    }
    connect(ui->btnSperre, &QAbstractButton::clicked, this, [this] { btnSperreClick(); });
    setupPrinting();
    connect(ui->btnErster, &QAbstractButton::clicked, this, [this] { navigate(0); });
    connect(ui->btnZurueck, &QAbstractButton::clicked, this, [this] { navigate(1); });
    connect(ui->btnWeiter, &QAbstractButton::clicked, this, [this] { navigate(2); });
    connect(ui->btnLetzter, &QAbstractButton::clicked, this, [this] { navigate(3); });
    connect(ui->btnUeber, &QAbstractButton::clicked, this, [this] { btnUeberClick(); });
    connect(ui->btnSpielgemeinschaften, &QAbstractButton::clicked, this, [this] { openSmallWindow(4); });
    connect(ui->btnVereinsanschriften, &QAbstractButton::clicked, this, [this] { openSmallWindow(2); });
    connect(ui->btnFunktionen, &QAbstractButton::clicked, this, [this] { btnFunktionenClick(); });
    connect(ui->rbNurAktive, &QAbstractButton::clicked, this, [this] { chkAnzeigeClick(); });
    connect(ui->rbAlleVereine, &QAbstractButton::clicked, this, [this] { chkAnzeigeClick(); });
    // activated fires only for a choice made by the user, so the setCurrentIndex() in FormCreate()
    // does not write back to the settings.
    connect(ui->cmbBundesland, &QComboBox::activated, this, [](int i) { Global().HolidayState = i; });

    connect(ui->PageControl1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addActions({ui->actNeu, ui->actSpeichern, ui->actLoeschen});
        menu.addSeparator();
        menu.addActions({ui->actVereine, ui->actSpieler, ui->actSchiri, ui->actPlaetze, ui->actAdressen, ui->actVerbaende, ui->actKreise,
                         ui->actAnstoss, ui->actEigeneDaten});
        menu.exec(ui->PageControl1->mapToGlobal(pos));
    });

    // Buttons that empty a referee's club, district or association, and the previous clubs.
    const std::pair<QAbstractButton*, const char*> clears[] = {
        {ui->btnSRVereinLeeren, "SRVerein"}, {ui->btnSRKreisLeeren, "SRKreis"}, {ui->btnSRVerbandLeeren, "SRVerband"}};
    // The skin's button padding would leave no room for the "X" of these narrow buttons.
    const QString narrow = QStringLiteral("padding: 0px; min-width: 22px;");
    for (const auto& [button, field] : clears) {
        button->setStyleSheet(narrow);
        const QString f = QLatin1String(field);
        connect(button, &QAbstractButton::clicked, this, [this, f] {
            guarded([&] {
                // The value goes straight into the set and not through the field, so the binding
                // has to load again before the form shows it as emptied.
                m_mod.TSchiri.setValue(f, QString());
                m_bindings[mpReferees]->load();
            });
        });
    }
    for (int n = 1; n <= 5; ++n) {
        // The buttons are found by name, btnSRVerein1Leeren to btnSRVerein5Leeren, and used
        // without a test, so the form must contain all five.
        auto* button = findChild<QAbstractButton*>(QStringLiteral("btnSRVerein%1Leeren").arg(n));
        button->setStyleSheet(narrow);
        connect(button, &QAbstractButton::clicked, this, [this, n] {
            guarded([&] {
                // An emptied previous club takes three writes: for n = 2, SRVerein2 becomes "0"
                // while SRVerein2Von and SRVerein2Bis get an empty text. Leaving out the last two
                // would keep a period without a club.
                m_mod.TSchiri.setValue(QStringLiteral("SRVerein%1").arg(n), QStringLiteral("0"));
                m_mod.TSchiri.setValue(QStringLiteral("SRVerein%1Von").arg(n), QString());
                m_mod.TSchiri.setValue(QStringLiteral("SRVerein%1Bis").arg(n), QString());
                m_bindings[mpReferees]->load();
            });
        });
    }

    // Overviews.
    for (int k : {mpClubs, mpReferees, mpPitches, mpAddresses, mpAssociations, mpDistricts}) {
        const QString s = QLatin1String(kSuffix[k]);
        auto* search = findChild<QLineEdit*>(QStringLiteral("edSuchen") + s);
        auto* grid = overviewGrid(k);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setStretchLastSection(true);
        // textEdited reports typing only, not text set by the program. Since the search moves the
        // set to another record, the current one is stored first, and a refused store ends the
        // search with the record still in place.
        connect(search, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            guarded([&] {
                if (!m_mod.saveRecord(k))
                    return;
                m_mod.searchNearest(k, text);
                // Typing moves within the rows shown; they are not read again per key.
                refreshPage(false);
                // refreshPage(false) leaves the highlight alone while the rows are unchanged, so
                // it has to be moved to the record found here.
                selectOverviewRow(k);
            });
        });
        // The page shows the highlighted row, whether a click or a key made it current.
        onCurrentRow(grid, [this, k](int row) { overviewRowChosen(k, row, false); });
        // A double click or Enter takes the row and closes the overview (the addresses' stays).
        actOnRows(grid, {.doubleClick = [this, k](int row, int) { overviewRowChosen(k, row, k != mpAddresses); }});
        connect(findChild<QAbstractButton*>(QStringLiteral("btnUeberSchliessen") + s), &QAbstractButton::clicked, this,
                [this, k] { overviewPanel(k)->hide(); });
    }

    // Has to run before the loop below, which puts its note only on forms that still have no child
    // widgets.
    setupExtraPages();

    // Pages still empty in this version say so, until their controls are built.
    const std::pair<QWidget*, const char*> pending[] = {
        {ui->pnlFormSpieler, "Die Spielerverwaltung ist in dieser Version noch nicht verfügbar."},
        {ui->pnlFormAnstoss, "Die Anstoßzeiten sind in dieser Version noch nicht verfügbar."},
    };
    for (const auto& [form, text] : pending) {
        if (!form->findChildren<QWidget*>().isEmpty() || !form->layout())
            continue;
        auto* note = new QLabel(QString::fromUtf8(text), form);
        note->setObjectName(QStringLiteral("lblNichtVerfuegbar"));
        note->setAlignment(Qt::AlignCenter);
        form->layout()->addWidget(note);
    }

    // An overview lies over the right part of its page, brought to the front, so that the form
    // keeps its width (and its names) while the overview is open.
    for (int k : {mpClubs, mpReferees, mpPitches, mpAddresses, mpAssociations, mpDistricts}) {
        QFrame* panel = overviewPanel(k);
        // The panel may sit in a nested layout, hence the search. As long as a layout managed it,
        // that layout would undo the position and size placeOverview() gives it.
        if (QLayout* l = layoutHolding(panel->parentWidget()->layout(), panel))
            l->removeWidget(panel);
        panel->setAutoFillBackground(true); // the form below must not show through
    }

    // Only widgets that exist at this moment get the filter. Controls created later must install
    // it themselves if they need the handling in eventFilter(), so anything built by the
    // constructor belongs above this line.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Ctrl+E and the other menu keys work from every field, a line edit's own binding aside.
    LetMenuKeysWin(this);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { Timer1Timer(); });
    m_timer->start();
    // Called once by hand, or the clock panel would stay blank for the first second.
    Timer1Timer();

    FormCreate();
}

TStammStart::~TStammStart()
{
    // The module lives on after this window, and a call through the old callback would reach a
    // destroyed object.
    m_mod.focusField = nullptr;
    // A date field that has the focus when the window goes is left after this window's part is
    // gone.
    for (auto& [kind, binding] : m_bindings)
        binding->changed = nullptr;
    // So is a kick-off field of the window's own.
    for (QObject* c : findChildren<QObject*>())
        c->disconnect(this);
}


// ---- opening ----------------------------------------------------------------------------

void TStammStart::FormCreate()
{
    // The club filter is set before any page is shown, so the first page already works on the list
    // the radio buttons promise.
    guarded([&] {
        for (int k = mpClubs; k <= mpKickOff; ++k)
            ApplyCaptionColorsToPanel(findChild<QLabel*>(QStringLiteral("Panel") + QLatin1String(kSuffix[k])));
        DecodeProtectedPages();
        setStatus(1, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        const int state = Global().HolidayState;
        // A stored number outside the list selects nothing (-1) instead of a wrong state. With 16
        // entries, 0 to 15 are taken over and 16 is not.
        ui->cmbBundesland->setCurrentIndex(state >= 0 && state < ui->cmbBundesland->count() ? state : -1);
        m_mod.setClubFilter(ui->rbNurAktive->isChecked() ? TStammDatMod::ClubFilter::ActiveOnly : TStammDatMod::ClubFilter::All);
        setStatus(3, QString::number(m_mod.TVereine.recordCount()) + QStringLiteral(" Datensätze"));
    });
    // The stored value is a tab index from 0 to 8; anything else opens the clubs. mpOwnData is a
    // page kind and not an index, so one is subtracted: kind 8 is tab 7.
    int start = Global().MasterDataStartPage;
    if (start < 0 || start > 8)
        start = 0;
    // A new installation starts on the user's own data.
    if (Global().OwnName == QLatin1String("unbekannt"))
        start = mpOwnData - 1;
    showPage(start);
}

void TStammStart::DecodeProtectedPages()
{
    // m_lock is only a decoded copy of the setting. Whoever may have changed the locks must call
    // this again and then redraw the page, as btnSperreClick() does after the password window.
    m_lock = decodeLockBits(Global().LockedMasterPages);
}

bool TStammStart::lockFlag(int bit) const
{
    // Turns a single bit value into its slot: 4 is 1 << 2 and reads m_lock[2]. Zero or a sum of
    // several bits matches no slot and gives false, so a page with lock bit 0 never counts as
    // locked.
    for (int i = 0; i < 9; ++i)
        if (bit == (1 << i))
            return m_lock[size_t(i)];
    return false;
}

// ---- pages ------------------------------------------------------------------------------

int TStammStart::currentPageIndex() const
{
    return ui->PageControl1->currentIndex();
}

FieldBinding* TStammStart::bindingOf(int k) const
{
    const auto it = m_bindings.find(k);
    return it == m_bindings.end() ? nullptr : it->second;
}

bool TStammStart::datesTaken()
{
    // A page without a binding has nothing to commit and counts as taken. False means a typed date
    // was refused, and callers must then neither store, move nor leave the page.
    FieldBinding* b = bindingOf(kind());
    return !b || b->commitDates();
}

bool TStammStart::CancelEdits()
{
    // Starts as false, so a call that does not run to its end inside guarded() counts as a refusal
    // and the caller stays where it is.
    bool ok = false;
    guarded([&] { ok = m_mod.cancelEdits(); });
    return ok;
}

void TStammStart::HideOverviews()
{
    for (int k : {mpClubs, mpReferees, mpPitches, mpAddresses, mpAssociations, mpDistricts})
        overviewPanel(k)->hide();
    hidePlayerOverview();
}

void TStammStart::turnPage(bool back)
{
    // The pages in the order of their buttons.
    static constexpr int order[] = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    // Works with the position in order[], not the tab index. From tab 6 forward, position 6
    // becomes 7, which is tab 8; from tab 7, position 8 becomes 9 % 9 = 0, the clubs. Going back
    // adds 8 in place of subtracting 1, so position 0 gives 8 and never a negative remainder.
    const int at = int(std::find(std::begin(order), std::end(order), ui->PageControl1->currentIndex()) - std::begin(order));
    showPage(order[(at + (back ? 8 : 1)) % 9]);
    // The keys go on in the page turned to, at its first field.
    if (QWidget* page = ui->PageControl1->currentWidget(); page && !page->isAncestorOf(QApplication::focusWidget()))
        placeFocus(this, page);
}

void TStammStart::showPage(int index)
{
    // Indexes outside the nine tabs are ignored before anything is stored or hidden, because the
    // kind computed from them would read past the suffix table.
    if (index < 0 || index > 8)
        return;
    guarded([&] {
        // A new record the user typed into is stored like an edited one; an untouched one goes.
        if (!datesTaken() || !m_mod.cancelEdits(m_newRecordTyped)) {
            // The old page stays in front and is drawn again from its set, so the user sees the
            // record that could not be left.
            refreshPage();
            return;
        }
        m_newRecordTyped = false;
        if (kind() == mpKickOff && m_mod.TAnstoss.state() != Dataset::State::Insert && !saveKickOff() && m_mod.TAnstoss.isEditing())
            m_mod.TAnstoss.cancel(); // the page change goes on without the rejected periods
        HideOverviews();
        ui->PnlAenderung->hide();
        ui->PnlVereinswechsel->hide();
        // From here on the old page is settled. Kinds start at 1 and tabs at 0: tab 2 is kind 3,
        // the referees.
        const int k = index + 1;
        m_mod.MasterDataPage = k;
        ui->PageControl1->setCurrentIndex(index);
        setStatus(0, {});
        ui->btnNeu->setToolTip(k == mpKickOff ? QStringLiteral("neue Kategorie") : QStringLiteral("neuer Datensatz"));
        ui->btnUeber->setToolTip(QString::fromUtf8(masterPage(k).overviewHint));

        // The club list first, so that the derived values belong to the club shown.
        if (k == mpClubs && m_mod.clubFilter() == TStammDatMod::ClubFilter::ActivePlayable)
            m_mod.setClubFilter(ui->rbNurAktive->isChecked() ? TStammDatMod::ClubFilter::ActiveOnly : TStammDatMod::ClubFilter::All);
        // The players page narrows the shared club list to active, playable clubs. Leaving for
        // another page does not widen it; only the return to the clubs page does, following the
        // radio buttons.
        if (k == mpPlayers)
            m_mod.setClubFilter(TStammDatMod::ClubFilter::ActivePlayable);
        // Derived values are worked out before refreshPage() loads the form, or the form would
        // show those of the record shown earlier. Own data has none; its row goes into edit state
        // right away, which is what FormCloseQuery() looks for when it posts it.
        if (k == mpClubs)
            m_mod.VereinAnzeige();
        else if (k == mpReferees)
            m_mod.SchiriAnzeige();
        else if (k == mpAddresses)
            m_mod.AdressAnzeige();
        else if (k == mpOwnData && !m_mod.TIni.isEmpty())
            m_mod.TIni.edit();
        // The drop-down list is made long enough to show the referee levels without scrolling.
        // With no levels stored, the height is kept at one row.
        if (k == mpReferees)
            ui->cmbSRStufe->setMaxVisibleItems(qMax(1, m_mod.TSRStufe.recordCount()));
        refreshPage();
        if (k == mpKickOff)
            fillKickOffList();
    });
}

void TStammStart::fillPickLists()
{
    // Nine combo boxes hold every club: fill them only when a list may have changed.
    if (m_pickListVersion == m_mod.pickListVersion())
        return;
    // Note the version seen here, so later refreshes return early until the module reports changed
    // lists. Windows that change clubs or functions call pickListsChanged() for this reason.
    m_pickListVersion = m_mod.pickListVersion();
    const auto clubs = m_mod.clubPicks();
    const auto districts = m_mod.districtPicks();
    const auto associations = m_mod.associationPicks();
    const auto levels = m_mod.levelPicks();
    const auto functions = m_mod.functionPicks();
    // The club names are measured once for all their boxes, not once per box.
    const auto clubWidths = PickList::textWidthOf(clubs);
    for (QComboBox* box : findChildren<QComboBox*>()) {
        // Each box names its list in the dynamic property "pickList" set in the form. A box
        // without that property yields an empty text, matches no branch and keeps its entries.
        const QString list = box->property("pickList").toString();
        if (list == QLatin1String("clubs"))
            PickList::fill(box, clubs, clubWidths);
        else if (list == QLatin1String("districts"))
            PickList::fill(box, districts);
        else if (list == QLatin1String("associations"))
            PickList::fill(box, associations);
        else if (list == QLatin1String("levels"))
            PickList::fill(box, levels);
        else if (list == QLatin1String("functions"))
            PickList::fill(box, functions);
    }
}

void TStammStart::refreshPage(bool refillOverview)
{
    // Draws the page from the current record and neither stores nor moves. Pick lists come before
    // load(), so the boxes already hold the entries to be selected. The plain heading is set
    // first; updateClubNameState() may replace it, and applyLock() has the last word.
    const int k = kind();
    fillPickLists();
    if (FieldBinding* b = bindingOf(k))
        b->load();
    Dataset* ds = m_mod.datasetOf(k);
    // A record being inserted counts even when the set has no rows yet; otherwise the form would
    // be disabled for the very first record of a new list.
    const bool hasRecord = ds && ds->isOpen() && (!ds->isEmpty() || ds->state() == Dataset::State::Insert);
    const QString s = QLatin1String(kSuffix[k]);
    if (auto* form = findChild<QWidget*>(QStringLiteral("pnlForm") + s))
        form->setEnabled(hasRecord && !(masterPage(k).lockBit && lockFlag(masterPage(k).lockBit)));
    findChild<QLabel*>(QStringLiteral("Panel") + s)->setText(QString::fromUtf8(masterPage(k).heading));
    updateKeyField();
    if (k == mpClubs)
        updateClubNameState();
    applyLock();
    if (k == mpOwnData || k == mpKickOff)
        setStatus(3, {});
    else if (ds)
        setStatus(3, QString::number(ds->recordCount()) + QStringLiteral(" Datensätze"));
    updateCommands();
    // The grid is filled again only when the set's rows changed; otherwise the selection follows.
    if (k == mpPlayers)
        refreshPlayersPage();
    updateNumberButtons();
    if (QFrame* panel = overviewPanel(k); panel && k != mpPlayers && panel->isVisible()) {
        // fillOverview() ends by selecting the current row itself, so only the branch with
        // unchanged rows needs the separate call, and the search box suppresses even that.
        if (m_overviewVersion[k] != ds->rowsVersion())
            fillOverview(k);
        else if (refillOverview)
            selectOverviewRow(k);
    }
}

void TStammStart::applyLock()
{
    const int k = kind();
    const int bit = masterPage(k).lockBit;
    if (bit && lockFlag(bit))
        findChild<QLabel*>(QStringLiteral("Panel") + QLatin1String(kSuffix[k]))->setText(lockedHeading(k));
}

void TStammStart::updateCommands()
{
    const int k = kind();
    const int bit = masterPage(k).lockBit;
    const bool locked = bit && lockFlag(bit);
    // Own data can only be saved; kick-off times have new, save and delete but no stepping. On a
    // locked record page those three commands are off, while stepping and the overview stay on, so
    // the records can still be read.
    const bool record = isRecordPage(k);
    setCommand(ui->btnNeu, ui->actNeu, (record && !locked) || k == mpKickOff);
    setCommand(ui->btnSpeichern, ui->actSpeichern, (record && !locked) || k == mpOwnData || k == mpKickOff);
    setCommand(ui->btnLoeschen, ui->actLoeschen, (record && !locked) || k == mpKickOff);
    ui->btnUeber->setEnabled(record);
    for (QAbstractButton* b : {ui->btnErster, ui->btnZurueck, ui->btnWeiter, ui->btnLetzter})
        b->setEnabled(record);
    updatePrintCommands();
}

void TStammStart::setCommand(QAbstractButton* button, QAction* action, bool enabled)
{
    button->setEnabled(enabled);
    action->setEnabled(enabled);
}

void TStammStart::setStatus(int panel, const QString& text)
{
    // Panel 0 carries hints, 1 the date, 2 the time and 3 the record count. A number without a
    // label in the form is ignored.
    if (auto* l = findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(panel)))
        l->setText(text);
}

void TStammStart::updateKeyField()
{
    const int k = kind();
    const KeyField* kf = keyFieldOf(k);
    if (!kf)
        return;
    Dataset* ds = m_mod.datasetOf(k);
    auto* w = findChild<QLineEdit*>(QLatin1String(kf->widget));
    const bool hasRecord = ds->isOpen() && (!ds->isEmpty() || ds->state() == Dataset::State::Insert);
    // Blanks alone count as no number, since the text is trimmed. A set without any record is not
    // reported as missing one.
    const bool empty = hasRecord && ds->text(QLatin1String(kf->field)).trimmed().isEmpty();
    if (empty) {
        setColours(w, Qt::yellow, Qt::blue);
        // Even a stored record may be typed into here, because without a number it could not be
        // completed. Once it has one, the field opens only during an insert.
        w->setEnabled(true);
        setStatus(0, QString::fromUtf8(kf->missing));
    } else {
        // A stored number stays readable (black) while the field is read-only.
        setColours(w, {}, Qt::black);
        // Existing numbers change only through the renumbering.
        w->setEnabled(ds->state() == Dataset::State::Insert);
        // Only this page's own message is removed; another hint in the same panel stays.
        if (ui->StatusPanel0->text() == QString::fromUtf8(kf->missing))
            setStatus(0, {});
    }
}

void TStammStart::updateClubNameState()
{
    Dataset& ds = m_mod.TVereine;
    const bool hasRecord = ds.isOpen() && (!ds.isEmpty() || ds.state() == Dataset::State::Insert);
    // Runs after updateKeyField() in refreshPage() and overrides it: a joint team or the entry for
    // no club locks the number as well as the name. The other branch leaves edVNr alone, since
    // updateKeyField() has just set its state.
    const bool noAssignment = hasRecord && ds.text(QStringLiteral("VereinName")).trimmed() == kNoAssignment;
    const bool jointTeam = hasRecord && ds.flag(QStringLiteral("SpielGem"));
    if (noAssignment || jointTeam) {
        for (QLineEdit* e : {ui->edVNr, ui->edVereinName}) {
            // Dark text: the disabled grey would vanish on silver.
            setColours(e, QColor(192, 192, 192), Qt::black);
            e->setEnabled(false);
        }
        ui->PanelVereine->setText(noAssignment ? QStringLiteral("Dieser \"Verein\" kann nicht geändert oder gelöscht werden")
                                               : QStringLiteral("Änderungen der Vereinsnummer und des Vereinsnamens nur in Stammdaten "
                                                                "\"Spielgemeinschaften\" möglich"));
    } else {
        setColours(ui->edVereinName, Qt::white, {});
        ui->edVereinName->setEnabled(true);
        ui->PanelVereine->setText(QString::fromUtf8(masterPage(mpClubs).heading));
    }
}

void TStammStart::fieldChanged(int k, const QString& field)
{
    // Remembers that a new record received input. showPage() hands the flag to cancelEdits() and
    // so decides between storing the record and dropping it.
    if (const Dataset* ds = m_mod.datasetOf(k); ds && ds->state() == Dataset::State::Insert)
        m_newRecordTyped = true;
    guarded([&] {
        // Lower case on both sides, as column names reach this point in mixed spelling. Fields
        // that others depend on trigger a recalculation and a reload: a changed "VKreis" runs
        // VereinAnzeige(), and load() then brings the results into the club form.
        const QString f = field.toLower();
        if (k == mpClubs) {
            if (f == QLatin1String("vnr"))
                updateKeyField();
            else if (f == QLatin1String("vereinname") || f == QLatin1String("vnamekurz"))
                updateClubNameState();
            else if (f == QLatin1String("vkreis") || f == QLatin1String("vverband")) {
                m_mod.VereinAnzeige();
                m_bindings[mpClubs]->load();
            }
        } else if (k == mpReferees) {
            if (f == QLatin1String("srnummer"))
                updateKeyField();
            else if (f == QLatin1String("srverein") || f == QLatin1String("srkreis") || f == QLatin1String("srverband") ||
                     f == QLatin1String("srstufe")) {
                m_mod.SchiriAnzeige();
                m_bindings[mpReferees]->load();
            }
        } else if (k == mpPlayers) {
            playerFieldChanged(field);
        } else if (k == mpPitches && f == QLatin1String("plnummer")) {
            updateKeyField();
        } else if (k == mpAddresses &&
                   (f == QLatin1String("adrverein") || f == QLatin1String("adrkreis") || f == QLatin1String("adrverband"))) {
            m_mod.AdressAnzeige();
            m_bindings[mpAddresses]->load();
        }
    });
}

void TStammStart::focusField(Dataset& ds, const QString& field)
{
    // The module names only the set and the column, so the page is found by comparing the address
    // of each binding's set. Sets without a binding are passed over without effect.
    for (const auto& [k, b] : m_bindings) {
        if (&b->dataset() != &ds)
            continue;
        if (QWidget* w = b->widgetFor(field)) {
            // These number fields are normally disabled for stored records, and a disabled widget
            // cannot take the focus.
            if (field == QLatin1String("VNr") || field == QLatin1String("SRNummer") || field == QLatin1String("PlNummer"))
                w->setEnabled(true);
            w->setFocus(Qt::OtherFocusReason);
        }
    }
}

// ---- commands ---------------------------------------------------------------------------

bool TStammStart::btnSpeichernClick()
{
    bool ok = false;
    ui->PnlAenderung->hide();
    ui->PnlVereinswechsel->hide();
    if (kind() == mpKickOff) {
        guarded([&] { ok = saveKickOff(); });
        return ok;
    }
    guarded([&] {
        // A refused date ends the command before refreshPage(), so the form is not loaded again,
        // and the result stays false.
        if (!datesTaken())
            return;
        ok = m_mod.saveRecord(kind());
        refreshPage();
    });
    return ok;
}

void TStammStart::btnNeuClick()
{
    const int k = kind();
    ui->PnlAenderung->hide();
    ui->PnlVereinswechsel->hide();
    if (k == mpKickOff) {
        newKickOff();
        return;
    }
    if (!isRecordPage(k) || lockFlag(masterPage(k).lockBit))
        return;
    guarded([&] {
        HideOverviews();
        // The record on screen is stored before append() leaves it. If that is refused, no new
        // record is started and the old one is shown again.
        if (!datesTaken() || !m_mod.saveRecord(k)) {
            refreshPage();
            return;
        }
        Dataset* ds = m_mod.datasetOf(k);
        ds->append();
        FillNewRecordFlags(*ds);
        m_newRecordTyped = false; // the defaults below are no typing
        QWidget* focus = nullptr;
        switch (k) {
        case mpClubs:
            ds->setValue(QStringLiteral("Aktiv"), true);
            ds->setValue(QStringLiteral("SpielGem"), false);
            focus = ui->edVNr;
            break;
        case mpReferees:
            ds->setValue(QStringLiteral("SRAktiv"), true);
            ds->setValue(QStringLiteral("SREhrung"), 0);
            focus = ui->edSRNummer;
            break;
        case mpPitches:
            focus = ui->edPlNummer;
            break;
        case mpPlayers:
            ds->setValue(QStringLiteral("Aktiv"), true);
            ds->setValue(QStringLiteral("Geschlecht"), true);
            for (const char* f : {"Vertrag", "VertragSen", "VertragJun"})
                ds->setValue(QLatin1String(f), false);
            // Players are often entered club by club, so the last club used is proposed. Without
            // one the field stays empty, and m_playerClubBefore is set to the same value either
            // way.
            if (!LastPlayerClubNo.isEmpty())
                ds->setValue(QStringLiteral("Verein"), LastPlayerClubNo);
            m_playerClubBefore = LastPlayerClubNo;
            focus = ui->edPassnummer;
            break;
        case mpAddresses:
            focus = ui->cmbAdrAnrede;
            break;
        case mpAssociations:
            focus = ui->edVERBAND;
            break;
        case mpDistricts:
            ds->setValue(QStringLiteral("Verband"), QStringLiteral("0"));
            focus = ui->edKrNummer;
            break;
        default:
            break;
        }
        // Must come before the focus is set: only refreshPage() enables the form and the number
        // field for the new record, and a disabled field would not accept the focus.
        refreshPage();
        if (focus)
            focus->setFocus(Qt::OtherFocusReason);
    });
}

void TStammStart::btnLoeschenClick()
{
    if (kind() == mpKickOff) {
        deleteKickOff();
        return;
    }
    // Stays false when the deletion is declined or fails, and the focus is then left where it was.
    bool removed = false;
    guarded([&] {
        HideOverviews();
        removed = m_mod.deleteRecord();
        refreshPage();
    });
    // The keys go on in the record shown in place of the removed one, at its name: not on the
    // command, nor on the page's list filter.
    if (!removed)
        return;
    static const QHash<int, QString> kNameField{{mpClubs, QStringLiteral("VereinName")}, {mpPlayers, QStringLiteral("Name")},
                                                {mpReferees, QStringLiteral("SRName")}, {mpPitches, QStringLiteral("PlBezeichnung")},
                                                {mpAddresses, QStringLiteral("AdrFirma1")}, {mpAssociations, QStringLiteral("VERBAND")},
                                                {mpDistricts, QStringLiteral("Name")}};
    FieldBinding* binding = bindingOf(kind());
    // The column is looked up by kind and the binding finds its widget, so the focus follows the
    // form even if the control is renamed.
    QWidget* name = binding ? binding->widgetFor(kNameField.value(kind())) : nullptr;
    // The name can be disabled, for example when the next club is a joint team; placeFocus() then
    // picks a place on the page.
    if (name && name->isVisible() && name->isEnabled())
        name->setFocus(Qt::OtherFocusReason);
    else
        placeFocus(this, ui->PageControl1->currentWidget());
}

void TStammStart::navigate(int how)
{
    // The argument is 0 for the first record, 1 for the previous, 2 for the next and anything else
    // for the last. Nothing moves unless dates and record were stored first.
    const int k = kind();
    if (!isRecordPage(k))
        return;
    if (k == mpPlayers) {
        ui->PnlVereinswechsel->hide();
        // A player without a pass number holds the position, just as a club without a number does
        // further down. An empty set passes this test, as there is no record to complete.
        if (m_mod.TSpieler.text(QStringLiteral("Passnummer")).trimmed().isEmpty() && !m_mod.TSpieler.isEmpty())
            return;
    }
    guarded([&] {
        if (!datesTaken() || !m_mod.saveRecord(k)) {
            refreshPage();
            return;
        }
        Dataset* ds = m_mod.datasetOf(k);
        // A club without a number must get one before the list moves on.
        if (k == mpClubs && !ds->isEmpty() && ds->text(QStringLiteral("VNr")).trimmed().isEmpty()) {
            refreshPage();
            return;
        }
        switch (how) {
        case 0:
            ds->first();
            break;
        case 1:
            ds->prior();
            break;
        case 2:
            ds->next();
            break;
        default:
            ds->last();
            break;
        }
        if (k == mpClubs)
            m_mod.VereinAnzeige();
        else if (k == mpReferees)
            m_mod.SchiriAnzeige();
        else if (k == mpAddresses)
            m_mod.AdressAnzeige();
        refreshPage();
    });
}

void TStammStart::chkAnzeigeClick()
{
    guarded([&] {
        // The list is read anew: store the club shown first.
        if (!m_mod.saveRecord(mpClubs)) {
            // The filter was not changed, so the buttons are put back to the one still in force.
            // setChecked() does not emit clicked, so this does not start the handler again.
            const bool all = m_mod.clubFilter() == TStammDatMod::ClubFilter::All;
            ui->rbAlleVereine->setChecked(all);
            ui->rbNurAktive->setChecked(!all);
            refreshPage();
            return;
        }
        m_mod.setClubFilter(ui->rbNurAktive->isChecked() ? TStammDatMod::ClubFilter::ActiveOnly : TStammDatMod::ClubFilter::All);
        if (kind() == mpClubs)
            m_mod.VereinAnzeige();
        refreshPage();
        setStatus(3, QString::number(m_mod.TVereine.recordCount()) + QStringLiteral(" Datensätze"));
    });
}

void TStammStart::btnSperreClick()
{
    // Pending input is settled before the locks can change, since the page it belongs to might be
    // locked afterwards.
    if (!CancelEdits()) {
        refreshPage();
        return;
    }
    HideOverviews();
    if (auto& opener = passwordWindowOpener())
        opener(this);
    // Read the locks again, then go to the first page through showPage(), which redraws heading,
    // form and commands under the new locks.
    DecodeProtectedPages();
    showPage(0);
}

void TStammStart::openSmallWindow(int lockBit)
{
    if (!CancelEdits()) {
        refreshPage();
        return;
    }
    HideOverviews();
    // The number selects both window and lock: 4 opens TSpielGem with the flag of bit 4, and any
    // other value opens TfrmVereine2 with the flag of bit 2.
    if (lockBit == 4)
        showModal(new TSpielGem(lockFlag(4), this), this);
    else
        showModal(new TfrmVereine2(lockFlag(2), this), this);
    // Joint teams are clubs: the club list and its pick lists may have changed.
    guarded([&] {
        // Only a set that was already loaded is read again. pickListsChanged() must come before
        // refreshPage(), which refills the boxes only when the version has moved.
        if (m_mod.TVereine.isLoaded())
            m_mod.TVereine.refresh();
        m_mod.pickListsChanged();
        refreshPage();
    });
}

void TStammStart::btnFunktionenClick()
{
    guarded([&] {
        if (!datesTaken() || !m_mod.saveRecord(mpClubs)) {
            refreshPage();
            return;
        }
    });
    // The return inside the block above leaves only the lambda, not this method. A club still
    // being edited here shows that storing was refused, and the functions window must not open
    // over it.
    if (m_mod.TVereine.isEditing())
        return;
    showModal(new TFunktion(this), this);
    // A renamed or deleted function reached the chairmen below the open sets; the club stays.
    guarded([&] {
        if (m_mod.TVereine.isLoaded())
            m_mod.TVereine.refresh();
        if (m_mod.TFunktion.isLoaded())
            m_mod.TFunktion.refresh();
        m_mod.pickListsChanged();
        m_mod.VereinAnzeige();
        refreshPage();
    });
}

void TStammStart::btnHilfeClick()
{
    ShowHelpTopic(masterPage(kind()).helpTopic);
}

void TStammStart::btnEndeClick()
{
    // The record is settled first, so a refusal keeps the window open and visible; only then does
    // the normal close with FormCloseQuery() begin.
    if (!CancelEdits()) {
        refreshPage();
        return;
    }
    closeByCommand(this);
}

void TStammStart::Timer1Timer()
{
    setStatus(2, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void TStammStart::VereinAnzeige()
{
    guarded([&] { m_mod.VereinAnzeige(); });
}

void TStammStart::SchiriAnzeige()
{
    guarded([&] { m_mod.SchiriAnzeige(); });
}

void TStammStart::AdressAnzeige()
{
    guarded([&] { m_mod.AdressAnzeige(); });
}

// ---- overviews --------------------------------------------------------------------------

QFrame* TStammStart::overviewPanel(int k) const
{
    // Own data and kick-off times give null, so callers that pass the current page kind have to
    // test the result.
    return isRecordPage(k) ? m_overviewPanels[size_t(k)] : nullptr;
}

QTableWidget* TStammStart::overviewGrid(int k) const
{
    return k >= 0 && k < int(m_overviewGrids.size()) ? m_overviewGrids[size_t(k)] : nullptr;
}

void TStammStart::btnUeberClick()
{
    const int k = kind();
    if (k == mpPlayers) {
        togglePlayerOverview();
        return;
    }
    QFrame* panel = overviewPanel(k);
    if (!panel)
        return;
    // The same command opens and closes the panel.
    if (panel->isVisible()) {
        panel->hide();
        return;
    }
    guarded([&] {
        // Filled before it is shown, because refreshPage() keeps only visible panels up to date
        // and a hidden one may hold old rows.
        fillOverview(k);
        placeOverview(k);
        focusBackWhenHidden(panel);
        panel->show();
        panel->raise();
        if (k == mpClubs)
            ui->edSuchenVereine->setFocus(Qt::OtherFocusReason);
    });
}

void TStammStart::placeOverview(int k)
{
    QFrame* panel = overviewPanel(k);
    QWidget* page = panel->parentWidget();
    auto* form = findChild<QWidget*>(QStringLiteral("pnlForm") + QLatin1String(kSuffix[k]));
    const QRect area = form->geometry();
    // A third of the page, held within the panel's limits: a 1200 pixel page gives 400, which a
    // maximum of 350 cuts to 350. The inner max() keeps the upper bound from falling below the
    // lower one, which std::clamp() does not allow.
    const int width = std::clamp(page->width() / 3, panel->minimumWidth(), std::max(panel->minimumWidth(), panel->maximumWidth()));
    // QRect::right() is the last pixel inside, hence the + 1 for a flush edge. A form from 0 with
    // width 900 has right() 899; a panel of 300 then starts at 600 and ends with the form.
    panel->setGeometry(area.right() + 1 - width, area.top(), width, area.height());
}

void TStammStart::fillOverview(int k)
{
    QStringList headers;
    switch (k) {
    case mpClubs:
        headers = {QStringLiteral("Verein")};
        break;
    case mpReferees:
        headers = {QStringLiteral("Nummer"), QStringLiteral("Name"), QStringLiteral("Vorname")};
        break;
    case mpPitches:
        headers = {QStringLiteral("Platz")};
        break;
    case mpAddresses:
        headers = {QStringLiteral("Name"), QStringLiteral("Vorname")};
        break;
    case mpAssociations:
        headers = {QStringLiteral("VERBAND")};
        break;
    case mpDistricts:
        headers = {QStringLiteral("Nummer"), QStringLiteral("Name")};
        break;
    default:
        return;
    }
    QTableWidget* grid = overviewGrid(k);
    // With the grid's signals blocked, filling and selecting are not taken for the user choosing a
    // row, which would store and move records from within a redraw.
    const QSignalBlocker block(grid);
    const auto rows = m_mod.overviewRows(k);
    // Cells are updated in place: a click refreshes the page, and new items would make the
    // grid forget the row pressed, so the double click of that row would not arrive.
    if (grid->columnCount() != int(headers.size())) {
        grid->clear();
        grid->setColumnCount(int(headers.size()));
    }
    grid->setHorizontalHeaderLabels(headers);
    grid->setRowCount(int(rows.size()));
    std::vector<qint64> ids;
    for (int r = 0; r < int(rows.size()); ++r) {
        // Position r in this list belongs to grid row r. overviewRowChosen() and
        // selectOverviewRow() rely on it, so the ids must be rebuilt together with the rows and
        // the grid must not be sorted on its own.
        ids.push_back(rows[size_t(r)].rowId);
        for (int c = 0; c < int(headers.size()); ++c) {
            const QString text = rows[size_t(r)].cells.value(c);
            if (QTableWidgetItem* item = grid->item(r, c)) {
                if (item->text() != text)
                    item->setText(text);
            } else {
                grid->setItem(r, c, new QTableWidgetItem(text));
            }
        }
    }
    m_overviewIds[k] = std::move(ids);
    // The version drawn is kept, so refreshPage() can tell a mere move between records from
    // changed rows.
    m_overviewVersion[k] = m_mod.datasetOf(k)->rowsVersion();
    selectOverviewRow(k);
}

void TStammStart::selectOverviewRow(int k)
{
    QTableWidget* grid = overviewGrid(k);
    const auto& ids = m_overviewIds[k];
    const qint64 id = m_mod.datasetOf(k)->rowId();
    const QSignalBlocker block(grid);
    for (int r = 0; r < int(ids.size()); ++r) {
        if (ids[size_t(r)] == id) {
            grid->selectRow(r);
            grid->scrollToItem(grid->item(r, 0));
            return;
        }
    }
    // Reached when the current record is not among the rows drawn, such as a new one not yet
    // stored. A highlight left behind would point at a different record.
    grid->clearSelection();
}

void TStammStart::overviewRowChosen(int k, int row, bool closePanel)
{
    guarded([&] {
        const auto& ids = m_overviewIds[k];
        // Covers -1 for no current row as well as a row beyond the ids noted at the last filling.
        if (row < 0 || row >= int(ids.size()))
            return;
        if (!m_mod.saveRecord(k)) {
            refreshPage();
            return;
        }
        Dataset* ds = m_mod.datasetOf(k);
        // Goes by row id and not by grid position, so the chosen record is still found if the
        // store just before changed the order of the set.
        ds->locateRowId(ids[size_t(row)]);
        if (k == mpClubs)
            m_mod.VereinAnzeige();
        else if (k == mpReferees)
            m_mod.SchiriAnzeige();
        else if (k == mpAddresses)
            m_mod.AdressAnzeige();
        if (closePanel)
            overviewPanel(k)->hide();
        refreshPage();
    });
}

// ---- keys and leaving fields ------------------------------------------------------------

void TStammStart::keyFieldLeft(int k, Qt::FocusReason reason)
{
    // The focus can also leave the number field because the page is being changed; the check is
    // then skipped when another kind is already in front.
    if (kind() != k)
        return;
    guarded([&] {
        if (k == mpClubs) {
            // A number is checked only while the club is in edit or insert state; just passing
            // through the field does no more than redraw the page.
            if (m_mod.TVereine.isEditing())
                m_mod.CheckClubNumber();
            refreshPage();
        } else if (k == mpReferees && m_mod.TSchiri.isEditing()) {
            if (m_mod.CheckRefereeNumber()) {
                refreshPage();
                // Moving on by key goes to the salutation; a click keeps the place clicked.
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                    ui->cmbSRAnrede->setFocus(Qt::OtherFocusReason);
            } else {
                // After a rejected number, the derived values are worked out again before the form
                // is drawn, so the two match.
                m_mod.SchiriAnzeige();
                refreshPage();
            }
        }
    });
}

bool TStammStart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->cmbVerein && playerClubEvent(event))
        return true;
    // The number panel closing with the focus inside gives it back to the command that opened
    // it; Qt would pass it on to the tool bar, where the next Enter makes a new record.
    if (watched == ui->PnlAenderung && event->type() == QEvent::Hide && ui->PnlAenderung->isAncestorOf(focusWidget()) &&
        m_numberOpener && m_numberOpener->isVisible() && !ui->PnlAenderung->isAncestorOf(m_numberOpener))
        m_numberOpener->setFocus(Qt::OtherFocusReason);
    switch (event->type()) {
    case QEvent::Resize:
        // The panels were taken out of their layouts, so they have to follow the size of their
        // page here.
        for (int k : {mpClubs, mpReferees, mpPitches, mpAddresses, mpAssociations, mpDistricts})
            if (QFrame* panel = overviewPanel(k); panel && watched == panel->parentWidget())
                placeOverview(k);
        break;
    case QEvent::KeyPress: {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (watched == ui->cmbAdrVerein && ke->key() == Qt::Key_F7 && ke->modifiers() == Qt::NoModifier) {
            guarded([&] {
                // An empty set has no address to change, unless a new one is just being typed.
                if (m_mod.TAdressen.isOpen() && (!m_mod.TAdressen.isEmpty() || m_mod.TAdressen.isEditing())) {
                    m_mod.TAdressen.setValue(QStringLiteral("AdrVerein"), QStringLiteral("0"));
                    m_bindings[mpAddresses]->load();
                }
            });
            // F7 is used up in this box even when there was nothing to empty, so it cannot reach
            // the command that deletes the address.
            return true;
        }
        // Escape goes on to the window, which closes as by its frame (asking first where that
        // would store what is pending).
        if (ke->key() == Qt::Key_Escape && watched != this)
            return false;
        break;
    }
    case QEvent::ShortcutOverride:
        // F7 in the address's club list empties the club instead of deleting the address.
        if (watched == ui->cmbAdrVerein && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F7) {
            // An accepted override tells Qt to deliver the key as a normal key press and not as a
            // shortcut. It then arrives in the KeyPress branch above, which does the emptying.
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched == ui->cmbAdrVerein)
            setStatus(0, QStringLiteral("F7-Taste löscht den Eintrag!"));
        break;
    case QEvent::FocusOut: {
        if (watched == ui->cmbAdrVerein && kind() == mpAddresses)
            setStatus(0, {});
        // The setFocus() calls in this window pass OtherFocusReason, so moving the focus by
        // program never counts as leaving and cannot start a number check.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only a move to another control counts as leaving; a message box or a command does not.
        const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
                             reason == Qt::ShortcutFocusReason;
        // The number check runs only outside a step already in progress, as it stores nothing but
        // does redraw the page.
        if (leaving && !m_busy) {
            if (watched == ui->edVNr)
                keyFieldLeft(mpClubs, reason);
            else if (watched == ui->edSRNummer)
                keyFieldLeft(mpReferees, reason);
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- closing ----------------------------------------------------------------------------

bool TStammStart::FormCloseQuery()
{
    bool ok = false;
    guarded([&] {
        // Taken at the start, as the index to be remembered is that of the page the user is
        // closing from.
        const int index = currentPageIndex();
        if (!datesTaken())
            return;
        GlobalContext& g = Global();
        g.MasterDataStartPage = index;
        // Own data still pending reach the settings row before it is written as a whole.
        if (m_mod.TIni.isEditing()) {
            m_mod.ownDataToContext();
            m_mod.TIni.post();
        }
        StoreMasterDataStartPage(index);
        SaveSettings();
        // Settings are already written at this point; a record that cannot be stored still keeps
        // the window open. The sets may be closed only after this has succeeded.
        if (!m_mod.storeForClose()) {
            refreshPage();
            return;
        }
        m_mod.closeAll();
        CleanMasterData();
        // The table Temp is dropped only where both the file and the table exist, so a session
        // that never made one closes without an error.
        if (QFile::exists(db::databaseFile(g.TempFilesDir))) {
            const QSqlDatabase temp = db::connection(g.TempFilesDir);
            if (db::tableExists(temp, QStringLiteral("Temp")))
                db::dropTable(temp, QStringLiteral("Temp"));
        }
        // Stopped only once nothing can refuse the close any more; otherwise the clock of a window
        // that stays open would stand still.
        m_timer->stop();
        ok = true;
    });
    return ok;
}

void TStammStart::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape. Accepting the key here keeps that from happening, so the
        // question set up by askBeforeClosingStores() is not bypassed.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TStammStart::closeEvent(QCloseEvent* e)
{
    // QDialog::closeEvent() may itself end in done(). The flag keeps the second of the two from
    // storing and closing the sets again.
    if (!m_closeDone) {
        if (!FormCloseQuery()) {
            e->ignore();
            return;
        }
        m_closeDone = true;
    }
    QDialog::closeEvent(e);
}

void TStammStart::done(int r)
{
    if (!m_closeDone) {
        // Returning without calling the base class keeps the dialog open, so a refused store also
        // stops an accept or reject.
        if (!FormCloseQuery())
            return;
        m_closeDone = true;
    }
    QDialog::done(r);
}

void OpenMasterData(QWidget* opener)
{
    std::unique_ptr<TStammDatMod> mod;
    try {
        // If the database cannot be opened, the message is shown and no window appears.
        mod = std::make_unique<TStammDatMod>();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // The window works on a reference to the module and clears a callback in it when destroyed, so
    // it must be gone before mod is released at the end of this function.
    showModal(new TStammStart(*mod, opener), opener);
}

} // namespace vnx::ui
