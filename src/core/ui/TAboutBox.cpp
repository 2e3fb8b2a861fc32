/*
 * Fills the version and date labels once, while the dialog is built, from the program file in
 * ProgramDir, and lets the OK button close the dialog as accepted.
 */
#include "core/ui/TAboutBox.h"

#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Routines.h"
#include "ui_TAboutBox.h"

namespace vnx::ui {

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TAboutBox>())
{
    ui->setupUi(this);
    const QString programFile = Global().ProgramDir + QLatin1String(kProgramFileName);
    ui->Version->setText(GetFileVersionString(programFile));
    ui->Datum->setText(GetFileDateTime(programFile).toString(QStringLiteral("dd.MM.yyyy")));
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

TAboutBox::~TAboutBox() = default;

} // namespace vnx::ui
