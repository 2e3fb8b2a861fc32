#include "core/Routines.h"

namespace vnx {

// Placeholder bodies until the shared routines are built.
QDate EasterSunday(int) { return {}; }
QString HolidayName(const QDate&) { return {}; }
QString ClubName(const QString&) { return {}; }
QString RefereeName(const QString&) { return {}; }
QString PlayerName(const QString&) { return {}; }
QString PitchName(const QString&) { return {}; }
QString DistrictName(const QString&) { return {}; }
QString AssociationName(const QString&) { return {}; }
QString DisplayedMatchNumber(int, int) { return {}; }
QString SeasonOfDate(const QDate&) { return {}; }
QChar DigitKeyFilter(QChar k) { return k; }
QDateTime GetFileDateTime(const QString&) { return QDateTime::currentDateTime(); }
QString GetFileVersionString(const QString&) { return QStringLiteral(VNX_VERSION); }
void DeleteFilesByMask(const QString&, const QString&) {}
bool CheckPlanCode(const QString&, const QString&) { return true; }
void CleanMasterData() {}

} // namespace vnx
