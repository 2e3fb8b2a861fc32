#pragma once
// The text module: fixed-width data blocks of any plan of any season into a document to edit,
// plan name, season, separator and pictures; the settings of the blocks.
#include "publishing/TextModule.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TTxtMod;
}

class QTextEdit;

namespace vnx::ui {

class TTxtMod : public QDialog {
    Q_OBJECT
public:
    explicit TTxtMod(QWidget* parent = nullptr);
    ~TTxtMod() override;

    // The picture dialog; tests put their own chooser in (empty = cancelled).
    using PictureChooser = std::function<QString(QWidget* parent, const QString& startFolder)>;
    static void setPictureChooser(PictureChooser chooser);

    const TextPlanState& plan() const { return m_plan; }
    TextOptions options() const;
    const TextLineLengths& lengths() const { return m_lengths; }
    QTextEdit* document() const;

    void SaisonComboClick();
    void StaffelComboClick();
    void SpieltageLaden();
    void LengthsChanged();
    void btnBildClick();
    void btnEinstellungenSpeichernClick();
    void toggleSettings();
    // The tool bar: the setup window, the position chart, the hand-off to the word processor.
    void btnTextverarbeitungKonfigClick();
    void btnGrafikClick();
    void btnTextverarbeitungClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class RowAction { Results, Fixtures, Standings, ResultsAndStandings, Home, Away };
    void runRows(RowAction action);
    void half(bool second);
    void composite();
    void appendBlock(const TextBlock& block);
    void appendLine(const TextLine& line);
    std::vector<int> selectedRows() const;
    TextMatchday listRow(int row) const;
    std::vector<TextMatchday> listRows() const;
    void centreSettings();
    // The data buttons need a marked match day (the division's tables a division).
    void updateDataButtons();

    std::unique_ptr<Ui::TTxtMod> ui;
    TextPlanState m_plan;
    TextLineLengths m_lengths;
    bool m_resultMode = false;
    bool m_withoutTitle = false;
    bool m_shownOnce = false;
    int m_startPlan = 0; // the plan loaded in the program when the window opened
};

} // namespace vnx::ui
