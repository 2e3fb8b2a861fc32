/*
 * Reads an exchange archive and hands back its records only once the whole of it has passed the
 * checks. readExchangeFile unpacks the single member into a scratch folder, steered by callbacks
 * that can stop the archive, and passes the bytes to readExchangePayload. There the file's
 * extension sets the kind, kind and tag choose a record layout, and each field the layout knows is
 * tested against its table column. Faults inside the payload travel as a Refusal, which becomes an
 * ExchangeFileError at one place. The layout map and the cache of field checks are shared by all
 * calls, so layouts have to be registered before records are looked up.
 */
#include "exchange/ExchangeRead.h"
#include "platform/FileErrors.h"

#include "backup/BackupFile.h"
#include "exchange/MasterRecords.h"
#include "exchange/EvaluationRecords.h"
#include "exchange/PlanRecords.h"
#include "platform/db/TableDefs.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>
#include <climits>
#include <map>
#include <mutex>

namespace vnx::exchange {

namespace {

using db::FieldType;

// Thrown by the checks inside readExchangePayload and caught there, so that a check needs to know
// neither the file name nor the message frame. It is not a std::exception; a check called outside
// that try block would let it escape.
struct Refusal {
    int line; // 0: the file as a whole
    QString what;
};

// Keyed by kind and tag, because the same tag can have a different layout in another kind. The map
// starts with the master-data layouts and grows through addExchangeRecordDef. It holds bare
// pointers, so a RecordDef has to outlive it.
std::map<std::pair<int, QString>, const RecordDef*>& layouts()
{
    static std::map<std::pair<int, QString>, const RecordDef*> m = [] {
        std::map<std::pair<int, QString>, const RecordDef*> out;
        for (int k = 0; k < kKindCount; ++k)
            for (int t = 0; t <= int(MasterRecord::A); ++t) {
                const RecordDef& d = masterRecordDef(MasterRecord(t));
                // Without this skip a P record in an RTP file would be measured against the
                // master-data layout unless a later registration had replaced that entry.
                if (ExchangeKind(k) == ExchangeKind::RTP && QLatin1String(d.tag) == QLatin1String("P"))
                    continue;
                out[{k, QString::fromLatin1(d.tag)}] = &d;
            }
        return out;
    }();
    return m;
}

// Fields a record must carry: its short form where it has one, in the one kind that carries short
// records (.MSP); an empty last field of a record without a final TAB loses its cell; trailing
// list-only fields may be missing.
int minimumFields(const RecordDef& def, ExchangeKind kind)
{
    if (def.shortFields > 0 && kind == ExchangeKind::MSP)
        return def.shortFields;
    // With 12 fields of which the last two are list texts, n ends at 10. With 12 fields, no list
    // text at the end and LineEnd::NoTab, it ends at 11. The two reductions do not add up: once a
    // list text was dropped, n differs from fieldCount().
    int n = def.fieldCount();
    while (n > 0 && def.fields[size_t(n - 1)].kind == ValueKind::ListText)
        --n;
    if (def.end == LineEnd::NoTab && n == def.fieldCount())
        --n;
    return n;
}

// The caller guarantees that at + 1 lies inside the string. v is written only on success.
bool twoDigits(const QString& s, int at, int& v)
{
    // isDigit() also accepts digits of other scripts; the comparison with '9' leaves only ASCII
    // digits, for which the subtraction of '0' below is right.
    const QChar a = s[at], b = s[at + 1];
    if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
        return false;
    v = (a.unicode() - '0') * 10 + (b.unicode() - '0');
    return true;
}

// Accepts dd.MM.yyyy with exactly two, two and four digits. An empty value and "0" both count as
// no date and pass.
bool validDate(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String("0"))
        return true;
    if (s.size() != 10 || s[2] != QLatin1Char('.') || s[5] != QLatin1Char('.'))
        return false;
    int d = 0, m = 0, y1 = 0, y2 = 0;
    if (!twoDigits(s, 0, d) || !twoDigits(s, 3, m) || !twoDigits(s, 6, y1) || !twoDigits(s, 8, y2))
        return false;
    // The year is put together from two pairs: "2024" gives 20 * 100 + 24. QDate knows the
    // calendar, so 29.02.2024 passes and 29.02.2023 does not.
    return QDate::isValid(y1 * 100 + y2, m, d);
}

// Both bounds are inclusive, and an empty value passes as a field without content.
bool validInteger(const QString& s, qint64 low, qint64 high)
{
    if (s.isEmpty())
        return true;
    bool ok = false;
    const qint64 v = s.toLongLong(&ok);
    // toLongLong() tolerates a leading plus sign and surrounding blanks. Both are refused here, so
    // that "+5" and " 5" do not pass as numbers.
    return ok && v >= low && v <= high && !s.startsWith(QLatin1Char('+')) && s.trimmed() == s;
}

// Takes an optional minus sign, at most 18 digits and at most one separator, comma or point.
// "-12,5" passes with three digits; "1.234,50" fails at its second separator, because grouped
// thousands are not a form of the field; "-" alone fails for lack of a digit.
bool validDecimal(const QString& s)
{
    if (s.isEmpty())
        return true;
    int i = s[0] == QLatin1Char('-') ? 1 : 0, digits = 0, separators = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.unicode() >= '0' && c.unicode() <= '9')
            ++digits;
        else if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && ++separators == 1)
            continue;
        else
            return false;
    }
    return digits > 0 && digits <= 18;
}

QString quoted(const QString& v)
{
    return QLatin1Char('"') + v + QLatin1Char('"');
}

// A field's target, looked up once per layout rather than per value.
struct FieldCheck {
    ValueKind kind;
    const db::FieldDef* target; // nullptr: not stored as it stands (a list text)
};

// Returns one check per layout field, in field order, so field n is at index n - 1. The returned
// reference stays valid after the lock is released: entries are never removed, and a std::map does
// not move its nodes when others are added. The cache goes by the address of the layout, so a
// layout must not change once it was used here.
const std::vector<FieldCheck>& fieldChecks(const RecordDef& def)
{
    static std::mutex guard;
    static std::map<const RecordDef*, std::vector<FieldCheck>> cache;
    const std::lock_guard<std::mutex> lock(guard);
    auto it = cache.find(&def);
    if (it == cache.end()) {
        const db::TableDef* table = db::findTableDef(QString::fromLatin1(def.table));
        std::vector<FieldCheck> checks;
        checks.reserve(def.fields.size());
        for (const RecordField& rf : def.fields)
            checks.push_back({rf.kind, rf.column && table ? table->field(QString::fromLatin1(rf.column)) : nullptr});
        it = cache.emplace(&def, std::move(checks)).first;
    }
    return it->second;
}

// What is wrong with one field's value for its target field, or empty. The texts are built only
// for a fault.
QString fieldProblem(const RecordDef& def, int n, const QString& raw, const FieldCheck& check)
{
    const db::FieldDef* fd = check.target;
    // Unescaping keeps the length: a text field is checked on the raw value.
    const bool asText = fd && (fd->type == FieldType::Alpha || fd->type == FieldType::Memo || fd->type == FieldType::Blob);
    QString unescaped;
    if (check.kind == ValueKind::Escaped && !asText)
        unescaped = unescapeText(raw);
    const QString& value = check.kind == ValueKind::Escaped && !asText ? unescaped : raw;
    const auto where = [&] { return QStringLiteral("Feld %1 des Satzes %2").arg(n).arg(QString::fromLatin1(def.tag)); };
    // This branch also takes a column that was not found in its table, or a table that is not
    // known. Such a value is tested only when its kind is a date.
    if (!fd) {
        // Not stored as it stands (a list text): only the value kind's shape counts.
        if (check.kind == ValueKind::Date && !validDate(value))
            return where() + QStringLiteral(": Das Datum %1 ist kein gültiges Datum.").arg(quoted(value));
        return {};
    }
    const auto name = [&] { return where() + QStringLiteral(" (") + QString::fromLatin1(fd->name) + QStringLiteral(")"); };
    switch (fd->type) {
    case FieldType::Alpha:
        // The limit is inclusive and counts UTF-16 units, as QString::size() does.
        if (value.size() > fd->size)
            return name() + QStringLiteral(": Der Text ist %1 Zeichen lang, erlaubt sind %2.").arg(value.size()).arg(fd->size);
        return {};
    case FieldType::Memo:
    case FieldType::Blob:
        return {};
    case FieldType::Short:
        // The range is that of a signed 16-bit number: 32767 passes, 32768 is refused.
        if (!validInteger(value, -32768, 32767))
            return name() + QStringLiteral(": %1 ist keine Zahl von -32768 bis 32767.").arg(quoted(value));
        return {};
    case FieldType::Long:
    case FieldType::AutoInc:
        if (!validInteger(value, INT_MIN, INT_MAX))
            return name() + QStringLiteral(": %1 ist keine ganze Zahl.").arg(quoted(value));
        return {};
    case FieldType::Logical:
        if (!value.isEmpty() && value != QLatin1String("0") && value != QLatin1String("1"))
            return name() + QStringLiteral(": %1 ist weder \"1\" noch \"0\".").arg(quoted(value));
        return {};
    case FieldType::Date:
        if (!validDate(value))
            return name() + QStringLiteral(": Das Datum %1 ist kein gültiges Datum.").arg(quoted(value));
        return {};
    case FieldType::Money:
    case FieldType::Number:
        if (!validDecimal(value))
            return name() + QStringLiteral(": %1 ist keine Zahl.").arg(quoted(value));
        return {};
    case FieldType::Time:
        if (!value.isEmpty() && !QTime::fromString(value, QStringLiteral("HH:mm")).isValid()
            && !QTime::fromString(value, QStringLiteral("HH:mm:ss")).isValid())
            return name() + QStringLiteral(": %1 ist keine gültige Uhrzeit.").arg(quoted(value));
        return {};
    }
    return {};
}

// The checks of the whole file that its kind asks for.
void checkWholeFile(const ExchangeContent& c)
{
    const bool plan = c.kind == ExchangeKind::SSP || c.kind == ExchangeKind::SAS;
    if (plan) {
        if (c.count(QStringLiteral("PID")) != 1)
            throw Refusal{0, c.count(QStringLiteral("PID")) == 0 ? QStringLiteral("Der Plansatz (PID) fehlt.")
                                                                   : QStringLiteral("Die Datei enthält mehr als einen Plansatz (PID).")};
        if (c.kind == ExchangeKind::SSP) {
            // Cannot be null, since the count above was exactly one.
            const ExchangeRecord* pid = c.first(QStringLiteral("PID"));
            const int matches = c.count(QStringLiteral("SPLAN"));
            // Guards against a file that lost or gained matches: field 20 saying 132 with 131
            // SPLAN records is refused. toInt() gives 0 for an empty or unreadable number, which
            // agrees only with a file without SPLAN records.
            if (pid->field(20).toInt() != matches)
                throw Refusal{pid->line, QStringLiteral("Der Plansatz nennt %1 Spiele, die Datei enthält %2.")
                                             .arg(pid->field(20))
                                             .arg(matches)};
        }
    }
    if (c.kind == ExchangeKind::RTP && c.count(QStringLiteral("INI")) != 1)
        throw Refusal{0, c.count(QStringLiteral("INI")) == 0 ? QStringLiteral("Der Kopfsatz (INI) des Rahmenterminplans fehlt.")
                                                               : QStringLiteral("Die Datei enthält mehr als einen Kopfsatz (INI).")};
}

QString refusalText(const QString& fileName, const Refusal& r)
{
    return QStringLiteral("Die Datei %1 ist beschädigt oder keine Exportdatei dieses Programms.\n\n").arg(fileName)
        + (r.line > 0 ? QStringLiteral("Zeile %1: ").arg(r.line) : QString()) + r.what
        + QStringLiteral("\n\nEs wurde nichts importiert.");
}

// Judges only the last part of the stored path for its form, but looks for ".." steps in all
// parts. "C:\Export\Kreise.EPX" passes: the colon is in a folder part and the name is plain.
bool plainPayloadName(const QString& stored)
{
    // The peer's writer stores a full path; its folders are of no use here, a ".." step is hostile.
    const QStringList parts = QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (parts.contains(QLatin1String("..")))
        return false;
    const QString name = parts.last();
    // The length test refuses a bare ".EPX", which has an ending but no name.
    if (name.size() <= 4 || !name.endsWith(QLatin1String(".EPX"), Qt::CaseInsensitive) || name.contains(QLatin1String("..")))
        return false;
    for (const QChar ch : name)
        if (ch.unicode() < 0x20 || QStringLiteral(":*?\"<>|").contains(ch))
            return false;
    return true;
}

} // namespace

int ExchangeContent::count(const QString& tag) const
{
    int n = 0;
    for (const ExchangeRecord& r : records)
        n += r.tag == tag ? 1 : 0;
    return n;
}

// The pointer leads into records and is valid only as long as that vector is not changed.
const ExchangeRecord* ExchangeContent::first(const QString& tag) const
{
    for (const ExchangeRecord& r : records)
        if (r.tag == tag)
            return &r;
    return nullptr;
}

QString readErrorTitle()
{
    return QStringLiteral("Importdatei lesen");
}

const RecordDef* exchangeRecordDef(ExchangeKind kind, const QString& tag)
{
    const auto it = layouts().find({int(kind), tag});
    return it == layouts().end() ? nullptr : it->second;
}

// Registering a tag a second time for the same kind replaces the earlier layout, including one of
// the master-data layouts.
void addExchangeRecordDef(std::initializer_list<ExchangeKind> kinds, const RecordDef* def)
{
    for (ExchangeKind k : kinds)
        layouts()[{int(k), QString::fromLatin1(def->tag)}] = def;
}

ExchangeContent readExchangePayload(const QByteArray& bytes, const QString& fileName)
{
    // Both run before the first lookup below, because a tag without a layout in the map is refused
    // as foreign to the file.
    registerPlanRecordDefs();
    registerEvaluationRecordDefs();
    ExchangeContent c;
    c.fileName = fileName;
    const auto kind = kindOfExtension(QFileInfo(fileName).suffix());
    try {
        if (!kind)
            throw Refusal{0, QStringLiteral("Die Endung der Datei ist keine Art von Exportdatei.")};
        c.kind = *kind;
        Payload p;
        try {
            p = parsePayload(bytes, false);
        } catch (const PayloadError& e) {
            // Turned into a Refusal so that a broken payload frame gets the same message as a
            // broken record.
            throw Refusal{0, e.text()};
        }
        if (p.firstRecordRow > 1) { // a version line: the text test of its first five characters
            // This error is no Refusal, so it passes the catch below unchanged and keeps its own
            // text and title.
            if (!versionAccepted(p.version))
                throw ExchangeFileError(QStringLiteral("Die Exportdatei wurde mit einer älteren Programmversion erstellt (") + p.version
                                            + QStringLiteral(").\n\nDie Datei kann nicht importiert werden!"),
                                        QStringLiteral("Falsche Dateiversion"));
        }
        c.description = p.description;
        c.version = p.version;
        // Empty rows at the end are cut off; an empty row between records is refused in the loop.
        // With 6 rows, the last two empty, lastFilled is 3.
        int lastFilled = int(p.rows.size()) - 1;
        while (lastFilled >= 0 && p.rows[lastFilled].isEmpty())
            --lastFilled;
        // A payload without records makes the difference negative, for instance -1 + 1 - 2 = -2.
        // Without the lower bound of 0 it would turn into a huge size_t.
        c.records.reserve(size_t(std::max(0, lastFilled + 1 - p.firstRecordRow)));
        // Records of one tag come in runs: the layout and its checks are looked up per run.
        QString runTag;
        const RecordDef* def = nullptr;
        const std::vector<FieldCheck>* checks = nullptr;
        int minimum = 0;
        for (int r = p.firstRecordRow; r <= lastFilled; ++r) {
            const QStringList& cells = p.rows[r];
            const int line = r + 1;
            if (cells.isEmpty())
                throw Refusal{line, QStringLiteral("Die Zeile ist leer.")};
            // The lookup is repeated only when the tag changes; checks and minimum belong to def
            // and have to change together with it.
            if (!def || cells[0] != runTag) {
                def = exchangeRecordDef(c.kind, cells[0]);
                if (!def)
                    throw Refusal{line, QStringLiteral("Die Satzart %1 gehört nicht in diese Datei.").arg(quoted(cells[0].left(20)))};
                runTag = cells[0];
                checks = &fieldChecks(*def);
                minimum = minimumFields(*def, c.kind);
            }
            // Cell 0 is the tag, so 13 cells are 12 fields.
            const int fields = int(cells.size()) - 1;
            if (fields < minimum)
                throw Refusal{line, QStringLiteral("Der Satz %1 hat %2 Felder, erwartet sind mindestens %3.")
                                        .arg(cells[0])
                                        .arg(fields)
                                        .arg(minimum)};
            // Fields beyond the layout are not checked, yet they stay in the record's cells.
            // Missing fields above the minimum are simply not visited, and ExchangeRecord::field()
            // returns an empty text for them.
            for (int n = 1; n <= std::min(fields, def->fieldCount()); ++n)
                if (const QString problem = fieldProblem(*def, n, cells[n], (*checks)[size_t(n - 1)]); !problem.isEmpty())
                    throw Refusal{line, problem};
            c.records.push_back({runTag, cells, line});
        }
        // Moved only after the loop, which reads p.rows. The records hold their own QStringList
        // values and do not depend on it.
        c.rows = std::move(p.rows);
        checkWholeFile(c);
    } catch (const Refusal& r) {
        throw ExchangeFileError(refusalText(fileName, r), readErrorTitle());
    }
    return c;
}

ExchangeContent readExchangeFile(const QString& path, qint64 maxPayloadBytes)
{
    const QString fileName = QFileInfo(path).fileName();
    const auto refuse = [&](const QString& what) { throw ExchangeFileError(refusalText(fileName, {0, what}), readErrorTitle()); };
    // Removes its folder when the function is left, also when refuse() throws.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw ExchangeFileError(QStringLiteral("Für das Lesen der Datei %1 konnte kein Arbeitsordner angelegt werden.").arg(fileName),
                                readErrorTitle());
    backup::TBackupFile archive;
    archive.RestoreMode = backup::rmAll;
    archive.RestoreFullPath = false;
    QString error, refusal, title;
    QByteArray payload;
    int members = 0;
    bool taken = false;
    // The callbacks only note what happened in the local variables; the decision is made after
    // Restore() has returned.
    archive.OnError = [&](int, const QString& text) { error = text; };
    // An exchange file is one volume: a further volume is never asked for.
    archive.OnNeedDisk = [&](int, bool& cont) {
        refusal = QStringLiteral("Das Archiv ist auf mehrere Dateien verteilt.");
        cont = false;
    };
    // A second member ends the reading at once; so does a payload above the bound.
    archive.OnRestoreFile = [&](QString&, qint32, bool& doRestore) {
        if (++members > 1) {
            refusal = QStringLiteral("Das Archiv enthält mehr als eine Datei.");
            doRestore = false;
            archive.Continue = false;
        }
    };
    // Formatted with one decimal and a German comma: the default bound gives "48,0".
    const QString tooLarge = QStringLiteral("Die enthaltene Datei ist größer als %1 MB.")
                                 .arg(QString::number(double(maxPayloadBytes) / (1024 * 1024), 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    // Stops while the member is still being unpacked, so a small archive that inflates enormously
    // does not first fill the disk.
    archive.AfterBlock = [&]() {
        if (archive.ProcessedBytes > maxPayloadBytes) {
            refusal = tooLarge;
            archive.Continue = false;
        }
    };
    // The extracted member is read from the staging place; nothing is ever swapped in.
    archive.OnCheckRestore = [&](backup::RestoreCheck& check) {
        if (check.files.size() != 1) {
            refusal = QStringLiteral("Das Archiv enthält keine Exportdatei.");
            return false;
        }
        const backup::RestoredFile& f = check.files.front();
        if (!plainPayloadName(f.storedName)) {
            refusal = QStringLiteral("Die enthaltene Datei %1 ist keine Exportdatei (*.EPX).").arg(quoted(f.storedName.left(80)));
            return false;
        }
        // Tested again on the finished member before readAll() brings all of it into memory.
        if (f.size > maxPayloadBytes) {
            refusal = tooLarge;
            return false;
        }
        QFile in(f.staged);
        if (!in.open(QIODevice::ReadOnly)) {
            refusal = QStringLiteral("Die enthaltene Datei %1 kann nicht gelesen werden.\n%2").arg(quoted(f.storedName.left(80)), fileErrorText(in));
            return false;
        }
        payload = in.readAll();
        // A flag of its own, because an empty member yields an empty payload that was nevertheless
        // read. The callback returns false even now, so that the restore goes no further.
        taken = true;
        return false;
    };
    archive.Restore(path, scratch.path());
    // A refusal noted by a callback names the exact reason and therefore goes before the archive's
    // own error text.
    if (!refusal.isEmpty())
        refuse(refusal);
    // Success is told by taken and not by the outcome of Restore(), since the check callback
    // declines the restore in every case.
    if (!taken)
        refuse(!error.isEmpty() ? error : archive.ErrorCode ? archive.ErrorMessage() : backup::TBackupFile::errorText(5));
    QString ignoredError;
    // The payload is already in memory, so an error reported while reading the title is dropped
    // instead of refusing the file.
    archive.OnError = [&](int, const QString& text) { ignoredError = text; };
    archive.ReadArchiveInfo(path, nullptr, title);
    ExchangeContent c = readExchangePayload(payload, fileName);
    c.title = title;
    return c;
}

} // namespace vnx::exchange
