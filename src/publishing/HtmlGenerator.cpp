/*
 * Turns the choices of the generator window into a page and looks after the files around it.
 * PlanViewOf derives the control values from a plan state, ComposeHtmlPage turns the choices into
 * an ordered list of blocks without touching database or disk, and BuildHtmlPage reads the plan
 * data and has an HtmlPageWriter write that list as lines. BuildHtmlPage does not look at
 * errorTitle, so a caller has to do so first. The picture and save-as functions join HtmlDir and a
 * file name directly, so HtmlDir must end in a separator.
 */
#include "publishing/HtmlGenerator.h"

#include "core/Connections.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSqlQuery>
#include <algorithm>

namespace vnx {

namespace {

// Index 0 is a valid index but holds no date in a state from ReadHtmlPlanState, so catch-up block
// (0, 1) gets an invalid first date, and NachholspieleSchreiben then writes nothing.
QDate dateAt(const HtmlPlanState& s, int index)
{
    return index >= 0 && index < static_cast<int>(s.Spieltagsdaten.size()) ? s.Spieltagsdaten[static_cast<size_t>(index)] : QDate();
}

// Copies over an older file: the target is replaced whole or left as it was.
bool copyOver(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    // QSaveFile writes beside the target and swaps it in at commit; when an earlier step of the
    // chain fails, commit is not reached and the old file stays.
    QSaveFile out(to);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool sameFolder(const QString& a, const QString& b)
{
    // The canonical path resolves links but is empty for a path that does not exist. If the first
    // path is missing, the cleaned texts are compared instead. The function serves for files as
    // well as folders.
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() ? ca == cb : QDir::cleanPath(a) == QDir::cleanPath(b);
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

std::vector<HtmlPlanEntry> HtmlPlansOfSeason(const QString& season)
{
    // COALESCE keeps plans whose PlanTyp is NULL, which a bare <> would drop. The code is put
    // together from three columns: PlanTyp "S" with three points and goal difference gives "S3D",
    // without both "S2Q".
    QSqlQuery q = db::exec(divisionDb(),
                           QStringLiteral("SELECT \"IDNr\", \"Bezeichnung\", \"PlanTyp\", \"Dreipunkte\", \"Tordifferenz\" FROM \"PlanID\" "
                                          "WHERE COALESCE(\"PlanTyp\", '') <> 'F' AND \"Spielzeit\" = ? ORDER BY \"Bezeichnung\" COLLATE DE, \"IDNr\""),
                           {season});
    std::vector<HtmlPlanEntry> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString(),
                       q.value(2).toString() + (q.value(3).toBool() ? QLatin1Char('3') : QLatin1Char('2')) +
                           (q.value(4).toBool() ? QLatin1Char('D') : QLatin1Char('Q'))});
    return out;
}

HtmlPlanView PlanViewOf(const HtmlPlanState& s, const QString& highlightClubNo)
{
    HtmlPlanView v;
    v.league = s.IstStaffel;
    const int days = s.AnzahlSpieltage;
    if (v.league) {
        QStringList counts;
        for (int i = 0; i <= s.AnzahlVereine; ++i)
            counts << QString::number(i);
        v.countItems = counts;
        const int stored[4] = {s.AnzahlAufsteiger, s.AnzahlAbsteiger, s.AnzahlRelegationAuf, s.AnzahlRelegationAb};
        // The items run from "0" upwards, so a count is its own item index; a stored count outside
        // 0 to the number of clubs becomes -1, no selection.
        for (int i = 0; i < 4; ++i)
            v.counts[i] = stored[i] >= 0 && stored[i] <= s.AnzahlVereine ? stored[i] : -1;
        // The range's "bis" is still empty here, so a plan without results shows "()".
        v.tableCaption1 = QStringLiteral("Tabelle aktuell (%1)").arg(s.LetzterSpieltag >= 1 ? QString::number(s.LetzterSpieltag) : QString());
    }
    if (days > 0) {
        for (int d = 1; d <= days; ++d)
            v.dayItems << QString::number(d);
        v.rangeEnabled = true;
        v.von = 0;
        // The choices hold item indexes, one less than the match day. With 10 days and results up
        // to day 4, bis is 3 (item "4") and the following range starts at 4 (item "5"). Without
        // results bis is the last day; with day 10 played, next is 11 and the following range has
        // no selection.
        v.bis = s.LetzterSpieltag >= 1 ? std::min(s.LetzterSpieltag, days) - 1 : days - 1;
        const int next = s.LetzterSpieltag >= 1 ? s.LetzterSpieltag + 1 : days;
        v.nachVon = v.nachBis = next <= days ? next - 1 : -1;
        v.tableCaption0 = QStringLiteral("Tabelle nach dem letzten Spieltag (%1)").arg(v.bis + 1);
    }
    v.endeEnabled = v.bis != static_cast<int>(v.dayItems.size()) - 1;
    for (int slot = 1; slot <= s.AnzahlVereine && slot < static_cast<int>(s.Vereinsliste.size()); ++slot) {
        v.clubItems << s.Vereinsliste[static_cast<size_t>(slot)].Name;
        // Slots count from 1 and items from 0. The loop goes on after a hit, so the last matching
        // club is the one selected.
        if (IsOwnClub(s.Vereinsliste[static_cast<size_t>(slot)].StammNr, highlightClubNo))
            v.club = slot - 1;
    }
    if (v.club < 0 && !v.clubItems.isEmpty())
        v.club = 0;
    return v;
}

HtmlComposition ComposeHtmlPage(const HtmlChoices& c, const HtmlPlanState& s)
{
    HtmlComposition out;
    auto matchday = [&](int n) { out.blocks.push_back({HtmlBlock::Matchday, n, 0}); };
    auto catchUp = [&](int a, int b) { out.blocks.push_back({HtmlBlock::CatchUp, a, b}); };
    auto standings = [&](int n) { out.blocks.push_back({HtmlBlock::Standings, n, 0}); };
    const QString rangeError = QStringLiteral("Der Spieltag \"bis\" muss größer oder gleich dem Spieltag \"von\" sein !");
    const int days = s.AnzahlSpieltage;

    if (c.ausgabe == 2) {
        out.scorers = true;
        return out;
    }
    if (c.bis < c.von) {
        out.errorTitle = c.ausgabe == 1 ? QStringLiteral("Spielplan") : QStringLiteral("Ergebnisse");
        out.errorText = rangeError;
        return out;
    }
    // The plain schedule puts the catch-up matches after each day that has a successor in the
    // plan, also after "bis" when the plan goes on. It returns before the tables and the
    // "anschließend" part.
    if (c.ausgabe == 1) {
        for (int n = c.von; n <= c.bis; ++n) {
            matchday(n);
            if (c.planAusg && n < days)
                catchUp(n, n + 1);
        }
        return out;
    }
    if (c.tableMode == 4) {
        for (int n = c.von; n <= c.bis; ++n)
            standings(n);
        return out;
    }
    for (int n = c.von; n <= c.bis; ++n) {
        matchday(n);
        // Before the last day of the range the catch-up block stands ahead of the day's table, on
        // earlier days behind it. Days 1 to 3 with tableMode 2 give day 1, table 1, catch-up 1-2,
        // day 2, catch-up 2-3, table 2, day 3, table 3.
        if (c.planAusg && n == c.bis - 1)
            catchUp(n, n + 1);
        if (c.tableMode == 2)
            standings(n);
        if (c.planAusg && n < c.bis - 1)
            catchUp(n, n + 1);
    }
    if (c.tableMode == 0)
        standings(c.bis);
    else if (c.tableMode == 1)
        standings(s.LetzterSpieltag);
    // The loop above wrote no catch-up block after "bis", so this part adds it without doubling,
    // whatever planAusg says. With bis 4 of 10 days and ende 0 follow catch-up 4-5 and day 5.
    if (c.endeEnabled) {
        if (c.ende == 0 && c.bis < days) {
            catchUp(c.bis, c.bis + 1);
            matchday(c.bis + 1);
        } else if (c.ende == 1) {
            // Without a number (no selection) the part writes nothing, as a range b < a.
            bool okA = false, okB = false;
            const int a = c.nachVon.toInt(&okA);
            const int b = c.nachBis.toInt(&okB);
            if (okA && okB)
                for (int m = a; m <= b; ++m) {
                    catchUp(m - 1, m);
                    matchday(m);
                }
        }
    }
    return out;
}

QStringList BuildHtmlPage(const HtmlComposition& c, const HtmlPlanState& s, const HtmlOptions& o, const GlobalContext& settings)
{
    const HtmlPlanData data = ReadHtmlPlanData(s.PlanNr, !c.scorers);
    HtmlPageWriter w(s, o, settings, data);
    if (c.scorers) {
        // ReadTopScorers takes slot 0 as all clubs, so a list for one club is held at slot 1 or
        // above.
        w.TorschuetzenlisteSchreiben(ReadTopScorers(s.PlanNr, o.TorVerein ? std::max(1, o.TorVereinSlot) : 0));
        return w.lines();
    }
    // The frame comes first because it sets the column count that the match-day blocks and the
    // footer span, and opens the table the footer closes.
    w.SeitenrahmenSchreiben();
    for (const HtmlBlock& b : c.blocks) {
        switch (b.kind) {
        case HtmlBlock::Matchday: w.SpieltagSchreiben(b.a); break;
        case HtmlBlock::CatchUp: w.NachholspieleSchreiben(dateAt(s, b.a), dateAt(s, b.b)); break;
        case HtmlBlock::Standings: w.TabelleSchreiben(b.a); break;
        }
    }
    w.SeitenfussSchreiben();
    return w.lines();
}

void StorePlaceCounts(int planId, int promoted, int relegated, int promotionPlayoff, int relegationPlayoff)
{
    db::exec(divisionDb(),
             QStringLiteral("UPDATE \"PlanID\" SET \"Aufsteiger\" = ?, \"Absteiger\" = ?, \"Relegation\" = ?, \"RelegationAbstieg\" = ? WHERE \"IDNr\" = ?"),
             {promoted, relegated, promotionPlayoff, relegationPlayoff, planId});
}

PictureChoice TakeBackgroundPicture(const QString& chosenFile)
{
    const QFileInfo chosen(chosenFile);
    if (QImage(chosenFile).isNull())
        return {{}, QStringLiteral("Die Datei \"%1\" kann nicht als Bild gelesen werden.\nDas Hintergrundbild bleibt unverändert.")
                        .arg(QDir::toNativeSeparators(chosenFile))};
    const QString dir = Global().HtmlDir;
    QString name = chosen.fileName();
    if (sameFolder(chosen.absoluteFilePath(), dir + name))
        return {name, {}};
    if (QFile::exists(dir + name)) {
        if (sameBytes(chosenFile, dir + name))
            return {name, {}};
        const QString base = chosen.completeBaseName();
        const QString suffix = chosen.suffix().isEmpty() ? QString() : QLatin1Char('.') + chosen.suffix();
        // Tries "name_2", "name_3" and so on until a name is free or holds the same bytes. A
        // picture taken a second time thus finds its earlier copy, and the check after the loop
        // then skips the copying.
        for (int n = 2;; ++n) {
            name = QStringLiteral("%1_%2%3").arg(base).arg(n).arg(suffix);
            if (!QFile::exists(dir + name) || sameBytes(chosenFile, dir + name))
                break;
        }
        if (QFile::exists(dir + name))
            return {name, {}};
    }
    if (!copyOver(chosenFile, dir + name))
        return {{}, QStringLiteral("Das Bild konnte nicht nach \"%1\" kopiert werden.\nDas Hintergrundbild bleibt unverändert.")
                        .arg(QDir::toNativeSeparators(dir + name))};
    return {name, {}};
}

QStringList SaveHtmlPageAs(const QString& target)
{
    GlobalContext& g = Global();
    const QFileInfo t(target);
    const QString folder = t.absolutePath() + QLatin1Char('/');
    // Remembered before anything is copied, so the folder is kept even when a copy fails.
    g.HtmlSaveDir = folder;
    const QString page = HtmlPagePath();
    QStringList failed;
    if (sameFolder(folder, g.HtmlDir)) {
        if (!sameFolder(t.absoluteFilePath(), page) && !copyOver(page, target))
            failed << target;
        return failed;
    }
    if (!copyOver(page, target))
        failed << target;
    // TabelleSchreiben names the two arrows and bodyLine the background by bare file name, so they
    // must lie beside the page. A failed copy does not stop the others.
    QStringList pictures{QStringLiteral("up.gif"), QStringLiteral("down.gif")};
    if (!g.HtmlBgPicture.isEmpty())
        pictures << g.HtmlBgPicture;
    for (const QString& p : pictures)
        if (!copyOver(g.HtmlDir + p, folder + p))
            failed << folder + p;
    return failed;
}

} // namespace vnx
