/*
 * Finds an older installation on disk and gives the takeover its tables, each loaded once and
 * kept. open() has to come first, since without a master folder tablePath() answers empty and no
 * table is found. Reads go through table() or tableWith(), while number() lays the corrections
 * held in memory over a field's text. The table cache and the club index are filled on first use,
 * so even const calls change shared state.
 */
#include "exchange/takeover/TakeoverSource.h"

#include "core/LegacyIni.h"

#include <QDir>
#include <QFileInfo>

namespace vnx::takeover {

namespace {

// The order is the item number of the choice page, so moving an entry changes which program an
// item means.
const SourceProgram kPrograms[4] = {
    {"VORNIX3.EXE", "VORNIX 3", "VORNIX3"},
    {"VORNIX4.EXE", "VORNIX 4", "VORNIX4"},
    {"MATORA5.EXE", "MATORA 5", "MATORA5"},
    {"MATORA6.EXE", "MATORA 6", "MATORA6"},
};

QString withSlash(const QString& dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// Counts as the old SQL did: "takeable" is a text greater than empty, "not takeable" empty or NULL.
void countNumbers(const TakeoverSource& src, const QString& name, const QString& field, TableCount& c,
                  const QString& nameField = {})
{
    // An absent table leaves present false and the error empty; one that is there but unreadable
    // has present true, an error and counts of 0.
    c.present = src.hasTable(name);
    if (!c.present)
        return;
    QStringList need{field};
    if (!nameField.isEmpty())
        need << nameField;
    const ParadoxTable* t = src.tableWith(name, need, &c.error);
    if (!t)
        return;
    for (int r = 0; r < t->rowCount(); ++r) {
        if (!nameField.isEmpty()) {
            // NULL <> 'keine Zuordnung' is not true in SQL: a club without a name is not counted.
            const QVariant n = t->value(r, nameField);
            if (!n.isValid() || n.toString() == QLatin1String("keine Zuordnung"))
                continue;
        }
        ++c.all;
        // Asks number() and not the table, so a correction moves a row between the two counts.
        // Their sum is always c.all.
        if (src.number(name, r, field).isEmpty())
            ++c.notTakeable;
        else
            ++c.takeable;
    }
}

} // namespace

const SourceProgram& sourceProgram(int item)
{
    // An item out of range is pulled to the nearest entry: -1 gives the first program, 7 the last.
    return kPrograms[qBound(0, item, 3)];
}

QString missingDefaultFolderText(int item)
{
    const SourceProgram& p = sourceProgram(item);
    return QStringLiteral("Das %1 - Standardverzeichnis C:\\%2 wurde nicht gefunden.\nGeben Sie Laufwerk und Verzeichnis Ihrer %1 - Installation an.")
        .arg(QString::fromLatin1(p.text), QString::fromLatin1(p.folder));
}

QString programFileFilter(int item)
{
    const SourceProgram& p = sourceProgram(item);
    return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(p.text), QString::fromLatin1(p.exe));
}

QString wineDriveC()
{
    // An empty WINEPREFIX is treated like one that is not set.
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = QDir::homePath() + QStringLiteral("/.wine");
    return QDir(prefix).filePath(QStringLiteral("drive_c"));
}

QString findDefaultProgramFolder(int item)
{
    const SourceProgram& p = sourceProgram(item);
    for (const QString& root : {wineDriveC(), QDir::homePath()}) {
        const QString dir = findDirNoCase(root, QString::fromLatin1(p.folder));
        // A folder without the program file does not end the search; the next root is still tried.
        if (!dir.isEmpty() && !findFileNoCase(dir, QString::fromLatin1(p.exe)).isEmpty())
            return withSlash(dir);
    }
    return {};
}

QString dialogStartFolder()
{
    const QString c = wineDriveC();
    return QFileInfo(c).isDir() ? c : QDir::homePath();
}

// The club index and its flag have to be reset together, or clubRow would go on answering for the
// previous source. Emptying m_tables destroys the tables, so pointers obtained from table() must
// not be used afterwards.
void TakeoverSource::clear()
{
    m_program.clear();
    m_master.clear();
    m_clubNumberLayout = false;
    m_tables.clear();
    m_corrections.clear();
    m_clubRows.clear();
    m_clubRowsRead = false;
}

void TakeoverSource::open(const QString& programFolder)
{
    clear();
    m_program = withSlash(programFolder);
    const QString master = findDirNoCase(m_program, QStringLiteral("Stammdaten"));
    m_master = withSlash(master.isEmpty() ? m_program + QStringLiteral("Stammdaten") : master);
    // The layout shows in the tables: one player name field, or clubs without a chairman.
    if (const ParadoxTable* players = table(QStringLiteral("Spieler.DB")))
        m_clubNumberLayout = players->hasField(QStringLiteral("Spielername")) && !players->hasField(QStringLiteral("Name"));
    else if (!hasTable(QStringLiteral("Spieler.DB")))
        if (const ParadoxTable* clubs = table(QStringLiteral("Vereine.DB")))
            m_clubNumberLayout = !clubs->hasField(QStringLiteral("PName"));
}

QString TakeoverSource::tablePath(const QString& name) const
{
    return m_master.isEmpty() ? QString() : findFileNoCase(m_master, name);
}

const ParadoxTable* TakeoverSource::table(const QString& name, QString* error) const
{
    if (error)
        error->clear();
    // The lower-case key lets any spelling of the name reach the same cached table.
    const QString key = name.toLower();
    auto it = m_tables.find(key);
    if (it == m_tables.end()) {
        const QString path = tablePath(name);
        // Absence is not cached, so a file that appears later is found by the next call. A damaged
        // table is cached with its message and not read again before clear().
        if (path.isEmpty())
            return nullptr;
        auto t = std::make_unique<ParadoxTable>();
        t->load(path);
        it = m_tables.emplace(key, std::move(t)).first;
    }
    if (!it->second->message().isEmpty()) {
        if (error)
            *error = it->second->message();
        return nullptr;
    }
    return it->second.get();
}

const ParadoxTable* TakeoverSource::tableWith(const QString& name, const QStringList& fields, QString* error) const
{
    // The message is taken locally first, so an absent table (nullptr with an empty text) can be
    // told from a damaged one, and callers may pass no error pointer.
    QString why;
    const ParadoxTable* t = table(name, &why);
    if (!t) {
        // An absent table is named like a damaged one where a page needs it.
        if (error)
            *error = why.isEmpty() ? ParadoxTable::damagedMessage(name) : why;
        return nullptr;
    }
    for (const QString& f : fields)
        if (!t->hasField(f)) {
            if (error)
                *error = ParadoxTable::missingFieldMessage(t->fileName(), f);
            return nullptr;
        }
    if (error)
        error->clear();
    return t;
}

SourceCounts TakeoverSource::counts() const
{
    SourceCounts c;
    // Only the clubs pass a name field, so only they leave out rows by name.
    countNumbers(*this, QStringLiteral("Vereine.DB"), QStringLiteral("VNr"), c.clubs, QStringLiteral("VereinName"));
    countNumbers(*this, QStringLiteral("Spieler.DB"), QStringLiteral("Passnummer"), c.players);
    countNumbers(*this, QStringLiteral("Schiri.DB"), QStringLiteral("SRNummer"), c.referees);
    countNumbers(*this, QStringLiteral("Platz.DB"), QStringLiteral("PlNummer"), c.pitches);
    return c;
}

int TakeoverSource::clubRow(const QVariant& reference) const
{
    const QString field = m_clubNumberLayout ? QStringLiteral("VNr") : QStringLiteral("VLfdNr");
    if (!m_clubRowsRead) {
        // Set before the read, so an absent or damaged Vereine.DB gives an empty index and is not
        // tried again on each call.
        m_clubRowsRead = true;
        if (const ParadoxTable* clubs = table(QStringLiteral("Vereine.DB")))
            for (int r = 0; r < clubs->rowCount(); ++r) {
                // Keys are the table's own texts and not number(), so correcting a club's number
                // does not break the references to it. When a key occurs twice, the first row
                // keeps it.
                const QString key = clubs->text(r, field);
                if (!key.isEmpty() && !m_clubRows.contains(key))
                    m_clubRows.insert(key, r);
            }
    }
    if (!reference.isValid())
        return -1;
    QString key = reference.toString().trimmed();
    // Running numbers are brought to plain form, so " 007" finds the key "7", and text that is no
    // integer gives -1. Club numbers are compared as trimmed text, so there "007" and "7" differ.
    if (!m_clubNumberLayout) {
        bool ok = false;
        const int n = key.toInt(&ok);
        if (!ok)
            return -1;
        key = QString::number(n);
    }
    return m_clubRows.value(key, -1);
}

void TakeoverSource::correct(const QString& table, int position, const QString& number)
{
    // A later correction of the same row replaces the earlier one. An empty text is kept as a
    // correction too, and number() then returns it instead of the field.
    m_corrections[table.toLower()][position] = number;
}

QString TakeoverSource::number(const QString& table, int row, const QString& field) const
{
    const auto t = m_corrections.constFind(table.toLower());
    if (t != m_corrections.cend()) {
        const auto n = t->constFind(row);
        if (n != t->cend())
            return *n;
    }
    // The parameter hides the method of the same name, hence this->. A table that cannot be read
    // gives an empty number.
    const ParadoxTable* pt = this->table(table);
    return pt ? pt->text(row, field) : QString();
}

} // namespace vnx::takeover
