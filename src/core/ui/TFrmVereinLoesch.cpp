/*
 * Removes one club from the loaded division and prints the list of withdrawn clubs. The
 * constructor reads the club slots into m_slots and fills the club list; the position in that list
 * plus one is the slot number handed to the removal. A removal returns new slots, after which the
 * list is rebuilt from the global context, so the dialog can stay open for the next club. The
 * print depends only on the chosen season.
 */
#include "core/ui/TFrmVereinLoesch.h"
#include "platform/ui/Modal.h"

#include "core/Global.h"
#include "core/Routines.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TFrmVereinLoesch.h"

#include <QGuiApplication>
#include <QPushButton>

namespace vnx::ui {

namespace {
const QString kTitle = QStringLiteral("Verein aus Staffel löschen");
}

TFrmVereinLoesch::TFrmVereinLoesch(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFrmVereinLoesch>())
{
    ui->setupUi(this);
    connect(ui->btnLoeschen, &QPushButton::clicked, this, &TFrmVereinLoesch::btnLoeschenClick);
    connect(ui->btnDruck, &QPushButton::clicked, this, &TFrmVereinLoesch::btnDruckClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(300); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->VCombo, &QComboBox::currentIndexChanged, this, [this] { ui->lblVerein->setText(ui->VCombo->currentText()); });

    const GlobalContext& g = Global();
    QStringList seasons;
    // One try block covers both reads: if the slots fail, the seasons stay empty too, and the
    // dialog still opens with the entry for all seasons.
    try {
        m_slots = ReadRemovalSlots(g.CurrentPlanID, g.CurrentClubCount);
        seasons = WithdrawnListSeasons();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->cmbSpielzeit->addItem(QStringLiteral("alle Spielzeiten"));
    ui->cmbSpielzeit->addItems(seasons);
    // The first real season is preselected when there is one; otherwise only entry 0, all seasons,
    // is left.
    ui->cmbSpielzeit->setCurrentIndex(ui->cmbSpielzeit->count() >= 2 ? 1 : 0);

    QStringList names;
    // Slots count from 1, element 0 is skipped. A slot beyond the vector still gets an empty
    // entry, because dropping it would shift the later names and break the link between list
    // position and slot number.
    for (int k = 1; k <= g.CurrentClubCount; ++k)
        names << (k < int(m_slots.size()) ? m_slots[size_t(k)].Name : QString());
    fillClubs(names);
}

TFrmVereinLoesch::~TFrmVereinLoesch() = default;

void TFrmVereinLoesch::fillClubs(const QStringList& names)
{
    QComboBox* combo = ui->VCombo;
    combo->clear();
    combo->addItems(names);
    combo->setMaxVisibleItems(std::max(1, int(names.size())));
    combo->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Set directly as well, since an index that does not change sends no signal to the label.
    ui->lblVerein->setText(combo->currentText());
    ui->P1->setValue(0);
}

void TFrmVereinLoesch::btnLoeschenClick()
{
    GlobalContext& g = Global();
    // Refused at the minimum itself, because the removal takes one more club away: with the 3 of
    // the message, a division of 4 may still lose one, a division of 3 may not.
    if (g.CurrentClubCount <= MinClubsAfterRemoval) {
        dialogs().error(QStringLiteral("In dieser Staffel spielen nur noch 3 Mannschaften.\n\n"
                                       "Es kann kein weiterer Verein aus der Staffel gelöscht werden!"),
                        kTitle);
        return;
    }
    // The third entry has index 2 and means slot 3. Without a selection the index is -1, n becomes
    // 0 and nothing happens.
    const int n = ui->VCombo->currentIndex() + 1;
    if (n < 1)
        return;
    if (!dialogs().question(QStringLiteral("VORSICHT: Das Löschen eines Vereins kann nicht rückgängig gemacht werden.\n\n"
                                           "Alle in dieser Staffel erfaßten Daten dieses Vereins gehen verloren !\n\n\n"
                                           "Soll der Verein ")
                                + UpperCaseName(ui->lblVerein->text()) + QStringLiteral(" aus der Staffel gelöscht werden ???"),
                            false, kTitle))
        return;

    try {
        // Override cursors form a stack, so each set needs one restore. Both the normal path and
        // the error path restore it, the latter before the message box so that the box shows the
        // normal cursor.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The assignment takes place only when the call returns; the callback moves the progress
        // bar meanwhile.
        m_slots = RemoveClubFromDivision(n, ui->edGrund->text(), m_slots, [this](int s) { ui->P1->setValue(s); });
        QGuiApplication::restoreOverrideCursor();
    } catch (const db::DbError& e) {
        QGuiApplication::restoreOverrideCursor();
        dialogs().error(e.message());
        return;
    }

    QStringList names;
    // g is a reference, so the club count is read anew here, after the removal. The names now come
    // from the context's clubs, again counted from 1 with empty entries for gaps.
    for (int k = 1; k <= g.CurrentClubCount; ++k)
        names << (k < int(g.PlanClubs.size()) ? g.PlanClubs[size_t(k)].Name : QString());
    // fillClubs sets the bar to 0; its last value is kept and put back so that it still shows
    // behind the closing message.
    const int progress = ui->P1->value();
    fillClubs(names);
    ui->edGrund->clear(); // the reason belonged to this club
    ui->P1->setValue(progress);
    // The keys back on the list of clubs the removal acted on, not in the reason beside it.
    giveFocusBack(ui->VCombo);
    dialogs().information(QStringLiteral("Der Verein wurde vollständig aus der Staffel gelöscht.\n\n"
                                         "Alle Tabellen dieser Staffel wurden neu berechnet.\n\n"
                                         "Hinweis: Führen Sie ein Komprimierung der Staffeldaten durch."),
                          kTitle);
}

void TFrmVereinLoesch::btnDruckClick()
{
    // Entry 0 stands for all seasons, and a missing selection (-1) is treated the same way; from
    // index 1 on the text of the entry names the season.
    const bool all = ui->cmbSpielzeit->currentIndex() <= 0;
    runReport(WithdrawnClubsPrintRequest(all ? QString() : ui->cmbSpielzeit->currentText()), this);
}

} // namespace vnx::ui
