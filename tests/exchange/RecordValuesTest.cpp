// Received field texts into stored values: the writer's encoding read back, never by the locale.
#include "exchange/RecordValues.h"

#include "platform/db/Values.h"

#include <gtest/gtest.h>

using namespace vnx;
using namespace vnx::exchange;
using db::FieldType;

// Feeds received field texts, each with a field definition and a value kind, into receivedValue
// and checks the optional variant it returns. Three results are told apart: a value, a null
// variant that is stored as no value, and an empty optional for a text that is refused. The first
// test covers the first two results, the second covers refusal and the message built for it.
TEST(RecordValuesTest, ReadsEachFieldTypeAsTheWriterWroteIt)
{
    const db::FieldDef alpha{"Name", FieldType::Alpha, 30}, memo{"BText", FieldType::Memo, 0},
        flag{"Aktiv", FieldType::Logical, 0}, date{"Datum", FieldType::Date, 0}, shortNo{"Spieltag", FieldType::Short, 0},
        money{"Betrag", FieldType::Money, 0}, number{"Wert", FieldType::Number, 0}, time{"Zeit", FieldType::Time, 0};
    struct Case {
        const db::FieldDef& field;
        ValueKind kind;
        const char* text;
        QVariant expected; // invalid: stored as no value
    };
    // An empty text depends on the type: a flag becomes 0, a date or number becomes no value. "ja"
    // is not "1" and so gives 0. Comma and point both give 12.5.
    const Case cases[] = {
        {alpha, ValueKind::Text, "SV Nordstadt", QStringLiteral("SV Nordstadt")},
        {memo, ValueKind::Escaped, "Zeile 1#~Zeile 2", QStringLiteral("Zeile 1\r\nZeile 2")},
        {flag, ValueKind::Bool, "1", 1},
        {flag, ValueKind::Bool, "0", 0},
        {flag, ValueKind::Bool, "", 0},
        {flag, ValueKind::Bool, "ja", 0},
        {date, ValueKind::Date, "24.08.2008", QStringLiteral("2008-08-24")},
        {date, ValueKind::Date, "0", QVariant()},
        {date, ValueKind::Date, "", QVariant()},
        {date, ValueKind::FullDate, "30.12.1899", QStringLiteral("1899-12-30")},
        {shortNo, ValueKind::Number, "12", 12},
        {shortNo, ValueKind::Number, "", QVariant()},
        {money, ValueKind::Currency, "12,50", 12.5},
        {money, ValueKind::Currency, "12.50", 12.5},
        {number, ValueKind::Float, "-0,125", -0.125},
        {time, ValueKind::Text, "15:30", QStringLiteral("15:30:00")},
    };
    for (const Case& c : cases) {
        const auto v = receivedValue(c.field, c.kind, QString::fromUtf8(c.text));
        ASSERT_TRUE(v.has_value()) << c.text;
        // Compared first, because a null variant and an empty text have the same string form.
        EXPECT_EQ(v->isNull(), c.expected.isNull()) << c.field.name << " " << c.text;
        if (!c.expected.isNull())
            EXPECT_EQ(v->toString(), c.expected.toString()) << c.field.name << " " << c.text;
    }
}

TEST(RecordValuesTest, RefusesTextsThatDoNotConvert)
{
    const db::FieldDef date{"Datum", FieldType::Date, 0}, shortNo{"Spieltag", FieldType::Short, 0},
        money{"Betrag", FieldType::Money, 0};
    EXPECT_FALSE(receivedValue(date, ValueKind::Date, QStringLiteral("31.02.2008")));
    // Refused here, although the same "0" under ValueKind::Date means no date.
    EXPECT_FALSE(receivedValue(date, ValueKind::FullDate, QStringLiteral("0")));
    EXPECT_FALSE(receivedValue(shortNo, ValueKind::Number, QStringLiteral("zwölf")));
    // One decimal separator is accepted, a thousands point beside it is not.
    EXPECT_FALSE(receivedValue(money, ValueKind::Currency, QStringLiteral("1.234,50")));
    EXPECT_EQ(receivedValueProblem(12, 4, date, QStringLiteral("31.02.2008")),
              QStringLiteral("Zeile 12, Feld 4 (Datum): \"31.02.2008\" lässt sich nicht übernehmen."));
}
