#include "core/ui/TFrmStaffelLaden.h"

#include "core/Global.h"
#include "core/PlanLoad.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "ui_TFrmStaffelLaden.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace vnx::ui {

namespace {

enum Column { ColName = 0, ColClubs = 1, ColDays = 2, ColId = 3 };

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

} // namespace

TFrmStaffelLaden::TFrmStaffelLaden(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ui(std::make_unique<Ui::TFrmStaffelLaden>())
{
    ui->setupUi(this);
    const GlobalContext& g = Global();
    const QString kindWord = g.PlanKindToLoad == QLatin1String("S") ? QStringLiteral("Staffel") : QStringLiteral("Pokalrunde");
    setWindowTitle(kindWord + QStringLiteral(" laden"));

    QTableWidget* grid = ui->G;
    grid->setColumnWidth(ColName, 264);
    grid->setColumnWidth(ColClubs, 58);
    grid->setColumnWidth(ColDays, 58);
    grid->setColumnHidden(ColId, true);
    grid->horizontalHeader()->setStretchLastSection(false);

    connect(ui->btnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnLaden, &QPushButton::clicked, this, &TFrmStaffelLaden::btnLadenClick);
    connect(grid, &QTableWidget::currentCellChanged, this, &TFrmStaffelLaden::rowChanged);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        if (row >= 0)
            StaffelLaden();
    });

    QStringList seasons;
    try {
        seasons = PlanSeasons(g.PlanKindToLoad);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    if (seasons.isEmpty()) {
        dialogs().error(QStringLiteral("Keine ") + kindWord + QStringLiteral(" gespeichert !"), kindWord + QStringLiteral(" laden"));
        grid->setEnabled(false);
        ui->btnLaden->setEnabled(false);
        return;
    }
    ui->ComboBox1->addItems(seasons);
    ui->ComboBox1->setCurrentIndex(0);
    ui->btnLaden->setEnabled(true);
    fillPlans();
    if (g.CurrentPlanID > 0) {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, ColId)->text().toInt() == g.CurrentPlanID) {
                grid->setCurrentCell(r, ColName);
                break;
            }
    }
    connect(ui->ComboBox1, &QComboBox::currentIndexChanged, this, &TFrmStaffelLaden::fillPlans);
}

TFrmStaffelLaden::~TFrmStaffelLaden() = default;

void TFrmStaffelLaden::fillPlans()
{
    QTableWidget* grid = ui->G;
    std::vector<PlanListRow> plans;
    try {
        plans = PlanList(ui->ComboBox1->currentText(), Global().PlanKindToLoad);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
    const QSignalBlocker block(grid);
    grid->clearContents();
    grid->setRowCount(int(plans.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(plans.size()); ++r) {
        const PlanListRow& p = plans[size_t(r)];
        grid->setItem(r, ColName, cell(p.Bezeichnung));
        grid->setItem(r, ColClubs, cell(QString::number(p.Vereine), right));
        grid->setItem(r, ColDays, cell(QString::number(p.Spieltage), right));
        grid->setItem(r, ColId, cell(QString::number(p.IDNr)));
    }
    grid->setCurrentCell(plans.empty() ? -1 : 0, ColName);
    rowChanged();
}

void TFrmStaffelLaden::rowChanged()
{
    const int row = ui->G->currentRow();
    const QTableWidgetItem* id = row >= 0 ? ui->G->item(row, ColId) : nullptr;
    m_planToLoad = id ? id->text().toInt() : 0;
}

bool TFrmStaffelLaden::StaffelLaden()
{
    if (m_planToLoad <= 0)
        return false;
    std::optional<LoadedPlanLabels> labels;
    try {
        WaitCursor wait;
        labels = LoadPlan(m_planToLoad);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return false;
    }
    if (!labels)
        return false;
    updateOpener(*labels);
    accept();
    return true;
}

void TFrmStaffelLaden::SpielfreiBerechnen()
{
    try {
        WaitCursor wait;
        CalcLoadedPlanByes();
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
    }
}

void TFrmStaffelLaden::btnLadenClick()
{
    if (StaffelLaden())
        SpielfreiBerechnen();
}

void TFrmStaffelLaden::updateOpener(const LoadedPlanLabels& labels)
{
    QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    if (!opener)
        return;
    const GlobalContext& g = Global();
    if (auto* season = opener->findChild<QLabel*>(QStringLiteral("SaisonLabel"))) {
        season->setTextFormat(Qt::PlainText);
        season->setText(labels.season);
    }
    if (auto* name = opener->findChild<QLabel*>(QStringLiteral("StaffelLabel"))) {
        name->setTextFormat(Qt::PlainText);
        name->setText(labels.name);
    }
    if (auto* results = opener->findChild<QWidget*>(QStringLiteral("btnM12")))
        results->setEnabled(g.CurrentPlanType == QLatin1String("S"));
}

} // namespace vnx::ui
