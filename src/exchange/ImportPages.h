#pragma once
// The import window's pages, kinds and texts, and the player selection: what the window shows of
// a read file, without widgets.
#include "exchange/ExchangeRead.h"
#include "exchange/ExportLists.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vnx::exchange {

enum ImportPage {
    ImpDistricts = 0, ImpClubs, ImpOfficials, ImpPlayers, ImpReferees, ImpPitches, ImpAddresses,
    ImpOptions, ImpPlan, ImpFramework, ImpRefereeEval, ImpTraining
};
inline constexpr int kImportPageCount = 12;

// One toolbar kind: its button, the page it shows, the files it lists and its texts.
struct ImportKindInfo {
    const char* button;
    const char* hint;
    int page;
    ExchangeKind kind;
    const char* importCaption;
    const char* markLine; // empty: the mark line is emptied
};
// The twelve kinds in toolbar order.
const std::vector<ImportKindInfo>& importKinds();
const ImportKindInfo* importKindOfButton(const QString& button);

// A shown column of a master-data page: the record field and its header.
struct ImportColumn {
    int field;
    const char* header;
};
const std::vector<ImportColumn>& importColumns(int page);
// The record tag of a master-data page ("K", "V", "V2", "S", "SR", "P", "A").
QString importTag(int page);
// The field that "alles markieren" tests in the first row.
int importKeyField(int page);
// The mark line of a master-data page; the SR-Soll-Ist line always names the count.
QString importMarkText(int page, int count);
QString refereeEvalMarkText(int count);

// The Spieler page's gender column: "m" for "1", else "w".
QString genderText(const QString& field23);

// Player selection: gender 0 "alle", 1 "männlich", 2 "weiblich"; an invalid date is an empty field.
struct PlayerSelection {
    int gender = 0;
    QDate from;
    QDate to;
};
// The S records that pass, in file order. Records without a birth date pass the date test.
std::vector<const ExchangeRecord*> FilterImportPlayers(const ExchangeContent& file, const PlayerSelection& sel);

// The two dates of an age class (0 "beliebig" .. 8 "G-Junioren") in the season; an invalid date
// empties its field. An empty or unreadable season takes the season of today.
std::pair<QDate, QDate> importAgeClassDates(int ageClass, const QString& season);

// The move into the archive folder: the selected name without its last four characters, the
// first free n and the extension.
QString importArchiveName(const QString& archiveDir, const QString& selectedName, const QString& extension);
QString importMovedText(const QString& newName, const QString& archiveDir);

// The explanation below the address choice (item 0 keep, 1 replace).
QString addressModeText(int item);
// The question after a player import when the window closes.
QString playersImportedQuestion();

} // namespace vnx::exchange
