#pragma once
// The remaining fixtures print: the chosen clubs of the loaded division with their matches in a
// range of match days, one group per club, from the scratch table Temp.
#include "platform/report/ReportRequest.h"

#include <QString>
#include <vector>

namespace vnx {

// Default first day of the range: the day after the last one with a played match (0 = none),
// but never beyond the last match day.
int RestDefaultFrom(int lastPlayedDay, int matchdayCount);

// The chosen clubs in the order chosen, each name once.
class RestSelection {
public:
    struct Entry {
        QString name;
        int slot = 0;
    };
    // Appends unless an entry with the same name is chosen already; true when appended.
    bool add(const QString& name, int slot);
    void removeAt(int index);
    // Every club of the loaded plan in slot order, replacing the selection.
    void takeAll();
    void clear() { m_entries.clear(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<Entry> m_entries;
};

// Drops the scratch table (the window's opening, before each print, its closing).
void DropRestTable();
// Rebuilds Temp: one row per match of each chosen club (home or away) in from..to, by match day;
// a match between two chosen clubs stands in both groups. Throws db::DbError.
void FillRestTable(int planId, const RestSelection& selection, int from, int to);
// The print of Temp with the plan's name and season.
report::ReportRequest RestRequest(const QString& planName, const QString& season);

} // namespace vnx
