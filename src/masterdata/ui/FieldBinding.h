#pragma once
// Data-aware controls for the record layer. A control carrying the dynamic property "dataField"
// shows that field of the current record; what the user changes is written into the record at
// once, which puts a browsed record into editing (as the engine's data-aware controls did).
// Kinds: QLineEdit (text; "dataKind" = "date" for a date that may be empty, a ValueField of them
// asks for room for a whole date), QCheckBox,
// QComboBox ("dataKind" = "text": the chosen text, "key": a pick list's key, "index": the index).
#include "masterdata/TStammDatMod.h"

#include <QComboBox>
#include <memory>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class ItemTextWidth;
class QWidget;

namespace vnx::ui {

// A combo box with a key beside every text (the value-list combo box); the one place that
// knows how the keys are kept.
namespace PickList {
// widths: the entries' texts measured once for every box they fill (value-list boxes only).
void fill(QComboBox* box, const std::vector<PickEntry>& entries, const std::shared_ptr<const ItemTextWidth>& widths = {});
// The texts of the entries, to be measured once.
std::shared_ptr<const ItemTextWidth> textWidthOf(const std::vector<PickEntry>& entries);
QString key(const QComboBox* box);                     // empty when nothing is chosen
void setKey(QComboBox* box, const QString& key);       // nothing chosen when the key is not listed
} // namespace PickList

class FieldBinding : public QObject {
public:
    // Binds every control below container that names a field of ds.
    FieldBinding(db::Dataset& ds, QWidget* container, QObject* parent = nullptr);

    db::Dataset& dataset() const { return m_ds; }
    // Shows the current record in the controls (nothing is written back).
    void load();
    QWidget* widgetFor(const QString& field) const;
    QStringList fields() const;
    // Takes the dates typed into the date fields; false (after the message, the focus in the
    // field) when one is no date. Commands that store call it first; tellAgain tells a wrong
    // date told before once more (Escape, which otherwise would seem to do nothing).
    bool commitDates(bool tellAgain = false);

    // Text typed into a field passes this first (e.g. quotes in club names).
    std::function<QString(const QString& field, const QString& text)> inputFilter;
    // Runs after a user change was written into the record.
    std::function<void(const QString& field)> changed;
    // Runs when a date field is left (or its date taken by a command) with another date than the
    // one the record showed: the user gave it, by typing.
    std::function<void(const QString& field)> dateGiven;

private:
    enum class Kind { Text, Date, Check, ComboText, ComboKey, ComboIndex };
    struct Item {
        QPointer<QWidget> widget;
        QString field;
        Kind kind;
        QVariant shown; // a date field's value when the record was shown or the date last taken
        QString refused; // the wrong date last told about
    };
    void bind(QWidget* w, const QString& field);
    void write(const Item& item);
    bool finishDate(Item& item);

    db::Dataset& m_ds;
    std::vector<Item> m_items;
    bool m_loading = false;
    bool m_refusing = false;
    bool m_tellLater = false; // a date field being left: its message waits for the edit's end
};

} // namespace vnx::ui
