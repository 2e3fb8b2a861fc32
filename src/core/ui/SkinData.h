#pragma once
// The skin component of the main window (`SkinData1`): it holds the skin file, the kinds of
// controls it paints, and paints every window of the program at once.
#include "core/Skin.h"

#include <QObject>

namespace vnx::ui {

class SkinData : public QObject {
    Q_OBJECT
public:
    explicit SkinData(QObject* parent = nullptr);
    ~SkinData() override;

    // The live component of the program (the most recently created one), or nullptr.
    static SkinData* instance();

    // Takes the file as skin and paints all windows with it; false when it cannot be read
    // (the look stays as it was).
    bool setSkinFile(const QString& fileName);
    QString skinFile() const { return m_skin.fileName(); }
    bool isActive() const { return m_skin.isLoaded(); }

    void setSkinKinds(SkinKinds kinds);
    SkinKinds skinKinds() const { return m_kinds; }

    QColor captionColor() const { return m_skin.captionColor(); }
    QColor captionTextColor() const { return m_skin.captionTextColor(); }
    QColor headerColor() const { return m_skin.headerColor(); }

    // The style sheet the application carries while this skin paints.
    QString appliedStyleSheet() const;

private:
    void apply();

    Skin m_skin;
    SkinKinds m_kinds;
    bool m_applied = false;
};

// Gives the skin file of skinDir to the component (the warning "VORNIX 4 PLUS - Design" when it
// cannot be read) and sets the program's heading colours: the skin's, or the palette's when the
// title bar keeps the desktop's look.
void ApplySkinChoice(SkinData& skin, const QString& skinDir, const QString& fileName, bool offTitleBar);

} // namespace vnx::ui
