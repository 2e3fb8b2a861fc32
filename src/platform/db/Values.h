#pragma once
// How values travel between the program and the tables: one place decides about empty text,
// "no date", money and colour numbers.
#include "platform/db/TableDefs.h"

#include <QColor>
#include <QDate>
#include <QTime>
#include <QVariant>

namespace vnx::db {

// The zero date of the old engine (30.12.1899): a date that is 0 is stored as this.
QDate zeroDate();
// True for NULL, invalid, or not after the zero date.
bool isNoDate(const QDate& d);
bool isNoDate(const QVariant& stored);

QString dateToDb(const QDate& d);   // "yyyy-MM-dd", empty for an invalid date
QDate dateFromDb(const QVariant& v); // invalid for NULL or bad text
QString timeToDb(const QTime& t);    // "HH:mm:ss"
QTime timeFromDb(const QVariant& v);

double roundMoney(double v);

// Windows colour number: red + 256 green + 65536 blue.
QColor colorFromNumber(qint64 n);
qint64 numberFromColor(const QColor& c);

// Program value -> stored value for a field: text cut to the field's width, empty text as NULL,
// dates and times as text, booleans as 0/1, money rounded to cents.
QVariant toDb(const FieldDef& f, const QVariant& v);
// Stored value -> program value: NULL text reads as "", integers and booleans as such.
QVariant fromDb(const FieldDef& f, const QVariant& v);

} // namespace vnx::db
