#include "platform/ui/PathLabel.h"

#include <algorithm>

#include <QEvent>
#include <QLabel>

namespace vnx::ui {

namespace {

const char* const kPath = "vnxPath";
const char* const kMode = "vnxElideMode";

void elide(QLabel* label)
{
    const QString path = shownPath(label);
    const QFontMetrics fm = label->fontMetrics();
    // The room the label asks for beside its text: a framed label set to a side indents it by
    // half an "x" unless told otherwise, but its size hint takes a whole one; the text fits that hint.
    const int margins = 2 * label->margin();
    int indent = label->indent() >= 0 ? label->indent() : label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) - margins : 0;
    if (!(label->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
        indent = 0;
    const int beside = margins + std::max(indent, 0);
    const int room = label->contentsRect().width() - beside;
    // Measured as the label measures its text, which may take a pixel more than the advance.
    auto width = [&fm](const QString& t) { return fm.boundingRect(QRect(), Qt::TextSingleLine, t).width(); };
    QString text = path;
    for (int w = room; width(text) > room && w > 0; --w)
        text = fm.elidedText(path, Qt::TextElideMode(label->property(kMode).toInt()), w);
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

void showElided(QLabel* label, const QString& text, Qt::TextElideMode mode)
{
    if (!label->findChild<PathElider*>(QString(), Qt::FindDirectChildrenOnly)) {
        label->installEventFilter(new PathElider(label));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
        // The layout's room, never the text's length, sets the width.
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        label->setSizePolicy(policy);
    }
    label->setProperty(kMode, int(mode));
    label->setProperty(kPath, text);
    label->setToolTip(text);
    // Never the whole text as the text: whatever measures the label before its next resize (a
    // scrolling page kept as wide as its content) would take its length.
    elide(label);
}

} // namespace

void showPath(QLabel* label, const QString& path)
{
    showElided(label, path, Qt::ElideMiddle);
}

void showName(QLabel* label, const QString& name)
{
    showElided(label, name, Qt::ElideRight);
}

QString shownPath(const QLabel* label)
{
    return label->property(kPath).toString();
}

} // namespace vnx::ui
