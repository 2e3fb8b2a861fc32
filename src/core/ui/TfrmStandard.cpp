/*
 * Loads program-wide defaults into a dialog and writes them back at different moments. The
 * constructor copies Global() and MainContext() into the widgets, and btnSpeichernClick copies the
 * fields back and stores them. The background picture is stored as soon as it is chosen or
 * removed, and a picked skin is applied at once but recorded only on saving. Leaving through
 * btnEnde therefore drops the edited fields, yet undoes neither the picture nor the applied skin.
 */
#include "core/ui/TfrmStandard.h"

#include "core/Global.h"
#include "core/MainWindowLogic.h"
#include "core/Settings.h"
#include "core/ui/SkinData.h"
#include "core/ui/TVLComboBox.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "ui_TfrmStandard.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStyle>

namespace vnx::ui {

namespace {

// One chooser for the whole program, created on first use and returned by reference so that
// setPictureChooser can replace it. The replacement has to be callable, because btnHGrundClick
// invokes it unchecked.
TfrmStandard::PictureChooser& chooser()
{
    static TfrmStandard::PictureChooser c = [](QWidget* parent, const QString& folder, const QString& filter) {
        // Qt's own dialog: it leaves the working folder alone.
        return QFileDialog::getOpenFileName(parent, QString(), folder, filter, nullptr, QFileDialog::DontUseNativeDialog);
    };
    return c;
}

// For callers that carry on after a failed save: the error is shown, and the changed value stays
// in Global() although it was not stored. btnSpeichernClick has its own handler because it must
// stop there.
void saveSettingsOrSay()
{
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace

void TfrmStandard::setPictureChooser(PictureChooser c)
{
    chooser() = std::move(c);
}

TfrmStandard::TfrmStandard(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStandard>())
{
    ui->setupUi(this);
    setProperty("helpContext", 20);
    // Room for every group at the font in use, at least the window's minimum.
    resize(sizeHint().expandedTo(minimumSize()));
    ui->btnHGrund->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    ui->btnHBildLoeschen->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
    // Red cards: the arrows only.
    if (auto* edit = ui->edFairPlayRot->findChild<QLineEdit*>())
        edit->setReadOnly(true);

    GlobalContext& g = Global();
    const MainWindowContext& mc = MainContext();

    fillSkins();

    // A stored path whose file no longer exists is cleared and saved right here; an empty path
    // needs no save.
    if (!g.MainBackgroundPicture.isEmpty() && QFileInfo(g.MainBackgroundPicture).isFile()) {
        showPicture(g.MainBackgroundPicture);
    } else {
        showPicture(QString());
        if (!g.MainBackgroundPicture.isEmpty()) {
            g.MainBackgroundPicture.clear();
            saveSettingsOrSay();
        }
    }

    ui->edFairPlayRot->setValue(g.FairPlayRedPoints);
    ui->edFairPlayGR->setValue(g.FairPlayYellowRedPoints);
    ui->edFairPlayGelb->setValue(g.FairPlayYellowPoints);
    ui->edFairPlayZeit->setValue(g.FairPlayTimePenaltyPoints);
    ui->edGelbSperre->setValue(g.YellowBanAfter);
    ui->chkGelbSperre->setChecked(g.YellowBanCheck);
    ui->chkGelbStaffel->setChecked(g.YellowCountPerPlan);
    ui->chkGelbRotSperre->setChecked(g.YellowRedBanCheck);
    ui->chkGelbRotStaffel->setChecked(g.YellowRedCountPerPlan);
    ui->chkTitelleiste->setChecked(mc.SkinOffTitleBar);
    ui->cmbBundesland->setCurrentIndex(g.HolidayState);
    // Entry 0 stands for true in both lists, and btnSpeichernClick reads them back the same way,
    // so the order of the entries in the form must not change.
    ui->cmbPunkteWertung->setCurrentIndex(g.DefaultThreePoints ? 0 : 1);
    ui->cmbTorWertung->setCurrentIndex(g.DefaultGoalDifference ? 0 : 1);

    fillClubs();

    // activated and clicked fire on user action only, so selecting or checking from code neither
    // applies a skin nor shows the restart notice.
    connect(ui->cmbSkin, &QComboBox::activated, this, &TfrmStandard::cmbSkinChange);
    connect(ui->chkTitelleiste, &QCheckBox::clicked, this, &TfrmStandard::chkTitelleisteMouseUp);
    connect(ui->btnHGrund, &QToolButton::clicked, this, &TfrmStandard::btnHGrundClick);
    connect(ui->btnHBildLoeschen, &QToolButton::clicked, this, &TfrmStandard::btnHBildLoeschenClick);
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TfrmStandard::btnSpeichernClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, &TfrmStandard::btnHilfeClick);
    connect(ui->btnEnde, &QPushButton::clicked, this, &TfrmStandard::btnEndeClick);
}

TfrmStandard::~TfrmStandard() = default;

void TfrmStandard::fillSkins()
{
    const GlobalContext& g = Global();
    const QString& current = MainContext().SkinFileName;
    const QFileInfoList files =
        QDir(g.SkinDir).entryInfoList({QStringLiteral("*.skn")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.size() > 0)
            ui->cmbSkin->addItem(f.fileName());
    ui->cmbSkin->setCurrentIndex(ui->cmbSkin->count() > 0 ? 0 : -1);
    // The name is appended directly, so SkinDir has to end with a separator. btnSpeichernClick
    // later takes the skin path from this label.
    ui->Label1->setText(g.SkinDir + current);
    if (!current.isEmpty()) {
        const int i = ui->cmbSkin->findText(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            ui->cmbSkin->setCurrentIndex(i);
    }
}

void TfrmStandard::fillClubs()
{
    TVLComboBox* cmb = ui->cmbEigenerVerein;
    cmb->clear();
    cmb->addItem(QStringLiteral("kein Verein"));
    // Each item gets its key at the same position; "0" is the key for no club.
    cmb->valueList() << QStringLiteral("0");
    try {
        const QSqlDatabase db = db::connection(Global().MasterDataDir);
        // The rowid gives clubs of the same name a fixed order.
        QSqlQuery q = db::exec(db, QStringLiteral("SELECT \"VereinName\", \"VNr\" FROM \"Vereine\" "
                                                  "ORDER BY \"VereinName\" COLLATE DE, rowid"));
        while (q.next()) {
            cmb->addItem(q.value(0).toString());
            cmb->valueList() << q.value(1).toString();
        }
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    // TVLComboBox starts without a selection, so the first entry is chosen explicitly.
    cmb->setCurrentIndex(0);
    const QString& own = Global().HighlightClubNo;
    if (own != QLatin1String("0")) {
        // With the keys "0", "15", "4711", the own club "4711" is found at 2 and item 2 is
        // selected. A number that is not in the list leaves "kein Verein" selected, and saving
        // then stores "0".
        const int i = int(cmb->ValueList().indexOf(own));
        if (i >= 0)
            cmb->setCurrentIndex(i);
    }
}

void TfrmStandard::showPicture(const QString& fileName)
{
    if (fileName.isEmpty()) {
        ui->Image1->clear();
        ui->lblKeinBild->show();
    } else {
        ui->Image1->setPixmap(QPixmap(fileName));
        ui->lblKeinBild->hide();
    }
}

void TfrmStandard::cmbSkinChange(int index)
{
    if (index < 0)
        return;
    GlobalContext& g = Global();
    const QString path = g.SkinDir + ui->cmbSkin->itemText(index);
    // Set before the check for a skin object, so that the chosen path can be saved even when there
    // is nothing to apply it to.
    ui->Label1->setText(path);
    SkinData* skin = SkinData::instance();
    if (!skin)
        return;
    // The skin file has to be set before the colours are read from the skin. Caption colours are
    // left alone while SkinOffTitleBar is set; that is the value last taken over by
    // btnSpeichernClick, not the current state of the check box.
    skin->setSkinFile(path);
    if (!MainContext().SkinOffTitleBar) {
        g.CaptionColor = skin->captionColor();
        g.CaptionFontColor = skin->captionTextColor();
    }
    g.SkinHeaderColor = skin->headerColor();
}

void TfrmStandard::chkTitelleisteMouseUp()
{
    dialogs().information(QStringLiteral("Die Änderung wird beim nächsten Programmstart übernommen !"),
                          QStringLiteral("Design"));
}

void TfrmStandard::btnHGrundClick()
{
    const QString file = chooser()(this, Global().ProgramDir,
                                   QStringLiteral("Alle (*.gif *.jpg *.jpeg);;CompuServe GIF Image (*.gif);;"
                                                  "JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg)"));
    if (file.isEmpty())
        return;
    // Stored as an absolute path, so that it does not depend on the working folder.
    Global().MainBackgroundPicture = QFileInfo(file).absoluteFilePath();
    showPicture(Global().MainBackgroundPicture);
    saveSettingsOrSay();
}

void TfrmStandard::btnHBildLoeschenClick()
{
    showPicture(QString());
    // Only the setting is emptied; the picture file stays on disk.
    Global().MainBackgroundPicture.clear();
    saveSettingsOrSay();
}

void TfrmStandard::btnSpeichernClick()
{
    GlobalContext& g = Global();
    MainWindowContext& mc = MainContext();
    g.DefaultColourFlag = false;
    g.FairPlayRedPoints = ui->edFairPlayRot->value();
    g.FairPlayYellowRedPoints = ui->edFairPlayGR->value();
    g.FairPlayYellowPoints = ui->edFairPlayGelb->value();
    g.FairPlayTimePenaltyPoints = ui->edFairPlayZeit->value();
    g.YellowBanAfter = ui->edGelbSperre->value();
    g.YellowBanCheck = ui->chkGelbSperre->isChecked();
    g.DefaultThreePoints = ui->cmbPunkteWertung->currentIndex() == 0;
    g.DefaultGoalDifference = ui->cmbTorWertung->currentIndex() == 0;
    // Actual returns the key of the selected club, not its name.
    g.HighlightClubNo = ui->cmbEigenerVerein->Actual();
    g.HolidayState = ui->cmbBundesland->currentIndex();
    g.YellowCountPerPlan = ui->chkGelbStaffel->isChecked();
    mc.SkinOffTitleBar = ui->chkTitelleiste->isChecked();
    g.YellowRedBanCheck = ui->chkGelbRotSperre->isChecked();
    g.YellowRedCountPerPlan = ui->chkGelbRotStaffel->isChecked();
    // SaveSettings takes no arguments, so the assignments above have to come first. On failure the
    // dialog stays open, the new values remain in memory and the skin choice is not written.
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    mc.SkinFileName = ui->cmbSkin->currentText();
    try {
        // The settings are already stored at this point. If this file cannot be written, the
        // dialog stays open and another click repeats both steps; it closes as accepted only when
        // both succeed.
        writeSkinChoiceFile(g.MasterDataDir, ui->Label1->text(), mc.SkinOffTitleBar);
    } catch (const FileError& e) {
        dialogs().error(e.message());
        return;
    }
    accept();
}

void TfrmStandard::btnHilfeClick()
{
    ShowHelpTopic(20);
}

void TfrmStandard::btnEndeClick()
{
    reject();
}

} // namespace vnx::ui
