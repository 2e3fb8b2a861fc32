#pragma once
// The skin: a skin file (*.skn) is a Qt style sheet whose leading comment names the caption,
// caption-text and header colours. The skin paints only the kinds of controls it is told to;
// the style sheet it hands out holds just the rules for those kinds.
#include <QColor>
#include <QFlags>
#include <QString>

namespace vnx {

enum class SkinKind : unsigned {
    PopupMenu = 1u << 0,
    ToolBar = 1u << 1,
    ControlBar = 1u << 2,
    ComboBox = 1u << 3,
    CheckBox = 1u << 4,
    RadioButton = 1u << 5,
    ProgressBar = 1u << 6,
    ScrollBar = 1u << 7,
    Edit = 1u << 8,
    Button = 1u << 9,
    BitmapButton = 1u << 10,
    SpeedButton = 1u << 11,
    Panel = 1u << 12,
    GroupBox = 1u << 13,
    StatusBar = 1u << 14,
    TabControl = 1u << 15,
    SystemMenu = 1u << 16,
    MainMenu = 1u << 17,
    TitleBar = 1u << 18,
};
Q_DECLARE_FLAGS(SkinKinds, SkinKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(SkinKinds)

// The kinds the main window lets the skin paint; the menu bar and title bar only when the
// skin is not kept off the title bar.
SkinKinds standardSkinKinds(bool offTitleBar);
// The text of a disabled menu entry where a skin colours its menus: the standard look's.
QColor disabledMenuText();

class Skin {
public:
    // Reads a skin file; false (and the skin left as it was) when it cannot be read.
    bool load(const QString& fileName);
    // Takes the text of a skin file.
    void parse(const QString& text);

    bool isLoaded() const { return m_loaded; }
    QString fileName() const { return m_fileName; }
    QString name() const { return m_name; }
    QColor captionColor() const { return m_caption; }
    QColor captionTextColor() const { return m_captionText; }
    QColor headerColor() const { return m_header; }
    // The full style sheet of the file.
    QString styleSheet() const { return m_styleSheet; }

    // The style sheet reduced to the rules that paint the given kinds. Rules of kinds the
    // skin never paints (menu items, spin edits, track bars) are always left out; rules for
    // the window itself and for widgets of no kind are always kept.
    QString styleSheetFor(SkinKinds kinds) const;

private:
    bool m_loaded = false;
    QString m_fileName;
    QString m_name;
    QColor m_caption{0, 0, 128};
    QColor m_captionText{255, 255, 255};
    QColor m_header{192, 192, 192};
    QString m_styleSheet;
};

} // namespace vnx
