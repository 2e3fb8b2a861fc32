#pragma once
// One club's kick-off time for all its home matches of the cup, in every round: written into the
// cup editor's match grid G only; the editor stores it when it prints or closes.
#include <QDialog>
#include <memory>

namespace Ui {
class TPokalAnstoss;
}

namespace vnx::ui {

class CupEditorHost;

class TPokalAnstoss : public QDialog {
    Q_OBJECT
public:
    TPokalAnstoss(CupEditorHost& editor, QWidget* parent = nullptr);
    ~TPokalAnstoss() override;

    // Gives the time to the chosen team's home matches, the keys then in the list when toList;
    // false when the time is refused.
    bool apply(bool toList = true);
    // Closing with a typed time not yet given asks to store it.
    void done(int result) override;

private:
    std::unique_ptr<Ui::TPokalAnstoss> ui;
    CupEditorHost& m_editor;
    int m_slot = 0;
    bool m_typed = false; // a time typed since the last one given
    bool m_closing = false;
};

} // namespace vnx::ui
