#include "platform/ui/CloseQuestion.h"

#include "platform/Dialogs.h"
#include "platform/ui/RefusedValues.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

namespace vnx::ui {

namespace {

class ChangesHook : public QObject {
public:
    ChangesHook(QWidget* window, TypedChanges c) : QObject(window), changes(std::move(c)) {}
    TypedChanges changes;
};

ChangesHook* hookOf(const QWidget* window)
{
    for (QObject* o : window->children())
        if (auto* h = dynamic_cast<ChangesHook*>(o))
            return h;
    return nullptr;
}

} // namespace

void askBeforeClosingStores(QWidget* window, TypedChanges changes)
{
    if (ChangesHook* old = hookOf(window))
        delete old;
    new ChangesHook(window, std::move(changes));
}

bool closingStores(const QWidget* window)
{
    return hookOf(window) != nullptr;
}

namespace {

// The question Escape and a move ask when something typed would be stored: "Nein" drops the
// typing, "Abbrechen" puts the focus back where it was.
Answer askAboutTyped(QWidget* window, const TypedChanges& c)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    const QPointer<QWidget> guard = window;
    const Answer a = dialogs().show(MsgKind::Question, QStringLiteral("Änderungen speichern?"), Buttons::YesNoCancel, Answer::Yes, {});
    if (a == Answer::No && c.drop)
        c.drop();
    else if (a != Answer::Yes && a != Answer::No && guard && focus && focus->window() == window)
        focus->setFocus(Qt::OtherFocusReason);
    return a;
}

} // namespace

void closeByEscape(QWidget* window)
{
    ChangesHook* hook = hookOf(window);
    if (!hook) {
        window->close();
        return;
    }
    const TypedChanges& c = hook->changes;
    if (refusedFieldTold(window) || (c.valuesTaken && !c.valuesTaken()))
        return;
    if (!c.pending || !c.pending()) {
        window->close();
        return;
    }
    const QPointer<QWidget> guard = window;
    const Answer a = askAboutTyped(window, c);
    if ((a == Answer::Yes || a == Answer::No) && guard)
        window->close();
}

bool mayLeaveTyped(QWidget* window)
{
    ChangesHook* hook = hookOf(window);
    if (!hook || !hook->changes.pending || !hook->changes.pending())
        return true;
    const Answer a = askAboutTyped(window, hook->changes);
    return a == Answer::Yes || a == Answer::No;
}

namespace {

void addShown(const QWidget* w, QStringList& out)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        out << e->text();
    else if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        out << s->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        out << c->currentText();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        out << (b->isChecked() ? QStringLiteral("x") : QStringLiteral("-"));
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        out << p->toPlainText();
    else if (auto* t = qobject_cast<const QTextEdit*>(w))
        out << t->toPlainText();
    else if (auto* g = qobject_cast<const QTableWidget*>(w)) {
        out << QString::number(g->rowCount());
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem* i = g->item(r, c)) {
                    // Some grids mark a choice by the cell's colour alone.
                    const QVariant back = i->data(Qt::BackgroundRole);
                    out << (back.isValid() ? i->text() + QLatin1Char('|') + back.value<QBrush>().color().name() : i->text());
                } else
                    out << QString();
    }
}

} // namespace

QStringList shownValues(std::initializer_list<const QWidget*> areas)
{
    QStringList out;
    for (const QWidget* a : areas) {
        addShown(a, out);
        for (const QWidget* w : a->findChildren<QWidget*>())
            // A line edit inside a spin box or combo is told by its owner.
            if (!qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) && !qobject_cast<const QComboBox*>(w->parentWidget()))
                addShown(w, out);
    }
    return out;
}

} // namespace vnx::ui
