/*
 * Decides which installed files an update list would renew and produces the list for the program
 * that fetches them. The data passes from FetchUpdateFile through UpdateDigestMatches and
 * ReadUpdateList to CompareUpdateList, and its result through RenewalListBytes to WriteWholeFile;
 * the caller makes these calls in turn and has to stop when one fails. A row's position carries
 * meaning from reading to writing, so blank rows are kept. CompareUpdateList parses sizes, dates
 * and the version without reporting errors and therefore relies on the checks in ReadUpdateList.
 * The extra certificate authorities are the one piece of shared state.
 */
#include "backup/UpdateCheck.h"

#include "core/Routines.h"
#include "platform/FileErrors.h"

#include <QCryptographicHash>
#include <cctype>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QStringEncoder>

namespace vnx {

namespace {

// Process-wide list, replaced as a whole by setUpdateCaCertificates and read by each later
// FetchUpdateFile.
QList<QSslCertificate>& extraCas()
{
    static QList<QSslCertificate> cas;
    return cas;
}

QString serverBase(const QString& address)
{
    QString base = address.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

// Dates of the list and the grid: day.month.year whatever the locale.
QDate listDate(const QString& text)
{
    // Single digits pass as well as padded ones; anything else gives an invalid date, which
    // ReadUpdateList tests for.
    return QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
}

QString gridDate(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// The name is later joined to a folder, so separators, colons and ".." are refused; "a..b" fails
// too. Control characters would upset the tab and line layout of the renewal list.
bool plainFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

bool wholeNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toLongLong(&ok);
    return ok;
}

bool versionText(const QString& text)
{
    // At most nine digits per part, so that toLongLong in CompareVersions cannot overflow.
    static const QRegularExpression re(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,3}$"));
    return re.match(text.trimmed()).hasMatch();
}

} // namespace

QString UpdateServerProblem(const QString& address)
{
    const QString a = address.trimmed();
    if (!a.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QStringLiteral("Die Adresse des Update-Servers muss mit https:// beginnen.");
    const QUrl url(serverBase(a), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("Die Adresse des Update-Servers ist ungültig.");
    return {};
}

QUrl UpdateListUrl(const QString& address)
{
    return QUrl(serverBase(address) + QStringLiteral("/U_VNX/") + QLatin1String(kUpdateListFile));
}

QUrl UpdateDigestUrl(const QString& address)
{
    return QUrl(serverBase(address) + QStringLiteral("/U_VNX/") + QLatin1String(kUpdateListFile) + QStringLiteral(".sha256"));
}

void setUpdateCaCertificates(const QList<QSslCertificate>& cas)
{
    extraCas() = cas;
}

bool FetchUpdateFile(const QUrl& url, QByteArray& body)
{
    body.clear();
    // The redirect policy below merely forbids a step down from HTTPS, so the first address has to
    // be HTTPS itself.
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0)
        return false;
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("VORNIX4PLUS/") + GetFileVersionString(QString()));
    request.setTransferTimeout(30000);
    // A redirect may not leave HTTPS.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCas().isEmpty())
        ssl.addCaCertificates(extraCas());
    request.setSslConfiguration(ssl);

    QNetworkReply* reply = nam.get(request);
    bool tooLarge = false;
    QEventLoop loop;
    // Stops a large transfer early. The total is -1 when the server does not announce a size, so
    // the bytes received are tested as well. abort() also finishes the reply, which ends the loop.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
        if (received > kMaxUpdateResponse || total > kMaxUpdateResponse) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // If the reply had already finished, its signal would have come before the loop started and
    // exec would not return. User input is held back so that no second action starts during the
    // wait.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200;
    if (ok)
        body = reply->readAll();
    delete reply;
    // The body itself is measured once more, and a failed call leaves it empty rather than partly
    // filled.
    if (!ok || body.size() > kMaxUpdateResponse) {
        body.clear();
        return false;
    }
    return true;
}

bool UpdateDigestMatches(const QByteArray& body, const QByteArray& digestFile)
{
    const QByteArray text = digestFile.trimmed();
    // The length test comes first because the lines below rely on 64 characters being there.
    if (text.size() < 64)
        return false;
    const QByteArray hex = text.left(64);
    for (const char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    // The digits must end here or be followed by a blank; otherwise the first half of a longer
    // digest, such as the 128 digits of SHA-512, would be taken for a SHA-256.
    if (text.size() > 64 && !std::isspace(static_cast<unsigned char>(text.at(64))))
        return false;
    // toHex() writes lower case, so the given digits are lowered before comparing.
    return hex.toLower() == QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

UpdateListState ReadUpdateList(const QByteArray& bytes, std::vector<QStringList>& rows)
{
    rows.clear();
    QStringDecoder decode("windows-1252");
    const QString text = decode(bytes);
    // CR LF stands first in the pattern so that it counts as one line end, not as two with an
    // empty line between.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A final line end leaves one empty piece after the split, which is not a row.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    bool anyText = false;
    for (const QString& line : lines) {
        QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() > 1 && cells.constLast().isEmpty())
            cells.removeLast();
        // The checks below index cells 0 to 3, so short lines are filled up: name, tab, 12, tab
        // becomes name, 12 and two empty cells.
        while (cells.size() < 4)
            cells << QString();
        cells = cells.mid(0, 4);
        anyText = anyText || !line.trimmed().isEmpty();
        // Blank lines stay as rows, since dropping one would shift the meaning of those after it.
        rows.push_back(cells);
    }
    if (!anyText) {
        rows.clear();
        return UpdateListState::Empty;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& c = rows[r];
        // A row without a name is a placeholder and is not checked. Row 0 has no such exception
        // and must also carry a version. On Invalid the rows read so far stay in place.
        if (r > 0 && c[0].isEmpty())
            continue;
        if (!plainFileName(c[0]) || !wholeNumber(c[1]) || !listDate(c[2]).isValid())
            return UpdateListState::Invalid;
        if (r == 0 && !versionText(c[3]))
            return UpdateListState::Invalid;
    }
    return UpdateListState::Ok;
}

int CompareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        // Numbers, not texts, are compared: 1.10 is newer than 1.9, and 1.2 equals 1.2.0.0. A part
        // that is not a number counts as 0.
        const qint64 x = i < pa.size() ? pa[i].toLongLong() : 0;
        const qint64 y = i < pb.size() ? pb[i].toLongLong() : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString FindFileIgnoringCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QString exact = dir.filePath(name);
    // Where a folder can hold names that differ just in case, the exact one wins; otherwise the
    // first match in the listing is taken.
    if (QFileInfo(exact).isFile())
        return exact;
    if (!dir.exists())
        return {};
    for (const QString& e : dir.entryList(QDir::Files | QDir::Hidden))
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return {};
}

UpdateCheckResult CompareUpdateList(const std::vector<QStringList>& list, const QString& programDir, const QString& reportDir,
                                    const QString& localVersion)
{
    UpdateCheckResult result;
    for (std::size_t r = 0; r < list.size(); ++r) {
        UpdateCheckRow row;
        row.cells = list[r].mid(0, 4);
        while (row.cells.size() < 8)
            row.cells << QString();
        const QDate newDate = listDate(row.cells[2]);
        if (r == 0) {
            // The program is looked up under this fixed name, whatever cell 0 says. A size of -1
            // in cell 5 marks that it was not found.
            const QString path = FindFileIgnoringCase(programDir, QStringLiteral("VORNIX4PLUS"));
            const QDate localDate = GetFileDateTime(path).date();
            row.cells[4] = QStringLiteral("VORNIX 4 PLUS");
            row.cells[5] = QString::number(path.isEmpty() ? -1 : QFileInfo(path).size());
            row.cells[6] = gridDate(localDate);
            row.cells[7] = localVersion;
            // With list version 4.1.0 against local 4.1 the result is 0 and the dates decide. A
            // later date renews even when the list's version is lower.
            const int cmp = CompareVersions(row.cells[3], localVersion);
            // A newer version, or else a later date.
            row.renew = cmp > 0 || localDate < newDate;
        } else if (!row.cells[0].isEmpty()) {
            const QString folder = r <= 2 ? programDir : reportDir;
            const QString path = FindFileIgnoringCase(folder, row.cells[0]);
            // A missing file is renewed whatever its date, and its local cells 5 and 6 stay empty.
            if (path.isEmpty()) {
                row.renew = true;
            } else {
                const QFileInfo fi(path);
                const QDate localDate = GetFileDateTime(path).date();
                row.cells[5] = QString::number(fi.size());
                row.cells[6] = gridDate(localDate);
                row.renew = localDate < newDate;
            }
        }
        if (row.renew) {
            ++result.count;
            // Adds the size given in the list, not that of the installed file in cell 5.
            result.totalSize += row.cells[1].trimmed().toLongLong();
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

QByteArray RenewalListBytes(const UpdateCheckResult& check, const QString& programDir, const QString& reportDir)
{
    // Indexed by row number, so the three entries must match the r <= 2 tests below.
    static const char* fixed[] = {"Vornix4Plus.exe", "VORNIX4PLUS_Handbuch.pdf", "vornix4plus.chm"};
    QString text;
    // r counts skipped rows too, because the fixed name and the folder depend on the place in the
    // list, not among the renewed rows.
    for (std::size_t r = 0; r < check.rows.size(); ++r) {
        const UpdateCheckRow& row = check.rows[r];
        if (!row.renew)
            continue;
        const QString name = r <= 2 ? QString::fromLatin1(fixed[r]) : row.cells[0];
        const QString folder = r <= 2 ? programDir : reportDir;
        text += name + QLatin1Char('\t') + folder + QLatin1Char('\t') + row.cells[1] + QLatin1Char('\t') + row.cells[2] +
                QStringLiteral("\r\n");
    }
    QStringEncoder encode("windows-1252");
    return encode(text);
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves an existing file as it was.
    QSaveFile f(path);
    const auto failed = [&] {
        if (why)
            *why = fileErrorText(f);
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return failed();
    if (f.write(bytes) != bytes.size()) {
        // The error text is taken before the writing is cancelled.
        failed();
        f.cancelWriting();
        return false;
    }
    // The commit can fail as well, and failed() then fills in the reason and returns false.
    return f.commit() || failed();
}

} // namespace vnx
