#pragma once
// Shared routines every window calls: holidays, name look-ups, seasons, files, plan codes.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vnx {

// Federal-state codes of the holiday calendar (settings value HolidayState), in the order of
// the state list of the default settings window.
enum FederalStateCode {
    BadenWuerttemberg = 0,
    Bayern,
    Berlin,
    Brandenburg,
    Bremen,
    Hamburg,
    Hessen,
    MecklenburgVorpommern,
    Niedersachsen,
    NordrheinWestfalen,
    RheinlandPfalz,
    Saarland,
    Sachsen,
    SachsenAnhalt,
    SchleswigHolstein,
    Thueringen,
};
// The 16 state names, index = code.
QStringList FederalStateNames();

QDate EasterSunday(int year);            // invalid when the date cannot be formed
QString HolidayName(const QDate& date);  // for Global().HolidayState; empty when none
QString HolidayName(const QDate& date, int federalState);
QString ClubName(const QString& clubNo);
QString RefereeName(const QString& refereeNo);
QString PlayerName(const QString& passNo);
QString PitchName(const QString& pitchNo);
QString DistrictName(const QString& districtNo);
QString AssociationName(const QString& associationNo);
QString DisplayedMatchNumber(int planId, int matchNo);
QString SeasonOfDate(const QDate& date);
QChar DigitKeyFilter(QChar key);
QDateTime GetFileDateTime(const QString& fileName);
QString GetFileVersionString(const QString& fileName);
void DeleteFilesByMask(const QString& folder, const QString& mask);
bool CheckPlanCode(const QString& code, const QString& season);
void CleanMasterData();

} // namespace vnx
