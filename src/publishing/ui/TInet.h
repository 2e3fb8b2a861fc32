#pragma once
// "Internetseiten erstellen": choose a season and a league or cup of it, what the page shows and
// how it looks; the preview writes the page and shows it. The loaded plan stays as it is.
#include "publishing/HtmlGenerator.h"

#include <QColor>
#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TInet;
}
class QToolButton;

namespace vnx::ui {

class TInet : public QDialog {
    Q_OBJECT
public:
    explicit TInet(QWidget* parent = nullptr);
    ~TInet() override;

    void SpielzeitenLaden();
    void StaffelnLaden();
    void StaffelDatenLaden();
    void btnVorschauClick();
    void btnSpeichernClick();
    void btnAufsteigerSpeichernClick();

    const HtmlPlanState& planState() const { return m_state; }
    HtmlOptions options() const;
    HtmlChoices choices() const;

    // Test seams: the colour dialog and the picture dialog (returns the chosen file or empty).
    using ColourChooser = std::function<QColor(QWidget*, const QColor& current)>;
    using PictureChooser = std::function<QString(QWidget*)>;
    static void setColourChooser(ColourChooser chooser);
    static void setPictureChooser(PictureChooser chooser);

private:
    void EinstellungenLaden();
    void chooseColour(QToolButton* panel, int GlobalContext::*setting);
    void showPanels();
    void widthModeChosen(int item);
    void btnHGrundClick();
    void btnHBildLoeschenClick();
    void copyColours(const std::vector<std::pair<int GlobalContext::*, int GlobalContext::*>>& pairs);
    void showPicture();

    std::unique_ptr<Ui::TInet> ui;
    std::vector<HtmlPlanEntry> m_plans;
    HtmlPlanState m_state;
    bool m_endeEnabled = false;
    std::vector<std::pair<QToolButton*, int GlobalContext::*>> m_panels; // colour panels and their settings
};

} // namespace vnx::ui
