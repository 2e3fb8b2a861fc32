/*
 * Changes which master players count as active, for all of them at once or from the players found
 * in division lists or match reports. The season box drives the button texts and the division
 * counts, and an empty season string stands for every season. Both writing paths read the master
 * counts again afterwards, so the labels follow the database. The lock is read once in the
 * constructor and stops both writing paths, while counting stays possible. Database errors are
 * caught where the calls are made and shown in a dialog.
 */
#include "masterdata/ui/TSaisonwechsel.h"

#include "core/Global.h"
#include "masterdata/SeasonChange.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "ui_TSaisonwechsel.h"

#include <QGuiApplication>

namespace vnx::ui {

namespace {
// Stands at index 0 of the season box; chosenSeason() relies on that position, not on this text.
const QString kAllSeasons = QStringLiteral("alle Spielzeiten");
}

TSaisonwechsel::TSaisonwechsel(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSaisonwechsel>())
{
    ui->setupUi(this);
    // The players lock binds every writer of player master data; counts still show.
    m_locked = (Global().LockedMasterPages & 8) != 0;
    ui->lblGesperrt->setVisible(m_locked);
    // btnEnde is left out so that a locked window can still be closed. setAll and
    // SetActiveFromDivisions test m_locked again themselves.
    for (QPushButton* b : {ui->btnAktiv, ui->btnAktivLoeschen, ui->btnStaffel, ui->btnBericht})
        b->setEnabled(!m_locked);
    connect(ui->btnAktiv, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(ui->btnAktivLoeschen, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(ui->btnStaffel, &QPushButton::clicked, this, [this] { SetActiveFromDivisions(false); });
    connect(ui->btnBericht, &QPushButton::clicked, this, [this] { SetActiveFromDivisions(true); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::close);
    ui->PB->setValue(0);

    QStringList seasons;
    // After an error the list is still empty, so a failed read takes the same branch as a database
    // without seasons: box disabled, texts for all seasons.
    try {
        seasons = planSeasons();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (seasons.isEmpty()) {
        ui->cmbSpielzeit->setEnabled(false);
        ui->lblStaffelText->setText(QStringLiteral("Alle in den Staffeldaten gespeicherte Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
        ui->lblBerichtText->setText(QStringLiteral("Alle in Spielberichte übernommene Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
    } else {
        ui->cmbSpielzeit->addItem(kAllSeasons);
        ui->cmbSpielzeit->addItems(seasons);
        // Index 1 is the first entry from planSeasons(), because index 0 means all seasons. The
        // signal is connected only after this; connected earlier, filling the box would already
        // run the count queries, so the first seasonChanged() is called by hand.
        ui->cmbSpielzeit->setCurrentIndex(1);
        seasonChanged();
        connect(ui->cmbSpielzeit, &QComboBox::currentIndexChanged, this, [this] { seasonChanged(); });
    }
    ShowMasterCounts();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TSaisonwechsel::~TSaisonwechsel() = default;

QString TSaisonwechsel::chosenSeason() const
{
    // Index 0 (all seasons) and index -1 (an empty box) both give an empty string.
    return ui->cmbSpielzeit->currentIndex() > 0 ? ui->cmbSpielzeit->currentText() : QString();
}

void TSaisonwechsel::seasonChanged()
{
    const QString season = chosenSeason();
    if (season.isEmpty()) {
        ui->lblStaffelText->setText(QStringLiteral("Alle in den Staffeldaten gespeicherte Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
        ui->lblBerichtText->setText(QStringLiteral("Alle in Spielberichte übernommene Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
    } else {
        ui->lblStaffelText->setText(QStringLiteral("Alle für die Spielzeit ") + season
                                    + QStringLiteral(" in den Staffeldaten gespeicherte Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
        ui->lblBerichtText->setText(QStringLiteral("Alle für die Spielzeit ") + season
                                    + QStringLiteral(" in Spielberichte übernommene Spieler in den Spieler-Stammdaten auf AKTIV setzen"));
    }
    ShowDivisionCounts();
}

void TSaisonwechsel::ShowDivisionCounts()
{
    const QString season = chosenSeason();
    const QString text = season.isEmpty() ? kAllSeasons : season;
    // One try covers both counts: if the first query fails, the second label is not updated
    // either.
    try {
        ui->lblStaffel->setText(QString::number(countSeasonPlayers(ActiveSource::DivisionLists, season))
                                + QStringLiteral(" Spieler in den Staffeldaten (") + text + QStringLiteral(")"));
        ui->lblBericht->setText(QString::number(countSeasonPlayers(ActiveSource::MatchReports, season))
                                + QStringLiteral(" Spieler in den Spielberichten (") + text + QStringLiteral(")"));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TSaisonwechsel::ShowMasterCounts()
{
    try {
        const MasterActiveCounts c = masterActiveCounts();
        ui->lblStamm->setText(QString::number(c.total) + QStringLiteral(" Spieler in den Stammdaten"));
        ui->lblStammAktiv->setText(QString::number(c.active) + QStringLiteral(" Spieler als AKTIV gekennzeichnet"));
        ui->lblStammNichtAktiv->setText(QString::number(c.inactive) + QStringLiteral(" Spieler als NICHT AKTIV gekennzeichnet"));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TSaisonwechsel::setAll(bool active)
{
    // Holds the lock even if a caller other than the disabled button gets here.
    if (m_locked)
        return;
    const QString last = active ? QStringLiteral("Sollen alle in den Stammdaten erfassten Spieler als AKTIV gekennzeichnet werden?")
                                : QStringLiteral("Sollen alle in den Stammdaten erfassten Spieler als NICHT AKTIV gekennzeichnet werden?");
    const QString text = QStringLiteral("VORSICHT!\n\nDieser Vorgang kann nicht rückgängig gemacht werden.\n\n"
                                        "Führen Sie zur Sicherheit eine Datensicherung der Stammdaten durch.\n\n")
        + last + QStringLiteral("\n");
    if (dialogs().warningQuestion(text, false, QStringLiteral("Saisonwechsel"))) {
        try {
            SetAllPlayersActive(active);
        } catch (const db::DbError& e) {
            dialogs().error(e.message());
        }
    }
    // Runs after a refusal or an error too, so the labels show what is really stored.
    ShowMasterCounts();
}

void TSaisonwechsel::SetActiveFromDivisions(bool reports)
{
    if (m_locked)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The vnx:: prefix is needed: inside this class the bare name finds the member function.
        // The callback keeps the last painted percentage in shown, which starts at -1 so that the
        // first call paints even at 0 %.
        vnx::SetActiveFromDivisions(reports ? ActiveSource::MatchReports : ActiveSource::DivisionLists, chosenSeason(),
                                    [this, shown = -1](int done, int total) mutable {
                                        // The run holds the event loop: the bar is painted here,
                                        // at each whole percent, or it would show 0 % throughout.
                                        ui->PB->setMaximum(total);
                                        ui->PB->setValue(done);
                                        // Whole-number division limits the repaints: with a total
                                        // of 400, done 1 to 3 give 0 and done 4 gives 1, which
                                        // paints once. A total of 0 would otherwise divide by
                                        // zero.
                                        const int percent = total > 0 ? done * 100 / total : 0;
                                        if (percent != shown) {
                                            shown = percent;
                                            ui->PB->repaint();
                                        }
                                    });
    } catch (const db::DbError& e) {
        // Override cursors are stacked, so each exit restores exactly once. Here it comes before
        // the dialog, which would otherwise appear under the wait cursor.
        QGuiApplication::restoreOverrideCursor();
        ui->PB->setValue(0);
        dialogs().error(e.message());
        return;
    }
    ui->PB->setValue(0);
    ShowMasterCounts();
    QGuiApplication::restoreOverrideCursor();
}

} // namespace vnx::ui
