// The fields of the settings row in table order:
// X(field, type, size, default kind, default value, context member or -, context is write-only)
#pragma once

// Describes the settings row as two X-macro lists, which yield nothing until an including file
// passes a macro to apply to each entry. Global.h passes one to VNX_INI_SETTINGS to declare the
// settings members of GlobalContext, so a new setting with a context value needs a line in both
// lists. Short and Long fields become Int there, Logical becomes Bool and Alpha becomes Text. The
// members start as 0, false or empty, not with the defaults here: YellowBanAfter starts at 0,
// though its field has 5. Both lists end in a backslash, so the blank line after each must stay.
#define VNX_INI_FIELDS(X) \
    X(StaffelPlanID, Short, 0, Int, 0, CurrentPlanID, false) \
    X(StaffelPlantyp, Alpha, 1, Text, "", CurrentPlanType, true) \
    X(Staffelname, Alpha, 50, Text, "", CurrentPlanName, true) \
    X(StaffelSpielzeit, Alpha, 9, Text, "", CurrentSeason, true) \
    X(StaffelVereine, Short, 0, Int, 0, CurrentClubCount, true) \
    X(StaffelSpieltage, Short, 0, Int, 0, CurrentMatchdayCount, true) \
    X(StaffelTyp, Alpha, 1, Text, "", CurrentLeagueType, true) \
    X(StaffelDreipunkte, Logical, 0, Bool, true, CurrentThreePoints, true) \
    X(StaffelKontrolle, Logical, 0, Bool, true, CurrentPlanControlled, true) \
    X(StaffelStart, Logical, 0, None, 0, _, false) \
    X(StaffelErsteSpielNr, Long, 0, Int, 0, CurrentFirstMatchNo, true) \
    X(PlanDruckSort, Short, 0, Int, 0, PrintOptSort, false) \
    X(PlanDruckStrich, Short, 0, Int, 0, PrintOptLines, false) \
    X(PlanDruckDatum, Short, 0, Int, 0, PrintOptDate, false) \
    X(PlanDruckBStriche, Short, 0, Int, 0, PrintOptBlockLines, false) \
    X(PlanDruckFarbe, Short, 0, Int, 0, PrintOptColour, false) \
    X(PlanDruckSpTage, Short, 0, Int, 0, PrintOptMatchdays, false) \
    X(PlanDruckBereich, Short, 0, Int, 0, PrintOptRange, false) \
    X(PlanDruckSchiri, Short, 0, Int, 0, PrintOptReferee, false) \
    X(PlanDruckSchiriNum, Short, 0, Int, 0, PrintOptRefereeNo, false) \
    X(PlanDruckUmbruch, Logical, 0, Bool, true, PrintOptPageBreak, false) \
    X(PlanDruckChrono, Logical, 0, Bool, true, PrintOptChrono, false) \
    X(LizName, Alpha, 30, Text, "unbekannt", OwnName, false) \
    X(LizVorname, Alpha, 20, Text, "unbekannt", OwnFirstName, false) \
    X(LizStrasse, Alpha, 30, Text, "unbekannt", OwnStreet, false) \
    X(LizPLZ, Alpha, 7, Text, "", OwnPostCode, false) \
    X(LizOrt, Alpha, 30, Text, "unbekannt", OwnTown, false) \
    X(LizTel, Alpha, 20, Text, "", OwnPhone, false) \
    X(LizTelG, Alpha, 20, Text, "", OwnPhoneBusiness, false) \
    X(LizTelMobil, Alpha, 20, Text, "", OwnMobile, false) \
    X(LizFax, Alpha, 20, Text, "", OwnFax, false) \
    X(LizEMail, Alpha, 40, Text, "", OwnEMail, false) \
    X(LizVerein, Alpha, 10, Text, "", OwnClubNo, false) \
    X(LizKreis, Alpha, 6, Text, "", OwnDistrictNo, false) \
    X(LizVerband, Alpha, 6, Text, "", OwnAssociationNo, false) \
    X(SicherungKomplett, Alpha, 10, Text, "", LastFullBackupDate, false) \
    X(SicherungStaffel, Alpha, 10, Text, "", LastPlanBackupDate, false) \
    X(SicherungStamm, Alpha, 10, Text, "", LastMasterBackupDate, false) \
    X(SicherungKomplettDatei, Alpha, 120, Text, "", LastFullBackupFile, false) \
    X(SicherungStaffelDatei, Alpha, 120, Text, "", LastPlanBackupFile, false) \
    X(SicherungStammDatei, Alpha, 120, Text, "", LastMasterBackupFile, false) \
    X(SpielPlanID, Short, 0, None, 0, _, false) \
    X(SpielSpielNr, Short, 0, None, 0, _, false) \
    X(SpielVerein1, Short, 0, None, 0, _, false) \
    X(SpielVerein2, Short, 0, None, 0, _, false) \
    X(SpielDatum, Date, 0, None, 0, _, false) \
    X(SpielZeit, Alpha, 6, None, 0, _, false) \
    X(SpielSchiri, Alpha, 10, None, 0, _, false) \
    X(SpielPlatz, Alpha, 10, None, 0, _, false) \
    X(SpielErgebnis, Alpha, 10, None, 0, _, false) \
    X(SpielSpieltag, Short, 0, None, 0, _, false) \
    X(StandardGelbSperreNach, Short, 0, Int, 5, YellowBanAfter, false) \
    X(StandardGelbTest, Logical, 0, Bool, false, YellowBanCheck, false) \
    X(StandardFarbe, Logical, 0, Bool, true, DefaultColourFlag, false) \
    X(StandardFairplayGelb, Short, 0, Int, 2, FairPlayYellowPoints, false) \
    X(StandardFairplayGR, Short, 0, Int, 3, FairPlayYellowRedPoints, false) \
    X(StandardFairplayRot, Short, 0, Int, 5, FairPlayRedPoints, false) \
    X(StandardFairplayZeit, Short, 0, Int, 1, FairPlayTimePenaltyPoints, false) \
    X(StandardDreiPunkte, Logical, 0, Bool, true, DefaultThreePoints, false) \
    X(StandardHintergrund, Long, 0, Int, 12615680, _, false) \
    X(StandardSchrift, Long, 0, None, 0, _, false) \
    X(StandardHintergrundBild, Alpha, 120, Text, "", MainBackgroundPicture, false) \
    X(StandardHintergrundStil, Short, 0, Int, 0, _, false) \
    X(StandardHintergrundAnzeig, Short, 0, Int, 0, _, false) \
    X(StandardStartFarbe, Long, 0, Int, 16711680, _, false) \
    X(StandardEndFarbe, Long, 0, Int, 16776960, _, false) \
    X(StandardVerlauf, Short, 0, Int, 0, _, false) \
    X(StandardVerlaufStil, Short, 0, Int, 0, _, false) \
    X(StandardEigenerVerein, Alpha, 10, Text, "0", HighlightClubNo, false) \
    X(StandardTextverarbeitung, Alpha, 120, Text, "", WordProcessorPath, false) \
    X(StandardSchaltFarbe, Long, 0, Int, 12615680, _, false) \
    X(StandardSchaltMaus, Long, 0, Int, 15507200, _, false) \
    X(StandardSchaltDruck, Long, 0, Int, 16756912, _, false) \
    X(StandardSchaltSchrift, Long, 0, Int, 16777215, _, false) \
    X(TextSpielNr, Logical, 0, Bool, false, TextOptMatchNo, false) \
    X(TextDatum, Logical, 0, Bool, true, TextOptDate, false) \
    X(TextAnstoss, Logical, 0, Bool, true, TextOptKickOff, false) \
    X(TextPlatzVor, Logical, 0, Bool, true, TextOptPrevPlace, false) \
    X(TextGUV, Logical, 0, Bool, true, TextOptWinDrawLoss, false) \
    X(TextTorDifferenz, Logical, 0, Bool, true, TextOptGoalDiff, false) \
    X(TextSchiri, Logical, 0, Bool, false, TextOptReferee, false) \
    X(TextLIndex, Short, 0, Int, 0, TextOptLineIndex, false) \
    X(ErgTabErgCheck, Short, 0, Int, 0, ResultsPrintResults, false) \
    X(ErgTabTabCheck, Short, 0, Int, 0, ResultsPrintTable, false) \
    X(HTMLchkTabNach, Short, 0, Int, 0, HtmlOptTableAfter, false) \
    X(HTMLchkEnde, Short, 0, Int, 0, HtmlOptEnd, false) \
    X(HTMLSpeicherVerz, Alpha, 120, Text, "", HtmlSaveDir, false) \
    X(HTMLSeitenHG, Long, 0, Int, 16777215, HtmlPageBg, false) \
    X(HTMLTitelHG, Long, 0, Int, 16711680, HtmlTitleBg, false) \
    X(HTMLTitel2HG, Long, 0, Int, 14013696, HtmlTitle2Bg, false) \
    X(HTMLSpaltenHG, Long, 0, Int, 16776960, HtmlColumnBg, false) \
    X(HTMLDatenHG, Long, 0, Int, 16777215, HtmlDataBg, false) \
    X(HTMLAufsteigerHG, Long, 0, Int, 8454016, HtmlPromotedBg, false) \
    X(HTMLAbsteigerHG, Long, 0, Int, 10198015, HtmlRelegatedBg, false) \
    X(HTMLRelegationHG, Long, 0, Int, 11796403, HtmlPromotionPlayoffBg, false) \
    X(HTMLEigenerHG, Long, 0, Int, 10813439, HtmlOwnClubBg, false) \
    X(HTMLBildHG, Alpha, 120, Text, "", HtmlBgPicture, false) \
    X(HTMLSeiteTrans, Logical, 0, Bool, false, HtmlPageTransparent, false) \
    X(HTMLTitelTrans, Logical, 0, Bool, false, HtmlTitleTransparent, false) \
    X(HTMLTitel2Trans, Logical, 0, Bool, false, HtmlTitle2Transparent, false) \
    X(HTMLSpalteTrans, Logical, 0, Bool, false, HtmlColumnTransparent, false) \
    X(HTMLDatenTrans, Logical, 0, Bool, false, HtmlDataTransparent, false) \
    X(HTMLAufsteigerTrans, Logical, 0, Bool, false, HtmlPromotedTransparent, false) \
    X(HTMLAbsteigerTrans, Logical, 0, Bool, false, HtmlRelegatedTransparent, false) \
    X(HTMLRelegationTrans, Logical, 0, Bool, false, HtmlPromotionPlayoffTransparent, false) \
    X(HTMLEigenerTrans, Logical, 0, Bool, false, HtmlOwnClubTransparent, false) \
    X(HTMLFarbeTitel1, Long, 0, Int, 16777215, HtmlTitle1Color, false) \
    X(HTMLFarbeTitel2, Long, 0, Int, 0, HtmlTitle2Color, false) \
    X(HTMLFarbeSpalte, Long, 0, Int, 0, HtmlColumnColor, false) \
    X(HTMLFarbeDaten, Long, 0, Int, 0, HtmlDataColor, false) \
    X(HTMLGroesseTitel1, Short, 0, Int, 3, HtmlTitle1Size, false) \
    X(HTMLGroesseTitel2, Short, 0, Int, 8, HtmlTitle2Size, false) \
    X(HTMLGroesseSpalte, Short, 0, Int, 8, HtmlColumnSize, false) \
    X(HTMLGroesseDaten, Short, 0, Int, 8, HtmlDataSize, false) \
    X(HTMLTabBreite, Short, 0, Int, 90, HtmlTableWidth, false) \
    X(HTMLZeilenHoehe, Short, 0, Int, 2, HtmlRowHeight, false) \
    X(HTMLZeit, Logical, 0, Bool, false, HtmlShowTime, false) \
    X(BerichtHGBild, Alpha, 255, None, 0, ReportBackgroundPicture, false) \
    X(StandardTorDifferenz, Logical, 0, Bool, true, DefaultGoalDifference, false) \
    X(LetzteSpNrFreundschaft, Long, 0, Int, 0, _, false) \
    X(StandardPktTore, Short, 0, Int, 3, PointsPerGoal, false) \
    X(StandardPktVorarbeit, Short, 0, Int, 1, PointsPerAssist, false) \
    X(HTMLFarbeAufsteiger, Long, 0, Int, 0, HtmlPromotedColor, false) \
    X(HTMLFarbeAbSteiger, Long, 0, Int, 0, HtmlRelegatedColor, false) \
    X(HTMLRelegationAbHG, Long, 0, Int, 12566527, HtmlRelegationPlayoffBg, false) \
    X(HTMLFarbeRelegation, Long, 0, Int, 0, HtmlPromotionPlayoffColor, false) \
    X(HTMLFarbeRelegationAb, Long, 0, Int, 0, HtmlRelegationPlayoffColor, false) \
    X(HTMLFarbeEigener, Long, 0, Int, 0, HtmlOwnClubColor, false) \
    X(HTMLFarbeTabTitel, Long, 0, Int, 0, HtmlTableTitleColor, false) \
    X(HTMLFarbeTabSpalte, Long, 0, Int, 0, HtmlTableColumnColor, false) \
    X(HTMLFarbeTabDaten, Long, 0, Int, 0, HtmlTableDataColor, false) \
    X(HTMLTabTitelHG, Long, 0, Int, 14013696, HtmlTableTitleBg, false) \
    X(HTMLTabSpalteHG, Long, 0, Int, 16776960, HtmlTableColumnBg, false) \
    X(HTMLTabDatenHG, Long, 0, Int, 16777215, HtmlTableDataBg, false) \
    X(EDienstSort, Alpha, 4, Text, "DLVS", ResultsServiceSort, false) \
    X(EDienstDatDiff, Long, 0, Int, 3, ResultsServiceDays, false) \
    X(ErgTabAnzeige, Long, 0, Int, 0, ResultsViewMode, false) \
    X(Passwort, Alpha, 255, Text, "", MasterDataPasswordHash, false) \
    X(PWWert, Long, 0, Int, 0, LockedMasterPages, false) \
    X(StandardStammStart, Long, 0, Int, 0, MasterDataStartPage, false) \
    X(SRTageTest, Long, 0, Int, 28, RefereeRecentDays, false) \
    X(LogoPfad, Alpha, 255, None, 0, _, false) \
    X(Import_Anschrift, Short, 0, Int, 0, ImportAddressMode, false) \
    X(Import_Verein, Logical, 0, Bool, true, ImportKeepClubNames, false) \
    X(Import_Platz, Logical, 0, Bool, true, ImportKeepPitchNames, false) \
    X(Import_Kreis, Logical, 0, Bool, true, ImportKeepDistrictNames, false) \
    X(Bundesland, Short, 0, Int, 9, HolidayState, false) \
    X(StandardGelbStaffel, Logical, 0, Bool, true, YellowCountPerPlan, false) \
    X(StandardGelbRotTest, Logical, 0, Bool, true, YellowRedBanCheck, false) \
    X(StandardGelbRotStaffel, Logical, 0, Bool, true, YellowRedCountPerPlan, false) \
    X(UpdateServer, Alpha, 120, Text, "", UpdateServerAddress, false) \

// The settings values of the context (every field with a context value apart from the
// loaded-plan copies): X(field, context member, kind: Text, Int or Bool)
#define VNX_INI_SETTINGS(X) \
    X(PlanDruckSort, PrintOptSort, Int) \
    X(PlanDruckStrich, PrintOptLines, Int) \
    X(PlanDruckDatum, PrintOptDate, Int) \
    X(PlanDruckBStriche, PrintOptBlockLines, Int) \
    X(PlanDruckFarbe, PrintOptColour, Int) \
    X(PlanDruckSpTage, PrintOptMatchdays, Int) \
    X(PlanDruckBereich, PrintOptRange, Int) \
    X(PlanDruckSchiri, PrintOptReferee, Int) \
    X(PlanDruckSchiriNum, PrintOptRefereeNo, Int) \
    X(PlanDruckUmbruch, PrintOptPageBreak, Bool) \
    X(PlanDruckChrono, PrintOptChrono, Bool) \
    X(LizName, OwnName, Text) \
    X(LizVorname, OwnFirstName, Text) \
    X(LizStrasse, OwnStreet, Text) \
    X(LizPLZ, OwnPostCode, Text) \
    X(LizOrt, OwnTown, Text) \
    X(LizTel, OwnPhone, Text) \
    X(LizTelG, OwnPhoneBusiness, Text) \
    X(LizTelMobil, OwnMobile, Text) \
    X(LizFax, OwnFax, Text) \
    X(LizEMail, OwnEMail, Text) \
    X(LizVerein, OwnClubNo, Text) \
    X(LizKreis, OwnDistrictNo, Text) \
    X(LizVerband, OwnAssociationNo, Text) \
    X(SicherungKomplett, LastFullBackupDate, Text) \
    X(SicherungStaffel, LastPlanBackupDate, Text) \
    X(SicherungStamm, LastMasterBackupDate, Text) \
    X(SicherungKomplettDatei, LastFullBackupFile, Text) \
    X(SicherungStaffelDatei, LastPlanBackupFile, Text) \
    X(SicherungStammDatei, LastMasterBackupFile, Text) \
    X(StandardGelbSperreNach, YellowBanAfter, Int) \
    X(StandardGelbTest, YellowBanCheck, Bool) \
    X(StandardFarbe, DefaultColourFlag, Bool) \
    X(StandardFairplayGelb, FairPlayYellowPoints, Int) \
    X(StandardFairplayGR, FairPlayYellowRedPoints, Int) \
    X(StandardFairplayRot, FairPlayRedPoints, Int) \
    X(StandardFairplayZeit, FairPlayTimePenaltyPoints, Int) \
    X(StandardDreiPunkte, DefaultThreePoints, Bool) \
    X(StandardHintergrundBild, MainBackgroundPicture, Text) \
    X(StandardEigenerVerein, HighlightClubNo, Text) \
    X(StandardTextverarbeitung, WordProcessorPath, Text) \
    X(TextSpielNr, TextOptMatchNo, Bool) \
    X(TextDatum, TextOptDate, Bool) \
    X(TextAnstoss, TextOptKickOff, Bool) \
    X(TextPlatzVor, TextOptPrevPlace, Bool) \
    X(TextGUV, TextOptWinDrawLoss, Bool) \
    X(TextTorDifferenz, TextOptGoalDiff, Bool) \
    X(TextSchiri, TextOptReferee, Bool) \
    X(TextLIndex, TextOptLineIndex, Int) \
    X(ErgTabErgCheck, ResultsPrintResults, Int) \
    X(ErgTabTabCheck, ResultsPrintTable, Int) \
    X(HTMLchkTabNach, HtmlOptTableAfter, Int) \
    X(HTMLchkEnde, HtmlOptEnd, Int) \
    X(HTMLSpeicherVerz, HtmlSaveDir, Text) \
    X(HTMLSeitenHG, HtmlPageBg, Int) \
    X(HTMLTitelHG, HtmlTitleBg, Int) \
    X(HTMLTitel2HG, HtmlTitle2Bg, Int) \
    X(HTMLSpaltenHG, HtmlColumnBg, Int) \
    X(HTMLDatenHG, HtmlDataBg, Int) \
    X(HTMLAufsteigerHG, HtmlPromotedBg, Int) \
    X(HTMLAbsteigerHG, HtmlRelegatedBg, Int) \
    X(HTMLRelegationHG, HtmlPromotionPlayoffBg, Int) \
    X(HTMLEigenerHG, HtmlOwnClubBg, Int) \
    X(HTMLBildHG, HtmlBgPicture, Text) \
    X(HTMLSeiteTrans, HtmlPageTransparent, Bool) \
    X(HTMLTitelTrans, HtmlTitleTransparent, Bool) \
    X(HTMLTitel2Trans, HtmlTitle2Transparent, Bool) \
    X(HTMLSpalteTrans, HtmlColumnTransparent, Bool) \
    X(HTMLDatenTrans, HtmlDataTransparent, Bool) \
    X(HTMLAufsteigerTrans, HtmlPromotedTransparent, Bool) \
    X(HTMLAbsteigerTrans, HtmlRelegatedTransparent, Bool) \
    X(HTMLRelegationTrans, HtmlPromotionPlayoffTransparent, Bool) \
    X(HTMLEigenerTrans, HtmlOwnClubTransparent, Bool) \
    X(HTMLFarbeTitel1, HtmlTitle1Color, Int) \
    X(HTMLFarbeTitel2, HtmlTitle2Color, Int) \
    X(HTMLFarbeSpalte, HtmlColumnColor, Int) \
    X(HTMLFarbeDaten, HtmlDataColor, Int) \
    X(HTMLGroesseTitel1, HtmlTitle1Size, Int) \
    X(HTMLGroesseTitel2, HtmlTitle2Size, Int) \
    X(HTMLGroesseSpalte, HtmlColumnSize, Int) \
    X(HTMLGroesseDaten, HtmlDataSize, Int) \
    X(HTMLTabBreite, HtmlTableWidth, Int) \
    X(HTMLZeilenHoehe, HtmlRowHeight, Int) \
    X(HTMLZeit, HtmlShowTime, Bool) \
    X(BerichtHGBild, ReportBackgroundPicture, Text) \
    X(StandardTorDifferenz, DefaultGoalDifference, Bool) \
    X(StandardPktTore, PointsPerGoal, Int) \
    X(StandardPktVorarbeit, PointsPerAssist, Int) \
    X(HTMLFarbeAufsteiger, HtmlPromotedColor, Int) \
    X(HTMLFarbeAbSteiger, HtmlRelegatedColor, Int) \
    X(HTMLRelegationAbHG, HtmlRelegationPlayoffBg, Int) \
    X(HTMLFarbeRelegation, HtmlPromotionPlayoffColor, Int) \
    X(HTMLFarbeRelegationAb, HtmlRelegationPlayoffColor, Int) \
    X(HTMLFarbeEigener, HtmlOwnClubColor, Int) \
    X(HTMLFarbeTabTitel, HtmlTableTitleColor, Int) \
    X(HTMLFarbeTabSpalte, HtmlTableColumnColor, Int) \
    X(HTMLFarbeTabDaten, HtmlTableDataColor, Int) \
    X(HTMLTabTitelHG, HtmlTableTitleBg, Int) \
    X(HTMLTabSpalteHG, HtmlTableColumnBg, Int) \
    X(HTMLTabDatenHG, HtmlTableDataBg, Int) \
    X(EDienstSort, ResultsServiceSort, Text) \
    X(EDienstDatDiff, ResultsServiceDays, Int) \
    X(ErgTabAnzeige, ResultsViewMode, Int) \
    X(Passwort, MasterDataPasswordHash, Text) \
    X(PWWert, LockedMasterPages, Int) \
    X(StandardStammStart, MasterDataStartPage, Int) \
    X(SRTageTest, RefereeRecentDays, Int) \
    X(Import_Anschrift, ImportAddressMode, Int) \
    X(Import_Verein, ImportKeepClubNames, Bool) \
    X(Import_Platz, ImportKeepPitchNames, Bool) \
    X(Import_Kreis, ImportKeepDistrictNames, Bool) \
    X(Bundesland, HolidayState, Int) \
    X(StandardGelbStaffel, YellowCountPerPlan, Bool) \
    X(StandardGelbRotTest, YellowRedBanCheck, Bool) \
    X(StandardGelbRotStaffel, YellowRedCountPerPlan, Bool) \
    X(UpdateServer, UpdateServerAddress, Text) \

