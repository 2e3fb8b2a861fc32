// The referee print "Einsätze in Staffeln" over the district's newest season, as the window runs
// it: from the click, the rows gathered, the document made and its pages laid out until the
// preview opens. Counters: when its progress first shows and when the preview opens (ms after
// the click), beside the plain anchor of the same rows.
#include "District.h"
#include "PrintAnchor.h"

#include "core/Global.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/ReportRunner.h"
#include "referees/AppointmentPrints.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

// Notes when the print's progress dialog first shows.
class ProgressWatch : public QObject {
public:
    explicit ProgressWatch(const QElapsedTimer& clock) : m_clock(clock) { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    qint64 shownAt = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (shownAt < 0 && event->type() == QEvent::Show && qobject_cast<QProgressDialog*>(watched))
            shownAt = m_clock.elapsed();
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

void BM_RefereeDivisionPrint(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    const referees::PrintPeriod period = referees::SeasonPeriod(d.season);
    QDir().mkpath(Global().ReportDir);
    const QString file = QStringLiteral("VNX_SREinsatzStaffel.RPT");
    QFile::remove(Global().ReportDir + file);
    QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Berichte/") + file, Global().ReportDir + file);
    qunsetenv("VNX_REPORT_DIR");
    QElapsedTimer clock;
    qint64 preview = -1;
    int pages = 0;
    ui::setModalRunner([&](QDialog* w) {
        preview = clock.elapsed();
        if (auto* p = qobject_cast<ui::ReportPreview*>(w))
            pages = p->pageCount();
        return 0;
    });
    qint64 firstStep = 0, toPreview = 0;
    for (auto _ : state) {
        clock.start();
        ProgressWatch watch(clock);
        const bool shown = ui::runReport(referees::DivisionRequest(period.text, referees::ServedAs::All), nullptr, [&] {
            referees::DropAppointmentPrintTables();
            referees::FillDivisionTable(period, referees::ServedAs::All);
            return true;
        });
        if (!shown)
            state.SkipWithError("print failed");
        firstStep = watch.shownAt;
        toPreview = preview;
    }
    ui::setModalRunner({});
    state.counters["first_progress_ms"] = double(firstStep);
    state.counters["preview_ms"] = double(toPreview);
    state.counters["pages"] = pages;
}
BENCHMARK(BM_RefereeDivisionPrint)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same rows from the print's scratch table, painted as plain lines per division.
void BM_RefereeDivisionPrintAnchor(benchmark::State& state)
{
    const bench::District& d = bench::SharedDistrict();
    referees::DropAppointmentPrintTables();
    referees::FillDivisionTable(referees::SeasonPeriod(d.season), referees::ServedAs::All);
    QTemporaryDir out;
    const bench::AnchorList list{QStringLiteral("SELECT \"Bezeichnung\", \"SRNummer\", \"SRName\" || ', ' || \"SRVorname\", COUNT(*) FROM \"Temp\" "
                                                "GROUP BY \"Bezeichnung\", \"SRNummer\" ORDER BY \"Bezeichnung\", \"SRName\", \"SRVorname\""),
                                 QStringLiteral("Schiedsrichtereinsätze in Staffeln"),
                                 {QStringLiteral("SR-Nummer"), QStringLiteral("Name"), QStringLiteral("Einsätze")},
                                 {0, 30, 110},
                                 0,
                                 QStringLiteral("%1 – %2 Schiedsrichter"),
                                 Global().TempFilesDir};
    for (auto _ : state)
        paintAnchor(list, out.filePath(QStringLiteral("anchor.pdf")));
}
BENCHMARK(BM_RefereeDivisionPrintAnchor)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
