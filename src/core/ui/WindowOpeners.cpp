#include "core/ui/WindowOpeners.h"

#include "core/ui/TAboutBox.h"
#include "core/ui/TfrmStandard.h"

namespace vnx::ui {

WindowOpeners defaultWindowOpeners()
{
    WindowOpeners o;
    o.TfrmStandard = [](QWidget* parent) { return new TfrmStandard(parent); };
    o.TAboutBox = [](QWidget* parent) { return new TAboutBox(parent); };
    // Connected when their windows are part of the program:
    // o.TFrmStaffelLaden = [](QWidget* parent) { return new TFrmStaffelLaden(parent); };
    // o.TFrmVereinLoesch = [](QWidget* parent) { return new TFrmVereinLoesch(parent); };
    // o.TPasswort = [](QWidget* parent) { return new TPasswort(parent); };
    // o.TStammStart = [](QWidget* parent, std::shared_ptr<void>& module) {
    //     auto mod = std::make_shared<TStammDatMod>();
    //     module = mod;
    //     return new TStammStart(*mod, parent);
    // };
    return o;
}

WindowOpeners& windowOpeners()
{
    static WindowOpeners o = defaultWindowOpeners();
    return o;
}

} // namespace vnx::ui
