#pragma once
// The stored value of a received field: the reverse of the writer's encoding, by the target
// field's type. Used by every import that stores records through their layouts.
#include "exchange/Payload.h"
#include "platform/db/TableDefs.h"

#include <QDate>
#include <QVariant>
#include <optional>

namespace vnx::exchange {

// A date as files write it: "dd.mm.yyyy" read by its digits, any other text as the format
// "dd.MM.yyyy" reads it (an invalid date when it does not convert).
QDate receivedDate(const QString& text);

// `kind` is the field's kind in its layout: escaped texts are unescaped; a `Date` field stores
// no date (NULL) unless its text sorts after "0", a `FullDate` is converted as it stands.
// Flags are true only for "1"; empty numbers stay empty; decimals take "," or "." (a German peer
// writes "12,50"), never the machine's locale. Returns nothing for a text that does not convert.
std::optional<QVariant> receivedValue(const db::FieldDef& target, ValueKind kind, const QString& text);

// What is wrong with a field that did not convert, for the error box ("Zeile 12, Feld 4 (Datum)").
QString receivedValueProblem(int line, int field, const db::FieldDef& target, const QString& text);

} // namespace vnx::exchange
