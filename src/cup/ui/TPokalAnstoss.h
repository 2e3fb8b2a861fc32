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

    void apply();

private:
    std::unique_ptr<Ui::TPokalAnstoss> ui;
    CupEditorHost& m_editor;
    int m_slot = 0;
};

} // namespace vnx::ui
