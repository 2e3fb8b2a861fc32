// The text module on the district: every played day of the division with the most played days
// as results with standings, then both half-season tables, into one document; and the same for
// all divisions of the season into one document (argument: the district's scale), beside the
// anchor that writes the same lines into a document. VNX_TEXT_DUMP=<file> writes the
// all-divisions document's lines with their formats, to compare the text of two builds.
#include "District.h"

#include "core/Connections.h"
#include "platform/db/Database.h"
#include "publishing/RtfWriter.h"
#include "publishing/TextModule.h"

#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

using namespace vnx;

template <typename Append>
void divisionBlocks(int planId, const TextOptions& o, const TextLineLengths& l, Append append)
{
    TextPlanState plan = ReadTextPlan(planId);
    const std::vector<TextMatchday> days = TextMatchdays(planId);
    if (!days.empty())
        plan.matchdayCount = int(days.size());
    const int current = TextCurrentMatchday(planId);
    const TextContext c{plan, o, l};
    for (const TextMatchday& d : days) {
        if (d.day > current)
            break;
        append(MatchdayBlock(c, d, true).lines);
        append(StandingsBlock(c, d, true).lines);
    }
    append(HalfSeasonBlock(c, false).lines);
    append(HalfSeasonBlock(c, true).lines);
}

void appendDivision(QTextDocument& doc, int planId, const TextOptions& o, const TextLineLengths& l)
{
    divisionBlocks(planId, o, l, [&](const std::vector<TextLine>& lines) { AppendTextLines(doc, lines); });
}

// Every paragraph with its point size and weight.
void dumpDocument(const QTextDocument& doc, const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextCharFormat c = b.charFormat();
        f.write(QStringLiteral("%1 %2|%3\n").arg(c.fontPointSize()).arg(c.fontWeight()).arg(b.text()).toUtf8());
    }
}

void BM_TextModuleOneDivision(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict();
    int best = district.divisions.front();
    int bestDays = -1;
    for (int id : district.divisions) {
        const int days = TextCurrentMatchday(id);
        if (days > bestDays) {
            bestDays = days;
            best = id;
        }
    }
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    int blocks = 0;
    for (auto _ : state) {
        QTextDocument doc;
        PrepareTextDocument(doc);
        appendDivision(doc, best, o, l);
        blocks = doc.blockCount();
    }
    state.counters["lines"] = blocks;
}

void BM_TextModuleAllDivisions(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict(int(state.range(0)));
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    int blocks = 0;
    for (auto _ : state) {
        QTextDocument doc;
        PrepareTextDocument(doc);
        for (int id : district.divisions)
            appendDivision(doc, id, o, l);
        blocks = doc.blockCount();
        if (const QString file = qEnvironmentVariable("VNX_TEXT_DUMP"); !file.isEmpty())
            dumpDocument(doc, file + QStringLiteral(".%1").arg(state.range(0)));
    }
    state.counters["lines"] = blocks;
}

// The anchor: the same lines, made beforehand, written into a document.
void BM_TextModuleAllDivisionsAnchor(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict(int(state.range(0)));
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    std::vector<std::vector<TextLine>> lines;
    for (int id : district.divisions)
        divisionBlocks(id, o, l, [&](const std::vector<TextLine>& block) { lines.push_back(block); });
    int blocks = 0;
    for (auto _ : state) {
        QTextDocument doc;
        PrepareTextDocument(doc);
        for (const std::vector<TextLine>& block : lines)
            AppendTextLines(doc, block);
        blocks = doc.blockCount();
    }
    state.counters["lines"] = blocks;
}

// The RTF of the all-divisions document with one chart-sized picture (the document is built
// once, outside the measure).
void BM_TextModuleRtf(benchmark::State& state)
{
    const bench::District& district = bench::SharedDistrict();
    const TextOptions o;
    const TextLineLengths l = ComputeLineLengths(o);
    QTextDocument doc;
    PrepareTextDocument(doc);
    for (int id : district.divisions)
        appendDivision(doc, id, o, l);
    QImage chart(673, 433, QImage::Format_RGB32);
    chart.fill(Qt::white);
    {
        QPainter p(&chart);
        for (int x = 0; x < 673; x += 20)
            p.fillRect(x, 433 - (x % 400), 10, x % 400, QColor(255, 0, 0));
    }
    QTextCursor cur(&doc);
    cur.movePosition(QTextCursor::End);
    InsertTextPicture(cur, chart, QStringLiteral("chart.png"));
    qsizetype bytes = 0;
    for (auto _ : state) {
        const RtfOutput out = WriteRtf(doc);
        bytes = out.bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = doc.blockCount();
    state.counters["bytes"] = double(bytes);
}

} // namespace

BENCHMARK(BM_TextModuleRtf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TextModuleOneDivision)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextModuleAllDivisions)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(2);
BENCHMARK(BM_TextModuleAllDivisionsAnchor)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(1)->Arg(2);
