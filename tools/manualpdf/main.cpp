// Turns the manual's Markdown source into the PDF shipped beside the program, with Qt's own
// text document and PDF writer:  vnx_manualpdf <source.md> <target.pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

// Returns 2 for a wrong number of arguments and 1 when the source cannot be read or the target
// ends up missing or empty.
int main(int argc, char* argv[])
{
    // Text layout and fonts need the application object. It also takes Qt's own options out of
    // argc and argv, so the arguments are counted only afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vnx_manualpdf <source.md> <target.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
    doc.setMarkdown(QString::fromUtf8(source.readAll()));

    const QString target = QString::fromLocal8Bit(argv[2]);
    {
        // The inner block ends the writer's life, which finishes the file; its size is meaningful
        // only after that.
        QPdfWriter pdf(target);
        pdf.setTitle(QStringLiteral("VORNIX 4 PLUS - Handbuch"));
        pdf.setCreator(QStringLiteral("VORNIX 4 PLUS"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 18)));
        pdf.setResolution(300);
        doc.print(&pdf);
    }
    if (QFile(target).size() == 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
