#pragma once
// The cup editor: the whole loaded cup in the hidden match grid G, one round at a time in
// GAnzeige; dates by calendar click, kick-off times, pitches and referees, the round date, home
// right, search, the print (which may load another plan), the postponement and catch-up windows.
// G reaches the tables when the editor prints, before it opens a window that reloads, and when
// it closes.
#include "cup/ui/CupEditorHost.h"
#include "plans/edit/FixtureEditor.h"

#include <QDialog>
#include <QHash>
#include <QStringList>
#include <memory>

namespace Ui {
class TPokalBearbStart;
}
class QAction;

namespace vnx::ui {

class TPokalBearbStart : public QDialog, public CupEditorHost {
    Q_OBJECT
public:
    explicit TPokalBearbStart(QWidget* parent = nullptr);
    ~TPokalBearbStart() override;

    // FixtureEditorHost
    int shownMatchday() const override { return m_aktRunde; }
    TStringAlignGrid* GAnzeige() const override;
    QLabel* Label1() const override;
    QComboBox* cbHeim() const override;
    QComboBox* cbAusw() const override;
    void TagAnzeigen() override { RundeAnzeigen(); }
    void TagSpeichern() override { SpieleSpeichern(); }
    void Spielfrei() override;
    void refillSearchCombos() override;

    // CupEditorHost
    int AktRunde() const override { return m_aktRunde; }
    void setAktRunde(int round) override;
    cup::CupRoundTable& Runden() override { return m_rounds; }
    TStringAlignGrid* G() const override;
    void RundeAnzeigen() override;
    void SpieleLaden() override;
    void SpieleSpeichern() override;

    // Commands by caption without the accelerator mark (tests and the tool bar trigger them).
    QAction* command(const QString& caption) const;
    bool roundDateArmed() const { return m_armed; }
    void dateClicked(const QDate& date);
    void done(int r) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool storeG(); // false after a database error (shown)
    void openCup();
    void buildCommands();
    void fillSideLists();
    void fillRoundList();
    void showRound(int round);
    void setArmed(bool armed);
    void gridPressed(int row);
    void showMonth();
    void copyShownToG(std::initializer_list<int> cols);
    int gRowOf(const QString& spielNr) const;
    void setView(bool pitches);
    void commitTimeIfEditing();
    void kickOffStore();
    void kickOffClear();
    void pitchClicked(int listRow);
    void refereeClicked(int listRow);
    void suggestPitches();
    void clearColumn(int col, const QString& value);
    void swapHomeRight();
    void search();
    void print();
    void postpone();
    void openReloading(QDialog* dlg);

    std::unique_ptr<Ui::TPokalBearbStart> ui;
    QHash<QString, QAction*> m_commands;
    std::vector<plans::Pitch> m_pitches;
    std::vector<plans::Referee> m_referees;
    QHash<QString, QString> m_pitchNames, m_refereeNames;
    QHash<QString, int> m_firstPitchOfClub;
    QHash<QString, int> m_gRows; // SpielNr -> row of G
    cup::CupRoundTable m_rounds;
    int m_aktRunde = 1;
    bool m_armed = false;
    bool m_shownOnce = false;
    bool m_closing = false;
    // The matches and round dates as last read or stored; the close stores them only when they
    // differ or a time is being typed, unless dropped, and any store writes only what differs.
    QStringList matchCells() const;
    QStringList m_cellsStored;
    std::vector<QDate> roundDates() const;
    std::vector<QDate> m_roundDatesStored;
    bool m_dropTyped = false;
};

} // namespace vnx::ui
