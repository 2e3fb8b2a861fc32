/*
 * Each test gets its own setup around the Temp table: rows go in through addRow, a template goes
 * into the report folder, and tempRequest ties that template to the table. While a test runs,
 * VNX_REPORT_DIR names the output folder held in m_out. PDFs found there come back as one string
 * per page, so tests compare text instead of drawings.
 */
#pragma once
// A program folder with the scratch table most printouts read, templates written by the test
// and the PDF of every report run read back as text.
#include "common/ProgramFolder.h"
#include "platform/db/Database.h"
#include "platform/db/Values.h"
#include "platform/report/Report.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace vnx::test {

using report::ReportRequest;

using db::FieldType;

// The scratch table most printouts read.
inline const db::TableDef kTemp{"Temp",
                         {{"Nr", FieldType::Short, 0},
                          {"Verein", FieldType::Alpha, 40},
                          {"Gegner", FieldType::Alpha, 40},
                          {"Datum", FieldType::Date, 0},
                          {"Betrag", FieldType::Money, 0},
                          {"Aktiv", FieldType::Logical, 0},
                          {"Kreis", FieldType::Alpha, 6}},
                         "",
                         {}};
// Not registered: its dates are known by their stored form.
inline const db::TableDef kSpieler{"Temp1", {{"Kreis", FieldType::Alpha, 6}, {"Spieler", FieldType::Alpha, 40}, {"Seit", FieldType::Date, 0}}, "", {}};

// Pages of a PDF as pdftotext reads them.
inline QStringList pdfPages(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    // False also when the program cannot start or takes over 60 seconds; the failure then comes
    // back as a single page of text, not as an empty list.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError())};
    // A form feed closes each page, so "a\fb\f" splits into "a", "b" and an empty piece. Only that
    // one piece is dropped: a blank last page, "a\f\f", still counts as a page.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

class Reports : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // Goes first: the lines below build on the folder paths.
        ProgramFolderTest::SetUp();
        QDir().mkpath(Global().ReportDir);
        m_out = programDir() + QStringLiteral("Ausgabe");
        qputenv("VNX_REPORT_DIR", QFile::encodeName(m_out));
        db::registerTableDef(&kTemp);
        db::createTable(temp(), kTemp);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a value left set would reach later
        // tests.
        qunsetenv("VNX_REPORT_DIR");
        ProgramFolderTest::TearDown();
    }

    static QSqlDatabase temp() { return db::connection(Global().TempFilesDir); }

    static void addRow(int nr, const QString& verein, const QString& gegner, bool aktiv = true, const QString& kreis = {})
    {
        db::exec(temp(), "INSERT INTO Temp (Nr, Verein, Gegner, Datum, Betrag, Aktiv, Kreis) VALUES (?, ?, ?, ?, ?, ?, ?)",
                 {nr, verein, gegner, db::dateToDb(QDate(2024, 3, 5)), 12.5, aktiv ? 1 : 0, kreis});
    }

    static void writeTemplate(const QString& name, const QString& text)
    {
        QFile f(Global().ReportDir + name);
        // Being in a helper, a failed ASSERT leaves only this function; the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }

    static ReportRequest tempRequest(const QString& name)
    {
        ReportRequest r(report::reportFile(name), QStringLiteral("Testdruck"));
        // The same folder temp() opens, so the report reads the rows addRow wrote.
        r.main.setTable(0, Global().TempFilesDir, QStringLiteral("Temp.DB"));
        return r;
    }

    QString pdfFile(const QString& base) const { return m_out + QLatin1Char('/') + base + QStringLiteral(".pdf"); }
    QStringList pages(const QString& base) const { return pdfPages(pdfFile(base)); }

    QString m_out;
};


} // namespace vnx::test
