#pragma once
// Marks an entry field by its background and text colour, so that the mark shows under every
// skin (the skin's style sheet would hide a palette change).
#include <QColor>
#include <QString>

#include <initializer_list>

class QWidget;

namespace vnx::ui {

// A style sheet on the field itself. An invalid colour leaves that part as the skin paints it;
// both invalid clears the mark.
void SetFieldColours(QWidget* w, const QColor& base, const QColor& text = {});

// Many marked fields in one container (the rows of a results window): one style sheet on the
// container holds a rule per mark, and each field names its mark in a property, so no field
// carries a style sheet of its own. A rule reaches the field and its inner line edit (a spin or
// combo box), as a style sheet on the field itself does, so a mark looks as with SetFieldColours.
// Marks reach labels, line edits, spin boxes and combo boxes.
struct FieldMark {
    const char* name;
    QColor base;
    QColor text; // invalid: the skin's
};
void InstallFieldMarks(QWidget* container, std::initializer_list<FieldMark> marks);
// Gives a field of that container one of its marks (nullptr or "": none). A field that is
// already shown is polished again; a new one takes its mark with its first polish.
void SetFieldMark(QWidget* field, const char* mark);
// The mark a field carries ("" for none).
QString FieldMarkOf(const QWidget* field);

} // namespace vnx::ui
