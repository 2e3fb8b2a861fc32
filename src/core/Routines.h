#pragma once
// Shared routines every window calls: holidays, name look-ups, seasons, files, plan codes.
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>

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
// Names of the loaded plan's clubs, indexed by slot as PlanClubs (index 0 unused).
QStringList PlanClubNames();
QString RefereeName(const QString& refereeNo);
QString PlayerName(const QString& passNo);
QString PitchName(const QString& pitchNo);
QString DistrictName(const QString& districtNo);
QString AssociationName(const QString& associationNo);
QString DisplayedMatchNumber(int planId, int matchNo);
QString SeasonOfDate(const QDate& date);
// The dates of a season text "yyyy/yyyy" (or "yyyy/yy"): 1 July of the first year to 30 June of
// the next. Both invalid when the text names no season.
std::pair<QDate, QDate> SeasonDateRange(const QString& season);
// A date as a user types it: d.m.yyyy, d.m.yy, ddmmyyyy or ddmmyy (leading and trailing spaces
// ignored). A two-digit year lies in the 100 years that end 20 years after today's year.
// Invalid when the text is no such date (also for an empty text).
QDate ReadTypedDate(const QString& text, const QDate& today = QDate::currentDate());
// A date typed to its last digit: dd.mm.yyyy or ddmmyyyy, as ReadTypedDate reads it; invalid for
// any shorter form. While the user types, a shorter text that reads as a date ("14.06.20") may be
// the start of another one ("14.06.2027"): a window acts on such a text when the field is left.
QDate ReadWholeTypedDate(const QString& text);
// Upper case for a name in a question; "ß" stays (plain upper-casing would make it "SS").
QString UpperCaseName(const QString& name);
QChar DigitKeyFilter(QChar key);
QDateTime GetFileDateTime(const QString& fileName);
QString GetFileVersionString(const QString& fileName);
void DeleteFilesByMask(const QString& folder, const QString& mask);
bool CheckPlanCode(const QString& code, const QString& season);
void CleanMasterData();

} // namespace vnx
