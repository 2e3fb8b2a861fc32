/*
 * Fills the form from the match handed in, checks date and then time on saving, and writes both
 * through StoreMatchDateTime. The caller's storedDate and storedTime are set after the write has
 * succeeded, just before the dialog is accepted. Leaving without saving goes through one question,
 * which btnEndeClick asks and reject reuses.
 */
#include "referees/ui/TSRTermin.h"

#include "plans/edit/CrossDivisionViews.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/MonthCalendar.h"
#include "ui_TSRTermin.h"

namespace vnx::ui {

TSRTermin::TSRTermin(const TerminMatch& match, QWidget* parent, const QDate& today)
    : QDialog(parent), ui(std::make_unique<Ui::TSRTermin>()), m_match(match)
{
    ui->setupUi(this);
    ui->lblStaffel->setText(match.planName);
    ui->lblSpielNr->setText(match.shownNo);
    ui->lblSpiel->setText(match.match);
    for (QLabel* l : {ui->lblStaffel, ui->lblSpielNr, ui->lblSpiel})
        l->setTextFormat(Qt::PlainText);
    // The match's own date wins, then the first date of the listed matches, then today. A match
    // without a date in a list starting on 5 March opens with 5 March.
    ui->edDatum->setDate(match.date.isValid() ? match.date : match.otherDate.isValid() ? match.otherDate : today);
    ui->edZeit->setText(!match.time.isEmpty() ? match.time : match.otherTime);
    connect(ui->edDatum->lineEdit(), &QLineEdit::returnPressed, ui->edZeit, [this] { ui->edZeit->setFocus(); });
    connect(ui->edZeit, &QLineEdit::returnPressed, this, [this] { ui->edDatum->lineEdit()->setFocus(); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TSRTermin::btnSpeichernClick);
    connect(ui->btnEnde, &QPushButton::clicked, this, &TSRTermin::btnEndeClick);
    ui->edDatum->lineEdit()->setFocus();
}

TSRTermin::~TSRTermin() = default;

void TSRTermin::btnSpeichernClick()
{
    const QDate date = ui->edDatum->date();
    if (!date.isValid()) {
        dialogs().warning(QStringLiteral("Bitte geben Sie ein gültiges Datum ein !"), QStringLiteral("Spiel terminieren"));
        ui->edDatum->lineEdit()->setFocus();
        return;
    }
    if (!ui->edZeit->check())
        return;
    const QString time = ui->edZeit->text();
    // A failed write leaves the dialog open with the input intact and m_date and m_time unset.
    try {
        StoreMatchDateTime(m_match.planId, m_match.matchNo, date, time);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    m_date = date;
    m_time = time;
    accept();
}

void TSRTermin::btnEndeClick()
{
    const bool keepOpen = dialogs().warningQuestion(
        QStringLiteral("Wenn Sie für dieses Spiel keinen Termin angeben, können verschiedene Überprüfungen nicht durchgeführt werden.\n\n"
                       "Spiele ohne Termin werden in Ausdrucken (Schiedsrichtereinsätze, Statistiken) nicht berücksichtigt !\n\n\n"
                       "Möchten Sie für dieses Spiel einen Termin erfassen ?"),
        true, QStringLiteral("Spiel terminieren"));
    if (!keepOpen)
        QDialog::reject();
}

// Escape arrives here, so it asks the same question as the button; btnEndeClick must call
// QDialog::reject by its qualified name, or the two would call each other without end.
void TSRTermin::reject()
{
    btnEndeClick();
}

} // namespace vnx::ui
