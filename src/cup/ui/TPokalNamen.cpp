/*
 * Edits the loaded cup's own data: the fields are filled from the globals and the stored cup
 * record, and Speichern collects them into one CupData for the store. The club combo is the
 * working copy of the club names: its item text holds the name, its item data the slot number, and
 * takeClubName moves the typed text into it. The focus-out handlers run through eventFilter and
 * once more from Speichern. The globals and the editor behind the dialog change only after the
 * store has succeeded.
 */
#include "cup/ui/TPokalNamen.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "plans/edit/data/DivisionData.h"
#include "plans/edit/print/FixturePrint.h"
#include "plans/edit/ui/FixtureEditorHost.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/WholeValues.h"
#include "ui_TPokalNamen.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace vnx::ui {

TPokalNamen::TPokalNamen(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TPokalNamen>())
{
    ui->setupUi(this);
    setProperty("helpContext", 34);
    GlobalContext& g = Global();
    // A database error in this block leaves the fields not yet reached empty. The dialog still
    // opens after the message, with its handlers connected below.
    try {
        if (auto c = cup::ReadCupData(g.CurrentPlanID))
            m_stored = *c;
        ui->Edit1->setText(g.CurrentPlanName);
        // Slots count from 1, so entry 0 of PlanClubs is skipped; the second bound keeps the loop
        // inside the vector when the club count exceeds it.
        for (int s = 1; s <= g.CurrentClubCount && s < int(g.PlanClubs.size()); ++s)
            ui->cmbVereine->addItem(g.PlanClubs[size_t(s)].Name, s);
        ui->cmbVereine->setCurrentIndex(ui->cmbVereine->count() ? 0 : -1);
        ui->Edit2->setText(ui->cmbVereine->currentText());
        ui->Edit3->setText(QString::number(m_stored.duration));
        for (const LeaderEntry& e : DivisionLeaderEntries(g.CurrentPlanID, g.CurrentDivisionLeader))
            ui->cmbStaffelleiter->addItem(e.text, e.key);
        ui->cmbStaffelleiter->setCurrentIndex(ui->cmbStaffelleiter->count() ? 0 : -1);
        m_storedCode = m_stored.code;
        ui->edStaffelkennung->setText(m_stored.code);
        QStringList seasons = DivisionSeasonList();
        // A season outside the list is offered too, so it is shown and kept.
        if (!g.CurrentSeason.isEmpty() && !seasons.contains(g.CurrentSeason))
            seasons.prepend(g.CurrentSeason);
        ui->cmbSpielzeit->addItems(seasons);
        // An empty current season that the list lacks gives index -1, which leaves the combo
        // without a selection.
        ui->cmbSpielzeit->setCurrentIndex(int(seasons.indexOf(g.CurrentSeason)));
        ui->lstRunde->addItems(m_stored.roundNames);
        if (ui->lstRunde->count()) {
            // The row handler is connected further down, so the first round's name has to be put
            // into the edit by hand.
            ui->lstRunde->setCurrentRow(0);
            ui->edBezeichnung->setText(ui->lstRunde->item(0)->text());
        }
        ui->cmbAltersklasse->addItems({"", "Senioren", "A - Junioren", "B - Junioren", "C - Junioren", "D - Junioren", "E - Junioren",
                                       "F - Junioren", "G - Junioren"});
        // A stored value outside the nine entries is pulled to the nearest end: 12 selects index 8
        // and would be saved as 8.
        ui->cmbAltersklasse->setCurrentIndex(std::clamp(m_stored.ageClass, 0, 8));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    const auto digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    ui->Edit3->setValidator(digits);
    ui->edStaffelkennung->setValidator(digits);
    ui->Edit2->installEventFilter(this);
    ui->edStaffelkennung->installEventFilter(this);

    connect(ui->cmbVereine, &QComboBox::activated, this, [this] { ui->Edit2->setText(ui->cmbVereine->currentText()); });
    connect(ui->Edit2, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t.contains(QLatin1Char('"')))
            rewriteTyped(ui->Edit2, cup::CupClubName(t));
    });
    connect(ui->Edit2, &QLineEdit::returnPressed, this, [this] { ui->Edit3->setFocus(); });
    connect(ui->lstRunde, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            ui->edBezeichnung->setText(ui->lstRunde->item(row)->text());
    });
    // textEdited fires for typing but not for setText, so choosing another round does not write
    // back into the list.
    connect(ui->edBezeichnung, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (QListWidgetItem* it = ui->lstRunde->currentItem())
            it->setText(t);
    });
    connect(ui->btnSpeichern, &QToolButton::clicked, this, [this] {
        if (Speichern())
            accept();
    });
    connect(ui->btnEnde, &QToolButton::clicked, this, &QDialog::reject);
    connect(ui->btnHilfe, &QToolButton::clicked, this, [] { ShowHelpTopic(34); });
}

TPokalNamen::~TPokalNamen() = default;

// Leaving the edit runs this while the old club is still selected, so the text lands on the club
// it was typed for before another choice reloads the edit.
void TPokalNamen::takeClubName()
{
    const int i = ui->cmbVereine->currentIndex();
    if (i >= 0)
        ui->cmbVereine->setItemText(i, cup::CupClubName(ui->Edit2->text()));
}

// On leaving the field an unchanged code passes at once and "0000" is refused with a message. On
// saving both shortcuts are skipped, so even an unchanged code goes through CheckPlanCode. The
// padded code is written into the field because Speichern reads it from there.
bool TPokalNamen::checkCode(bool onSave)
{
    const QString text = ui->edStaffelkennung->text().trimmed();
    if (!onSave && text == m_storedCode)
        return true;
    if (!onSave && text == QLatin1String("0000")) {
        dialogs().warning(QStringLiteral("Geben Sie eine Staffelkennung ein !"), QStringLiteral("Staffelkennung"));
        return false;
    }
    const QString code = PadCode(text);
    ui->edStaffelkennung->setText(code);
    return CheckPlanCode(code, Global().CurrentSeason);
}

bool TPokalNamen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == ui->Edit2)
            takeClubName();
        else if (watched == ui->edStaffelkennung && !checkCode(false))
            ui->edStaffelkennung->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

bool TPokalNamen::Speichern()
{
    // Tool buttons take no focus: the leaving handlers run here.
    takeClubName();
    if (!checkCode(true)) {
        ui->edStaffelkennung->setFocus();
        return false;
    }
    GlobalContext& g = Global();
    cup::CupData c;
    c.name = ui->Edit1->text().trimmed();
    c.season = ui->cmbSpielzeit->currentText();
    c.code = ui->edStaffelkennung->text();
    c.duration = ui->Edit3->text().toInt();
    c.leader = ui->cmbStaffelleiter->currentText();
    c.leaderKey = ui->cmbStaffelleiter->currentData().toString();
    // The combo has index -1 when loading stopped before its entries were added; that is stored as
    // 0.
    c.ageClass = std::max(0, ui->cmbAltersklasse->currentIndex());
    for (int i = 0; i < ui->lstRunde->count(); ++i)
        c.roundNames << ui->lstRunde->item(i)->text();
    // Names nobody edited come straight from PlanClubs, so they pass CupClubName here as well.
    for (int i = 0; i < ui->cmbVereine->count(); ++i)
        c.clubs.push_back({ui->cmbVereine->itemData(i).toInt(), cup::CupClubName(ui->cmbVereine->itemText(i))});
    try {
        cup::StoreCupData(g.CurrentPlanID, c, g.CurrentSeason);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    // A blank season leaves both season globals as they were.
    if (!c.season.trimmed().isEmpty()) {
        g.CurrentSeason = c.season;
        g.LoadedPlanSeason = c.season;
    }
    g.CurrentPlanName = c.name;
    g.CurrentDivisionLeader = c.leader;
    for (const auto& [slot, name] : c.clubs)
        if (slot > 0 && slot < int(g.PlanClubs.size()))
            g.PlanClubs[size_t(slot)].Name = name;
    ShowLoadedPlanOnMainWindow(this);
    // The parent need not be an editor; the cast then gives null and nothing is refreshed. The
    // plan name must already be in the globals, as the heading is read from there.
    if (g.PlanDataFromEditor)
        if (auto* editor = dynamic_cast<FixtureEditorHost*>(parentWidget())) {
            editor->Label1()->setText(g.CurrentPlanName);
            editor->refillSearchCombos();
            editor->TagAnzeigen();
        }
    return true;
}

} // namespace vnx::ui
