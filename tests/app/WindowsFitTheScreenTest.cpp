// Every window of the program is usable on a 1024 x 768 screen: made that small (with room
// for a window frame), its buttons still lie inside it, on every page of a tabbed window. A
// window that joins the table of window openers is held to it.
#include "app/WindowOpeners.h"
#include "exchange/ui/TfrmDatenimport.h"
#include "exchange/ui/TfrmDatImport.h"
#include "exchange/ui/TFrmExport.h"
#include "publishing/ui/THTMLVorschau.h"
#include "platform/ui/Modal.h"
#include "publishing/ui/TTextEinstell.h"
#include "publishing/ui/TTextEntwick.h"
#include "registration/ui/TMeldeImport.h"
#include "reports/ui/TKatalogForm.h"
#include "reports/ui/TUrteil1.h"
#include "registration/ui/TMeldeEinsatz.h"
#include "registration/ui/TMeldeSpEinsatz.h"
#include "registration/ui/TFPKurz.h"
#include "referees/ui/TfrmSRZusatz.h"
#include "common/ProgramFolder.h"
#include "core/ui/TForm1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace vnx;

namespace {

// The screen less a window frame: borders and a title bar.
const QSize kUsable(1024 - 8, 768 - 32);

bool insideScrollArea(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    return false;
}

// Names of the visible buttons that do not lie wholly inside the window and their parents.
QStringList buttonsOutside(QWidget* window)
{
    QStringList out;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != window || insideScrollArea(b, window))
            continue;
        for (const QWidget* p = b->parentWidget(); p; p = p->parentWidget()) {
            const QRect r(b->mapTo(p, QPoint(0, 0)), b->size());
            if (!p->rect().contains(r)) {
                out << (b->objectName().isEmpty() ? b->text() : b->objectName());
                break;
            }
            if (p == window)
                break;
        }
    }
    return out;
}

void expectFits(QWidget* window, const QString& name)
{
    window->show();
    window->move(0, 0);
    window->resize(window->size().boundedTo(kUsable));
    QApplication::processEvents();
    QList<QTabWidget*> tabs = window->findChildren<QTabWidget*>();
    tabs.prepend(nullptr); // the window as shown
    for (QTabWidget* tab : tabs) {
        for (int page = 0; page < (tab ? tab->count() : 1); ++page) {
            if (tab && tab->window() == window) {
                tab->setCurrentIndex(page);
                QApplication::processEvents();
            }
            const QString where = name + (tab ? QStringLiteral(" %1 page %2").arg(tab->objectName()).arg(page) : QString());
            EXPECT_LE(window->width(), kUsable.width()) << where.toStdString() << " minimum " << window->minimumWidth();
            EXPECT_LE(window->height(), kUsable.height()) << where.toStdString() << " minimum " << window->minimumHeight();
            EXPECT_EQ(buttonsOutside(window), QStringList()) << where.toStdString();
        }
    }
}

} // namespace

class WindowsFitTheScreen : public test::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The shipped skin, whose paddings make controls larger than Qt's own look.
        copyShipped(QStringLiteral("Skin/mxskin24.skn"));
        Global().OwnName = QStringLiteral("Meier");
        ui::windowOpeners() = ui::defaultWindowOpeners();
        // A window that opens another one after its first show (the text module's setup) gets
        // no real modal loop here.
        ui::setModalRunner([](QDialog*) { return 0; });
        m_main = std::make_unique<ui::TForm1>(programDir());
    }
    void TearDown() override
    {
        ui::setModalRunner({});
        m_main.reset();
        ProgramFolderTest::TearDown();
    }
    std::unique_ptr<ui::TForm1> m_main;
};

TEST_F(WindowsFitTheScreen, MainWindow)
{
    expectFits(m_main.get(), QStringLiteral("TForm1"));
}

TEST_F(WindowsFitTheScreen, EveryWindowOfTheOpenersTable)
{
    ui::WindowOpeners& o = ui::windowOpeners();
    int checked = 0;
#define VNX_CHECK_WINDOW(cls)                                                                  \
    if (o.cls) {                                                                               \
        std::unique_ptr<QDialog> w(o.cls(m_main.get()));                                       \
        expectFits(w.get(), QStringLiteral(#cls));                                             \
        ++checked;                                                                             \
    }
    VNX_MAIN_WINDOWS(VNX_CHECK_WINDOW)
#undef VNX_CHECK_WINDOW
    if (o.TStammStart) {
        std::shared_ptr<void> module;
        std::unique_ptr<QDialog> w(o.TStammStart(m_main.get(), module));
        expectFits(w.get(), QStringLiteral("TStammStart"));
        w.reset();
        ++checked;
    }
    EXPECT_GE(checked, 6);
}

// The takeover window's pages are a stack without tabs.
TEST_F(WindowsFitTheScreen, TakeoverWindowOnEveryPage)
{
    ui::TfrmDatenimport w(m_main.get());
    auto* pages = w.findChild<QStackedWidget*>(QStringLiteral("PageControl"));
    ASSERT_TRUE(pages);
    for (int p = 0; p < pages->count(); ++p) {
        pages->setCurrentIndex(p);
        expectFits(&w, QStringLiteral("TfrmDatenimport page %1").arg(p));
    }
}

// Windows that no command of the openers table opens yet.
// The catalogue and the judgments overview, opened from the judgment editor.
TEST_F(WindowsFitTheScreen, JudgmentWindows)
{
    std::unique_ptr<QDialog> k(new ui::TKatalogForm(m_main.get()));
    expectFits(k.get(), QStringLiteral("TKatalogForm"));
    std::unique_ptr<QDialog> o(new ui::TUrteil1(true, {}, m_main.get()));
    expectFits(o.get(), QStringLiteral("TUrteil1"));
}

TEST_F(WindowsFitTheScreen, RegistrationListImport)
{
    std::unique_ptr<QDialog> w(new ui::TMeldeImport(m_main.get()));
    expectFits(w.get(), QStringLiteral("TMeldeImport"));
}

// Opened from the registration list, not from the openers table.
TEST_F(WindowsFitTheScreen, WindowsOfTheRegistrationList)
{
    std::unique_ptr<QDialog> w(new ui::TMeldeSpEinsatz(m_main.get()));
    expectFits(w.get(), QStringLiteral("TMeldeSpEinsatz"));
    w.reset(new ui::TMeldeEinsatz(m_main.get()));
    expectFits(w.get(), QStringLiteral("TMeldeEinsatz"));
}

// Opened from the fair-play ranking, not from the openers table.
TEST_F(WindowsFitTheScreen, FairPlayQuickEntry)
{
    std::unique_ptr<QDialog> w(new ui::TFPKurz(m_main.get()));
    expectFits(w.get(), QStringLiteral("TFPKurz"));
}

// The HTML preview, opened maximised by the generator window after each run: its content fits.
TEST_F(WindowsFitTheScreen, HtmlPreview)
{
    std::unique_ptr<QDialog> w(new ui::THTMLVorschau(m_main.get()));
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    w->setWindowState(Qt::WindowNoState);
    expectFits(w.get(), QStringLiteral("THTMLVorschau"));
}

// Opened from the assignment letter window only.
TEST_F(WindowsFitTheScreen, AdditionalTexts)
{
    std::unique_ptr<QDialog> w(new ui::TfrmSRZusatz(nullptr, m_main.get()));
    expectFits(w.get(), QStringLiteral("TfrmSRZusatz"));
}

// The import window switches its pages by the toolbar, not by tabs: each page fits.
TEST_F(WindowsFitTheScreen, ImportWindowPages)
{
    std::unique_ptr<QDialog> w(new ui::TfrmDatImport(m_main.get()));
    auto* pages = w->findChild<QStackedWidget*>(QStringLiteral("PC"));
    for (int p = 0; p < pages->count(); ++p) {
        pages->setCurrentIndex(p);
        expectFits(w.get(), QStringLiteral("TfrmDatImport page %1").arg(p));
    }
}

// The word-processor setup and the position chart, opened from the text module.
TEST_F(WindowsFitTheScreen, WindowsOfTheTextModule)
{
    std::unique_ptr<QDialog> w(new ui::TTextEinstell(m_main.get()));
    expectFits(w.get(), QStringLiteral("TTextEinstell"));
    w.reset(new ui::TTextEntwick(nullptr, m_main.get()));
    expectFits(w.get(), QStringLiteral("TTextEntwick"));
}

// The old-format export, opened from the export window's button.
TEST_F(WindowsFitTheScreen, OldFormatExport)
{
    std::unique_ptr<QDialog> w(new ui::TFrmExport(m_main.get()));
    expectFits(w.get(), QStringLiteral("TFrmExport"));
}
