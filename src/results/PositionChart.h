#pragma once
// The position chart's data: each club slot's stored place per match day up to the last played
// day, and where a chart printout goes (the printer's orientation is kept program-wide).
#include <QPageLayout>
#include <QPointF>
#include <QString>
#include <vector>

namespace vnx {

struct PositionMatrix {
    int clubs = 0;
    int days = 0;
    int lastPlayedDay = 0;
    std::vector<std::vector<int>> place; // [slot 1..clubs][day 1..days], 0 = no place

    int at(int slot, int day) const;
};

// The plan a chart shows: club and match-day counts and the club names by slot.
struct PositionChartPlan {
    int planId = 0;
    int clubs = 0;
    int days = 0;
    std::vector<QString> names; // index = slot 0..clubs
    QString name(int slot) const;
};
// The loaded plan of the program.
PositionChartPlan LoadedChartPlan();
// Any plan by its number: counts from its plan row, names from its slots (at most 24).
PositionChartPlan ReadChartPlan(int planId);

// Reads the stored places of the plan; days after the last played match day stay 0.
PositionMatrix ReadPositionMatrix(int planId, int clubs, int days);

// The points (day, place) of a slot: one per day with a place of 1 or more.
std::vector<QPointF> PositionPoints(const PositionMatrix& m, int slot);

// How many values apart a chart axis puts its labels so that none is cut to "...": the chart
// shares the axis' length (extent, px) out among its labels, and each needs labelRoom px of it
// (its size along the axis and the chart's padding).
int AxisLabelStep(double extent, int values, double labelRoom);

// The orientation printouts take when printed "in the printer's orientation".
QPageLayout::Orientation& PrinterOrientation();

} // namespace vnx
