/*
 * Holds one loaded skin and paints it over the whole application as a style sheet on qApp.
 * setSkinFile and setSkinKinds change the state and paint through apply(); ApplySkinChoice drives
 * both and then copies the heading colours into the global context. instance() hands out the
 * component created last.
 */
#include "core/ui/SkinData.h"

#include "core/Global.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>

namespace vnx::ui {

namespace {
SkinData*& current()
{
    static SkinData* s = nullptr;
    return s;
}
} // namespace

SkinData::SkinData(QObject* parent)
    : QObject(parent)
    , m_kinds(standardSkinKinds(true))
{
    current() = this;
}

SkinData::~SkinData()
{
    // An older component that goes away must not unregister a newer one.
    if (current() == this)
        current() = nullptr;
    if (m_applied && qApp)
        qApp->setStyleSheet(QString());
}

SkinData* SkinData::instance()
{
    return current();
}

bool SkinData::setSkinFile(const QString& fileName)
{
    // Loaded into a separate Skin, so a failed load leaves m_skin and the painted look untouched.
    Skin next;
    if (!next.load(fileName))
        return false;
    m_skin = next;
    apply();
    return true;
}

void SkinData::setSkinKinds(SkinKinds kinds)
{
    m_kinds = kinds;
    // Without a loaded skin the kinds are just kept for the next setSkinFile.
    if (m_skin.isLoaded())
        apply();
}

QString SkinData::appliedStyleSheet() const
{
    return m_skin.isLoaded() ? m_skin.styleSheetFor(m_kinds) : QString();
}

void SkinData::apply()
{
    qApp->setStyleSheet(appliedStyleSheet());
    m_applied = true;
}

void ApplySkinChoice(SkinData& skin, const QString& skinDir, const QString& fileName, bool offTitleBar)
{
    GlobalContext& g = Global();
    const QString file = skinDir + fileName;
    // Kinds go first, so the new file is painted with them straight away.
    skin.setSkinKinds(standardSkinKinds(offTitleBar));
    if (!QFileInfo(file).isFile() || !skin.setSkinFile(file)) {
        dialogs().warning(QStringLiteral("Die angegebene Design-Datei\n\n") + file +
                              QStringLiteral("\n\nkonnte nicht gefunden werden.\n\n"
                                             "Wählen Sie mit \"Optionen - Standardeinstellungen\" eine neue Design-Datei.\n\n"
                                             "Ohne Angabe einer gültigen Design-Datei ist die Bildschirmdarstellung von "
                                             "VORNIX 4 PLUS möglicherweise nicht korrekt.\n"),
                          QStringLiteral("VORNIX 4 PLUS - Design"));
    }
    if (offTitleBar) {
        // The title bar keeps the desktop's look; headings take its colours.
        g.CaptionColor = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
        g.CaptionFontColor = QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
    } else {
        // After a failed load these are the colours of the skin held before.
        g.CaptionColor = skin.captionColor();
        g.CaptionFontColor = skin.captionTextColor();
    }
    g.SkinHeaderColor = skin.headerColor();
}

} // namespace vnx::ui
