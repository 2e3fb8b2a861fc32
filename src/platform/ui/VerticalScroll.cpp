#include "platform/ui/VerticalScroll.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace vnx::ui {

namespace {

class WidthKeeper : public QObject {
public:
    explicit WidthKeeper(QScrollArea* area)
        : QObject(area)
        , m_area(area)
    {
    }
    void fit()
    {
        QWidget* page = m_area->widget();
        if (!page)
            return;
        const int width = page->minimumSizeHint().width() + 2 * m_area->frameWidth() +
                          m_area->verticalScrollBar()->sizeHint().width();
        if (m_area->minimumWidth() != width)
            m_area->setMinimumWidth(width);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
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
        return QObject::eventFilter(watched, e);
    }

private:
    QScrollArea* m_area;
};

} // namespace

void scrollVerticallyOnly(QScrollArea* area)
{
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* keeper = new WidthKeeper(area);
    if (QWidget* page = area->widget())
        page->installEventFilter(keeper);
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
    auto* page = new QWidget;
    page->setLayout(column);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    outer->insertWidget(at, area, stretch);
    scrollVerticallyOnly(area);
    return area;
}

} // namespace vnx::ui
