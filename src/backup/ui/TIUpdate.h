#pragma once
// The update check: the update list from the update server against the installed files, the
// files to renew red, and the hand-over to the separate update program.
#include <QDialog>
#include <memory>

namespace Ui {
class TIUpdate;
}

namespace vnx::ui {

class TIUpdate : public QDialog {
    Q_OBJECT
public:
    explicit TIUpdate(QWidget* parent = nullptr);
    ~TIUpdate() override;

    static QColor red();
    bool isRowRed(int row) const;
    // True once the update program was started and the program is ending.
    bool handedOver() const { return m_handedOver; }

    void btnTestClick();
    void done(int result) override;

private:
    void deleteListFiles();

    std::unique_ptr<Ui::TIUpdate> ui;
    bool m_handedOver = false;
};

} // namespace vnx::ui
