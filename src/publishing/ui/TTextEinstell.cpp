/*
 * Keeps one candidate path, m_selected, which the search list, the manual choice and the stored
 * setting feed through select(). Testing and saving work on that candidate, while leaving the
 * dialog depends on the stored path in Global(), so a program that was picked but not saved still
 * counts as none. Saving writes the setting first and tells the caller through m_saved only after
 * that succeeded. StartWordProcessor does not depend on the dialog; the text module also uses it
 * to hand over its document.
 */
#include "publishing/ui/TTextEinstell.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/ui/PanelFocus.h"
#include "platform/ui/DesktopOpen.h"
#include "platform/ui/WaitCursor.h"
#include "publishing/WordProcessor.h"
#include "ui_TTextEinstell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace vnx::ui {

namespace {

constexpr int kHelp = 530;
const QString kNone = QStringLiteral("keine");
const QString kTitle = QStringLiteral("Textverarbeitung konfigurieren");

// Holds the replacement set by setProgramChooser; while it is empty, chooseProgram falls back to
// Qt's own file dialog.
TTextEinstell::ProgramChooser& chooser()
{
    static TTextEinstell::ProgramChooser c;
    return c;
}

QString chooseProgram(QWidget* parent, const QString& folder)
{
    if (chooser())
        return chooser()(parent, folder);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Textverarbeitung manuell einstellen"), folder, QStringLiteral("Programme (*)"));
}

} // namespace

bool StartWordProcessor(const QString& program, const QString& document)
{
    if (IsDesktopOpener(program))
        return openWithDesktop(document);
    return startProgram(program, {document});
}

void TTextEinstell::setProgramChooser(ProgramChooser c)
{
    chooser() = std::move(c);
}

// The window flags ask for a title bar without a close button. The stored path is selected here,
// so the dialog opens on the current setting, or on "keine" when there is none.
TTextEinstell::TTextEinstell(QWidget* parent, std::function<void(const QString&)> saved)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::TTextEinstell>()),
      m_saved(std::move(saved))
{
    ui->setupUi(this);
    setProperty("helpContext", kHelp);
    ui->pnlSuche->hide();
    select(Global().WordProcessorPath);

    connect(ui->btnSuchen, &QPushButton::clicked, this, &TTextEinstell::btnSuchenClick);
    connect(ui->btnManuell, &QPushButton::clicked, this, &TTextEinstell::btnManuellClick);
    connect(ui->btnTesten, &QPushButton::clicked, this, &TTextEinstell::btnTestenClick);
    connect(ui->btnSpeichern, &QPushButton::clicked, this, &TTextEinstell::btnSpeichernClick);
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(kHelp); });
    connect(ui->btnEnde, &QPushButton::clicked, this, &TTextEinstell::reject);
    // The program highlighted, by the keys or a click, is the one chosen.
    connect(ui->lstErgebnis, &QListWidget::itemSelectionChanged, this, [this] {
        if (const QList<QListWidgetItem*> items = ui->lstErgebnis->selectedItems(); !items.isEmpty())
            select(items.first()->data(Qt::UserRole).toString());
    });
}

// Defined here because the header only forward-declares Ui::TTextEinstell, and unique_ptr needs
// the complete type to delete it.
TTextEinstell::~TTextEinstell() = default;

// An empty path becomes the word "keine", which from then on marks that there is no program, so
// m_selected is not empty after this call. Native separators are for display only; m_selected
// keeps the path as given.
void TTextEinstell::select(const QString& path)
{
    m_selected = path.isEmpty() ? kNone : path;
    ui->lblPfad->setText(m_selected == kNone ? kNone : QDir::toNativeSeparators(m_selected));
    ui->btnTesten->setEnabled(m_selected != kNone);
}

void TTextEinstell::btnSuchenClick()
{
    // Clearing drops the highlighted row, but m_selected stays, because the selection handler
    // ignores an empty selection.
    ui->lstErgebnis->clear();
    WaitCursor wait;
    focusBackWhenHidden(ui->pnlSuche);
    ui->pnlSuche->show();
    ui->pnlSuche->raise();
    // Painting waits for the event loop, so without this call the panel would not be drawn before
    // FindWordProcessors is called.
    QCoreApplication::processEvents();
    for (const QString& path : FindWordProcessors(qEnvironmentVariable("PATH"))) {
        auto* item = new QListWidgetItem(WordProcessorListText(path), ui->lstErgebnis);
        // The real path travels in UserRole, since the visible text is made for reading; the
        // selection handler takes it from there.
        item->setData(Qt::UserRole, path);
        item->setToolTip(QDir::toNativeSeparators(path));
        QCoreApplication::processEvents();
    }
    ui->pnlSuche->hide();
}

void TTextEinstell::btnManuellClick()
{
    const QString file = chooseProgram(this, QStringLiteral("/usr/bin"));
    if (file.isEmpty())
        return;
    // Checked before select(), so an unusable choice leaves the former candidate in place.
    if (CheckWordProcessor(file) != ProgramState::Ok) {
        dialogs().error(WordProcessorNotProgramText(file), kTitle);
        return;
    }
    select(QFileInfo(file).absoluteFilePath());
}

void TTextEinstell::btnTestenClick()
{
    if (m_selected == kNone)
        return;
    // Checked at each test, because select() takes the stored setting without looking at the file.
    switch (CheckWordProcessor(m_selected)) {
    case ProgramState::Missing:
        dialogs().error(WordProcessorMissingText(), WordProcessorMissingTitle());
        return;
    case ProgramState::NotProgram:
        dialogs().error(WordProcessorNotProgramText(m_selected), WordProcessorMissingTitle());
        return;
    case ProgramState::Ok:
        break;
    }
    const QString document = Global().ProgramDir + kTestDocumentFile;
    if (!StartWordProcessor(m_selected, document))
        dialogs().error(WordProcessorStartFailedText(m_selected, document), kTitle);
}

void TTextEinstell::btnSpeichernClick()
{
    if (m_selected.isEmpty() || m_selected == kNone)
        return;
    // Refused rather than cut, since a shortened path would name a different file. A path of
    // exactly kWordProcessorPathMax characters still passes.
    if (m_selected.size() > kWordProcessorPathMax) {
        dialogs().error(QStringLiteral("Der Pfad der Textverarbeitung ist länger als %1 Zeichen und kann nicht gespeichert werden:\n%2")
                            .arg(kWordProcessorPathMax)
                            .arg(QDir::toNativeSeparators(m_selected)),
                        kTitle);
        return;
    }
    GlobalContext& g = Global();
    // SaveSettings takes no argument, so the new path has to be in Global() before the call. If
    // the database refuses it, the old path is put back and mayClose goes on judging by the former
    // setting.
    const QString before = g.WordProcessorPath;
    g.WordProcessorPath = m_selected;
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        g.WordProcessorPath = before;
        dialogs().error(e.message());
        return;
    }
    if (m_saved)
        m_saved(m_selected);
}

// Cancel means leaving here: "ABBRECHEN" ends the configuration and gives true, while
// "WIEDERHOLEN" gives false and keeps the dialog open.
bool TTextEinstell::mayClose()
{
    if (!Global().WordProcessorPath.isEmpty())
        return true;
    const QString text = QStringLiteral("Es wurde kein Textverarbeitungsprogramm eingestellt.\nDie Übernahme der Texte ist nicht möglich.\n\n"
                                        "Wählen Sie 'WIEDERHOLEN' um ein Textverarbeitungsprogramm zu konfigurieren.\n\n"
                                        "Wählen Sie 'ABBRECHEN' um die Konfiguration zu beenden.");
    return dialogs().show(MsgKind::Warning, text, Buttons::RetryCancel, Answer::Retry, kTitle) == Answer::Cancel;
}

void TTextEinstell::reject()
{
    if (mayClose())
        QDialog::reject();
}

} // namespace vnx::ui
