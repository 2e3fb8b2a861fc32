/*
 * Routes each message box through one process-wide service pointer. The helper methods turn a
 * message into a single show() call with fixed buttons and a default, and the installed object
 * decides what happens. The scripted service records boxes and takes answers from a queue, and its
 * scoped form swaps the pointer in its constructor and back in its destructor, so nested scopes
 * must end in reverse order.
 */
#include "platform/Dialogs.h"

namespace vnx {

namespace {
// Without an installed service nothing may block: answer with the default.
class SilentDialogs : public Dialogs {
public:
    Answer show(MsgKind, const QString&, Buttons, Answer def, const QString&) override { return def; }
};

Dialogs*& current()
{
    static SilentDialogs silent;
    static Dialogs* d = &silent;
    return d;
}
} // namespace

Dialogs& dialogs()
{
    return *current();
}

void setDialogs(Dialogs* d)
{
    // Initialised on the first call only, before the assignment below, so it holds the silent
    // service; null therefore brings back silence and dialogs() always has an object.
    static Dialogs* fallback = current();
    current() = d ? d : fallback;
}

QString Dialogs::standardTitle(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Error:
        return QStringLiteral("Fehler");
    case MsgKind::Warning:
        return QStringLiteral("Warnung");
    case MsgKind::Information:
        return QStringLiteral("Information");
    case MsgKind::Question:
        return QStringLiteral("Bestätigen");
    }
    return {};
}

void Dialogs::error(const QString& text, const QString& title)
{
    show(MsgKind::Error, text, Buttons::Ok, Answer::Ok, title);
}

void Dialogs::warning(const QString& text, const QString& title)
{
    show(MsgKind::Warning, text, Buttons::Ok, Answer::Ok, title);
}

void Dialogs::information(const QString& text, const QString& title)
{
    show(MsgKind::Information, text, Buttons::Ok, Answer::Ok, title);
}

bool Dialogs::question(const QString& text, bool defaultYes, const QString& title)
{
    // With the silent service this returns defaultYes unchanged, so the default decides unattended
    // runs.
    return show(MsgKind::Question, text, Buttons::YesNo, defaultYes ? Answer::Yes : Answer::No, title) == Answer::Yes;
}

bool Dialogs::warningQuestion(const QString& text, bool defaultYes, const QString& title)
{
    return show(MsgKind::Warning, text, Buttons::YesNo, defaultYes ? Answer::Yes : Answer::No, title) == Answer::Yes;
}

Answer ScriptedDialogs::show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title)
{
    shown.push_back({kind, title.isEmpty() ? standardTitle(kind) : title, text, buttons, defaultAnswer});
    // An Ok box is recorded but takes nothing from the script: with No queued, an error followed
    // by a question gives No to the question.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (m_script.empty())
        return defaultAnswer;
    Answer a = m_script.front();
    m_script.pop_front();
    return a;
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const auto& s : shown)
        out << s.text;
    return out;
}

ScopedScriptedDialogs::ScopedScriptedDialogs() : m_previous(&dialogs())
{
    setDialogs(this);
}

ScopedScriptedDialogs::~ScopedScriptedDialogs()
{
    setDialogs(m_previous);
}

} // namespace vnx
