#pragma once
// Plan 7 with three slots: report rows with single and double flags and goals, a row of slot 0
// and one above the club count, Fairverein rows with flags and with card counters that must not
// count in the ranking. The loaded plan has the weights 2, 3, 5, 1.
#include "ListFixture.h"

#include "registration/FairPlay.h"

namespace vnx::test {

class FairPlayFixture : public ListFixture {
protected:
    void SetUp() override
    {
        ListFixture::SetUp();
        row(1, "P1", 1, 0, 0, 1, 0); // yellow + time
        row(1, "P1", 1, 1, 0, 0, 2); // yellow + yellow-red, 2 goals
        row(1, "P3", 0, 0, 1, 0, 0);
        row(1, "P2", 0, 0, 0, 0, 3); // goals only
        row(2, "P5", 1, 0, 0, 0, 0);
        row(0, "P1", 1, 1, 1, 1, 0); // slot 0: skipped
        row(4, "P1", 1, 1, 1, 1, 0); // above the club count: skipped
        incident(1, 1, true, false, false);
        incident(2, 3, false, true, true);
        db::exec(divisionDb(), "INSERT INTO Fairverein (PlanID, Spieltag, VStaff, Gelb, GR, Rot, Zeit, Zuschauer, NichtAntreten, Abbruch) "
                               "VALUES (7, 2, 3, 9, 9, 9, 9, 0, 0, 0)"); // counters are not read
        GlobalContext& g = Global();
        g.CurrentClubCount = 3;
        g.CurrentMatchdayCount = 3;
        g.PlanClubs = {Vereine{}, Vereine{1, "100", "FC Nord"}, Vereine{2, "100", "FC Nord II"}, Vereine{3, "200", "SV Süd"}};
        g.FairPlayYellowPoints = weights.yellow;
        g.FairPlayYellowRedPoints = weights.yellowRed;
        g.FairPlayRedPoints = weights.red;
        g.FairPlayTimePenaltyPoints = weights.time;
    }
    void row(int slot, const QString& pass, int yellow, int yellowRed, int red, int time, int goals)
    {
        db::exec(divisionDb(),
                 "INSERT INTO Bericht (PlanID, SpielNr, Passnummer, VereinStaff, Eingesetzt, Gelb, GelbRot, Rot, Zeit, Tore) "
                 "VALUES (7, 1, ?, ?, 0, ?, ?, ?, ?, ?)",
                 {pass, slot, yellow, yellowRed, red, time, goals});
    }
    void incident(int matchday, int slot, bool spectators, bool noShow, bool abandoned)
    {
        db::exec(divisionDb(),
                 "INSERT INTO Fairverein (PlanID, Spieltag, VStaff, Gelb, GR, Rot, Zeit, Zuschauer, NichtAntreten, Abbruch) "
                 "VALUES (7, ?, ?, 0, 0, 0, 0, ?, ?, ?)",
                 {matchday, slot, spectators, noShow, abandoned});
    }
    void fixture(int matchday, int spielNr, int home, int away)
    {
        db::exec(divisionDb(), "INSERT INTO Spielplan (PlanID, Spieltag, SpielNr, SpielNrAnzeige, Verein1, Verein2) VALUES (7, ?, ?, ?, ?, ?)",
                 {matchday, spielNr, spielNr, home, away});
    }
    const QStringList names{"", "FC Nord", "FC Nord II", "SV Süd"};
    const registration::FairPlayWeights weights{2, 3, 5, 1};
};

} // namespace vnx::test
