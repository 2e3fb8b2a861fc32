#pragma once
// "Spielereinsätze": the players used by both clubs of every match of one match day of the
// loaded plan, as a fixed-width text that is copied, printed or saved. Writes no table.
#include <QDialog>
#include <functional>

class QComboBox;
class QTextEdit;

namespace vnx::ui {

class TBerichtEinsatz : public QDialog {
    Q_OBJECT
public:
    explicit TBerichtEinsatz(QWidget* parent = nullptr);

    void TextErzeugen();
    void TextKopieren();
    void TextDrucken();
    void TextSpeichern();

    // Test seam: the save dialog, handed the suggested file; returns the chosen one or "".
    using SaveChooser = std::function<QString(QWidget*, const QString& suggested)>;
    static void setSaveChooser(SaveChooser chooser);

private:
    QComboBox* cmbSpieltag = nullptr;
    QTextEdit* RE = nullptr;
};

} // namespace vnx::ui
