#pragma once
// The main window: the command buttons and menu, the loaded plan's name and season, the
// backup reminder and the background picture. Its activation refreshes the program context
// at start and after every window it opened has closed.
#include "core/ui/WindowOpeners.h"
#include "platform/ui/Modal.h"

#include <QMainWindow>
#include <functional>
#include <memory>

namespace Ui {
class TForm1;
}

namespace vnx::ui {

class SkinData;

class TForm1 : public QMainWindow, public Activatable {
    Q_OBJECT
public:
    // programDir: the folder of the program file; everything else lies below it.
    explicit TForm1(const QString& programDir, QWidget* parent = nullptr);
    ~TForm1() override;

    // The main window of the running program, or nullptr.
    static TForm1* Form1();

    // Start and after every window opened from here: workspace, labels, repairs, reminder.
    void activation() override;
    // The backup reminder.
    void SicherungPruefen();
    // The "Keine Staffel geladen" box.
    void KeineStaffel();
    // Shows a plan's name and season (the windows that switch the loaded plan call this).
    void setPlanLabels(const QString& name, const QString& season);

    SkinData* skinData() const { return m_skin; }

    // The screen width the activation checks; tests put in their own.
    std::function<int()> screenWidth;
    bool terminationRequested() const { return m_terminate; }

public Q_SLOTS:
    void btnM1Click();
    void btnM2Click();
    void btnM3Click();
    void btnM4Click();
    void btnM5Click();
    void btnM6Click();
    void btnM7Click();
    void btnM8Click();
    void btnM9Click();
    void btnM10Click();
    void btnM11Click();
    void btnM12Click();
    void btnM13Click();
    void btnM14Click();
    void btnM15Click();
    void btnM16Click();
    void btnM17Click();
    void btnM18Click();
    void btnM19Click();
    void btnM20Click();
    void btnM21Click();
    void btnM22Click();
    void btnM23Click();
    void btnM24Click();
    void btnM25Click();
    void btnM26Click();
    void btnM27Click();
    void geladeneStaffellschen1Click();
    void VereinausgeladenerStaffellschen1Click();
    void Saisonwechsel1Click();
    void SpielerausStammdatenbenehmen1Click();
    void SpielerausStaffelbernehmen1Click();
    void VereinsStaffelPokaldatenndern1Click();
    void StammdatenausanderenProgrammenbernehmen1Click();
    void Schulungen1Click();
    void SollIstAuswertung1Click();
    void Datensicherung1Click();
    void SpielerStammdatenprfen1Click();
    void Datenbankenberprfen1Click();
    void DatenabgleichStammStaffeldaten1Click();
    void Exportdateienverwalten1Click();
    void InternetUpdatesinstallieren1Click();
    void Standardeinstellungen1Click();
    void PasswortschutzfrStammdaten1Click();
    void InfozuVORNIX31Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void applySkin();
    void connectCommands();
    void updateCommandStates();
    void layoutControls();
    void showBackgroundPicture();
    void keepTextsReadable();
    void deleteLoadedPlan();
    bool needsPlan();
    bool divisionLoaded() const;
    // Opens the window of the factory modally; false when the window is not part of the program.
    bool openWindow(const WindowFactory& factory);
    // False (after the message) when a data folder or its database cannot be used.
    bool dataFoldersUsable();
    void requestTermination();

    std::unique_ptr<Ui::TForm1> ui;
    SkinData* m_skin = nullptr;
    bool m_activating = false;
    bool m_terminate = false;
    QString m_lastActivationError; // told once until an activation succeeds
};

} // namespace vnx::ui
