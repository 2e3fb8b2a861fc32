#pragma once
// The match valuation of the match marked in the results entry: goals and points set by hand,
// the printed result, the played one kept, and an explaining text.
#include "results/Valuation.h"

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TErgTabWertung;
}

class TqelEdit;

namespace vnx::ui {

class TErgTabWertung : public QDialog {
    Q_OBJECT
public:
    // spielNr and the names as the marked row of the results entry shows them.
    TErgTabWertung(int spielNr, const QString& home, const QString& away, QWidget* parent = nullptr);
    ~TErgTabWertung() override;

    void btnSpeichernClick();
    void btnLoeschenClick();
    void btnTextClick();
    void btnTextLoeschenClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::vector<TqelEdit*> numberEdits() const;
    ValuationValues editValues() const;
    void showValues(const ValuationValues& v);

    std::unique_ptr<Ui::TErgTabWertung> ui;
    int m_spielNr = 0;
    int m_w = 3;
    std::optional<int> m_playedState;
    bool m_playedTyped = false;
};

} // namespace vnx::ui
