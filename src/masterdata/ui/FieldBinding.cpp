/*
 * Ties the controls of a form to the fields of a dataset's current record, and keeps the keys of
 * pick-list combo boxes. The constructor collects the controls naming a field into m_items; load()
 * copies the record into them, and their user-edit signals lead through write() back into the
 * record. Dates take a second path: a whole date is written while it is typed, and finishDate()
 * settles the rest when the field is left or commitDates() is called. m_loading keeps load() from
 * writing back what it shows. The signal handlers hold positions in m_items, so items must not be
 * removed or reordered.
 */
#include "masterdata/ui/FieldBinding.h"

#include "core/Routines.h"
#include "core/ui/TVLComboBox.h"
#include "platform/Dialogs.h"
#include "platform/ui/AfterEdit.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/ValueField.h"
#include "platform/db/TableDefs.h"
#include "platform/db/Values.h"
#include "platform/ui/WholeValues.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>

namespace vnx::ui {

namespace PickList {

// Pick lists are value-list combo boxes; a plain combo box keeps its keys as item data.
void fill(QComboBox* box, const std::vector<PickEntry>& entries, const std::shared_ptr<const ItemTextWidth>& widths)
{
    // Listeners of the box do not see the passing states while it is emptied and refilled.
    const QSignalBlocker block(box);
    // Taken before the box is emptied, so that the choice survives a refill even if its row moves:
    // with "B" chosen, going from A, B to B, C changes the index from 1 to 0.
    const QString keep = key(box);
    auto* vl = qobject_cast<TVLComboBox*>(box);
    if (vl)
        vl->clear();
    else
        box->clear();
    // One row insertion for the whole list: adding item by item costs a model signal per row.
    QList<QStandardItem*> items;
    items.reserve(qsizetype(entries.size()));
    for (const PickEntry& e : entries) {
        auto* item = new QStandardItem(e.text);
        item->setData(e.key, Qt::UserRole);
        items.append(item);
        // Keys go in at the same position as their rows, because setKey() uses the position found
        // in the value list as the row index.
        if (vl)
            vl->valueList().append(e.key);
    }
    // The model takes ownership of the items. Only the box's signals are blocked, not the model's,
    // so box and view still learn of the new rows.
    if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
        model->invisibleRootItem()->appendRows(items);
    else {
        // With another kind of model addItem() copies text and key, so the temporary item has to
        // be deleted here.
        for (QStandardItem* item : items) {
            box->addItem(item->text(), item->data(Qt::UserRole));
            delete item;
        }
    }
    if (vl && widths)
        vl->setItemTextWidth(widths);
    // Needed even if nothing was chosen before: Qt can choose the first row when rows enter an
    // empty box. An empty kept key sets the index back to -1, unless an entry has an empty key
    // itself.
    setKey(box, keep);
}

std::shared_ptr<const ItemTextWidth> textWidthOf(const std::vector<PickEntry>& entries)
{
    QStringList texts;
    texts.reserve(qsizetype(entries.size()));
    for (const PickEntry& e : entries)
        texts.append(e.text);
    return std::make_shared<const ItemTextWidth>(std::move(texts));
}

QString key(const QComboBox* box)
{
    // A value-list box reports its key itself; a plain box has it as item data of the current row,
    // where fill() put it.
    if (auto* vl = qobject_cast<TVLComboBox*>(const_cast<QComboBox*>(box)))
        return vl->Actual();
    const int i = box->currentIndex();
    return i < 0 ? QString() : box->itemData(i).toString();
}

void setKey(QComboBox* box, const QString& key)
{
    const QSignalBlocker block(box);
    auto* vl = qobject_cast<TVLComboBox*>(box);
    const int n = vl ? vl->Count() : box->count();
    int found = -1;
    // The wanted key is trimmed and case is ignored, so " ab " finds a listed "AB". With duplicate
    // keys the first row wins; without a match found stays -1, which clears the choice.
    for (int i = 0; i < n; ++i) {
        const QString k = vl ? vl->ValueList().at(i) : box->itemData(i).toString();
        if (k.compare(key.trimmed(), Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    box->setCurrentIndex(found);
}

} // namespace PickList

namespace {

// The caption of a field: the label left of its control in a grid, else the field's name.
QString captionOf(QWidget* w, const QString& field)
{
    QWidget* parent = w->parentWidget();
    // The search also reaches nested grids. indexOf() is -1 for a grid that does not hold the
    // control directly, and the next one is tried.
    const auto grids = parent ? parent->findChildren<QGridLayout*>() : QList<QGridLayout*>();
    for (QGridLayout* grid : grids) {
        const int i = grid->indexOf(w);
        if (i < 0)
            continue;
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(i, &row, &col, &rs, &cs);
        // A control in column 0 has no left neighbour. A label "&Name:" gives the caption "Name",
        // without mnemonic mark and colon.
        if (col > 0)
            if (QLayoutItem* item = grid->itemAtPosition(row, col - 1))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    }
    return field;
}

} // namespace

// Binds the controls that exist at this moment; those created later stay unbound. The dataset is
// held by reference and must outlive the binding.
FieldBinding::FieldBinding(db::Dataset& ds, QWidget* container, QObject* parent) : QObject(parent), m_ds(ds)
{
    QList<QWidget*> all = container->findChildren<QWidget*>();
    for (QWidget* w : all) {
        const QString field = w->property("dataField").toString();
        if (!field.isEmpty())
            bind(w, field);
    }
}

// The widget class decides first, "dataKind" second. Each handler captures m_items.size() as its
// index, which is the place push_back() gives the item at the end; a pointer would dangle once the
// vector grows. Other widget classes return before that and are not bound.
void FieldBinding::bind(QWidget* w, const QString& field)
{
    const QString kind = w->property("dataKind").toString();
    Item item{w, field, Kind::Text};
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        item.kind = kind == QLatin1String("date") ? Kind::Date : Kind::Text;
        // 32767 is QLineEdit's default maximum, so a limit set on the form is kept. Otherwise the
        // table definition decides: a field of size 30 takes 30 characters.
        if (item.kind == Kind::Text && le->maxLength() == 32767) {
            const db::TableDef* def = db::findTableDef(m_ds.tableName());
            const db::FieldDef* f = def ? def->field(field) : nullptr;
            if (f && f->size > 0)
                le->setMaxLength(f->size);
        }
        if (item.kind == Kind::Date) {
            le->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
            // Room for a whole date beside whatever the field holds at its end.
            if (auto* v = qobject_cast<ValueField*>(le))
                v->setLongestValue(widestDate());
        }
        const size_t idx = m_items.size();
        // textEdited is not emitted by setText(), so load() does not come through here. Typing
        // forgets the wrong date told last, so that the same text typed anew is told again.
        connect(le, &QLineEdit::textEdited, this, [this, idx] {
            m_items[idx].refused.clear();
            write(m_items[idx]);
        });
        if (item.kind == Kind::Date)
            connect(le, &QLineEdit::editingFinished, this, [this, idx] {
                // Left: a message waits until the edit has ended.
                const QScopedValueRollback later(m_tellLater, true);
                finishDate(m_items[idx]);
            });
    } else if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        item.kind = Kind::Check;
        const size_t idx = m_items.size();
        // clicked, unlike toggled, stays silent when load() calls setChecked().
        connect(cb, &QCheckBox::clicked, this, [this, idx] { write(m_items[idx]); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        item.kind = kind == QLatin1String("key") ? Kind::ComboKey : kind == QLatin1String("index") ? Kind::ComboIndex : Kind::ComboText;
        const size_t idx = m_items.size();
        connect(combo, &QComboBox::activated, this, [this, idx] { write(m_items[idx]); });
    } else {
        return;
    }
    m_items.push_back(item);
}

void FieldBinding::write(const Item& item)
{
    // Nothing is written while load() fills the controls, after the control was destroyed (the
    // QPointer is null then) or while the dataset is closed.
    if (m_loading || !item.widget || !m_ds.isOpen())
        return;
    switch (item.kind) {
    case Kind::Text: {
        auto* le = static_cast<QLineEdit*>(item.widget.data());
        QString text = le->text();
        if (inputFilter) {
            // The field is rewritten only if the filter altered the text, so ordinary typing is
            // not disturbed.
            const QString filtered = inputFilter(item.field, text);
            if (filtered != text) {
                rewriteTyped(le, filtered);
                text = filtered;
            }
        }
        m_ds.setValue(item.field, text);
        break;
    }
    case Kind::Date: {
        // A date is taken while typed only once it is whole ("14.06.20" may become
        // "14.06.2027"); leaving the field decides on the short forms.
        const QDate d = ReadWholeTypedDate(static_cast<QLineEdit*>(item.widget.data())->text());
        // item.shown is left alone on this path. finishDate() can therefore still tell that the
        // date differs from the one first shown, and run dateGiven.
        if (!d.isValid() || d == m_ds.date(item.field))
            return;
        m_ds.setValue(item.field, d);
        break;
    }
    case Kind::Check:
        m_ds.setValue(item.field, static_cast<QCheckBox*>(item.widget.data())->isChecked());
        break;
    case Kind::ComboText:
        m_ds.setValue(item.field, static_cast<QComboBox*>(item.widget.data())->currentText());
        break;
    case Kind::ComboKey:
        m_ds.setValue(item.field, PickList::key(static_cast<QComboBox*>(item.widget.data())));
        break;
    case Kind::ComboIndex:
        // No choice (-1) is stored as 0, the row load() also falls back to.
        m_ds.setValue(item.field, qMax(0, static_cast<QComboBox*>(item.widget.data())->currentIndex()));
        break;
    }
    if (changed)
        changed(item.field);
}

void FieldBinding::load()
{
    m_loading = true;
    for (Item& item : m_items) {
        if (!item.widget)
            continue;
        // A closed dataset is shown as an invalid value: text and date fields become empty, check
        // boxes unchecked, index boxes go to row 0.
        const QVariant v = m_ds.isOpen() ? m_ds.value(item.field) : QVariant();
        switch (item.kind) {
        case Kind::Text:
            static_cast<QLineEdit*>(item.widget.data())->setText(v.toString());
            break;
        case Kind::Date: {
            QDate d = v.toDate();
            if (db::isNoDate(d))
                d = {}; // the zero date means "no date"
            static_cast<QLineEdit*>(item.widget.data())->setText(d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString());
            // The baseline for finishDate(). No date is an invalid QVariant in both places, so the
            // comparison there holds for empty fields too.
            item.shown = d.isValid() ? QVariant(d) : QVariant();
            item.refused.clear();
            break;
        }
        case Kind::Check:
            static_cast<QCheckBox*>(item.widget.data())->setChecked(v.toBool());
            break;
        case Kind::ComboText: {
            auto* combo = static_cast<QComboBox*>(item.widget.data());
            const QSignalBlocker block(combo);
            // findText() compares whole texts and minds the case by default; a stored text that is
            // not listed leaves nothing chosen.
            combo->setCurrentIndex(combo->findText(v.toString().trimmed()));
            break;
        }
        case Kind::ComboKey:
            PickList::setKey(static_cast<QComboBox*>(item.widget.data()), v.toString());
            break;
        case Kind::ComboIndex: {
            auto* combo = static_cast<QComboBox*>(item.widget.data());
            const QSignalBlocker block(combo);
            const int i = v.toInt();
            // A stored index outside the list shows row 0: with three rows, 5 becomes 0.
            combo->setCurrentIndex(i >= 0 && i < combo->count() ? i : 0);
            break;
        }
        }
    }
    m_loading = false;
}

// Settles a date field: an empty text or a readable date goes into the record and gives true,
// anything else restores the record's value, returns the focus and gives false.
bool FieldBinding::finishDate(Item& item)
{
    auto* le = qobject_cast<QLineEdit*>(item.widget.data());
    // m_refusing covers the time the message is open: it takes the focus, which can end the edit a
    // second time and lead back here.
    if (m_loading || m_refusing || !le || !m_ds.isOpen())
        return true;
    const QString text = le->text().trimmed();
    const QDate d = ReadTypedDate(text);
    if (text.isEmpty() || d.isValid()) {
        const QVariant v = text.isEmpty() ? QVariant() : QVariant(d);
        // The record holds what the field shows: a whole date typed on the way may have gone
        // into it already, and the field was emptied or typed short since.
        QDate inRecord = m_ds.date(item.field);
        if (db::isNoDate(inRecord))
            inRecord = {};
        // Example: "14.06.2027" was typed and stored by write(), then the field was emptied. The
        // record still has the date and the text does not, so the record is cleared.
        const bool recordDiffers = inRecord != (text.isEmpty() ? QDate() : d);
        if (recordDiffers)
            m_ds.setValue(item.field, v);
        // If write() has stored the date already, the record no longer differs but item.shown
        // does, and the callbacks still run. item.shown is set before them, so a nested call finds
        // nothing new.
        if (recordDiffers || v != item.shown) {
            item.shown = v;
            const QString field = item.field; // the callbacks may show the record anew
            if (changed)
                changed(field);
            if (dateGiven)
                dateGiven(field);
        }
        return true;
    }
    // A date typed wrong changes nothing: the record keeps the value it had when shown.
    if (m_ds.value(item.field) != item.shown)
        m_ds.setValue(item.field, item.shown);
    le->setFocus(Qt::OtherFocusReason);
    // Once more from the event loop, after the focus change now under way has finished. With le as
    // context the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, le, [le] { le->setFocus(Qt::OtherFocusReason); });
    // Leaving the field again with the same wrong text gives no second message, but still counts
    // as refused.
    if (item.refused == text)
        return false; // told already when the field was left
    item.refused = text;
    if (m_tellLater) {
        // Text and caption are copied into the function, so the later message does not depend on
        // the item.
        afterEdit(this, [text, caption = captionOf(le, item.field)] { OptionalDateEdit::tellWrongDate(text, caption); });
        return false;
    }
    m_refusing = true;
    OptionalDateEdit::tellWrongDate(text, captionOf(le, item.field));
    m_refusing = false;
    return false;
}

bool FieldBinding::commitDates(bool tellAgain)
{
    for (Item& item : m_items) {
        if (item.kind != Kind::Date)
            continue;
        if (tellAgain)
            item.refused.clear();
        // Stops at the first wrong date, so one message appears at a time. Dates before it have
        // been taken by then.
        if (!finishDate(item))
            return false;
    }
    return true;
}

QWidget* FieldBinding::widgetFor(const QString& field) const
{
    // If several controls show the same field, the first one bound is returned.
    for (const Item& item : m_items)
        if (item.field.compare(field, Qt::CaseInsensitive) == 0)
            return item.widget;
    return nullptr;
}

QStringList FieldBinding::fields() const
{
    QStringList out;
    for (const Item& item : m_items)
        out << item.field;
    return out;
}

} // namespace vnx::ui
