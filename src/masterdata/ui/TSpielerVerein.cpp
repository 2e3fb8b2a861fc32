/*
 * Offers the districts of the Kreise table, preceded by an entry for all of them, and prints the
 * players-per-club report for the district and display choice set at the moment btnDrucken is
 * clicked.
 */
#include "masterdata/ui/TSpielerVerein.h"

#include "core/Global.h"
#include "masterdata/MasterPrints.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportRunner.h"
#include "ui_TSpielerVerein.h"

#include <QGuiApplication>

namespace vnx::ui {

TSpielerVerein::TSpielerVerein(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSpielerVerein>())
{
    ui->setupUi(this);
    ui->cmbKreis->clear();
    ui->cmbKreis->addItem(QStringLiteral("alle Kreise"));
    // valueList runs parallel to the items, so each addItem needs its value appended in the same
    // step, or names and numbers no longer line up by index. The value -1 belongs to "alle
    // Kreise".
    ui->cmbKreis->valueList() << QStringLiteral("-1");
    try {
        QSqlQuery q = db::exec(db::connection(Global().MasterDataDir),
                               QStringLiteral("SELECT \"Nummer\", \"Name\" FROM \"Kreise\" ORDER BY \"Name\" COLLATE DE"));
        while (q.next()) {
            ui->cmbKreis->addItem(q.value(1).toString());
            ui->cmbKreis->valueList() << q.value(0).toString();
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    ui->cmbKreis->setCurrentIndex(0);
    connect(ui->btnDrucken, &QPushButton::clicked, this, [this] { btnDruckenClick(); });
    connect(ui->btnSchliessen, &QPushButton::clicked, this, &QDialog::close);
}

TSpielerVerein::~TSpielerVerein() = default;

void TSpielerVerein::btnDruckenClick()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A negative index from radioItemIndex is raised to 0, so the print then uses the first
    // choice.
    const report::ReportRequest r =
        masterdata::PlayersPerClubPrint(std::max(0, radioItemIndex(ui->RGAnzeige)), ui->cmbKreis->Actual());
    QGuiApplication::restoreOverrideCursor();
    runReport(r, this);
}

} // namespace vnx::ui
