#pragma once
// "Exportdateien verwalten": the files of the exchange folder or of its archive folder with kind,
// date and description; deletes a file or moves it between the two folders. Keeps nothing.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmExportDateien;
}

namespace vnx::ui {

class TfrmExportDateien : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExportDateien(QWidget* parent = nullptr);
    ~TfrmExportDateien() override;

    void ListFiles(const QString& folder);

private:
    void btnExportVerzClick();
    void btnArchivVerzClick();
    void btnLoeschenClick();
    void moveFile(bool toArchive);
    QString shownFolder() const;
    // The selected row below the header when it names a file, else -1.
    int selectedFileRow() const;

    std::unique_ptr<Ui::TfrmExportDateien> ui;
};

} // namespace vnx::ui
