#pragma once
// Pairing a cup round by hand: the teams still in the competition are placed into the open
// sides of the round's matches; the teams left over have a bye. Works on the editor's round
// table and AktRunde; stores on every round change, on "speichern" and on closing.
#include "cup/CupPlanning.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class TPokalPlanen;
}

namespace vnx::ui {

class CupEditorHost;

class TPokalPlanen : public QDialog {
    Q_OBJECT
public:
    TPokalPlanen(CupEditorHost& editor, QWidget* parent = nullptr);
    ~TPokalPlanen() override;

    void RundeAnzeigen();
    bool Speichern(); // false after a database error (shown)
    void VereinlisteClick(int row);
    void GridDblClick(int row, int col);
    void done(int r) override;

private:
    void showRoundNumber(int round);
    void syncGesGrid();
    void moveToFirstEmptySide(int fromRow, int fromCol);
    int plannedUpTo() const;

    std::unique_ptr<Ui::TPokalPlanen> ui;
    CupEditorHost& m_editor;
    std::vector<cup::PlanningRow> m_rows;
    std::vector<cup::CupTeam> m_list;
    bool m_closing = false;
    // The pairings as last read or stored; the close stores them only when they differ, unless
    // dropped.
    QStringList pairings() const;
    QStringList m_pairingsStored;
};

} // namespace vnx::ui
