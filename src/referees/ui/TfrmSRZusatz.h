#pragma once
// "Zusatztexte": the list of additional text lines of the assignment letters. "beenden" rewrites
// the table and hands the stored texts back to the opener; the close box writes nothing.
#include <QDialog>
#include <functional>

class QLineEdit;
class TStringAlignGrid;

namespace vnx::ui {

class TfrmSRZusatz : public QDialog {
    Q_OBJECT

public:
    using Done = std::function<void(const QStringList& storedTexts)>;
    explicit TfrmSRZusatz(Done onDone, QWidget* parent = nullptr);

private:
    int selectedRow() const; // 1 .. n
    void selectRow(int row);
    void save();
    void newText();
    void remove();
    void finish();

    Done m_onDone;
    TStringAlignGrid* G = nullptr;
    QLineEdit* Memo1 = nullptr;
};

} // namespace vnx::ui
