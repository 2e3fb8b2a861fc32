#include "core/ui/TqelEdit.h"

TqelEdit::TqelEdit(QWidget* parent)
    : ValueField(parent)
{
    applyAlignment();
}

void TqelEdit::setAlignment(TAlignment a)
{
    if (a == m_alignment)
        return;
    m_alignment = a;
    applyAlignment();
}

void TqelEdit::applyAlignment()
{
    // The line edit's own painting places the text: left margin, right edge one pixel inside the
    // right margin, centred on the client width, and it honours the password character.
    Qt::Alignment h = Qt::AlignLeft;
    if (!m_focused && m_alignment == taRightJustify)
        h = Qt::AlignRight;
    else if (!m_focused && m_alignment == taCenter)
        h = Qt::AlignHCenter;
    QLineEdit::setAlignment(h | Qt::AlignVCenter);
}

void TqelEdit::focusInEvent(QFocusEvent* e)
{
    m_focused = true;
    applyAlignment();
    QLineEdit::focusInEvent(e);
}

void TqelEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    m_focused = false;
    applyAlignment();
    update();
}
