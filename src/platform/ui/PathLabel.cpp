#include "platform/ui/PathLabel.h"

#include <QEvent>
#include <QLabel>

namespace vnx::ui {

namespace {

const char* const kPath = "vnxPath";

void elide(QLabel* label)
{
    const QString path = shownPath(label);
    const int room = label->contentsRect().width() - 2 * label->margin() - std::max(label->indent(), 0);
    const QFontMetrics fm = label->fontMetrics();
    // Measured as the label measures its text, which may take a pixel more than the advance.
    auto width = [&fm](const QString& t) { return fm.boundingRect(QRect(), Qt::TextSingleLine, t).width(); };
    QString text = path;
    for (int w = room; width(text) > room && w > 0; --w)
        text = fm.elidedText(path, Qt::ElideMiddle, w);
    if (label->text() != text)
        label->setText(text);
}

// Shortens the path again whenever the label's room or font changes.
class PathElider : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::ContentsRectChange:
            elide(static_cast<QLabel*>(watched));
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void showPath(QLabel* label, const QString& path)
{
    if (!label->findChild<PathElider*>(QString(), Qt::FindDirectChildrenOnly)) {
        label->installEventFilter(new PathElider(label));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        // The layout's room, never the path's length, sets the width.
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        label->setSizePolicy(policy);
    }
    label->setProperty(kPath, path);
    label->setToolTip(path);
    // Never the whole path as the text: whatever measures the label before its next resize (a
    // scrolling page kept as wide as its content) would take the path's length.
    elide(label);
}

QString shownPath(const QLabel* label)
{
    return label->property(kPath).toString();
}

} // namespace vnx::ui
