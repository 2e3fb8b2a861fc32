#pragma once
// The default settings window: point and goal rules for new plans, fair-play points, the
// suspension checks, the own club, the federal state, the skin and the background picture.
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmStandard;
}

namespace vnx::ui {

class TfrmStandard : public QDialog {
    Q_OBJECT
public:
    explicit TfrmStandard(QWidget* parent = nullptr);
    ~TfrmStandard() override;

    // Asks for a picture file (folder, filter); empty = nothing chosen. Tests answer it.
    using PictureChooser = std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;
    static void setPictureChooser(PictureChooser chooser);

public Q_SLOTS:
    void cmbSkinChange(int index);
    void chkTitelleisteMouseUp();
    void btnHGrundClick();
    void btnHBildLoeschenClick();
    void btnSpeichernClick();
    void btnHilfeClick();
    void btnEndeClick();

private:
    void fillSkins();
    void fillClubs();
    void showPicture(const QString& fileName);

    std::unique_ptr<Ui::TfrmStandard> ui;
};

} // namespace vnx::ui
