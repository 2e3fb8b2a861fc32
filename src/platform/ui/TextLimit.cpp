#include "platform/ui/TextLimit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace vnx::ui {

void limitText(QPlainTextEdit* edit, int most)
{
    // Where the last change put its characters; the cut waits for the change to be complete.
    struct Change {
        int position = 0;
        int added = 0;
    };
    auto last = std::make_shared<Change>();
    QObject::connect(edit->document(), &QTextDocument::contentsChange, edit,
                     [last](int position, int, int added) { *last = {position, added}; });
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, most, last] {
        const int over = int(edit->toPlainText().size()) - most;
        if (over <= 0)
            return;
        // The characters that went in last, from their end; a text set longer loses its end.
        const int end = last->added > 0 ? last->position + last->added : int(edit->toPlainText().size());
        const int cut = last->added > 0 ? std::min(over, last->added) : over;
        *last = {};
        QTextCursor c(edit->document());
        c.setPosition(end - cut);
        c.setPosition(end, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
}

} // namespace vnx::ui
