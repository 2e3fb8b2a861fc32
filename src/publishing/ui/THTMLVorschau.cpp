/*
 * Shows the generated HTML page in a maximised dialog and lets the user save it elsewhere. The
 * page is read from disk once, while the dialog is constructed, so it has to be written before.
 * Saving passes only the chosen target to SaveHtmlPageAs and never the text shown, so the
 * adjustments made for display do not reach the saved file.
 */
#include "publishing/ui/THTMLVorschau.h"

#include "core/Global.h"
#include "core/Settings.h"
#include "core/ui/UiRoutines.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "publishing/HtmlGenerator.h"
#include "ui_THTMLVorschau.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

namespace vnx::ui {

namespace {

// One chooser is shared by all instances of the dialog. While it is empty, chooseTarget opens the
// real file dialog.
THTMLVorschau::SaveChooser& saveOverride()
{
    static THTMLVorschau::SaveChooser c;
    return c;
}

QString chooseTarget(QWidget* parent, const QString& start)
{
    if (saveOverride())
        return saveOverride()(parent, start);
    QFileDialog d(parent, QStringLiteral("HTML-Datei speichern unter ..."), start,
                  QStringLiteral("HTML-Dateien (*.html);;HTM-Dateien (*.htm)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this one, so "seite" becomes "seite.HTML".
    d.setDefaultSuffix(QStringLiteral("HTML"));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().first();
}

} // namespace

void THTMLVorschau::setSaveChooser(SaveChooser chooser)
{
    saveOverride() = std::move(chooser);
}

THTMLVorschau::THTMLVorschau(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), ui(std::make_unique<Ui::THTMLVorschau>())
{
    ui->setupUi(this);
    setProperty("helpContext", 550);
    setWindowState(windowState() | Qt::WindowMaximized);
    // The bar only names a width; the page keeps filling the window.
    connect(ui->TB1, &QSlider::valueChanged, this, [this](int v) { ui->Label1->setText(QString::number(v)); });
    connect(ui->btnSpeichern, &QPushButton::clicked, this, [this] { btnSpeichernClick(); });
    connect(ui->btnHilfe, &QPushButton::clicked, this, [] { ShowHelpTopic(550); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, &QDialog::close);
    FormActivate();
}

THTMLVorschau::~THTMLVorschau() = default;

void THTMLVorschau::FormActivate()
{
    // The page from disk, with its folder as the base, so the arrows and the picture show.
    const QString path = HtmlPagePath();
    // If the file cannot be opened, the text stays empty and the view is blank, without a message.
    QFile file(path);
    QString html;
    if (file.open(QIODevice::ReadOnly)) {
        QStringDecoder decoder("windows-1252");
        html = decoder.decode(file.readAll());
    }
    // Browsers read "&nbsp" without its ";" as a blank; Qt's reader wants the ";".
    static const QRegularExpression bareNbsp(QStringLiteral("&nbsp(?!;)"));
    // The lookahead spares complete entities: "&nbspA" becomes "&nbsp;A", while "&nbsp;A" stays as
    // it is.
    html.replace(bareNbsp, QStringLiteral("&nbsp;"));
    ui->WB->document()->setBaseUrl(QUrl::fromLocalFile(Global().HtmlDir));
    ui->WB->setSearchPaths({Global().HtmlDir});
    ui->WB->setHtml(html);
    ui->TB1->setValue(ui->TB1->maximum());
    // The slider emits no signal if it already stood at its maximum, so the label is set by hand
    // as well.
    ui->Label1->setText(QString::number(ui->TB1->value()));
}

void THTMLVorschau::btnSpeichernClick()
{
    GlobalContext& g = Global();
    const QString start = g.HtmlSaveDir.isEmpty() ? g.HtmlDir : g.HtmlSaveDir;
    const QString target = chooseTarget(this, start);
    if (!target.isEmpty()) {
        const QStringList failed = SaveHtmlPageAs(target);
        // An empty list means that everything was written; otherwise it holds the paths that
        // failed.
        if (!failed.isEmpty()) {
            QStringList shown;
            for (const QString& f : failed)
                shown << QDir::toNativeSeparators(f);
            dialogs().error(QStringLiteral("Folgende Dateien konnten nicht gespeichert werden:\n") + shown.join(QLatin1Char('\n')));
        }
    }
    // Also runs after a cancelled choice, and after a save in which some files failed.
    try {
        SaveSettings();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

} // namespace vnx::ui
