#pragma once
// The manual final order: the clubs of the division's last stored standings day put into
// another order by dragging their place cell; storing rewrites only the places.
#include <QDialog>
#include <memory>

namespace Ui {
class TErgTabManuell;
}

namespace vnx::ui {

class TErgTabManuell : public QDialog {
    Q_OBJECT
public:
    explicit TErgTabManuell(QWidget* parent = nullptr);
    ~TErgTabManuell() override;

    enum Column { ColPlatz = 0, ColVerein, ColTore, ColDiff, ColPunkte, ColLfdNr, ColCount };

    // Moves grid row from to row to (both from 1) and numbers the places again.
    void GRowMoved(int from, int to);
    // Stores the shown order as the places of the standings rows; false when the store failed.
    bool PlaetzeSpeichern();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renumber();

    std::unique_ptr<Ui::TErgTabManuell> ui;
    int m_dragRow = 0;
};

} // namespace vnx::ui
