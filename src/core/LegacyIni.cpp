/*
 * Reads an INI file the way Windows profile calls do and carries settings from the predecessor's
 * file into a settings row. ProfileFile decodes the bytes, lets the inih parser hand each pair to
 * collect, and keeps them in nested hashes under lower-case section and key names. The read
 * methods look a value up there, strip its quotes and convert it, falling back to the caller's
 * default. The free functions at the end find the file in a folder without regard to case, load it
 * into a ProfileFile of their own and pick out the wanted keys. A file that cannot be opened
 * behaves like an empty one.
 */
#include "core/LegacyIni.h"

#include "core/Global.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <climits>
#include <ini.h>

namespace vnx {

namespace {

const QString kPredecessorIni = QStringLiteral("VORNIX3.INI");

// Callback of the inih parser, called once per key line. The names are stored trimmed and in lower
// case because find lowers its arguments before the lookup; the two must stay in step. The value
// is kept raw, quotes included, and unquote deals with it on reading.
int collect(void* user, const char* section, const char* name, const char* value)
{
    // The pointer is the &m_sections that parse passes in. The void* carries no type, so this cast
    // has to name exactly the type of that member.
    auto* sections = static_cast<QHash<QString, QHash<QString, QString>>*>(user);
    // operator[] creates the section on first sight and returns the same one later, so a section
    // that appears twice in the file is merged into one. Keys ahead of the first section header
    // end up under the empty name.
    auto& keys = (*sections)[QString::fromUtf8(section).trimmed().toLower()];
    const QString key = QString::fromUtf8(name).trimmed().toLower();
    if (!keys.contains(key)) // the first occurrence wins, as on Windows
        keys.insert(key, QString::fromUtf8(value));
    // inih takes a non-zero result as success; 0 would mark the line as an error.
    return 1;
}

// The quotes Windows drops around a profile value.
QString unquote(const QString& v)
{
    // Blanks outside the quotes go, blanks inside stay: a value of " a " in quotes keeps both of
    // its blanks.
    const QString s = v.trimmed();
    // The length test keeps a lone quote from counting as both opening and closing one. Quotes of
    // different kinds at the two ends do not match and are left in place, and of nested quotes
    // just the outer pair is removed.
    if (s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

// Reads a whole number with an optional sign, in decimal or, after "$" or "0x", in hexadecimal.
// The complete text must be a number: "12abc" and an empty text fail. On failure out is left
// untouched.
bool parseInteger(const QString& text, int& out)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        // The sign is noted before it is removed, so that it may also stand before a prefix:
        // "-$10" gives -16. A second sign or a blank after the sign leaves no digit at the front,
        // and the text is refused.
        negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
    }
    bool ok = false;
    qlonglong v = 0;
    // With the prefix cut off the base is given explicitly. "$C08000" gives 12615680, and a
    // decimal with a leading zero such as "010" is ten, not an octal number.
    if (s.startsWith(QLatin1Char('$')))
        v = s.mid(1).toLongLong(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toLongLong(&ok, 16);
    else if (!s.isEmpty() && s.front().isDigit())
        v = s.toLongLong(&ok, 10);
    if (!ok)
        return false;
    v = negative ? -v : v;
    // Tested after the sign is applied and in 64 bits, so "-2147483648" still fits, while
    // "$FFFFFFFF" is 4294967295 and is refused rather than wrapped to -1.
    if (v > INT_MAX || v < INT_MIN)
        return false;
    out = int(v);
    return true;
}

} // namespace

// Replaces whatever was loaded before. False means that the file could not be opened.
bool ProfileFile::load(const QString& path)
{
    // Cleared before the file is opened, so a failed load leaves no values of an earlier file and
    // later reads return their defaults.
    m_sections.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QStringDecoder decoder("windows-1252");
    // Qt may have been built without this codec, hence the fallback to Latin-1. The two agree on
    // German umlauts and differ in the bytes 0x80 to 0x9F, where for example the euro sign is
    // lost. The QString conversion forces the decoding here and gives both branches the same type.
    parse(decoder.isValid() ? QString(decoder(bytes)) : QString::fromLatin1(bytes));
    return true;
}

// Takes text that is already decoded and replaces the current content with it.
void ProfileFile::parse(const QString& text)
{
    m_sections.clear();
    // Windows knows no continuation lines, no comments after a value and no line limit.
    ini_allow_multiline = false;
    // Without this a semicolon inside a value, as in a path or a list, would cut off the rest of
    // it.
    ini_allow_inline_comments = false;
    // These are settings of the library and not of this object, so they are set on each call. With
    // the line buffer on the heap and allowed to grow, a long line is read up to 65536 bytes.
    ini_use_stack = false;
    ini_allow_realloc = true;
    ini_max_line = 1 << 16;
    // The library keeps just the pointer, so the array must outlive this call; an automatic one
    // would leave it dangling. Since the semicolon is the sole prefix, a line that starts with "#"
    // is read as an ordinary key.
    static char commentPrefixes[] = ";";
    ini_start_comment_prefixes = commentPrefixes;
    // Kept in a variable so that the bytes live as long as the parser reads them. UTF-8 is what
    // collect decodes again, so characters beyond ASCII survive the trip through char pointers.
    const QByteArray utf8 = text.toUtf8();
    // The result is not used: pairs that collect has stored stay, even if the parser reports a bad
    // line.
    ini_parse_string(utf8.constData(), collect, &m_sections);
}

// Returns the raw value or nullptr, which lets the callers tell a missing key from one with an
// empty value. The pointer leads into m_sections and holds until the next load or parse.
const QString* ProfileFile::find(const QString& section, const QString& key) const
{
    // constFind looks without inserting, so asking for an unknown section does not create it.
    const auto s = m_sections.constFind(section.toLower());
    if (s == m_sections.constEnd())
        return nullptr;
    const auto k = s->constFind(key.toLower());
    return k == s->constEnd() ? nullptr : &k.value();
}

// True for a key with an empty value too, although readInteger would return its default for that
// key.
bool ProfileFile::hasKey(const QString& section, const QString& key) const
{
    return find(section, key) != nullptr;
}

// The default stands in for a missing key alone; a key with nothing behind the equals sign, or
// with just a pair of quotes, gives an empty text.
QString ProfileFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const QString* v = find(section, key);
    return v ? unquote(*v) : def;
}

int ProfileFile::readInteger(const QString& section, const QString& key, int def) const
{
    const QString* v = find(section, key);
    int out = def;
    // The null test must come first, because the right-hand side dereferences v. A text such as "5
    // Tage" is not a number and gives the default, as does one beyond the range of int.
    if (!v || !parseInteger(unquote(*v), out))
        return def;
    return out;
}

bool ProfileFile::readBool(const QString& section, const QString& key, bool def) const
{
    // The default travels through readInteger as 1 or 0. Any number other than 0 counts as true,
    // -1 included, while words such as "true" or "ja" are no numbers and give the default.
    return readInteger(section, key, def ? 1 : 0) != 0;
}

namespace {

// Returns the path with the spelling found on disk, so it also opens on a file system that
// distinguishes case. The result is empty if the folder is missing or has no such entry.
QString findEntryNoCase(const QString& dir, const QString& name, QDir::Filters kind)
{
    const QDir d(dir);
    // Hidden and system entries are left out by default and have to be asked for, or a file with
    // such an attribute would seem to be missing.
    const QStringList entries = d.entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.contains(name)) // an exact match is preferred over another spelling
        return d.filePath(name);
    // If several other spellings exist side by side, the first in the order of entryList is taken.
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return d.filePath(e);
    return {};
}

} // namespace

// A folder of the same name does not match here, just as a file does not match in findDirNoCase.
QString findFileNoCase(const QString& dir, const QString& name)
{
    return findEntryNoCase(dir, name, QDir::Files);
}

QString findDirNoCase(const QString& dir, const QString& name)
{
    return findEntryNoCase(dir, name, QDir::Dirs);
}

// Needs ProgramDir to be set; with an empty one QDir would search the working directory instead.
QString PredecessorIniPath()
{
    return findFileNoCase(Global().ProgramDir, kPredecessorIni);
}

// Without a predecessor file the row stays as it is. With one, the fields below are overwritten
// even where the file lacks the key, using the fallbacks given here and not those of
// VNX_INI_FIELDS. Other fields of the row are left alone.
void TakeOverPredecessorSettings(QVariantMap& row)
{
    const QString path = PredecessorIniPath();
    if (path.isEmpty())
        return;
    ProfileFile ini;
    ini.load(path); // an unreadable file counts as one without keys
    const QString s = QStringLiteral("STANDARD");
    // The name in the file and the field in the row differ, so both are passed. The value goes in
    // as a 64-bit integer, whether the field is Short or Long.
    auto integer = [&](const char* key, const char* field, int def) {
        row.insert(QString::fromLatin1(field), qint64(ini.readInteger(s, QString::fromLatin1(key), def)));
    };
    // Stores a real bool for the Logical fields, although the file holds a number.
    auto flag = [&](const char* key, const char* field, bool def) {
        row.insert(QString::fromLatin1(field), ini.readBool(s, QString::fromLatin1(key), def));
    };
    // With GelbSperreNach=4 in the file the row gets 4; without the key, or with a text that is no
    // number, it gets 5.
    integer("GelbSperreNach", "StandardGelbSperreNach", 5);
    flag("GelbTest", "StandardGelbTest", false);
    flag("Farbe", "StandardFarbe", false);
    integer("FairplayGelb", "StandardFairplayGelb", 2);
    integer("FairplayGR", "StandardFairplayGR", 3);
    integer("FairplayRot", "StandardFairplayRot", 5);
    integer("FairplayZeit", "StandardFairplayZeit", 1);
    flag("DreiPktWertung", "StandardDreiPunkte", true);
    // The sum is 32768 + 12582912 = 12615680, the same number that the field list gives as the
    // default of StandardHintergrund.
    integer("Hintergrund", "StandardHintergrund", 0 + 256 * 128 + 65536 * 192);
    row.insert(QStringLiteral("StandardTextverarbeitung"), ini.readString(s, QStringLiteral("Textverarbeitung"), QString()));
    integer("Schrift", "StandardSchaltSchrift", 0);
    // The password and import fields always start from their plain values.
    row.insert(QStringLiteral("Passwort"), QString());
    // These fixed values match the defaults of the field list. They are not looked up in the file,
    // and a value already in the row is replaced.
    row.insert(QStringLiteral("PWWert"), qint64(0));
    row.insert(QStringLiteral("Import_Anschrift"), qint64(0));
    row.insert(QStringLiteral("Import_Verein"), true);
    row.insert(QStringLiteral("Import_Platz"), true);
    row.insert(QStringLiteral("Import_Kreis"), true);
}

// Returns ten names in either case, with the one of Rubrik n at index n - 1, so callers can index
// the list without testing its length. An empty folder stands for the program folder.
QStringList PredecessorSectionNames(const QString& folder)
{
    QStringList names;
    const QString path = folder.isEmpty() ? PredecessorIniPath() : findFileNoCase(folder, kPredecessorIni);
    // No file at all gives the placeholder text ten times, unlike a file that lacks a key, which
    // gives an empty name for that entry further down.
    if (path.isEmpty()) {
        for (int n = 1; n <= 10; ++n)
            names << QStringLiteral("keine Angabe");
        return names;
    }
    ProfileFile ini;
    ini.load(path);
    // Asks for Rubrik1 to Rubrik10. A file that could not be opened has left ini empty, so it
    // gives ten empty names and not the placeholders.
    for (int n = 1; n <= 10; ++n)
        names << ini.readString(QStringLiteral("Ordnungsgeld"), QStringLiteral("Rubrik%1").arg(n), QString());
    return names;
}

} // namespace vnx
