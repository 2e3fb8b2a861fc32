// The report's drawn rows: a cell looks as the boxed label or the line edit it replaces, under
// Qt's own look and under the shipped skin, and a click is a press and a release on one cell.
#include "common/ProgramFolder.h"
#include "core/ui/SkinData.h"
#include "reports/ui/ReportRows.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vnx::test {
namespace {

using ui::ReportRows;

const QColor kBack(255, 155, 155);

// Columns as the report lays them out: 1 pixel apart, text aligned left, centred, right.
std::vector<ReportRows::Column> columns()
{
    return {{QStringLiteral("Name"), 0, 120, Qt::AlignLeft}, {QStringLiteral("Jahrgang"), 121, 36, Qt::AlignHCenter},
            {QStringLiteral("Gelb"), 158, 40, Qt::AlignRight}};
}

// The report's edits: frameless, light yellow, two digits centred.
void setUpEdit(QLineEdit* e)
{
    e->setMaxLength(2);
    e->setAlignment(Qt::AlignCenter);
    e->setValidator(new QIntValidator(0, 99, e));
    e->setFrame(false);
    QPalette p = e->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    p.setColor(QPalette::Base, QColor(255, 255, 225));
    e->setPalette(p);
    e->setAutoFillBackground(true);
}

// A control as it shows on its parent, whose background shows where it leaves it unpainted.
QImage onParent(QWidget& parent, QWidget* w)
{
    parent.show();
    return parent.grab(w->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage editCell(QWidget& parent, const QString& text, bool enabled)
{
    auto* e = new QLineEdit(&parent);
    setUpEdit(e);
    e->setGeometry(0, 0, 28, 16);
    e->setText(text);
    e->setEnabled(enabled);
    return onParent(parent, e);
}

QPixmap picture()
{
    QPixmap pm(17, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(4, 3, 8, 10, Qt::darkGreen);
    return pm;
}

// What the report showed before: a boxed label per cell, the picture a label over it.
QImage labelCell(QWidget& parent, const ReportRows::Column& c, const QString& text, bool withPicture)
{
    auto* l = new QLabel(text, &parent);
    l->setGeometry(0, 0, c.width, 16);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(c.alignment | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, kBack);
    l->setPalette(p);
    l->setAutoFillBackground(true);
    if (withPicture) {
        auto* pic = new QLabel(l);
        pic->setGeometry((c.width - 17 + 1) / 2, 0, 17, 16);
        pic->setPixmap(picture());
    }
    return onParent(parent, l);
}

// The largest difference of a colour channel between two pictures of one size (256: sizes differ).
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int most = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return most;
}

QImage drawnCell(ReportRows& rows, int row, int col)
{
    return rows.parentWidget()->grab(rows.cellRect(row, col).translated(rows.pos())).toImage().convertToFormat(QImage::Format_RGB32);
}

void expectCellsLookLikeLabels()
{
    QWidget parent;
    parent.resize(400, 100);
    std::vector<ReportRows::Column> withEdits = columns();
    withEdits.push_back({QStringLiteral("Tore"), 199, 28, Qt::AlignLeft});
    auto* rows = new ReportRows(&parent, withEdits, 3, 17, 16);
    rows->setEditColumns({3}, setUpEdit);
    // The editor rests on the first enabled cell; the second is drawn, the third disabled.
    for (int r = 0; r < 2; ++r) {
        rows->setCellEnabled(r, 3, true);
        rows->setText(r, 3, QStringLiteral("10"));
    }
    const QString texts[] = {QStringLiteral("Weiß, Jülide"), QStringLiteral("1968"), QStringLiteral("3")};
    for (int c = 0; c < 3; ++c) {
        rows->setText(0, c, texts[c]);
        rows->setBackground(0, c, kBack);
    }
    rows->setPicture(0, 2, picture(), QPoint((40 - 17 + 1) / 2, 0));
    rows->setPictureShown(0, 2, true);
    parent.show();
    for (int c = 0; c < 3; ++c) {
        QWidget other;
        other.resize(400, 100);
        EXPECT_EQ(drawnCell(*rows, 0, c), labelCell(other, columns()[size_t(c)], texts[c], c == 2)) << c;
    }
    EXPECT_EQ(rows->editorRow(), 0);
    for (const bool enabled : {true, false}) {
        QWidget other;
        other.resize(400, 100);
        // A skin's round corners pass through a picture of the edit: one step of rounding apart.
        EXPECT_LE(largestDifference(drawnCell(*rows, enabled ? 1 : 2, 3), editCell(other, enabled ? QStringLiteral("10") : QString(), enabled)), 1)
            << enabled;
    }
}

TEST(ReportRows, CellsLookLikeBoxedLabels)
{
    expectCellsLookLikeLabels();
    ui::SkinData skin;
    ASSERT_TRUE(skin.setSkinFile(shippedBinDir() + "/Skin/mxskin24.skn"));
    expectCellsLookLikeLabels();
}

TEST(ReportRows, AClickIsAPressAndAReleaseOnOneCell)
{
    QWidget parent;
    auto* rows = new ReportRows(&parent, columns(), 2, 17, 16);
    parent.show();
    QSignalSpy clicked(rows, &ReportRows::cellClicked);
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->cellRect(1, 2).center());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 1);
    EXPECT_EQ(clicked[0][1].toInt(), 2);
    // Between two cells, between two rows, and from one cell to the next: no click.
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(120, 5));
    QTest::mouseClick(rows, Qt::LeftButton, {}, QPoint(10, 16));
    QTest::mousePress(rows, Qt::LeftButton, {}, rows->cellRect(0, 0).center());
    QTest::mouseRelease(rows, Qt::LeftButton, {}, rows->cellRect(0, 1).center());
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(rows->column(QStringLiteral("Gelb")), 2);
    EXPECT_EQ(rows->column(QStringLiteral("Tore")), -1);
}

// The keyboard follows the click: Enter pressed next goes to the cell, not to a command that
// had the focus before.
TEST(ReportRows, AClickIntoACellPutsTheKeyboardThere)
{
    QWidget parent;
    auto* rows = new ReportRows(&parent, columns(), 2, 17, 16);
    auto* end = new QPushButton(QStringLiteral("beenden"), &parent);
    end->move(0, 60);
    parent.show();
    parent.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
    end->setFocus();
    ASSERT_TRUE(end->hasFocus());
    QTest::mouseClick(rows, Qt::LeftButton, {}, rows->cellRect(1, 2).center());
    EXPECT_TRUE(rows->hasFocus());
    EXPECT_EQ(rows->cursorRow(), 1);
    EXPECT_EQ(rows->cursorColumn(), 2);
}

} // namespace
} // namespace vnx::test
