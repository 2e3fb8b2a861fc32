#pragma once
// The records of a plan file (.SSP, .MSP) and of its referee appointments (.SAS): their layouts,
// one place for the writers and the reader, and the record sequences of the three kinds.
#include "exchange/ExportLists.h"
#include "exchange/MasterRecords.h"

namespace vnx::exchange {

enum class PlanRecord { PID, STV, SPLAN, TERM, PSPF, FAIRV, VERL, WERT, STSP, BER, PASS, AUSW, GELB, SPERR, GRSP, TOR, URTEIL, TAB, ANS };
inline constexpr int kPlanRecordCount = 19;

// The layout of a plan record as .SSP and .MSP write it. Every line ends with two TABs. PID field
// 20 is the counted matches, field 24 always "0".
const RecordDef& planRecordDef(PlanRecord type);
// PID of a .SAS: without its 32nd field (the pairing key's name).
const RecordDef& sasPlanIdDef();

// Makes the reader know these layouts for the kinds that carry them (once; later calls do nothing).
void registerPlanRecordDefs();

struct PlanExportOptions {
    ExchangeKind kind = ExchangeKind::SSP; // SSP, MSP or SAS
    int planId = 0;
    bool playerData = true; // "Spielerdaten (Spielberichte, Spielermeldeliste) exportieren"
    bool judgments = true;  // "Urteile exportieren"
};

// Writes the records of the kind for one plan of the division folder; the master records go
// through w (whose form the caller sets: full for .SSP and .SAS, short for .MSP).
// registrationRows gets the plan's registration list when its S records were written.
void WritePlanKind(MasterRecordWriter& w, const PlanExportOptions& options, ListRows* registrationRows = nullptr);

// What page 7 shows of a plan.
struct PlanFacts {
    QString code, association, district; // Kennung, VerbandNr, KreisNr
    int matchDays = 0;                    // distinct match days of its matches
    int matches = 0;
};
PlanFacts PlanFactsOf(int planId);

} // namespace vnx::exchange
