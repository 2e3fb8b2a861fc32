#include "platform/ui/VerticalScroll.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace vnx::ui {

namespace {

// Qt brings a widget's layout up to date only while the widget is shown. Inside a page or panel
// that is hidden (a tab not in front, a panel a command shows), a layout that changed stays
// pending, and the layout around its widget keeps that widget's minimum from before (a look's
// paddings, a row of buttons before it wrapped). The page's minimum read then is stale, and kept
// as the area's width it outlasts the change. So the pending layouts are settled, innermost first.
void settleHiddenLayouts(QWidget* page)
{
    const QList<QWidget*> inner = page->findChildren<QWidget*>();
    for (auto it = inner.crbegin(); it != inner.crend(); ++it)
        if (QLayout* l = (*it)->layout(); l && !(*it)->isVisible() && (*it)->window() == page->window())
            l->activate();
}

// Room around the column for the style's focus mark, which a frameless area would not show.
constexpr int kMarkRoom = 2;
class MarkedArea : public QScrollArea {
public:
    explicit MarkedArea(QWidget* parent) : QScrollArea(parent) { setViewportMargins(kMarkRoom, kMarkRoom, kMarkRoom, kMarkRoom); }
};

class WidthKeeper : public QObject {
public:
    explicit WidthKeeper(QScrollArea* area)
        : QObject(area)
        , m_area(area)
        , m_page(area->widget())
    {
    }
    void fit()
    {
        QWidget* page = m_area->widget();
        if (!page)
            return;
        settleHiddenLayouts(page);
        const int width = page->minimumSizeHint().width() + 2 * m_area->frameWidth() + 2 * kMarkRoom +
                          m_area->verticalScrollBar()->sizeHint().width();
        if (m_area->minimumWidth() != width)
            m_area->setMinimumWidth(width);
    }
    // The page and what it holds and will hold: a layout inside that changes while hidden tells
    // the page nothing, so it tells the keeper.
    void watchInside(QWidget* w)
    {
        w->installEventFilter(this);
        for (QWidget* c : w->findChildren<QWidget*>())
            c->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded && watched != m_area) {
            if (QObject* child = static_cast<QChildEvent*>(e)->child(); child->isWidgetType())
                watchInside(static_cast<QWidget*>(child));
        } else if (watched == m_page && e->type() == QEvent::Resize) {
            followPageLater();
        } else if (watched == m_area || watched == m_page) {
            switch (e->type()) {
            case QEvent::LayoutRequest:
            case QEvent::StyleChange:
            case QEvent::FontChange:
            case QEvent::Show:
                fit();
                break;
            default:
                break;
            }
        } else if (e->type() == QEvent::LayoutRequest && !static_cast<QWidget*>(watched)->isVisible()) {
            fit();
        }
        return QObject::eventFilter(watched, e);
    }

private:
    // A page sized while hidden hears its pending size when it is drawn or shown; if the area
    // then sets its height anew (the content changed meanwhile), Qt drops that second resize and
    // the page's layout stays at the old height, its last row cut. So the layout is made to
    // follow the page once the resize is through.
    void followPageLater()
    {
        if (m_followQueued)
            return;
        m_followQueued = true;
        QMetaObject::invokeMethod(this, [this] {
            m_followQueued = false;
            QWidget* page = m_area->widget();
            QLayout* l = page ? page->layout() : nullptr;
            if (!l || l->geometry().isNull())
                return; // not laid out yet: its activation takes the page as it is
            const QRect r = page->testAttribute(Qt::WA_LayoutOnEntireRect) ? page->rect() : page->contentsRect();
            if (l->geometry() != r)
                l->setGeometry(r);
        }, Qt::QueuedConnection);
    }

    QScrollArea* m_area;
    QWidget* m_page; // the area's page, compared only: events come also while the area goes
    bool m_followQueued = false;
};

} // namespace

void scrollVerticallyOnly(QScrollArea* area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* keeper = new WidthKeeper(area);
    if (QWidget* page = area->widget())
        keeper->watchInside(page);
    area->installEventFilter(keeper);
    keeper->fit();
}

QScrollArea* scrollColumn(QBoxLayout* column)
{
    auto* outer = qobject_cast<QBoxLayout*>(column->parent());
    if (!outer)
        return nullptr;
    const int at = outer->indexOf(column);
    const int stretch = outer->stretch(at);
    outer->removeItem(column);
    column->setParent(nullptr);
    // Made inside the window, so the column's controls keep their places in the Tab order.
    QWidget* window = outer->parentWidget();
    auto* area = new MarkedArea(window);
    auto* page = new QWidget(area);
    page->setLayout(column);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    outer->insertWidget(at, area, stretch);
    // The area itself, new at the chain's end, comes right before them.
    for (QWidget* w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
            QWidget* before = w->previousInFocusChain();
            while (before != area && (before->focusPolicy() == Qt::NoFocus || page->isAncestorOf(before)))
                before = before->previousInFocusChain();
            if (before != area)
                QWidget::setTabOrder(before, area);
            break;
        }
    }
    scrollVerticallyOnly(area);
    return area;
}

} // namespace vnx::ui
