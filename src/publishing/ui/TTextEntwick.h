#pragma once
// The position chart for the text module: the text module's chosen plan, and
// "Grafik in Text einfügen" puts the visible chart at the document's caret.
#include "results/ui/TErgTabEntwick.h"

class QTextEdit;

namespace vnx::ui {

class TTextEntwick : public TErgTabEntwick {
    Q_OBJECT
public:
    // The plan is PassedPlanID.
    explicit TTextEntwick(QTextEdit* document, QWidget* parent = nullptr);
};

} // namespace vnx::ui
