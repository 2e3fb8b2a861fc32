#pragma once
// The standings view: the stored total, home or away table of the loaded division for one match
// day, coloured by promotion and relegation places and the own club, printed in landscape, and
// the door to the manual final order.
#include "results/StandingsView.h"

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class TErgTabTab;
}

class QLabel;

namespace vnx::ui {

class TErgTabTab : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabTab(QWidget* parent = nullptr);
    ~TErgTabTab() override;

    static constexpr int MaxLines = 24;

    int shownDay() const { return m_day; }
    QChar kind() const { return m_kind; }
    // The opener enables the manual final order when every match counts as played.
    void enableManualOrder(bool enable);

    void TabelleAnzeigen();
    void HeimTabelleAnzeigen();
    void AuswTabelleAnzeigen();
    // Closing drops the print's scratch table; it is never refused.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Line {
        QWidget* panel = nullptr;
        QLabel *platz = nullptr, *platzVor = nullptr, *trend = nullptr, *verein = nullptr, *spiele = nullptr, *gew = nullptr,
               *unent = nullptr, *verl = nullptr, *tore = nullptr, *gegen = nullptr, *diff = nullptr, *punkte = nullptr,
               *minus = nullptr;
    };

    void ZeilenAnlegen();
    void FormActivate();
    void showKind();
    void showHomeAway(QChar kind);
    void fillCounters(Line& line, const StandingsRow& row, QChar kind);
    // The clubs of rows (slot > 0) onto the lines from the top; n counts the lines from 1.
    void fillLines(const std::vector<StandingsRow>& rows, const std::function<void(Line&, const StandingsRow&, int)>& fill);
    void goToDay(int day);
    void print(QChar kind);
    void btnManuellClick();

    std::unique_ptr<Ui::TErgTabTab> ui;
    Line m_lines[MaxLines];
    // From one line's top to the next, as high as the lines' text needs.
    int m_linePitch = 0;
    PlanRanking m_ranking;
    int m_day = 1;
    QChar m_kind = kTotalTable;
    QChar m_printKind = kTotalTable;
    bool m_activated = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace vnx::ui
