#pragma once
// A program folder with a few master rows, and the records of a payload as "TAG key" lines.
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "exchange/MasterRecords.h"

#include <QSqlQuery>

namespace vnx::test {

class ExchangeTest : public ProgramFolderTest {
protected:
    void club(const QString& no, const QString& name, const QString& district = QStringLiteral("1"), bool joint = false)
    {
        insertRow(masterDb(), QStringLiteral("Vereine"),
                  {{QStringLiteral("VNr"), no}, {QStringLiteral("VereinName"), name}, {QStringLiteral("VKreis"), district},
                   {QStringLiteral("SpielGem"), joint}});
    }
    void district(const QString& no, const QString& name)
    {
        insertRow(masterDb(), QStringLiteral("Kreise"), {{QStringLiteral("Nummer"), no}, {QStringLiteral("Name"), name}});
    }
    void referee(const QString& no, const QString& name, const QStringList& clubs)
    {
        QVariantMap v{{QStringLiteral("SRNummer"), no}, {QStringLiteral("SRName"), name}};
        const QStringList fields{QStringLiteral("SRVerein"), QStringLiteral("SRVerein1"), QStringLiteral("SRVerein2"),
                                 QStringLiteral("SRVerein3"), QStringLiteral("SRVerein4"), QStringLiteral("SRVerein5")};
        for (int i = 0; i < fields.size(); ++i)
            v.insert(fields[i], clubs.value(i, QStringLiteral("0")));
        insertRow(masterDb(), QStringLiteral("Schiri"), v);
    }
    qint64 scalarCount(const char* sql)
    {
        QSqlQuery q(masterDb());
        q.exec(QString::fromLatin1(sql));
        q.next();
        return q.value(0).toLongLong();
    }
    // The payload's record lines without the two frame lines.
    static QStringList recordLines(const exchange::PayloadWriter& p)
    {
        QStringList lines = p.text().split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines.mid(2);
    }
    // "TAG key" per record, the key being field 1 (field 4 for A).
    static QStringList tagsAndKeys(const exchange::PayloadWriter& p)
    {
        QStringList out;
        for (const QString& l : recordLines(p)) {
            const QStringList c = l.split(QLatin1Char('\t'));
            out << c[0] + QLatin1Char(' ') + (c[0] == QLatin1String("A") ? c.value(4) : c.value(1));
        }
        return out;
    }
};

} // namespace vnx::test
