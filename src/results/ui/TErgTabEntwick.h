#pragma once
// The position chart of the loaded division: one or two clubs' places per match day as bars or
// a line, with its own look; copied, saved as BMP or JPEG, or printed. Writes nothing.
#include "results/PositionChart.h"

#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>

namespace Ui {
class TErgTabEntwick;
}

class QChart;
class QChartView;
class QBarSeries;
class QLineSeries;
class QValueAxis;
class QCategoryAxis;
class QToolButton;

namespace vnx::ui {

class TErgTabEntwick : public QDialog {
    Q_OBJECT
public:
    // The chart of the loaded plan.
    explicit TErgTabEntwick(QWidget* parent = nullptr);
    // Where "Grafik in Text einfügen" puts the visible chart; the window closes afterwards.
    using InsertTarget = std::function<void(const QImage&)>;
    // The chart of any plan with its help topic; with an insert target it offers
    // "Grafik in Text einfügen".
    TErgTabEntwick(const PositionChartPlan& plan, int helpContext, InsertTarget insert, QWidget* parent = nullptr);
    ~TErgTabEntwick() override;

    // Redraws both charts from the matrix and the chosen clubs and days.
    void Anzeige();
    void btnKopieZwischenablageClick();
    void btnBildSpeichernClick();
    void print(bool landscape);

    const PositionMatrix& matrix() const { return m_matrix; }
    const PositionChartPlan& plan() const { return m_plan; }
    void btnGrafikEinfuegenClick();
    QChartView* visibleChart() const;
    // The visible chart drawn on white at its size (scale 1) or finer.
    QImage chartImage(double scale = 1.0) const;

    // Test seams: the save dialog (returns the file, sets the chosen filter) and the colour dialog.
    using SaveChooser = std::function<QString(QWidget*, QString* selectedFilter)>;
    using ColourChooser = std::function<QColor(QWidget*, const QColor& current)>;
    static void setSaveChooser(SaveChooser chooser);
    static void setColourChooser(ColourChooser chooser);

    // The chart at its chosen size beside the side column.
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeading(const QString& text);
    void retitle();
    void applyBackground();
    void applyLegend();
    void applySize();
    // Both charts at the chosen size, or smaller in its proportions where the window has less room.
    void fitChart();
    // Each axis labels as many places and days as it has room for, evenly apart.
    void fitLabels();
    void chooseColour(QToolButton* panel);

    std::unique_ptr<Ui::TErgTabEntwick> ui;
    PositionChartPlan m_plan;
    InsertTarget m_insert;
    PositionMatrix m_matrix;
    int m_club1 = 1;
    int m_club2 = 2;
    QSize m_chosen;
    QChart* m_bar = nullptr;
    QChart* m_line = nullptr;
    QBarSeries* m_bars = nullptr;
    QLineSeries* m_line1 = nullptr;
    QLineSeries* m_line2 = nullptr;
    QCategoryAxis* m_barDays = nullptr;
    QValueAxis* m_lineDays = nullptr;
    QValueAxis* m_barPlaces = nullptr;
    QValueAxis* m_linePlaces = nullptr;
};

// The panel colour of a colour button, and setting it (shown as the button's background).
QColor panelColour(const QToolButton* panel);
void setPanelColour(QToolButton* panel, const QColor& c);

} // namespace vnx::ui
