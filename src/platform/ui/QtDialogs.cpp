#include "platform/ui/QtDialogs.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vnx::ui {

Answer QtDialogs::show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title)
{
    // Answered, the keys go back to the control the box came from, not to whatever the window
    // manager or a panel closing after it gives the focus to.
    const QPointer<QWidget> from = QApplication::focusWidget();
    const QPointer<QWidget> over = QApplication::activeWindow();
    QMessageBox box(over);
    if (!over) {
        // No window of the program behind it (a refusal at start, another program in front):
        // the box must be answered, so it comes to the front with the keys instead of waiting
        // behind the other program's windows.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        QTimer::singleShot(0, &box, [&box] {
            box.raise();
            box.activateWindow();
        });
    }
    box.setWindowTitle(title.isEmpty() ? standardTitle(kind) : title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    switch (kind) {
    case MsgKind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgKind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgKind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgKind::Question:
        box.setIcon(QMessageBox::Question);
        break;
    }
    struct B {
        Answer a;
        const char* text;
        QMessageBox::ButtonRole role;
    };
    std::vector<B> set;
    switch (buttons) {
    case Buttons::Ok:
        set = {{Answer::Ok, "OK", QMessageBox::AcceptRole}};
        break;
    case Buttons::YesNo:
        set = {{Answer::Yes, "&Ja", QMessageBox::YesRole}, {Answer::No, "&Nein", QMessageBox::NoRole}};
        break;
    case Buttons::YesNoCancel:
        set = {{Answer::Yes, "&Ja", QMessageBox::YesRole},
               {Answer::No, "&Nein", QMessageBox::NoRole},
               {Answer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    case Buttons::OkCancel:
        set = {{Answer::Ok, "OK", QMessageBox::AcceptRole}, {Answer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    case Buttons::RetryCancel:
        set = {{Answer::Retry, "&Wiederholen", QMessageBox::AcceptRole}, {Answer::Cancel, "Abbrechen", QMessageBox::RejectRole}};
        break;
    }
    // Escape and the title bar's close give the "no" side of the box.
    const Answer escape = buttons == Buttons::Ok ? Answer::Ok : buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    std::vector<std::pair<QAbstractButton*, Answer>> map;
    for (const B& b : set) {
        QPushButton* btn = box.addButton(QString::fromUtf8(b.text), b.role);
        map.emplace_back(btn, b.a);
        // The box opens with the focus on the default answer; Enter gives it.
        if (b.a == defaultAnswer)
            box.setDefaultButton(btn);
        if (b.a == escape)
            box.setEscapeButton(btn);
    }
    box.exec();
    keysBackAfterClose(over, from);
    for (const auto& [btn, a] : map)
        if (box.clickedButton() == btn)
            return a;
    return escape;
}

} // namespace vnx::ui
