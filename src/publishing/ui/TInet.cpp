/*
 * Collects everything needed for a results page on the web, meaning the division, range of days,
 * output options, colours and sizes, and has the page written and previewed. Season, division and
 * division data load in a chain, each step calling the next, and end in m_state, from which the
 * page is composed. The design settings live in the global context: most controls write there at
 * once, the two sliders only in btnSpeichernClick, which also stores the settings. A preview
 * therefore saves first, then composes, writes the file and opens the dialog that reads it back.
 */
#include "publishing/ui/TInet.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "masterdata/DivisionPlayers.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/WaitCursor.h"
#include "publishing/ui/THTMLVorschau.h"
#include "results/ui/TErgTabEntwick.h"
#include "ui_TInet.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QPixmap>
#include <QSignalBlocker>

namespace vnx::ui {

namespace {

// An empty chooser, the initial state, means that the real colour dialog is used. It is shared by
// all instances, as is the picture chooser.
TInet::ColourChooser& colourOverride()
{
    static TInet::ColourChooser c;
    return c;
}

TInet::PictureChooser& pictureOverride()
{
    static TInet::PictureChooser c;
    return c;
}

QColor chooseColourOf(QWidget* parent, const QColor& current)
{
    if (colourOverride())
        return colourOverride()(parent, current);
    return QColorDialog::getColor(current, parent, QStringLiteral("Farbe auswählen"));
}

QString choosePicture(QWidget* parent)
{
    if (pictureOverride())
        return pictureOverride()(parent);
    QFileDialog d(parent, QStringLiteral("Hintergrundbild"), Global().HtmlDir,
                  QStringLiteral("Alle (*.gif *.jpg *.jpeg);;CompuServe GIF Image (*.gif);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg)"));
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

// Signals are blocked because clearing and refilling emit currentIndexChanged. For the four
// place-count boxes that would write passing values into m_state in the middle of a load.
void fill(QComboBox* combo, const QStringList& items, int index)
{
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(index);
}

// Entry 0 of the size boxes is size 8, so a size text of "12" selects entry 4. The handlers in
// EinstellungenLaden reverse this with index + 8.
int sizeIndex(int size)
{
    return HtmlSizeText(size).toInt() - 8;
}

} // namespace

void TInet::setColourChooser(ColourChooser chooser)
{
    colourOverride() = std::move(chooser);
}

void TInet::setPictureChooser(PictureChooser chooser)
{
    pictureOverride() = std::move(chooser);
}

TInet::TInet(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::TInet>())
{
    ui->setupUi(this);
    setProperty("helpContext", 550);
    ui->PC1->setCurrentIndex(0);

    // These defaults are set before the handlers are connected, so the controls that depend on
    // them are disabled by hand just below.
    setRadioItemIndex(ui->chkAusgabe, 0);
    setRadioItemIndex(ui->chkTabNach, 0);
    setRadioItemIndex(ui->chkEnde, 0);
    setRadioItemIndex(ui->chkDatum, 1);
    setRadioItemIndex(ui->chkSort, 0);
    ui->chkTorLiga->setChecked(true);
    ui->grpTorschuetzen->setEnabled(false);
    ui->chkLeerzeile->setEnabled(false);
    ui->chkGitter->setChecked(false);

    onRadioItemChosen(ui->chkAusgabe, this, [this](int i) { ui->grpTorschuetzen->setEnabled(i == 2); });
    onRadioItemChosen(ui->chkSort, this, [this](int i) { ui->chkLeerzeile->setEnabled(i == 1); });
    connect(ui->cmbSpielzeit, &QComboBox::activated, this, [this] { StaffelnLaden(); });
    connect(ui->cmbStaffel, &QComboBox::activated, this, [this] { StaffelDatenLaden(); });
    // The index is the count itself, so entry 2 means two places. Following every change lets a
    // preview use counts that have not been stored for the division.
    connect(ui->cmbAnzAufsteiger, &QComboBox::currentIndexChanged, this, [this](int i) { m_state.AnzahlAufsteiger = i; });
    connect(ui->cmbAnzAbsteiger, &QComboBox::currentIndexChanged, this, [this](int i) { m_state.AnzahlAbsteiger = i; });
    connect(ui->cmbRelAuf, &QComboBox::currentIndexChanged, this, [this](int i) { m_state.AnzahlRelegationAuf = i; });
    connect(ui->cmbRelAb, &QComboBox::currentIndexChanged, this, [this](int i) { m_state.AnzahlRelegationAb = i; });
    connect(ui->btnAufsteigerSpeichern, &QPushButton::clicked, this, [this] { btnAufsteigerSpeichernClick(); });
    connect(ui->btnVorschau, &QPushButton::clicked, this, [this] { btnVorschauClick(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(550); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::close);
    // Changing the tab also saves the settings. It is connected after the first tab has been
    // selected, so opening the dialog does not save.
    connect(ui->PC1, &QTabWidget::currentChanged, this, [this] { btnSpeichernClick(); });

    // Comes first because saving copies the slider positions into the global context; the sliders
    // have to show the stored values before anything can trigger that.
    EinstellungenLaden();
    SpielzeitenLaden();
    StaffelDatenLaden();
}

TInet::~TInet() = default;

void TInet::SpielzeitenLaden()
{
    QStringList seasons;
    try {
        seasons = masterdata::PlanSeasonsNewestFirst();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    fill(ui->cmbSpielzeit, seasons, seasons.isEmpty() ? -1 : 0);
    ui->cmbSpielzeit->setEnabled(!seasons.isEmpty());
    // Called without seasons too, so that the division box and the data behind it are emptied.
    StaffelnLaden();
}

void TInet::StaffelnLaden()
{
    // m_plans and the division box share their index, so they are rebuilt together. Clearing first
    // means that a failed query leaves no divisions of the previous season behind.
    m_plans.clear();
    try {
        if (ui->cmbSpielzeit->currentIndex() >= 0)
            m_plans = HtmlPlansOfSeason(ui->cmbSpielzeit->currentText());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    QStringList names;
    for (const HtmlPlanEntry& p : m_plans)
        names << p.Bezeichnung;
    fill(ui->cmbStaffel, names, names.isEmpty() ? -1 : 0);
    // Lets the popup show all divisions without scrolling; the lower bound of 1 covers an empty
    // list.
    ui->cmbStaffel->setMaxVisibleItems(std::max(1, static_cast<int>(names.size())));
    StaffelDatenLaden();
}

// Reads the chosen division into a local state, derives from it what the controls should show, and
// replaces m_state at the very end. Without a valid choice the same path runs with a default
// state, which resets the controls.
void TInet::StaffelDatenLaden()
{
    const int index = ui->cmbStaffel->currentIndex();
    HtmlPlanState s;
    if (index >= 0 && index < static_cast<int>(m_plans.size())) {
        const WaitCursor wait;
        try {
            s = ReadHtmlPlanState(m_plans[static_cast<size_t>(index)].IDNr);
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
        // The kind is read by position: "S3D" is a league with three points and goal difference,
        // while "S2" sets only the league flag, because a missing character compares as not equal.
        // Number and kind come from the list entry, so they are set even if the read failed.
        const QString kind = m_plans[static_cast<size_t>(index)].Typkennung;
        s.PlanNr = m_plans[static_cast<size_t>(index)].IDNr;
        s.IstStaffel = kind.startsWith(QLatin1Char('S'));
        s.MitDreiPunkten = kind.mid(1, 1) == QLatin1String("3");
        s.MitTordifferenz = kind.mid(2, 1) == QLatin1String("D");
    }
    if (!s.IstStaffel) {
        // A cup keeps what the count choices held.
        s.AnzahlAufsteiger = m_state.AnzahlAufsteiger;
        s.AnzahlAbsteiger = m_state.AnzahlAbsteiger;
        s.AnzahlRelegationAuf = m_state.AnzahlRelegationAuf;
        s.AnzahlRelegationAb = m_state.AnzahlRelegationAb;
    }
    s.PlanName = ui->cmbStaffel->currentText();
    s.Season = ui->cmbSpielzeit->currentText();
    const HtmlPlanView v = PlanViewOf(s, Global().HighlightClubNo);

    for (QWidget* w : {static_cast<QWidget*>(ui->cmbAnzAufsteiger), static_cast<QWidget*>(ui->cmbAnzAbsteiger),
                       static_cast<QWidget*>(ui->cmbRelAuf), static_cast<QWidget*>(ui->cmbRelAb),
                       static_cast<QWidget*>(ui->btnAufsteigerSpeichern), static_cast<QWidget*>(ui->chkTabNach),
                       static_cast<QWidget*>(ui->chkSpielNr)})
        w->setEnabled(v.league);
    // The count lists are optional; without them the four boxes keep their entries and choices.
    // The counts come in the order promoted, relegated, promotion play-off, relegation play-off.
    if (v.countItems) {
        fill(ui->cmbAnzAufsteiger, *v.countItems, v.counts[0]);
        fill(ui->cmbAnzAbsteiger, *v.countItems, v.counts[1]);
        fill(ui->cmbRelAuf, *v.countItems, v.counts[2]);
        fill(ui->cmbRelAb, *v.countItems, v.counts[3]);
    }
    if (v.tableCaption1)
        radioItem(ui->chkTabNach, 1)->setText(*v.tableCaption1);
    if (v.tableCaption0)
        radioItem(ui->chkTabNach, 0)->setText(*v.tableCaption0);
    // All four boxes show the same days and differ only in the selected entry.
    fill(ui->cmbSpieltag, v.dayItems, v.von);
    fill(ui->cmbSpieltagBis, v.dayItems, v.bis);
    fill(ui->cmbTagNachVon, v.dayItems, v.nachVon);
    fill(ui->cmbTagNachBis, v.dayItems, v.nachBis);
    ui->cmbSpieltag->setEnabled(v.rangeEnabled);
    ui->cmbSpieltagBis->setEnabled(v.rangeEnabled);
    // Kept in a member because choices() passes it on when the page is composed.
    m_endeEnabled = v.endeEnabled;
    ui->chkEnde->setEnabled(v.endeEnabled);
    fill(ui->cmbVerein, v.clubItems, v.club);
    ui->cmbVerein->setMaxVisibleItems(std::max(1, static_cast<int>(v.clubItems.size())));
    // Replaced only now, since the cup branch above still needs the counts of the previous state.
    m_state = std::move(s);
}

HtmlOptions TInet::options() const
{
    HtmlOptions o;
    o.Ausgabe = radioItemIndex(ui->chkAusgabe);
    // The box is disabled for a cup but keeps its tick, so a disabled box has to count as off.
    o.SpielNr = ui->chkSpielNr->isChecked() && ui->chkSpielNr->isEnabled();
    o.Zeit = ui->chkZeit->isChecked();
    o.Datum = std::max(0, radioItemIndex(ui->chkDatum));
    o.Sort = std::max(0, radioItemIndex(ui->chkSort));
    o.Leerzeile = ui->chkLeerzeile->isChecked();
    o.Geprueft = ui->chkGeprueft->isChecked();
    o.Gitter = ui->chkGitter->isChecked();
    o.Zeilenabstand = ui->TBHoehe->value();
    o.TorVerein = ui->chkTorVerein->isChecked();
    // Slots count from 1: the first club gives 1 and no choice gives 0.
    o.TorVereinSlot = ui->cmbVerein->currentIndex() + 1;
    o.TorVereinName = ui->cmbVerein->currentText();
    return o;
}

// Gathers what decides the content of the page, while options() covers how it is laid out. Days
// count from 1, so the first entry gives 1 and an empty box gives 0.
HtmlChoices TInet::choices() const
{
    HtmlChoices c;
    c.ausgabe = radioItemIndex(ui->chkAusgabe);
    c.von = ui->cmbSpieltag->currentIndex() + 1;
    c.bis = ui->cmbSpieltagBis->currentIndex() + 1;
    c.tableMode = radioItemIndex(ui->chkTabNach);
    c.endeEnabled = m_endeEnabled;
    c.ende = radioItemIndex(ui->chkEnde);
    c.nachVon = ui->cmbTagNachVon->currentText();
    c.nachBis = ui->cmbTagNachBis->currentText();
    c.planAusg = ui->chkPlanAusg->isChecked();
    return c;
}

void TInet::btnVorschauClick()
{
    if (m_plans.empty() || ui->cmbStaffel->currentIndex() < 0) {
        dialogs().warning(QStringLiteral("Keine Staffel vorhanden."));
        return;
    }
    // Has to run before the page is built, because BuildHtmlPage gets the global context and the
    // slider values reach it only through this call.
    btnSpeichernClick();
    const HtmlComposition c = ComposeHtmlPage(choices(), m_state);
    if (!c.errorTitle.isEmpty()) {
        dialogs().error(c.errorText, c.errorTitle);
        return;
    }
    // The error is collected and shown after the block, so that the wait cursor is gone before a
    // message box opens.
    QString error;
    {
        const WaitCursor wait;
        try {
            // Only asks whether the division still exists, as it may have been deleted since it
            // was loaded. The page itself is built from m_state with the counts currently chosen.
            if (!ReadHtmlPlanState(m_state.PlanNr).found) {
                error = QStringLiteral("Die Staffel \"%1\" ist nicht mehr vorhanden.\nEs wurde keine Internetseite erstellt.").arg(m_state.PlanName);
            } else {
                error = WriteHtmlFile(BuildHtmlPage(c, m_state, options(), Global()), HtmlPagePath());
            }
        } catch (const db::DbError& e) {
            error = e.message();
        }
    }
    if (!error.isEmpty()) {
        dialogs().error(error);
        return;
    }
    // Opened only after a successful write, because the preview loads the page from the same path.
    showModal(new THTMLVorschau(this), this);
}

void TInet::btnSpeichernClick()
{
    GlobalContext& g = Global();
    // One number holds both the width and its unit: 90 means 90 percent, 10800 means 800 pixels.
    // Anything above 9999 is read back as pixels.
    g.HtmlTableWidth = ui->TBSeite->value() + (radioItemIndex(ui->chkBreite) == 1 ? 10000 : 0);
    g.HtmlRowHeight = ui->TBHoehe->value();
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TInet::btnAufsteigerSpeichernClick()
{
    try {
        // The box indexes are the counts. The button is enabled for leagues only, so a cup does
        // not get here by a click.
        StorePlaceCounts(m_state.PlanNr, ui->cmbAnzAufsteiger->currentIndex(), ui->cmbAnzAbsteiger->currentIndex(),
                         ui->cmbRelAuf->currentIndex(), ui->cmbRelAb->currentIndex());
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

// ---------------------------------------------------------------- the settings page

void TInet::EinstellungenLaden()
{
    GlobalContext& g = Global();
    // The handler has to be in place before the mode is set, because widthModeChosen gives the
    // width slider its range and value and nothing else in this method does.
    onRadioItemChosen(ui->chkBreite, this, [this](int item) { widthModeChosen(item); });
    setRadioItemIndex(ui->chkBreite, g.HtmlTableWidth > 9999 ? 1 : 0);
    connect(ui->TBSeite, &QSlider::valueChanged, this, [this](int v) { ui->lblPixel->setText(QString::number(v)); });
    // The range comes before the value, which would otherwise be clamped to the old range. A
    // stored height outside 1 to 4 ends at the nearer limit, and the label takes its text from the
    // slider, so it shows the value in force.
    ui->TBHoehe->setRange(1, 4);
    ui->TBHoehe->setValue(g.HtmlRowHeight);
    ui->LbLHoehe->setText(QString::number(ui->TBHoehe->value()));
    connect(ui->TBHoehe, &QSlider::valueChanged, this, [this](int v) { ui->LbLHoehe->setText(QString::number(v)); });
    ui->TBSeite->setPageStep(10);
    showPicture();

    // Ties a colour button to its setting through a pointer to member, so one loop can connect all
    // of them. A new colour needs only another entry in the table.
    struct Panel {
        QToolButton* panel;
        int GlobalContext::*setting;
    };
    const Panel panels[] = {
        {ui->PnlSHG, &GlobalContext::HtmlPageBg},           {ui->PnlSTitelHG, &GlobalContext::HtmlTitleBg},
        {ui->PnlSTitelSF, &GlobalContext::HtmlTitle1Color}, {ui->PnlSpTitelHG, &GlobalContext::HtmlTitle2Bg},
        {ui->PnlSpTitelSF, &GlobalContext::HtmlTitle2Color}, {ui->PnlSpSpalteHG, &GlobalContext::HtmlColumnBg},
        {ui->PnlSpSpalteSF, &GlobalContext::HtmlColumnColor}, {ui->PnlSpDatenHG, &GlobalContext::HtmlDataBg},
        {ui->PnlSpDatenSF, &GlobalContext::HtmlDataColor},   {ui->PnlTTitelHG, &GlobalContext::HtmlTableTitleBg},
        {ui->PnlTTitelSF, &GlobalContext::HtmlTableTitleColor}, {ui->PnlTSpalteHG, &GlobalContext::HtmlTableColumnBg},
        {ui->PnlTSpalteSF, &GlobalContext::HtmlTableColumnColor}, {ui->PnlTDatenHG, &GlobalContext::HtmlTableDataBg},
        {ui->PnlTDatenSF, &GlobalContext::HtmlTableDataColor}, {ui->PnlAufHG, &GlobalContext::HtmlPromotedBg},
        {ui->PnlAufSF, &GlobalContext::HtmlPromotedColor},   {ui->PnlAbHG, &GlobalContext::HtmlRelegatedBg},
        {ui->PnlAbSF, &GlobalContext::HtmlRelegatedColor},   {ui->PnlRelAufHG, &GlobalContext::HtmlPromotionPlayoffBg},
        {ui->PnlRelAufSF, &GlobalContext::HtmlPromotionPlayoffColor}, {ui->PnlRelAbHG, &GlobalContext::HtmlRelegationPlayoffBg},
        {ui->PnlRelAbSF, &GlobalContext::HtmlRelegationPlayoffColor}, {ui->PnlEigHG, &GlobalContext::HtmlOwnClubBg},
        {ui->PnlEigSF, &GlobalContext::HtmlOwnClubColor},
    };
    for (const Panel& p : panels) {
        // The pairs are kept in a member so that showPanels can repaint every button after colours
        // were copied.
        m_panels.emplace_back(p.panel, p.setting);
        // The entry is captured by value, since the table is local and gone when the button is
        // clicked. The flags and sizes below are captured the same way for the same reason.
        connect(p.panel, &QToolButton::clicked, this, [this, p] { chooseColour(p.panel, p.setting); });
    }
    showPanels();

    struct Flag {
        QCheckBox* box;
        bool GlobalContext::*setting;
    };
    const Flag flags[] = {{ui->chkSHGTrans, &GlobalContext::HtmlPageTransparent},
                          {ui->chkSTitelHGTrans, &GlobalContext::HtmlTitleTransparent},
                          {ui->chkSpTitelTrans, &GlobalContext::HtmlTitle2Transparent},
                          {ui->chkSpSpalteTrans, &GlobalContext::HtmlColumnTransparent},
                          {ui->chkSpDatenTrans, &GlobalContext::HtmlDataTransparent}};
    for (const Flag& f : flags) {
        // Set before the handler is connected, so loading does not write back into the settings.
        f.box->setChecked(g.*f.setting);
        connect(f.box, &QCheckBox::toggled, this, [f](bool on) { Global().*f.setting = on; });
    }

    struct Size {
        QComboBox* combo;
        int GlobalContext::*setting;
    };
    const Size sizes[] = {{ui->cmbSTitelSG, &GlobalContext::HtmlTitle1Size},
                          {ui->cmbSpTitelSG, &GlobalContext::HtmlTitle2Size},
                          {ui->cmbSpSpalteSG, &GlobalContext::HtmlColumnSize},
                          {ui->cmbSpDatenSG, &GlobalContext::HtmlDataSize}};
    for (const Size& s : sizes) {
        s.combo->setCurrentIndex(sizeIndex(g.*s.setting));
        // Changes the setting in memory only; it is stored with the next SaveSettings call, as are
        // the flags and the colours.
        connect(s.combo, &QComboBox::activated, this, [s](int i) { Global().*s.setting = i + 8; });
    }

    using P = std::pair<int GlobalContext::*, int GlobalContext::*>;
    connect(ui->SpeedButton1, &QPushButton::clicked, this, [this] {
        // In each pair the first setting is the target and the second the source: the own club
        // takes the background and text colour of the data rows.
        copyColours({P{&GlobalContext::HtmlOwnClubBg, &GlobalContext::HtmlDataBg}, P{&GlobalContext::HtmlOwnClubColor, &GlobalContext::HtmlDataColor}});
    });
    connect(ui->SpeedButton2, &QPushButton::clicked, this, [this] {
        copyColours({P{&GlobalContext::HtmlTableTitleBg, &GlobalContext::HtmlTitle2Bg},
                     P{&GlobalContext::HtmlTableTitleColor, &GlobalContext::HtmlTitle2Color},
                     P{&GlobalContext::HtmlTableColumnBg, &GlobalContext::HtmlColumnBg},
                     P{&GlobalContext::HtmlTableColumnColor, &GlobalContext::HtmlColumnColor},
                     P{&GlobalContext::HtmlTableDataBg, &GlobalContext::HtmlDataBg},
                     P{&GlobalContext::HtmlTableDataColor, &GlobalContext::HtmlDataColor}});
    });
    connect(ui->SpeedButton3, &QPushButton::clicked, this, [this] {
        // Gives all four place groups the look of ordinary data rows, first the backgrounds, then
        // the text colours.
        copyColours({P{&GlobalContext::HtmlPromotedBg, &GlobalContext::HtmlDataBg}, P{&GlobalContext::HtmlRelegatedBg, &GlobalContext::HtmlDataBg},
                     P{&GlobalContext::HtmlPromotionPlayoffBg, &GlobalContext::HtmlDataBg},
                     P{&GlobalContext::HtmlRelegationPlayoffBg, &GlobalContext::HtmlDataBg},
                     P{&GlobalContext::HtmlPromotedColor, &GlobalContext::HtmlDataColor},
                     P{&GlobalContext::HtmlRelegatedColor, &GlobalContext::HtmlDataColor},
                     P{&GlobalContext::HtmlPromotionPlayoffColor, &GlobalContext::HtmlDataColor},
                     P{&GlobalContext::HtmlRelegationPlayoffColor, &GlobalContext::HtmlDataColor}});
    });
    connect(ui->btnHGrund, &QPushButton::clicked, this, [this] { btnHGrundClick(); });
    connect(ui->btnHBildLoeschen, &QPushButton::clicked, this, [this] { btnHBildLoeschenClick(); });
}

void TInet::showPanels()
{
    for (const auto& [panel, setting] : m_panels)
        setPanelColour(panel, db::colorFromNumber(Global().*setting));
}

void TInet::chooseColour(QToolButton* panel, int GlobalContext::*setting)
{
    const QColor c = chooseColourOf(this, panelColour(panel));
    // A cancelled colour dialog returns an invalid colour, and the setting stays as it was.
    if (!c.isValid())
        return;
    Global().*setting = static_cast<int>(db::numberFromColor(c));
    setPanelColour(panel, c);
}

// Copies pair by pair, so a source that was the target of an earlier pair would pass on its new
// value. In the three lists used here no source is also a target, so their order does not matter.
void TInet::copyColours(const std::vector<std::pair<int GlobalContext::*, int GlobalContext::*>>& pairs)
{
    GlobalContext& g = Global();
    for (const auto& [to, from] : pairs)
        g.*to = g.*from;
    showPanels();
}

void TInet::widthModeChosen(int item)
{
    GlobalContext& g = Global();
    // Setting the range can clamp the value and emit valueChanged with a number from the other
    // unit. The label is therefore written by hand in both branches.
    const QSignalBlocker block(ui->TBSeite);
    if (item == 1) {
        ui->TBSeite->setRange(500, 1200);
        ui->Label3->setText(QStringLiteral("Breite der Tabelle in Pixel"));
        // A percentage such as 90 has no meaning in pixels, so the switch starts at 800 pixels. A
        // stored 10950 is kept and shown as 950.
        if (g.HtmlTableWidth < 10000)
            g.HtmlTableWidth = 10800;
        ui->TBSeite->setValue(g.HtmlTableWidth - 10000);
        ui->lblPixel->setText(QString::number(g.HtmlTableWidth - 10000));
    } else {
        ui->TBSeite->setRange(60, 100);
        // Coming from pixels, 10800 is far above 100 and becomes 90 percent. The earlier
        // percentage is not remembered, so switching to pixels and back always ends at 90.
        if (g.HtmlTableWidth > 100 || g.HtmlTableWidth < 60)
            g.HtmlTableWidth = 90;
        ui->Label3->setText(QStringLiteral("Breite der Tabelle in Prozent der sichtbaren Internetseite"));
        ui->TBSeite->setValue(g.HtmlTableWidth);
        ui->lblPixel->setText(QString::number(g.HtmlTableWidth));
    }
}

void TInet::showPicture()
{
    const QString name = Global().HtmlBgPicture;
    // Folder and name are joined without a separator, so HtmlDir has to end with one. An empty
    // name, a missing file and an unreadable picture all give a null pixmap and end in the same
    // text.
    const QPixmap picture = name.isEmpty() ? QPixmap() : QPixmap(Global().HtmlDir + name);
    if (picture.isNull()) {
        ui->Image1->setPixmap(QPixmap());
        ui->Image1->setText(QStringLiteral("kein Bild"));
        return;
    }
    // Fits the picture into 160 by 90 without distortion: 1600 by 400 is shown as 160 by 40, and
    // 800 by 800 as 90 by 90.
    ui->Image1->setPixmap(picture.scaled(QSize(160, 90), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TInet::btnHGrundClick()
{
    const QString file = choosePicture(this);
    if (file.isEmpty())
        return;
    const PictureChoice choice = TakeBackgroundPicture(file);
    if (!choice.error.isEmpty()) {
        dialogs().error(choice.error);
        return;
    }
    // Stores the name returned by TakeBackgroundPicture and not the chosen path, because
    // showPicture looks for it in the HTML folder. After an error the previous picture stays set.
    Global().HtmlBgPicture = choice.name;
    showPicture();
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TInet::btnHBildLoeschenClick()
{
    // Forgets only the name and leaves the picture file alone. Unlike a newly chosen picture this
    // is not stored at once, but with the next save, tab change or preview.
    Global().HtmlBgPicture.clear();
    showPicture();
}

} // namespace vnx::ui
