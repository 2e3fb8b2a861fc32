#pragma once
#include <QDate>
// Walking the program's windows for the window tests: every window of the openers table and
// the windows they open, and in each the states the user can bring up: every page of its tab
// widgets and page stacks, and each panel a command shows there.
#include <QAction>
#include <QDialog>
#include <QKeySequence>
#include <QTimer>
#include <QSqlDatabase>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QHash>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vnx::ui {
class TForm1;
}

namespace vnx::test {

// Panels and buttons that commands show in place; each is shown once on every page it lies on.
extern const QStringList kShownByCommands;
// Panels that float over their page: the command that shows them also places and sizes them, so
// the walk presses that command instead of showing the bare panel.
extern const QHash<QString, QString> kShownByButton;

// The window's widgets of a kind, each guarded: a check may run the event loop, which deletes
// the label of a tool-tip it showed.
template <typename T>
QList<QPointer<T>> guarded(QWidget* window)
{
    QList<QPointer<T>> out;
    for (T* w : window->findChildren<T*>())
        out << QPointer<T>(w);
    return out;
}

void settle();

// The window tests' division: six clubs with a played season, each with a player, a referee and
// a pitch in the master data; its plan number, not yet loaded.
int seedKeyboardDivision(const QSqlDatabase& master, const QSqlDatabase& division);
// The window tests' cup "Kreispokal" of that division's six clubs, every round on date and time
// (none where not given); its number.
int seedKeyboardCup(const QDate& date = {}, const QString& time = {});

// Runs check on the window as it is, on each page of its tab widgets and page stacks, and with
// each panel a command shows; where names the state ("<name> <pager> page <n> with <panel>").
void forEachState(QWidget* window, const QString& name, const std::function<void(const QString& where)>& check);

// A window as a test opens it, prepared as the program's forms are where they are shown; the
// master data window keeps its data module until it is freed.
struct WindowToOpen {
    QString name;
    std::function<std::shared_ptr<QDialog>()> open;
};
// Every window of the openers table, on parent.
std::vector<WindowToOpen> openersTableWindows(QWidget* parent);
// Windows that other windows open, whose only argument is their parent.
std::vector<WindowToOpen> windowsOpenedFromOtherWindows(QWidget* parent);
// Windows opened from other windows with arguments of their own, or opened maximised.
std::vector<WindowToOpen> windowsWithArguments(QWidget* parent);
// All three lists above, in that order.
std::vector<WindowToOpen> allWindows(QWidget* parent);

// A test's share of a long walk: every count-th window from index on, so that the shares spread
// the heavy windows alike and ctest runs them side by side.
struct Share {
    int index;
    int count;
    std::string name() const { return "Share" + std::to_string(index + 1) + "of" + std::to_string(count); }
};
std::vector<Share> shares(int count);
std::vector<WindowToOpen> shareOf(const std::vector<WindowToOpen>& windows, Share share);

// The main window as the window tests open it, after their data is seeded: every window opener
// set, and a window that opens another one after its first show (the text module's setup) gets
// no real modal loop. closeMainWindow frees it and gives the modal loop back.
std::unique_ptr<ui::TForm1> openMainWindow(const QString& programDir);
void closeMainWindow(std::unique_ptr<ui::TForm1>& main);

// The menu keys of the window: enabled commands' shortcuts with Ctrl or Alt, or a function key.
QList<std::pair<QAction*, QKeySequence>> menuKeys(QWidget* window);

// While it lives, a Qt dialog that a key or choice opens on its own (no program form) is closed
// at once, as "Abbrechen": the walks press keys that nobody answers.
class QtDialogCloser {
public:
    QtDialogCloser();
    void stop() { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace vnx::test
