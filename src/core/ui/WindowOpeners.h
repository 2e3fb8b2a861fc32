#pragma once
// How the main window creates each window it opens. The core names the windows only; the
// program fills the table at start (app/WindowOpeners.h), the one place that knows every
// subsystem's windows. A window whose subsystem is not part of the program yet has no entry;
// the main window shows its command disabled. Tests put their own entries in to see what opens.
#include <QDialog>
#include <functional>
#include <memory>

namespace vnx::ui {

using WindowFactory = std::function<QDialog*(QWidget* parent)>;
// The master-data window works on its data module: the factory creates the module first, hands
// it out in module (kept until after the window is freed) and builds the window on it.
using MasterDataFactory = std::function<QDialog*(QWidget* parent, std::shared_ptr<void>& module)>;

#define VNX_MAIN_WINDOWS(X) \
    X(TFrmStaffelLaden) X(TFrmVereinLoesch) X(TPasswort) X(TfrmStandard) X(TAboutBox) \
    X(TErstellenStart) X(TfrmErstStart) X(TfrmSchluessel) X(TRahmenplan) \
    X(TSaisonwechsel) X(TFrmStamm) X(TSpielerAusStaffel) X(TSpielertest) \
    X(TStartErgTab) X(TEDienst) X(TErgTabDruck) \
    X(TPBStart) X(TDruck) X(TTerminStart) X(TPBNamen) \
    X(TPokal_Ergebnisse) X(TPokalBearbStart) X(TPokalNamen) \
    X(TBerichtStart) X(TUrteilStart) \
    X(TfrmSRAuftrag) X(TSRAnsetzung) X(TSRSchulung) X(TSchiriSollIst) \
    X(TFairplayStart) X(TMeldeStart) \
    X(TSicherStart) X(TIUpdate) X(TDatenTest) X(TFrmAbgleich) \
    X(TfrmDatenexport) X(TfrmDatImport) X(TfrmExportDateien) X(TfrmDatenimport) \
    X(TInet) X(TEinladungenStart) X(TTxtMod)

#define VNX_WINDOW_FACTORY_MEMBER(cls) WindowFactory cls;

struct WindowOpeners {
    VNX_MAIN_WINDOWS(VNX_WINDOW_FACTORY_MEMBER)
    MasterDataFactory TStammStart;
};

#undef VNX_WINDOW_FACTORY_MEMBER

// The table the windows open from; empty until the program fills it.
WindowOpeners& windowOpeners();

} // namespace vnx::ui
