/*
 * Turns a skin file into a style sheet limited to the widget kinds the caller wants painted.
 * Loading keeps the full text and takes the skin's name and colours from its opening comment. Each
 * request for a sheet filters that stored text afresh, so different sets of kinds can be asked for
 * in turn. Selectors are judged one by one by the class they start with, and a rule survives with
 * those that remain. Menus the skin colours get an extra rule for their disabled entries.
 */
#include "core/Skin.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace vnx {

namespace {

// Widgets of each kind, by the class name a style sheet rule starts with.
const QHash<QString, SkinKinds>& kindOfClass()
{
    // A class missing here is not tied to a kind, so its rules pass whatever is chosen.
    // QPushButton carries two kinds and either one is enough. TitleBar and SystemMenu belong to no
    // class and therefore have no effect on the sheet.
    static const QHash<QString, SkinKinds> map = {
        {QStringLiteral("QMenu"), SkinKind::PopupMenu},
        {QStringLiteral("QToolBar"), SkinKind::ToolBar},
        {QStringLiteral("QDockWidget"), SkinKind::ControlBar},
        {QStringLiteral("QComboBox"), SkinKind::ComboBox},
        {QStringLiteral("QCheckBox"), SkinKind::CheckBox},
        {QStringLiteral("QRadioButton"), SkinKind::RadioButton},
        {QStringLiteral("QProgressBar"), SkinKind::ProgressBar},
        {QStringLiteral("QScrollBar"), SkinKind::ScrollBar},
        {QStringLiteral("QLineEdit"), SkinKind::Edit},
        {QStringLiteral("QTextEdit"), SkinKind::Edit},
        {QStringLiteral("QPlainTextEdit"), SkinKind::Edit},
        {QStringLiteral("QTextBrowser"), SkinKind::Edit},
        {QStringLiteral("QPushButton"), SkinKind::Button | SkinKind::BitmapButton},
        {QStringLiteral("QToolButton"), SkinKind::SpeedButton},
        {QStringLiteral("QFrame"), SkinKind::Panel},
        {QStringLiteral("QGroupBox"), SkinKind::GroupBox},
        {QStringLiteral("QStatusBar"), SkinKind::StatusBar},
        {QStringLiteral("QTabWidget"), SkinKind::TabControl},
        {QStringLiteral("QTabBar"), SkinKind::TabControl},
        {QStringLiteral("QMenuBar"), SkinKind::MainMenu},
    };
    return map;
}

// Must be asked before the kind test: the spin and slider classes are not in the kind table and
// would otherwise pass. "QMenu::item:selected" is refused, while "QMenu::separator" goes on to the
// kind test.
bool neverPainted(const QString& cls, const QString& selector)
{
    static const QStringList spinAndTrack = {
        QStringLiteral("QSpinBox"), QStringLiteral("QDoubleSpinBox"), QStringLiteral("QAbstractSpinBox"),
        QStringLiteral("QDateEdit"), QStringLiteral("QTimeEdit"),     QStringLiteral("QDateTimeEdit"),
        QStringLiteral("QSlider")};
    if (spinAndTrack.contains(cls))
        return true;
    // Menu items stay in the standard look, in popup menus and in the menu bar.
    if ((cls == QLatin1String("QMenu") || cls == QLatin1String("QMenuBar")) &&
        selector.contains(QLatin1String("::item"), Qt::CaseInsensitive))
        return true;
    return false;
}

// Needed before rules are cut at braces, as a brace inside a comment would shift the cuts. An
// unclosed comment drops the rest of the text.
QString stripComments(const QString& text)
{
    QString out;
    out.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        if (text.mid(i, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                break;
            i = end + 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Splits a selector list at commas outside brackets and quotes.
QStringList splitSelectors(const QString& list)
{
    // The list QPushButton[text="a,b"], QLabel gives two parts, because the first comma lies
    // within brackets and quotes.
    QStringList parts;
    QString cur;
    int depth = 0;
    QChar quote;
    for (QChar c : list) {
        if (!quote.isNull()) {
            // Only the same mark ends a quotation, so an apostrophe between double quotes is plain
            // text.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(']') || c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

} // namespace

// Reads the application palette at each call, so a changed palette shows in the next sheet that is
// built.
QColor disabledMenuText()
{
    return QGuiApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

// With offTitleBar set, MainMenu is missing too, and styleSheetFor then drops the rules for
// QMenuBar.
SkinKinds standardSkinKinds(bool offTitleBar)
{
    SkinKinds k = SkinKind::PopupMenu | SkinKind::ToolBar | SkinKind::ControlBar | SkinKind::ComboBox |
                  SkinKind::CheckBox | SkinKind::RadioButton | SkinKind::ProgressBar | SkinKind::ScrollBar |
                  SkinKind::Edit | SkinKind::Button | SkinKind::BitmapButton | SkinKind::SpeedButton |
                  SkinKind::Panel | SkinKind::GroupBox | SkinKind::StatusBar | SkinKind::TabControl |
                  SkinKind::SystemMenu;
    if (!offTitleBar)
        k |= SkinKind::MainMenu | SkinKind::TitleBar;
    return k;
}

// A file that cannot be opened leaves the skin as it was.
bool Skin::load(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    parse(QString::fromUtf8(f.readAll()));
    // Set after parsing, because parse resets the whole object and would wipe the name.
    m_fileName = fileName;
    return true;
}

void Skin::parse(const QString& text)
{
    *this = Skin{};
    // Any text counts as loaded, even one without an opening comment; the name and colours then
    // keep their initial values.
    m_loaded = true;
    m_styleSheet = text;
    // The colours stand in the comment that opens the file: "Key: value" lines.
    const QString lead = text.trimmed();
    if (!lead.startsWith(QLatin1String("/*")))
        return;
    const int end = lead.indexOf(QLatin1String("*/"));
    if (end < 0)
        return;
    const QStringList lines = lead.mid(2, end - 2).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Only the first colon divides, so a value may contain more. "CaptionColor: #203040" gives
        // the key CaptionColor and the value #203040; trimming also removes the carriage return of
        // Windows line ends.
        const int colon = raw.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = raw.left(colon).trimmed();
        const QString value = raw.mid(colon + 1).trimmed();
        // Text that names no colour gives an invalid QColor, and the tests below then leave the
        // member alone.
        const QColor c(value);
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            m_name = value;
        else if (key.compare(QLatin1String("CaptionColor"), Qt::CaseInsensitive) == 0 && c.isValid())
            m_caption = c;
        else if (key.compare(QLatin1String("CaptionTextColor"), Qt::CaseInsensitive) == 0 && c.isValid())
            m_captionText = c;
        else if (key.compare(QLatin1String("HeaderColor"), Qt::CaseInsensitive) == 0 && c.isValid())
            m_header = c;
    }
}

QString Skin::styleSheetFor(SkinKinds kinds) const
{
    // Finds the class in "QPushButton:hover" and in ".QFrame". A selector such as "#name" or "*"
    // gives no class and is kept. In "QDialog QPushButton" the first class decides, so that one is
    // kept whatever the kinds.
    static const QRegularExpression typeAtStart(QStringLiteral("^\\.?([A-Za-z_][A-Za-z0-9_]*)"));
    const QString sheet = stripComments(m_styleSheet);
    QStringList rules;
    QStringList menusColoured;
    int pos = 0;
    while (pos < sheet.size()) {
        const int open = sheet.indexOf(QLatin1Char('{'), pos);
        if (open < 0)
            break;
        const int close = sheet.indexOf(QLatin1Char('}'), open + 1);
        // A last rule without its closing brace is left out, and the rules before it still count.
        if (close < 0)
            break;
        const QString selectors = sheet.mid(pos, open - pos);
        const QString body = sheet.mid(open + 1, close - open - 1).trimmed();
        pos = close + 1;

        QStringList kept;
        for (const QString& sel : splitSelectors(selectors)) {
            const auto m = typeAtStart.match(sel);
            const QString cls = m.hasMatch() ? m.captured(1) : QString();
            if (neverPainted(cls, sel))
                continue;
            const auto it = kindOfClass().constFind(cls);
            if (it != kindOfClass().cend() && !(kinds & *it))
                continue;
            kept << sel;
        }
        // With Edit wanted but neither button kind, "QLineEdit, QPushButton" shrinks to
        // "QLineEdit" with the same body. A rule that loses all its selectors disappears.
        if (!kept.isEmpty())
            rules << kept.join(QStringLiteral(", ")) + QStringLiteral(" { ") + body + QStringLiteral(" }");
        // Only the bare class name counts as colouring the menu; "QMenu::separator" does not.
        for (const QString& sel : kept)
            if (sel == QLatin1String("QMenu") || sel == QLatin1String("QMenuBar"))
                menusColoured << sel;
    }
    // A menu's colour holds for all its entries, the disabled ones too, which then look live: they
    // keep the standard look's disabled text, as the skin paints no menu items.
    menusColoured.removeDuplicates();
    // Several QMenu rules lead to one added rule. It is added after the filtering, which would
    // have refused its "::item" selector.
    for (const QString& menu : std::as_const(menusColoured))
        rules << menu + QStringLiteral("::item:disabled { color: %1; }").arg(disabledMenuText().name());
    return rules.join(QLatin1Char('\n'));
}

} // namespace vnx
