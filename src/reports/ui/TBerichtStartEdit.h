#pragma once
// The controls and state of the report window's row editing (shared by its two source files).
#include "reports/ReportEditing.h"
#include "reports/ui/TBerichtStart.h"

#include <QColor>
#include <QPoint>
#include <array>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class TStringAlignGrid;

namespace vnx::ui {

// A label's background (and text colour when valid); one already so is left alone, as a new
// palette resolves again through the label's children.
void paintCell(QWidget* w, const QColor& back, const QColor& text = {});

struct TBerichtStart::EditControls {
    QFrame* PnlSpielerAuswahl = nullptr;
    QLabel* VNameLabel = nullptr;
    TStringAlignGrid* SpielerListe = nullptr;
    QFrame* PnlSperren = nullptr;
    QLabel* Panel2 = nullptr;
    TStringAlignGrid* LstGesperrteSpieler = nullptr;
    QPushButton* btnAnrechnen = nullptr;
    QPushButton* btnErledigt = nullptr;
    QPushButton* btnAngerechnet = nullptr;
    QCheckBox* chkStaffel = nullptr;
    QFrame* PanelSperre = nullptr;
    TStringAlignGrid* LstSperre = nullptr;
    QPushButton* btnSperreLoeschen = nullptr;
    TStringAlignGrid* LstGelb = nullptr;
    QPushButton* btnGelbAnrechnen = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblGelbRot = nullptr;
    TStringAlignGrid* lstGelbRot = nullptr;
    QPushButton* btnGelbRotAnrechnen = nullptr;
    QPushButton* btnGelbRotInfo = nullptr;
    std::array<bool, reports::kReportRows> marked{};
    std::vector<reports::SelectablePlayer> selectable;
    reports::SuspensionLists lists;
    std::vector<reports::CountedMatch> counted;
};

} // namespace vnx::ui
