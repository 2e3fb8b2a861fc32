#include "core/ui/UiRoutines.h"

#include "core/Global.h"
#include "core/ui/TForm1.h"
#include "core/ui/THelpViewer.h"
#include "core/Routines.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FocusMarkStyle.h"
#include "platform/ui/GermanFileDialogs.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/TStringAlignGrid.h"
#include "platform/ui/WholeValues.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTableWidget>
#include <QTranslator>
#include <QWindow>

namespace vnx::ui {

void PrepareApplication()
{
    const QLocale german(QLocale::German, QLocale::Germany);
    QLocale::setDefault(german);
    static QTranslator* qtGerman = nullptr;
    if (!qtGerman) {
        qtGerman = new QTranslator(qApp);
        if (qtGerman->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(qtGerman);
    }
    // Every window of the program is light blue, with or without a skin.
    QPalette pal = QApplication::palette();
    pal.setColor(QPalette::Window, QColor(213, 213, 255));
    // A disabled field's text is grey, so it does not look like one the user can type into, and
    // dark enough that a stored number stays readable on its grey background.
    pal.setColor(QPalette::Disabled, QPalette::Text, kDisabledFieldText);
    QApplication::setPalette(pal);
    installEnterKeys();
    // The control the keyboard stands on is marked in every look.
    installFocusMarkStyle();
    // Every field and list shows its whole value (platform/ui/WholeValues).
    installWholeValues();
    // Qt's own file dialogs write sizes and dates in German too.
    installGermanFileDialogs();
    // Every calendar shows the holidays of the chosen state; every date field reads one way.
    OptionalDateEdit::setDateReader([](const QString& t) { return ReadTypedDate(t); });
    OptionalDateEdit::setHolidayFunction([](const QDate& d) { return HolidayName(d); });
}

void ShowHelpTopic(int contextNumber)
{
    THelpViewer::showTopic(contextNumber);
}

void SetRedraw(QWidget* control, bool suspend)
{
    if (!control)
        return;
    control->setUpdatesEnabled(!suspend);
    if (!suspend)
        control->update();
}

void DragWindow(QWidget* control)
{
    if (!control)
        return;
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* w = control->window()->windowHandle())
        w->startSystemMove();
}

void SetUpPickList(QTableWidget* grid, const QStringList& headings)
{
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
}

void ClearAlignGrid(QTableWidget* grid)
{
    if (!grid)
        return;
    if (auto* g = qobject_cast<TStringAlignGrid*>(grid)) {
        g->clearBelowHeader();
        return;
    }
    const bool wasEnabled = grid->updatesEnabled();
    grid->setUpdatesEnabled(false);
    for (int r = 1; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* it = grid->item(r, c))
                it->setText(QString());
    grid->setRowCount(2);
    grid->setUpdatesEnabled(wasEnabled);
}

namespace {

void applyCaptionColors(QWidget* w)
{
    if (!w)
        return;
    const QColor bg = Global().CaptionColor;
    const QColor fg = Global().CaptionFontColor;
    QPalette p = w->palette();
    QString sheet;
    if (bg.isValid()) {
        p.setColor(QPalette::Window, bg);
        sheet += QStringLiteral("background-color: %1;").arg(bg.name());
        w->setAutoFillBackground(true);
    }
    if (fg.isValid()) {
        p.setColor(QPalette::WindowText, fg);
        sheet += QStringLiteral("color: %1;").arg(fg.name());
    }
    w->setPalette(p);
    // The skin is a style sheet; the control's own sheet keeps the heading colours under it.
    // The selector names the control alone, so that its children keep their look. What the
    // form's sheet gives the heading (its weight, size and padding) stays.
    if (!sheet.isEmpty()) {
        const char* const ownSheet = "vnxOwnStyleSheet";
        if (!w->property(ownSheet).isValid())
            w->setProperty(ownSheet, w->styleSheet());
        const QString own = w->property(ownSheet).toString().trimmed();
        const QString selector = w->objectName().isEmpty()
                                     ? QLatin1Char('.') + QString::fromLatin1(w->metaObject()->className()).replace(QLatin1String("::"), QLatin1String("--"))
                                     : QLatin1Char('#') + w->objectName();
        const bool rules = own.contains(QLatin1Char('{'));
        const QString declarations = rules || own.isEmpty() ? QString() : own + (own.endsWith(QLatin1Char(';')) ? QString() : QStringLiteral(";"));
        w->setStyleSheet((rules ? own + QLatin1Char('\n') : QString()) + selector + QStringLiteral(" { ") + declarations + sheet + QStringLiteral(" }"));
    }
}

} // namespace

void ApplyCaptionColorsToLabel(QLabel* label)
{
    applyCaptionColors(label);
}

void ApplyCaptionColorsToPanel(QFrame* panel)
{
    applyCaptionColors(panel);
}

void MakeFloatingPanel(QFrame* panel)
{
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: palette(window); border: 2px outset #808080; }").arg(panel->objectName()));
}

void ShowLoadedPlanOnMainWindow(QWidget* from)
{
    QWidget* main = TForm1::Form1();
    if (!main && from) {
        main = from;
        while (main->parentWidget())
            main = main->parentWidget();
    }
    if (!main)
        return;
    // Windows opened over the main window are its children and may have controls of these names.
    const auto own = [main](const QString& name) -> QWidget* {
        for (QWidget* w : main->findChildren<QWidget*>(name))
            if (w->window() == main)
                return w;
        return nullptr;
    };
    const GlobalContext& g = Global();
    if (auto* name = qobject_cast<QLabel*>(own(QStringLiteral("StaffelLabel")))) {
        name->setTextFormat(Qt::PlainText);
        name->setText(g.CurrentPlanName);
    }
    if (auto* season = qobject_cast<QLabel*>(own(QStringLiteral("SaisonLabel")))) {
        season->setTextFormat(Qt::PlainText);
        season->setText(QStringLiteral("Spielzeit ") + g.CurrentSeason);
    }
    if (QWidget* results = own(QStringLiteral("btnM12")))
        results->setEnabled(g.CurrentPlanType == QLatin1String("S"));
}

} // namespace vnx::ui
