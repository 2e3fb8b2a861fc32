#pragma once
// What the keyboard does in each window and state the window walk brings up, written out from
// the windows' forms and their documented behaviour: the Tab stops in order and, for each field
// Enter is tried in, where the focus goes.
#include <vector>

namespace vnx::test {

// A state may look different on an empty folder than on a division with data (a choice that
// appears with data, a command enabled by it).
enum class Folders { Both, Empty, Data };

// What the written keys ask that the program does not do yet: the test reports it without
// failing. Each goes once the program does it.
struct KnownFaults {
    // "field>target" entries of the written Enter targets.
    const char* enter = "";
    // The written Tab order is the reading order; the program's differs.
    bool tabOrder = false;
};

struct ExpectedKeys {
    const char* where;
    Folders folders;
    // The controls Tab reaches, from the one the state opens on (a panel's state: from where the
    // user was) round to the last; a part of a field is named "<field>/button".
    const char* tab;
    // "field>target": where Enter in the field puts the focus; "stays" keeps it in the field,
    // "box" shows the field's check, as leaving it by Tab does, and keeps the focus there.
    const char* enter;
    KnownFaults knownFaults = {};
};

const std::vector<ExpectedKeys>& expectedKeys();

// A command of a window that takes no Tab and shows no key of its own, and the control of the
// same window that does the same by keys.
struct KeyAlternative {
    const char* window;
    Folders folders;
    const char* command;
    // Takes Tab wherever the command shows.
    const char* alternative;
    // What the keys do there.
    const char* how;
};

const std::vector<KeyAlternative>& keyAlternatives();

} // namespace vnx::test
