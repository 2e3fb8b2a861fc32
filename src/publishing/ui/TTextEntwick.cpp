/*
 * Reads the plan named by Global().PassedPlanID for the position chart dialog and gives the base
 * class a function that puts a chart image at the document's caret.
 */
#include "publishing/ui/TTextEntwick.h"

#include "core/Global.h"
#include "platform/Dialogs.h"
#include "platform/db/Database.h"
#include "publishing/TextModule.h"

#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>

namespace vnx::ui {

namespace {

// Runs while the base class is being initialised, so PassedPlanID must be set before construction.
// A database error is shown and leaves an empty plan.
PositionChartPlan passedPlan()
{
    try {
        return ReadChartPlan(Global().PassedPlanID);
    } catch (const db::DbError& e) {
        dialogs().error(e.message());
        return {};
    }
}

TErgTabEntwick::InsertTarget insertInto(QTextEdit* document)
{
    // QPointer turns null when the document is destroyed, so a late call does nothing.
    return [target = QPointer<QTextEdit>(document)](const QImage& image) {
        if (!target)
            return;
        static int chartNo = 0;
        QTextCursor cursor = target->textCursor();
        cursor.beginEditBlock();
        InsertTextPicture(cursor, image, QStringLiteral("tabellenentwicklung%1.png").arg(++chartNo));
        cursor.insertBlock(); // the second empty line
        cursor.setCharFormat(TextCharFormat(TextFormat::Body));
        cursor.endEditBlock();
        target->setTextCursor(cursor);
    };
}

} // namespace

TTextEntwick::TTextEntwick(QTextEdit* document, QWidget* parent) : TErgTabEntwick(passedPlan(), 530, insertInto(document), parent)
{
    setObjectName(QStringLiteral("TTextEntwick"));
}

} // namespace vnx::ui
