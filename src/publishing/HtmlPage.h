#pragma once
// The HTML pages of a division or cup round: results with standings, the fixture list and the
// top scorers. Reading the plan and writing a page are apart, so a page is written from rows in
// memory; every value taken from data or settings is escaped once where it enters the page.
#include "core/Global.h"
#include "results/StandingsView.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace vnx {

// One club slot of the chosen plan.
struct EVereine {
    int StaffNr = 0; // 0 when the slot has no club row
    QString Name;
    QString StammNr = QStringLiteral("0");
};

// What the generator holds about the chosen plan.
struct HtmlPlanState {
    bool found = false; // the plan row exists (exactly once)
    int PlanNr = 0;
    bool IstStaffel = true;
    bool MitDreiPunkten = true;
    bool MitTordifferenz = true;
    int AnzahlSpieltage = 0;
    int AnzahlVereine = 0;
    int AnzahlAufsteiger = 0, AnzahlAbsteiger = 0, AnzahlRelegationAuf = 0, AnzahlRelegationAb = 0;
    int LetzterSpieltag = 0;
    std::vector<EVereine> Vereinsliste{1};    // index = slot, 0 unused
    std::vector<QDate> Spieltagsdaten{QDate()}; // index = match day, invalid = empty
    QString PlanName; // the texts of the plan and season choices
    QString Season;

    QString clubName(int slot) const;
};

// The choices of the generator window that shape a page.
struct HtmlOptions {
    int Ausgabe = 0;       // 0 results/standings, 1 fixture list, 2 top scorers
    bool SpielNr = false;  // match numbers (league)
    bool Zeit = false;     // kick-off column
    int Datum = 1;         // 0 without year, 1 two digits, 2 four digits
    int Sort = 0;          // 0 by number, 1 by date and time
    bool Leerzeile = false;
    bool Geprueft = false;
    bool Gitter = false;   // Rahmen "1"
    int Zeilenabstand = 2; // cell padding 1..4
    bool TorVerein = false; // top scorers of one club
    int TorVereinSlot = 0;  // its slot (position in the club choice + 1)
    QString TorVereinName;  // the text of the club choice

    QString rahmen() const { return Gitter ? QStringLiteral("1") : QStringLiteral("0"); }
};

// One match as the blocks use it.
struct HtmlMatch {
    int Spieltag = 0, SpielNr = 0, SpielNrAnzeige = 0, Verein1 = 0, Verein2 = 0;
    QString Verein1Stamm, Verein2Stamm;
    int ToreV1 = -1, ToreV2 = -1;
    QDate DatumAngesetzt; // invalid or the zero date when unset
    QString Zeit, Zusatz;
    int PokalHeim = 0, PokalAusw = 0;
    bool Geprueft = false;
};

// One line of the top-scorer list.
struct HtmlScorer {
    QString Passnummer, Name, Vorname;
    int VereinStaff = 0;
    int Tore = 0;
};

// The rows a page is written from, each read once per plan.
struct HtmlPlanData {
    std::vector<HtmlMatch> matches;                    // by Spieltag, SpielNrAnzeige
    std::map<int, std::vector<StandingsRow>> standings; // by match day, rows by Platz
    std::map<int, QString> roundNames;                  // cup: a round's name when it has exactly one date row
};

// Colour text "#RRGGBB" of a stored colour value (0x00BBGGRR).
QString HtmlFarbe(qint64 colour);
// Size text: the value within 8..16, else "10".
QString HtmlSizeText(int size);
// The one escaping of data values: & < > " ' as references, a character outside Windows-1252
// as its numeric reference.
QString HtmlEscape(const QString& value);
// Date text of a match: "Sa., 07.09.24" (format 1), without year (0) or with four digits (2).
QString HtmlDateText(const QDate& d, int format);
// Result text of a match; empty when there is none to show.
QString HtmlResultText(int toreV1, int toreV2, bool cup, const QString& zusatz);

// Reading (division database; throws db::DbError).
HtmlPlanState ReadHtmlPlanState(int planId);
HtmlPlanData ReadHtmlPlanData(int planId, bool withStandings);
// Scorers of the plan, of one slot when slot > 0; by goals descending, name, first name.
std::vector<HtmlScorer> ReadTopScorers(int planId, int slot);

// Writes the lines of one page. Keeps references to state and data, copies of options and settings.
class HtmlPageWriter {
public:
    HtmlPageWriter(const HtmlPlanState& state, const HtmlOptions& options, const GlobalContext& settings,
                   const HtmlPlanData& data, const QDate& today = QDate::currentDate());

    void SeitenkopfSchreiben(const QString& title);
    void SeitenrahmenSchreiben();
    void SpieltagSchreiben(int n);
    void NachholspieleSchreiben(const QDate& from, const QDate& to);
    void TabelleSchreiben(int n);
    void SeitenfussSchreiben();
    void TorschuetzenlisteSchreiben(const std::vector<HtmlScorer>& scorers);

    int Spaltenzahl() const { return m_columns; }
    const QStringList& lines() const { return m_lines; }

private:
    QString colour(int value) const { return HtmlFarbe(value); }
    QString bodyLine() const;
    QString matchCell(const QString& prefix, QChar align, const QString& content) const;
    std::vector<const HtmlMatch*> sorted(std::vector<const HtmlMatch*> rows, bool byDay) const;

    const HtmlPlanState& m_state;
    HtmlOptions m_options;
    GlobalContext m_settings;
    const HtmlPlanData& m_data;
    QDate m_today;
    int m_columns = 5;
    QStringList m_lines;
};

// The page as stored: each line and CR LF, Windows-1252.
QByteArray HtmlFileBytes(const QStringList& lines);
// Writes HtmlDir + "ABC.HTML" (or path) whole; on failure the previous file stays and the
// German error naming the file is returned (empty on success).
QString WriteHtmlFile(const QStringList& lines, const QString& path);
QString HtmlPagePath(); // HtmlDir + "ABC.HTML"

} // namespace vnx
