#pragma once
// The backup window: backs up the data folders into an archive and restores one. The folders
// are handed in: the main program passes its own, the standalone program its folders with the
// "standalone" switch (no restore page, nothing recorded).
#include "backup/BackupFile.h"
#include "backup/DataBackup.h"
#include "backup/DataPacking.h"
#include "backup/TableRepair.h"
#include "core/ProgramLock.h"

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

namespace Ui {
class TSicherStart;
}

namespace vnx::ui {

class TSicherStart : public QDialog {
    Q_OBJECT

public:
    TSicherStart(const backup::BackupFolders& folders, bool standalone, QWidget* parent = nullptr);
    ~TSicherStart() override;

    // The main program's folders from the context.
    static backup::BackupFolders programFolders();

    // Test seam: the open dialog of "Sicherungsdatei wählen" (folder, filter) -> chosen file.
    using FileChooser = std::function<QString(QWidget* parent, const QString& folder, const QString& filter)>;
    static void setFileChooser(FileChooser chooser);
    // Test seam: "today" for the archive names.
    static void setToday(QDate day);

    void activation();
    void SelectLastBackup(const QString& path, const QString& word);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    backup::BackupKind kind() const;
    void showPage(int page);
    void LaufwerkComboChange();
    void kindClick(backup::BackupKind kind);
    void btnSicherungClick();
    void btnRestoreClick();
    void btnSicherungAusfuehrenClick();
    void btnDateiWaehlenClick();
    void lblDateiClick();
    void keepBackupRecord();
    void clearArchiveInfo();
    void btnLoeschenClick();
    void btnDatenWiederherstellenClick();
    void Edit2Change();
    void setWorking(bool working);
    // The pack page.
    bool lockAction(ProgramLock& lock);
    QString packFolder() const;
    void btnCompressClick();
    void ListTables(const QString& folder);
    void btnKomprimierenClick();
    void btnReparaturClick();
    void btnBereinigenClick();
    int gridRowOf(const QString& table) const;
    void setResultHeads(bool check);
    void clearResultColumns(int fromColumn);

    std::unique_ptr<Ui::TSicherStart> ui;
    backup::BackupFolders m_folders;
    bool m_standalone = false;
    bool m_working = false;
    QPointer<QWidget> m_keysBefore;
    backup::TBackupFile Backupfile1;
    QString m_targetFolder;
    backup::TableRepair RBPdxRepair1;
    std::vector<backup::PackRow> m_packRows; // the grid's rows, from row 1
};

} // namespace vnx::ui
