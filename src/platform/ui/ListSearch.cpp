#include "platform/ui/ListSearch.h"

#include "platform/ui/EnterAsTab.h"
#include "platform/ui/KeyText.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

namespace vnx::ui {

namespace {

const char* const kSearched = "vnxListSearch";

// One search at a time: the keyboard types into one list.
struct Search {
    QPointer<QComboBox> box;
    QString typed;
    int before = -1;     // the entry before the search
    int shown = -1;      // the entry the search shows
    bool found = true;   // an entry starts with what is typed
    QTimer* pause = nullptr;
};

Search& search()
{
    static Search s;
    if (!s.pause) {
        s.pause = new QTimer(qApp);
        s.pause->setSingleShot(true);
        QObject::connect(s.pause, &QTimer::timeout, qApp, [] { endListSearch(); });
    }
    return s;
}

bool going(const Search& s, const QComboBox* box)
{
    return box && s.box == box && !s.typed.isEmpty() && s.pause && s.pause->isActive();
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

// The box shows row; the choice is told when the search ends.
void show(QComboBox* box, int row)
{
    search().shown = row;
    if (row == box->currentIndex())
        return;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(row);
}

// The entry of everything typed so far, found from the entry before the search, letter by
// letter as it was typed (Backspace takes one back).
void seek(QComboBox* box, Search& s)
{
    show(box, s.before);
    s.found = true;
    for (qsizetype n = 1; n <= s.typed.size(); ++n) {
        const int row = entryFor(box, s.typed.left(n));
        s.found = row >= 0;
        show(box, s.found ? row : s.before);
    }
}

// A key pressed on the way to a capital, another letter or a Ctrl key. Alt is none: it is the
// menu's key, and with a letter a command's.
bool onTheWay(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

class ListSearchKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* box = qobject_cast<QComboBox*>(watched);
            return box && box == QApplication::focusWidget() && isProgramForm(box) && searchListByKey(box, static_cast<QKeyEvent*>(event));
        }
        case QEvent::FocusOut:
        case QEvent::Hide:
            if (watched == search().box)
                endListSearch();
            return false;
        case QEvent::MouseButtonPress:
            if (search().box)
                endListSearch();
            return false;
        case QEvent::Polish:
            if (qobject_cast<QComboBox*>(watched))
                watched->setProperty(kSearched, true);
            return false;
        default:
            return false;
        }
    }
};

} // namespace

QObject* listSearchKeys()
{
    static QPointer<ListSearchKeys> filter;
    if (!filter)
        filter = new ListSearchKeys(qApp);
    return filter;
}

void searchListsOf(QWidget* window)
{
    for (QComboBox* box : window->findChildren<QComboBox*>())
        if (!box->property(kSearched).toBool()) {
            box->installEventFilter(listSearchKeys());
            box->setProperty(kSearched, true);
        }
}

void endListSearchBefore(const QObject* watched, const QEvent* event)
{
    const Search& s = search();
    if (!s.box)
        return;
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool backspace = key->key() == Qt::Key_Backspace && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!onTheWay(key) && !backspace && !KeyTypesText(key))
            endListSearch();
    } else if (event->type() == QEvent::Close && watched->isWidgetType()) {
        if (static_cast<const QWidget*>(watched)->isAncestorOf(s.box))
            endListSearch();
    }
}

bool listSearchGoing(const QComboBox* box)
{
    return going(search(), box);
}

void endListSearch()
{
    Search& s = search();
    s.pause->stop();
    const QPointer<QComboBox> box = std::exchange(s.box, nullptr);
    s.typed.clear();
    // The window chose an entry itself meanwhile: the typed one is dropped.
    if (!box || box->currentIndex() != s.shown)
        return;
    if (!s.found)
        show(box, s.before);
    const int row = box->currentIndex();
    if (row == s.before)
        return;
    const QString entry = box->itemText(row);
    const bool otherText = s.before < 0 || box->itemText(s.before) != entry;
    Q_EMIT box->currentIndexChanged(row);
    if (box && otherText)
        Q_EMIT box->currentTextChanged(entry);
    if (box)
        Q_EMIT box->activated(row);
    if (box)
        Q_EMIT box->textActivated(entry);
}

bool searchListByKey(QComboBox* box, const QKeyEvent* key)
{
    if (!box || box->isEditable())
        return false;
    Search& s = search();
    const bool here = going(s, box);
    if (key->key() == Qt::Key_Backspace && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!here)
            return false;
        s.typed.chop(1);
        s.pause->start(QApplication::keyboardInputInterval());
        seek(box, s);
        return true;
    }
    if (onTheWay(key))
        return false;
    if (!KeyTypesText(key)) {
        // A key that is no search ends it, then acts as in Qt.
        if (s.box)
            endListSearch();
        return false;
    }
    const QString text = key->text();
    if (!here) {
        if (s.box)
            endListSearch();
        if (text == QLatin1String(" "))
            return false; // Qt opens the list
        s.box = box;
        s.typed.clear();
        s.before = box->currentIndex();
        s.shown = s.before;
        s.found = true;
    }
    s.typed += text;
    s.pause->start(QApplication::keyboardInputInterval());
    const int row = entryFor(box, s.typed);
    s.found = row >= 0;
    show(box, s.found ? row : s.before);
    return true;
}

void onWholeChoice(QComboBox* box, std::function<void()> act)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, box, std::move(act));
}


} // namespace vnx::ui
