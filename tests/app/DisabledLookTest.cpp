// A control the user cannot use looks so in every look: each kind of input control and a push
// button, grabbed enabled and disabled with the same text, differ in their background or text,
// and the disabled text is never the enabled text's colour.
#include "common/Looks.h"
#include "core/ui/SkinData.h"
#include "platform/ui/MonthCalendar.h"
#include "platform/ui/ValueField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace vnx;

namespace {

// A colour step the eye sees at once in text: that of Qt's disabled grey from black is far more.
constexpr int kTextStep = 40;
// A background step that shows beside the window (the plain look greys a field by about 16).
constexpr int kBackgroundStep = 12;

int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

struct Colours {
    QRgb background; // the most frequent colour inside the frame
    QRgb text;       // the one farthest from it: the core of a letter
};

// Of the whole widget, or of one part of it (a menu's entry).
Colours coloursOf(QWidget* w, const QRect& part = QRect(QPoint(0, 0), QSize(-1, -1)))
{
    const QImage img = w->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
    const int margin = part.isValid() ? 1 : 4;
    const QRect inner = QRect(QPoint(0, 0), img.size() / img.devicePixelRatio()).adjusted(margin, margin, -margin, -margin);
    QHash<QRgb, int> count;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            count[img.pixel(x, y)]++;
    Colours c{0, 0};
    int most = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            c.background = it.key();
        }
    int far = -1;
    for (auto it = count.cbegin(); it != count.cend(); ++it)
        if (distance(it.key(), c.background) > far) {
            far = distance(it.key(), c.background);
            c.text = it.key();
        }
    return c;
}

struct Kind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
};

// Text that fills the field, so its letters are measured rather than a frame.
const QString kText = QStringLiteral("88 WMH");

const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> k{
        {"line edit", [](QWidget* p) { return new QLineEdit(kText, p); }},
        {"value field", [](QWidget* p) { auto* f = new ui::ValueField(p); f->setText(kText); return f; }},
        {"time field", [](QWidget* p) { auto* f = new TimeField(p); f->setText(QStringLiteral("18:00")); return f; }},
        {"date field", [](QWidget* p) { auto* f = new OptionalDateEdit(p); f->setDate(QDate(2026, 8, 18)); return f->lineEdit(); }},
        {"combo box", [](QWidget* p) { auto* b = new QComboBox(p); b->addItem(kText); return b; }},
        {"editable combo box", [](QWidget* p) { auto* b = new QComboBox(p); b->setEditable(true); b->addItem(kText); return b; }},
        {"spin box", [](QWidget* p) { auto* s = new QSpinBox(p); s->setRange(0, 99999); s->setValue(88888); return s; }},
        {"number box", [](QWidget* p) { auto* s = new QDoubleSpinBox(p); s->setRange(0, 9999); s->setValue(8888.88); return s; }},
        {"date edit", [](QWidget* p) { return new QDateEdit(QDate(2026, 8, 18), p); }},
        {"time edit", [](QWidget* p) { return new QTimeEdit(QTime(18, 0), p); }},
        {"check box", [](QWidget* p) { return new QCheckBox(kText, p); }},
        {"radio button", [](QWidget* p) { return new QRadioButton(kText, p); }},
        {"push button", [](QWidget* p) { return new QPushButton(kText, p); }},
    };
    return k;
}

} // namespace

class DisabledLook : public ::testing::TestWithParam<QString> {
protected:
    void TearDown() override { qApp->setStyleSheet(QString()); }
    ui::SkinData m_skin; // the skin the main window keeps
};

TEST_P(DisabledLook, EveryKindOfControlGreysItsTextAndBackground)
{
    const QString look = test::useLook(GetParam());
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    std::vector<std::pair<const char*, QWidget*>> shown;
    for (const Kind& k : kinds()) {
        QWidget* w = k.make(&window);
        // A date field is a line edit with a button: the field goes disabled as a whole.
        layout->addWidget(w->parentWidget() == &window ? w : w->parentWidget());
        shown.emplace_back(k.name, w);
    }
    // The focus stands elsewhere: a focused field shows the skin's focus colours.
    auto* elsewhere = new QLineEdit(&window);
    layout->addWidget(elsewhere);
    window.show();
    window.activateWindow();
    elsewhere->setFocus();
    QApplication::processEvents();
    for (const auto& [name, w] : shown) {
        QWidget* field = w->parentWidget() == &window ? w : w->parentWidget();
        field->setEnabled(true);
        const Colours on = coloursOf(w);
        field->setEnabled(false);
        const Colours off = coloursOf(w);
        field->setEnabled(true);
        SCOPED_TRACE(look.toStdString() + " " + name);
        EXPECT_GE(distance(on.text, off.text), kTextStep) << "text " << QColor(on.text).name().toStdString() << " stays "
                                                          << QColor(off.text).name().toStdString() << " when disabled";
        // The grey background of a field the user types into; a button and a closed list say it by
        // their text, as Qt's own style does, and a check box stands on the window.
        auto* list = qobject_cast<QComboBox*>(w);
        if (!qobject_cast<QAbstractButton*>(w) && !(list && !list->isEditable()))
            EXPECT_GE(distance(on.background, off.background), kBackgroundStep)
                << "background " << QColor(on.background).name().toStdString() << " stays " << QColor(off.background).name().toStdString();
    }
}

// A menu entry the user cannot choose looks so as well: the entries of a pop-up menu (the main
// window's menus) grey their text in every look.
TEST_P(DisabledLook, MenuEntriesGreyTheirText)
{
    const QString look = test::useLook(GetParam());
    QMenu menu;
    QAction* entry = menu.addAction(kText);
    menu.addAction(QStringLiteral("Weiter"));
    menu.resize(menu.sizeHint());
    QApplication::processEvents();
    entry->setEnabled(true);
    const Colours on = coloursOf(&menu, menu.actionGeometry(entry));
    entry->setEnabled(false);
    const Colours off = coloursOf(&menu, menu.actionGeometry(entry));
    SCOPED_TRACE(look.toStdString());
    EXPECT_GE(distance(on.text, off.text), kTextStep) << "text " << QColor(on.text).name().toStdString() << " stays "
                                                      << QColor(off.text).name().toStdString() << " when disabled";
}

INSTANTIATE_TEST_SUITE_P(Looks, DisabledLook, ::testing::ValuesIn(test::shippedLooks()), [](const ::testing::TestParamInfo<QString>& info) {
    return info.param.isEmpty() ? std::string("plain") : QFileInfo(info.param).baseName().toStdString();
});
