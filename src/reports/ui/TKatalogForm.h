#pragma once
// The offence catalogue: the entries of Katalog with their amounts and the ten section names
// of Rubrik. Edits live in the grid until "speichern", printing or closing store every row.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TStringAlignGrid;

namespace vnx::ui {

class MoneyField;


class TKatalogForm : public QDialog {
    Q_OBJECT

public:
    explicit TKatalogForm(QWidget* parent = nullptr);
    ~TKatalogForm() override;
    void done(int r) override;

private:
    void KatalogAnzeigen(int selectRow = 1);
    void showRow(int row);
    void commitEdits();
    bool Speichern();
    void btnNeuClick();
    void btnLoeschClick();
    void btnDruckClick();
    void sectionNamesChanged();
    QStringList sectionNames() const;
    // Every cell of the catalogue and every section name, as the close would store them.
    QStringList shownCatalogue() const;
    void showStoredSectionNames();

    TStringAlignGrid* LstKatalog;
    TStringAlignGrid* LstRubrik;
    QLineEdit* edNummer;
    QPlainTextEdit* Text1;
    QComboBox* cmbRubrik;
    MoneyField* KostenEuro;
    int m_row = 0;
    bool m_showing = false;
    QStringList m_stored; // shownCatalogue() as last read or stored
};

} // namespace vnx::ui
