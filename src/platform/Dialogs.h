#pragma once
// The message-box service. Windows and logic report through it; the program installs the
// widget implementation, tests a scripted one that answers and records.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace vnx {

enum class MsgKind { Error, Warning, Information, Question };
enum class Answer { Yes, No, Ok, Cancel, Retry };

// Button sets: the answers a box offers.
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, RetryCancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Shows one box; title empty = the standard title of its kind.
    virtual Answer show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title) = 0;

    void error(const QString& text, const QString& title = {});
    void warning(const QString& text, const QString& title = {});
    void information(const QString& text, const QString& title = {});
    // Yes/No question; true = "Ja". defaultYes names the button that Enter presses.
    bool question(const QString& text, bool defaultYes, const QString& title = {});
    // Yes/No with the warning icon (the "VORSICHT" questions).
    bool warningQuestion(const QString& text, bool defaultYes, const QString& title = {});

    static QString standardTitle(MsgKind kind);
};

Dialogs& dialogs();
// Installs the service; the program and the tests own the object.
void setDialogs(Dialogs* d);

// Answers from a script and records every box shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        MsgKind kind;
        QString title;
        QString text;
        Buttons buttons;
        Answer defaultAnswer;
    };

    Answer show(MsgKind kind, const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title) override;

    // Answers taken in order by the next boxes that ask; when the script is empty the
    // default answer is taken.
    void answer(Answer a) { m_script.push_back(a); }
    void clear()
    {
        shown.clear();
        m_script.clear();
    }
    QStringList texts() const;
    std::vector<Shown> shown;

private:
    std::deque<Answer> m_script;
};

// Installs a ScriptedDialogs for its lifetime and puts the previous service back.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs() override;

private:
    Dialogs* m_previous;
};

} // namespace vnx
