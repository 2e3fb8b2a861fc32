/*
 * Describes the import window's pages as tables and turns a read file into what they show. A
 * toolbar button leads through importKindOfButton to its kind, whose page number then selects the
 * columns, record tag and key field. Those three tables are indexed by position, so their order
 * must stay that of the first seven ImportPage values, which match MasterPage. The player page
 * additionally narrows its records with FilterImportPlayers, whose dates can come from
 * importAgeClassDates.
 */
#include "exchange/ImportPages.h"

#include "core/Routines.h"
#include "exchange/ExportLists.h"
#include "exchange/ImportFiles.h"
#include "exchange/RecordValues.h"
#include "masterdata/DivisionPlayers.h"

namespace vnx::exchange {

namespace {
using K = ExchangeKind;
}

// Built on the first call and kept until the program ends, so the pointers importKindOfButton
// returns stay valid. Two buttons share the page ImpPlan; there only kind tells a plan from
// referee appointments, so the page number alone does not identify an entry.
const std::vector<ImportKindInfo>& importKinds()
{
    static const std::vector<ImportKindInfo> kinds = {
        {"btnKreise", "Kreise aus Stammdaten", ImpDistricts, K::SKR, "markierte Kreise importieren", "keine Kreise markiert"},
        {"btnVereine", "Vereine aus Stammdaten", ImpClubs, K::SVR, "markierte Vereine importieren", "keine Vereine markiert"},
        {"btnWeitereAdressen", "zusätzliche Vereinsanschriften", ImpOfficials, K::SVA, "markierte Anschriften importieren",
         "keine Vereinsanschriften markiert"},
        {"btnSpieler", "Spieler aus Stammdaten / Spielermeldeliste", ImpPlayers, K::SSL, "markierte Spieler importieren",
         "keine Spieler markiert"},
        {"btnSchiri", "Schiedsrichter aus Stammdaten", ImpReferees, K::SSR, "markierte Schiedsrichter importieren",
         "keine Schiedsrichter markiert"},
        {"btnPlatz", "Plätze aus Stammdaten", ImpPitches, K::SPL, "markierte Plätze importieren", "keine Plätze markiert"},
        {"btnAdressen", "Adressen aus Stammdaten", ImpAddresses, K::SAD, "markierte Adressen importieren", "keine Adressen markiert"},
        {"btnSpielplan", "Spielpläne importieren", ImpPlan, K::SSP, "Spielplan importieren", ""},
        {"btnSRAnsetz", "Schiedsrichteransetzungen importieren", ImpPlan, K::SAS, "Schiedsrichteransetzungen importieren", ""},
        {"btnRahmenterminplan", "Rahmenterminplan importieren", ImpFramework, K::RTP, "Rahmenterminplan importieren", ""},
        {"btnSRSollIst", "Schiedsrichter - Soll - Ist - Auswertung importieren", ImpRefereeEval, K::SSI,
         "Daten für markierte Vereine importieren", "keine Vereine markiert"},
        {"btnSchulung", "Schiedsrichter-Schulungen importieren", ImpTraining, K::SSU, "Schiedsrichter-Schulungen importieren",
         "keine Vereine markiert"},
    };
    return kinds;
}

const ImportKindInfo* importKindOfButton(const QString& button)
{
    for (const ImportKindInfo& k : importKinds())
        if (button == QLatin1String(k.button))
            return &k;
    return nullptr;
}

// The inner lists stand in page order, 0 to 6. Other pages, such as ImpOptions, and negative
// numbers give the empty list, so a caller can loop over the result without testing the page.
const std::vector<ImportColumn>& importColumns(int page)
{
    static const std::vector<std::vector<ImportColumn>> columns = {
        {{1, "Nummer"}, {2, "Kreis"}},
        {{1, "Nummer"}, {2, "Verein"}},
        {{3, "Name"}, {4, "Vorname"}, {7, "Ort"}, {15, "Verein"}},
        {{1, "Passnr."}, {3, "Name"}, {4, "Vorname"}, {5, "Geb.-Dat."}, {22, "Verein"}, {30, ""}},
        {{1, "Schiri-Nr."}, {3, "Name"}, {4, "Vorname"}, {36, "Verein"}},
        {{1, "Platz-Nr."}, {2, "Bezeichnung"}, {17, "Verein"}},
        {{7, "Name"}, {8, "Vorname"}, {11, "Ort"}, {23, "Verein"}},
    };
    static const std::vector<ImportColumn> none;
    return page >= 0 && page < int(columns.size()) ? columns[size_t(page)] : none;
}

QString importTag(int page)
{
    // The bound is kMasterPageCount, not the array's size, so this array and the one in
    // importKeyField need an entry for each master-data page.
    static const char* const tags[] = {"K", "V", "V2", "S", "SR", "P", "A"};
    return page >= 0 && page < kMasterPageCount ? QString::fromLatin1(tags[page]) : QString();
}

int importKeyField(int page)
{
    static const int fields[] = {2, 2, 3, 3, 3, 2, 7};
    return page >= 0 && page < kMasterPageCount ? fields[page] : 0;
}

QString importMarkText(int page, int count)
{
    // Works because the import and export pages share the numbers 0 to 6; renumbering either enum
    // would show the wrong words.
    return markText(page, count);
}

QString refereeEvalMarkText(int count)
{
    return QString::number(count) + QStringLiteral(" Vereine markiert");
}

QString genderText(const QString& field23)
{
    return field23 == QLatin1String("1") ? QStringLiteral("m") : QStringLiteral("w");
}

// The result points into file.records, so the content must outlive it and its records must not be
// added to or removed meanwhile.
std::vector<const ExchangeRecord*> FilterImportPlayers(const ExchangeContent& file, const PlayerSelection& sel)
{
    std::vector<const ExchangeRecord*> out;
    for (const ExchangeRecord& r : file.records) {
        if (r.tag != QLatin1String("S"))
            continue;
        const QString g = r.field(23);
        // Each gender needs its exact value, "1" or "0". A record with anything else in field 23
        // passes only under "alle", although genderText shows it as "w".
        if ((sel.gender == 1 && g != QLatin1String("1")) || (sel.gender == 2 && g != QLatin1String("0")))
            continue;
        const QString birthText = r.field(5);
        // This is a text comparison: an empty field and "0" are not greater than "0" and skip the
        // date test. The test also needs a valid end date; a start date alone excludes nobody.
        // Both limits are inclusive, and a birth date that cannot be read lets the record pass.
        if (birthText > QLatin1String("0") && sel.to.isValid()) {
            const QDate birth = receivedDate(birthText);
            if (birth.isValid() && (birth > sel.to || (sel.from.isValid() && birth < sel.from)))
                continue;
        }
        out.push_back(&r);
    }
    return out;
}

std::pair<QDate, QDate> importAgeClassDates(int ageClass, const QString& season)
{
    bool ok = false;
    // Only the success of the conversion matters. "2023/24" gives 2023 and is passed on whole; an
    // empty text fails, and today's season is used.
    season.left(4).toInt(&ok);
    const masterdata::BirthWindow w = masterdata::AgeClassWindow(ageClass, ok ? season : SeasonOfDate(QDate::currentDate()));
    // A limit the age class does not use becomes an invalid date, which PlayerSelection
    // understands as an empty field.
    return {w.useFrom ? w.from : QDate(), w.useTo ? w.to : QDate()};
}

QString importArchiveName(const QString& archiveDir, const QString& selectedName, const QString& extension)
{
    // "Liste.SSL" has 9 characters, so the first 5, "Liste", remain. For a name shorter than four
    // the difference is negative, and left() would then return the whole name; max makes it 0 and
    // the base empty.
    return numberedArchiveName(archiveDir, selectedName.left(std::max<qsizetype>(0, selectedName.size() - 4)), extension);
}

QString importMovedText(const QString& newName, const QString& archiveDir)
{
    return QStringLiteral("Die Import-Datei wurde unter dem Namen\n\n") + newName + QStringLiteral("\n\nin das Archiv-Verzeichnis\n\n") +
           archiveDir + QStringLiteral("\n\nverschoben.");
}

QString addressModeText(int item)
{
    // Any item other than 1 gets the text for keeping existing addresses.
    if (item == 1)
        return QStringLiteral("Vorhandene Anschriften werden überschrieben. Nicht vorhandene Anschriften werden ergänzt.\n\n"
                              "Beim Import von Spieler- oder Schiedsrichterdaten bleiben Daten erhalten, wenn die Importdatei "
                              "keine entsprechenden Daten enthält.\nDaten werden überschrieben, falls die Importdatei "
                              "entsprechende Daten enthält.\nNicht vorhandene Daten werden gegebenenfalls ergänzt.");
    return QStringLiteral("Vorhandene Anschriften werden beibehalten. Nicht vorhandene Anschriften werden ergänzt.\n\n"
                          "Beim Import von Spieler- oder Schiedsrichterdaten werden an vorhandenen Daten keine Änderungen "
                          "vorgenommen.\nNicht vorhandene Daten werden gegebenenfalls ergänzt.");
}

QString playersImportedQuestion()
{
    return QStringLiteral("Es wurden Spieler-Stammdaten importiert.\n\nSie sollten eine Überprüfung der Spieler-Stammdaten\n"
                          "auf doppelte Einträge, neue Passnummern überprüfen.\n\nSoll das Test-Programm gestartet werden ?");
}

} // namespace vnx::exchange
