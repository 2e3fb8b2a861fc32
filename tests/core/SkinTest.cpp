/*
 * Checks skin files from the text up to painted pixels. Skin parses a style sheet, takes title
 * colours from its opening comment and hands out only the rules for the requested kinds of widget;
 * ui::SkinData applies a file to the running application and takes the look away again when it is
 * destroyed. The first tests compare text, the later ones render widgets into images under each
 * shipped skin. In those a SkinData has to be created before the widgets and live until they are
 * grabbed.
 */
#include "common/Looks.h"
#include "common/ProgramFolder.h"
#include "core/Skin.h"
#include "core/ui/SkinData.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QMenu>
#include <QPushButton>

using namespace vnx;

TEST(Skin, ReadsItsColoursFromTheOpeningComment)
{
    Skin s;
    s.parse("/* VORNIX 4 PLUS - Design\n"
            "Name: Probe\n"
            "CaptionColor: #102030\n"
            "captiontextcolor: #FFFFFF\n"
            "HeaderColor: keine Farbe\n"
            "*/\nQDialog { background-color: red; }\n");
    EXPECT_EQ(s.name(), "Probe");
    EXPECT_EQ(s.captionColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(s.captionTextColor(), QColor(Qt::white));
    // Compared with a fresh Skin rather than a fixed colour, so the check still holds if the
    // default changes.
    EXPECT_EQ(s.headerColor(), Skin().headerColor()); // unreadable: the default stays

    // Here the comment follows a rule and is not the opening one, so its colour line has no
    // effect.
    Skin plain;
    plain.parse("QDialog { color: blue; } /* CaptionColor: #FF0000 */");
    EXPECT_EQ(plain.captionColor(), Skin().captionColor());
}

// Filtering works on single selectors: from "QLineEdit, QSpinBox" only QLineEdit is kept, with the
// declarations unchanged. A rule without a remaining selector is dropped, as with QSlider::groove.
TEST(Skin, StyleSheetHoldsOnlyTheKindsItPaints)
{
    Skin s;
    s.parse("/* a */\n"
            "QMainWindow, QDialog { background-color: rgb(213, 213, 255); }\n"
            "QPushButton:hover { color: navy; }\n"
            "QLineEdit, QSpinBox { border: 1px solid gray; }\n"
            "QMenu { background: white; }\n"
            "QMenu::item:selected { background: blue; }\n"
            "QMenuBar { background: silver; }\n"
            "QSlider::groove { height: 4px; }\n"
            "QComboBox QAbstractItemView { color: green; }\n"
            ".QFrame { border: 1px solid gray; }\n"
            "QLabel#Titel { font-weight: bold; }\n");
    // The argument true leaves the menu bar out and false includes it. The whole text is compared,
    // so the order of the rules and the line ends count as well.
    const QString off = s.styleSheetFor(standardSkinKinds(true));
    EXPECT_EQ(off, "QMainWindow, QDialog { background-color: rgb(213, 213, 255); }\n"
                   "QPushButton:hover { color: navy; }\n"
                   "QLineEdit { border: 1px solid gray; }\n"
                   "QMenu { background: white; }\n"
                   "QComboBox QAbstractItemView { color: green; }\n"
                   ".QFrame { border: 1px solid gray; }\n"
                   "QLabel#Titel { font-weight: bold; }\n"
                   "QMenu::item:disabled { color: " + disabledMenuText().name() + "; }");
    // On the title bar the menu bar is painted too, its items still not: only a disabled item
    // keeps the standard look's grey against the menu's own colour.
    const QString on = s.styleSheetFor(standardSkinKinds(false));
    EXPECT_TRUE(on.contains("QMenuBar { background: silver; }"));
    // The two are the added rules for disabled items, one for QMenu and one for QMenuBar. The
    // skin's own QMenu::item:selected rule would make it three.
    EXPECT_EQ(on.count("::item"), 2);
    EXPECT_TRUE(on.contains("QMenuBar::item:disabled { color: " + disabledMenuText().name() + "; }"));
    // Without buttons and combo boxes their rules go.
    const QString few = s.styleSheetFor(SkinKind::Edit | SkinKind::Panel);
    EXPECT_FALSE(few.contains("QPushButton"));
    EXPECT_FALSE(few.contains("QComboBox"));
    EXPECT_TRUE(few.contains("QLineEdit"));
}

class ShippedSkins : public test::ProgramFolderTest {};

TEST_F(ShippedSkins, EveryShippedSkinParsesAndPaintsTheWindows)
{
    const QDir dir(test::shippedBinDir() + "/Skin");
    const QStringList files = dir.entryList({"*.skn"}, QDir::Files);
    ASSERT_GE(files.size(), 3);
    ASSERT_TRUE(files.contains("mxskin24.skn"));
    // The message handler is a plain function pointer, so its lambda cannot capture and needs a
    // static list. A static keeps its content when the test is repeated in one process, hence the
    // clear().
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        warnings << m;
    });
    // Each round destroys its SkinData at the end, so the next skin starts from an application
    // without a style sheet.
    for (const QString& f : files) {
        ui::SkinData skin;
        ASSERT_TRUE(skin.setSkinFile(dir.filePath(f))) << f.toStdString();
        EXPECT_TRUE(skin.captionColor().isValid());
        QDialog dlg;
        dlg.resize(60, 40);
        auto* b = new QPushButton("OK", &dlg);
        // The button is moved away from the corner so that pixel (2, 2), read below, shows the
        // dialog's own background.
        b->move(30, 10);
        const QImage img = dlg.grab().toImage();
        if (f == "mxskin24.skn")
            EXPECT_EQ(img.pixelColor(2, 2), QColor(213, 213, 255));
    }
    qInstallMessageHandler(previous);
    // Qt reports a style sheet it cannot parse only as a warning and carries on, so the collected
    // messages are the way to notice a broken skin.
    EXPECT_TRUE(warnings.filter("style", Qt::CaseInsensitive).isEmpty()) << warnings.join('\n').toStdString();
    EXPECT_TRUE(qApp->styleSheet().isEmpty()); // a skin that goes takes its look along
}

// The item the keyboard highlights in a menu stands out from the others and shows its text,
// under every shipped skin and without one.
TEST_F(ShippedSkins, HighlightedMenuItemShowsUnderEverySkin)
{
    for (const QString& look : test::shippedLooks()) {
        SCOPED_TRACE(look.toStdString());
        ui::SkinData skin;
        if (!look.isEmpty())
            ASSERT_TRUE(skin.setSkinFile(look));
        QMenu menu;
        menu.addAction(QStringLiteral("Vereine"));
        QAction* hit = menu.addAction(QStringLiteral("Schiedsrichter"));
        // popup() returns at once, whereas exec() would wait for the user. The menu is grabbed
        // while it is still open and its item active.
        menu.popup(QPoint(0, 0));
        menu.setActiveAction(hit);
        const QImage img = menu.grab().toImage();
        menu.close();
        // The colours of an item's row: the commonest is its background, the rest its text.
        const auto colours = [&](QAction* a) {
            QMap<QRgb, int> n;
            // Two pixels are cut off on each side so that a frame around the item does not count
            // as background or text.
            const QRect r = menu.actionGeometry(a).adjusted(2, 2, -2, -2);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++n[img.pixel(x, y)];
            return n;
        };
        const auto background = [](const QMap<QRgb, int>& n) {
            // value() gives 0 for a colour not in the map, so the first entry replaces the start
            // value. On a tie the colour with the lower key stays.
            QRgb best = 0;
            for (auto it = n.cbegin(); it != n.cend(); ++it)
                if (it.value() > n.value(best))
                    best = it.key();
            return best;
        };
        const QMap<QRgb, int> on = colours(hit), off = colours(menu.actions().first());
        const QRgb onBack = background(on);
        EXPECT_NE(onBack, background(off)) << "the highlight does not show";
        // Only pixels more than 60 grey levels from the background count as text. On a background
        // of grey 200 they must be darker than 140, so faint edges of the letters do not help an
        // unreadable text to pass.
        int text = 0;
        for (auto it = on.cbegin(); it != on.cend(); ++it)
            if (qGray(it.key()) < qGray(onBack) - 60 || qGray(it.key()) > qGray(onBack) + 60)
                text += it.value();
        EXPECT_GT(text, 20) << "the highlighted item's text does not show";
    }
}

TEST(SkinData, UnreadableFileKeepsTheLook)
{
    ui::SkinData skin;
    // The constructor alone registers the object as the current instance, before any file is
    // loaded.
    EXPECT_EQ(ui::SkinData::instance(), &skin);
    EXPECT_FALSE(skin.setSkinFile("/gibt/es/nicht.skn"));
    EXPECT_FALSE(skin.isActive());
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// A button that stays down (one kind of several) looks down under every skin, not only while
// the mouse presses it.
TEST_F(ShippedSkins, ADownButtonShowsUnderEverySkin)
{
    for (const QString& look : test::shippedLooks()) {
        SCOPED_TRACE(look.toStdString());
        ui::SkinData skin;
        if (!look.isEmpty())
            ASSERT_TRUE(skin.setSkinFile(look));
        QDialog dlg;
        // Both buttons are declared after the dialog and so are destroyed before it. In the
        // opposite order the dialog would delete its children while they still live on the stack.
        QPushButton up(QStringLiteral("Stammdaten"), &dlg), down(QStringLiteral("Stammdaten"), &dlg);
        // Caption, size and focus policy are the same for both, so the checked state is the only
        // difference left. Without NoFocus a focus frame on one of them could make the images
        // differ by itself.
        for (QPushButton* b : {&up, &down}) {
            b->setCheckable(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->resize(120, 24);
        }
        down.move(0, 30);
        down.setChecked(true);
        EXPECT_NE(up.grab().toImage(), down.grab().toImage());
    }
}
