#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace vnx::report {

QPageLayout ReportTemplate::pageLayout() const
{
    return QPageLayout(QPageSize(QPageSize::A4), orientation, marginsMm, QPageLayout::Millimeter);
}

const SectionLayout& ReportTemplate::section(int sub) const
{
    static const SectionLayout none;
    if (sub == 0)
        return main;
    auto it = subs.find(sub);
    return it == subs.end() ? none : it->second;
}

namespace {

QString native(const QString& file)
{
    return QDir::toNativeSeparators(file);
}

class Parser {
public:
    Parser(ReportTemplate& t, const QString& file) : m_t(t), m_file(file) {}

    void line(const QString& raw, int number)
    {
        m_number = number;
        QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
            return;
        SectionLayout* section = &m_t.main;
        int sub = 0;
        static const QRegularExpression subRx(QStringLiteral("^sub\\s+(\\d+)\\s+(.*)$"), QRegularExpression::CaseInsensitiveOption);
        if (auto m = subRx.match(text); m.hasMatch()) {
            sub = m.captured(1).toInt();
            if (sub < 1)
                fail(QStringLiteral("Unterberichte zählen ab 1."));
            section = &m_t.subs[sub];
            text = m.captured(2).trimmed();
        }
        const int colon = text.indexOf(QLatin1Char(':'));
        if (colon < 0)
            fail(QStringLiteral("Doppelpunkt fehlt."));
        const QString key = text.left(colon).simplified().toLower();
        const QString value = text.mid(colon + 1).trimmed();

        static const QRegularExpression tableRx(QStringLiteral("^table\\s+(\\d+)$"));
        if (key == QLatin1String("page")) {
            mainOnly(sub);
            page(value);
        } else if (key == QLatin1String("margins")) {
            mainOnly(sub);
            margins(value);
        } else if (auto m = tableRx.match(key); m.hasMatch()) {
            section->names[m.captured(1).toInt()] = identifier(value);
        } else if (key == QLatin1String("join") || key == QLatin1String("outer join")) {
            JoinLine j;
            j.outer = key.startsWith(QLatin1String("outer"));
            j.pairs = pairs(value);
            section->joins.push_back(j);
        } else if (key == QLatin1String("sort")) {
            for (const QString& item : value.split(QLatin1Char(','))) {
                QStringList words = item.simplified().split(QLatin1Char(' '));
                SortKey s;
                s.field = fieldName(words.value(0));
                if (words.size() == 2 && words[1].compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0)
                    s.descending = true;
                else if (words.size() != 1)
                    fail(QStringLiteral("Sortierung \"%1\" nicht verstanden.").arg(item.trimmed()));
                section->sort.push_back(s);
            }
        } else if (key == QLatin1String("group")) {
            QStringList words = value.simplified().split(QLatin1Char(' '));
            Group g;
            g.field = fieldName(words.value(0)).toString();
            if (words.size() == 2 && words[1].compare(QLatin1String("keep"), Qt::CaseInsensitive) == 0)
                g.keepTogether = true;
            else if (words.size() != 1)
                fail(QStringLiteral("Gruppe \"%1\" nicht verstanden.").arg(value));
            section->groups.push_back(g);
        } else if (key == QLatin1String("where")) {
            static const QRegularExpression whereRx(
                QStringLiteral("^([^\\s=]+)\\s*=\\s*@([\\p{L}\\p{N}_]+)(?:\\s+unless\\s+(.+))?$"));
            auto m = whereRx.match(value);
            if (!m.hasMatch())
                fail(QStringLiteral("Bedingung \"%1\" nicht verstanden.").arg(value));
            FormulaFilter f;
            f.field = fieldName(m.captured(1));
            f.formula = m.captured(2);
            f.hasUnless = m.hasCaptured(3);
            f.unless = m.captured(3).trimmed();
            section->filters.push_back(f);
        } else if (key == QLatin1String("link")) {
            if (sub == 0)
                fail(QStringLiteral("\"link\" gilt nur für Unterberichte."));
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

    void page(const QString& value)
    {
        const QString v = value.toLower();
        if (v == QLatin1String("portrait"))
            m_t.orientation = QPageLayout::Portrait;
        else if (v == QLatin1String("landscape"))
            m_t.orientation = QPageLayout::Landscape;
        else
            fail(QStringLiteral("Seite \"%1\": erlaubt sind portrait und landscape.").arg(value));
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

    QString identifier(const QString& s) const
    {
        static const QRegularExpression rx(QStringLiteral("^[\\p{L}\\p{N}_]+$"));
        if (!rx.match(s).hasMatch())
            fail(QStringLiteral("\"%1\" ist kein Name.").arg(s));
        return s;
    }

    FieldName fieldName(const QString& s) const
    {
        const QStringList parts = s.trimmed().split(QLatin1Char('.'));
        if (parts.size() == 1)
            return {QString(), identifier(parts[0])};
        if (parts.size() == 2)
            return {identifier(parts[0]), identifier(parts[1])};
        fail(QStringLiteral("\"%1\" ist kein Feldname.").arg(s));
    }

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
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    // Data is always escaped: unescaped output, partials and changed delimiters could let a
    // value become markup or template text.
    static const QRegularExpression unsafe(QStringLiteral("\\{\\{\\s*[{&>=]"));
    if (auto m = unsafe.match(text); m.hasMatch()) {
        const int line = int(text.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" ist fehlerhaft (Zeile %2): nur {{Name}} und Abschnitte "
                                         "sind erlaubt, keine ungeschützte Ausgabe.")
                              .arg(native(file))
                              .arg(line));
    }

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
    while (takeElement(text, QStringLiteral("style"), &css))
        t.styles += css + QLatin1Char('\n');
    takeElement(text, QStringLiteral("header"), &t.header);
    takeElement(text, QStringLiteral("footer"), &t.footer);
    t.body = text;
    return t;
}

ReportTemplate loadTemplate(const QString& file)
{
    QFile f(file);
    if (!QFileInfo(file).isFile())
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" wurde nicht gefunden !").arg(native(file)));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Die Druckdatei \"%1\" kann nicht gelesen werden: %2").arg(native(file), f.errorString()));
    return parseTemplate(QString::fromUtf8(f.readAll()), file);
}

} // namespace vnx::report
