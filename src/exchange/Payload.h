#pragma once
// The payload text of an exchange file: line 1 the description, line 2 the version, then one
// record per line ("tag TAB field TAB ..."). Windows-1252, CR LF after every line, no byte-order
// mark. Other installations read these bytes: every field's shape is fixed by its record layout,
// and values are written in fixed formats whatever the computer's settings.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>
#include <vector>

namespace vnx::exchange {

// How a field's value is written.
enum class ValueKind {
    Text,     // stored text; TAB, line breaks and other control characters become blanks
    Escaped,  // multi-line text: LF -> "~", then CR -> "#", then TAB -> "~"
    Date,     // "dd.mm.yyyy"; "0" for no date
    FullDate, // "dd.mm.yyyy" always; no date as the zero date "30.12.1899"
    Bool,     // "1" / "0", NULL as "0"
    Number,   // decimal text; NULL empty
    Key,      // number of a master row (club, district, referee, pitch) as stored
    Currency, // two decimals and a comma ("12,50"); NULL empty
    Float,    // shortest form up to 15 significant digits, comma; NULL empty
    ListText, // not read from the table: the text the export list shows (a club's name)
};

// How a record's line ends after its last written field.
enum class LineEnd {
    OneTab,  // master-data records
    NoTab,   // the full club record: no TAB after its last field (a short one ends with a TAB)
    TwoTabs, // plan, framework-plan and referee-evaluation records
};

struct RecordField {
    const char* column; // field of the source table; nullptr for a ListText field
    ValueKind kind;
};

// One record type: the single definition of its shape, for the writers and the reader.
struct RecordDef {
    const char* tag;
    const char* table; // source table ("" when the fields come from elsewhere)
    LineEnd end;
    std::vector<RecordField> fields; // field n of the file is fields[n - 1]
    int shortFields = 0;             // fields of the short form; 0 = the record has none

    int fieldCount() const { return int(fields.size()); }
};

// Value encodings.
QString plainText(const QString& text);     // control characters as blanks
QString escapeText(const QString& text);    // the escape rule; other control characters as blanks
QString unescapeText(const QString& field); // "#" -> CR, then "~" -> LF
QString dateText(const QVariant& stored);   // a stored date, a QDate or NULL
QString fullDateText(const QVariant& stored);
QString boolText(const QVariant& stored);
QString numberText(const QVariant& stored);
QString currencyText(const QVariant& stored);
QString floatText(const QVariant& stored);
QString encodeValue(ValueKind kind, const QVariant& stored);

// A record's line without its line break: tag, each field followed by TAB, and the ending of its
// layout. Fewer fields than the layout holds (a short form, the referee without the list's club
// name) end with one TAB, except for the two-TAB family.
QString recordLine(const RecordDef& def, const QStringList& encodedFields);

// The version written into line 2: this program's version, four numbers.
QString payloadVersion();

// Builds one payload in memory.
class PayloadWriter {
public:
    PayloadWriter(const QString& description, const QString& version = payloadVersion());
    // Values in field order, encoded by their field kinds.
    void writeRecord(const RecordDef& def, const QVariantList& values);
    // The first `count` values (at most the layout's fields), encoded straight into the text.
    void writeValues(const RecordDef& def, const QVariantList& values, int count);
    // Fields already encoded.
    void writeEncoded(const RecordDef& def, const QStringList& encodedFields);
    // Field i of n written fields of a layout, encoded and followed by its TAB, onto a text (the
    // piece writeValues builds its records of).
    static void appendField(QString& text, const RecordDef& def, qsizetype i, qsizetype n, const QVariant& stored);
    // A whole record from text encoded beforehand with its tag and TABs, the field between head
    // and tail encoded now (field i of n); the line ending follows.
    void writeSpliced(QStringView head, const RecordDef& def, qsizetype i, qsizetype n, const QVariant& stored,
                      QStringView tail);
    int recordCount() const { return m_records; }
    QString text() const { return m_text; }
    QByteArray bytes() const; // Windows-1252; characters outside it as "?"

private:
    void line(const QString& l);
    QString m_text;
    int m_records = 0;
};

// Reading side.

// True when a version text is one this program reads: its first five characters compare at or
// above "4.5.1" as text.
bool versionAccepted(const QString& version);

// A payload that the frame checks refuse; the text is German.
class PayloadError : public std::runtime_error {
public:
    explicit PayloadError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

inline constexpr qint64 kMaxPayloadBytes = 64LL * 1024 * 1024;

struct Payload {
    QString description;      // cell 1 of line 1
    QString version;          // cell 2 of the version line
    QList<QStringList> rows;  // every line as cells (line n in rows[n - 1])
    int firstRecordRow = 2;   // index of the first record row (after the version line)
};

// Checks the frame of a whole payload before anything is taken from it: size, no NUL and no byte
// Windows-1252 leaves undefined, no control character in a cell, a description line, a version
// line with a version this program reads. Throws PayloadError. Without checkVersion a missing or
// old version passes (the import window makes the version test itself, with its own message).
Payload parsePayload(const QByteArray& bytes, bool checkVersion = true);

} // namespace vnx::exchange
