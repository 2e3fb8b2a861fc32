#include "platform/ui/ListSearch.h"

#include "platform/ui/KeyText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace vnx::ui {

namespace {

// One search at a time: the keyboard types into one list.
struct Search {
    QPointer<const QComboBox> box;
    QString typed;
    QElapsedTimer last;
    bool choosing = false; // the search is setting the box's entry
};

Search& search()
{
    static Search s;
    return s;
}

bool going(const Search& s, const QComboBox* box)
{
    return box && s.box == box && !s.typed.isEmpty() && s.last.isValid() && s.last.elapsed() <= QApplication::keyboardInputInterval();
}

bool enabled(const QComboBox* box, int row)
{
    const QAbstractItemModel* m = box->model();
    return m->flags(m->index(row, box->modelColumn(), box->rootModelIndex())) & Qt::ItemIsEnabled;
}

// The entry the typed text chooses, -1 for none. One letter (or the same letter again and
// again) steps to the next entry after the current one that starts with it, as Qt's search
// does; more of a name chooses the first entry of the list that starts with all of it, so that
// "SG Altdorf" is "SG Altdorf" whichever entry was current, not "SG Altdorf 2" after it.
int entryFor(const QComboBox* box, const QString& typed)
{
    const int n = box->count();
    const int current = box->currentIndex();
    const bool sameKey = typed.count(typed.front()) == typed.size();
    const QString wanted = sameKey ? typed.left(1) : typed;
    const int start = sameKey && current >= 0 ? current + 1 : 0;
    for (int i = 0; i < n; ++i) {
        const int row = (start + i) % n;
        if (enabled(box, row) && box->itemText(row).startsWith(wanted, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

// Leaving the list ends its search: a choice waiting for the pause is taken at once.
class TakeOnLeave : public QObject {
public:
    TakeOnLeave(QTimer* pending, std::function<void()> act) : QObject(pending), m_pending(pending), m_act(std::move(act)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && m_pending->isActive()) {
            m_pending->stop();
            m_act();
        }
        return false;
    }

private:
    QTimer* m_pending;
    std::function<void()> m_act;
};

} // namespace

bool listSearchGoing(const QComboBox* box)
{
    return going(search(), box);
}

bool searchListByKey(QComboBox* box, const QKeyEvent* key)
{
    if (!box || box->isEditable() || !KeyTypesText(key))
        return false;
    Search& s = search();
    const bool fresh = !going(s, box);
    const QString text = key->text();
    if (fresh && text == QLatin1String(" "))
        return false; // Qt opens the list
    s.typed = fresh ? text : s.typed + text;
    s.box = box;
    s.last.start();
    const int row = entryFor(box, s.typed);
    if (row >= 0 && row != box->currentIndex()) {
        const QPointer<QComboBox> alive = box;
        const QString entry = box->itemText(row);
        s.choosing = true;
        box->setCurrentIndex(row);
        s.choosing = false;
        if (alive)
            Q_EMIT box->activated(row);
        if (alive)
            Q_EMIT box->textActivated(entry);
    }
    return true;
}

void onWholeChoice(QComboBox* box, std::function<void()> act)
{
    auto* pending = new QTimer(box);
    pending->setSingleShot(true);
    QObject::connect(pending, &QTimer::timeout, box, act);
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box, pending, act] {
        if (search().choosing && search().box == box) {
            pending->start(QApplication::keyboardInputInterval());
            return;
        }
        // The window set the entry itself: a typed choice still waiting is dropped.
        pending->stop();
        act();
    });
    box->installEventFilter(new TakeOnLeave(pending, act));
}

} // namespace vnx::ui
