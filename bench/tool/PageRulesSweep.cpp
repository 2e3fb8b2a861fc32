// vnx_pagerules_sweep [cup|players|fixtures|lists|<list print> ...] [--from n --to m [--step k]]
// [--test-sizes | --sizes a,b,..] [--whole | --paged] [--keep folder] [--findings]: prints every print that can run past a page at
// every size through the windows' own print paths, checks each PDF against the page rules and
// writes a table: per print and rule the findings and the sizes with findings. Fixture sizes are
// matches a day * 1000 + matches; "lists" are all list prints ("clubs", "training by club", ...:
// quote names with blanks). --step takes every k-th list size, --test-sizes the sizes of the
// sweep tests, --sizes the sizes given (of every print named); --whole lays every print out as one document, --paged a page at a time where it can; --keep
// keeps the PDFs, --findings lists every finding.
#include "common/PrintSweeps.h"
#include "core/ui/UiRoutines.h"
#include "platform/report/ReportDocument.h"
#include "platform/ui/Application.h"

#include <QElapsedTimer>
#include <cstdio>
#include <map>

using namespace vnx::test;

namespace {

// 129, 130, 131, 140 -> "129-131, 140"
QString ranges(const std::vector<int>& sizes)
{
    QStringList out;
    for (size_t i = 0; i < sizes.size();) {
        size_t j = i;
        while (j + 1 < sizes.size() && sizes[j + 1] == sizes[j] + 1)
            ++j;
        out << (j == i ? QString::number(sizes[i]) : QStringLiteral("%1-%2").arg(sizes[i]).arg(sizes[j]));
        i = j + 1;
    }
    return out.join(QStringLiteral(", "));
}

struct Tally {
    int prints = 0, pages = 0;
    std::array<int, size_t(PageRule::Count)> findings{};
    std::array<std::vector<int>, size_t(PageRule::Count)> sizes;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    if (qgetenv("VNX_BIN_DIR").isEmpty())
        qputenv("VNX_BIN_DIR", VNX_SWEEP_BIN_DIR);
    vnx::ui::Application app(argc, argv);
    vnx::ui::PrepareApplication();
    QStringList prints;
    SweepOptions options;
    bool listFindings = false, wide = true;
    int from = 0, to = 1 << 30, step = 1;
    std::vector<int> given;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--keep") && i + 1 < args.size())
            options.keepPdfIn = args[++i];
        else if (args[i] == QLatin1String("--from") && i + 1 < args.size())
            from = args[++i].toInt();
        else if (args[i] == QLatin1String("--to") && i + 1 < args.size())
            to = args[++i].toInt();
        else if (args[i] == QLatin1String("--step") && i + 1 < args.size())
            step = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--findings"))
            listFindings = true;
        else if (args[i] == QLatin1String("--test-sizes"))
            wide = false;
        else if (args[i] == QLatin1String("--sizes") && i + 1 < args.size())
            for (const QString& n : args[++i].split(QLatin1Char(',')))
                given.push_back(n.toInt());
        else if (args[i] == QLatin1String("--whole"))
            vnx::report::setRowListThreshold(1 << 30);
        else if (args[i] == QLatin1String("--paged"))
            vnx::report::setRowListThreshold(0);
        else
            prints << args[i];
    }
    if (prints.isEmpty())
        prints = QStringList{QStringLiteral("cup"), QStringLiteral("players"), QStringLiteral("fixtures"), QStringLiteral("lists")};
    if (const qsizetype at = prints.indexOf(QStringLiteral("lists")); at >= 0) {
        prints.removeAt(at);
        prints += listPrints();
    }

    std::map<QString, Tally> tallies;
    QElapsedTimer clock;
    clock.start();
    auto note = [&](const SweepOutcome& o) {
        Tally& t = tallies[o.print];
        ++t.prints;
        t.pages += o.pages;
        const auto counts = o.result.counts();
        for (size_t k = 0; k < counts.size(); ++k) {
            t.findings[k] += counts[k];
            if (counts[k] > 0)
                t.sizes[k].push_back(o.size);
        }
        if (listFindings && !o.result.findings.empty())
            std::printf("%s %d (%d pages):\n%s\n", qPrintable(o.print), o.size, o.pages, qPrintable(o.result.report()));
        std::fflush(stdout);
    };
    for (const QString& p : prints) {
        if (p == QLatin1String("cup"))
            for (int n : given.empty() ? cupSweepSizes(wide) : given)
                if (n >= from && n <= to)
                    note(sweepCup(n, options));
        if (p == QLatin1String("players"))
            for (int n : given.empty() ? playerSweepSizes(wide) : given)
                if (n >= from && n <= to)
                    note(sweepPlayers(n, options));
        if (p == QLatin1String("fixtures"))
            for (int n : given.empty() ? fixtureSweepSizes(wide) : given)
                if (n >= from && n <= to)
                    for (bool referees : {false, true})
                        note(sweepFixtures(n / 1000, n % 1000, referees, options));
        if (listPrints().contains(p))
            for (int n : given.empty() ? listSweepSizes(p, wide) : given)
                if (n >= from && n <= to && (n - std::max(from, 1)) % step == 0)
                    note(sweepList(p, n, options));
    }

    std::printf("%-30s %-12s %8s %6s  %s\n", "print (prints)", "rule", "findings", "sizes", "sizes with findings");
    for (const auto& [print, t] : tallies) {
        const QString head = QStringLiteral("%1 (%2)").arg(print).arg(t.prints);
        bool any = false;
        for (size_t k = 0; k < t.findings.size(); ++k) {
            if (t.findings[k] == 0)
                continue;
            any = true;
            std::printf("%-30s %-12s %8d %6zu  %s\n", qPrintable(head), qPrintable(pageRuleName(PageRule(k))), t.findings[k], t.sizes[k].size(),
                        qPrintable(ranges(t.sizes[k])));
        }
        if (!any)
            std::printf("%-30s %-12s %8d %6d\n", qPrintable(head), "none", 0, 0);
    }
    std::printf("%.1f s\n", double(clock.elapsed()) / 1000);
    return 0;
}
