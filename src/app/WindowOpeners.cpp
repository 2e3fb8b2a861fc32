/*
 * Builds the table through which windows are opened without the opening code including their
 * headers. Each entry is a small function that creates a new window for a given parent and hands
 * back the pointer; nothing is created while the table itself is built. The program's start
 * assigns the result to windowOpeners() before it constructs the main window, so the entries are
 * in place by the first click. One entry, for the master-data window, also hands out a data module
 * that has to live as long as the window. The headers are all needed here because new requires the
 * complete class.
 */
#include "app/WindowOpeners.h"

#include "backup/ui/TSicherStart.h"
#include "backup/ui/TDatenTest.h"
#include "backup/ui/TFrmAbgleich.h"
#include "backup/ui/TIUpdate.h"
#include "core/ui/TAboutBox.h"
#include "core/ui/TFrmStaffelLaden.h"
#include "core/ui/TFrmVereinLoesch.h"
#include "core/ui/TPasswort.h"
#include "core/ui/TfrmStandard.h"
#include "cup/ui/TPokalBearbStart.h"
#include "cup/ui/TPokalNamen.h"
#include "cup/ui/TPokal_Ergebnisse.h"
#include "exchange/ui/TfrmDatenexport.h"
#include "exchange/ui/TfrmDatenimport.h"
#include "exchange/ui/TfrmDatImport.h"
#include "exchange/ui/TfrmExportDateien.h"
#include "plans/create/ui/TErstellenStart.h"
#include "plans/create/ui/TfrmErstStart.h"
#include "plans/create/ui/TRahmenplan.h"
#include "plans/create/ui/TfrmSchluessel.h"
#include "plans/edit/ui/TDruck.h"
#include "plans/edit/ui/TPBNamen.h"
#include "plans/edit/ui/TPBStart.h"
#include "plans/edit/ui/TTerminStart.h"
#include "masterdata/TStammDatMod.h"
#include "publishing/ui/TInet.h"
#include "referees/ui/TSRAnsetzung.h"
#include "referees/ui/TfrmSRAuftrag.h"
#include "referees/ui/TSchiriSollIst.h"
#include "referees/ui/TSRSchulung.h"
#include "masterdata/ui/TFrmStamm.h"
#include "masterdata/ui/TSpielerAusStaffel.h"
#include "masterdata/ui/TSaisonwechsel.h"
#include "masterdata/ui/TSpielertest.h"
#include "masterdata/ui/TStammStart.h"
#include "results/ui/TEDienst.h"
#include "results/ui/TErgTabDruck.h"
#include "reports/ui/TBerichtStart.h"
#include "publishing/ui/TTxtMod.h"
#include "publishing/ui/TEinladungenStart.h"
#include "reports/ui/TUrteilStart.h"
#include "registration/ui/TMeldeStart.h"
#include "registration/ui/TFairplayStart.h"
#include "results/ui/TStartErgTab.h"

namespace vnx::ui {

// Returns a fresh table by value on each call and keeps no state of its own, so assigning it to
// windowOpeners() replaces every entry, including those that were swapped in the meantime.
WindowOpeners defaultWindowOpeners()
{
    // An entry that is not assigned below keeps whatever WindowOpeners gives it by default, so a
    // new window needs its header above and its line here.
    WindowOpeners o;
    // The pattern for nearly all entries: no captures, so an entry can be copied and called at any
    // time, and each call makes another window. With a parent, Qt deletes the window along with
    // it; without one, the caller has to delete it.
    o.TFrmStaffelLaden = [](QWidget* parent) { return new TFrmStaffelLaden(parent); };
    o.TFrmVereinLoesch = [](QWidget* parent) { return new TFrmVereinLoesch(parent); };
    o.TPasswort = [](QWidget* parent) { return new TPasswort(parent); };
    o.TfrmStandard = [](QWidget* parent) { return new TfrmStandard(parent); };
    o.TAboutBox = [](QWidget* parent) { return new TAboutBox(parent); };
    o.TfrmSchluessel = [](QWidget* parent) { return new TfrmSchluessel(parent); };
    o.TErstellenStart = [](QWidget* parent) { return new TErstellenStart(parent); };
    o.TfrmErstStart = [](QWidget* parent) { return new TfrmErstStart(parent); };
    o.TRahmenplan = [](QWidget* parent) { return new TRahmenplan(parent); };
    o.TDruck = [](QWidget* parent) { return new TDruck(parent); };
    o.TPBNamen = [](QWidget* parent) { return new TPBNamen(parent); };
    o.TPBStart = [](QWidget* parent) { return new TPBStart(parent); };
    o.TTerminStart = [](QWidget* parent) { return new TTerminStart(parent); };
    // Differs from the other entries because this window works on a data module made for it. The
    // second parameter is an output: the caller passes an empty or old pointer and gets the owner
    // of the new module back.
    o.TStammStart = [](QWidget* parent, std::shared_ptr<void>& module) {
        auto mod = std::make_shared<TStammDatMod>();
        // The void pointer spares the caller the module's type, yet the shared_ptr still destroys
        // it as a TStammDatMod. Without this line the module would die when the function returns,
        // leaving the window with a dangling reference.
        module = mod;
        // The window receives the module by reference and no share in its ownership from here, so
        // the caller must hold on to module until the window is gone. Reusing the same variable
        // for a second opening releases the first module.
        return new TStammStart(*mod, parent);
    };
    o.TFrmStamm = [](QWidget* parent) { return new TFrmStamm(parent); };
    o.TSpielerAusStaffel = [](QWidget* parent) { return new TSpielerAusStaffel(parent); };
    o.TSpielertest = [](QWidget* parent) { return new TSpielertest(parent); };
    o.TSaisonwechsel = [](QWidget* parent) { return new TSaisonwechsel(parent); };
    o.TStartErgTab = [](QWidget* parent) { return new TStartErgTab(parent); };
    o.TErgTabDruck = [](QWidget* parent) { return new TErgTabDruck(parent); };
    o.TEDienst = [](QWidget* parent) { return new TEDienst(parent); };
    o.TBerichtStart = [](QWidget* parent) { return new TBerichtStart(parent); };
    o.TUrteilStart = [](QWidget* parent) { return new TUrteilStart(parent); };
    o.TMeldeStart = [](QWidget* parent) { return new TMeldeStart(parent); };
    o.TFairplayStart = [](QWidget* parent) { return new TFairplayStart(parent); };
    // programFolders() is evaluated at each opening, not when the table is built, so the folders
    // are those valid at that moment.
    o.TSicherStart = [](QWidget* parent) { return new TSicherStart(TSicherStart::programFolders(), false, parent); };
    o.TFrmAbgleich = [](QWidget* parent) { return new TFrmAbgleich(parent); };
    o.TDatenTest = [](QWidget* parent) { return new TDatenTest(parent); };
    o.TIUpdate = [](QWidget* parent) { return new TIUpdate(parent); };
    o.TTxtMod = [](QWidget* parent) { return new TTxtMod(parent); };
    o.TPokalBearbStart = [](QWidget* parent) { return new TPokalBearbStart(parent); };
    o.TPokalNamen = [](QWidget* parent) { return new TPokalNamen(parent); };
    o.TPokal_Ergebnisse = [](QWidget* parent) { return new TPokal_Ergebnisse(parent); };
    o.TSRAnsetzung = [](QWidget* parent) { return new TSRAnsetzung(parent); };
    o.TfrmSRAuftrag = [](QWidget* parent) { return new TfrmSRAuftrag(parent); };
    o.TSRSchulung = [](QWidget* parent) { return new TSRSchulung(parent); };
    o.TSchiriSollIst = [](QWidget* parent) { return new TSchiriSollIst(parent); };
    o.TfrmDatenexport = [](QWidget* parent) { return new TfrmDatenexport(parent); };
    // TfrmDatenimport and TfrmDatImport are two different windows with their own entries; take
    // care not to swap them when editing.
    o.TfrmDatenimport = [](QWidget* parent) { return new TfrmDatenimport(parent); };
    o.TfrmDatImport = [](QWidget* parent) { return new TfrmDatImport(parent); };
    o.TfrmExportDateien = [](QWidget* parent) { return new TfrmExportDateien(parent); };
    o.TInet = [](QWidget* parent) { return new TInet(parent); };
    o.TEinladungenStart = [](QWidget* parent) { return new TEinladungenStart(parent); };
    // The windows of the later subsystems are added here as they become part of the program.
    return o;
}

} // namespace vnx::ui
