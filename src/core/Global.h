#pragma once
// The program-wide context: folders, the loaded plan, its clubs and match-day names, every
// settings value and the hand-over values between windows. One object for the whole program.
#include "core/IniFields.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace vnx {

// One club slot of the loaded plan.
struct Vereine {
    int StaffNr = 0;
    QString StammNr = QStringLiteral("0");
    QString Name;
    bool AusserKon = false;
    int Abzug = 0;
    int KorrTore = 0;
    int KorrGegen = 0;
    bool SpielGem = false;
    int SchluesselNr = 0;
};

#define VNX_SETTING_TYPE_Text QString
#define VNX_SETTING_TYPE_Int int
#define VNX_SETTING_TYPE_Bool bool
#define VNX_SETTING_MEMBER(field, ctx, kind) VNX_SETTING_TYPE_##kind ctx{};

struct GlobalContext {
    // Folders, each ending with "/".
    QString ProgramDir;
    QString DivisionDataDir;
    QString MasterDataDir;
    QString ExchangeDir;
    QString PairingKeyDir;
    QString ReportDir;
    QString TempFilesDir;
    QString HtmlDir;
    QString BackupDir;
    QString ExchangeArchiveDir;
    QString SkinDir;
    QString ReportEngineDir;

    // The loaded plan.
    int CurrentPlanID = 0;
    QString CurrentPlanType;
    QString CurrentLeagueType;
    QString CurrentPlanName;
    QString CurrentSeason;
    QString LoadedPlanSeason;
    int CurrentClubCount = 0;
    int CurrentMatchdayCount = 0;
    bool CurrentThreePoints = false;
    bool CurrentPlanControlled = false;
    int CurrentFirstMatchNo = 0;
    int PromotedCount = 0;
    int RelegatedCount = 0;
    int PromotionPlayoffCount = 0;
    int RelegationPlayoffCount = 0;
    QString CurrentDivisionLeader;
    int FirstResultMatchday = 1;
    int LastResultMatchday = 1;

    std::vector<Vereine> PlanClubs{1}; // index = slot; element 0 unused
    QStringList MatchdayNames = QStringList(47); // index = match day 1..46, more for a longer plan; 0 unused

    // Settings values of the settings row.
    VNX_INI_SETTINGS(VNX_SETTING_MEMBER)
    QString SenderLine;
    QString OwnDistrictName;
    QString OwnAssociationName;

    // Hand-over values.
    QString PlanKindToLoad;
    int PassedPlanID = 0;
    int PassedMatchNo = 0;
    bool ReportForMatch = false;
    int SelectedClubStaffNr = 0;
    QString ReportClubStammNr;
    QString SelectedPassNo;
    bool SwitchToCupEditor = false;
    bool SwitchToLeagueEditor = false;
    bool PlanDataFromEditor = false;

    // Skin colours, set by the main window's start-up.
    QColor CaptionColor;
    QColor CaptionFontColor;
    QColor SkinHeaderColor;

    // Sets ProgramDir and every folder path below it (nothing is created).
    void setProgramDir(const QString& dir);
};

#undef VNX_SETTING_MEMBER

// The one context of the running program.
GlobalContext& Global();

} // namespace vnx
