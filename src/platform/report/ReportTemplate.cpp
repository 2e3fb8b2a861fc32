/*
 * Turns the text of a print template into a ReportTemplate, and that into a page layout.
 * loadTemplate reads the file and passes its text to parseTemplate, which strips a byte order
 * mark, refuses unwanted Mustache tags, and then cuts the text apart piece by piece. The head
 * comment goes line by line to Parser, which writes straight into the ReportTemplate being built;
 * styles, placed blocks, header and footer are cut out next, and what remains becomes the body.
 * The order counts, because each cut works on the text the earlier ones left. The first mistake
 * throws a ReportError, so a caller gets a complete template or none.
 */
#include "platform/report/ReportTemplate.h"

#include "platform/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vnx::report {

// Label sheets get a layout of their own, so a margins line in the head has no effect on the page
// once a labels line is present.
QPageLayout ReportTemplate::pageLayout() const
{
    if (labels.present) {
        // Labels are placed from the paper's corner: no margins, and none added back.
        QPageLayout l(pageSize, orientation, QMarginsF(), QPageLayout::Millimeter);
        // Full page mode makes the paintable area the whole sheet, so the millimetres of a label
        // cell count from the paper's edge.
        l.setMode(QPageLayout::FullPageMode);
        return l;
    }
    return QPageLayout(pageSize, orientation, marginsMm, QPageLayout::Millimeter);
}

// Looks up without inserting, so asking for a sub-report the head doesn't mention leaves subs
// unchanged and yields an empty layout. The reference points into this template, or to the shared
// static for an unknown number, so it must not be used after the template is gone.
const SectionLayout& ReportTemplate::section(int sub) const
{
    static const SectionLayout none;
    if (sub == 0)
        return main;
    auto it = subs.find(sub);
    return it == subs.end() ? none : it->second;
}

namespace {

// For the paths shown in error messages only; ReportTemplate::file keeps the spelling the caller
// passed.
QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

// Reads the head one line at a time and stores each setting as soon as it is understood. It holds
// a reference to the template, which must outlive it. The helpers either return a checked value or
// leave through fail(), so their callers test no results.
class Parser {
public:
    Parser(ReportTemplate& t, const QString& file) : m_t(t), m_file(file) {}

    // A line has the form "key: value", with "sub n" in front when it belongs to a sub-report. For
    // "sub 2 table 0: Temp" the section becomes subs[2], the key "table 0" and the value "Temp".
    // Blank lines and lines starting with # are skipped.
    void line(const QString& raw, int number)
    {
        // Set before anything can fail, since fail() puts this number into its message.
        m_number = number;
        QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        SectionLayout* section = &m_t.main;
        int sub = 0;
        static const QRegularExpression subRx(QStringLiteral("^sub\\s+(\\d+)\\s+(.*)$"), QRegularExpression::CaseInsensitiveOption);
        if (auto m = subRx.match(text); m.hasMatch()) {
            sub = m.captured(1).toInt();
            // Number 0 stands for the main report, so "sub 0" is refused. A number too large for
            // int also ends here, because toInt() then returns 0.
            if (sub < 1)
                fail(QStringLiteral("Unterberichte zählen ab 1."));
            section = &m_t.subs[sub];
            text = m.captured(2).trimmed();
        }
        // Only the first colon separates, so a value may hold colons itself, as a time format
        // does. The key is lowered and its spaces are reduced to one, so "Outer  Join" is found as
        // "outer join"; the value keeps its case.
        const int colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0)
            fail(QStringLiteral("Doppelpunkt fehlt."));
        const QString key = text.left(colon).simplified().toLower();
        const QString value = text.mid(colon + 1).trimmed();

        static const QRegularExpression tableRx(QStringLiteral("^table\\s+(\\d+)$"));
        static const QRegularExpression havingRx(QStringLiteral("^having\\s+(\\d+)$"));
        if (key == QLatin1String("page")) {
            mainOnly(sub);
            page(value);
        } else if (key == QLatin1String("margins")) {
            mainOnly(sub);
            margins(value);
        } else if (key == QLatin1String("first page top")) {
            mainOnly(sub);
            firstPageTop(value);
        } else if (key == QLatin1String("labels")) {
            mainOnly(sub);
            labelSheet(value);
        } else if (key == QLatin1String("label left") || key == QLatin1String("label top")) {
            mainOnly(sub);
            labelSteps(key.endsWith(QLatin1String("left")), value);
        } else if (auto m = tableRx.match(key); m.hasMatch()) {
            // A second line for the same position replaces the first, while join, sort, group,
            // where, having and total lines add to what is already there.
            section->names[m.captured(1).toInt()] = identifier(value);
        } else if (key == QLatin1String("lead")) {
            section->lead = identifier(value);
        } else if (key == QLatin1String("alias")) {
            const QStringList sides = value.split(QLatin1Char('='));
            if (sides.size() != 2)
                fail(QStringLiteral("\"%1\": erwartet Name = Tabelle.").arg(value));
            // The sides are trimmed here because identifier() accepts no spaces. The second name
            // comes first in the pair, the table it stands for after it.
            section->aliases.emplace_back(identifier(sides[0].trimmed()), identifier(sides[1].trimmed()));
        } else if (key == QLatin1String("join") || key == QLatin1String("outer join")) {
            // All pairs on one line make up one join; a further join line starts another.
            JoinLine j;
            j.outer = key.startsWith(QLatin1String("outer"));
            j.pairs = pairs(value);
            section->joins.push_back(j);
        } else if (key == QLatin1String("sort")) {
            for (const QString& item : value.split(QLatin1Char(','))) {
                QStringList words = item.simplified().split(QLatin1Char(' '));
                SortKey s;
                // "Vereine.Name desc, VNr" gives two keys, the first descending. An empty item, as
                // after a trailing comma, reaches fieldName() as an empty text and fails there.
                s.field = fieldName(words.value(0));
                if (words.size() == 2 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
                    s.descending = true;
                else if (words.size() != 1)
                    fail(QStringLiteral("Sortierung \"%1\" nicht verstanden.").arg(item.trimmed()));
                section->sort.push_back(s);
            }
        } else if (key == QLatin1String("group")) {
            section->groups.push_back(group(value));
        } else if (key == QLatin1String("where")) {
            section->filters.push_back(condition(value));
        } else if (auto m = havingRx.match(key); m.hasMatch()) {
            section->having[m.captured(1).toInt()].push_back(condition(value));
        } else if (key == QLatin1String("total")) {
            totals(*section, value);
        } else if (key == QLatin1String("format")) {
            // The first space ends the name and the rest is the pattern, which may hold spaces.
            // Names are stored in lower case, so a lookup in formats must lower its name too:
            // "Vereine.Datum dd.MM.yyyy" is kept under "vereine.datum".
            static const QRegularExpression formatRx(QStringLiteral("^(@?[\\p{L}\\p{N}_]+(?:\\.[\\p{L}\\p{N}_]+)?)\\s+(.+)$"));
            auto fm = formatRx.match(value);
            if (!fm.hasMatch())
                fail(QStringLiteral("Format \"%1\": erwartet Name und Muster.").arg(value));
            section->formats[fm.captured(1).toLower()] = fm.captured(2).trimmed();
        } else if (key == QLatin1String("crosstab")) {
            crosstab(*section, value);
        } else if (key == QLatin1String("link")) {
            if (sub == 0)
                fail(QStringLiteral("\"link\" gilt nur für Unterberichte."));
            // Assigned, not appended: a second link line replaces the first, so all linked pairs
            // of a sub-report belong on one line.
            section->link = pairs(value);
        } else {
            fail(QStringLiteral("Unbekannte Angabe \"%1\".").arg(key));
        }
    }

    [[noreturn]] void fail(const QString& why) const
    {
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft (Kopf, Zeile %2): %3")
                              .arg(native(m_file))
                              .arg(m_number)
                              .arg(why));
    }

private:
    void mainOnly(int sub) const
    {
        if (sub != 0)
            fail(QStringLiteral("Die Seiteneinrichtung gilt für den ganzen Bericht."));
    }

    // Size and orientation are both optional and each changes only its own setting: "landscape"
    // alone keeps the size set so far, "A5" alone keeps the orientation.
    void page(const QString& value)
    {
        static const QRegularExpression rx(
            QStringLiteral("^(?:(a4|a5|a6)|([\\d.]+)\\s*x\\s*([\\d.]+))?\\s*(portrait|landscape)?$"), QRegularExpression::CaseInsensitiveOption);
        auto m = rx.match(value.simplified());
        // The pattern consists of optional parts and would match an empty text, hence the separate
        // test for one.
        if (value.trimmed().isEmpty() || !m.hasMatch())
            fail(QStringLiteral("Seite \"%1\": erlaubt sind A4, A5, A6 oder Breite x Höhe in mm, dazu portrait "
                                "oder landscape.")
                     .arg(value));
        const QString named = m.captured(1).toLower();
        if (named == QLatin1String("a5"))
            m_t.pageSize = QPageSize(QPageSize::A5);
        else if (named == QLatin1String("a6"))
            m_t.pageSize = QPageSize(QPageSize::A6);
        else if (named == QLatin1String("a4"))
            m_t.pageSize = QPageSize(QPageSize::A4);
        else if (m.hasCaptured(2)) {
            const double w = m.captured(2).toDouble(), h = m.captured(3).toDouble();
            if (w < 20 || h < 20 || w > 1000 || h > 1000)
                fail(QStringLiteral("Seite \"%1\": Breite und Höhe in mm von 20 bis 1000.").arg(value));
            // ExactMatch keeps Qt from replacing a size that is merely close to a standard format
            // by that format.
            m_t.pageSize = QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        }
        if (m.captured(4).compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
            m_t.orientation = QPageLayout::Landscape;
        else if (!m.captured(4).isEmpty())
            m_t.orientation = QPageLayout::Portrait;
    }

    double millimetres(const QString& text) const
    {
        bool ok = false;
        const double d = text.trimmed().toDouble(&ok);
        if (!ok || d < 0 || d > 1000)
            fail(QStringLiteral("\"%1\" ist keine Zahl von Millimetern.").arg(text.trimmed()));
        return d;
    }

    // Takes either a number of millimetres or the name of a value that supplies it. A number
    // outside the range, such as -5, fails in millimetres() and isn't tried as a name. The "@" of
    // a formula stays part of the stored name, which tells it from a computed value.
    void firstPageTop(const QString& value)
    {
        bool ok = false;
        value.toDouble(&ok);
        if (ok)
            m_t.firstPageTopMm = millimetres(value);
        else if (value.startsWith(QLatin1Char('@')))
            m_t.firstPageTopName = QLatin1Char('@') + identifier(value.mid(1));
        else
            m_t.firstPageTopName = identifier(value);
    }

    void labelSheet(const QString& value)
    {
        static const QRegularExpression rx(QStringLiteral("^(\\d+)\\s*x\\s*(\\d+)\\s*,\\s*([\\d.]+)\\s*x\\s*([\\d.]+)$"));
        auto m = rx.match(value.trimmed());
        if (!m.hasMatch() || m.captured(1).toInt() < 1 || m.captured(2).toInt() < 1)
            fail(QStringLiteral("Etiketten \"%1\": erwartet Spalten x Zeilen, Breite x Höhe in mm.").arg(value));
        LabelSheet& l = m_t.labels;
        l.present = true;
        l.columns = m.captured(1).toInt();
        l.rows = m.captured(2).toInt();
        l.cellMm = QSizeF(millimetres(m.captured(3)), millimetres(m.captured(4)));
        // A step of 0 means that none was given, so cells lie edge to edge. For "3 x 8, 70 x 37"
        // leftStep becomes 70 and column 2 starts at 0 + 2 * 70 = 140 mm. A step already set by a
        // "label left" or "label top" line is kept, so these lines may stand before or after
        // "labels".
        if (l.leftStep == 0)
            l.leftStep = l.cellMm.width();
        if (l.topStep == 0)
            l.topStep = l.cellMm.height();
    }

    // Handles both directions; left chooses which pair of fields is written. "5 step 72" sets the
    // start to 5 and the step to 72, so column 2 starts at 5 + 2 * 72 = 149 mm. Without "step" the
    // distance is left as it is.
    void labelSteps(bool left, const QString& value)
    {
        static const QRegularExpression rx(QStringLiteral("^([\\d.]+)(?:\\s+step\\s+([\\d.]+))?$"));
        auto m = rx.match(value.simplified());
        if (!m.hasMatch())
            fail(QStringLiteral("\"%1\": erwartet mm, dazu \"step\" und den Abstand in mm.").arg(value));
        LabelSheet& l = m_t.labels;
        (left ? l.left : l.top) = millimetres(m.captured(1));
        if (m.hasCaptured(2))
            (left ? l.leftStep : l.topStep) = millimetres(m.captured(2));
    }

    Group group(const QString& value) const
    {
        // The first word is the field, the rest are options in free order. An empty value still
        // splits into one empty word, so takeFirst() has something to take and fieldName() reports
        // the mistake.
        QStringList words = value.simplified().split(QLatin1Char(' '));
        Group g;
        g.field = fieldName(words.takeFirst()).toString();
        for (int i = 0; i < words.size(); ++i) {
            const QString w = words[i].toLower();
            if (w == QLatin1String("keep"))
                g.keepTogether = true;
            else if (w == QLatin1String("desc"))
                g.descending = true;
            else if (w == QLatin1String("as") && words.value(i + 1).toLower() == QLatin1String("stored")) {
                // "as stored" is two words, so the second is skipped here. A lone "as" falls
                // through to the error, since words.value() returns an empty text past the end.
                g.asStored = true;
                ++i;
            } else
                fail(QStringLiteral("Gruppe \"%1\" nicht verstanden.").arg(value));
        }
        return g;
    }

    // A quoted text ("" inside for a quote) at the start of s; the rest stays in s.
    QString quoted(QString& s) const
    {
        QString out;
        // Starts behind the opening quote, which the caller has already seen. From "a ""b"" c"
        // unless x the result is a "b" c, and s is left holding unless x.
        int i = 1;
        for (; i < s.size(); ++i) {
            if (s[i] == QLatin1Char('"')) {
                if (i + 1 < s.size() && s[i + 1] == QLatin1Char('"')) {
                    out += QLatin1Char('"');
                    ++i;
                    continue;
                }
                break;
            }
            out += s[i];
        }
        // The loop breaks on the closing quote, so reaching the end means there was none.
        if (i >= s.size())
            fail(QStringLiteral("Anführungszeichen nicht geschlossen: %1").arg(s));
        s = s.mid(i + 1).trimmed();
        return out;
    }

    // Reads field, operator, comparison value and an optional "unless" part. "VNr >= @Von unless
    // Alle" gives the field VNr, Op::Ge, the formula "Von" and the unless text "Alle".
    HeadCondition condition(const QString& value) const
    {
        // The two-character operators stand first in the choice; otherwise "<=" would be taken as
        // "<" with a value that starts with "=".
        static const QRegularExpression rx(QStringLiteral("^([\\p{L}\\p{N}_.]+)\\s*(<>|<=|>=|=|<|>)\\s*(.*)$"));
        auto m = rx.match(value.trimmed());
        if (!m.hasMatch())
            fail(QStringLiteral("Bedingung \"%1\" nicht verstanden.").arg(value));
        HeadCondition c;
        c.field = fieldName(m.captured(1));
        static const std::map<QString, Condition::Op> ops = {{"=", Condition::Op::Eq}, {"<>", Condition::Op::Ne},
                                                             {"<", Condition::Op::Lt}, {"<=", Condition::Op::Le},
                                                             {">", Condition::Op::Gt}, {">=", Condition::Op::Ge}};
        // at() finds an entry for each operator the pattern admits. An operator added to the
        // pattern needs one in the map as well, or at() throws an exception that is no
        // ReportError.
        c.op = ops.at(m.captured(2));
        QString rest = m.captured(3).trimmed();
        if (rest.startsWith(QLatin1Char('"'))) {
            c.literal = quoted(rest);
        } else {
            const int space = rest.indexOf(QLatin1Char(' '));
            const QString word = space < 0 ? rest : rest.left(space);
            rest = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            bool ok = false;
            const double d = word.toDouble(&ok);
            // The formula's name is stored without its "@", and literal stays unset; a filled
            // formula is what marks this kind of condition.
            if (word.startsWith(QLatin1Char('@')))
                c.formula = identifier(word.mid(1));
            else if (ok)
                c.literal = word.contains(QLatin1Char('.')) ? QVariant(d) : QVariant(word.toLongLong());
            else if (word == QLatin1String("true") || word == QLatin1String("false"))
                c.literal = word == QLatin1String("true");
            else
                fail(QStringLiteral("Bedingung \"%1\": verglichen wird mit @Formel, \"Text\", einer Zahl, true oder false.").arg(value));
        }
        if (!rest.isEmpty()) {
            // "unless" tests a formula's text, so it is refused after a literal.
            if (!rest.startsWith(QLatin1String("unless ")) || c.formula.isEmpty())
                fail(QStringLiteral("Bedingung \"%1\" nicht verstanden.").arg(value));
            rest = rest.mid(7).trimmed();
            c.hasUnless = true;
            if (rest.startsWith(QLatin1Char('"'))) {
                c.unless = quoted(rest);
                if (!rest.isEmpty())
                    fail(QStringLiteral("Bedingung \"%1\" nicht verstanden.").arg(value));
            } else {
                if (rest.isEmpty())
                    fail(QStringLiteral("Bedingung \"%1\": nach \"unless\" fehlt der Wert.").arg(value));
                // Without quotes the whole rest of the line counts, spaces included. Quotes are
                // needed for an empty text, which matches a formula that is empty or not passed.
                c.unless = rest;
            }
        }
        return c;
    }

    void totals(SectionLayout& section, const QString& value) const
    {
        static const QRegularExpression rx(
            QStringLiteral("^([\\p{L}\\p{N}_]+)\\s*=\\s*(sum|count|avg|min|max|first)\\s*\\(\\s*([^)]*)\\)$"));
        // Commas separate the totals, as in "Summe = sum(Betrag), Anzahl = count()". The function
        // names must be in lower case, because this pattern, unlike the keys, respects case.
        for (const QString& item : value.split(QLatin1Char(','))) {
            auto m = rx.match(item.trimmed());
            if (!m.hasMatch())
                fail(QStringLiteral("Summe \"%1\": erwartet Name = sum|count|avg|min|max|first(Feld).").arg(item.trimmed()));
            TotalDef t;
            t.name = m.captured(1);
            t.function = m.captured(2);
            if (!m.captured(3).trimmed().isEmpty())
                t.field = fieldName(m.captured(3));
            else if (t.function != QLatin1String("count"))
                fail(QStringLiteral("Summe \"%1\": das Feld fehlt.").arg(item.trimmed()));
            section.totals.push_back(t);
        }
    }

    void crosstab(SectionLayout& section, const QString& value) const
    {
        static const QRegularExpression rx(
            QStringLiteral("^rows\\s+([\\p{L}\\p{N}_.]+)\\s*,\\s*columns\\s+([\\p{L}\\p{N}_.]+)\\s*(,\\s*square)?$"));
        auto m = rx.match(value.simplified());
        if (!m.hasMatch())
            fail(QStringLiteral("Kreuztabelle \"%1\": erwartet rows Feld, columns Feld[, square].").arg(value));
        section.crosstab.present = true;
        section.crosstab.rows = fieldName(m.captured(1));
        section.crosstab.columns = fieldName(m.captured(2));
        // The third group exists only when ", square" was written, so its presence is the switch.
        section.crosstab.square = m.hasCaptured(3);
    }

    void margins(const QString& value)
    {
        const QStringList parts = value.simplified().split(QLatin1Char(' '));
        QList<double> mm;
        for (const QString& p : parts) {
            bool ok = false;
            const double d = p.toDouble(&ok);
            if (!ok || d < 0 || d > 100)
                fail(QStringLiteral("Rand \"%1\" ist keine Zahl von Millimetern.").arg(p));
            mm << d;
        }
        if (mm.size() == 1)
            m_t.marginsMm = QMarginsF(mm[0], mm[0], mm[0], mm[0]);
        else if (mm.size() == 4) // top right bottom left, as in CSS
            m_t.marginsMm = QMarginsF(mm[3], mm[0], mm[1], mm[2]);
        else
            fail(QStringLiteral("Ränder: eine Zahl oder vier (oben rechts unten links)."));
    }

    // Accepts letters of any script, so umlauts too, digits and underscores. Empty texts, spaces
    // and dots fail, which is why a table can't be named "Temp.DB" in the head.
    QString identifier(const QString& s) const
    {
        static const QRegularExpression rx(QStringLiteral("^[\\p{L}\\p{N}_]+$"));
        if (!rx.match(s).hasMatch())
            fail(QStringLiteral("\"%1\" ist kein Name.").arg(s));
        return s;
    }

    // A single part leaves the table empty, and it is left to the reader of the template to find
    // the table. More than one dot is an error.
    FieldName fieldName(const QString& s) const
    {
        const QStringList parts = s.trimmed().split(QLatin1Char('.'));
        if (parts.size() == 1)
            return {QString(), identifier(parts[0])};
        if (parts.size() == 2)
            return {identifier(parts[0]), identifier(parts[1])};
        fail(QStringLiteral("\"%1\" ist kein Feldname.").arg(s));
    }

    // Shared by join, outer join and link. Both sides must name their table here, although
    // fieldName() would accept a bare field. The order of the sides is kept, and for a link the
    // sub-report's field stands first.
    std::vector<std::pair<FieldName, FieldName>> pairs(const QString& value) const
    {
        std::vector<std::pair<FieldName, FieldName>> out;
        for (const QString& item : value.split(QLatin1Char(','))) {
            const QStringList sides = item.split(QLatin1Char('='));
            if (sides.size() != 2)
                fail(QStringLiteral("\"%1\": erwartet Tabelle.Feld = Tabelle.Feld.").arg(item.trimmed()));
            FieldName a = fieldName(sides[0]);
            FieldName b = fieldName(sides[1]);
            if (a.table.isEmpty() || b.table.isEmpty())
                fail(QStringLiteral("\"%1\": beide Seiten brauchen den Tabellennamen.").arg(item.trimmed()));
            out.emplace_back(a, b);
        }
        return out;
    }

    ReportTemplate& m_t;
    QString m_file;
    int m_number = 0;
};

// Cuts the first <tag>...</tag> out of text; inner receives its HTML.
bool takeElement(QString& text, const QString& tag, QString* inner)
{
    // The match is the shortest one and runs across line breaks, so it ends at the first closing
    // tag; elements of the same name can't be nested. Attributes of the opening tag are dropped.
    // Without a match, text and inner stay as they were.
    const QRegularExpression rx(QStringLiteral("<%1(\\s[^>]*)?>(.*?)</%1\\s*>").arg(tag),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    auto m = rx.match(text);
    if (!m.hasMatch())
        return false;
    *inner = m.captured(2);
    text.remove(m.capturedStart(), m.capturedLength());
    return true;
}

} // namespace

ReportTemplate parseTemplate(const QString& source, const QString& file)
{
    ReportTemplate t;
    t.file = file;
    QString text = source;
    // The head pattern is anchored to the start of the text and would not match behind a byte
    // order mark.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Data is always escaped: unescaped output, partials and changed delimiters could let a
    // value become markup or template text.
    static const QRegularExpression unsafe(QStringLiteral("\\{\\{\\s*[{&>=]"));
    // Runs before anything is cut from the text, so the count of line breaks before the match
    // gives the line in the file. It covers the head and the styles too.
    if (auto m = unsafe.match(text); m.hasMatch()) {
        const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft (Zeile %2): nur {{Name}} und Abschnitte "
                                         "sind erlaubt, keine ungeschützte Ausgabe.")
                              .arg(native(file))
                              .arg(line));
    }

    // The head must come first, with nothing but white space before it. Without one the template
    // keeps the defaults of ReportTemplate and its whole text is content.
    static const QRegularExpression head(QStringLiteral("^\\s*<!--\\s*report\\b(.*?)-->"),
                                         QRegularExpression::DotMatchesEverythingOption);
    if (auto m = head.match(text); m.hasMatch()) {
        Parser p(t, file);
        const QStringList lines = m.captured(1).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i)
            p.line(lines[i], i + 1);
        text.remove(0, m.capturedEnd());
    }

    QString css;
    // Ends because each hit removes its element. Running before the other cuts, it also collects
    // style blocks written inside a header, footer or placed block.
    while (takeElement(text, QStringLiteral("style"), &css))
        t.styles += css + QLatin1Char('\n');
    static const QRegularExpression placeRx(
        QStringLiteral("<place\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)\\s+([\\d.]+)(\\s+pages=\"all\")?\\s*>(.*?)</place\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    for (auto m = placeRx.match(text); m.hasMatch(); m = placeRx.match(text)) {
        PlacedBlock b;
        // The tag names top before left, while QRectF wants x before y, so the first two numbers
        // change places: <place 20 110 80 30> lies 110 mm from the left and 20 mm from the top, 80
        // wide and 30 high.
        b.rectMm = QRectF(m.captured(2).toDouble(), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble());
        b.allPages = m.hasCaptured(5);
        b.html = m.captured(6);
        t.placed.push_back(b);
        // The offsets in m belong to the text as it was matched, so the loop searches again from
        // the start after each removal.
        text.remove(m.capturedStart(), m.capturedLength());
    }
    // Well-formed blocks are gone by now, so a remaining "<place" lacks a number or its closing
    // tag. It is reported instead of ending up in the body as unknown markup.
    static const QRegularExpression badPlace(QStringLiteral("<place\\b"), QRegularExpression::CaseInsensitiveOption);
    if (auto m = badPlace.match(text); m.hasMatch()) {
        const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft (Zeile %2): erwartet <place oben links Breite Höhe> "
                                         "in mm, mit </place> geschlossen.")
                              .arg(native(file))
                              .arg(line));
    }
    // Only the first header and the first footer are taken; a further one stays in the body. Both
    // may be missing, and the field is then empty.
    takeElement(text, QStringLiteral("header"), &t.header);
    takeElement(text, QStringLiteral("footer"), &t.footer);
    t.body = text;
    return t;
}

ReportTemplate loadTemplate(const QString& file)
{
    QFile f(file);
    // Tested before opening, so that a missing file or a folder gets its own message, apart from a
    // file that exists but can't be read.
    if (!QFileInfo(file).isFile())
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" wurde nicht gefunden !").arg(native(file)));
    if (!f.open(QIODevice::ReadOnly)) {
        const QString why = fileErrorText(f);
        // Passing both texts in one arg() call fills both places at once, so a "%2" within the
        // path isn't taken for a place to fill.
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" kann nicht gelesen werden.\n\n%2").arg(native(file), why));
    }
    return parseTemplate(QString::fromUtf8(f.readAll()), file);
}

} // namespace vnx::report
