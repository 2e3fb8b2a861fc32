#pragma once
// The cup data window: the cup's name, season, code, match duration, leader line and age class,
// its club names and round names. The save is one transaction and closes the window; opened
// from the cup editor it refreshes the editor's heading, search lists and round.
#include "cup/CupData.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TPokalNamen;
}

namespace vnx::ui {

class TPokalNamen : public QDialog {
    Q_OBJECT
public:
    explicit TPokalNamen(QWidget* parent = nullptr);
    ~TPokalNamen() override;

    bool Speichern(); // false when the code is refused or the store failed (shown)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeClubName();
    bool checkCode(bool onSave);

    std::unique_ptr<Ui::TPokalNamen> ui;
    cup::CupData m_stored;
    QString m_storedCode;
};

} // namespace vnx::ui
