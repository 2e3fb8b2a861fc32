#pragma once
// "VORNIX 4 PLUS - Einladungen": invitations to the matches of two clubs in a season, to a
// club (club or postal address) or to the marked match's referee; stores the shown referee
// into the marked match.
#include "publishing/Invitations.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TEinladungenStart;
}

namespace vnx::ui {

class TEinladungenStart : public QDialog {
    Q_OBJECT
public:
    explicit TEinladungenStart(QWidget* parent = nullptr);
    ~TEinladungenStart() override;

    void SaisonChoice();
    void StaffelChoice();
    void HeimChoice();
    void AuswChoice();
    void RecipientChoice();
    void SchiriChoice();
    void SpieleAnzeigen();
    void AnredenLaden();
    void SchiriAnschriftLaden();
    void MarkierungLoeschen();
    // A click into the match list.
    void RowClicked(int row);
    void btnSchiriSpeichernClick();
    void btnAnredenClick();
    void EinladungDrucken(InvitationKind kind);

private:
    // The loaded division's first match of the day the results entry would show, marked.
    void startAtLoadedPlan();
    void addressKindChosen(int index);
    void setRecipient(const InvitationPerson& p);
    void updateButtons();
    int markedRow() const;
    InvitationMatch rowMatch(int row) const;
    InvitationPerson senderFields() const;
    InvitationPerson recipientFields() const;
    bool refereeKind() const;

    std::unique_ptr<Ui::TEinladungenStart> ui;
    int m_listed = 0;
    int m_movedTo = -1;       // the row the current event made current
    bool m_pressMoved = false; // the press of the click under way made its row current
};

} // namespace vnx::ui
