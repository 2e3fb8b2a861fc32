/*
 * Prepares registration lists and the mails that carry export files. RegistrationPlayers reads a
 * club's players into rows of 24 text cells, and RegistrationListData turns such rows back into
 * typed records for the file; both depend on the same cell positions and date format. For the
 * mail, ClubRecipients and AttachmentChoices supply the selections and mailtoLink builds the link.
 * That link carries no attachment, which is why texts here ask the user to add the file by hand.
 */
#include "exchange/MailExport.h"

#include "core/Connections.h"
#include "core/Global.h"
#include "exchange/ExchangeFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrlQuery>
#include <algorithm>

namespace vnx::exchange {

namespace {

// A missing date becomes an empty cell, which cellDate turns back into an invalid QDate. Both
// functions must keep the same format, or dates are lost between grid and file.
QString listDate(const QVariant& stored)
{
    return db::isNoDate(stored) ? QString() : db::dateFromDb(stored).toString(QStringLiteral("dd.MM.yyyy"));
}

QString flag(const QVariant& v)
{
    return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
}

QDate cellDate(const QString& cell)
{
    return QDate::fromString(cell, QStringLiteral("dd.MM.yyyy"));
}

} // namespace

std::vector<Choice> RegistrationClubs()
{
    std::vector<Choice> out;
    // COALESCE keeps a club whose number is NULL, since '' differs from '0', and treats a NULL
    // SpielGem as 0. Without it the comparison with NULL would drop these rows.
    QSqlQuery q = db::exec(masterDb(), QStringLiteral("SELECT \"VereinName\", \"VNr\" FROM \"Vereine\" WHERE COALESCE(\"VNr\", '') <> '0' "
                                                      "AND COALESCE(\"SpielGem\", 0) = 0 ORDER BY \"VereinName\" COLLATE DE, \"VNr\""));
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QStringList RegistrationYears(int currentYear)
{
    // The empty first entry stands for no year. For 2024 the list then runs from 2020 down to
    // 1964.
    QStringList out{QString()};
    for (int y = currentYear - 4; y >= currentYear - 60; --y)
        out << QString::number(y);
    return out;
}

ListRows RegistrationPlayers(const RegistrationFilter& f)
{
    QString sql = QStringLiteral("SELECT \"Passnummer\", \"Name\", \"Vorname\", \"GebDat\", \"SpielBerPflicht\", \"SpielBerFreund\", \"Strasse\", "
                                 "\"PLZ\", \"Ort\", \"Telefon1\", \"Telefon2\", \"TelMobil\", \"Telefax\", \"EMail\", \"SpBerEnde\", "
                                 "\"SpielBerSenioren\", \"Geschlecht\", \"Aktiv\", \"Vertrag\", \"VertragSen\", \"VertragJun\", "
                                 "\"VertragStart\", \"VertragEnde\" FROM \"Spieler\" WHERE \"Verein\" = ?");
    // The values are bound by position, so each condition added below must append its values in
    // the same order as its question marks.
    QVariantList binds{f.club};
    if (f.byYear) {
        const int from = f.fromYear.toInt();
        // An empty end year means the start year alone: 2005 with no end covers 01.01.2005 to
        // 31.12.2005, both days included.
        const int to = f.toYear.isEmpty() ? from : f.toYear.toInt();
        sql += QStringLiteral(" AND \"GebDat\" >= ? AND \"GebDat\" <= ?");
        binds << db::dateToDb(QDate(from, 1, 1)) << db::dateToDb(QDate(to, 12, 31));
    }
    if (f.gender == 1 || f.gender == 2) {
        // Players without a stored gender count as 0 and so appear under selection 2.
        sql += QStringLiteral(" AND COALESCE(\"Geschlecht\", 0) = ?");
        binds << (f.gender == 1 ? 1 : 0);
    }
    // The rowid settles the order of players with equal names, so repeated queries list them
    // alike.
    sql += QStringLiteral(" ORDER BY \"Name\" COLLATE DE, \"Vorname\" COLLATE DE, rowid");
    ListRows out;
    QSqlQuery q = db::exec(masterDb(), sql, binds);
    while (q.next()) {
        QStringList r;
        r.reserve(24);
        // Cell 0 stays empty, so query column n lands in cell n + 1 up to cell 16. Cell 17 is
        // empty too, which moves the gender from column 16 to cell 18. RegistrationListData reads
        // these positions, so a cell added or removed here must be followed there.
        r << QString() << q.value(0).toString() << q.value(1).toString() << q.value(2).toString();
        for (int i = 3; i <= 5; ++i)
            r << listDate(q.value(i));
        for (int i = 6; i <= 13; ++i)
            r << q.value(i).toString();
        r << listDate(q.value(14)) << listDate(q.value(15)) << QString() << flag(q.value(16)) << flag(q.value(17)) << flag(q.value(18));
        // Two columns merge into one cell, and VertragSen wins: with both set the cell is "2",
        // with VertragJun alone "1". The contract dates therefore sit in cells 22 and 23, one past
        // their query columns.
        r << (q.value(19).toBool() ? QStringLiteral("2") : q.value(20).toBool() ? QStringLiteral("1") : QStringLiteral("0"));
        r << listDate(q.value(21)) << listDate(q.value(22));
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<Choice> ClubRecipients(const QString& club)
{
    // The blank first choice is placed directly, because add would refuse an entry without an
    // address.
    std::vector<Choice> out{{QString(), QString()}};
    // Entries without an e-mail are dropped. Trimming the name removes the space left over when
    // the first or last name is missing. Addresses found in several tables are not merged.
    const auto add = [&](const QString& name, const QString& mail) {
        if (!mail.trimmed().isEmpty())
            out.push_back({name.trimmed(), mail.trimmed()});
    };
    const QSqlDatabase d = masterDb();
    // The club's own row comes first and can give two recipients; the rows of Vereine2 and
    // Adressen follow, each in stored order.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT \"VName\", \"VVorname\", \"VEMail\", \"PName\", \"PVorname\", \"PEMail\" FROM \"Vereine\" "
                                             "WHERE \"VNr\" = ? ORDER BY rowid LIMIT 1"),
                           {club});
    if (q.next()) {
        add(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(2).toString());
        add(q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString(), q.value(5).toString());
    }
    q = db::exec(d, QStringLiteral("SELECT \"Name\", \"Vorname\", \"EMail\" FROM \"Vereine2\" WHERE \"VNr\" = ? ORDER BY rowid"), {club});
    while (q.next())
        add(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(2).toString());
    q = db::exec(d, QStringLiteral("SELECT \"AdrName\", \"AdrVorname\", \"AdrEMail\" FROM \"Adressen\" WHERE \"AdrVerein\" = ? ORDER BY rowid"), {club});
    while (q.next())
        add(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), q.value(2).toString());
    return out;
}

registration::RegistrationFileData RegistrationListData(const RegistrationListHead& head, const ListRows& rows)
{
    const GlobalContext& g = Global();
    registration::RegistrationFileData data;
    data.kind = 1;
    data.columns = registration::kFullColumns;
    data.numbered = false;
    // The header is a list by position, so the three empty texts hold places and must stay;
    // without them the sender's details would move forward.
    data.header = {head.clubName,
                   head.clubNo,
                   QString(),
                   QString(),
                   QString(),
                   g.OwnFirstName + QLatin1Char(' ') + g.OwnName,
                   g.OwnStreet,
                   g.OwnPostCode + QLatin1Char(' ') + g.OwnTown,
                   g.OwnPhone,
                   g.OwnPhoneBusiness,
                   g.OwnMobile,
                   g.OwnFax,
                   g.OwnEMail,
                   head.fromYear,
                   head.toYear,
                   head.remark};
    for (const QStringList& r : rows) {
        // Rows without a pass number do not reach the file. value() gives an empty text beyond the
        // end of a row, so a short row leaves fields empty instead of failing.
        if (r.value(1).isEmpty())
            continue;
        registration::RegistrationPlayer p;
        p.pass = r.value(1);
        p.name = r.value(2);
        p.firstName = r.value(3);
        p.birth = cellDate(r.value(4));
        p.competitive = cellDate(r.value(5));
        p.friendly = cellDate(r.value(6));
        p.street = r.value(7);
        p.postCode = r.value(8);
        p.town = r.value(9);
        p.phone = r.value(10);
        p.phoneBusiness = r.value(11);
        p.mobile = r.value(12);
        p.fax = r.value(13);
        p.email = r.value(14);
        p.end = cellDate(r.value(15));
        p.senior = cellDate(r.value(16));
        p.male = r.value(18) == QLatin1String("1");
        p.active = r.value(19) == QLatin1String("1");
        p.contract = r.value(20) == QLatin1String("1");
        // The cell holds "0", "1" or "2" as RegistrationPlayers wrote it; text that is no number
        // becomes 0.
        p.contractKind = r.value(21).toInt();
        p.contractStart = cellDate(r.value(22));
        p.contractEnd = cellDate(r.value(23));
        data.players.push_back(std::move(p));
    }
    return data;
}

QString registrationWrittenMessage(const QString& fileName)
{
    return QStringLiteral("Die Meldeliste wurde im Export-Verzeichnis\n\n") + QDir::toNativeSeparators(Global().ExchangeDir)
        + QStringLiteral("\n\nunter dem Namen\n\n") + fileName + QStringLiteral("\n\ngespeichert.\n");
}

QString registrationOverwriteQuestion(const QString& fileName)
{
    return QStringLiteral("Eine Meldeliste mit dem Namen\n\n") + fileName
        + QStringLiteral("\n\nist bereits vorhanden.\n\nSoll die bestehende Datei überschrieben werden ?\n");
}

std::vector<Attachment> AttachmentChoices(const QString& folder)
{
    std::vector<Attachment> out;
    const QDir dir(folder);
    // Folders, hidden and system entries are listed as well. A folder gets neither a description
    // nor the foreign mark, because both branches below require a file.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        // The kind is judged by the file name alone; the content is read afterwards for the
        // description.
        const bool list = e.isFile() && descriptionSourceOf(e.fileName()) == DescriptionSource::ListHead;
        Attachment a{e.fileName(), {}, false};
        if (list) {
            a.description = describeExchangeFile(e.absoluteFilePath(), DescriptionSource::ListHead).text;
        } else if (e.isFile()) {
            // Every other file is offered with its archive title; the foreign ones warned of.
            const FileDescription d = describeExchangeFile(e.absoluteFilePath(), DescriptionSource::ArchiveTitle, [](int, const QString&) {});
            a.description = d.text;
            // Pairing-key texts lie here by design.
            a.foreign = d.unreadable && descriptionSourceOf(e.fileName()) != DescriptionSource::KeyName;
        }
        out.push_back(std::move(a));
    }
    // Names that differ only in case compare as equal here, and the stable sort leaves them in the
    // order the directory listing gave.
    std::stable_sort(out.begin(), out.end(), [](const Attachment& a, const Attachment& b) {
        return a.file.compare(b.file, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString foreignFileWarning(const QString& file)
{
    return QStringLiteral("Die Datei ") + file + QStringLiteral(" ist keine Exportdatei !\n\nSie sollten diese Datei aus dem Export-Verzeichnis löschen.\n");
}

QString mailFieldsMessage()
{
    return QStringLiteral("Die Eingabefelder \"Absender\" und \"Empfänger\"\nmüssen vollständig ausgefüllt sein !!");
}

QString mailNoAttachmentMessage()
{
    return QStringLiteral("Es wurde keine Dateianlage ausgewählt !!");
}

QString attachByHandWarning(const QString& path)
{
    return QStringLiteral("Fügen Sie der EMail die Exportdatei\n\n") + QDir::toNativeSeparators(path) + QStringLiteral("\n\nals Anlage hinzu !!\n");
}

QString noMailProgramText(const QString& recipient, const QString& path)
{
    // Both values are filled in by one arg call, so a "%2" inside the recipient is not taken for
    // the second placeholder.
    return QStringLiteral("Auf diesem Rechner ist kein Programm für E-Mails eingestellt; die E-Mail konnte nicht geöffnet werden.\n\n"
                          "Schreiben Sie die E-Mail an %1 in Ihrem E-Mail-Programm und fügen Sie die Exportdatei\n\n%2\n\nals Anlage hinzu.")
        .arg(recipient, QDir::toNativeSeparators(path));
}

QUrl mailtoLink(const QString& recipient, const QString& subject, const QString& body)
{
    // Every part fully encoded: a received title must not add recipients or attachments.
    const auto enc = [](const QString& s, const QByteArray& keep = {}) { return QString::fromLatin1(QUrl::toPercentEncoding(s, keep)); };
    // Only the recipient keeps its "@"; a comma in it becomes %2C and cannot start a second
    // recipient. A subject "A&B" becomes "A%26B", so the ampersand does not begin a new field. The
    // text is already encoded, and StrictMode makes QUrl reject malformed input instead of
    // repairing it.
    return QUrl(QStringLiteral("mailto:") + enc(recipient.trimmed(), "@") + QStringLiteral("?subject=") + enc(subject)
                    + QStringLiteral("&body=") + enc(body),
                QUrl::StrictMode);
}

} // namespace vnx::exchange
