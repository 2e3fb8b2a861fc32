#pragma once
// All-time tables: named sets of divisions of any seasons, kept in Ewig; shows and prints the
// summed final standings per master club (total, home or away). Two pages without tabs: the
// definition and the table.
#include "results/AllTimeTable.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabEwig;
}

namespace vnx::ui {

class TErgTabEwig : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabEwig(QWidget* parent = nullptr);
    ~TErgTabEwig() override;

    void EwigeTabellenLaden(const QString& select = {});
    void cmbEwigTabClick();
    void cmbSpielzeitClick();
    void btnNeuClick();
    void btnBearbeitenClick();
    void btnSpeichernClick();
    void btnLoeschenClick();
    void showKind(QChar kind);
    void EwigeTabelleDrucken(bool withDivisions);
    // A click on a division of the season list; a double click on row n (from 1) of the list.
    void addDivision(int index);
    void removeDivision(int row);

    QChar kind() const { return m_kind; }
    bool editing() const { return m_edit; }
    const std::vector<AllTimeDivision>& divisions() const { return m_rows; }

    // Closing drops the scratch tables; it is never refused.
    void done(int result) override;

private:
    void EwigeTabelleBerechnen();
    void showDivisions();
    void releaseKindButtons();
    bool noTable();

    std::unique_ptr<Ui::TErgTabEwig> ui;
    QChar m_kind = QLatin1Char('G');
    bool m_edit = false;
    QString m_editedName;
    std::vector<AllTimeDivision> m_rows;      // the division list; planId 0 is the empty row
    std::vector<AllTimeDivision> m_seasonDivs; // lstStaffel's divisions
};

} // namespace vnx::ui
