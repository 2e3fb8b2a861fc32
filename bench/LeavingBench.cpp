// Leaving the windows whose close stores, on the district: the frame's close (the X, Alt+F4)
// through the rule every close passes — refused date and time fields looked for, the field the
// keys are in taken, what the window shows compared with what it stored, the question answered
// "Nein" where something was typed — beside the anchor, the same window opened and typed into
// the same way and hidden without any close.
#include "District.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "masterdata/TStammDatMod.h"
#include "masterdata/ui/TStammStart.h"
#include "platform/Dialogs.h"
#include "platform/ui/EnterAsTab.h"
#include "referees/ui/TSRAnsetzung.h"
#include "registration/ui/TMeldeStart.h"
#include "results/ui/TStartErgTab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace vnx;

namespace {

// A window of the program as it is shown, with the module it works on.
struct Opened {
    std::unique_ptr<TStammDatMod> module;
    std::unique_ptr<QDialog> window;
};

// The windows measured, each opened and typed into as the user leaves it: a club's name typed
// in the master data; the others left as opened (their close still looks at every field).
const std::function<Opened()> kWindows[] = {
    [] {
        Opened o;
        o.module = std::make_unique<TStammDatMod>();
        auto* w = new ui::TStammStart(*o.module);
        o.window.reset(w);
        ui::prepareForm(w);
        w->show();
        w->showPage(mpClubs - 1);
        if (auto* name = w->findChild<QLineEdit*>(QStringLiteral("edVereinName"))) {
            name->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            QApplication::sendEvent(name, &press);
            QApplication::sendEvent(name, &release);
        }
        return o;
    },
    [] {
        Opened o;
        o.window = std::make_unique<ui::TSRAnsetzung>();
        ui::prepareForm(o.window.get());
        o.window->show();
        return o;
    },
    [] {
        Opened o;
        o.window = std::make_unique<ui::TMeldeStart>();
        ui::prepareForm(o.window.get());
        o.window->show();
        return o;
    },
    [] {
        Opened o;
        o.window = std::make_unique<ui::TStartErgTab>();
        ui::prepareForm(o.window.get());
        o.window->show();
        return o;
    },
};

const bench::District& district()
{
    const bench::District& d = bench::SharedDistrict();
    if (Global().CurrentPlanID != d.divisions.front())
        LoadPlan(d.divisions.front());
    return d;
}

void leave(benchmark::State& state, bool byFrame)
{
    district();
    ScopedScriptedDialogs boxes;
    const auto& open = kWindows[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        boxes.clear();
        boxes.answer(Answer::No);
        Opened o = open();
        QApplication::processEvents();
        state.ResumeTiming();
        if (byFrame) {
            QCloseEvent e;
            QApplication::sendEvent(o.window.get(), &e);
        }
        o.window->hide();
        QApplication::processEvents();
        state.PauseTiming();
        o.window.reset();
        o.module.reset();
        state.ResumeTiming();
    }
}

void BM_LeaveByFrame(benchmark::State& state)
{
    leave(state, true);
}

void BM_LeaveAnchorHidden(benchmark::State& state)
{
    leave(state, false);
}

// 0 master data, 1 referee appointments, 2 registration list, 3 results entry.
BENCHMARK(BM_LeaveByFrame)->Unit(benchmark::kMillisecond)->DenseRange(0, 3)->ArgName("window");
BENCHMARK(BM_LeaveAnchorHidden)->Unit(benchmark::kMillisecond)->DenseRange(0, 3)->ArgName("window");

} // namespace
