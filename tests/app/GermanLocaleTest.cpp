// The start makes dates in Qt's own widgets and dialogs German whatever the machine's language.
#include "core/ui/UiRoutines.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

TEST(ApplicationStart, GermanMonthNamesUnderAnEnglishSystem)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); // as under LANG=en_US
    vnx::ui::PrepareApplication();
    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().monthName(12), "Dezember");
    EXPECT_EQ(calendar.locale().standaloneMonthName(3), QString::fromUtf8("März"));
    QDateEdit edit(QDate(2026, 12, 14));
    edit.setDisplayFormat("d. MMM yyyy");
    EXPECT_EQ(edit.text(), "14. Dez. 2026");
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    // Disabled fields show grey text, dark enough to read a stored number.
    EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text), vnx::ui::kDisabledFieldText);
}

namespace {

// Runs the event loop until done() holds or five seconds passed: the file dialog's rows come
// from a thread.
bool waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QTest::qWait(20);
    return done();
}

int rowOf(const QAbstractItemModel* m, const QModelIndex& root, const QString& name)
{
    for (int r = 0; r < m->rowCount(root); ++r)
        if (m->index(r, 0, root).data().toString() == name)
            return r;
    return -1;
}

// What the dialog's detail view shows in a folder with a 2-byte file of 15.12.2026 14:03 and a
// subfolder: titles, size, date and type texts, each column as wide as its texts.
void expectGermanColumns(QFileDialog* d, const QString& file)
{
    QAbstractItemView* view = d->findChild<QTreeView*>("treeView");
    ASSERT_TRUE(view);
    QAbstractItemModel* m = view->model();
    const QModelIndex root = view->rootIndex();
    ASSERT_TRUE(waitFor([&] {
        const int r = rowOf(m, root, file);
        return r >= 0 && !m->index(r, 3, root).data().toString().isEmpty() && rowOf(m, root, "Archiv") >= 0;
    }));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Größe"));
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QString::fromUtf8("Änderungsdatum"));
    const int r = rowOf(m, root, file);
    EXPECT_EQ(m->index(r, 1, root).data().toString(), "2 Bytes");
    EXPECT_EQ(m->index(r, 3, root).data().toString(), "15.12.26 14:03");
    EXPECT_EQ(m->index(rowOf(m, root, "Archiv"), 2, root).data().toString(), "Verzeichnis");
    // Readable at the opening size: every column as wide as its title and its texts, all in sight.
    QHeaderView* h = static_cast<QTreeView*>(view)->header();
    ASSERT_TRUE(waitFor([&] { return h->sectionSize(2) >= view->sizeHintForColumn(2); }));
    for (int c = 0; c < 4; ++c) {
        EXPECT_GE(h->sectionSize(c), view->sizeHintForColumn(c)) << c;
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
    }
    EXPECT_LE(h->length(), view->viewport()->width());
    EXPECT_LE(d->frameGeometry().width(), 1024);
}

} // namespace

// Qt's own file dialog, as the print preview's "Als PDF speichern" and the takeover show it:
// titles, sizes, dates and types German, whatever the machine's locale (here C) says.
TEST(ApplicationStart, FileDialogsInGerman)
{
    vnx::ui::PrepareApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Qt's dialog keeps its column widths in the user's settings: a fresh set for the test.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("Einstellungen"));
    const std::shared_ptr<void> userSettingsBack(nullptr, [](void*) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    });
    ASSERT_TRUE(QDir(dir.path()).mkdir("Archiv"));
    QFile f(dir.filePath("Meldung.pdf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%P");
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(14, 3)), QFileDevice::FileModificationTime));
    f.close();

    {
        QFileDialog d(nullptr, "Programmdatei", dir.path(), "PDF-Dateien (*.pdf)");
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.show();
        expectGermanColumns(&d, "Meldung.pdf");
    }

    // The static function the print preview calls, modal: looked at from inside its loop.
    bool looked = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* d = nullptr;
        if (!waitFor([&] { return (d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) != nullptr; }))
            return;
        expectGermanColumns(d, "Meldung.pdf");
        looked = true;
        d->reject();
    });
    QFileDialog::getSaveFileName(nullptr, "Als PDF speichern", dir.filePath("Liste.pdf"), "PDF-Dateien (*.pdf)", nullptr,
                                 QFileDialog::DontUseNativeDialog);
    EXPECT_TRUE(looked);
}
