/*
 * Reads and writes registration lists as tab-separated Windows-1252 text. On the way in,
 * readRegistrationFile loads the bytes and parseRegistrationFile checks size, bytes, list kind and
 * dates before it hands out a RegistrationList, whose accessors find values by line and field
 * number. On the way out, playerFields lays out one player and writeRegistrationFile joins header,
 * column names and players and encodes them. Both directions rest on the same line numbers and
 * field order, so a change to columnNames must be matched in playerFields and isDateField. The
 * remaining functions describe, list and name files in folders.
 */
#include "registration/RegistrationFile.h"

#include "platform/FileErrors.h"
#include "platform/FileNames.h"
#include "platform/TabText.h"

#include "platform/db/Values.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <array>

namespace vnx::registration {

namespace {

const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

// Bytes that Windows-1252 leaves undefined.
bool undefinedByte(unsigned char b)
{
    return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Windows-1252 byte of every character the code page holds, built once from the decoder.
const QHash<char16_t, char>& encodeTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        // Starts at 1, so the null character gets no entry and toWindows1252 writes it as "?"; a
        // null byte would make parseRegistrationFile refuse the file.
        for (int b = 1; b < 256; ++b) {
            if (undefinedByte(static_cast<unsigned char>(b)))
                continue;
            QStringDecoder dec("windows-1252");
            const char byte = static_cast<char>(b);
            const QString s = dec.decode(QByteArrayView(&byte, 1));
            if (s.size() == 1)
                t.insert(s.at(0).unicode(), byte);
        }
        return t;
    }();
    return table;
}

// Checks the shape first, then the calendar: "1.2.2020" fails on its length, while "31.02.2020"
// has the right shape but is no valid QDate.
bool validFileDate(const QString& s)
{
    if (s.size() != 10 || s.at(2) != QLatin1Char('.') || s.at(5) != QLatin1Char('.'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!s.at(i).isDigit() || s.at(i).unicode() > '9')
            return false;
    return QDate::fromString(s, kDateFormat).isValid();
}

QString shortened(const QString& s)
{
    return s.size() > 40 ? s.left(40) + QStringLiteral("...") : s;
}

// A value as one field: no TAB or line break may shift the columns.
QString fieldText(QString s)
{
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

QString dateText(const QDate& d)
{
    return db::isNoDate(d) ? QString() : d.toString(kDateFormat);
}

QString flag(bool b)
{
    return b ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

const QStringList& headerKeys()
{
    static const QStringList keys{"Verein", "Vereinsnummer", "Staffel", "Kennung", "Spielzeit", "Name", "Strasse", "Ort",
                                  "TelefonP", "TelefonG", "TelMobil", "Fax", "EMail", "JahrgangVon", "JahrgangBis", "Bemerkung"};
    return keys;
}

const QStringList& columnNames()
{
    static const QStringList names{"Nr", "Passnummer", "Name", "Vorname", "Geburtsdatum", "SpielberPflicht",
                                   "SpielberFreund", "Strasse", "PLZ", "Ort", "TelPriv", "TelGesch", "TelMobil", "Fax",
                                   "EMail", "SpielberEnde", "SpielberSen", "Sortierung", "Geschlecht", "Aktiv", "Status",
                                   "VStatus", "Vertragstart", "VertragEnde"};
    return names;
}

bool isDateField(int field)
{
    switch (field) {
    case 5: case 6: case 7: case 16: case 17: case 23: case 24:
        return true;
    default:
        return false;
    }
}

QString RegistrationList::cell(int line, int field) const
{
    if (line < 1 || line > rows.size())
        return {};
    const QStringList& r = rows[line - 1];
    return field >= 1 && field <= r.size() ? r[field - 1] : QString();
}

QString RegistrationList::divisionCode() const
{
    const QString code = header(Header::Kennung);
    return code == QLatin1String("0000") ? QString() : code;
}

int RegistrationList::playerRowCount() const
{
    return std::max<int>(0, int(std::max<qsizetype>(2, rows.size())) - kColumnHeaderLine);
}

QStringList RegistrationList::player(int i) const
{
    QStringList out;
    out.reserve(kFullColumns);
    const int line = kFirstPlayerLine + i;
    // Short lines are filled up: a line of 19 fields still yields 24 entries, the last five empty,
    // so callers can index the result with the Field constants.
    for (int f = 1; f <= kFullColumns; ++f)
        out << ((f == 1 || f == 18) ? QString() : cell(line, f));
    return out;
}

bool RegistrationList::isRepeatedHeader(int i) const
{
    const int line = kFirstPlayerLine + i;
    return cell(line, 3) == QLatin1String("Name") || cell(line, 4) == QLatin1String("Vorname");
}

QStringList cutLine(const QString& line)
{
    return cutTabLine(line);
}

RegistrationList parseRegistrationFile(const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileBytes)
        throw RegistrationFileError(QStringLiteral("Die Datei ist größer als 5 MB."));
    // Runs before decoding, while an index is still a byte position that the message can give,
    // counted from 1.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            throw RegistrationFileError(
                QStringLiteral("Die Datei enthält ein Null-Byte (Position %1) und ist keine Textdatei.").arg(i + 1));
        if (undefinedByte(b))
            throw RegistrationFileError(
                QStringLiteral("Die Datei enthält das Byte 0x%1 (Position %2), das im Zeichensatz Windows-1252 nicht belegt ist.")
                    .arg(QString::number(b, 16).toUpper())
                    .arg(i + 1));
    }
    QStringDecoder dec("windows-1252");
    const QString text = dec.decode(bytes);

    const QStringList lines = splitTextLines(text);

    RegistrationList list;
    list.rows.reserve(lines.size());
    for (const QString& l : lines)
        list.rows << cutLine(l);

    // One or two digits are accepted after trimming, so "3" and "03" both give kind 3, while "3a"
    // or an empty cell gives 0 and is refused below.
    const QString kindText = list.cell(1, 3).trimmed();
    bool ok = !kindText.isEmpty() && kindText.size() <= 2;
    for (QChar c : kindText)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    list.kind = ok ? kindText.toInt() : 0;
    if (list.kind < 1 || list.kind > 4)
        throw RegistrationFileError(QStringLiteral("Zeile 1: Die Art der Meldung fehlt oder ist keine Zahl von 1 bis 4."));

    const QStringList& names = columnNames();
    for (int i = 0; i < list.playerRowCount(); ++i) {
        // Its date columns hold column names such as "Geburtsdatum", which would fail the date
        // check and refuse the whole file.
        if (list.isRepeatedHeader(i))
            continue;
        const int line = kFirstPlayerLine + i;
        for (int f = 1; f <= kFullColumns; ++f) {
            if (!isDateField(f))
                continue;
            // Fields 23 and 24 are absent from a 19-column file; cell reads them as empty, and
            // empty dates pass.
            const QString v = list.cell(line, f);
            if (!v.isEmpty() && !validFileDate(v))
                throw RegistrationFileError(QStringLiteral("Zeile %1, Spalte \"%2\": \"%3\" ist kein gültiges Datum (TT.MM.JJJJ).")
                                                .arg(line)
                                                .arg(names[f - 1], shortened(v)));
        }
    }
    return list;
}

RegistrationList readRegistrationFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw RegistrationFileError(QStringLiteral("Die Datei kann nicht gelesen werden."));
    if (file.size() > kMaxFileBytes)
        throw RegistrationFileError(QStringLiteral("Die Datei ist größer als 5 MB."));
    // Reads one byte more than allowed: should the file have grown since the size check,
    // parseRegistrationFile still sees too many bytes and refuses it instead of accepting a cut
    // list.
    return parseRegistrationFile(file.read(kMaxFileBytes + 1));
}

QString refusalText(const QString& fileName, const QString& fault)
{
    return QStringLiteral("Die Datei ") + fileName + QStringLiteral(" ist keine gültige Spielermeldeliste:\n\n") + fault;
}

QStringList playerFields(const RegistrationPlayer& p, int number, int columns)
{
    QStringList f;
    f.reserve(columns);
    // The order is that of columnNames. Field 1 stays empty for a number of 0 or less, and the
    // lone QString() near the end is field 18, "Sortierung", which keeps the gender at field 19.
    f << (number > 0 ? QString::number(number) : QString()) << p.pass << p.name << p.firstName << dateText(p.birth)
      << dateText(p.competitive) << dateText(p.friendly) << p.street << p.postCode << p.town << p.phone
      << p.phoneBusiness << p.mobile << p.fax << p.email << dateText(p.end) << dateText(p.senior) << QString()
      << flag(p.male);
    if (columns >= kFullColumns)
        f << flag(p.active) << flag(p.contract) << QString::number(p.contractKind) << dateText(p.contractStart)
          << dateText(p.contractEnd);
    return f;
}

QString registrationListDescription(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // The sixteen header lines are short; 64 KB hold them in any list worth describing.
    QStringDecoder cp1252("windows-1252");
    const QStringList lines = splitTextLines(cp1252(f.read(64 * 1024)));
    QString description;
    // Looks at up to 17 lines, the "Art" line and the sixteen header rows, and goes by the key in
    // the first cell instead of the line number.
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), kHeaderRowCount + 1); ++i) {
        const QStringList cells = cutLine(lines[i]);
        if (cells.value(0) == QLatin1String("Verein"))
            description = cells.value(2);
        else if (cells.value(0) == QLatin1String("Bemerkung"))
            description += QStringLiteral(", ") + cells.value(2);
    }
    return description;
}

QByteArray toWindows1252(const QString& text)
{
    const QHash<char16_t, char>& table = encodeTable();
    QByteArray out;
    out.reserve(text.size());
    // A euro sign is found in the table and becomes byte 0x80; an emoji stored as a surrogate pair
    // is not found and becomes a single "?".
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const auto it = table.constFind(c.unicode());
        if (it != table.constEnd()) {
            out.append(*it);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character, one "?"
        out.append('?');
    }
    return out;
}

QByteArray writeRegistrationFile(const RegistrationFileData& data)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString tab = QStringLiteral("\t");
    QString text = QStringLiteral("Art\t\t") + QString::number(data.kind) + crlf;
    const QStringList& keys = headerKeys();
    for (int i = 0; i < kHeaderRowCount; ++i)
        text += keys[i] + tab + tab + fieldText(data.header.value(i)) + crlf;
    text += crlf + crlf;
    // A width below 24 becomes 19 and a larger one 24, so the column names and the player fields
    // have the same count.
    const int columns = data.columns >= kFullColumns ? kFullColumns : kReturnColumns;
    text += columnNames().mid(0, columns).join(tab) + crlf;
    int number = 0;
    for (const RegistrationPlayer& p : data.players) {
        QStringList fields = playerFields(p, data.numbered ? ++number : 0, columns);
        for (QString& f : fields)
            f = fieldText(f);
        text += fields.join(tab) + crlf;
    }
    return toWindows1252(text);
}

void writeRegistrationFileTo(const QString& path, const RegistrationFileData& data)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failure on the way
    // leaves an existing file untouched.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(writeRegistrationFile(data)) < 0 || !out.commit()) {
        const QString why = fileErrorText(out);
        throw std::runtime_error(QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.\n\n%2")
                                     .arg(QDir::toNativeSeparators(path), why)
                                     .toStdString());
    }
}

QStringList listRegistrationFiles(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    // An empty path has to be caught by itself, because QDir takes it as the working directory.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return out;
    for (const QFileInfo& fi : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (fi.suffix().compare(QLatin1String("sml"), Qt::CaseInsensitive) == 0 && fi.size() > 0)
            out << fi.fileName();
    return out;
}

QString proposeReturnFileName(const QString& folder)
{
    return firstFreeNumberedName(folder, QStringLiteral("SPIELER"), QStringLiteral(".SML"));
}

QString archiveFileName(const QString& archiveFolder, const QString& fileName)
{
    // "MELDUNG.SML" gives the base "MELDUNG" and, if 1 is free, "MELDUNG1.SML". The lower limit 0
    // matters for names under four characters, since left() with a negative length returns the
    // whole string.
    const QString base = fileName.left(std::max<qsizetype>(0, fileName.size() - 4));
    return firstFreeNumberedName(archiveFolder, base, QStringLiteral(".SML")) + QStringLiteral(".SML");
}

} // namespace vnx::registration
