/*
 * Builds small in-memory plans for the page tests and reads back the HTML made from them. A kit
 * starts from league() or cup(), is filled with matches and standings rows, and is then written by
 * a fresh HtmlPageWriter on each call, so a page shows the kit's fields as they stand at that
 * moment. results() and scorers() turn the lines into file bytes and parse them, and the free
 * functions pick rows and cell classes out of the parsed tree.
 */
#include "publishing/PublishingKit.h"

#include "core/IniFields.h"

#include <QVariant>

namespace vnx::test {

GlobalContext SeededSettings()
{
    // Fields without a context member are named "_" in the list.
    struct Target : GlobalContext {
        // A QVariant takes an int, a bool or a QString, so list entries without a context member
        // compile and their defaults land here unused.
        QVariant _;
    } g;
#define VNX_SEED_Int(ctx, def) g.ctx = def;
#define VNX_SEED_Text(ctx, def) g.ctx = QStringLiteral(def);
#define VNX_SEED_Bool(ctx, def) g.ctx = def;
#define VNX_SEED_None(ctx, def)
// The kind column picks the assignment by token pasting: Text wraps the default in QStringLiteral,
// None expands to nothing and leaves the member as constructed.
#define VNX_SEED(field, type, size, kind, def, ctx, writeOnly) VNX_SEED_##kind(ctx, def)
    VNX_INI_FIELDS(VNX_SEED)
#undef VNX_SEED
#undef VNX_SEED_None
#undef VNX_SEED_Bool
#undef VNX_SEED_Text
#undef VNX_SEED_Int
    g.OwnFirstName = QStringLiteral("Hans");
    g.OwnName = QStringLiteral("Meier");
    g.HighlightClubNo = QStringLiteral("0");
    // Slices the local Target down to its base, so the helper member does not leave the function.
    return static_cast<GlobalContext&>(g);
}

PageKit PageKit::league(int clubs, int days)
{
    PageKit k;
    k.state.found = true;
    k.state.PlanNr = 1;
    k.state.IstStaffel = true;
    k.state.AnzahlVereine = clubs;
    k.state.AnzahlSpieltage = days;
    k.state.PlanName = QStringLiteral("Kreisliga A");
    k.state.Season = QStringLiteral("2024/2025");
    // One element more than there are clubs: slots count from 1 and slot 0 stays blank.
    k.state.Vereinsliste.assign(static_cast<size_t>(clubs) + 1, EVereine{});
    for (int i = 1; i <= clubs; ++i)
        k.state.Vereinsliste[static_cast<size_t>(i)] = EVereine{i, QStringLiteral("Verein %1").arg(i), QString::number(100 + i)};
    // Also counted from 1. Day 1 is 3 August 2024 and each further day is a week later, so day 3
    // is 17 August.
    k.state.Spieltagsdaten.assign(static_cast<size_t>(days) + 1, QDate());
    for (int d = 1; d <= days; ++d)
        k.state.Spieltagsdaten[static_cast<size_t>(d)] = QDate(2024, 8, 3).addDays(7 * (d - 1));
    return k;
}

PageKit PageKit::cup(int clubs, int rounds)
{
    PageKit k = league(clubs, rounds);
    k.state.IstStaffel = false;
    k.state.PlanName = QStringLiteral("Kreispokal");
    // Overwrites the weekly dates from league() with null dates, so a cup match has a date only if
    // addMatch() is given one.
    k.state.Spieltagsdaten.assign(static_cast<size_t>(rounds) + 1, QDate());
    return k;
}

// The reference points into data.matches; the next addMatch() may move the elements, so finish
// changing one match before adding another.
HtmlMatch& PageKit::addMatch(int day, int number, int home, int away, int g1, int g2, const QDate& date)
{
    HtmlMatch m;
    m.Spieltag = day;
    m.SpielNr = number;
    m.SpielNrAnzeige = 1000 + number;
    m.Verein1 = home;
    m.Verein2 = away;
    m.Verein1Stamm = QString::number(100 + home);
    m.Verein2Stamm = QString::number(100 + away);
    m.ToreV1 = g1;
    m.ToreV2 = g2;
    // An explicit date wins, then the day's planned date; a day beyond the list gives a null date.
    m.DatumAngesetzt = date.isValid() ? date : state.Spieltagsdaten.size() > static_cast<size_t>(day) ? state.Spieltagsdaten[static_cast<size_t>(day)] : QDate();
    // Kept in the reading order (Spieltag, SpielNrAnzeige).
    auto at = std::upper_bound(data.matches.begin(), data.matches.end(), m, [](const HtmlMatch& a, const HtmlMatch& b) {
        return a.Spieltag != b.Spieltag ? a.Spieltag < b.Spieltag : a.SpielNrAnzeige < b.SpielNrAnzeige;
    });
    return *data.matches.insert(at, m);
}

// Rows stay in call order and are not sorted by place. The returned reference may dangle after
// another addRow() for the same day.
StandingsRow& PageKit::addRow(int day, int place, int slot, int placeBefore)
{
    StandingsRow r;
    r.Platz = place;
    r.Verein = slot;
    r.PlatzVor = placeBefore;
    auto& rows = data.standings[day];
    rows.push_back(r);
    return rows.back();
}

QStringList PageKit::lines(const std::function<void(HtmlPageWriter&)>& blocks) const
{
    HtmlPageWriter w(state, options, settings, data, today);
    w.SeitenrahmenSchreiben();
    blocks(w);
    w.SeitenfussSchreiben();
    return w.lines();
}

// Goes through HtmlFileBytes so that the parser sees the page as encoded for the file, not the
// QString lines.
ParsedHtml PageKit::results(const std::function<void(HtmlPageWriter&)>& blocks) const
{
    return ParseHtml(HtmlFileBytes(lines(blocks)));
}

ParsedHtml PageKit::scorers(const std::vector<HtmlScorer>& list) const
{
    HtmlPageWriter w(state, options, settings, data, today);
    w.TorschuetzenlisteSchreiben(list);
    return ParseHtml(HtmlFileBytes(w.lines()));
}

std::vector<const HtmlNode*> rowsOf(const ParsedHtml& page)
{
    return page.root.all(QStringLiteral("tr"));
}

std::vector<QStringList> dataRows(const ParsedHtml& page)
{
    std::vector<QStringList> out;
    for (const QStringList& r : page.rowTexts())
        if (!r.isEmpty() && !r.front().isEmpty())
            out.push_back(r);
    return out;
}

// Gives an empty string when the cell has no p element.
QString cellClass(const HtmlNode& td)
{
    const auto ps = td.all(QStringLiteral("p"));
    return ps.empty() ? QString() : ps.front()->attr(QStringLiteral("class"));
}

} // namespace vnx::test
