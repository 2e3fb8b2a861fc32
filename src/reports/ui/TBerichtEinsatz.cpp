/*
 * Shows the players used on one match day as plain fixed-width text in an editor, from which it
 * can be copied, printed or saved. TextErzeugen queries the loaded plan for the chosen day and
 * rebuilds the editor's document. The other three actions work on whatever the editor holds at
 * that moment, so edits made by hand go along with them. Plan, season and program folder come from
 * Global(), and the match-day list is filled once, in the constructor.
 */
#include "reports/ui/TBerichtEinsatz.h"
#include "core/Routines.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "platform/report/Printable.h"
#include "platform/ui/Commands.h"
#include "platform/ui/ReportRunner.h"
#include "platform/ui/WaitCursor.h"
#include "reports/ReportOutputs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vnx::ui {

namespace {

// The static lives inside the function, so it is built on first use and not at program start.
// Returning a reference lets setSaveChooser write the same object TextSpeichern reads; an empty
// function tests false and leaves the choice to the file dialog.
TBerichtEinsatz::SaveChooser& saveOverride()
{
    static TBerichtEinsatz::SaveChooser c;
    return c;
}

const QString kTitle = QStringLiteral("Spielereinsätze");

} // namespace

void TBerichtEinsatz::setSaveChooser(SaveChooser chooser)
{
    saveOverride() = std::move(chooser);
}

TBerichtEinsatz::TBerichtEinsatz(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TBerichtEinsatz"));
    setWindowTitle(kTitle);
    setProperty("helpContext", 410);
    resize(760, 600);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    bar->addWidget(new QLabel(QStringLiteral("Spieltag"), this));
    cmbSpieltag = new QComboBox(this);
    cmbSpieltag->setObjectName(QStringLiteral("cmbSpieltag"));
    // Match days count from 1, and the entry's text is the number itself, which TextErzeugen reads
    // back with toInt. With 34 days the entries run from 1 to 34; with none the box stays empty
    // and toInt yields 0.
    for (int d = 1; d <= Global().CurrentMatchdayCount; ++d)
        cmbSpieltag->addItem(QString::number(d));
    bar->addWidget(cmbSpieltag);
    QToolButton* erzeugen = button("btnErzeugen", QStringLiteral("Text erzeugen"), QStringLiteral("Text erzeugen"));
    QToolButton* drucken = button("btnDrucken", QStringLiteral("drucken"), QStringLiteral("Text drucken"));
    QToolButton* kopieren = button("btnKopieren", QStringLiteral("kopieren"), QStringLiteral("Text in Zwischenablage kopieren"));
    QToolButton* speichern = button("btnSpeichern", QStringLiteral("speichern"), QStringLiteral("Text speichern"));
    bar->addStretch();
    QToolButton* ende = button("btnBeenden", QStringLiteral("beenden"), QStringLiteral("beenden"));
    nameCommand(drucken, Command::Prints);
    nameCommand(ende, Command::Ends);

    RE = new QTextEdit(this);
    RE->setObjectName(QStringLiteral("RE"));
    // Pasted text loses its formatting, and without wrapping a long line stays one line, which
    // keeps the fixed-width columns aligned.
    RE->setAcceptRichText(false);
    RE->setLineWrapMode(QTextEdit::NoWrap);
    RE->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RE->setFont(report::reportFixedFont(8));

    auto* main = new QVBoxLayout(this);
    main->addLayout(bar);
    main->addWidget(RE, 1);

    connect(erzeugen, &QToolButton::clicked, this, [this] { TextErzeugen(); });
    connect(drucken, &QToolButton::clicked, this, [this] { TextDrucken(); });
    connect(kopieren, &QToolButton::clicked, this, [this] { TextKopieren(); });
    connect(speichern, &QToolButton::clicked, this, [this] { TextSpeichern(); });
    connect(ende, &QToolButton::clicked, this, &QDialog::reject);
}

void TBerichtEinsatz::TextErzeugen()
{
    WaitCursor wait;
    const GlobalContext& g = Global();
    const QStringList names = PlanClubNames();
    std::vector<reports::TextLine> lines;
    // The lines are fetched before the editor is touched, so a database error leaves the previous
    // text standing.
    try {
        lines = reports::EinsatzText(g.CurrentPlanID, g.CurrentPlanName, g.CurrentSeason, cmbSpieltag->currentText().toInt(), names);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return;
    }
    RE->setUpdatesEnabled(false);
    RE->clear();
    QTextCursor c(RE->document());
    const QString family = RE->font().family();
    for (size_t i = 0; i < lines.size(); ++i) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        f.setFontFixedPitch(true);
        f.setFontPointSize(lines[i].pointSize);
        f.setFontWeight(lines[i].bold ? QFont::Bold : QFont::Normal);
        // A cleared document still holds one empty block, and the first line goes into it. Each
        // later line opens its own block, so three lines give three blocks and no blank line at
        // the top.
        if (i > 0)
            c.insertBlock(QTextBlockFormat(), f);
        else
            c.setCharFormat(f);
        c.insertText(lines[i].text, f);
    }
    RE->setUpdatesEnabled(true);
    RE->moveCursor(QTextCursor::Start);
    RE->setFocus();
}

void TBerichtEinsatz::TextKopieren()
{
    QApplication::clipboard()->setText(RE->toPlainText());
    dialogs().information(QStringLiteral("Der Text wurde in die Zwischenablage kopiert !"), kTitle);
}

void TBerichtEinsatz::TextDrucken()
{
    // 1 inch left, 1.5 inches top, 0.75 inch right, 1 inch bottom.
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(25.4, 38.1, 19.05, 25.4), QPageLayout::Millimeter);
    // The editor's own document is printed, with the point sizes and bold lines set by
    // TextErzeugen. The margins are the inch values in millimetres, for example 1.5 × 25.4 = 38.1
    // at the top.
    report::TextDocumentReport doc(kTitle, kTitle, *RE->document(), layout);
    runPainted(doc, this);
}

void TBerichtEinsatz::TextSpeichern()
{
    const QString suggested = Global().ProgramDir + QStringLiteral("Einsätze.txt");
    QString file;
    // An installed chooser replaces the dialog completely and its result is treated the same way:
    // an empty name ends the save without a message.
    if (saveOverride()) {
        file = saveOverride()(this, suggested);
    } else {
        QFileDialog d(this, QStringLiteral("Text speichern"), suggested, QStringLiteral("Textdateien (*.txt)"));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setDefaultSuffix(QStringLiteral("txt"));
        d.selectFile(suggested);
        if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
            file = d.selectedFiles().first();
    }
    if (file.isEmpty())
        return;
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves an existing file as it was. The three steps stop at the first failure, and each of
    // them leads to the same error message.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(reports::WindowsTextBytes(RE->toPlainText())) < 0 || !out.commit())
        dialogs().error(QStringLiteral("Die Datei \"") + file + QStringLiteral("\" konnte nicht geschrieben werden."), kTitle);
}

} // namespace vnx::ui
