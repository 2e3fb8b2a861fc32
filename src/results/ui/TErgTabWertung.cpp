/*
 * Edits the valuation of a single match of the current plan: goals, points and an explaining text.
 * The constructor reads the points for a win and the stored valuation into the edits; saving and
 * deleting pass the edits to StoreValuation or RemoveValuation and show values that come back.
 * editValues and showValues are the two directions between the edits and a ValuationValues.
 * m_playedState, read at the start, goes along with both calls until the user types over the
 * played score.
 */
#include "results/ui/TErgTabWertung.h"

#include "core/Global.h"
#include "core/ui/TqelEdit.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/EnterAsTab.h"
#include "results/ResultCodes.h"
#include "platform/ui/TextLimit.h"
#include "ui_TErgTabWertung.h"

#include <QEvent>
#include <QRegularExpressionValidator>

namespace vnx::ui {

namespace {
constexpr int kMaxText = 250; // WText
}

TErgTabWertung::TErgTabWertung(int spielNr, const QString& home, const QString& away, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TErgTabWertung>()), m_spielNr(spielNr)
{
    ui->setupUi(this);
    setProperty("helpContext", 350);
    installEnterAsTab(this);
    for (TqelEdit* e : numberEdits()) {
        e->setAlignment(TqelEdit::taCenter);
        // Takes up to three digits and no sign, so typed values lie between 0 and 999. The empty
        // text is allowed too, otherwise an edit could not be cleared while typing; eventFilter
        // turns it into 0 later.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d{0,3}$")), e));
        e->installEventFilter(this);
    }
    ui->Label1->setText(QString::number(spielNr));
    ui->Label2->setText(home);
    ui->Label3->setText(away);
    ui->edWertText->clear();

    limitText(ui->edWertText, kMaxText);
    // textEdited reports typing only. The setText calls in showValues and eventFilter do not emit
    // it, so filling the edits never counts as a typed score.
    for (TqelEdit* e : {ui->edOrigHeim, ui->edOrigAusw})
        connect(e, &QLineEdit::textEdited, this, [this] { m_playedTyped = true; });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TErgTabWertung::btnSpeichernClick);
    connect(ui->btnLoeschen, &QPushButton::clicked, this, &TErgTabWertung::btnLoeschenClick);
    connect(ui->btnText, &QToolButton::clicked, this, &TErgTabWertung::btnTextClick);
    connect(ui->btnTextLoeschen, &QToolButton::clicked, this, &TErgTabWertung::btnTextLoeschenClick);
    // Closing stores nothing; whatever was not saved with btnSpeichern is dropped.
    connect(ui->btnEnde, &QPushButton::clicked, this, &QDialog::accept);

    const int planId = Global().CurrentPlanID;
    try {
        // The points for a win are needed first, because ReadValuation takes them. If this query
        // fails, m_w keeps its default of 3.
        m_w = PointsForWin(planId);
        const ValuationMatch m = ReadValuation(planId, spielNr, m_w);
        m_playedState = m.playedState;
        showValues(m.values);
        ui->edWertText->setPlainText(m.text);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

TErgTabWertung::~TErgTabWertung() = default;

std::vector<TqelEdit*> TErgTabWertung::numberEdits() const
{
    // An edit listed here gets the alignment, the digit check and the event filter in the
    // constructor. A new number edit also needs a line in editValues and in showValues.
    return {ui->edOrigHeim, ui->edOrigAusw, ui->edToreV1,     ui->edToreV2,      ui->edPunkteV1,
            ui->edToreV1Wert, ui->edGToreV1Wert, ui->edPunkteV2, ui->edToreV2Wert, ui->edGToreV2Wert};
}

void TErgTabWertung::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    ui->edOrigHeim->setFocus(Qt::OtherFocusReason);
}

bool TErgTabWertung::eventFilter(QObject* watched, QEvent* event)
{
    // A number edit left empty counts as 0.
    if (event->type() == QEvent::FocusOut)
        if (auto* e = qobject_cast<TqelEdit*>(watched); e && e->text().trimmed().isEmpty())
            e->setText(QStringLiteral("0"));
    // The event is passed on, not swallowed, so the edit still handles the loss of focus itself.
    return QDialog::eventFilter(watched, event);
}

ValuationValues TErgTabWertung::editValues() const
{
    // An empty edit gives 0 here as well, since toInt returns 0 for text that is no number. The
    // result therefore does not depend on the focus having left the edit.
    const auto n = [](const TqelEdit* e) { return e->text().trimmed().toInt(); };
    ValuationValues v;
    v.ToreV1Orig = n(ui->edOrigHeim);
    v.ToreV2Orig = n(ui->edOrigAusw);
    v.ToreV1 = n(ui->edToreV1);
    v.ToreV2 = n(ui->edToreV2);
    v.ToreV1Wert = n(ui->edToreV1Wert);
    v.GToreV1Wert = n(ui->edGToreV1Wert);
    v.ToreV2Wert = n(ui->edToreV2Wert);
    v.GToreV2Wert = n(ui->edGToreV2Wert);
    v.PktV1 = n(ui->edPunkteV1);
    v.PktV2 = n(ui->edPunkteV2);
    return v;
}

void TErgTabWertung::showValues(const ValuationValues& v)
{
    const auto set = [](TqelEdit* e, int i) { e->setText(QString::number(i)); };
    set(ui->edOrigHeim, v.ToreV1Orig);
    set(ui->edOrigAusw, v.ToreV2Orig);
    set(ui->edToreV1, v.ToreV1);
    set(ui->edToreV2, v.ToreV2);
    set(ui->edToreV1Wert, v.ToreV1Wert);
    set(ui->edGToreV1Wert, v.GToreV1Wert);
    set(ui->edToreV2Wert, v.ToreV2Wert);
    set(ui->edGToreV2Wert, v.GToreV2Wert);
    set(ui->edPunkteV1, v.PktV1);
    set(ui->edPunkteV2, v.PktV2);
}

void TErgTabWertung::btnSpeichernClick()
{
    // The state read at the start belongs to the score read with it. Once the user has typed a
    // played score, nullopt is passed instead.
    const std::optional<int> played = m_playedTyped ? std::nullopt : m_playedState;
    try {
        const ValuationValues stored =
            StoreValuation(Global().CurrentPlanID, m_spielNr, editValues(), ui->edWertText->toPlainText(), played);
        // Only these two goals are taken back from the stored values; the other edits keep what
        // was typed.
        ui->edToreV1->setText(QString::number(stored.ToreV1));
        ui->edToreV2->setText(QString::number(stored.ToreV2));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    // Reached only after a successful store; after a database error the state stays as it was, and
    // another attempt passes the same values.
    if (m_playedTyped)
        m_playedState.reset(); // the played copy now holds the typed score
    dialogs().information(QStringLiteral("Der Spielwertung wurde gespeichert. Die Tabellen werden nach dem Schließen dieses Fensters "
                                         "neu berechnet!"),
                          QStringLiteral("Spielwertung"));
}

void TErgTabWertung::btnLoeschenClick()
{
    const std::optional<int> played = m_playedTyped ? std::nullopt : m_playedState;
    try {
        // All ten edits are refilled with the values RemoveValuation returns. If it throws,
        // showValues is not reached and the edits and the text stay.
        showValues(RemoveValuation(Global().CurrentPlanID, m_spielNr, editValues(), m_w, played));
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    if (m_playedTyped)
        m_playedState.reset();
    ui->edWertText->clear();
    dialogs().information(QStringLiteral("Die Spielwertung wurde gelöscht !"), QStringLiteral("speichern"));
}

void TErgTabWertung::btnTextClick()
{
    // Builds the sentence from the edits as they stand, saved or not, and replaces the text
    // present. It reaches the database only through btnSpeichernClick.
    ui->edWertText->setPlainText(ValuationSentence(ui->Label2->text(), ui->Label3->text(), editValues()));
}

void TErgTabWertung::btnTextLoeschenClick()
{
    // Empties the edit alone; a stored text remains until the next save or delete.
    ui->edWertText->clear();
}

} // namespace vnx::ui
