#include "core/ui/SkinData.h"

#include <QApplication>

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

} // namespace vnx::ui
