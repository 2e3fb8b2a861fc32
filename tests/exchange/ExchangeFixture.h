#pragma once
// A program folder with a few master rows, and the records of a payload as "TAG key" lines.
#include "backup/ArchiveBytes.h"
#include "common/ProgramFolder.h"
#include "common/TestData.h"
#include "exchange/MasterRecords.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringEncoder>
#include <map>

namespace vnx::test {

// Received files made byte by byte.
namespace received {

struct Member {
    QByteArray name;
    QByteArray bytes;
};

// An archive written byte by byte, so that names and sizes can be what no writer would make.
inline QByteArray archiveOf(const std::vector<Member>& members, const QByteArray& title = "Titel")
{
    test::Bytes a;
    a.header(title, 0, qint32(members.size()));
    a.text("FILE:LIST").i32(0).ec2().stored("x").i32(0);
    for (const Member& m : members) {
        a.text(m.name).i32(0).ec2();
        for (qsizetype at = 0; at < m.bytes.size(); at += backup::kChunkSize)
            a.compressed(m.bytes.mid(at, backup::kChunkSize));
        a.i32(0);
    }
    a.i32(0);
    return a.b;
}

inline QByteArray payloadOf(const QByteArray& records, const QByteArray& version = "4.5.3.0")
{
    return "Beschreibung\t\r\nVersion\t" + version + "\t\r\n" + records;
}

// A short K record and a player; the plan records of a plan file in their two-TAB form.
inline const QByteArray kDistrict = "K\t1\tNord\t\t\t\t\t\t\t\t\t\r\n";
inline QByteArray player(const QByteArray& birth = "01.02.1990", const QByteArray& name = "Meier")
{
    return "S\t123\t5\t" + name + "\tPeter\t" + birth + "\t0\t0\t1\t\t\t\t\t\t\t\t\t0\t0\t0\t0\t1\tSV\t1\t0\t0\t0\t0\t0\t\r\n";
}

// A master record with the given fields, the others empty, as Windows-1252 bytes.
inline QByteArray rec(exchange::MasterRecord type, const std::map<int, QString>& values)
{
    const exchange::RecordDef& d = exchange::masterRecordDef(type);
    QStringList cells{QString::fromLatin1(d.tag)};
    for (int f = 1; f <= d.fieldCount(); ++f)
        cells << (values.count(f) ? values.at(f) : QString());
    QStringEncoder enc("windows-1252");
    return QByteArray(enc(cells.join(QLatin1Char('\t')) + QStringLiteral("\t\r\n")));
}

} // namespace received

class ExchangeTest : public ProgramFolderTest {
protected:
    void club(const QString& no, const QString& name, const QString& district = QStringLiteral("1"), bool joint = false)
    {
        insertRow(masterDb(), QStringLiteral("Vereine"),
                  {{QStringLiteral("VNr"), no}, {QStringLiteral("VereinName"), name}, {QStringLiteral("VKreis"), district},
                   {QStringLiteral("SpielGem"), joint}});
    }
    // A district of the test's own; the number "0" replaces the row every folder has.
    void district(const QString& no, const QString& name)
    {
        db::exec(masterDb(), QStringLiteral("DELETE FROM \"Kreise\" WHERE \"Nummer\" = ?"), {no});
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
