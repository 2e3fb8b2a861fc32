#pragma once
// What the cup windows opened from the cup editor see of it: the shown round AktRunde, the round
// table and the full match grid G (every match, CupCol columns), besides what every fixture
// editor offers. The planning and kick-off windows change G or the tables and then let the editor
// show the round again.
#include "cup/CupPlan.h"
#include "plans/edit/ui/FixtureEditorHost.h"

#include <functional>

namespace vnx::ui {

class CupEditorHost : public FixtureEditorHost {
public:
    virtual int AktRunde() const = 0;
    virtual void setAktRunde(int round) = 0;
    virtual cup::CupRoundTable& Runden() = 0;
    virtual TStringAlignGrid* G() const = 0;
    virtual void RundeAnzeigen() = 0;
    virtual void SpieleLaden() = 0;
    virtual void SpieleSpeichern() = 0;
};

// The cup windows the editor's commands open; an empty entry leaves its command disabled. The
// cup data window is the main window's TPokalNamen (windowOpeners()).
using CupEditorWindowFactory = std::function<QDialog*(CupEditorHost& editor, QWidget* parent)>;
struct CupEditorWindows {
    CupEditorWindowFactory TPokalPlanen;
    CupEditorWindowFactory TPokalAnstoss;
};
// The table the cup editor reads; filled from defaultCupEditorWindows() at first use.
CupEditorWindows& cupEditorWindows();
CupEditorWindows defaultCupEditorWindows();

} // namespace vnx::ui
